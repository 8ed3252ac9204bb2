#pragma once
// The kill shot seen from behind the bullet. When the player's sniper rifle fires a killing
// shot, the kit's weapon controller runs `InstantiateBulletMotion`: the world almost stops, the
// bullet camera shows the bullet spinning from the muzzle to the hit point in real time, blood
// and the hit sound play when it arrives, and the player's cameras come back while the weapon
// applies the kill and eases the world back to full speed. After each flight everything is put
// back as it was, so every kill shot of a mission plays its own flight.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Notification.h"
#include "platform/engine/Routine.h"

class Animator;
class AudioSource;
class BulletCameraAnimation;
class Camera;
class ParticleEmitter;
class TracerLine;
class Transform;
class WeaponController;
struct RayHit;

class SlowMoBulletController : public Component {
 public:
  static constexpr float kArrivalDistance = 0.03f;   // metres from the hit point that count as arrived
  static constexpr double kLongestFlight = 3.0;      // real seconds after which a flight lands at once
  static constexpr float kMinSpin = 2.0f;            // degrees per frame the bullet turns at least
  static constexpr float kMaxSpin = 10.0f;           // and at most

  SceneNotification<> eventOnBulletlaunch;           // a flight starts
  Ref<GameObject> bulletOrigin;                      // the flying point; its local pose is the muzzle's
  Ref<GameObject> bulletMesh;                        // the visible bullet, spun while flying
  Ref<Camera> bulletCam;                             // the camera that films the flight
  Ref<Camera> weaponCam;                             // the camera that draws the weapon in hand
  Ref<Camera> mainCamera;                            // the world camera, found when started if not set
  Ref<GameObject> animationVirtualCamear;            // the rig's moving camera pose, switched off at impact
  Ref<GameObject> finalHitVirtualcamera;             // the impact view, left behind at the hit point
  float initialDistance = 0.0f;                      // metres from here to the hit object at launch
  float targetFar = 0.0f;                            // metres the bullet has to fly
  float distancePercent = 0.0f;                      // of `targetFar` still to fly
  float jhatkaControllerSpeed = 0.0f;                // no behaviour
  float bulletSpeed = 55.0f;                         // metres per real second
  Ref<BulletCameraAnimation> bulletAnimation;        // no behaviour
  Ref<ParticleEmitter> bloodFx;                      // played at the hit point
  Ref<ParticleEmitter> muzzleFlash;                  // played by PlayMuzzleFlash
  Ref<WeaponController> weaponBehaviourComponent;    // the weapon that fired the flight in progress
  Ref<GameObject> bulletAnimationpath;               // the bullet-camera rig, switched on for a flight
  bool bulletInteracted = false;                     // the bullet has reached the target
  float slowDownFactor = 0.0025f;                    // the world's speed during the flight
  float reductionFactor = 2.0f;                      // no behaviour
  float bulletSlowDistanceBeforeHit = 10.0f;         // copied into the rig when it is switched on
  Ref<Animator> finalTextAnimation;                  // receives "LevelUp"
  float beforeHitSlowDown = 1.0f;                    // second factor on the world's speed in flight
  int32_t depthZoomIni = 60;                         // the bullet camera's wide field of view, degrees
  int32_t depthZoomFin = 40;                         // and its narrow one
  float zoomScaleTime = 0.8f;                        // real seconds for one zoom leg
  float moveFactor = 0.0f;                           // speed of the flight in progress
  bool finalHitCamInitiated = false;                 // no behaviour
  Ref<Animator> flash;                               // no behaviour
  Ref<AudioSource> bulletTraveSound;                 // the bullet's whine in flight
  Ref<AudioSource> fireSound;                        // the shot
  Ref<AudioSource> finalHitSound;                    // the impact
  Ref<AudioSource> dropBaseSound;                    // the deep hit at launch and again at impact

  // Ours, beside the design's fields: what the scene shows around a flight.
  SceneNotification<> eventOnBulletImpact;           // the bullet arrived; the scene binds the final look
  Ref<TracerLine> bulletTrail;                       // the streak the bullet leaves, drawn behind it
  Ref<GameObject> replayBars;                        // the letterbox shown over a replay
  float trailLength = 9.0f;                          // metres of streak behind the bullet
  double finalViewSeconds = 2.0;                     // real seconds the impact view holds before the player's view

  // The flight; the kit's weapon controller runs it to its end before the kill lands.
  Routine InstantiateBulletMotion(const RayHit& hit, WeaponController& weapon);
  bool IsSlowMoState(bool status);
  bool ActivateOtherCams(bool activeState);
  Routine playTravelSound();
  Routine SlowlyDropSound();
  Routine DOPCameraZoom();
  Routine finalSmoothLook();
  void PlayMuzzleFlash(glm::vec2 targetPosition);
  void LevelUP();
  void Reset();

  // A kill shot is being shown: the flight, the hold and the ramp after it.
  bool sequenceRunning() const;
  bool flying() const { return flying_; }
  int flightsShown() const { return flightsShown_; }       // flights launched since the scene started
  int lastFlightFrames() const { return lastFlightFrames_; }  // frames from launch to impact
  double lastLaunchTime() const { return lastLaunchTime_; }   // game time of the last launch

  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;

 private:
  void Launch(const RayHit& hit, WeaponController& weapon);
  bool Step();
  void Impact();
  void UpdateTrail(bool show);
  void HideInterface(bool hide);
  Routine PutBackAfterFlight();
  void PutBack();

  Ref<GameObject> hitObject_;                        // what the flight in progress strikes
  glm::vec3 target_{0.0f};                           // the hit point
  glm::vec3 launchPoint_{0.0f};                      // where the bullet left the muzzle
  glm::vec3 shotDirection_{0.0f, 0.0f, -1.0f};       // from the muzzle to the hit point
  Transform* finalCameraParent_ = nullptr;           // where the impact view goes back to
  glm::vec3 finalCameraLocalPosition_{0.0f};         // its pose under that parent
  glm::quat finalCameraLocalRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  float travelVolume_ = 1.0f;                        // the travel sound's authored volume
  double launchedAt_ = 0.0;                          // real time the flight in progress started
  double lastLaunchTime_ = 0.0;                      // game time it started
  int launchFrame_ = 0;                              // frame it started in
  int flightsShown_ = 0;                             // since the scene started
  int lastFlightFrames_ = 0;                         // frames the last flight lasted
  bool flying_ = false;                              // between launch and impact
  bool afterFlight_ = false;                         // the impact view or the weapon's ramp still runs
  std::vector<Ref<Component>> hiddenCanvases_;       // the interface put away for the flight
  RoutineHandle putBack_;                            // the routine that puts the last flight's parts back
};
