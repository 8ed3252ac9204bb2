#include "ads/Admob.h"

#include <algorithm>
#include <charconv>
#include <type_traits>

#include "ads/GameManagerDemo.h"
#include "platform/device/Device.h"
#include "platform/engine/FloatChars.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/GameSpeed.h"
#include "platform/engine/Log.h"
#include "platform/engine/Records.h"
#include "platform/engine/SavedState.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/PlayerController.h"
#include "platform/ui/UiModal.h"
#include "progress/SavedKeys.h"

Admob* Admob::Instance = nullptr;
bool Admob::AdmobInterstitialComp = false;
bool Admob::AdmobRewardedComp = false;
std::shared_ptr<BannerAd> Admob::admobBannerView;
std::shared_ptr<BannerAd> Admob::admobBannerViewRectangle;

namespace {

// Numbers in log lines as the shortest text that reads back the same ("1", "66.66667").
template <class Number>
std::string NumberText(Number value) {
  if constexpr (std::is_floating_point_v<Number>) {
    return ShortestChars(value);
  } else {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
  }
}

}  // namespace

double AdServiceOptions::GapFromData(const RecordFiles& files) {
  if (!files.Has(DataFile)) return AdServiceOptions{}.adGapSeconds;
  const RecordReader reader(DataFile, "ads", files.Get(DataFile));
  const float gap = reader.Float("adGapSeconds");
  if (!(gap >= 0.0f)) reader.Fail("adGapSeconds", "must be 0 or more seconds");
  return gap;
}

bool Admob::MemoryGateOpen(const Device& device) { return device.systemMemorySize() > kMemoryGateMb; }

Admob* Admob::CreateService(World& world, std::shared_ptr<AdNetwork> adNetwork, AdServiceOptions serviceOptions) {
  LifecycleBatch batch(world);
  GameObject* object = world.Create("Admob");
  object->tag = "Admob";
  auto* service = object->AddComponent<Admob>();
  service->network = std::move(adNetwork);
  service->options = serviceOptions;
  return service;
}

template <class... Args>
std::function<void(Args...)> Admob::OnMain(std::type_identity_t<std::function<void(Args...)>> handler) {
  std::weak_ptr<Mailbox> box = mailbox_;
  return [box, handler = std::move(handler)](Args... args) {
    const std::shared_ptr<Mailbox> mailbox = box.lock();
    if (!mailbox) return;  // the service is gone
    std::lock_guard lock(mailbox->mutex);
    mailbox->work.push_back([handler, args...] { handler(args...); });
  };
}

void Admob::DrainEvents() {
  std::deque<std::function<void()>> work;
  {
    std::lock_guard lock(mailbox_->mutex);
    work.swap(mailbox_->work);
  }
  for (auto& event : work) event();
}

// Lifecycle

void Admob::OnCreated() {
  // One service for the whole run: of two, the first found goes and the second stays, and
  // Instance follows the one that stays.
  Admob* survivor = this;
  const std::vector<GameObject*> tagged = world().FindAllWithTag("Admob");
  if (tagged.size() == 1) world().KeepAcrossLoads(tagged.front());
  if (tagged.size() >= 2) {
    world().Destroy(tagged[0]);
    world().KeepAcrossLoads(tagged[1]);
    if (Admob* kept = tagged[1]->GetComponent<Admob>()) survivor = kept;
  }
  Instance = survivor;
}

void Admob::OnStarted() {
  Device* device = world().system<Device>();
  isTestModeOn = device && device->isDevelopmentBuild();
  if (!device) return;
  if (MemoryGateOpen(*device) && !options.adsOff) Initialize();
  if (device->systemMemorySize() < kFullQualityMb) device->SetQualityLevel(0);
}

void Admob::OnFrame() {
  if (network) network->Advance(Time::unscaledDeltaTime());
  DrainEvents();
  FollowScene();
  FollowAppVisibility();
  if (AdmobInterstitialComp) {
    AdmobInterstitialComp = false;
    if (GameManagerDemo::NextInterstitailComp && GameManagerDemo::Instance) GameManagerDemo::Instance->NextChild();
  }
  if (AdmobRewardedComp) {
    AdmobRewardedComp = false;
    if (GameManagerDemo::SkipRewardedComp && GameManagerDemo::Instance) GameManagerDemo::Instance->SkipLevelChild();
  }
}

