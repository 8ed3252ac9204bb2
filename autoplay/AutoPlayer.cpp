#include "autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "mission/AutoAssistController.h"
#include "mission/AutoAssistHandler.h"
#include "mission/AutoShootController.h"
#include "mission/EnemyWaveController.h"
#include "mission/GameManagerController.h"
#include "mission/MedicationController.h"
#include "mission/NPCAttack.h"
#include "mission/SlowMoBulletController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PortableMath.h"
#include "platform/kit/Kit.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/NpcRegistry.h"
#include "platform/kit/Sight.h"
#include "platform/packages/DamageIndicator.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFinder.h"
#include "progress/LevelDataFile.h"
#include "teammatch/MultiplayerPool.h"
#include "teammatch/MultiplayerUI.h"

namespace {

constexpr float kHeadHeight = 1.74f;   // metres above an enemy's feet the middle of its head sits
constexpr float kBodyHeight = 1.15f;   // its chest
constexpr float kGravity = 9.81f;
constexpr double kTapGap = 0.12;       // seconds from one trigger tap to the next, the tap itself included
constexpr double kSwitchPause = 1.0;   // seconds to let a new weapon come up before switching again
constexpr double kBlockedSeconds = 2.0;  // seconds without coming closer before it steps aside
constexpr double kSideSeconds = 6.0;     // seconds stepping one way round before it tries the other
constexpr float kArrived = 1.5f;         // metres from where it walks to that count as there
constexpr double kLongestAssist = 1.5; // seconds the aim is left to the assist before the hand takes it

Camera* ViewOf(const PlayerController& player) { return player.gameObject().GetComponentInChildren<Camera>(); }

}  // namespace

WeaponController* AutoPlayer::CarriedGrenade(const PlayerController& player) {
  // Asked every frame: the world's own list of weapons, a handful, is a shorter pass than the
  // walk down the whole figure, and always up to date; only with two thrown weapons carried does
  // the walk decide which comes first.
  WeaponController* found = nullptr;
  int carried = 0;
  for (WeaponController* w : player.world().FindAllByType<WeaponController>(true))
    if (w->handling == WeaponHandling::Thrown && w->transform().IsChildOf(player.transform()) && carried++ == 0) found = w;
  if (carried <= 1) return found;
  for (WeaponController* w : player.gameObject().GetComponentsInChildren<WeaponController>(true))
    if (w->handling == WeaponHandling::Thrown) return w;
  return nullptr;
}

int32_t AutoPlayer::killTarget() const {
  const EnemyWaveController* w = waves_.get();
  return w && w->levelStatsFile ? w->levelStatsFile->totalKills : 0;
}
int32_t AutoPlayer::kills() const {
  const EnemyWaveController* w = waves_.get();
  return w ? killTarget() - std::max(0, w->currentEnemies) : 0;
}
int32_t AutoPlayer::waves() const {
  const EnemyWaveController* w = waves_.get();
  return w ? w->wavesLaunched() : 0;
}
int32_t AutoPlayer::headKills() const {
  const GameManagerController* manager = GameManagerController::instance();
  return manager ? manager->totalHeadShots : 0;
}

bool AutoPlayer::teamMatch() const { return static_cast<bool>(match_); }
const MultiplayerPool* AutoPlayer::PoolOf(bool teamA) const { return teamA ? teamA_.get() : teamB_.get(); }
int32_t AutoPlayer::teamALosses() const { return PoolOf(true) ? PoolOf(true)->totalDeaths : 0; }
int32_t AutoPlayer::teamBLosses() const { return PoolOf(false) ? PoolOf(false)->totalDeaths : 0; }
int32_t AutoPlayer::lossTarget() const { return PoolOf(false) ? PoolOf(false)->targetDeaths : 0; }

void AutoPlayer::OnStarted() {
  hand_.seed(static_cast<std::minstd_rand::result_type>(Random::Next() % 2147483646u + 1));
  FindPlayer();
}

