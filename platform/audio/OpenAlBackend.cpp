/*
 * Plays voices on a fixed set of OpenAL sources made when the device is opened. Start uploads a
 * clip on its first use, takes a free slot or the one with the oldest voice, and gives it a new
 * id. The other voice calls look that id up, so one whose slot was taken over is ignored. Device
 * owns the context, sources and buffers, and its destructor releases them in the order OpenAL
 * needs.
 */
#include "platform/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Log.h"

namespace {

struct Slot {
  ALuint source = 0;                      // the AL source this slot owns
  VoiceId voice = 0;                      // the voice it plays now; 0 when free
  std::shared_ptr<const AudioClip> clip{};  // kept alive while its buffer is attached
};

// Held for the Device's lifetime; if a clip were freed, a new one at the same address would be
// given the old samples.
struct Buffer {
  ALuint buffer = 0;                      // the uploaded samples
  std::shared_ptr<const AudioClip> clip;  // keeps the address the cache is keyed on valid
};

}  // namespace

struct OpenAlBackend::Device {
  ALCdevice* device = nullptr;                               // the output
  ALCcontext* context = nullptr;                             // current while we live
  std::vector<Slot> slots;                                   // one per AL source
  std::unordered_map<const AudioClip*, Buffer> buffers;      // uploaded clips
  VoiceId nextVoice = 1;                                     // ids are never reused

  ~Device() {
    for (Slot& s : slots) {
      alSourceStop(s.source);
      // A buffer still attached to a source cannot be deleted, so the sources let go of theirs
      // before the buffers are deleted.
      alSourcei(s.source, AL_BUFFER, 0);
      alDeleteSources(1, &s.source);
    }
    for (auto& [clip, b] : buffers) alDeleteBuffers(1, &b.buffer);
    if (context) {
      // A context has to stop being current before it is destroyed.
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }

  Slot* Find(VoiceId voice) {
    // Free slots hold 0 too, so without this test a 0 id would match one of them.
    if (voice == 0) return nullptr;
    for (Slot& s : slots)
      if (s.voice == voice) return &s;
    return nullptr;
  }

  // A slot whose source has finished, or else the one playing the oldest voice.
  Slot& FreeSlot() {
    Slot* oldest = &slots.front();
    for (Slot& s : slots) {
      ALint state = AL_STOPPED;
      alGetSourcei(s.source, AL_SOURCE_STATE, &state);
      if (s.voice == 0 || state == AL_STOPPED || state == AL_INITIAL) return s;
      // Ids only grow, so the smallest is the oldest: with voices 7, 4 and 9 in the slots, voice 4
      // is cut off. A paused voice can be chosen too.
      if (s.voice < oldest->voice) oldest = &s;
    }
    alSourceStop(oldest->source);
    return *oldest;
  }

  ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto found = buffers.find(clip.get()); found != buffers.end()) return found->second.buffer;
    ALuint id = 0;
    alGenBuffers(1, &id);
    // 16-bit, which every OpenAL implementation takes without extensions, is how clips are kept.
    const std::vector<int16_t>& pcm = clip->pcm();
    alBufferData(id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 AudioClip::kSampleRate);
    if (alGetError() != AL_NO_ERROR) {
      Log::Error("Sound clip \"" + clip->name() + "\" could not be handed to the audio device");
      // The failed buffer is not cached, so the next Start of this clip tries the upload again.
      alDeleteBuffers(1, &id);
      return 0;
    }
    buffers.emplace(clip.get(), Buffer{id, clip});
    return id;
  }
};

