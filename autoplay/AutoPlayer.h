#pragma once
// A scripted player that plays a mission to its end through the real input path, as a person
// with a touch screen would: it sees what the player's camera shows (inside the picture, nothing
// in front), turns to the damage arrow, a shot or a step it hears or where it last saw an enemy,
// and sweeps the view round with nothing to go on; it taps the interface's buttons with a
// finger; it picks the nearest enemy it sees, turns onto its head or body
// at a human turning speed, zooms with the sniper rifle, fires, reloads, switches weapons when
// one runs dry, throws a grenade at a group and taps a medical kit when hurt. With open sights it
// turns the HUD's auto-fire off and holds fire until an enemy is near enough to hit. It logs every
// kill and wave and knows how the mission ended. In a team match it fights only the other team,
// lives on through its respawns, and the match has ended once the scoreboard shows its result.
#include <cstdint>
#include <optional>
#include <glm/glm.hpp>
#include <random>
#include <string>
#include <vector>

#include "autoplay/Skill.h"

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Notification.h"

class AmmoPickup;
class AutoAssistController;
class EnemyWaveController;
class MultiplayerPool;
class MultiplayerUI;
class NpcBrain;
class PlayerController;
class ScriptedInput;
class SlowMoBulletController;
class UiButton;
class WeaponController;

class AutoPlayer : public Component {
 public:
  enum class Outcome { Playing, Won, Lost };

  float retargetInterval = 0.2f;   // seconds between looks round for a better target
  float grenadeRange = 30.0f;      // metres a group may be away to get a grenade
  float groupRadius = 5.0f;        // metres within which three enemies count as a group
  float grenadeCooldown = 8.0f;    // seconds between grenades
  float holdFireUntil = 0.0f;      // game seconds it only watches, letting the enemies close in

  float headRange = 30.0f;         // metres within which it aims open sights at the head
  float openSightsReach = 45.0f;   // metres within which it fires a pistol or a shotgun
  float hearShotsWithin = 150.0f;  // metres within which an enemy's shot is heard
  float hearStepsWithin = 15.0f;   // and its footsteps
  float heedArrowSeconds = 2.0f;   // a damage arrow younger than this turns the view its way
  float cueSeconds = 2.5f;         // seconds it looks where a cue pointed before sweeping again
  float sweepDegreesPerSecond = 60.0f;  // the slow turn round when nothing is known
  float roamAfterSeconds = 30.0f;  // with no enemy in sight this long it goes looking, rounds or not
  Skill skill;                     // the person it plays as: reaction, turning, aim, when it heals

  Outcome outcome() const { return outcome_; }
  // Forgets the mission just played, to play the one being loaded.
  void NewMission();
  // The first thrown weapon in the player's hierarchy (a carried grenade), or null.
  static WeaponController* CarriedGrenade(const PlayerController& player);
  static constexpr int kFinger = 8;          // its own finger, clear of the ad viewer's
  static constexpr double kReachSeconds = 8; // real seconds a covered button is waited for

  // Taps an interface button as a finger does, through the input path: down at the centre of
  // the shown button, up the frame after, and the interface decides what that tap presses.
  // Taps are made one after another in the order asked. A button that stays covered, hidden or
  // switched off for kReachSeconds ends the run: failure() names it, its screen and why.
  void Press(UiButton& button);
  bool tapping() const { return fingerDown_ || !presses_.empty(); }
  const std::string& failure() const { return failure_; }
  int32_t kills() const;           // enemies of the level killed so far
  int32_t killTarget() const;      // the level's kill target
  int32_t headKills() const;
  int32_t waves() const;
  // A team match: both teams' losses, the target and the player's own deaths.
  bool teamMatch() const;
  int32_t teamALosses() const;
  int32_t teamBLosses() const;
  int32_t lossTarget() const;
  int32_t deaths() const { return deaths_; }
  // What the mission cost the player: hit points lost, medical kits used, and for a death the
  // game seconds from the first hit taken at full health to it (negative when it did not die).
  float damageTaken() const { return damageTaken_; }
  int32_t kitsUsed() const { return kitsUsed_; }
  double firstHitToDeath() const { return firstHitToDeath_; }

  void OnStarted() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  bool FindPlayer();
  void WatchMission();
  void End(Outcome outcome);
  void WatchMatch();
  const MultiplayerPool* PoolOf(bool teamA) const;
  void Report();
  void ReportFlights();
  bool LeaveAimToAssist(NpcBrain& target);
  NpcBrain* PickTarget() const;
  glm::vec3 AimPoint(const NpcBrain& npc, bool head) const;
  void Fight(WeaponController& weapon);
  bool TryGrenade();
  void KeepArmed(WeaponController& weapon);
  bool AnyRoundsLeft() const;  // a gun the player carries still has a round, in the clip or spare
  // Walks towards `goal` whichever way the view looks, stepping round what holds it up.
  void WalkTowards(ScriptedInput& script, const glm::vec3& goal);
  void Roam(ScriptedInput& script);  // goes looking for rounds or for an enemy
  void NoticeAmmunition();
  const AmmoPickup* NearestBox() const;  // of the boxes it has seen and not yet taken
  void Tap();
  // Every sight decision goes through here: a point of `npc` the player's camera sees.
  bool Sees(const NpcBrain& npc, const glm::vec3& point) const;
  void TakeMedicalKit();
  void ChooseOwnShots(const WeaponController& weapon);
  void KeepLow(ScriptedInput& script, const WeaponController& weapon);
  void CountHarm();
  bool SeesAny(const NpcBrain& npc, bool head) const;  // its head or its body
  // What a person has to find an enemy it cannot see: the HUD's damage arrow and the enemies'
  // shots and steps it hears, each a direction from the player.
  std::optional<glm::vec3> DamageArrow() const;
  std::optional<glm::vec3> Heard() const;
  void Search(ScriptedInput& script);
  void Heed(const glm::vec3& direction, double now);  // turn that way for cueSeconds
  glm::vec3 Missed(const glm::vec3& point, const NpcBrain& target);

