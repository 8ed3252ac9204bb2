/*
 * Keeps a list of live voices in place of a mixer and moves them along by the time passed to
 * Advance. A voice stays in the list from Start until Stop or the end of its clip, so an id that
 * is not found counts as stopped. Start also appends to a separate history, which outlasts the
 * voices.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"

VoiceId NullAudioBackend::Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
  // No id is used up here, and nothing enters the history.
  if (!clip || clip->sampleCount() == 0) return 0;
  const VoiceId id = nextId_++;
  voices_.push_back(Voice{id, clip->name(), clip->length(), settings});
  started_.push_back(Describe(clip->name(), settings));
  return id;
}

void NullAudioBackend::Update(VoiceId voice, const VoiceSettings& settings) {
  // A voice that has ended is ignored, so callers may hold on to old ids.
  if (Voice* v = Find(voice)) v->settings = settings;
}

void NullAudioBackend::Pause(VoiceId voice) {
  if (Voice* v = Find(voice)) v->paused = true;
}

void NullAudioBackend::Resume(VoiceId voice) {
  if (Voice* v = Find(voice)) v->paused = false;
}

void NullAudioBackend::Stop(VoiceId voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

VoiceState NullAudioBackend::State(VoiceId voice) const {
  const Voice* v = Find(voice);
  if (!v) return VoiceState::Stopped;
  return v->paused ? VoiceState::Paused : VoiceState::Playing;
}

void NullAudioBackend::SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& /*up*/) {
  listenerPosition_ = position;
  listenerForward_ = forward;
}

void NullAudioBackend::Advance(float realSeconds) {
  // Pitch scales the clip time used: 0.5 seconds at pitch 2 play 1 second of the clip. A negative
  // pitch counts as 0, so the voice stands still.
  for (Voice& v : voices_)
    if (!v.paused) v.played += realSeconds * std::max(v.settings.pitch, 0.0f);
  // A looping voice wraps around; everything else ends when its clip has played through.
  std::erase_if(voices_, [](const Voice& v) { return !v.settings.loop && v.played >= v.length; });
}

std::vector<PlayedSound> NullAudioBackend::Sounding() const {
  std::vector<PlayedSound> out;
  out.reserve(voices_.size());
  // Paused voices are included, since pausing leaves them in the list.
  for (const Voice& v : voices_) out.push_back(Describe(v.clip, v.settings));
  return out;
}

int NullAudioBackend::PlayingCount() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.paused; }));
}

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId id) {
  for (Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId id) const {
  for (const Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

PlayedSound NullAudioBackend::Describe(const std::string& clip, const VoiceSettings& settings) {
  return PlayedSound{clip, settings.volume, settings.pitch, settings.loop, settings.spatial, settings.position};
}
