/*
 * Runs a made-up search for players and then loads the match level. Enabling the screen resets its
 * state and starts one routine per team; both draw from the same list of names, and each raises
 * its own done flag after its last slot. The per-frame check waits for both flags and schedules
 * the load once. Disabling the screen stops the routines and cancels that load.
 */
#include "teammatch/MultiplayerMatchMaking.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/LevelDataFile.h"
#include "progress/MenueSelectionStats.h"

MultiplayerMatchMaking::MultiplayerMatchMaking() {
  RegisterOperation("LoadLevel", [this] { LoadLevel(); });
}

// Every time the screen shows: empty slots, every name back in the draw, both teams searching.
void MultiplayerMatchMaking::OnEnabled() {
  startedMatch = teamADone = teamBDone = false;
  // A copy, because drawing erases names from it while randNames must stay whole for the next
  // showing.
  availableNames = randNames;
  for (auto* images : {&teamAImages, &teamBImages})
    for (const Ref<UiImage>& image : *images)
      if (UiImage* shown = image.get()) shown->gameObject().SetActive(false);
  for (auto* names : {&teamANames, &teamBNames})
    for (const Ref<UiText>& name : *names)
      if (UiText* text = name.get()) text->text = kSearching;
  StartRoutine(MatachMakingTeamA());
  StartRoutine(MatachMakingTeamB());
}

// The player left: the search stops, and a load scheduled before never fires.
void MultiplayerMatchMaking::OnDisabled() {
  StopAllRoutines();
  CancelInvoke("LoadLevel");
}

void MultiplayerMatchMaking::OnFrame() {
  // startedMatch lets this through once; without it every later frame would schedule another load.
  if (startedMatch || !teamADone || !teamBDone) return;
  startedMatch = true;
  Log::Info("Done EveryThing");
  Invoke("LoadLevel", kLoadDelay);
}

// Five waits of 2 to 5 seconds take Team A 10 to 25 seconds in all; Team B's shorter waits add up
// to 3.75 to 10.
Routine MultiplayerMatchMaking::MatachMakingTeamA() { co_await FillTeam(teamAImages, teamANames, 2.0f, 5.0f, teamADone); }
Routine MultiplayerMatchMaking::MatachMakingTeamB() { co_await FillTeam(teamBImages, teamBNames, 0.75f, 2.0f, teamBDone); }

// The lists and the flag are held by reference across the waits, so they must outlive the routine;
// the callers pass members of this component.
Routine MultiplayerMatchMaking::FillTeam(std::vector<Ref<UiImage>>& images, std::vector<Ref<UiText>>& names, float minWait,
                                         float maxWait, bool& done) {
  co_await NextFrame{};
  for (int slot = 0; slot < kSlots; ++slot) {
    co_await Seconds{Random::Range(minWait, maxWait)};
    FillSlot(images, names, slot);
  }
  done = true;
}

void MultiplayerMatchMaking::FillSlot(std::vector<Ref<UiImage>>& images, std::vector<Ref<UiText>>& names, int slot) {
  const auto index = static_cast<size_t>(slot);
  // Fewer names than slots would be a data fault; the slot then shows no name rather than fail.
  if (!availableNames.empty()) {
    const auto k = static_cast<size_t>(Random::Range(0, static_cast<int>(availableNames.size())));
    if (index < names.size())
      if (UiText* text = names[index].get()) text->text = availableNames[k];
    // Erasing the drawn name keeps it from being drawn again by either team, so ten slots use up
    // ten names.
    availableNames.erase(availableNames.begin() + static_cast<std::ptrdiff_t>(k));
  }
  if (index < images.size())
    if (UiImage* image = images[index].get()) image->gameObject().SetActive(true);
}

void MultiplayerMatchMaking::LoadLevel() {
  if (GameObject* screen = loadingScreen.get()) screen->SetActive(true);
  if (!menuStats || !multiplyerlevelFile) {
    Log::Error("The matchmaking screen has no team-match level to load");
    return;
  }
  menuStats->selectedLevel = multiplyerlevelFile;
  world().LoadScene(NameOf(multiplyerlevelFile->environment));
}
