#pragma once
// The zombie mode's button: it opens the industrial level list once the mode is unlocked,
// either by winning its dependent level or by the saved flag, and shows the lock panel otherwise.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "progress/SavedKeys.h"

class GameObject;
class LevelDataFile;

class ZombieMode : public Component {
 public:
  std::string modeName = SavedKeys::ZombieMode;   // saved-state key of the mode's unlock flag
  const LevelDataFile* dependentLevel = nullptr;  // winning it unlocks the mode
  Ref<GameObject> lockInfo;                       // lock hint on the button while locked
  Ref<GameObject> lockPanel;                      // shown when a locked mode is tapped

  void SetUpLockStatus() const;
  bool IsModeUnLocked() const;
  void UnlockMode() const;
  void OnModeClicked() const;

  void OnEnabled() override;

 private:
  bool clickBound_ = false;  // the handler is registered once, however often it is shown
};
