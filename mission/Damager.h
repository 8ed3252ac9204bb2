#pragma once
// Tap-to-shoot for the shooting range: each press of "Fire1" casts a ray from the main camera
// through the pointer and, on a collider of a figure tagged "Enemy" (the collider itself or its
// owner), plays the shot and sends "GetDamage" to that figure.
#include <cstdint>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class AudioClip;
class AudioSource;
class Camera;

class Damager : public Component {
 public:
  int32_t Power = 10;                      // damage per shot
  std::shared_ptr<const AudioClip> Shot;   // the shot's sound
  Ref<AudioSource> source;                 // the audio source on this object, fetched when started
  Ref<Camera> mainCamera;                  // the scene's main camera; the first camera when unset

  void OnStarted() override;
  void OnFrame() override;

 private:
  Camera* FindCamera() const;
};
