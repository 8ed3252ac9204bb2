#pragma once
// The game's one ad service. It initialises the ad network on devices with enough memory,
// keeps one interstitial and one rewarded ad loaded at all times, shows banners in two slots
// (a strip at the top, a medium rectangle at the bottom left), can load and show an app-open
// ad, and logs every event the network reports. The network calls back on its own thread;
// every event is queued and handled at the start of the service's per-frame step on the main
// thread, so the two flags the game reacts to are plain booleans nobody races on.
//
// Call sites reach it through `Admob::Instance`, guarded by `Admob::MemoryGateOpen`; with no
// Instance (tests, a scene without the service) they skip their ad and go on.
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "ads/ClassAdmob.h"
#include "platform/engine/Component.h"
#include "platform/packages/AdNetwork.h"
#include "types/BannerTypes.h"

class Device;
class RecordFiles;
class World;

// How the program sets up the service at start.
struct AdServiceOptions {
  bool adsOff = false;       // `--ads off`: the service is there but never initialises
  // Real seconds after a full-screen ad in which an interstitial or an app-open ad is held
  // back: one a minute is already as many as a player will sit through. 0 holds none back.
  double adGapSeconds = 60;

  static constexpr const char* DataFile = "ads.json";
  // The gap as ads.json sets it ("adGapSeconds", 0 or more); the default without the file.
  // Throws a DataError naming the file and the field for a bad value.
  static double GapFromData(const RecordFiles& files);
};

class Admob : public Component {
 public:
  using UtcClock = std::chrono::system_clock;

  static Admob* Instance;
  static bool AdmobInterstitialComp;  // an interstitial was closed; the per-frame step consumes it
  static bool AdmobRewardedComp;      // a reward was earned; the per-frame step consumes it

  static constexpr int kMemoryGateMb = 2200;     // ads only above this
  static constexpr int kFullQualityMb = 4400;    // quality level 0 below this
  static constexpr double kAppOpenFreshHours = 4;
  static constexpr double kAwayForAppOpenSeconds = 30;  // a return from this long away earns an app-open ad

  // The guard every call site uses: system memory above 2200 MB.
  static bool MemoryGateOpen(const Device& device);
  // The height, in interface canvas units, of the top banner of this type once shown.
  float TopBannerHeight(BannerTypes bannerType) const;

  // Builds the service's object (tagged "Admob") and keeps it across loads. The program calls
  // this before it loads the first scene.
  static Admob* CreateService(World& world, std::shared_ptr<AdNetwork> network, AdServiceOptions options = {});

  // Fields, in the order the design lists them.
  bool isTestModeOn = false;   // development build: sample ids and the debug log lines
  ClassAdmob ClsAdmob;         // the ids in use
  std::shared_ptr<AppOpenAd> admobAppOpenAd;
  UtcClock::time_point loadTime{};
  static std::shared_ptr<BannerAd> admobBannerView;           // the top slot
  static std::shared_ptr<BannerAd> admobBannerViewRectangle;  // the bottom-left slot
  AdSize admobBannerAdSize{};
  std::shared_ptr<InterstitialAd> admobInterstitial;
  std::shared_ptr<RewardedAd> admobRewardedAd;

  // The network the service talks to, and the clock app-open freshness is read on: the
  // device's (which `--clock` moves) unless a test sets its own.
  std::shared_ptr<AdNetwork> network;
  std::function<UtcClock::time_point()> utcNow;
  AdServiceOptions options;

  void ShowBannerAdRectangle(BannerTypes bannerType);
  void ShowBannerAd(BannerTypes bannerType);
  void ShowInterstitialAd();
  // onClosed runs on the main thread once the interstitial has been closed, or at once when no
  // interstitial can show (none loaded, ads bought off, ads off, too little memory).
  void ShowInterstitialAd(std::function<void()> onClosed);
  void ShowRewardedAd();
  // onRewarded runs on the main thread only when this video was watched to its end; never for
  // a video closed early or one that could not show.
  void ShowRewardedAd(std::function<void()> onRewarded);
  bool IsRewardedReady() const;
  void HideAdmobBannerAd();
  void HideAdmobBannerAdRectangle();
  void DestroyAdmobBannerAd();
  void DestroyAdmobBannerAdRectangle();
  void LoadAppOpenAd();

