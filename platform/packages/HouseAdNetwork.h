#pragma once
// The desktop's ad network: there is no mobile ads SDK on a desktop, so the game shows its own
// promotions (the zombie mode, the team match, a rifle, the daily rewards) through the same
// interface. Initialisation and every load take a short latency counted on the real clock the
// frame loop passes to Advance, so a headless run sees the same events at the same frames every
// time; a load fails with a message when the device is offline or when the fill rate says so.
//
// What it draws, with the game's own interface toolkit, on a canvas above everything else:
// - an interstitial: a full-screen card with a close button that appears after 2 s;
// - a rewarded video: a card with a 5 s countdown that pays only when it runs to its end;
//   closing it early pays nothing;
// - an app-open ad: a card with a close button;
// - a standard banner as a strip at the top, a medium rectangle at the bottom left.
// While a card shows, the game underneath gets no input (the interface still does, so the card's
// own button works). Events reach their handlers on the network's own thread (AdCourier).
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/packages/AdCourier.h"
#include "platform/packages/AdNetwork.h"

class GameObject;
class UiBox;
class UiButton;
class UiImage;
class UiText;
class World;

struct HouseAdOptions {
  double fillRate = 1.0;            // share of loads that get an ad, 0..1
  double latencySeconds = 0.5;      // real seconds for initialisation and for each load
  double closeButtonDelay = 2.0;    // an interstitial's close button appears after this
  double rewardedSeconds = 5.0;     // how long a rewarded video runs
  std::function<bool()> online;     // asked when a load completes; none counts as online
};

// One of the game's own promotions, as a card or a banner shows it.
struct HousePromotion {
  std::string title;
  std::string line;
  std::string tagline;              // short enough for a banner strip
  float hue[3];                     // the card's colour
};

class HouseAdNetwork : public AdNetwork, public std::enable_shared_from_this<HouseAdNetwork> {
 public:
  enum class CardKind { None, Interstitial, Rewarded, AppOpen };
  struct State;  // one ad, shared by its handle and the network

  // Without a world nothing is drawn and input is not blocked (tests of the network alone).
  static std::shared_ptr<HouseAdNetwork> Create(World* world, HouseAdOptions options = {});
  ~HouseAdNetwork() override;

  void Initialize(std::function<void()> onComplete) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
  std::shared_ptr<RewardedAd> CreateRewarded(const std::string& adUnitId) override;
  std::shared_ptr<BannerAd> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
  void LoadAppOpen(const std::string& adUnitId, AdOrientation orientation, const AdRequest& request,
                   AppOpenLoaded done) override;
  void Advance(double unscaledSeconds) override;
  int screenWidth() const override;
  float canvasUnitsPerSize() const override;

  // What a person sees now.
  CardKind cardShowing() const;
  bool closeButtonShown() const;
  bool rewardEarned() const;        // the rewarded video now showing has run to its end
  double countdownLeft() const;     // seconds of the rewarded video still to run
  UiButton* closeButton() const;    // the card's close button, while a card shows
  int bannersShown() const;         // banners loaded, not hidden, not destroyed
  const std::string& promotionShown() const;  // the card's title
  // What the close button does.
  void PressClose();

  std::thread::id deliveryThread() const { return courier_.threadId(); }
  double clock() const { return clock_; }
  const HouseAdOptions& options() const { return options_; }

  // Used by the ad handles.
  void Load(const std::shared_ptr<State>& ad);
  void Show(const std::shared_ptr<State>& ad);
  void SetBannerHidden(const std::shared_ptr<State>& ad, bool hidden);
  void Destroy(const std::shared_ptr<State>& ad);
  float PixelsPerUnit() const;      // window pixels per banner-size unit

 private:
  struct Pending {
    double due;                     // on clock_
    std::function<void()> complete; // runs on the main thread in Advance
  };

  HouseAdNetwork(World* world, HouseAdOptions options);
  void BuildCanvas();
  void After(double seconds, std::function<void()> complete);
  bool DecideFill(std::string* message);
  void Emit(std::function<void()> event);
  void OpenCard(const std::shared_ptr<State>& ad);
  void CloseCard();
  void UpdateCard();
  void ShowBannerView(State& ad);
  const HousePromotion& NextPromotion();

  HouseAdOptions options_;
  World* world_;
  AdCourier courier_;                             // the network's thread
  double clock_ = 0;                              // real seconds passed to Advance
  double fillCredit_ = 0;                         // spreads the fill rate evenly over the loads
  size_t nextPromotion_ = 0;
  std::vector<Pending> pending_;                  // loads and initialisation under way, in order
  std::vector<std::function<void()>> outbox_;     // events for the next Advance
  std::vector<std::shared_ptr<State>> banners_;   // loaded banners with a view
  std::shared_ptr<State> card_;                   // the full-screen ad showing, if any
  double cardOpenedAt_ = 0;
  bool cardRewarded_ = false;
  std::string cardTitle_;
  Ref<GameObject> root_;                          // the canvas, kept across scene loads
  Ref<GameObject> bannerLayer_;                   // under the cards
  Ref<GameObject> cardObject_;
  Ref<UiImage> cardPanel_;                        // takes the promotion's colour
  Ref<UiText> cardTitleText_;
  Ref<UiText> cardLineText_;
  Ref<UiText> cardCountdownText_;
  Ref<GameObject> closeObject_;
  Ref<UiButton> closeButton_;
};
