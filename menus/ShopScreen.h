#pragma once
// One tab of the shop (gold, diamonds, weapons, gift packs, free stuff): the panel shows the
// tabs of one type at a time.
#include "platform/engine/Component.h"
#include "types/ShopScreenType.h"

class PlayerWallet;

class ShopScreen : public Component {
 public:
  const PlayerWallet* playerWallet = nullptr;        // the wallet its purchases go through
  ShopScreenType shopScreenType = ShopScreenType::Gold;
};