void AutoPlayer::NewMission() {
  OnDestroyed();
  player_ = {};
  script_ = {};
  target_ = {};
  waves_ = {};
  outcome_ = Outcome::Playing;
  reportedKills_ = reportedWaves_ = 0;
  nextRetarget_ = nextGrenade_ = nextCrouch_ = 0;
  lastTap_ = -1;
  switchedAt_ = -1;
  firing_ = aimingGrenade_ = false;
  reactingTo_ = {};
  cueUntil_ = -1;
  sweeping_ = false;
  fireNotBefore_ = 0;
  walkFrom_ = glm::vec3(0.0f);
  closingSince_ = blockedSince_ = 0;
  walkedAt_ = -1;
  stepSide_ = 1.0f;
  lastSeenAt_.reset();
  front_.reset();
  quietSince_ = Time::timeExact();
  outOfRounds_ = false;
  boxes_.clear();
  shotsAimedAt_ = -1;
  lastHitPoints_ = -1;
  lastMedics_ = -1;
  damageTaken_ = 0;
  kitsUsed_ = 0;
  firstHitAt_ = firstHitToDeath_ = hitAt_ = -1;
}

void AutoPlayer::KeepLow(ScriptedInput& script, const WeaponController& weapon) {
  // Down behind the rise while reloading, up again to shoot: a crouching player is a smaller
  // mark, but sees less of the ground.
  const Walker* walker = player_.get()->gameObject().GetComponent<Walker>();
  // Hurt, it stays down a moment after each hit, as a person ducks when the damage arrow shows.
  const bool hurt = player_.get()->hitPoints < skill.coverBelow && hitAt_ >= 0 && Time::timeExact() - hitAt_ < 1.0;
  const bool low = weapon.reloading() || hurt;
  if (!walker || walker->crouched == low || Time::timeExact() < nextCrouch_) return;
  script.Crouch();
  nextCrouch_ = Time::timeExact() + 0.3;
}

void AutoPlayer::TakeMedicalKit() {
  const PlayerController* player = player_.get();
  if (!player || player->hitPoints >= skill.healBelow || tapping()) return;
  // The HUD's own button, tapped as a player would.
  for (MedicationController* medic : world().FindAllByType<MedicationController>())
    if (UiButton* button = medic->buttonComponent.get(); button && button->interactable && medic->currentMedics > 0) Press(*button);
}

void AutoPlayer::ChooseOwnShots(const WeaponController& weapon) {
  // The auto-fire spends a pistol's rounds on figures a hundred metres out; a player who
  // counts rounds turns it off on the HUD and picks the shots. Through a scope it may stay.
  const AutoShootController* aid = AutoShootController::instance;
  if (weapon.scoped || tapping() || !AutoShootController::canUseAutoShoot || !aid || !aid->gameObject().activeInHierarchy()) return;
  if (UiButton* button = aid->gameObject().GetComponent<UiButton>(); button && button->interactable) Press(*button);
}

void AutoPlayer::OnDestroyed() {
  if (EnemyWaveController* w = waves_.get()) w->onLevelEnd.RemoveListener(levelEndListener_);
  if (PlayerController* p = player_.get()) p->onDeath.RemoveListener(deathListener_);
}

bool AutoPlayer::FindPlayer() {
  if (player_ && script_) return true;
  GameObject* object = world().FindWithTag("Player");
  PlayerController* player = object ? object->GetComponent<PlayerController>() : nullptr;
  if (!player) return false;
  player_ = player;
  ScriptedInput* script = object->GetComponent<ScriptedInput>();
  script_ = script ? script : object->AddComponent<ScriptedInput>();
  script_.get()->turnSpeed = skill.turnDegreesPerSecond;
  deathListener_ = player->onDeath.AddListener([this] {
    // A team match respawns the player; only a mission ends with the player's death.
    if (MultiplayerUI::instance) {
      ++deaths_;
      Log::Info("autoplay: died " + std::to_string(deaths_) + " teamA=" + std::to_string(teamALosses()) +
                " teamB=" + std::to_string(teamBLosses()));
      return;
    }
    if (firstHitAt_ >= 0) firstHitToDeath_ = Time::timeExact() - firstHitAt_;
    if (outcome_ == Outcome::Playing) End(Outcome::Lost);
  });
  return true;
}

void AutoPlayer::End(Outcome outcome) {
  outcome_ = outcome;
  // Let go of every button now: the input keeps a held button down across the next load, and
  // the next mission's first tap of the trigger would then never go down.
  if (ScriptedInput* script = script_.get()) script->ReleaseAll();
}

