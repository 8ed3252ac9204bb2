#pragma once
// A short message that shows for a moment of real time and goes ("Not enough coins"), so a
// refused purchase is seen even in a paused menu.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class GameObject;
class UiText;

class ShortNotice : public Component {
 public:
  static constexpr float kSeconds = 1.0f;  // real seconds the notice stays up

  Ref<GameObject> notice;                  // shown and hidden
  Ref<UiText> message;                     // its text

  void Show(const std::string& text);
  void OnFrame() override;

 private:
  float remaining_ = 0;                    // real seconds left
};
