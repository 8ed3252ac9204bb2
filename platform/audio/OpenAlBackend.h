#pragma once
// The real mixer on OpenAL Soft: a fixed set of sources opened at start and reused for every
// voice (the oldest voice gives way when all are busy), and one buffer per clip uploaded on its
// first play. The AL headers stay inside the .cpp.
#include <memory>

#include "platform/audio/AudioBackend.h"

class OpenAlBackend : public AudioBackend {
 public:
  static constexpr int kMaxVoices = 32;  // what phones' mixers manage comfortably

  // Null when there is no audio device or no context could be made; `reason` says why.
  static std::unique_ptr<OpenAlBackend> Open(std::string* reason = nullptr);
  ~OpenAlBackend() override;
  OpenAlBackend(const OpenAlBackend&) = delete;
  OpenAlBackend& operator=(const OpenAlBackend&) = delete;

  VoiceId Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) override;
  void Update(VoiceId voice, const VoiceSettings& settings) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  VoiceState State(VoiceId voice) const override;
  void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) override;
  void SetListenerVolume(float volume) override;

  struct Device;  // the AL device, context, sources and buffers; only Open can make one
  explicit OpenAlBackend(std::unique_ptr<Device> device);

 private:
  std::unique_ptr<Device> device_;  // everything AL
};
