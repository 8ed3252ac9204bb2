/*
 * Turns play requests into mixer voices and keeps only their ids. A request passes CanPlay, which
 * attaches to the audio system if needed, then starts a voice with values from Settings. From then
 * on the system's calls to Push send fresh settings and drop the ids of ended voices. The mixer is
 * reached through system_, so voices have to be stopped before that pointer is cleared.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

AudioSource::~AudioSource() {
  // Normally OnDisabled has ended the voices; this covers a world torn down without it, so a
  // looping voice cannot play on with nobody to stop it.
  if (!system_) return;
  Stop();
  system_->Remove(*this);
}

void AudioSource::OnEnabled() {
  Attach();
  oneShots_.reserve(kMaxOneShots);
  if (playOnEnable) Play();
}

// Also called on a play request: a source enabled before the audio system was added still
// finds it then.
void AudioSource::Attach() {
  if (system_) return;
  system_ = world().system<AudioSystem>();
  if (system_) system_->Add(*this);
}

void AudioSource::OnDisabled() {
  Stop();
  if (system_) system_->Remove(*this);
  system_ = nullptr;
}

AudioBackend* AudioSource::mixer() const {
  return system_ ? &system_->backend() : nullptr;
}

bool AudioSource::CanPlay() {
  if (isActiveAndEnabled()) Attach();
  if (isActiveAndEnabled() && system_) return true;
  // A missing audio system is refused without a log line; only a disabled or inactive source is
  // reported, and only once.
  if (!warned_ && !isActiveAndEnabled()) {
    warned_ = true;
    Log::Info("Sound source on \"" + gameObject().name + "\" is disabled or inactive, so it does not play");
  }
  return false;
}

void AudioSource::Play() {
  if (!CanPlay()) return;
  AudioBackend& m = *mixer();
  if (paused_) {
    UnPause();
    // The main voice may not be playing after the resume, for example when only one-shots were
    // held; then the clip starts from the beginning below.
    if (m.State(voice_) == VoiceState::Playing) return;
  }
  // Harmless when voice_ is 0, and keeps a replaced voice from sounding on with its id lost.
  m.Stop(voice_);
  voice_ = clip ? m.Start(clip, Settings(1.0f, loop)) : 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!oneShot || !CanPlay()) return;
  AudioBackend& m = *mixer();
  // Finished one-shots leave first, so that they do not count toward the cap and cut off one still
  // sounding.
  std::erase_if(oneShots_, [&m](const OneShot& s) { return m.State(s.voice) == VoiceState::Stopped; });
  if (static_cast<int>(oneShots_.size()) >= kMaxOneShots) {
    m.Stop(oneShots_.front().voice);
    oneShots_.erase(oneShots_.begin());
  }
  const VoiceId voice = m.Start(std::move(oneShot), Settings(volumeScale, false));
  if (voice != 0) oneShots_.push_back(OneShot{voice, volumeScale});
}

void AudioSource::Pause() {
  AudioBackend* m = mixer();
  if (!m) return;
  m->Pause(voice_);
  for (const OneShot& s : oneShots_) m->Pause(s.voice);
  paused_ = true;
}

void AudioSource::UnPause() {
  AudioBackend* m = mixer();
  paused_ = false;
  if (!m) return;
  m->Resume(voice_);
  for (const OneShot& s : oneShots_) m->Resume(s.voice);
}

void AudioSource::Stop() {
  paused_ = false;
  AudioBackend* m = mixer();
  if (!m) return;
  m->Stop(voice_);
  for (const OneShot& s : oneShots_) m->Stop(s.voice);
  voice_ = 0;
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  const AudioBackend* m = mixer();
  if (!m) return false;
  if (m->State(voice_) == VoiceState::Playing) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [m](const OneShot& s) { return m->State(s.voice) == VoiceState::Playing; });
}

void AudioSource::Push() {
  AudioBackend* m = mixer();
  if (!m) return;
  if (voice_ != 0 && m->State(voice_) == VoiceState::Stopped) voice_ = 0;
  if (voice_ != 0) m->Update(voice_, Settings(1.0f, loop));
  std::erase_if(oneShots_, [m](const OneShot& s) { return m->State(s.voice) == VoiceState::Stopped; });
  // Each one-shot keeps its own scale, so a later change of volume reaches it in proportion.
  for (const OneShot& s : oneShots_) m->Update(s.voice, Settings(s.volumeScale, false));
}

VoiceSettings AudioSource::Settings(float volumeScale, bool looping) const {
  VoiceSettings s;
  // The product is clamped, not the factors: volume 0.8 with a scale of 1.5 gives 1.2, sent as 1.
  s.volume = std::clamp(volume * volumeScale, 0.0f, 1.0f);
  s.pitch = pitch;
  s.loop = looping;
  s.spatial = spatial;
  s.position = spatial ? transform().position() : glm::vec3(0.0f);
  s.minDistance = minDistance;
  s.maxDistance = maxDistance;
  return s;
}
