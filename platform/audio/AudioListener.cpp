/*
 * Registers the listener with the world's audio system while it is enabled, and does nothing when
 * there is no system.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/World.h"

AudioListener::~AudioListener() {
  if (system_) system_->Remove(*this);
}

void AudioListener::OnEnabled() {
  system_ = world().system<AudioSystem>();
  if (system_) system_->Add(*this);
}

void AudioListener::OnDisabled() {
  if (system_) system_->Remove(*this);
  system_ = nullptr;
}
