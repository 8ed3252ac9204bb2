#pragma once
// Asks the ad service for a rewarded video on behalf of a reward button. `onWatched` runs only
// when that video was watched to its end; a video closed early, not loaded, below the memory
// gate or with no ad service grants nothing. False when no video could be shown.
#include <functional>

class World;

bool RequestRewardedVideo(World& world, std::function<void()> onWatched);