void AutoPlayer::WatchMission() {
  if (!bulletCamera_) bulletCamera_ = world().FindByType<SlowMoBulletController>();
  if (!assist_) assist_ = world().FindByType<AutoAssistController>();
  if (waves_ || !EnemyWaveController::instance) return;
  waves_ = EnemyWaveController::instance;
  levelEndListener_ = waves_->onLevelEnd.AddListener([this] {
    if (outcome_ == Outcome::Playing) End(Outcome::Won);
  });
}

void AutoPlayer::WatchMatch() {
  if (!match_ && MultiplayerUI::instance) {
    match_ = MultiplayerUI::instance;
    for (MultiplayerPool* pool : world().FindAllByType<MultiplayerPool>(true))
      (pool->groupName == Group::Companion ? teamA_ : teamB_) = pool;
  }
  const MultiplayerUI* match = match_.get();
  if (match && match->resultShown()) outcome_ = match->teamAWon() ? Outcome::Won : Outcome::Lost;
}

// Kills before waves: within one frame a wave is launched only by the kill that ended the one
// before, so this is the order in which they happened. Each line carries the frame's game time.
void AutoPlayer::Report() {
  char at[32];
  std::snprintf(at, sizeof at, " t=%.2f", Time::timeExact());
  const int32_t k = kills();
  for (; reportedKills_ < k; ++reportedKills_)
    Log::Info("autoplay: kill " + std::to_string(reportedKills_ + 1) + "/" + std::to_string(killTarget()) +
              " headkills=" + std::to_string(headKills()) + at);
  for (; reportedWaves_ < waves(); ++reportedWaves_) Log::Info("autoplay: wave " + std::to_string(reportedWaves_ + 1) + at);
}

void AutoPlayer::ReportFlights() {
  const SlowMoBulletController* camera = bulletCamera_.get();
  if (!camera || reportedFlights_ >= camera->flightsShown() || camera->flying()) return;
  reportedFlights_ = camera->flightsShown();
  char line[96];
  std::snprintf(line, sizeof line, "autoplay: flight t=%.2f frames=%d", camera->lastLaunchTime(), camera->lastFlightFrames());
  Log::Info(line);
}

void AutoPlayer::Press(UiButton& button) { presses_.push_back(Ref<UiButton>(&button)); }

void AutoPlayer::Tap() {
  InputSystem* input = world().system<InputSystem>();
  if (!input || !failure_.empty()) return;
  if (lifted_) {  // the tap has landed: what it pressed can be seen from now on
    lifted_ = false;
    presses_.erase(presses_.begin());
    reachingSince_ = -1;
  }
  if (fingerDown_) {  // the frame after the finger went down: lift it where it is
    input->TouchUp(kFinger, tapAt_);
    fingerDown_ = false;
    lifted_ = true;
    return;
  }
  while (!presses_.empty() && !presses_.front()) presses_.erase(presses_.begin());  // its screen is gone
  if (presses_.empty()) return;
  UiButton& button = *presses_.front().get();
  const UiFinder::Target target = UiFinder::Reach(world(), button);
  if (!target.button) {
    // Still sliding in, or under an ad card a person waits out; only then is it a fault.
    if (reachingSince_ < 0) reachingSince_ = Time::realtimeExact();
    if (Time::realtimeExact() - reachingSince_ < kReachSeconds) return;
    failure_ = "autoplay: cannot tap \"" + button.gameObject().name + "\" on the screen \"" + UiFinder::ScreenOf(button) +
               "\" in \"" + (world().activeScene() ? world().activeScene()->name() : std::string("no scene")) + "\": " + target.problem;
    Log::Error(failure_);
    return;
  }
  tapAt_ = target.point;
  input->TouchDown(kFinger, tapAt_);
  fingerDown_ = true;
}

