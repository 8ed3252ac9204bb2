#pragma once
// One scrolling list of level buttons: it scrolls its open level into line and shows the
// unlock-all offer button until that offer was bought.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class GameObject;
class UiBox;
class UiScrollView;

class CampaignLevelSelection : public Component {
 public:
  Ref<UiScrollView> scrollRect;      // the list's window
  Ref<UiBox> contentPanel;           // the buttons' row inside it
  Ref<GameObject> unloackAllButton;  // the unlock-all offer
  std::string key;                   // saved-state key of the offer's purchase flag

  void OfferBought() const;
  void ShowOfferButton() const;
  // Scrolls so that `target` lines up with the start of the list, as far as the list reaches.
  void SnapTo(const UiBox& target) const;

  void OnEnabled() override { ShowOfferButton(); }
};
