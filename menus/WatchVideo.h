#pragma once
// A watch-video button: a tap asks for a rewarded video and raises RewadFunction only when that
// video was watched to its end.
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Notification.h"

class UiButton;

class WatchVideo : public Component {
 public:
  Ref<UiButton> WatchVideoButton;   // the button
  SceneNotification<> RewadFunction; // what the finished video earns
  bool isGoogle = false;            // not used
  bool isReady = false;             // not used

  void ShowVideo();
  void OnStarted() override;
};