void AutoPlayer::OnFrame() {
  Tap();
  if (outcome_ != Outcome::Playing || !FindPlayer()) return;
  WatchMission();
  WatchMatch();
  if (outcome_ != Outcome::Playing) return;
  Report();
  ReportFlights();
  CountHarm();
  PlayerController* player = player_.get();
  ScriptedInput* script = script_.get();
  WeaponController* weapon = player ? player->weaponController.get() : nullptr;
  if (!player || !script || player->dead() || !weapon) return;
  if (const EnemyWaveController* w = waves_.get(); w && w->levelEnding()) {
    script->ReleaseAll();
    return;
  }
  outOfRounds_ = !AnyRoundsLeft();
  TakeMedicalKit();
  ChooseOwnShots(*weapon);
  KeepLow(*script, *weapon);
  KeepArmed(*weapon);
  if (TryGrenade()) return;
  if (Time::timeExact() >= nextRetarget_) {
    nextRetarget_ = Time::timeExact() + retargetInterval;
    NpcBrain* current = target_.get();
    if (!current || current->dead() || !SeesAny(*current, weapon->scoped)) {
      // Lost behind something: a person looks back to where it went.
      if (current && !current->dead()) Heed(current->transform().position() - player->transform().position(), Time::timeExact());
      target_ = PickTarget();
      if (!target_) reactingTo_ = {};
    }
    NoticeAmmunition();
  }
  // Taken on its first frame in the mission, when the player stands at its spawn facing the
  // enemies' side.
  if (!front_)
    if (const Camera* view = ViewOf(*player)) front_ = view->transform().forward();
  if (const NpcBrain* seen = target_.get(); seen && seen->dead()) {
    lastSeenAt_.reset();
  } else if (seen) {
    lastSeenAt_ = seen->transform().position();
    quietSince_ = Time::timeExact();
  }
  Fight(*weapon);
}

glm::vec3 AutoPlayer::AimPoint(const NpcBrain& npc, bool head) const {
  // The head and the chest move with the figure's pose (a crouch, a zombie's lurch); follow
  // the bones themselves.
  if (head)
    if (const Transform* bone = npc.transform().Find("Hips/Torso/Chest/Neck/Head"))
      return bone->position() + bone->up() * 0.13f;
  if (!head)
    if (const Transform* bone = npc.transform().Find("Hips/Torso"))
      return bone->position() + bone->up() * 0.12f;
  return npc.transform().position() + glm::vec3(0, head ? kHeadHeight : kBodyHeight, 0);
}

bool AutoPlayer::Sees(const NpcBrain& npc, const glm::vec3& point) const {
  const PlayerController* player = player_.get();
  const Camera* view = player ? ViewOf(*player) : nullptr;
  PhysicsWorld* physics = world().system<PhysicsWorld>();
  return view && physics && Sight::Sees(*physics, *view, point, npc.gameObject(), &player->gameObject());
}

bool AutoPlayer::SeesAny(const NpcBrain& npc, bool head) const {
  return Sees(npc, AimPoint(npc, head)) || Sees(npc, AimPoint(npc, !head));
}

std::optional<glm::vec3> AutoPlayer::DamageArrow() const {
  // The freshest arrow on the HUD, read back into the world as a direction from the view.
  const PlayerController* player = player_.get();
  const Camera* view = player ? ViewOf(*player) : nullptr;
  const DamageIndicator* indicator = world().FindByType<DamageIndicator>();
  if (!view || !indicator) return std::nullopt;
  const DamageIndicatorArrow* freshest = nullptr;
  for (const DamageIndicatorArrow& arrow : indicator->arrows())
    if (arrow.active && arrow.age < heedArrowSeconds && (!freshest || arrow.age < freshest->age)) freshest = &arrow;
  if (!freshest) return std::nullopt;
  const float a = glm::radians(freshest->angle);
  return view->transform().TransformDirection(glm::vec3(Portable::Sin(a), 0.0f, -Portable::Cos(a)));
}

std::optional<glm::vec3> AutoPlayer::Heard() const {
  // An enemy's own voice while it sounds: a shot carries far, footsteps only close by. With the
  // game's sound turned off a person hears nothing.
  const PlayerController* player = player_.get();
  const AudioSystem* audio = world().system<AudioSystem>();
  if (!player || !audio || audio->listenerVolume() <= 0.0f) return std::nullopt;
  const glm::vec3 me = player->transform().position();
  std::optional<glm::vec3> nearest;
  float nearestMetres = 0.0f;
  for (const NpcBrain* npc : NpcRegistry::Of(world()).liveNpcs()) {
    if (npc->dead() || npc->factionNum == NpcBrain::kPlayerFaction) continue;
    const AudioSource* voice = npc->gameObject().GetComponent<AudioSource>();
    if (!voice || !voice->spatial || !voice->isPlaying()) continue;
    const glm::vec3 at = npc->transform().position();
    const float metres = glm::distance(me, at);
    const NPCAttack* gun = npc->gameObject().GetComponent<NPCAttack>();
    const bool shot = gun && Time::time() - gun->shootStartTime < 0.5f;
    if (metres > (shot ? hearShotsWithin : hearStepsWithin) || (nearest && metres >= nearestMetres)) continue;
    nearest = at - me;
    nearestMetres = metres;
  }
  return nearest;
}