namespace {

void Apply(ALuint source, const VoiceSettings& s) {
  alSourcef(source, AL_GAIN, std::clamp(s.volume, 0.0f, 1.0f));
  alSourcef(source, AL_PITCH, std::clamp(s.pitch, 0.01f, 4.0f));  // AL refuses 0 and below
  alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
  // A 2-D voice sits on the listener, so distance and direction never change it.
  alSourcei(source, AL_SOURCE_RELATIVE, s.spatial ? AL_FALSE : AL_TRUE);
  const glm::vec3 p = s.spatial ? s.position : glm::vec3(0.0f);
  alSource3f(source, AL_POSITION, p.x, p.y, p.z);
  // With the clamped inverse model and rolloff 1, gain is this distance divided by the voice's
  // distance: with 2 m here, a voice 8 m away plays at 0.25.
  alSourcef(source, AL_REFERENCE_DISTANCE, std::max(s.minDistance, 0.01f));
  alSourcef(source, AL_MAX_DISTANCE, std::max(s.maxDistance, s.minDistance));
  alSourcef(source, AL_ROLLOFF_FACTOR, s.spatial ? 1.0f : 0.0f);
}

}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(std::string* reason) {
  auto fail = [reason](const char* why) {
    if (reason) *reason = why;
    return std::unique_ptr<OpenAlBackend>();
  };
  auto d = std::make_unique<Device>();
  d->device = alcOpenDevice(nullptr);
  if (!d->device) return fail("no audio output device");
  d->context = alcCreateContext(d->device, nullptr);
  if (!d->context || alcMakeContextCurrent(d->context) != ALC_TRUE) return fail("the audio device refused a context");
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  for (int i = 0; i < kMaxVoices; ++i) {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) break;  // fewer sources than asked is still a mixer
    d->slots.push_back(Slot{source});
  }
  if (d->slots.empty()) return fail("the audio device gave no sources");
  return std::make_unique<OpenAlBackend>(std::move(d));
}

OpenAlBackend::OpenAlBackend(std::unique_ptr<Device> device) : device_(std::move(device)) {}

OpenAlBackend::~OpenAlBackend() = default;

VoiceId OpenAlBackend::Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
  if (!clip || clip->sampleCount() == 0) return 0;
  const ALuint buffer = device_->BufferFor(clip);
  if (buffer == 0) return 0;
  Slot& slot = device_->FreeSlot();
  // FreeSlot returns a source that is neither playing nor paused, as OpenAL requires for changing
  // its buffer.
  alSourcei(slot.source, AL_BUFFER, static_cast<ALint>(buffer));
  Apply(slot.source, settings);
  alSourcePlay(slot.source);
  // Overwriting the id makes the slot's former voice unknown, so its holder sees it as Stopped.
  slot.voice = device_->nextVoice++;
  slot.clip = std::move(clip);
  return slot.voice;
}

void OpenAlBackend::Update(VoiceId voice, const VoiceSettings& settings) {
  if (Slot* s = device_->Find(voice)) Apply(s->source, settings);
}

void OpenAlBackend::Pause(VoiceId voice) {
  if (Slot* s = device_->Find(voice)) alSourcePause(s->source);
}

void OpenAlBackend::Resume(VoiceId voice) {
  // Playing a source that already plays would restart it, so only a paused one is touched. Find
  // cannot return null once State has reported Paused.
  if (State(voice) == VoiceState::Paused) alSourcePlay(device_->Find(voice)->source);
}

void OpenAlBackend::Stop(VoiceId voice) {
  Slot* s = device_->Find(voice);
  if (!s) return;
  alSourceStop(s->source);
  // Marks the slot free; the buffer stays attached until the slot is used again.
  s->voice = 0;
}

VoiceState OpenAlBackend::State(VoiceId voice) const {
  Slot* s = device_->Find(voice);
  if (!s) return VoiceState::Stopped;
  ALint state = AL_STOPPED;
  // A voice that ran out keeps its id in the slot, so the source itself has to be asked.
  alGetSourcei(s->source, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) return VoiceState::Playing;
  if (state == AL_PAUSED) return VoiceState::Paused;
  return VoiceState::Stopped;
}

void OpenAlBackend::SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) {
  alListener3f(AL_POSITION, position.x, position.y, position.z);
  // OpenAL takes both directions as one array of six, forward first.
  const ALfloat orientation[6] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
  alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlBackend::SetListenerVolume(float volume) {
  alListenerf(AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}
