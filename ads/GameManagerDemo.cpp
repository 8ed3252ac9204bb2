/*
 * Ties the skip-level and next-level operations to the ad service and shows the two banners.
 * SkipLevel and Next ask for an ad and raise a static flag; once Admob's per-frame step sees a
 * reward earned or an interstitial closed, it checks that flag and calls SkipLevelChild or
 * NextChild on Instance. Instance is the copy that started last.
 */
#include "ads/GameManagerDemo.h"

#include <utility>

#include "ads/Admob.h"
#include "platform/device/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

GameManagerDemo* GameManagerDemo::Instance = nullptr;
bool GameManagerDemo::NextInterstitailComp = false;
bool GameManagerDemo::SkipRewardedComp = false;

namespace {

// True also means Admob::Instance is non-null, so callers dereference it without another check.
bool AdsAllowed(const World& world) {
  const Device* device = world.system<Device>();
  return Admob::Instance && device && Admob::MemoryGateOpen(*device);
}

// With no device this counts as connected, whereas AdsAllowed then answers no.
bool Connected(const World& world) {
  const Device* device = world.system<Device>();
  return !device || device->networkReachability() != NetworkReachability::NotReachable;
}

}  // namespace

void GameManagerDemo::OnCreated() {
  RegisterOperation("SkipLevel", [this] { SkipLevel(); });
  RegisterOperation("Next", [this] { Next(); });
  RegisterOperation("OffNoNet", [this] { OffNoNet(); });
}

void GameManagerDemo::OnStarted() {
  Instance = this;
  started_ = true;
  ShowBanners();
}

void GameManagerDemo::OnEnabled() {
  if (started_) ShowBanners();  // the first time, its start shows them
}

void GameManagerDemo::OnDisabled() {
  // A copy that showed no banners takes none away: a mission's leaves the menu's alone.
  if (showBannersWhenStarted && Admob::Instance) Admob::Instance->HideAdmobBannerAdRectangle();
}

void GameManagerDemo::ShowBanners() {
  if (!showBannersWhenStarted || !AdsAllowed(world())) return;
  Admob::Instance->ShowBannerAd(BannerTypes::Standard);
  Admob::Instance->ShowBannerAdRectangle(BannerTypes::Rectangle);
}

void GameManagerDemo::OnDestroyed() {
  // A later copy may have taken Instance over, and must keep it when this one goes.
  if (Instance == this) Instance = nullptr;
}

void GameManagerDemo::SkipLevel() {
  if (!Connected(world())) {
    Invoke("OffNoNet", 1.0f);
    return;
  }
  if (AdsAllowed(world())) Admob::Instance->ShowRewardedAd();
  SkipRewardedComp = true;
  skipAsked_ = true;
}

void GameManagerDemo::SkipLevelChild() {
  Log::Info("SkipLevelChildFunctionCalled");
  SkipRewardedComp = false;
  // Cleared before raising, so one request raises the event at most once, and a copy nobody asked
  // raises nothing.
  if (std::exchange(skipAsked_, false)) onLevelSkipped.Raise();
}

void GameManagerDemo::Next() {
  if (!Connected(world())) {
    // Offline, the step finishes at once without asking for an ad.
    NextChild();
    return;
  }
  if (AdsAllowed(world())) Admob::Instance->ShowInterstitialAd();
  NextInterstitailComp = true;
}

void GameManagerDemo::NextChild() {
  Log::Info("NextChildFunctionCalled");
  NextInterstitailComp = false;
}

void GameManagerDemo::OffNoNet() {}