void Admob::OnAfterFrame() {
  // A scene that starts under the card sets its own time scale: that is the one to give back,
  // and the game stays still until the card is gone.
  if (covering_ > 0 && Time::timeScale() > 0.0f) {
    timeScaleBefore_ = Time::timeScale();
    GameSpeed::SlowTo(0.0f);
  }
}

void Admob::OnDestroyed() {
  if (covering_ > 0) covering_ = 1;
  UncoverGame();
  if (Instance == this) Instance = nullptr;
}

// Full-screen ads

bool Admob::HeldBack(std::string_view what) const {
  const double gap = options.adGapSeconds;
  if (gap <= 0 || lastFullScreenAt_ < 0 || Time::realtimeExact() - lastFullScreenAt_ >= gap) return false;
  DebugLog(std::string(what) + " held back: the last full-screen ad closed less than " + NumberText(gap) + " s ago");
  return true;
}

void Admob::CoverGame() {
  if (covering_++ > 0) return;
  timeScaleBefore_ = Time::timeScale();
  GameSpeed::SlowTo(0.0f);
}

void Admob::UncoverGame() {
  if (covering_ == 0 || --covering_ > 0) return;
  GameSpeed::SlowTo(timeScaleBefore_);
  lastFullScreenAt_ = Time::realtimeExact();
}

// A mission is a scene with the player in it: its banners would cover the sights, so they are
// hidden while it plays and shown again once a scene without the player (the menu) loads, each
// only if its call site still wants it (leaving the mode screen takes the rectangle away). A
// modal panel (the quit question, an offer, the daily calendar) hides both while it shows.
void Admob::FollowScene() {
  // Handles grow with every load, so the newest one changes whenever any scene loads, additive
  // ones (a mode scene over its environment) included.
  int handle = 0;
  for (int i = 0; i < world().sceneCount(); ++i) handle = std::max(handle, world().GetSceneAt(i).handle());
  if (handle != sceneHandle_) {
    sceneHandle_ = handle;
    inMission_ = world().FindByType<PlayerController>() != nullptr;
  }
  const bool modal = !world().FindAllByType<UiModal>().empty();
  for (int slot = 0; slot < 2; ++slot) FitBanner(slot, modal);
}

void Admob::FitBanner(int slot, bool modalShown) {
  const std::shared_ptr<BannerAd>& banner = BannerSlot(slot);
  const bool hide = !bannerWanted_[slot] || inMission_ || modalShown;
  if (!banner || hide == bannerHidden_[slot]) return;
  bannerHidden_[slot] = hide;
  if (hide) banner->Hide();
  else banner->Show();
}

// The game leaves the screen and comes back: measured on the device's clock, which runs on
// while a phone keeps the game asleep and no frame passes.
void Admob::FollowAppVisibility() {
  const InputSystem* input = world().system<InputSystem>();
  if (!input) return;
  const InputState& state = input->interfaceState();
  if (state.appHidden() && !hiddenSince_) hiddenSince_ = Now();
  if (!state.appShown() || !hiddenSince_) return;
  const std::chrono::duration<double> away = Now() - *hiddenSince_;
  hiddenSince_.reset();
  if (away.count() >= kAwayForAppOpenSeconds) AskForAppOpenAd();
}

void Admob::MenuShown() {
  // Only the first menu of a run comes after a cold start; the splash before it shows no ad.
  if (std::exchange(menuShownBefore_, true)) return;
  AskForAppOpenAd();
}

void Admob::AskForAppOpenAd() {
  if (MissionRunning() || !MayShowFullScreenAd()) return;
  // An ad that loaded while the screen was taken waits, fresh, for this moment.
  if (IsAppOpenAdAvailable()) ShowAppOpenAdIfAvailable();
  else LoadAppOpenAd();
}

// A mission with its clock running; a paused one (time standing still) may be covered.
bool Admob::MissionRunning() const { return world().FindByType<PlayerController>() != nullptr && Time::timeScale() > 0.0f; }

