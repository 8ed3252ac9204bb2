#pragma once
// The bullet camera's rig: when switched on for a flight it picks one of its camera paths
// (from behind, beside or ahead of the bullet), eases the camera along that path's two
// waypoints in real time and keeps it looking at the bullet. The rig rides with the bullet, so
// a path is a framing of the flight; once told to stop following, the camera stays where it is
// in the world and watches the bullet fly on into its target.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/render/Material.h"

class MeshRenderer;
class SlowMoBulletController;

// One camera path: at least two waypoints, and where the camera starts, if anywhere.
struct waypointGroups {
  std::vector<Ref<GameObject>> waypointGroup;        // the path, in order
  Ref<GameObject> cameraTransform;                   // start pose of the camera; empty keeps its pose
};

class BulletCameraAnimation : public Component {
 public:
  std::vector<waypointGroups> animationGroups;       // the paths to choose from, at least one
  std::vector<Ref<GameObject>> waypoints;            // the path in use
  float animSpeedd = 1.5f;                           // share of the remaining way covered per real second
  Ref<GameObject> bullet;                            // what the camera looks at
  float minStopDistance = 0.075f;                    // metres at which a waypoint counts as reached
  bool stopFollowBullet = false;                     // stop riding with the bullet and watch it go
                                                     // (set once the bullet is within
                                                     // `bulletSlowDistanceBeforeHit` of `target`)
  glm::vec3 target{0.0f};                            // where the bullet is going; set for each flight
  bool IstestingMode = false;                        // play `groupToPlay` every time
  int32_t groupToPlay = 0;                           // the path used in testing mode
  Ref<GameObject> beforeHitFinalPosition;            // where InitiateFinalCameraMOtion takes the camera
  Ref<SlowMoBulletController> slowMoBulletController;  // the controller
  Ref<MeshRenderer> bulletRenderer;                  // the bullet's renderer
  std::vector<Material> bulletMaterials;             // one is picked at random per flight
  int32_t curretNode = 0;                            // index of the waypoint being approached
  RoutineHandle camAnimationRoutine;                 // the running path routine

  // Recorded when the rig starts; nothing reads them.
  glm::vec3 defaultPosition{0.0f};
  float targetFar = 0.0f;
  float distancePercent = 0.0f;
  float randomSlowMoPoint = 0.0f;
  float CameraFollowStopDistance = 5.0f;
  bool motionBlur = false;
  float bulletSlowDistanceBeforeHit = 10.0f;         // copied from the controller when switched on

  Ref<GameObject> rigCamera;                         // the camera object the paths move

  Routine InitiateFinalCameraMOtion();
  // The path a flight starting now plays: `groupToPlay` in testing mode, else the clock's
  // second (of the game's own clock, so a headless run repeats) modulo the number of paths.
  int ChooseGroup() const;
  int playingGroup() const { return playingGroup_; }

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Routine FollowPath();
  Routine LookAtBullet();
  void Look() const;

  int playingGroup_ = -1;                            // the path of the flight in progress
  glm::vec3 cameraHomePosition_{0.0f};               // the rig camera's pose under the rig, as built
  glm::quat cameraHomeRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};
