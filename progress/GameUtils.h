#pragma once
// Requests that outlive a scene: a mission asks the menu, through these, to open a particular
// screen when the menu next starts. They live for the process and are never saved.
#include "types/MenueScreenType.h"
#include "types/ShopScreenType.h"

class GameUtils {
 public:
  static inline bool openSpecialScreenRequest = false;                             // the menu should open specialScreeToOpen
  static inline MenueScreenType specialScreeToOpen = MenueScreenType::UnKnown;     // the screen asked for
  static inline ShopScreenType prioritzeShopPanel = ShopScreenType::Gold;          // shop tab shown first
};
