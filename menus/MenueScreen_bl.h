#pragma once
// One full-screen panel of the menu. Shown, it slides its listed children to their shown
// places and fades in; hidden, it slides them back and goes transparent at once. Both run on
// real time, so a panel opened while the game is paused still animates.
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "types/MenueScreenType.h"

class CanvasGroup;
class UiBox;

class MenueScreen_bl : public Component {
 public:
  MenueScreenType screenType = MenueScreenType::GameplayScreen;  // the type this panel answers to
  Ref<CanvasGroup> canvasGroup;                 // the panel's opacity; found when it is shown
  std::vector<Ref<UiBox>> animatedComponents;   // children that slide
  std::vector<glm::vec2> animatedPosition;      // each child's anchored position while shown
  std::vector<glm::vec2> defaultPosition;       // each child's anchored position while hidden
  float animationSpeed = 0.25f;                 // seconds of the slide and of the fade

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void SlideTo(const std::vector<glm::vec2>& positions) const;
  Routine SmoothFadeIn(float seconds);
};
