/*
 * Serves the game's own promotions through the interfaces of an ad network, on a clock that moves
 * only in Advance. Handles forward to the network, which keeps each ad's state; loads wait in
 * pending_ until their latency has passed, then DecideFill grants or refuses them. Game callbacks
 * are not run where something happens: they are queued in outbox_ and handed to courier_ at the
 * end of Advance, so nothing completes unless Advance is called regularly. Interstitial, rewarded
 * and app-open ads share a single full-screen card, while banners have views of their own. Without
 * a world the same logic runs with nothing drawn.
 */
#include "platform/packages/HouseAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace {

constexpr int kCanvasOrder = 1000;        // above every scene's interface
constexpr float kUnitsPerSize = 2.0f;     // canvas units per banner-size unit (a 540-unit-tall screen)
constexpr const char* kFillFailure = "No fill.";
constexpr const char* kOfflineFailure = "Network error: the device is offline.";
constexpr const char* kNotReady = "The ad is not ready to be shown.";
constexpr const char* kCardBusy = "Another full-screen ad is showing.";

// Built on first use and kept for the rest of the run, so references to its entries stay valid.
const std::vector<HousePromotion>& Promotions() {
  static const std::vector<HousePromotion> list{
      {"ZOMBIE MODE", "The dead walk the city at night. How long can you hold the rooftop?", "hold the rooftop",
       {0.42f, 0.10f, 0.10f}},
      {"TEAM MATCH", "Four against four. Pick your rifle and lead your squad to the win.", "four against four",
       {0.10f, 0.24f, 0.42f}},
      {"A NEW RIFLE", "A heavier round, a steadier scope: upgrade your arsenal in the shop.", "a steadier scope",
       {0.30f, 0.24f, 0.08f}},
      {"DAILY REWARDS", "Come back every day: the seventh day pays the most.", "a gift every day",
       {0.12f, 0.32f, 0.16f}},
  };
  return list;
}

// Copies the handler and its values into the event, so a queued event still calls the handler that
// was set when it was raised, even if SetEvents replaces it before delivery. An unset handler
// gives an empty function, which Emit drops.
template <class... Args, class... Values>
std::function<void()> Bind(const std::function<void(Args...)>& handler, Values... values) {
  if (!handler) return {};
  return [handler, values...] { handler(values...); };
}

UiText* AddText(World& world, GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size, float fontSize) {
  GameObject* object = world.Create(name, &parent.transform());
  object->AddComponent<UiBox>(glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), position, size);
  UiText* text = object->AddComponent<UiText>();
  text->fontSize = fontSize;
  text->outline = true;
  text->wrap = true;
  return text;
}

}  // namespace

// Shared between the handle and any load still waiting, so a completion can look at the phase even
// after the game has let go of the handle. The usual path is Created, Loading, Loaded, Showing,
// Closed. A refused load goes back to Created, a banner stays in Loaded while it is on screen, and
// Destroyed is final. Each kind uses just its own set of events.
struct HouseAdNetwork::State {
  enum class Kind { Interstitial, Rewarded, Banner, AppOpen };
  enum class Phase { Created, Loading, Loaded, Showing, Closed, Destroyed };

  State(Kind kind, std::string unitId) : kind(kind), unitId(std::move(unitId)) {}
  Kind kind;
  std::string unitId;
  Phase phase = Phase::Created;
  InterstitialAdEvents interstitial;
  RewardedAdEvents rewarded;
  BannerAdEvents banner;
  AppOpenAdEvents appOpen;
  AdSize size;                   // banners
  AdPosition position = AdPosition::Top;
  bool hidden = false;           // banners: Hide was called last
  Ref<GameObject> view;          // a banner's strip or rectangle
};

