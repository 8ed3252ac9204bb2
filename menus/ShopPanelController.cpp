/*
 * Shows the shop tabs of one type, hides the others and tints the tab buttons. OnEnabled pairs
 * tabs with buttons by index, so both lists must keep the same order. OpenScreen leaves the tints
 * alone, so a tap also needs ButtonSelected.
 */
#include "menus/ShopPanelController.h"

#include "menus/ShopScreen.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "progress/GameUtils.h"

// The highlight follows the tab that opens, so the button lit is the tab shown.
void ShopPanelController::OnEnabled() {
  OpenScreen(GameUtils::prioritzeShopPanel);
  for (size_t i = 0; i < shopScreens.size() && i < selectionButtons.size(); ++i)
    if (shopScreens[i] && selectionButtons[i] && shopScreens[i]->shopScreenType == open_) ButtonSelected(*selectionButtons[i]);
}

void ShopPanelController::OpenScreen(const ShopScreenType shopScreenType) {
  open_ = shopScreenType;
  // Every tab is visited, so a type that no tab has leaves the panel with none showing.
  for (const Ref<ShopScreen>& screen : shopScreens)
    if (screen) screen->gameObject().SetActive(screen->shopScreenType == shopScreenType);
}

void ShopPanelController::OpenShopScreen(const ShopScreen& screenToOpen) { OpenScreen(screenToOpen.shopScreenType); }

void ShopPanelController::ButtonSelected(const UiButton& Selectedbutton) {
  for (const Ref<UiButton>& button : selectionButtons) {
    if (!button) continue;
    // Buttons are matched by address, not by type.
    if (auto* image = button->gameObject().GetComponent<UiImage>())
      image->color = button.get() == &Selectedbutton ? selectionSprite : deselectionSprite;
  }
}
