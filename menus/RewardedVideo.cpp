#include "menus/RewardedVideo.h"

bool RequestRewardedVideo(World&, std::function<void()>) { return false; }
