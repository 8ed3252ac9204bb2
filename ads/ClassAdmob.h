#pragma once
// The ad-unit ids the service uses, and the sample ids the ad network publishes for testing.
#include <string>

// The ids in use, in the order the service's scene value lists them. The production ids are the
// game's own ad account; a build or a test may set others.
struct ClassAdmob {
  std::string AppId = "ca-app-pub-7152487711536329~2436151957";
  std::string AppOpenAdId = "";
  std::string BannerAdId = "ca-app-pub-7152487711536329/6920874830";
  std::string InterstitialAdId = "ca-app-pub-7152487711536329/3157096531";
  std::string RewardedAdId = "ca-app-pub-7152487711536329/9171318164";
};

// Named ids for reference. Nothing reads them at run time: the service writes the test ids it
// needs itself, so a change here changes nothing by accident.
struct ProductData {
  struct ClsAdmob {
    static constexpr const char* AppId = "ca-app-pub-7152487711536329~2436151957";
    static constexpr const char* AppOpenAdId = "";
    static constexpr const char* BannerAdId = "ca-app-pub-7152487711536329/6920874830";
    static constexpr const char* InterstitialAdId = "ca-app-pub-7152487711536329/3157096531";
    static constexpr const char* RewardedAdId = "ca-app-pub-7152487711536329/9171318164";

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
