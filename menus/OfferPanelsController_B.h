#pragma once
// The offers, one per app and kept across scene loads with its panels under it: each time the
// main menu starts it shows the next offer not yet claimed, in rotation. The rotation counts
// shows ("OfferIndex"), so when claims shorten the list it carries on from the same count.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "types/OfferId.h"

class OfferPanel;

class OfferPanelsController_B : public Component {
 public:
  static OfferPanelsController_B* instance() { return instance_; }

  std::vector<Ref<OfferPanel>> offers;           // every offer panel, in the scene's order
  std::vector<Ref<OfferPanel>> availableOffers;  // those not yet claimed, in the same order

  void UpdateAvailableOffersStatus();
  void RemoveOffer(const OfferPanel& purchasedOffer);
  // Shows the next unclaimed offer; returns it (null when every offer is claimed).
  OfferPanel* ShowOffer();
  void ShowOffer(OfferId offerId);
  void ShowOffer(const OfferPanel& /*offerToShow*/) const {}  // does nothing, as designed
  bool IsShowingOffer() const;                   // a panel is up
  // Puts away every open panel, neither claimed nor counted: an offer belongs to the menu.
  void HideOffers();

  void OnCreated() override;
  void OnEnabled() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  static inline OfferPanelsController_B* instance_ = nullptr;
  int sceneHandle_ = 0;  // the main scene last seen, to notice when a load replaces it
};
