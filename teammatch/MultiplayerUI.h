#pragma once
// The scoreboard and referee of a team match: the start countdown with its ticks, both teams'
// death counts, the player's respawn countdown, and, once a pool says its side has lost, four
// real seconds of slow motion before the victory or defeat panel. Every live bot listens to
// `onMultiplayerSequenceComplete` and removes itself when it is raised.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Notification.h"
#include "platform/engine/Routine.h"

class AudioClip;
class AudioSource;
class GameObject;
class UiText;

class MultiplayerUI : public Component {
 public:
  using OnMultiplayerGameEnd = SceneNotification<>;

  static constexpr int kCountdownFrom = 5;          // both countdowns show 5 down to 0
  static constexpr float kStartDelay = 2.0f;        // game seconds before the start countdown shows
  static constexpr float kSlowTimeScale = 0.1f;     // the world's speed while the match ends
  static constexpr double kSlowHold = 4.0;          // real seconds of slow motion at the end

  SceneNotification<> onMultiplayerSequenceStart;   // as the start sequence begins
  SceneNotification<> onMultiplayerSequenceEnd;     // when the start countdown is over
  float respawnPoint = 2.0f;                        // game seconds from the player's death to the respawn countdown
  Ref<UiText> respawnTxt;                           // respawn countdown digits
  Ref<UiText> matchStartTime;                       // start countdown digits
  Ref<UiText> teamAKIlls;                           // Team A's count
  Ref<UiText> teamBKills;                           // Team B's count
  Ref<GameObject> matchStarting;                    // start countdown panel
  Ref<GameObject> victoryTxt;                       // shown when Team A wins
  Ref<GameObject> defeatTxt;                        // shown when Team B wins
  Ref<GameObject> respawnPanel;                     // respawn countdown panel
  Ref<GameObject> victoryPanel;                     // end-of-match panel, for either result
  SceneNotification<> onRespawnSequence;            // when the respawn countdown is over
  bool gameEnded = false;                           // set once the match has ended
  Ref<AudioSource> audioSource;                     // plays the countdown tick
  std::shared_ptr<const AudioClip> counterSfx;      // the tick
  OnMultiplayerGameEnd onMultiplayerSequenceComplete;  // raised once the ending has run

  static MultiplayerUI* instance;                   // the scene's scoreboard

  void SetTeamAKills(int kills);
  void SetTeamBKills(int kills);
  // `teamA` true: Team A's pool reached its target, Team A lost. Only the first call counts.
  void GameEnded(bool teamA);
  void ExecuteRespawnSequence();

  Routine InitiateMatchstartSequence();
  Routine OnGameEnded(bool teamA);
  Routine ExecuteSequence();

  // Which side won, once the panel is up; for the autoplay and the result line.
  bool resultShown() const { return resultShown_; }
  bool teamAWon() const { return teamAWon_; }

  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;

 private:
  bool resultShown_ = false;                        // the victory panel is up
  bool teamAWon_ = false;                           // as the panel says
};
