/*
 * Applies the shared toggle logic to the sound choice and passes the resulting flag on to the
 * audio system's listener volume.
 */
#include "behaviours/VolumeHandler.h"

#include "behaviours/SavedToggle.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/World.h"
#include "progress/SavedKeys.h"

VolumeHandler::VolumeHandler() {
  RegisterOperation("ChangeState", [this] { ChangeState(); });
}

void VolumeHandler::OnCreated() { instance = this; }

void VolumeHandler::OnDestroyed() {
  // Another handler may have taken `instance` since; only our own entry is cleared.
  if (instance == this) instance = nullptr;
}

void VolumeHandler::OnStarted() {
  // Must come first: it sets volumeEnabled from the store, and the listener volume is derived from
  // that flag.
  SavedToggle::Start(SavedKeys::Volume, volumeEnabled, onImg, offImg);
  ApplyToListener();
}

// At once, not at the sound pool's next frame: a scene's first sounds start in the same frame.
void VolumeHandler::ApplyToListener() const {
  if (AudioSystem* audio = world().system<AudioSystem>()) audio->SetListenerVolume(volumeEnabled ? 1.0f : 0.0f);
}

void VolumeHandler::UpdateButtonState() const { SavedToggle::ShowState(SavedKeys::Volume, onImg, offImg); }

void VolumeHandler::ChangeState() {
  SavedToggle::Change(SavedKeys::Volume, volumeEnabled, onImg, offImg);
  ApplyToListener();
}
