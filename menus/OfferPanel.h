#pragma once
// One offer's panel: a one-time package claimed with its "Get" button, granted at once (there
// is no payment step) and never offered again once claimed. A level offer opens its levels.
#include "menus/ShopContents.h"
#include "platform/engine/Component.h"
#include "platform/engine/Notification.h"

class PlayerWallet;

class OfferPanel : public Component, public OfferContents {
 public:
  static constexpr float kCloseDelay = 1.5f;  // seconds of game time the claimed panel stays up

  SceneNotification<> onAlreadyPurchase;      // shown for an offer already claimed
  SceneNotification<> onSuccessfulPurchase;   // after a claim
  const PlayerWallet* playerWallet = nullptr; // receives coins and diamonds

  bool IsOfferAvailable() const;
  void SetHasAvailedOffer() const;
  void ExecuteOffer();
  void CloseOffer();
  void BuyRemoveAdd() const;
  bool CompareOfferID(OfferId id) const { return id == offerId; }
  void UnlockLevels() const;

  void OnCreated() override;
  void OnEnabled() override;
};
