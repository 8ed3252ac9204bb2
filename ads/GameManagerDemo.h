#pragma once
// Shows its scene's banners and runs the two watch-an-ad-then-go-on flows: `Next` waits for an
// interstitial to close, `SkipLevel` for a rewarded video's reward. The ad service's per-frame
// step finishes each flow on the main thread through the static flags. Placed on a menu screen,
// it shows the banners each time that screen opens and takes the bottom-left one away when it
// closes (the top one is the menu's too, and stays).
#include "platform/engine/Component.h"
#include "platform/engine/Notification.h"

class GameManagerDemo : public Component {
 public:
  static GameManagerDemo* Instance;
  static bool NextInterstitailComp;  // Next asked for an interstitial and waits for its close
  static bool SkipRewardedComp;      // SkipLevel asked for a video and waits for its reward

  bool showBannersWhenStarted = true;  // a mission's copy holds them back: banners stay out of missions
  // Raised when the video this copy's own SkipLevel asked for was watched to its end; a reward
  // of anyone else's video (one asked for elsewhere, or before this copy) skips nothing.
  SceneNotification<> onLevelSkipped;

  void SkipLevel();
  void SkipLevelChild();
  void Next();
  void NextChild();
  void OffNoNet();

  void OnCreated() override;
  void OnStarted() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  void ShowBanners();
  bool started_ = false;
  bool skipAsked_ = false;  // this copy's SkipLevel asked for the video awaited now
};
