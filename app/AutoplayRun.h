#pragma once
// One `--autoplay` run as the program sees it: puts the scripted player into the world, says
// when the mission has ended, and writes the one summary line (with the frame figures under
// `--bench`) that tests and benchmarks read.
#include <string>

#include "app/FrameFigures.h"

class AutoPlayer;
class World;

class AutoplayRun {
 public:
  explicit AutoplayRun(bool bench) : bench_(bench) {}

  void Start(World& world);             // after the first scene is loaded
  void AfterFrame(const World& world);  // gathers the frame's figures
  bool ended() const;                   // won or lost
  // "result: won kills=K/T headkills=H waves=W frames=F game_s=G wall_s=S speed=X", or for a
  // team match "result: won teamA=A teamB=B target=T deaths=P frames=F game_s=G wall_s=S speed=X",
  // or for a run without the scripted player "run: frames=F game_s=G wall_s=S speed=X"; under `--bench`
  // followed by the frame figures.
  std::string Summary(int frames, double wallSeconds) const;

 private:
  AutoPlayer* player_ = nullptr;  // lives as long as the world; kept across scene loads
  bool bench_;                    // add the frame figures
  FrameFigures figures_;
};
