#pragma once
// The menu's door to the ad service: every request passes the memory gate first and is skipped
// silently on a small device or when no ad service runs (tests, `--ads off`).
#include <functional>

#include "types/BannerTypes.h"

class World;

namespace MenuAds {
bool MemoryGateOpen(const World& world);  // the device reports more than 2200 MB
constexpr BannerTypes kTopBanner = BannerTypes::Standard;  // the strip the menu shows at its top
void ShowBanner(const World& world, BannerTypes type);
// The canvas units the menu's top banner takes at the top of the screen; none when no ad shows.
float TopBannerHeight(const World& world);
void ShowInterstitial(const World& world);
// The menu has started: its first showing in a run may bring the app-open ad.
void MenuShown(const World& world);
// `onRewarded` runs only once a video was watched to its end.
void ShowRewarded(const World& world, std::function<void()> onRewarded = {});
}  // namespace MenuAds
