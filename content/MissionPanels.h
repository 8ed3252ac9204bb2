#pragma once
// The panels over the mission HUD: pause, the defeat message and the lose panel, the win
// message and the win panel with the results screen, the rate-us prompt and the loading screen.
// They sit on their own canvas above the touch controls, so nothing behind a panel is pressed.
class GamePlayUIController;
class World;
struct MissionHudParts;

class MissionPanels {
 public:
  static void Add(World& world, GamePlayUIController& hud, const MissionHudParts& parts);
};
