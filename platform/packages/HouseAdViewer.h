#pragma once
// Watches the house network's cards the way a person does, for runs nobody sits in front of
// (`--autoplay`): it taps an interstitial's or app-open card's close button once it appears,
// and lets a rewarded video run to its end before closing it. The tap goes through the real
// input path, a finger down and up on the button.
#include <memory>

#include "platform/engine/Component.h"

class HouseAdNetwork;

class HouseAdViewer : public Component {
 public:
  static constexpr int kFinger = 9;       // a finger of its own, clear of the scripted player's
  float reactionSeconds = 0.3f;           // real seconds between the button appearing and the tap

  std::weak_ptr<HouseAdNetwork> network;

  void OnFrame() override;

 private:
  float waited_ = 0.0f;                   // real seconds the close button has been there
  bool fingerDown_ = false;
};
