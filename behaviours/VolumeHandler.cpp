#include "behaviours/VolumeHandler.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/SavedState.h"
#include "progress/SavedKeys.h"

namespace {
int32_t StoredVolume() { return SavedState::Get().GetInt(SavedKeys::Volume); }
}  // namespace

VolumeHandler::VolumeHandler() {
  RegisterOperation("ChangeState", [this] { ChangeState(); });
}

void VolumeHandler::OnCreated() { instance = this; }

void VolumeHandler::OnDestroyed() {
  if (instance == this) instance = nullptr;
}

void VolumeHandler::OnStarted() {
  SavedState& store = SavedState::Get();
  // A first run is a run with sound.
  if (!store.HasKey(SavedKeys::Volume)) store.SetInt(SavedKeys::Volume, 1);
  volumeEnabled = StoredVolume() == 1;
  UpdateButtonState();
  ApplyToListener();
}

// At once, not at the sound pool's next frame: a scene's first sounds start in the same frame.
void VolumeHandler::ApplyToListener() const {
  if (AudioSystem* audio = world().system<AudioSystem>()) audio->SetListenerVolume(volumeEnabled ? 1.0f : 0.0f);
}

void VolumeHandler::UpdateButtonState() const {
  const bool off = StoredVolume() == 0;
  if (GameObject* image = offImg.get()) image->SetActive(off);
  if (GameObject* image = onImg.get()) image->SetActive(!off);
}

void VolumeHandler::ChangeState() {
  SavedState::Get().SetInt(SavedKeys::Volume, 1 - StoredVolume());
  UpdateButtonState();
  volumeEnabled = StoredVolume() == 1;
  ApplyToListener();
}
