#pragma once
// Ad entry points that scenes may bind buttons to and that do nothing: the game's ads all go
// through Admob and GameManagerDemo, and this stays so old bindings still find their names.
#include "platform/engine/Component.h"

class CustomAdsCaller : public Component {
 public:
  void ShowInterstitial() {}
  void ShowGoogleInterstitial() {}
  void ShowGoogleBanner() {}
  void ShowPauseIntersitial() {}

  void OnCreated() override {
    for (const char* name : {"ShowInterstitial", "ShowGoogleInterstitial", "ShowGoogleBanner", "ShowPauseIntersitial"})
      RegisterOperation(name, [] {});
  }
  void OnStarted() override {}
};
