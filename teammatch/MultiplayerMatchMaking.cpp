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

void MultiplayerMatchMaking::OnStarted() {
  availableNames.insert(availableNames.end(), randNames.begin(), randNames.end());
  StartRoutine(MatachMakingTeamA());
  StartRoutine(MatachMakingTeamB());
}

void MultiplayerMatchMaking::OnFrame() {
  if (startedMatch || !teamADone || !teamBDone) return;
  startedMatch = true;
  Log::Info("Done EveryThing");
  Invoke("LoadLevel", kLoadDelay);
}

Routine MultiplayerMatchMaking::MatachMakingTeamA() { co_await FillTeam(teamAImages, teamANames, 2.0f, 5.0f, teamADone); }
Routine MultiplayerMatchMaking::MatachMakingTeamB() { co_await FillTeam(teamBImages, teamBNames, 0.75f, 2.0f, teamBDone); }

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