namespace {

// The handles the game holds. They only forward to the network, which keeps the state.
template <class Base>
class HouseAdHandle : public Base {
 public:
  HouseAdHandle(std::shared_ptr<HouseAdNetwork> network, std::shared_ptr<HouseAdNetwork::State> state)
      : network_(std::move(network)), state_(std::move(state)) {}
  void Show() override { network_->Show(state_); }
  void Destroy() override { network_->Destroy(state_); }

 protected:
  // A strong reference: the network lives at least as long as any handle the game holds.
  std::shared_ptr<HouseAdNetwork> network_;
  std::shared_ptr<HouseAdNetwork::State> state_;
};

class HouseInterstitial final : public HouseAdHandle<InterstitialAd> {
 public:
  using HouseAdHandle::HouseAdHandle;
  void SetEvents(InterstitialAdEvents events) override { state_->interstitial = std::move(events); }
  void Load(const AdRequest& /*request*/) override { network_->Load(state_); }
  // False again once the ad is showing or closed: a load is good for one showing, and the next
  // needs another Load.
  bool IsLoaded() const override { return state_->phase == HouseAdNetwork::State::Phase::Loaded; }
};

class HouseRewarded final : public HouseAdHandle<RewardedAd> {
 public:
  using HouseAdHandle::HouseAdHandle;
  void SetEvents(RewardedAdEvents events) override { state_->rewarded = std::move(events); }
  void Load(const AdRequest& /*request*/) override { network_->Load(state_); }
  bool IsLoaded() const override { return state_->phase == HouseAdNetwork::State::Phase::Loaded; }
};

class HouseBanner final : public HouseAdHandle<BannerAd> {
 public:
  using HouseAdHandle::HouseAdHandle;
  void SetEvents(BannerAdEvents events) override { state_->banner = std::move(events); }
  void Load(const AdRequest& /*request*/) override { network_->Load(state_); }
  // A banner has no card to open, so Show and Hide just switch its visibility and may be called
  // before it has loaded.
  void Show() override { network_->SetBannerHidden(state_, false); }
  void Hide() override { network_->SetBannerHidden(state_, true); }
  // Computed from the size that was asked for, so it gives an answer before the banner has loaded
  // too.
  float GetHeightInPixels() const override { return static_cast<float>(state_->size.height) * network_->PixelsPerUnit(); }
  float GetWidthInPixels() const override { return static_cast<float>(state_->size.width) * network_->PixelsPerUnit(); }
};

// Has no Load: LoadAppOpen hands out this handle once the ad is already loaded.
class HouseAppOpen final : public HouseAdHandle<AppOpenAd> {
 public:
  using HouseAdHandle::HouseAdHandle;
  void SetEvents(AppOpenAdEvents events) override { state_->appOpen = std::move(events); }
};

}  // namespace

std::shared_ptr<HouseAdNetwork> HouseAdNetwork::Create(World* world, HouseAdOptions options) {
  std::shared_ptr<HouseAdNetwork> network(new HouseAdNetwork(world, std::move(options)));
  // Has to come after the shared pointer exists: BuildCanvas calls weak_from_this, which would be
  // empty inside the constructor.
  network->BuildCanvas();
  return network;
}

HouseAdNetwork::HouseAdNetwork(World* world, HouseAdOptions options) : options_(std::move(options)), world_(world) {
  // DecideFill takes off at most one credit per load, so a rate above 1 would pile up credit
  // without end.
  options_.fillRate = std::clamp(options_.fillRate, 0.0, 1.0);
  options_.latencySeconds = std::max(0.0, options_.latencySeconds);
}

// The handles keep the network alive, and the world may already be gone when the last one
// goes: nothing here touches the world.
HouseAdNetwork::~HouseAdNetwork() = default;

