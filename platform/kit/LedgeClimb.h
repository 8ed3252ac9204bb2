#pragma once
// The climb zone at a ledge: when the player walks into it, it lifts them up the face and onto
// the top, the way a person pulls themselves over a wall. It comes switched off; the trigger
// at the foot of the face arms it (`EdgeClimbTriggerActivate`), so only someone who walked up
// to the edge climbs, never someone brushing past its top.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/kit/Walker.h"

class LedgeClimb : public Component {
 public:
  glm::vec3 top{0.0f};     // world point the feet land on
  float duration = 0.7f;   // seconds from the foot of the face to standing on top

  bool climbing() const { return static_cast<bool>(walker_); }
  int climbs() const { return climbs_; }

  void OnTriggerEntered(Collider& other) override;
  void OnFrame() override;

 private:
  Ref<Walker> walker_;        // who is climbing now; empty when nobody is
  glm::vec3 from_{0.0f};      // where their feet were when they took hold
  float elapsed_ = 0.0f;      // seconds into the climb
  int climbs_ = 0;            // finished climbs, for the level's tests and the log
};