  // The check the app-open ad's moments pass: ads not bought off, the network started on a
  // device with the memory for it, no other full-screen ad on the screen, and the pacing gap
  // since the last one over.
  bool MayShowFullScreenAd() const;
  // The menu calls this each time it starts: its first showing in a run asks for an app-open ad.
  void MenuShown();

  bool initialized() const { return initialized_; }
  // A full-screen ad (interstitial, rewarded video, app-open ad) covers the game right now; the
  // game behind it stands still until it closes.
  bool coveringGame() const { return covering_ > 0; }
  bool adsRemoved() const;  // "RemoveAds" bought: no banners, interstitials or app-open ads

  void DebugLog(std::string_view text) const;
  void DebugLogError(std::string_view text) const;

  void OnCreated() override;
  void OnStarted() override;
  void OnFrame() override;
  void OnAfterFrame() override;
  void OnDestroyed() override;

 private:
  // An interstitial or app-open ad asked for now would come too soon after the last one.
  bool HeldBack(std::string_view what) const;
  void CoverGame();
  void UncoverGame();
  void Initialize();
  void RequestInterstitial();
  void RequestRewarded();
  void LoadBanner(std::shared_ptr<BannerAd>& slot, BannerTypes bannerType, AdPosition position);
  bool IsAppOpenAdAvailable() const;
  void ShowAppOpenAdIfAvailable();
  AdSize SizeFor(BannerTypes bannerType) const;
  UtcClock::time_point Now() const;
  void FollowScene();
  // The game's trips to the background: a return after kAwayForAppOpenSeconds asks for an
  // app-open ad, unless a mission is running (a mission pauses when the game leaves the screen).
  void FollowAppVisibility();
  void AskForAppOpenAd();
  bool MissionRunning() const;
  std::shared_ptr<BannerAd>& BannerSlot(int slot) { return slot == 0 ? admobBannerView : admobBannerViewRectangle; }
  // Shows or hides a slot's banner as its call site, the mission and any modal panel say.
  void FitBanner(int slot, bool modalShown);
  // Wraps a handler so the network's thread only queues it for the next per-frame step.
  template <class... Args>
  std::function<void(Args...)> OnMain(std::type_identity_t<std::function<void(Args...)>> handler);
  void DrainEvents();

  // Where the network's thread leaves events for the main thread. Callbacks hold it, not the
  // service, so an event that arrives after the service is gone is simply never handled.
  struct Mailbox {
    std::mutex mutex;
    std::deque<std::function<void()>> work;  // guarded by mutex
  };
  std::shared_ptr<Mailbox> mailbox_ = std::make_shared<Mailbox>();
  bool sdkStarted_ = false;                   // initialisation was asked for
  bool initialized_ = false;                  // and the network reported it done
  int sceneHandle_ = -1;                      // the newest scene load the banners were fitted to
  bool inMission_ = false;                    // a mission scene is playing
  // Per banner slot (top, rectangle): a call site wants it shown, and whether it is hidden now.
  bool bannerWanted_[2] = {false, false};
  bool bannerHidden_[2] = {false, false};
  std::function<void()> interstitialClosed_;  // who waits for the interstitial showing now
  std::function<void()> rewardWaiting_;       // who asked for the video showing now
  int covering_ = 0;                          // full-screen ads up (a second one fails to show)
  float timeScaleBefore_ = 1.0f;              // the time scale to give back when it closes
  double lastFullScreenAt_ = -1;              // real time the last full-screen ad closed; -1: none yet
  bool menuShownBefore_ = false;              // the menu has shown once in this run
  std::optional<UtcClock::time_point> hiddenSince_;  // the game is in the background since then
};