void HouseAdNetwork::BuildCanvas() {
  // With no world the interface references stay empty, and the card and banner code leaves out its
  // drawing.
  if (!world_) return;
  World& w = *world_;
  LifecycleBatch batch(w);
  GameObject* root = w.Create("HouseAds");
  root->AddComponent<Canvas>()->sortOrder = kCanvasOrder;
  w.KeepAcrossLoads(root);
  root_ = root;
  GameObject* banners = w.Create("Banners", &root->transform());
  banners->AddComponent<UiBox>()->Fill();
  bannerLayer_ = banners;

  GameObject* card = w.Create("HouseAdCard", &root->transform());
  card->AddComponent<UiBox>()->Fill();
  UiImage* dim = card->AddComponent<UiImage>();
  dim->color = {0.0f, 0.0f, 0.0f, 0.86f};  // and it takes every tap meant for the game below
  GameObject* panel = w.Create("Panel", &card->transform());
  panel->AddComponent<UiBox>(glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(1240, 700));
  UiImage* back = panel->AddComponent<UiImage>();
  back->color = {0.2f, 0.2f, 0.2f, 1.0f};
  back->cornerRadius = 28.0f;
  cardPanel_ = back;
  UiText* badge = AddText(w, *panel, "Badge", {-540, 300}, {120, 60}, 34);
  badge->text = "Ad";
  badge->color = {1.0f, 0.85f, 0.3f, 1.0f};
  cardTitleText_ = AddText(w, *panel, "Title", {0, 150}, {1100, 120}, 96);
  cardLineText_ = AddText(w, *panel, "Line", {0, -20}, {1000, 200}, 46);
  cardCountdownText_ = AddText(w, *panel, "Countdown", {0, -250}, {1000, 80}, 48);

  GameObject* close = w.Create("Close", &panel->transform());
  close->AddComponent<UiBox>(glm::vec2(1.0f), glm::vec2(1.0f), glm::vec2(0.5f), glm::vec2(-60, -60), glm::vec2(120, 120));
  UiImage* cross = close->AddComponent<UiImage>();
  cross->sprite = UiIcon::Cross;
  cross->preserveAspect = true;
  UiButton* button = close->AddComponent<UiButton>();
  // The button belongs to the world and may outlive the network. A weak pointer makes a late click
  // do nothing, where a strong one would keep the network alive for as long as the button exists.
  std::weak_ptr<HouseAdNetwork> self = weak_from_this();
  button->onClick.AddListener([self] {
    if (auto network = self.lock()) network->PressClose();
  });
  closeObject_ = close;
  closeButton_ = button;
  card->SetActive(false);
  cardObject_ = card;
}

// Even with no latency the callback waits for the next Advance, so it does not run inside this
// call.
void HouseAdNetwork::Initialize(std::function<void()> onComplete) {
  After(options_.latencySeconds, [this, onComplete = std::move(onComplete)] {
    if (onComplete) Emit(onComplete);
  });
}

std::shared_ptr<InterstitialAd> HouseAdNetwork::CreateInterstitial(const std::string& adUnitId) {
  auto state = std::make_shared<State>(State::Kind::Interstitial, adUnitId);
  return std::make_shared<HouseInterstitial>(shared_from_this(), std::move(state));
}

std::shared_ptr<RewardedAd> HouseAdNetwork::CreateRewarded(const std::string& adUnitId) {
  auto state = std::make_shared<State>(State::Kind::Rewarded, adUnitId);
  return std::make_shared<HouseRewarded>(shared_from_this(), std::move(state));
}

std::shared_ptr<BannerAd> HouseAdNetwork::CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) {
  auto state = std::make_shared<State>(State::Kind::Banner, adUnitId);
  state->size = size;
  state->position = position;
  return std::make_shared<HouseBanner>(shared_from_this(), std::move(state));
}

