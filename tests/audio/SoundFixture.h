#pragma once
// A world with the silent mixer, and a plain tone to play in it, for the sound tests.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "platform/audio/Audio.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Engine.h"

inline std::shared_ptr<const AudioClip> Tone(const char* name, float seconds) {
  std::vector<float> samples(static_cast<size_t>(seconds * AudioClip::kSampleRate));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 440.0f * static_cast<float>(i) / AudioClip::kSampleRate);
  return std::make_shared<const AudioClip>(name, std::move(samples));
}

class SoundWorld : public testing::Test {
 protected:
  SoundWorld() {
    auto backend = std::make_unique<NullAudioBackend>();
    mixer = backend.get();
    world.AddSystem(std::make_unique<AudioSystem>(std::move(backend)));
    audio = world.system<AudioSystem>();
  }

  AudioSource* MakeSource(const char* name = "speaker", bool active = true) {
    GameObject* object = world.Create(name, nullptr, active);
    AudioSource* source = object->AddComponent<AudioSource>();
    source->clip = tone;
    return source;
  }

  // Frames of 1/50 s, so a number of seconds is a whole number of frames.
  void Run(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds * 50.0f));
    for (int i = 0; i < frames; ++i) world.Frame(0.02);
  }

  World world;
  NullAudioBackend* mixer = nullptr;                                // owned by the audio system
  AudioSystem* audio = nullptr;                                     // owned by the world
  std::shared_ptr<const AudioClip> tone = Tone("tone", 0.5f);       // half a second of A
};
