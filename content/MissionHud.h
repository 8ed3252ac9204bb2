#pragma once
// The mission HUD every mode scene with the player places: health bar, medical kits, ammunition
// and grenades, pause button, crosshair with its reload ring, kill banners, a free spot for two
// small aid toggles, and over it all the pause, defeat, win (with the results) and lose panels
// and the loading screen. Bound to the player's zoom and death and to the wave controller's level end.
class EnemyWaveController;
class GameObject;
class GamePlayUIController;
class MenueSelectionStats;
class PlayerWallet;
class World;

struct MissionHudParts {
  MenueSelectionStats* selection = nullptr;  // the level being played
  PlayerWallet* wallet = nullptr;            // where the results pay
  EnemyWaveController* waves = nullptr;      // its level end brings up the win panel; none: no win
  bool loseOnDeath = true;                   // the player's death fails the mission; a team match respawns instead
};

class MissionHud {
 public:
  static constexpr const char* kAidToggles = "AidToggles";  // the empty box the aid toggles go into
  static constexpr const char* kRateUsLink = "https://play.google.com/store/apps/details?id=com.scopeline.sniper";

  // Builds the HUD for `player` (an instance of the kit's player, active or not yet).
  static GamePlayUIController* Add(World& world, GameObject& player, const MissionHudParts& parts);
};
