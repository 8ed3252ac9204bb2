/*
 * Reads the offer's saved claim flag whenever the tile is enabled and shows either the button or
 * the status text; a claim made while the tile is up appears at the next enabling.
 */
#include "menus/OfferTile.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SavedState.h"
#include "platform/ui/UiText.h"
#include "progress/SavedKeys.h"

void OfferTile::OnEnabled() {
  const bool claimed = SavedState::Get().GetInt(SavedKeys::Offer(offerId)) != 0;
  if (viewButton) viewButton->SetActive(!claimed);
  if (status) status->text = claimed ? "Claimed" : "";
}
