#pragma once
// The mission manager: one per mission scene. It counts the player's head kills and turns them
// into a reward, says whether a killing sniper shot may run the bullet camera, hides and
// restores the world camera's view distance, and asks the device for 60 frames per second.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/kit/KitHook.h"

class Camera;

class GameManagerController : public Component {
 public:
  static constexpr float kHiddenFar = 0.1f;   // far distance that leaves the world camera drawing almost nothing
  static constexpr int kTargetFrameRate = 60; // what a mission asks the device for

  int32_t hitPointsHead = 30;                 // reward per head kill
  int32_t totalHeadShots = 0;                 // NPCs killed by a head hit in this mission
  bool canPlaySlowmoBullet = false;           // killing sniper shots may start the bullet camera
  Ref<Camera> mainCamera;                     // the world camera
  Ref<Camera> weaponCamera;                   // the camera that draws the weapon in hand
  float mainCameraDefaultFar = 0.0f;          // the world camera's far distance as authored
  float weaponCameraDefaultFar = 0.0f;        // the weapon camera's far distance as authored

  // The live mission manager, or null. Read through a weak handle, so it is null once the
  // manager is gone by any road, a whole world torn down included.
  static GameManagerController* instance() { return instance_.get(); }

  int32_t GetHeadShotsReward() const;
  void ShowCameras(bool status);

  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;

 private:
  KitHookScope hooks_{this};  // the kit's slots this manager fills
  static inline Ref<GameManagerController> instance_;  // set when a manager is created
};