void AutoPlayer::Search(ScriptedInput& script) {
  // Nobody in the picture: turn where the HUD's damage arrow points, else towards a shot or a
  // step heard, else back to where an enemy was last seen; with nothing to go on, sweep round.
  const PlayerController* player = player_.get();
  const Camera* view = player ? ViewOf(*player) : nullptr;
  if (!view) return;
  const double now = Time::timeExact();
  if (const auto arrow = DamageArrow()) Heed(*arrow, now);
  else if (const auto sound = Heard()) Heed(*sound, now);
  const glm::vec3 eye = view->transform().position();
  if (now < cueUntil_) {
    script.LookAt(eye + cue_ * 50.0f);
    sweeping_ = false;
    return;
  }
  if (!sweeping_) {  // from wherever the view points now
    const glm::vec3 ahead = view->transform().forward();
    sweepYaw_ = Portable::Atan2(ahead.x, ahead.z);
    sweeping_ = true;
  }
  sweepYaw_ += glm::radians(sweepDegreesPerSecond) * static_cast<float>(Time::deltaTime());
  script.LookAt(eye + glm::vec3(Portable::Sin(sweepYaw_), -0.05f, Portable::Cos(sweepYaw_)) * 50.0f);
}

void AutoPlayer::Heed(const glm::vec3& direction, double now) {
  glm::vec3 level(direction.x, 0.0f, direction.z);
  if (glm::length(level) < 1e-4f) return;
  cue_ = glm::normalize(level);
  cueUntil_ = now + cueSeconds;
}

NpcBrain* AutoPlayer::PickTarget() const {
  const PlayerController* player = player_.get();
  const WeaponController* weapon = player ? player->weaponController.get() : nullptr;
  if (!weapon) return nullptr;
  const glm::vec3 me = player->transform().position();
  NpcBrain* best = nullptr;
  float bestDistance = 0;
  for (NpcBrain* npc : NpcRegistry::Of(world()).liveNpcs()) {
    if (npc->dead() || npc->factionNum == NpcBrain::kPlayerFaction) continue;
    const float d = glm::distance(me, npc->transform().position());
    if (best && d >= bestDistance) continue;
    if (!SeesAny(*npc, weapon->scoped)) continue;
    best = npc;
    bestDistance = d;
  }
  return best;
}

void AutoPlayer::Fight(WeaponController& weapon) {
  ScriptedInput& script = *script_.get();
  NpcBrain* target = target_.get();
  const bool automatic = weapon.handling == WeaponHandling::Automatic;
  if (!target || target->dead()) {
    script.Move(glm::vec2(0.0f));
    if (firing_) script.HoldFire(false);
    firing_ = false;
    script.Zoom(false);
    Search(script);
    Roam(script);
    return;
  }
  if (reactingTo_.get() != target) {  // a new enemy: the time a person takes to see it and start to aim
    reactingTo_ = target;
    fireNotBefore_ = Time::timeExact() + skill.reactionSeconds;
    shotsAimedAt_ = -1;
  }
  const Camera* view = ViewOf(*player_.get());
  if (!view) return;
  if (LeaveAimToAssist(*target)) {
    script.StopLooking();
    if (firing_) script.HoldFire(false);
    firing_ = false;
    return;
  }
  const bool inSight = Sees(*target, AimPoint(*target, false)) || Sees(*target, AimPoint(*target, true));
  // Through a scope always for the head; with open sights only when the head is a fair mark.
  const float range = glm::distance(view->transform().position(), AimPoint(*target, false));
  // With nothing left but the knife it walks up to the enemy it sees, as a person would.
  const bool melee = weapon.handling == WeaponHandling::Melee;
  const bool closeIn = melee && inSight && range > 0.8f * weapon.range;
  if (closeIn) WalkTowards(script, target->transform().position());
  else script.Move(inSight ? glm::vec2(0.0f) : glm::vec2(1.0f, 0.0f));
  const bool head = (weapon.scoped || range < headRange) && Sees(*target, AimPoint(*target, true));
  const glm::vec3 meant = AimPoint(*target, head);
  const float distance = glm::distance(view->transform().position(), meant);
  const glm::vec3 point = Missed(meant, *target);
  // On target means within the angle the target's part fills at this distance.
  script.aimTolerance = std::clamp(glm::degrees(Portable::Atan((head ? 0.09f : 0.2f) / std::max(distance, 1.0f))), 0.05f, 1.0f);
  script.LookAt(point);
  // Down the sights with every gun: it steadies the aim, as a player learns soon enough.
  script.Zoom(weapon.handling != WeaponHandling::Melee);
  // A pistol or a shotgun mostly misses a far figure: its rounds are kept until it has come
  // closer. A rifle's burst still tells at range, scoped or not.
  const bool inReach = melee ? range <= weapon.range : weapon.scoped || automatic || range <= openSightsReach;
  const bool canShoot = inReach && script.onTarget() && weapon.ready() && !weapon.reloading() && (melee || weapon.bulletsLeft() > 0) &&
                        inSight && Time::timeExact() >= holdFireUntil && Time::timeExact() >= fireNotBefore_;
  if (automatic) {
    if (canShoot != firing_) script.HoldFire(canShoot);
    firing_ = canShoot;
    return;
  }
  // One tap at a time, let go between: a tap the interface took would otherwise become a held
  // trigger, and a held trigger fires a semi-automatic gun only once.
  if (canShoot && Time::time() - weapon.lastShotTime() >= weapon.fireRate && Time::timeExact() - lastTap_ >= kTapGap) {
    script.Fire();
    lastTap_ = Time::timeExact();
  }
}

