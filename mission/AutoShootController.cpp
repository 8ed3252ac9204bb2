/*
 * Hands the auto-fire key, its shared flag and the two images to SavedToggle, and offers
 * ChangeState as a named operation.
 */
#include "mission/AutoShootController.h"

#include "behaviours/SavedToggle.h"
#include "progress/SavedKeys.h"

AutoShootController::AutoShootController() { RegisterOperation("ChangeState", [this] { ChangeState(); }); }

// The toggle created last holds the pointer.
void AutoShootController::OnCreated() { instance = this; }

void AutoShootController::OnDestroyed() {
  // Destroying an older toggle must not clear a newer one's registration.
  if (instance == this) instance = nullptr;
}

void AutoShootController::OnStarted() { SavedToggle::Start(SavedKeys::AutoShoot, canUseAutoShoot, onImg, offImg); }

void AutoShootController::UpdateButtonState() const { SavedToggle::ShowState(SavedKeys::AutoShoot, onImg, offImg); }

void AutoShootController::ChangeState() { SavedToggle::Change(SavedKeys::AutoShoot, canUseAutoShoot, onImg, offImg); }
