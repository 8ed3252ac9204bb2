#pragma once
// The shop panel: five tabs and a row of tab buttons. Each time it is shown it opens the tab
// that GameUtils names (gold); a tapped tab button is highlighted and the others are not.
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "types/ShopScreenType.h"

class ShopScreen;
class UiButton;

class ShopPanelController : public Component {
 public:
  std::vector<Ref<ShopScreen>> shopScreens;     // every tab, in the panel's order
  std::vector<Ref<UiButton>> selectionButtons;  // the tab buttons
  glm::vec4 selectionSprite{0.95f, 0.70f, 0.20f, 1.0f};    // colour of the selected tab button
  glm::vec4 deselectionSprite{0.20f, 0.24f, 0.30f, 1.0f};  // colour of the others

  void OpenScreen(ShopScreenType shopScreenType);
  void OpenShopScreen(const ShopScreen& screenToOpen);
  void ButtonSelected(const UiButton& Selectedbutton);
  ShopScreenType openScreen() const { return open_; }

  void OnEnabled() override;

 private:
  ShopScreenType open_ = ShopScreenType::Gold;  // the tab shown last
};