// The game gets no handle until the load succeeds. On failure done receives a null ad and the
// error, on success the ad and no error; the game can then set its events before calling Show.
void HouseAdNetwork::LoadAppOpen(const std::string& adUnitId, AdOrientation /*orientation*/, const AdRequest& /*request*/,
                                 AppOpenLoaded done) {
  auto state = std::make_shared<State>(State::Kind::AppOpen, adUnitId);
  state->phase = State::Phase::Loading;
  After(options_.latencySeconds, [this, state, done = std::move(done)] {
    std::string message;
    if (!DecideFill(&message)) {
      if (done) Emit([done, message] { done(nullptr, AdError{message}); });
      return;
    }
    state->phase = State::Phase::Loaded;
    std::shared_ptr<AppOpenAd> ad = std::make_shared<HouseAppOpen>(shared_from_this(), state);
    if (done) Emit([done, ad] { done(ad, std::nullopt); });
  });
}

void HouseAdNetwork::Load(const std::shared_ptr<State>& ad) {
  // An ad has at most one load under way, and a card on screen keeps its phase. A closed ad may be
  // loaded again through the same handle.
  if (ad->phase == State::Phase::Destroyed || ad->phase == State::Phase::Loading || ad->phase == State::Phase::Showing) return;
  ad->phase = State::Phase::Loading;
  After(options_.latencySeconds, [this, ad] {
    // Checked before DecideFill, so an ad destroyed while waiting uses up no fill credit.
    if (ad->phase != State::Phase::Loading) return;  // destroyed meanwhile
    std::string message;
    if (!DecideFill(&message)) {
      ad->phase = State::Phase::Created;
      const AdError error{message};
      if (ad->kind == State::Kind::Interstitial) Emit(Bind(ad->interstitial.failedToLoad, error));
      if (ad->kind == State::Kind::Rewarded) Emit(Bind(ad->rewarded.failedToLoad, error));
      if (ad->kind == State::Kind::Banner) Emit(Bind(ad->banner.failedToLoad, error));
      return;
    }
    ad->phase = State::Phase::Loaded;
    if (ad->kind == State::Kind::Interstitial) Emit(Bind(ad->interstitial.loaded));
    if (ad->kind == State::Kind::Rewarded) Emit(Bind(ad->rewarded.loaded));
    if (ad->kind == State::Kind::Banner) {
      // A banner goes on screen as soon as it loads, without a call to Show, unless Hide was
      // called earlier.
      ShowBannerView(*ad);
      banners_.push_back(ad);
      Emit(Bind(ad->banner.loaded));
    }
  });
}

void HouseAdNetwork::Show(const std::shared_ptr<State>& ad) {
  // A refused Show leaves the phase alone: an ad that was loaded while another card was open stays
  // loaded and can be shown once that card closes.
  const bool ready = ad->phase == State::Phase::Loaded && !card_;
  if (!ready) {
    // An open card is reported first, even when this ad has not loaded either.
    const AdError error{card_ ? kCardBusy : kNotReady};
    if (ad->kind == State::Kind::Interstitial) Emit(Bind(ad->interstitial.failedToShow, error));
    if (ad->kind == State::Kind::Rewarded) Emit(Bind(ad->rewarded.failedToShow, error));
    if (ad->kind == State::Kind::AppOpen) Emit(Bind(ad->appOpen.failedToPresent, error));
    return;
  }
  ad->phase = State::Phase::Showing;
  OpenCard(ad);
  if (ad->kind == State::Kind::Interstitial) Emit(Bind(ad->interstitial.opening));
  if (ad->kind == State::Kind::Rewarded) {
    Emit(Bind(ad->rewarded.opening));
    Emit(Bind(ad->rewarded.paid, AdValue{"USD", 0}));  // a house ad earns the house nothing
  }
  if (ad->kind == State::Kind::AppOpen) {
    Emit(Bind(ad->appOpen.presented));
    Emit(Bind(ad->appOpen.impression));
    Emit(Bind(ad->appOpen.paid, AdValue{"USD", 0}));
  }
}

void HouseAdNetwork::SetBannerHidden(const std::shared_ptr<State>& ad, bool hidden) {
  if (ad->phase == State::Phase::Destroyed) return;
  // Remembered even when there is no view yet; ShowBannerView applies it when the banner loads.
  ad->hidden = hidden;
  if (GameObject* view = ad->view.get()) view->SetActive(!hidden);
}

