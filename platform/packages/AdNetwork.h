#pragma once
// What the game asks of an ad network: initialise it, then create interstitial, rewarded,
// banner and app-open ads for an ad-unit id, load them with a request, show, hide and destroy
// them. A network reports what happens to an ad through the ad's event callbacks, and, as the
// mobile SDKs do, it calls them on a thread of its own: whoever subscribes must hand each event
// to the main thread before it touches game state. On the desktop the house network
// (HouseAdNetwork) plays the part of the SDK; on a phone the mobile SDK binds to the same
// classes.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// A failure as the network describes it.
struct AdError {
  std::string message;
};

// What a rewarded ad pays when it has been watched to its end.
struct AdReward {
  double amount = 0;
  std::string type;
};

// What the network says an ad earned (the paid events).
struct AdValue {
  std::string currencyCode;
  int64_t value = 0;  // in millionths of the currency, as the networks count
};

// A request for an ad. The game sends the plain default one: no keywords, no extras.
struct AdRequest {};

// A banner's size in pixels on the screen.
struct AdSize {
  int width = 0;
  int height = 0;
  bool operator==(const AdSize&) const = default;

  static constexpr AdSize Banner() { return {320, 50}; }
  static constexpr AdSize MediumRectangle() { return {300, 250}; }
  static constexpr AdSize SmartBanner(int screenWidth) { return {screenWidth, 50}; }
  // Full screen width; its height follows the width as the anchored adaptive banners do.
  static constexpr AdSize AnchoredAdaptive(int screenWidth) {
    const int height = screenWidth / 10;
    return {screenWidth, height < 50 ? 50 : height > 90 ? 90 : height};
  }
};

enum class AdPosition { Top, BottomLeft };
enum class AdOrientation { LandscapeLeft, Portrait };

// The callbacks of each kind of ad. Set them before the ad is loaded; the network calls them
// on its own thread, each at most once per happening.
struct InterstitialAdEvents {
  std::function<void()> loaded;
  std::function<void(const AdError&)> failedToLoad;
  std::function<void()> opening;
  std::function<void()> closed;
  std::function<void(const AdError&)> failedToShow;  // shown while not loaded or behind another ad
};

struct RewardedAdEvents {
  std::function<void()> loaded;
  std::function<void(const AdError&)> failedToLoad;
  std::function<void()> opening;
  std::function<void(const AdError&)> failedToShow;
  std::function<void(const AdReward&)> earnedReward;
  std::function<void()> closed;
  std::function<void(const AdValue&)> paid;
};

struct BannerAdEvents {
  std::function<void()> loaded;
  std::function<void(const AdError&)> failedToLoad;
  std::function<void()> opening;
  std::function<void()> closed;
};

struct AppOpenAdEvents {
  std::function<void()> dismissed;
  std::function<void(const AdError&)> failedToPresent;
  std::function<void()> presented;
  std::function<void()> impression;
  std::function<void(const AdValue&)> paid;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void SetEvents(InterstitialAdEvents events) = 0;
  virtual void Load(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  virtual void SetEvents(RewardedAdEvents events) = 0;
  virtual void Load(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

class BannerAd {
 public:
  virtual ~BannerAd() = default;
  virtual void SetEvents(BannerAdEvents events) = 0;
  virtual void Load(const AdRequest& request) = 0;  // shows itself once loaded
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  virtual float GetHeightInPixels() const = 0;
  virtual float GetWidthInPixels() const = 0;
};

class AppOpenAd {
 public:
  virtual ~AppOpenAd() = default;
  virtual void SetEvents(AppOpenAdEvents events) = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

class AdNetwork {
 public:
  using AppOpenLoaded = std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error)>;

  virtual ~AdNetwork() = default;
  // onComplete runs on the network's thread once the network is ready.
  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
  virtual std::shared_ptr<RewardedAd> CreateRewarded(const std::string& adUnitId) = 0;
  virtual std::shared_ptr<BannerAd> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
  // App-open ads are loaded in one step; done runs on the network's thread with the ad or an error.
  virtual void LoadAppOpen(const std::string& adUnitId, AdOrientation orientation, const AdRequest& request,
                           AppOpenLoaded done) = 0;
  // Once per frame on the main thread with real (unscaled) seconds: a network that keeps its
  // own time (the house network) moves its loads and cards on here. Mobile SDKs ignore it.
  virtual void Advance(double /*unscaledSeconds*/) {}
  // The screen width the banner sizes are worked out for.
  virtual int screenWidth() const { return 1280; }
  // Interface canvas units a banner-size unit takes on the screen: what a screen leaves free
  // for a banner of a known size.
  virtual float canvasUnitsPerSize() const { return 1.0f; }
};
