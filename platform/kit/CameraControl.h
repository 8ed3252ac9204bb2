#pragma once
// Places the first-person camera each frame: its pivot at the walker's eye height turned to
// the look controller's vertical angle, plus weapon recoil that springs back, the camera
// animation angles the arsenal and cut-scenes drive, a head bob while walking, and a pulled-back
// third-person view. It sits on the main camera, whose parent object is the pivot.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class InputReader;
class LookController;
class Walker;

class CameraControl : public Component {
 public:
  Ref<GameObject> playerObj;              // the player the camera belongs to
  Ref<GameObject> gun;                    // the weapon object in hand
  bool rotating = false;                  // a finger is dragging the view round right now
  bool thirdPerson = false;               // the view sits behind the player's shoulder
  glm::vec3 animationAngles{0.0f};        // camera animation angles, degrees (x pitch, y yaw, z roll)
  glm::vec3 animationPosition{0.0f};      // camera animation offset, metres
  glm::vec3 thirdPersonOffset{0.45f, 0.3f, 2.6f};  // right, up, back from the eyes
  float bobAmount = 0.035f;               // metres of head bob at walking speed
  float bobFrequency = 1.9f;              // radians of bob per metre walked
  float recoilRecovery = 9.0f;            // how fast a kick springs back, per second
  Ref<LookController> look;               // the player's
  Ref<Walker> walker;                     // the player's
  Ref<InputReader> input;                 // the player's

  // A kick of the view, degrees up and to the right; recovers by itself.
  void AddRecoil(float up, float right);
  glm::vec2 recoil() const { return recoil_; }
  // Between the eyes and the shoulder view.
  void ToggleView();
  float bobPhase() const { return bobPhase_; }

  void OnStarted() override;
  void OnFrame() override;

 private:
  glm::vec3 BobOffset();

  glm::vec2 recoil_{0.0f};   // x up, y right, degrees
  float bobPhase_ = 0.0f;    // radians
};