void HouseAdNetwork::Destroy(const std::shared_ptr<State>& ad) {
  if (ad->phase == State::Phase::Destroyed) return;
  // Taking an ad away with its card open frees the card for others but raises no closed or
  // dismissed event, unlike PressClose.
  if (card_ == ad) CloseCard();
  ad->phase = State::Phase::Destroyed;
  if (GameObject* view = ad->view.get()) world_->Destroy(view);
  std::erase(banners_, ad);
}

void HouseAdNetwork::PressClose() {
  // The button's click and the Escape key both end up here, so the delay holds for both.
  if (!card_ || !closeButtonShown()) return;
  // CloseCard resets card_, so the ad is held here for its phase and its events.
  const std::shared_ptr<State> ad = card_;
  CloseCard();
  ad->phase = State::Phase::Closed;
  if (ad->kind == State::Kind::Interstitial) Emit(Bind(ad->interstitial.closed));
  if (ad->kind == State::Kind::Rewarded) Emit(Bind(ad->rewarded.closed));
  if (ad->kind == State::Kind::AppOpen) Emit(Bind(ad->appOpen.dismissed));
}

// Order matters: Escape is judged by the clock of the previous call, then time moves, due loads
// complete, the card catches up, and the events of all these steps go out together. On the very
// step that would finish a rewarded countdown, Escape therefore still closes the card without a
// reward.
void HouseAdNetwork::Advance(double unscaledSeconds) {
  // Escape (and a phone's back key) does what the close button does, once it is there.
  if (const InputSystem* input = world_ && card_ ? world_->system<InputSystem>() : nullptr)
    if (input->interfaceState().GetKeyDown(Key::Escape)) PressClose();
  // A negative step counts as zero, so the clock never runs backwards and no countdown grows.
  clock_ += std::max(0.0, unscaledSeconds);
  // Completions may queue further work (none today), so take the due ones out first.
  std::vector<Pending> due;
  // Waiting entries move to the front and due ones to the back, each group in the order it was
  // queued. With the clock at 10 and a latency of 0.5 a load is due at 10.5: it stays at 10.25 and
  // completes when the clock reaches 10.5.
  auto split = std::stable_partition(pending_.begin(), pending_.end(), [this](const Pending& p) { return p.due > clock_; });
  std::move(split, pending_.end(), std::back_inserter(due));
  pending_.erase(split, pending_.end());
  for (Pending& p : due) p.complete();
  UpdateCard();
  // The outbox is emptied before delivery, so an event raised by a handler that calls back into
  // the network lands in the new one and goes out with a later Advance.
  courier_.Deliver(std::exchange(outbox_, {}));
}

// The callbacks capture a plain this, which holds because pending_ is a member and goes with the
// network. A shared pointer in them would make the network keep itself alive.
void HouseAdNetwork::After(double seconds, std::function<void()> complete) {
  pending_.push_back({clock_ + seconds, std::move(complete)});
}

bool HouseAdNetwork::DecideFill(std::string* message) {
  // With no online check set the device counts as online. An offline load returns before the
  // credit grows, so it does not shift which later loads are served.
  if (options_.online && !options_.online()) {
    *message = kOfflineFailure;
    return false;
  }
  // The credit grows by the fill rate at every load and an ad is served each time it reaches
  // one: a rate of 0.5 serves every second load, the same ones on every run.
  fillCredit_ += options_.fillRate;
  // The tolerance absorbs rounding: ten additions of 0.1 come to slightly less than 1, and without
  // it the ad would be served one load late.
  if (fillCredit_ >= 1.0 - 1e-9) {
    fillCredit_ -= 1.0;
    return true;
  }
  *message = kFillFailure;
  return false;
}

void HouseAdNetwork::Emit(std::function<void()> event) {
  if (event) outbox_.push_back(std::move(event));
}