void AutoPlayer::WalkTowards(ScriptedInput& script, const glm::vec3& goal) {
  const PlayerController* player = player_.get();
  const Camera* view = ViewOf(*player);
  if (!view) return;
  const glm::vec3 me = player->transform().position();
  const glm::vec2 way(goal.x - me.x, goal.z - me.z);
  const float metres = glm::length(way);
  const double now = Time::timeExact();
  if (metres < 0.05f) {
    script.Move(glm::vec2(0.0f));
    return;
  }
  glm::vec2 heading = way / metres;
  // Setting off, or half a metre made towards the goal since the last check: the way is open.
  const glm::vec2 made(me.x - walkFrom_.x, me.z - walkFrom_.z);
  if (now - walkedAt_ > 0.25 || glm::dot(made, heading) > 0.5f) {
    walkFrom_ = me;
    closingSince_ = blockedSince_ = now;
  }
  walkedAt_ = now;
  // Held by a car or a wall on the way, a person steps aside round it, half forward; when one
  // side leads nowhere either, the other.
  if (now - closingSince_ > kBlockedSeconds) {
    if (now - blockedSince_ > kBlockedSeconds + kSideSeconds) {
      stepSide_ = -stepSide_;
      blockedSince_ = now - kBlockedSeconds;
    }
    const glm::vec2 side(-heading.y * stepSide_, heading.x * stepSide_);
    heading = glm::normalize(side + 0.5f * heading);
  }
  // The keys move along the view, which may be looking elsewhere.
  const glm::vec3 ahead = view->transform().forward();
  glm::vec2 forward(ahead.x, ahead.z);
  forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec2(0.0f, 1.0f);
  const glm::vec2 right(-forward.y, forward.x);
  script.Move(glm::vec2(glm::dot(heading, right), glm::dot(heading, forward)));
}

void AutoPlayer::Roam(ScriptedInput& script) {
  // With every round spent, or after a long while with no enemy in sight, a person stops
  // waiting and goes looking: back to an ammunition box it has seen, else to where it last saw
  // an enemy, else where a cue points, else on towards the enemies' side, the way it faced at
  // the start. It keeps looking round as it goes.
  const PlayerController* player = player_.get();
  const glm::vec3 me = player->transform().position();
  const double now = Time::timeExact();
  if (!outOfRounds_ && now - quietSince_ < roamAfterSeconds) {
    script.Move(glm::vec2(0.0f));
    return;
  }
  if (lastSeenAt_ && glm::distance(glm::vec2(me.x, me.z), glm::vec2(lastSeenAt_->x, lastSeenAt_->z)) < kArrived) lastSeenAt_.reset();
  const AmmoPickup* box = outOfRounds_ ? NearestBox() : nullptr;
  if (box) WalkTowards(script, box->transform().position());
  else if (lastSeenAt_) WalkTowards(script, *lastSeenAt_);
  else if (now < cueUntil_) WalkTowards(script, me + cue_ * 10.0f);
  else if (front_) WalkTowards(script, me + glm::vec3(front_->x, 0.0f, front_->z) * 10.0f);
}