bool Admob::MayShowFullScreenAd() const {
  if (adsRemoved() || !sdkStarted_ || coveringGame()) return false;
  return !HeldBack("App-open ad");
}

// Initialisation

void Admob::Initialize() {
  if (isTestModeOn) {
    ClsAdmob.AppId = "ca-app-pub-3940256099942544~3347511713";
    ClsAdmob.AppOpenAdId = "ca-app-pub-3940256099942544/3419835294";
    ClsAdmob.BannerAdId = "ca-app-pub-3940256099942544/6300978111";
    ClsAdmob.InterstitialAdId = "ca-app-pub-3940256099942544/1033173712";
    ClsAdmob.RewardedAdId = "ca-app-pub-3940256099942544/5224354917";
  }
  if (!network) return;
  sdkStarted_ = true;
  network->Initialize(OnMain<>([this] {
    initialized_ = true;
    DebugLog("Admob Initialization Success");
    RequestInterstitial();
    RequestRewarded();
  }));
}

bool Admob::adsRemoved() const { return SavedState::Get().GetInt(SavedKeys::RemoveAds) == 1; }

// Interstitial

void Admob::RequestInterstitial() {
  if (admobInterstitial) admobInterstitial->Destroy();
  admobInterstitial = network->CreateInterstitial(ClsAdmob.InterstitialAdId);
  InterstitialAdEvents events;
  events.loaded = OnMain<>([this] { DebugLog("AdmobInterstitial.HandleInterstitialLoaded event received"); });
  events.failedToLoad = OnMain<const AdError&>([this](const AdError& error) {
    DebugLog("AdmobInterstitial.HandleInterstitialFailedToLoad event received with message: " + error.message);
  });
  events.opening = OnMain<>([this] { DebugLog("AdmobInterstitial.HandleInterstitialOpened event received"); });
  events.closed = OnMain<>([this] {
    UncoverGame();
    AdmobInterstitialComp = true;
    DebugLog("AdmobInterstitial.HandleInterstitialClosed event received");
    RequestInterstitial();
    if (auto waiting = std::exchange(interstitialClosed_, nullptr)) waiting();
  });
  // Not in the log table: the card could not show (another ad covers the screen), so whoever
  // waits for its close goes on now instead of never.
  events.failedToShow = OnMain<const AdError&>([this](const AdError&) {
    UncoverGame();
    if (auto waiting = std::exchange(interstitialClosed_, nullptr)) waiting();
  });
  admobInterstitial->SetEvents(std::move(events));
  admobInterstitial->Load(AdRequest{});
}

void Admob::ShowInterstitialAd() { ShowInterstitialAd(nullptr); }

void Admob::ShowInterstitialAd(std::function<void()> onClosed) {
  // Whoever waits goes on at once when nothing will show: the player must never be stuck
  // behind an ad that does not come.
  const bool quiet = adsRemoved() || interstitialClosed_;
  if (quiet || !initialized_ || !admobInterstitial || !admobInterstitial->IsLoaded()) {
    if (!quiet) DebugLog("Interstitial is not ready yet.");
    if (onClosed) onClosed();
    return;
  }
  if (HeldBack("Interstitial")) {
    // As if it had been shown and closed: whoever waits for its close goes on.
    AdmobInterstitialComp = true;
    if (onClosed) onClosed();
    return;
  }
  interstitialClosed_ = onClosed ? std::move(onClosed) : [] {};
  CoverGame();
  admobInterstitial->Show();
}

// Rewarded ad

