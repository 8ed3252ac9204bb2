#pragma once
// A tap target that does something: pressed by a finger or the mouse on its graphic (or
// anything under it), it tints its graphic while held and, when let go over itself, raises its
// click notification. Not interactable: it still catches taps but ignores them and looks dimmed.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Notification.h"
#include "platform/input/InputCodes.h"

class UiGraphic;

class UiButton : public Component {
 public:
  bool interactable = true;
  Ref<UiGraphic> targetGraphic;               // tinted; the graphic on this object when empty
  glm::vec4 normalTint{1.0f};
  glm::vec4 pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
  SceneNotification<> onClick;                // a completed tap
  SceneNotification<> onDown;                 // a finger went down on it (on-screen fire button)
  SceneNotification<> onUp;                   // that finger lifted, wherever it is
  // A key and a pad button that press it as a tap would, while it is drawn and interactable and
  // the game reads input (not under an ad card). Unknown key / no pad button: none.
  Key shortcutKey = Key::Unknown;
  PadButton shortcutPad = PadButton::Count;

  bool pressed() const { return pressCount_ > 0; }  // held by any finger right now
  // Clicks it as a tap would (autoplay, keyboard shortcuts); nothing when not interactable.
  void Click();

  void OnAfterFrame() override;  // keeps the tint in step with the state
  void OnDisabled() override;

 private:
  friend class UiSystem;
  void PointerDown();
  void PointerUp();
  UiGraphic* Target() const;

  int pressCount_ = 0;  // fingers holding it
};