void AutoPlayer::NoticeAmmunition() {
  // Boxes it has seen lying about, remembered as a person remembers them.
  const PlayerController* player = player_.get();
  const Camera* view = player ? ViewOf(*player) : nullptr;
  PhysicsWorld* physics = world().system<PhysicsWorld>();
  if (!view || !physics) return;
  for (AmmoPickup* box : world().FindAllByType<AmmoPickup>()) {
    if (box->taken() || std::find(boxes_.begin(), boxes_.end(), Ref<AmmoPickup>(box)) != boxes_.end()) continue;
    if (Sight::SeesPoint(*physics, *view, box->transform().position() + glm::vec3(0, 0.45f, 0), &player->gameObject()))
      boxes_.push_back(Ref<AmmoPickup>(box));
  }
}

const AmmoPickup* AutoPlayer::NearestBox() const {
  const glm::vec3 me = player_.get()->transform().position();
  const AmmoPickup* nearest = nullptr;
  for (const Ref<AmmoPickup>& ref : boxes_) {
    const AmmoPickup* box = ref.get();
    if (!box || box->taken()) continue;
    if (!nearest || glm::distance(me, box->transform().position()) < glm::distance(me, nearest->transform().position())) nearest = box;
  }
  return nearest;
}

bool AutoPlayer::LeaveAimToAssist(NpcBrain& target) {
  // A thumb player lets go once the sight is near an enemy and lets the assist pull it on;
  // from there the hand finishes the aim on the head and shoots.
  const AutoAssistController* assist = assist_.get();
  if (!assist || !AutoAssistHandler::canUseAutoAssist || assisted_.get() == &target) return false;
  if (assist->focusObject.get() != &target.gameObject() || !assist->isInFocusRadius) return false;
  if (waitingFor_.get() != &target) {
    waitingFor_ = &target;
    waitingSince_ = Time::timeExact();
  }
  // A pull that cannot arrive (the view at its limit, an enemy on the move) is not waited for long.
  if (!assist->hasReaced && Time::timeExact() - waitingSince_ < kLongestAssist) return true;
  assisted_ = &target;
  return false;
}

bool AutoPlayer::AnyRoundsLeft() const {
  const PlayerController* player = player_.get();
  if (!player) return false;
  // Asked every frame: the world's short list of weapons, as for the grenade, not a walk down
  // the whole figure.
  for (const WeaponController* gun : world().FindAllByType<WeaponController>(true)) {
    if (!gun->transform().IsChildOf(player->transform())) continue;
    const bool shoots = gun->haveWeapon && gun->handling != WeaponHandling::EmptyHand && gun->handling != WeaponHandling::Melee &&
                        gun->handling != WeaponHandling::Thrown;
    if (shoots && (gun->ammo > 0 || gun->bulletsLeft() > 0)) return true;
  }
  return false;
}

void AutoPlayer::KeepArmed(WeaponController& weapon) {
  ScriptedInput& script = *script_.get();
  if (switchedAt_ >= 0 && Time::timeExact() - switchedAt_ < kSwitchPause) return;
  // With every gun empty the knife is what is left: it stays in hand, or it never comes up long
  // enough to strike and a mission against an enemy at arm's length never ends.
  if (weapon.handling == WeaponHandling::Melee && outOfRounds_) return;
  const bool useless = weapon.handling == WeaponHandling::EmptyHand || weapon.handling == WeaponHandling::Melee ||
                       weapon.handling == WeaponHandling::Thrown;
  const bool dry = weapon.bulletsLeft() == 0 && !weapon.reloading();
  // With nobody in sight, fill the clip now rather than in the middle of the next fight.
  const bool lull = !target_ && weapon.bulletsLeft() < weapon.bulletsPerClip && !weapon.reloading() && weapon.ready();
  if ((dry || lull) && weapon.ammo > 0 && !useless) {
    script.Reload();
    switchedAt_ = Time::timeExact();
    return;
  }
  // A gun with only its last clip left is put away between fights, for one with rounds to spare.
  const bool runningOut = weapon.ammo == 0 && (dry || !target_);
  if (!useless && !runningOut) return;
  if (firing_) script.HoldFire(false);
  firing_ = false;
  script.NextWeapon();
  switchedAt_ = Time::timeExact();
}