const HousePromotion& HouseAdNetwork::NextPromotion() {
  const auto& list = Promotions();
  // Cards and banners draw from the same counter, so they take turns through the list: with four
  // entries a counter of 5 gives entry 1.
  return list[nextPromotion_++ % list.size()];
}

void HouseAdNetwork::OpenCard(const std::shared_ptr<State>& ad) {
  // The card's state is set before the world is looked at, so timing, rewards and closing work
  // without any interface.
  card_ = ad;
  cardOpenedAt_ = clock_;
  cardRewarded_ = false;
  const HousePromotion& promotion = NextPromotion();
  // An app-open card replaces the title alone; it still uses up a promotion for its line and
  // colour.
  cardTitle_ = ad->kind == State::Kind::AppOpen ? "Welcome back" : promotion.title;
  if (!world_) return;
  if (UiText* title = cardTitleText_.get()) title->text = cardTitle_;
  if (UiText* line = cardLineText_.get()) line->text = promotion.line;
  if (UiImage* back = cardPanel_.get()) back->color = {promotion.hue[0], promotion.hue[1], promotion.hue[2], 1.0f};
  if (GameObject* card = cardObject_.get()) card->SetActive(true);
  if (auto* input = world_->system<InputSystem>()) input->SetGameInputBlocked(true);
  // Brings the close button and countdown in line with the new ad at once, instead of leaving
  // those of the previous card up until the next Advance.
  UpdateCard();
}

void HouseAdNetwork::CloseCard() {
  card_.reset();
  if (!world_) return;
  if (GameObject* card = cardObject_.get()) card->SetActive(false);
  // The game gets its input back a frame later, so the press that closed the card does not also
  // act in the game.
  if (auto* input = world_->system<InputSystem>()) input->UnblockGameInputNextFrame();
}

void HouseAdNetwork::UpdateCard() {
  if (!card_) return;
  // cardRewarded_ makes sure the reward is raised once per opening, although this runs on every
  // Advance. It comes before the world check, so it is earned without an interface too.
  if (card_->kind == State::Kind::Rewarded && !cardRewarded_ && countdownLeft() <= 1e-6) {
    cardRewarded_ = true;
    Emit(Bind(card_->rewarded.earnedReward, AdReward{1.0, "Reward"}));
  }
  if (!world_) return;
  if (GameObject* close = closeObject_.get()) close->SetActive(closeButtonShown());
  UiText* countdown = cardCountdownText_.get();
  if (!countdown) return;
  // Seconds are rounded up: 4.2 left reads 5. Zero is never shown, since a remainder small enough
  // to count as finished has already turned into the earned text.
  if (card_->kind != State::Kind::Rewarded) countdown->text.clear();
  else if (cardRewarded_) countdown->text = "Reward earned";
  else countdown->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(countdownLeft()))) + " s";
}

void HouseAdNetwork::ShowBannerView(State& ad) {
  if (!world_ || !bannerLayer_) return;
  // A 320 by 50 banner becomes 640 by 100 canvas units and gets the one-line layout; 300 by 250
  // becomes 600 by 500 and gets a title above a longer line.
  const glm::vec2 size = glm::vec2(ad.size.width, ad.size.height) * kUnitsPerSize;
  const bool top = ad.position == AdPosition::Top;
  GameObject* view = world_->Create(top ? "HouseAdBanner" : "HouseAdRectangle", &bannerLayer_->transform());
  // The same point serves as anchor and pivot, so the view sits flush against the edge: top centre
  // for Top, the bottom left corner for any other position.
  const glm::vec2 anchor = top ? glm::vec2(0.5f, 1.0f) : glm::vec2(0.0f, 0.0f);
  view->AddComponent<UiBox>(anchor, anchor, anchor, glm::vec2(0.0f), size);
  const HousePromotion& promotion = NextPromotion();
  UiImage* back = view->AddComponent<UiImage>();
  back->color = {promotion.hue[0], promotion.hue[1], promotion.hue[2], 0.95f};
  back->cornerRadius = 12.0f;
  if (size.y < 200.0f) {  // a strip: one line
    UiText* title = AddText(*world_, *view, "Title", {0, 0}, {size.x - 40, size.y}, std::min(40.0f, size.y * 0.45f));
    title->wrap = false;
    title->text = promotion.title + ": " + promotion.tagline;
  } else {
    AddText(*world_, *view, "Title", {0, size.y * 0.25f}, {size.x - 40, 120}, 64)->text = promotion.title;
    AddText(*world_, *view, "Line", {0, -size.y * 0.12f}, {size.x - 60, size.y * 0.5f}, 40)->text = promotion.line;
  }
  view->SetActive(!ad.hidden);
  ad.view = view;
}