  Ref<PlayerController> player_;         // the kit's player
  Ref<ScriptedInput> script_;            // presses its buttons
  std::vector<Ref<UiButton>> presses_;   // interface buttons to tap, the first one next
  bool fingerDown_ = false;              // on presses_.front(), at tapAt_
  bool lifted_ = false;                  // lifted last frame; the tap lands this frame
  glm::vec2 tapAt_{0.0f};
  double reachingSince_ = -1;            // real time the first press began waiting for its button
  std::string failure_;                  // why a tap could not be made; empty while all is well
  Ref<NpcBrain> target_;                 // the enemy being shot at
  Ref<EnemyWaveController> waves_;       // the mission's, once its scene is loaded
  Ref<SlowMoBulletController> bulletCamera_;  // the mission's kill-shot replay
  Ref<AutoAssistController> assist_;     // the mission's aim assist
  Ref<NpcBrain> assisted_;               // the target the assist already brought the view onto
  Ref<NpcBrain> waitingFor_;             // the target the aim is left to the assist for
  double waitingSince_ = 0;              // game time it was left to the assist
  int reportedFlights_ = 0;              // flights already logged
  Ref<MultiplayerUI> match_;             // the team match's scoreboard, once its scene is loaded
  Ref<MultiplayerPool> teamA_;           // the player's side
  Ref<MultiplayerPool> teamB_;           // the other side
  ListenerId levelEndListener_;          // on the wave controller's level end
  ListenerId deathListener_;             // on the player's death
  Outcome outcome_ = Outcome::Playing;
  int32_t reportedKills_ = 0;            // kills already logged
  int32_t reportedWaves_ = 0;            // waves already logged
  int32_t deaths_ = 0;                   // the player's deaths in a team match
  double nextRetarget_ = 0;              // game time of the next look round
  double nextGrenade_ = 0;               // game time before which no grenade is thrown
  double nextCrouch_ = 0;                // game time before which no crouch is asked again
  double lastTap_ = -1;                  // game time of the last trigger tap
  double switchedAt_ = -1;               // game time of the last weapon switch
  bool firing_ = false;                  // the trigger is held down
  bool aimingGrenade_ = false;           // turning onto a group's throw point
  glm::vec3 grenadePoint_{0.0f};         // where the view must point for the throw
  std::minstd_rand hand_{1};             // where each aim settles, seeded from the run's seed
  glm::vec2 aimOffset_{0.0f};            // this shot's miss, in degrees right and up
  glm::vec3 cue_{0.0f, 0.0f, 1.0f};      // level direction of the last cue heeded
  double cueUntil_ = -1;                 // game time it stops looking that way
  bool sweeping_ = false;                // turning round, from sweepYaw_ on
  float sweepYaw_ = 0.0f;                // radians; 0 looks along +z
  Ref<NpcBrain> reactingTo_;             // the target the reaction time runs for
  double fireNotBefore_ = 0;             // game time the first aimed shot at it may go
  glm::vec3 walkFrom_{0.0f};             // where it stood when it last made headway
  double closingSince_ = 0;              // game time it last made headway
  double walkedAt_ = -1;                 // game time of the last step it asked for
  double blockedSince_ = 0;              // game time it began stepping round to stepSide_
  float stepSide_ = 1.0f;                // 1 steps round to the right, -1 to the left
  std::optional<glm::vec3> lastSeenAt_;  // where the enemy it fought was last seen alive
  std::optional<glm::vec3> front_;       // the way the view faced at the start: the enemies' side
  bool outOfRounds_ = false;             // no gun carried has a round left, this frame
  double quietSince_ = 0;                // game time an enemy was last in its sights
  std::vector<Ref<AmmoPickup>> boxes_;   // ammunition boxes it has seen
  double shotsAimedAt_ = -1;             // game time of the shot the current aim offset is for
  float lastHitPoints_ = -1;             // the player's, last frame
  int32_t lastMedics_ = -1;              // kits left, last frame
  float damageTaken_ = 0;
  int32_t kitsUsed_ = 0;
  double firstHitAt_ = -1;               // game time of the first hit taken at full health
  double firstHitToDeath_ = -1;
  double hitAt_ = -1;                    // game time of the last hit taken
};
