#pragma once
// The ad-unit ids the service uses, and the sample ids the ad network publishes for testing.
#include <string>

// The production ids are the app's configuration (CMake cache values SCOPELINE_AD_*, see
// docs/ads.md): the desktop's house ads take any id, a phone build sets its own account's.
#ifndef SCOPELINE_AD_APP_ID
#define SCOPELINE_AD_APP_ID "scopeline-house~app"
#define SCOPELINE_AD_APP_OPEN_ID ""
#define SCOPELINE_AD_BANNER_ID "scopeline-house/banner"
#define SCOPELINE_AD_INTERSTITIAL_ID "scopeline-house/interstitial"
#define SCOPELINE_AD_REWARDED_ID "scopeline-house/rewarded"
#endif

// Named ids for reference. Nothing reads them at run time: the service writes the test ids it
// needs itself, so a change here changes nothing by accident.
struct ProductData {
  struct ClsAdmob {
    static constexpr const char* AppId = SCOPELINE_AD_APP_ID;
    static constexpr const char* AppOpenAdId = SCOPELINE_AD_APP_OPEN_ID;
    static constexpr const char* BannerAdId = SCOPELINE_AD_BANNER_ID;
    static constexpr const char* InterstitialAdId = SCOPELINE_AD_INTERSTITIAL_ID;
    static constexpr const char* RewardedAdId = SCOPELINE_AD_REWARDED_ID;

    static constexpr const char* TestAppId = "ca-app-pub-3940256099942544~3347511713";
    static constexpr const char* TestAppOpenAdId = "ca-app-pub-3940256099942544/3419835294";
    static constexpr const char* TestBannerAdId = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* TestInterstitialAdId = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* TestInterstitialVideoAdId = "ca-app-pub-3940256099942544/8691691433";
    static constexpr const char* TestRewardedAdId = "ca-app-pub-3940256099942544/5224354917";
    static constexpr const char* TestNativeAdvancedAdId = "ca-app-pub-3940256099942544/2247696110";
    static constexpr const char* TestNativeAdvancedVideoAdId = "ca-app-pub-3940256099942544/1044960115";
  };
};

// The ids in use, in the order the service's scene value lists them; the production ids until
// test mode replaces them.
struct ClassAdmob {
  std::string AppId = SCOPELINE_AD_APP_ID;
  std::string AppOpenAdId = SCOPELINE_AD_APP_OPEN_ID;
  std::string BannerAdId = SCOPELINE_AD_BANNER_ID;
  std::string InterstitialAdId = SCOPELINE_AD_INTERSTITIAL_ID;
  std::string RewardedAdId = SCOPELINE_AD_REWARDED_ID;
};
