#pragma once
// One level button: it shows the level as won, open or locked, reads "Level-" and the level's
// number, and a tap stores the level in the shared selection. A locked button takes no taps.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/UiIcon.h"

class LevelDataFile;
class MenueSelectionStats;
class UiImage;
class UiText;

class LevelSelectionBtn : public Component {
 public:
  static constexpr float kOpenScale = 1.1f;     // the open level stands out from the others
  static constexpr float kOpenSeconds = 0.25f;

  MenueSelectionStats* menuStats = nullptr;      // the shared selection
  LevelDataFile* levelDataFile = nullptr;        // the level this button plays
  Ref<UiImage> ImageComponent;                   // its image; found when it is shown
  UiIcon levelCompleteSprite = UiIcon::Check;    // won or open
  UiIcon levelLockedSprite = UiIcon::Lock;       // locked
  Ref<UiText> leveNo;                            // "Level-N"
  Ref<UiImage> spriteImage;                      // shows the sprite; the button's own image when empty
  glm::vec4 wonColor{1.0f};                      // the button's image for a won level
  glm::vec4 openColor{1.0f};                     // for the open level
  glm::vec4 lockedColor{1.0f};                   // for a locked one

  void LevelSelected() const;
  void OnEnabled() override;

 private:
  bool clickBound_ = false;  // the handler is registered once, however often it is shown
};
