#include "mission/EnemyWaveController.h"

#include <algorithm>
#include <string>

#include "mission/EnemyWave.h"
#include "mission/SlowMoBulletController.h"
#include "platform/anim/BoneRig.h"
#include "platform/engine/GameSpeed.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/kit/NpcHooks.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiText.h"
#include "progress/LevelDataFile.h"
#include "progress/MenueSelectionStats.h"

void EnemyWaveController::OnCreated() {
  instance = this;
  // The kit names the dying NPC before it raises the death notification, so by the time the
  // last wave ends the flight knows where to go.
  NpcHooks::Of(world()).enemyKilled.Set(this, [self = Ref<EnemyWaveController>(this)](Transform& npc) {
    if (EnemyWaveController* controller = self.get()) controller->lastEnemyKilled = &npc.gameObject();
  });
}

void EnemyWaveController::OnDestroyed() {
  NpcHooks::Of(world()).enemyKilled.Clear(this);
  if (instance == this) instance = nullptr;
}

void EnemyWaveController::OnStarted() {
  LevelDataFile* level = menueStatsFile ? menueStatsFile->selectedLevel : nullptr;
  if (!level) return;
  remainingEnemies = currentEnemies = level->totalKills;
  levelStatsFile = level;
  LaunchNewWave();
  WriteKillText(level->totalKills);
}

void EnemyWaveController::LaunchNewWave() {
  const EnemyWave* preset = enemyWavePreset.get();
  if (!preset || !levelStatsFile) return;
  int32_t size = Random::Range(levelStatsFile->minWave, levelStatsFile->maxWave + 1);
  size = size < 1 ? 1 : std::min(size, remainingEnemies);

  Transform* parent = preset->transform().parent();
  GameObject* object = world().Create("EnemyWave " + std::to_string(++wavesLaunched_), parent, false);
  auto* wave = object->AddComponent<EnemyWave>();
  wave->CopySettingsFrom(*preset);
  wave->npcCount = size;
  object->SetActive(true);
  wave->respondController = this;
  remainingEnemies -= size;
}

void EnemyWaveController::SetUpCurrentEnemies() { WriteKillText(currentEnemies); }

void EnemyWaveController::WriteKillText(int32_t count) const {
  if (UiText* text = totalKills.get()) text->text = std::to_string(count);
}

void EnemyWaveController::OnWaveEnd() {
  if (remainingEnemies != 0) {
    LaunchNewWave();
    return;
  }
  if (levelEnding_ || lost_) return;
  levelEnding_ = true;
  onLastEnemyDown.Raise();
  StartRoutine(SlomoCamEffect());
}

void EnemyWaveController::MissionLost() { lost_ = true; }

void EnemyWaveController::StartFlight() {
  // The world cameras keep drawing nothing afterwards: the win panel covers the view.
  if (Camera* view = maincamera.get()) view->farClip = kHiddenFar;
  if (Camera* weapon = weaponCamera.get()) weapon->farClip = kHiddenFar;
  Camera* flying = bulletCamera.get();
  if (!flying) return;
  flying->gameObject().SetActive(true);
  if (const Camera* view = maincamera.get())
    flying->transform().SetPositionAndRotation(view->transform().position(), view->transform().rotation());
}

bool EnemyWaveController::KillShotShowing() const {
  const SlowMoBulletController* bullet = world().FindByType<SlowMoBulletController>();
  return bullet && bullet->sequenceRunning();
}

Routine EnemyWaveController::SlomoCamEffect() {
  // A last kill made by a replayed sniper shot first plays out its own slow motion and ramp;
  // the two would otherwise fight over the world's speed.
  if (KillShotShowing()) co_await Until{[this] { return !KillShotShowing(); }};
  onLevelEndStart.Raise();
  GameSpeed::SlowTo(kSlowTimeScale);
  co_await NextFrame{};

  StartFlight();
  // Real frame time throughout: the world itself runs at a tenth of its speed.
  while (true) {
    Camera* flying = bulletCamera.get();
    GameObject* body = lastEnemyKilled.get();
    if (!flying || !body) break;  // nothing to fly or nowhere to go: straight to the time ramp
    Transform& camera = flying->transform();
    if (glm::distance(camera.position(), body->transform().position()) < kArrivalDistance) break;
    // The camera comes to rest a little way off and above where the body lies (its hips, which
    // a fall carries away from where it stood), looking down at it, so the whole body is in
    // the picture rather than up against the lens.
    const Transform* hips = BoneRig::FindDescendant(body->transform(), "Hips");
    const glm::vec3 lying = hips ? hips->position() : body->transform().position();
    glm::vec3 back = camera.position() - lying;
    back.y = 0.0f;
    back = glm::dot(back, back) > 1e-4f ? glm::normalize(back) : glm::vec3(0, 0, 1);
    const glm::vec3 viewpoint = lying + back * kStandOff + glm::vec3(0.0f, kAimHeight, 0.0f);
    if (glm::distance(camera.position(), viewpoint) < 0.1f) break;
    const float step = std::clamp(kFlightSpeed * Time::unscaledDeltaTime(), 0.0f, 1.0f);
    camera.SetPosition(glm::mix(camera.position(), viewpoint, step));
    camera.LookAt(lying + glm::vec3(0.0f, kLookHeight, 0.0f));
    co_await NextFrame{};
  }
  StartRoutine(OnLevelCompleted());
}

Routine EnemyWaveController::OnLevelCompleted() {
  GameSpeed::SlowTo(kSlowTimeScale);
  co_await RealSeconds{kSlowHold};

  co_await GameSpeed::RampUp(GameSpeed::current(), 1.0f);
  co_await NextFrame{};
  GameSpeed::Restore();
  onLevelEnd.Raise();
}
