#pragma once
// The mission screens' one door to the ad service: an interstitial between screens (behind the
// memory gate every call site uses) and the rewarded video of the double reward. Without a live
// ad service (tests, ads switched off) an interstitial is skipped and the screen goes on at once,
// and no video is shown, so nothing is granted.
#include <functional>
#include <string>

class World;

class MissionAds {
 public:
  static bool MemoryGateOpen(World& world);
  // `then` runs once the card is closed, or at once when none can show.
  static void ShowInterstitial(World& world, std::function<void()> then = {});
  // `onRewarded` runs only for a video watched to its end.
  static void ShowRewarded(World& world, std::function<void()> onRewarded);
  static bool RewardedReady(World& world);
  // A results or outcome button leaving the mission: normal time again, an interstitial behind
  // the memory gate, then `scene` loaded in place of the mission.
  static void LeaveMission(World& world, const std::string& scene);
};
