#pragma once
// An item pack button: grenades or medical kits for coins. What is bought adds to the stock
// every mission starts with ("PreviousGernades", "PreviousMedics"); nothing lowers it. Too few
// coins buys nothing, logs "Not enough Gold" and raises onNotEnoughGold for the notice.
#include "menus/ShopContents.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Notification.h"

class PlayerWallet;
class UiText;

class ItemBundle : public Component, public ItemPackContents {
 public:
  const PlayerWallet* playerWallet = nullptr;  // pays the price
  Ref<UiText> rewardTxt;                       // "+3 Medics"
  Ref<UiText> price;                           // "200  Gold"
  SceneNotification<> onNotEnoughGold;         // the scene shows a short notice

  void BuyPack();
  void OnStarted() override;
};
