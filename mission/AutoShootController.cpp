#include "mission/AutoShootController.h"

#include "mission/AidToggle.h"
#include "progress/SavedKeys.h"

AutoShootController::AutoShootController() { RegisterOperation("ChangeState", [this] { ChangeState(); }); }

void AutoShootController::OnCreated() { instance = this; }

void AutoShootController::OnDestroyed() {
  if (instance == this) instance = nullptr;
}

void AutoShootController::OnStarted() { AidToggle::Start(SavedKeys::AutoShoot, canUseAutoShoot, onImg, offImg); }

void AutoShootController::UpdateButtonState() const { AidToggle::ShowState(SavedKeys::AutoShoot, onImg, offImg); }

void AutoShootController::ChangeState() { AidToggle::Change(SavedKeys::AutoShoot, canUseAutoShoot, onImg, offImg); }
