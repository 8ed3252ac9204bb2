#pragma once
// The waves of one campaign or zombie mission: takes the chosen level's kill target, launches
// waves of random size until it is used up, keeps the enemies-left text, and after the last
// kill slows the world, flies a camera to the body, speeds the world up again and says so.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Notification.h"
#include "platform/engine/Routine.h"

class Camera;
class EnemyWave;
class GameObject;
class LevelDataFile;
class MenueSelectionStats;
class UiText;

class EnemyWaveController : public Component {
 public:
  static constexpr float kSlowTimeScale = 0.1f;     // the world's speed while the level ends
  static constexpr float kHiddenFar = 0.1f;         // far distance that leaves a camera drawing almost nothing
  static constexpr float kArrivalDistance = 3.0f;   // metres from the body at which the flight ends
  static constexpr float kAimHeight = 1.3f;         // metres above the body the camera flies at
  static constexpr float kStandOff = 1.8f;          // metres short of the body it comes to rest, along the ground
  static constexpr float kLookHeight = 0.3f;        // metres above the hips it looks at
  static constexpr float kFlightSpeed = 4.0f;       // share of the way covered per real second
  static constexpr double kSlowHold = 2.0;          // real seconds of slow motion at the body

  Ref<Camera> maincamera;                           // the world camera
  Ref<Camera> weaponCamera;                         // the camera that draws the weapon in hand
  Ref<Camera> bulletCamera;                         // the level-end camera; its object starts switched off
  Ref<GameObject> lastEnemyKilled;                  // the NPC that died last (the object of its damage receiver)
  MenueSelectionStats* menueStatsFile = nullptr;    // the shared selection; names the level
  Ref<EnemyWave> enemyWavePreset;                   // the wave template, switched off; copied for every wave
  int32_t remainingEnemies = 0;                     // kills not yet handed to a wave
  LevelDataFile* levelStatsFile = nullptr;          // the chosen level, kept at start
  SceneNotification<> onLevelEnd;                   // once, when the level-end sequence is over
  SceneNotification<> onLevelEndStart;              // once, when it begins
  SceneNotification<> onLastEnemyDown;              // once, the moment the last enemy falls (before any kill-shot replay)
  Ref<UiText> totalKills;                           // shows how many enemies are still to kill
  int32_t currentEnemies = 0;                       // enemies still to kill, spawned or not
  static inline EnemyWaveController* instance = nullptr;  // the live wave controller

  void LaunchNewWave();
  void SetUpCurrentEnemies();
  void OnWaveEnd();
  Routine SlomoCamEffect();
  Routine OnLevelCompleted();
  void MissionLost();  // the player has fallen: a later kill no longer ends the level

  bool levelEnding() const { return levelEnding_; }
  int32_t wavesLaunched() const { return wavesLaunched_; }

  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;

 private:
  bool KillShotShowing() const;
  void StartFlight();
  void WriteKillText(int32_t count) const;

  int32_t wavesLaunched_ = 0;   // names the copies, for logs and look-ups
  bool levelEnding_ = false;    // the level-end sequence has begun; nothing starts it again
  bool lost_ = false;           // the player fell first: the mission has its outcome
};
