#pragma once
// One kill banner of the ring: each time it is switched on it stands for `staytime` seconds,
// then slides to its displaced position while it fades over `fadeSpeed` seconds, and switches
// itself off; switched off it jumps back to where it started. All on game time.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

class CanvasGroup;
class UiBox;

class KillEffect : public Component {
 public:
  float staytime = 1.0f;                   // seconds the banner stands still
  float fadeSpeed = 1.0f;                  // seconds of the slide and of the fade
  glm::vec3 displacementPosition{0.0f};    // anchored position (x, y) it slides to
  Ref<CanvasGroup> canvasGroup;            // its opacity; taken when enabled
  Ref<UiBox> thisRect;                     // its anchored position; taken when enabled

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Routine HideOutEffect();
};
