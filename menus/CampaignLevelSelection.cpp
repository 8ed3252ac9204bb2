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
  // Both in the window's own space: the content's origin and the target's near edge, so the
  // whole button comes into line, whatever its pivot.
  const float cx = window->CanvasToLocal(content->worldPivot()).x;
  const float tx = window->CanvasToLocal(target.canvasRect().min).x;
  content->anchoredPosition = {cx - tx, content->anchoredPosition.y};
  scroll->ClampContent();  // never past the list's end
}