bool AutoPlayer::TryGrenade() {
  ScriptedInput& script = *script_.get();
  const PlayerController& player = *player_.get();
  if (aimingGrenade_) {
    script.LookAt(grenadePoint_);
    if (!script.onTarget()) return true;
    script.ThrowGrenade();
    aimingGrenade_ = false;
    nextGrenade_ = Time::timeExact() + grenadeCooldown;
    return true;
  }
  const WeaponController* grenade = CarriedGrenade(player);
  if (!grenade || grenade->ammo <= 0 || Time::timeExact() < nextGrenade_) return false;
  const glm::vec3 me = player.transform().position();
  const auto& npcs = NpcRegistry::Of(world()).liveNpcs();
  for (const NpcBrain* npc : npcs) {
    const glm::vec3 at = npc->transform().position();
    const float d = glm::distance(glm::vec2(me.x, me.z), glm::vec2(at.x, at.z));
    if (npc->dead() || npc->factionNum == NpcBrain::kPlayerFaction || d < 10.0f || d > grenadeRange || !SeesAny(*npc, false)) continue;
    int near = 0;
    for (const NpcBrain* other : npcs)
      if (!other->dead() && glm::distance(other->transform().position(), at) < groupRadius && SeesAny(*other, false)) ++near;
    // Out of rounds, a grenade is the one shot left, worth a lone enemy too.
    if (near < (outOfRounds_ ? 1 : 3)) continue;
    // Aim up by the angle that carries a throw that far: sin(2a) = g d / v^2.
    const float sine = std::min(1.0f, kGravity * d / (grenade->throwSpeed * grenade->throwSpeed));
    const float angle = 0.5f * Portable::Asin(sine);
    grenadePoint_ = glm::vec3(at.x, me.y + 1.6f + d * Portable::Tan(angle), at.z);
    aimingGrenade_ = true;
    script.HoldFire(false);
    firing_ = false;
    return true;
  }
  return false;
}

glm::vec3 AutoPlayer::Missed(const glm::vec3& point, const NpcBrain& target) {
  // Each shot's aim settles a little off where it was meant, drawn afresh once a shot has gone.
  const WeaponController* weapon = player_.get()->weaponController.get();
  const Camera* view = ViewOf(*player_.get());
  const double lastShot = weapon ? weapon->lastShotTime() : 0;
  const glm::vec3 eye = view->transform().position();
  const float metres = glm::distance(eye, point);
  if (shotsAimedAt_ != lastShot) {
    shotsAimedAt_ = lastShot;
    const float deviation = skill.AimSpread(view->fieldOfView, metres, target.speed > 0.5f);
    const auto [across, up] = NormalPair(hand_);
    aimOffset_ = {across * deviation, up * deviation};
  }
  const glm::vec3 along = (point - eye) / std::max(metres, 0.01f);
  glm::vec3 right = glm::cross(along, glm::vec3(0, 1, 0));
  right = glm::length(right) > 1e-4f ? glm::normalize(right) : glm::vec3(1, 0, 0);
  const glm::vec3 up = glm::cross(right, along);
  return point + metres * (right * Portable::Tan(glm::radians(aimOffset_.x)) + up * Portable::Tan(glm::radians(aimOffset_.y)));
}

void AutoPlayer::CountHarm() {
  const PlayerController* player = player_.get();
  if (!player) return;
  const double now = Time::timeExact();
  if (lastHitPoints_ >= 0 && player->hitPoints < lastHitPoints_) {
    damageTaken_ += lastHitPoints_ - player->hitPoints;
    hitAt_ = now;
    if (firstHitAt_ < 0 && lastHitPoints_ >= player->maximumHitPoints) firstHitAt_ = now;
  }
  if (player->hitPoints >= player->maximumHitPoints) firstHitAt_ = -1;
  lastHitPoints_ = player->hitPoints;
  int32_t medics = 0;
  for (const MedicationController* medic : world().FindAllByType<MedicationController>()) medics += medic->currentMedics;
  if (lastMedics_ >= 0 && medics < lastMedics_) kitsUsed_ += lastMedics_ - medics;
  lastMedics_ = medics;
}
