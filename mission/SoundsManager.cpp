#include "mission/SoundsManager.h"

#include "behaviours/ButtonPressSoundEffect.h"
#include "behaviours/VolumeHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/World.h"

void SoundsManager::OnCreated() {
  if (instance && instance != this && !instance->destroying()) {
    // Only this component goes; the object may carry other things of its scene.
    world().Destroy(this);
    return;
  }
  instance = this;
  world().KeepAcrossLoads(&transform().root()->gameObject());
  ButtonPressSoundEffect::soundPool.Set(this, [self = Ref<SoundsManager>(this)](std::shared_ptr<const AudioClip> clip) {
    if (SoundsManager* pool = self.get()) pool->PlaySound(std::move(clip));
  });
}

void SoundsManager::OnDestroyed() {
  ButtonPressSoundEffect::soundPool.Clear(this);
  if (instance == this) instance = nullptr;
}

void SoundsManager::OnFrame() {
  if (instance != this) return;
  // Every frame, so a change of the setting anywhere is heard (or not) from the next frame.
  if (AudioSystem* audio = world().system<AudioSystem>()) audio->SetListenerVolume(VolumeHandler::volumeEnabled ? 1.0f : 0.0f);
}

void SoundsManager::PlaySound(std::shared_ptr<const AudioClip> clipToPlay) {
  if (!clipToPlay || pooledAudioSources.empty()) return;
  const size_t count = pooledAudioSources.size();
  AudioSource* source = pooledAudioSources[static_cast<size_t>(currentPooledSource) % count].get();
  currentPooledSource += 1;
  if (!source) return;
  source->clip = std::move(clipToPlay);
  source->Play();
}