void Admob::RequestRewarded() {
  std::shared_ptr<RewardedAd> ad = network->CreateRewarded(ClsAdmob.RewardedAdId);
  RewardedAdEvents events;
  events.loaded = OnMain<>([this] { DebugLog("AdmobRewarded.HandleRewardedAdLoaded event received"); });
  events.failedToLoad = OnMain<const AdError&>([this](const AdError& error) {
    DebugLog("AdmobRewarded.HandleRewardedAdFailedToLoad event received with message: " + error.message);
  });
  events.opening = OnMain<>([this] { DebugLog("AdmobRewarded.HandleRewardedAdOpening event received"); });
  events.failedToShow = OnMain<const AdError&>([this](const AdError& error) {
    UncoverGame();
    rewardWaiting_ = nullptr;
    DebugLog("AdmobRewarded.HandleRewardedAdFailedToShow event received with message: " + error.message);
  });
  events.earnedReward = OnMain<const AdReward&>([this](const AdReward& reward) {
    DebugLog("AdmobRewarded.HandleRewardedAdRewarded event received for " + NumberText(reward.amount) + " " + reward.type);
    AdmobRewardedComp = true;
    if (auto grant = std::exchange(rewardWaiting_, nullptr)) grant();
  });
  events.closed = OnMain<>([this] {
    UncoverGame();
    rewardWaiting_ = nullptr;  // closed before its end: nobody is paid
    DebugLog("AdmobRewarded.HandleRewardedAdClosed event received");
    RequestRewarded();
  });
  events.paid = OnMain<const AdValue&>([](const AdValue& value) {
    Log::Info("AdmobRewarded.HandleRewardPaidEvent. (currency: " + value.currencyCode + ", value: " + NumberText(value.value));
  });
  ad->SetEvents(std::move(events));
  ad->Load(AdRequest{});
  admobRewardedAd = std::move(ad);
}

void Admob::ShowRewardedAd() { ShowRewardedAd(nullptr); }

void Admob::ShowRewardedAd(std::function<void()> onRewarded) {
  if (!IsRewardedReady()) {
    DebugLog("Reward based video ad is not ready yet");
    return;
  }
  // Only the caller of this show is paid; an earlier caller's wish ended with its own video.
  rewardWaiting_ = std::move(onRewarded);
  CoverGame();
  admobRewardedAd->Show();
}

bool Admob::IsRewardedReady() const { return initialized_ && admobRewardedAd && admobRewardedAd->IsLoaded(); }

// Banners

AdSize Admob::SizeFor(BannerTypes bannerType) const {
  const int width = network ? network->screenWidth() : 1280;
  switch (bannerType) {
    case BannerTypes::Adaptive: return AdSize::AnchoredAdaptive(width);
    case BannerTypes::Standard: return AdSize::Banner();
    case BannerTypes::Rectangle: return AdSize::MediumRectangle();
    case BannerTypes::Smart: return AdSize::SmartBanner(width);
  }
  return AdSize::Banner();
}

float Admob::TopBannerHeight(BannerTypes bannerType) const {
  return static_cast<float>(SizeFor(bannerType).height) * (network ? network->canvasUnitsPerSize() : 1.0f);
}

void Admob::ShowBannerAdRectangle(BannerTypes bannerType) {
  LoadBanner(admobBannerViewRectangle, bannerType, AdPosition::BottomLeft);
}

void Admob::ShowBannerAd(BannerTypes bannerType) { LoadBanner(admobBannerView, bannerType, AdPosition::Top); }

void Admob::LoadBanner(std::shared_ptr<BannerAd>& slot, BannerTypes bannerType, AdPosition position) {
  if (!sdkStarted_ || adsRemoved()) return;
  if (slot) slot->Destroy();
  admobBannerAdSize = SizeFor(bannerType);
  slot = network->CreateBanner(ClsAdmob.BannerAdId, admobBannerAdSize, position);
  BannerAdEvents events;
  events.loaded = OnMain<>([this] {
    DebugLog("AdmobBanner.HandleAdLoaded event received");
    // Both slots report the top banner's size, as they always have.
    if (admobBannerView)
      DebugLog("Ad Height: " + NumberText(admobBannerView->GetHeightInPixels()) +
               ", width: " + NumberText(admobBannerView->GetWidthInPixels()));
  });
  events.failedToLoad = OnMain<const AdError&>([this](const AdError& error) {
    DebugLog("AdmobBanner.HandleFailedToReceiveAd event received with message: " + error.message);
  });
  events.opening = OnMain<>([this] { DebugLog("AdmobBanner.HandleAdOpened event received"); });
  events.closed = OnMain<>([this] { DebugLog("AdmobBanner.HandleAdClosed event received"); });
  slot->SetEvents(std::move(events));
  slot->Load(AdRequest{});
  const int index = position == AdPosition::Top ? 0 : 1;
  bannerWanted_[index] = true;
  bannerHidden_[index] = false;  // a banner shows itself once loaded
  FitBanner(index, !world().FindAllByType<UiModal>().empty());
}

