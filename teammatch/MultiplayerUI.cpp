/*
 * Runs the match's timed sequences as routines and tells the rest of the scene about their stages
 * through notifications. The start sequence launches when the component starts, while the respawn
 * and ending sequences wait for calls from outside. A panel, text or audio source that is not set
 * is skipped, so the timing and the notifications do not depend on them.
 */
#include "teammatch/MultiplayerUI.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/GameSpeed.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiText.h"

MultiplayerUI* MultiplayerUI::instance = nullptr;

namespace {
void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}
void Write(const Ref<UiText>& text, int value) {
  if (UiText* t = text.get()) t->text = std::to_string(value);
}
}  // namespace

void MultiplayerUI::OnCreated() { instance = this; }

void MultiplayerUI::OnDestroyed() {
  // A later scoreboard may already have taken over the pointer; clearing it then would hide the
  // live one.
  if (instance == this) instance = nullptr;
}

void MultiplayerUI::OnStarted() { StartRoutine(InitiateMatchstartSequence()); }

void MultiplayerUI::SetTeamAKills(int kills) { Write(teamAKIlls, kills); }
void MultiplayerUI::SetTeamBKills(int kills) { Write(teamBKills, kills); }

void MultiplayerUI::GameEnded(bool teamA) {
  if (gameEnded) return;
  gameEnded = true;
  StartRoutine(OnGameEnded(teamA));
}

void MultiplayerUI::ExecuteRespawnSequence() { StartRoutine(ExecuteSequence()); }

Routine MultiplayerUI::InitiateMatchstartSequence() {
  onMultiplayerSequenceStart.Raise();
  co_await Seconds{kStartDelay};
  Show(matchStarting, true);
  for (int n = kCountdownFrom; n >= 0; --n) {
    Write(matchStartTime, n);
    if (AudioSource* source = audioSource.get()) {
      source->clip = counterSfx;
      source->Play();
    }
    // Real time: a countdown that a paused or slowed world stretched would read as a fault.
    co_await RealSeconds{1.0};
  }
  co_await NextFrame{};
  onMultiplayerSequenceEnd.Raise();
}

Routine MultiplayerUI::ExecuteSequence() {
  co_await Seconds{respawnPoint};
  Show(respawnPanel, true);
  for (int n = kCountdownFrom; n >= 0; --n) {
    Write(respawnTxt, n);
    co_await Seconds{1.0};
  }
  Show(respawnPanel, false);
  onRespawnSequence.Raise();
}

Routine MultiplayerUI::OnGameEnded(bool teamA) {
  GameSpeed::SlowTo(kSlowTimeScale);
  // At a time scale of 0.1 these 4 real seconds are about 0.4 game seconds; a wait in game time
  // would last 40.
  co_await RealSeconds{kSlowHold};
  GameSpeed::Restore();
  Show(victoryPanel, true);
  // Listeners run before the result is stored, so resultShown() is still false for them.
  onMultiplayerSequenceComplete.Raise();
  Show(teamA ? defeatTxt : victoryTxt, true);
  teamAWon_ = !teamA;
  resultShown_ = true;
  Log::Info(teamA ? "Team B wins" : "Team A wins");
}
