#pragma once
// One statistic row of the weapon screen: a bar for the current value, a bar behind it for the
// value after one more upgrade step, the value against its target, and the size of the next
// step, coloured by whether a step is left. It shows the record; it changes nothing itself.
#include <glm/glm.hpp>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "types/UpdateComponentType.h"

class CustomGunsDetail;
class MenueSelectionStats;
class UiBox;
class UiText;

class GunUpdateComponentUI : public Component {
 public:
  const MenueSelectionStats* menueStats = nullptr;           // the selected weapon when the row is shown
  UpdateComponentType gunComponenType = UpdateComponentType::None;  // the statistic shown
  Ref<UiBox> currentCapacitybar;                             // bar of the current value
  Ref<UiBox> currentMaxCapacityBar;                          // bar of the value after the next step
  Ref<UiText> currentValue;                                  // current value and target, joined by "/"
  Ref<UiText> availableUpdate;                               // "+" and the next step's size
  glm::vec4 updateAvailableColor{0.4f, 0.85f, 0.4f, 1.0f};   // while a step is left
  glm::vec4 updateUnavailableColor{0.6f, 0.6f, 0.6f, 1.0f};  // once none is
  Ref<UiText> upgradePrice;                                  // coins the next step costs, or "Max"

  void UpdateValuesOnUI(const CustomGunsDetail* gunDetails) const;
  void SetStats(glm::vec2 currentBarScale, glm::vec2 maxBarScale, const std::string& currentValueText,
                const std::string& updateAvailabeValue) const;

  void OnEnabled() override;

  // A float as the row writes it: general form, 7 significant digits ("0.3", "12.5").
  static std::string FloatText(float value);
};