void Admob::HideAdmobBannerAd() {
  bannerWanted_[0] = false;
  bannerHidden_[0] = true;
  if (admobBannerView) admobBannerView->Hide();
}

void Admob::HideAdmobBannerAdRectangle() {
  bannerWanted_[1] = false;
  bannerHidden_[1] = true;
  if (admobBannerViewRectangle) admobBannerViewRectangle->Hide();
}

void Admob::DestroyAdmobBannerAd() {
  bannerWanted_[0] = false;
  if (admobBannerView) admobBannerView->Destroy();
}

void Admob::DestroyAdmobBannerAdRectangle() {
  bannerWanted_[1] = false;
  if (admobBannerViewRectangle) admobBannerViewRectangle->Destroy();
}

// App-open ad

Admob::UtcClock::time_point Admob::Now() const {
  if (utcNow) return utcNow();
  const Device* device = world().system<Device>();
  return device ? device->clock().Now() : UtcClock::now();
}

bool Admob::IsAppOpenAdAvailable() const {
  if (!admobAppOpenAd) return false;
  const std::chrono::duration<double, std::ratio<3600>> age = Now() - loadTime;
  return age.count() < kAppOpenFreshHours;
}

void Admob::LoadAppOpenAd() {
  DebugLog("LoadAppOpenAd()");
  if (IsAppOpenAdAvailable() || !sdkStarted_ || adsRemoved()) return;
  network->LoadAppOpen(ClsAdmob.AppOpenAdId, AdOrientation::LandscapeLeft, AdRequest{},
                       OnMain<std::shared_ptr<AppOpenAd>, std::optional<AdError>>(
                           [this](std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error) {
                             if (error || !ad) {
                               Log::Info("LoadAppOpenAd().Failed to load the admobAppOpen ad. (reason: " +
                                         (error ? error->message : std::string()) + ")");
                               return;
                             }
                             admobAppOpenAd = std::move(ad);
                             loadTime = Now();
                             DebugLog("LoadAppOpenAd().admobAppOpenAd loaded");
                             ShowAppOpenAdIfAvailable();
                           }));
}

void Admob::ShowAppOpenAdIfAvailable() {
  DebugLog("ShowAppOpenAdIfAvailable()");
  if (!IsAppOpenAdAvailable()) {
    DebugLog("ShowAppOpenAdIfAvailable().AppOpen Ad not available");
    return;
  }
  // Loading took a moment: a mission may have started, or the pacing gap begun, since. The
  // ad is kept, fresh, for a later chance.
  if (MissionRunning() || HeldBack("App-open ad")) return;
  AppOpenAdEvents events;
  events.dismissed = OnMain<>([this] {
    UncoverGame();
    Log::Info("Closed app open ad");
    admobAppOpenAd.reset();
  });
  events.failedToPresent = OnMain<const AdError&>([this](const AdError& error) {
    UncoverGame();
    Log::Info("Failed to present the ad (reason: " + error.message + ")");
    admobAppOpenAd.reset();
  });
  events.presented = OnMain<>([] { Log::Info("Displayed app open ad"); });
  events.impression = OnMain<>([] { Log::Info("Recorded ad impression"); });
  events.paid = OnMain<const AdValue&>([](const AdValue& value) {
    Log::Info("Received paid event. (currency: " + value.currencyCode + ", value: " + NumberText(value.value));
  });
  admobAppOpenAd->SetEvents(std::move(events));
  CoverGame();
  admobAppOpenAd->Show();
}

// Logging

void Admob::DebugLog(std::string_view text) const {
  if (isTestModeOn) Log::Info(text);
}

void Admob::DebugLogError(std::string_view text) const {
  if (isTestModeOn) Log::Error(text);
}
