#include "menus/OfferPanelsController_B.h"

#include <algorithm>

#include "menus/OfferPanel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SavedState.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"
#include "progress/SavedKeys.h"

// A later copy of the menu brings its own controller: the first one stays, with its panels.
void OfferPanelsController_B::OnCreated() {
  if (instance_ && instance_ != this) {
    world().Destroy(&gameObject());
    return;
  }
  instance_ = this;
  world().KeepAcrossLoads(&transform().root()->gameObject());
}

void OfferPanelsController_B::OnDestroyed() {
  if (instance_ == this) instance_ = nullptr;
}

void OfferPanelsController_B::OnEnabled() {
  availableOffers.clear();
  UpdateAvailableOffersStatus();
}

// Kept across loads, the panels would stay over a mission and take its taps: when another
// scene than the menu becomes the main one, an offer left open goes away.
void OfferPanelsController_B::OnFrame() {
  const Scene* scene = world().activeScene();
  if (!scene || scene->handle() == sceneHandle_) return;
  sceneHandle_ = scene->handle();
  if (scene->name() != "MainMenue") HideOffers();
}

void OfferPanelsController_B::HideOffers() {
  for (const Ref<OfferPanel>& offer : offers)
    if (offer) offer->gameObject().SetActive(false);
}

void OfferPanelsController_B::UpdateAvailableOffersStatus() {
  for (const Ref<OfferPanel>& offer : offers)
    if (offer && offer->IsOfferAvailable()) availableOffers.push_back(offer);
}

void OfferPanelsController_B::RemoveOffer(const OfferPanel& purchasedOffer) {
  std::erase_if(availableOffers, [&](const Ref<OfferPanel>& offer) { return offer.get() == &purchasedOffer; });
}

OfferPanel* OfferPanelsController_B::ShowOffer() {
  SavedState& store = SavedState::Get();
  const int32_t i = store.GetInt(SavedKeys::OfferIndex);
  if (availableOffers.empty()) return nullptr;
  const auto count = static_cast<int32_t>(availableOffers.size());
  OfferPanel* offer = availableOffers[static_cast<size_t>(((i % count) + count) % count)].get();
  if (offer) offer->gameObject().SetActive(true);
  store.SetInt(SavedKeys::OfferIndex, i + 1);
  return offer;
}

void OfferPanelsController_B::ShowOffer(const OfferId offerId) {
  for (const Ref<OfferPanel>& offer : availableOffers)
    if (offer) offer->gameObject().SetActive(offer->CompareOfferID(offerId));
}

bool OfferPanelsController_B::IsShowingOffer() const {
  return std::any_of(offers.begin(), offers.end(),
                     [](const Ref<OfferPanel>& offer) { return offer && offer->gameObject().activeSelf(); });
}
