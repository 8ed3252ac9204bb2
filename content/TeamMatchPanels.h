#pragma once
// The interface of a team match, built round its scoreboard: both teams' counts at the top, the
// start countdown in the middle, the respawn countdown below it, and the end-of-match card with
// "VICTORY" or "DEFEAT" and the buttons back to the menu and into another match.
class MultiplayerUI;
class UiText;
class World;

struct TeamMatchPanels {
  MultiplayerUI* scoreboard = nullptr;  // with every text and panel set
  UiText* teamACount = nullptr;         // Team A's losses, for its pool too
  UiText* teamBCount = nullptr;         // Team B's losses

  static TeamMatchPanels Build(World& world);
};
