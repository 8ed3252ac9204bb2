/*
 * Connects the world's sources and listeners to one mixer. Both register when enabled and
 * unregister when disabled, through references that can turn empty. EndOfFrame applies the
 * listener's pose and volume, drops empty references, pushes the sources' settings and then
 * advances the mixer, so a volume change waits until then.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/audio/SoundBank.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend, const SoundBank* bank)
    : backend_(std::move(backend)), bank_(bank) {
  if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
  sources_.reserve(64);
}

AudioSystem::~AudioSystem() {
  // Components may outlive us while the world tears down; they must not call a dead mixer.
  for (Ref<AudioSource>& s : sources_)
    if (s) s->Detach();
  for (Ref<AudioListener>& l : listeners_)
    if (l) l->Detach();
}

std::unique_ptr<AudioSystem> AudioSystem::WithDevice() {
  std::string reason;
  // A device that cannot be opened does not fail the caller: the null mixer takes its place behind
  // the same type.
  if (auto real = OpenAlBackend::Open(&reason)) return std::make_unique<AudioSystem>(std::move(real));
  Log::Info("Sound is off: " + reason);
  return Silent();
}

std::unique_ptr<AudioSystem> AudioSystem::Silent() {
  return std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>());
}

std::unique_ptr<AudioSystem> AudioSystem::Unheard() {
  return std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>(), &SoundBank::Silent());
}

const SoundBank& AudioSystem::bank() const {
  // Looked up on demand, so a system with a bank of its own does not touch the shared one here.
  return bank_ ? *bank_ : SoundBank::Shared();
}

void AudioSystem::SetListenerVolume(float volume) {
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

AudioListener* AudioSystem::activeListener() const {
  // Newest first: with A and B enabled in that order B hears, and A takes over once B is gone.
  for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
    if (AudioListener* l = it->get()) return l;
  return nullptr;
}

void AudioSystem::EndOfFrame(World& /*world*/) {
  if (const AudioListener* listener = activeListener()) {
    const Transform& t = listener->transform();
    backend_->SetListener(t.position(), t.forward(), t.up());
  }
  backend_->SetListenerVolume(listenerVolume_);
  // Empty references must go before the loop below, which dereferences each one without a test.
  std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
  std::erase_if(listeners_, [](const Ref<AudioListener>& l) { return !l; });
  for (const Ref<AudioSource>& s : sources_) s->Push();
  // Comes after the pushes, so the mixer moves on with this frame's pitch and loop settings.
  backend_->Advance(Time::unscaledDeltaTime());
}

void AudioSystem::Add(AudioSource& source) {
  sources_.emplace_back(&source);
}

void AudioSystem::Remove(const AudioSource& source) {
  std::erase_if(sources_, [&source](const Ref<AudioSource>& s) { return s.get() == &source; });
}

void AudioSystem::Add(AudioListener& listener) {
  listeners_.emplace_back(&listener);
}

void AudioSystem::Remove(const AudioListener& listener) {
  std::erase_if(listeners_, [&listener](const Ref<AudioListener>& l) { return l.get() == &listener; });
}
