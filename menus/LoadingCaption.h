#pragma once
// The weapon screen's loading screen says what is loading: the chosen level's place and number
// ("Desert, Level-1"), read each time the screen shows.
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class UiText;
class MenueSelectionStats;

class LoadingCaption : public Component {
 public:
  const MenueSelectionStats* selection = nullptr;  // the shared selection, for the chosen level
  Ref<UiText> caption;                             // where the place and level are written

  void OnEnabled() override;
};
