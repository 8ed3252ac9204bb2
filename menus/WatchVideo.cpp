/*
 * Connects a button tap to a rewarded video request and its reward event.
 */
#include "menus/WatchVideo.h"

#include "menus/RewardedVideo.h"
#include "platform/ui/UiButton.h"

void WatchVideo::OnStarted() {
  if (WatchVideoButton) WatchVideoButton->onClick.AddListener([this] { ShowVideo(); });
}

void WatchVideo::ShowVideo() {
  // The component may be gone when the callback runs, so the handle is tested there.
  const Ref<WatchVideo> self = this;
  RequestRewardedVideo(world(), [self] {
    if (self) self->RewadFunction.Raise();
  });
}
