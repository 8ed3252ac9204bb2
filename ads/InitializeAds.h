#pragma once
// Once meant to start the ad network itself; Admob does that now, so creating it does nothing.
#include "platform/engine/Component.h"

class InitializeAds : public Component {
 public:
  void OnCreated() override {}
};
