#pragma once
// Banner and interstitial test buttons that do nothing, kept so scenes binding them still find
// their names; the real ads go through Admob.
#include "platform/engine/Component.h"

class TestAds : public Component {
 public:
  void ShowBanner() {}
  void HideBanner() {}
  void ShowInter() {}
  void Complete() {}
  void ShowBannerNative() {}
  void HideBannerNative() {}

  void OnCreated() override {
    for (const char* name : {"ShowBanner", "HideBanner", "ShowInter", "Complete", "ShowBannerNative", "HideBannerNative"})
      RegisterOperation(name, [] {});
  }
  void OnStarted() override {}
};
