#pragma once
// The matchmaking screen of the menu: Team A's five slots on the left, Team B's on the right,
// each a picture and a name that appear as the screen "finds" that player, and the loading
// screen shown before the match loads. The menu's level-selection screen of the team-match path
// hosts it; it starts filling the first time it is shown.
#include <string>
#include <vector>

class LevelDataFile;
class MenueSelectionStats;
class MultiplayerMatchMaking;
class ProgressCatalog;
class Transform;
class World;

// Built switched off under `parent`; switching its object on starts the search.
MultiplayerMatchMaking* BuildMatchmakingPanel(World& world, Transform& parent, MenueSelectionStats& selection,
                                              LevelDataFile* teamMatchLevel, const std::vector<std::string>& names);

// The level team matches are played on: the first level record of the Multiplayer mode.
LevelDataFile* FindTeamMatchLevel(const ProgressCatalog& catalog);
