#pragma once
// An offer's tile in the shop's gift packs: its "View" button opens the offer while it can still
// be claimed; once claimed the tile says so instead.
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "types/OfferId.h"

class GameObject;
class UiText;

class OfferTile : public Component {
 public:
  OfferId offerId = OfferId::specialoffer;
  Ref<GameObject> viewButton;  // shown while the offer is unclaimed
  Ref<UiText> status;          // "Claimed" once it is

  void OnEnabled() override;
};
