#pragma once
// The screen before a team match that pretends to find the other players: two columns of five
// slots fill one by one, at random intervals, with names drawn from a list without repeats.
// Two seconds after both are full the loading screen shows and the match level loads. Leaving
// the screen cancels the search (a load already scheduled included); coming back starts afresh.
// Nothing leaves the device: names and timings are made up here.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

class LevelDataFile;
class MenueSelectionStats;
class UiImage;
class UiText;

class MultiplayerMatchMaking : public Component {
 public:
  static constexpr int kSlots = 5;             // players per team
  static constexpr float kLoadDelay = 2.0f;    // game seconds from full to the load
  static constexpr const char* kSearching = "searching...";  // an empty slot's name

  MenueSelectionStats* menuStats = nullptr;    // the menu's current selections
  LevelDataFile* multiplyerlevelFile = nullptr;  // the level of team matches
  Ref<GameObject> loadingScreen;               // shown before the load
  std::vector<std::string> randNames;          // bot names; at least ten distinct
  std::vector<std::string> availableNames;     // not drawn yet
  std::vector<Ref<UiImage>> teamAImages;       // Team A's slot pictures, hidden at first
  std::vector<Ref<UiText>> teamANames;         // Team A's slot names
  std::vector<Ref<UiImage>> teamBImages;       // Team B's slot pictures, hidden at first
  std::vector<Ref<UiText>> teamBNames;         // Team B's slot names
  bool startedMatch = false;                   // the load has been scheduled
  bool teamADone = false;                      // Team A's slots are full
  bool teamBDone = false;                      // Team B's slots are full

  MultiplayerMatchMaking();

  void LoadLevel();

  void OnEnabled() override;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  Routine MatachMakingTeamA();
  Routine MatachMakingTeamB();
  // Waits `minWait` to `maxWait` game seconds before each slot, then fills it.
  Routine FillTeam(std::vector<Ref<UiImage>>& images, std::vector<Ref<UiText>>& names, float minWait, float maxWait, bool& done);
  void FillSlot(std::vector<Ref<UiImage>>& images, std::vector<Ref<UiText>>& names, int slot);
};