// Measured in banner-size units, not pixels: a canvas 1920 units wide gives 960, which is also the
// answer when there is no canvas.
int HouseAdNetwork::screenWidth() const {
  const Canvas* canvas = root_ ? root_->GetComponent<Canvas>() : nullptr;
  return static_cast<int>((canvas ? canvas->size().x : 1920.0f) / kUnitsPerSize);
}

float HouseAdNetwork::canvasUnitsPerSize() const { return kUnitsPerSize; }

// At a canvas scale of 0.5 one banner unit is 2 * 0.5 = 1 pixel; without a canvas the scale counts
// as 1.
float HouseAdNetwork::PixelsPerUnit() const {
  const Canvas* canvas = root_ ? root_->GetComponent<Canvas>() : nullptr;
  return kUnitsPerSize * (canvas ? canvas->scaleFactor() : 1.0f);
}

HouseAdNetwork::CardKind HouseAdNetwork::cardShowing() const {
  if (!card_) return CardKind::None;
  switch (card_->kind) {
    case State::Kind::Interstitial: return CardKind::Interstitial;
    case State::Kind::Rewarded: return CardKind::Rewarded;
    case State::Kind::AppOpen: return CardKind::AppOpen;
    case State::Kind::Banner: break;
  }
  return CardKind::None;
}

bool HouseAdNetwork::closeButtonShown() const {
  if (!card_) return false;
  // The clock is a sum of frame steps and can end a hair short of the delay, hence the small
  // allowance.
  if (card_->kind == State::Kind::Interstitial) return clock_ - cardOpenedAt_ >= options_.closeButtonDelay - 1e-9;
  return true;  // a video may be closed early (and pays nothing); an app-open card at once
}

// Holds just while the card is up; after closing, the earnedReward event is the game's record of
// it.
bool HouseAdNetwork::rewardEarned() const { return card_ && cardRewarded_; }

double HouseAdNetwork::countdownLeft() const {
  if (!card_ || card_->kind != State::Kind::Rewarded) return 0.0;
  // Opened at 10 with 5 seconds to watch, the countdown stands at 3 when the clock reads 12, and
  // stays at 0 once past 15.
  return std::max(0.0, options_.rewardedSeconds - (clock_ - cardOpenedAt_));
}

// Null while the button may not be pressed yet, so a caller cannot get hold of it before the delay
// is over.
UiButton* HouseAdNetwork::closeButton() const { return card_ && closeButtonShown() ? closeButton_.get() : nullptr; }

int HouseAdNetwork::bannersShown() const {
  // banners_ holds the ones that have loaded and not been destroyed, so a banner still loading is
  // not counted.
  return static_cast<int>(std::count_if(banners_.begin(), banners_.end(), [](const auto& b) { return !b->hidden; }));
}

const std::string& HouseAdNetwork::promotionShown() const {
  // The result is a reference, so the empty answer needs a string that outlives the call.
  // cardTitle_ keeps its last text after closing, which is why card_ decides.
  static const std::string none;
  return card_ ? cardTitle_ : none;
}
