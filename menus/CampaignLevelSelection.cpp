#include "menus/CampaignLevelSelection.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SavedState.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiScrollView.h"

void CampaignLevelSelection::OfferBought() const {
  SavedState::Get().SetInt(key, 1);
  ShowOfferButton();
}

void CampaignLevelSelection::ShowOfferButton() const {
  if (GameObject* button = unloackAllButton.get()) button->SetActive(SavedState::Get().GetInt(key) == 0);
}

void CampaignLevelSelection::SnapTo(const UiBox& target) const {
  UiScrollView* scroll = scrollRect.get();
  UiBox* content = contentPanel.get();
  if (!scroll || !content) return;
  Canvas::ForceUpdateCanvases(world());
  const UiBox* window = scroll->gameObject().GetComponent<UiBox>();
  if (!window) return;
  // Both x positions in the window's own space: the content's pivot and the target's.
  const float cx = window->CanvasToLocal(content->worldPivot()).x;
  const float tx = window->CanvasToLocal(target.worldPivot()).x;
  content->anchoredPosition = {cx - tx, content->anchoredPosition.y};
}
