/*
 * Shows one weapon statistic and its next upgrade as two bars with texts. ValuesOf turns the
 * weapon's figures into ratios and strings, SetStats limits and writes them, and UpdateValuesOnUI
 * then sets the step's colour and the price by whether an upgrade is available.
 */
#include "menus/GunUpdateComponentUI.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FloatChars.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiText.h"
#include "progress/CustomGunsDetail.h"
#include "progress/MenueSelectionStats.h"

namespace {

// What one statistic shows: the two bar lengths and the two texts.
struct RowValues {
  // Both ratios are unlimited here and may exceed 1; BarLength cuts them when they are drawn.
  float current = 0;
  float next = 0;
  std::string value;
  std::string step;
};

std::string IntText(int32_t value) { return std::to_string(value); }

// Zoom and stability get better as they fall, so their bars are target over current.
bool ValuesOf(const CustomGunsDetail& g, UpdateComponentType type, RowValues& out) {
  using F = GunUpdateComponentUI;
  switch (type) {
    case UpdateComponentType::Zoom:
      // The step is added to the target, not taken from the divisor: target 20, zoom 40 and step 5
      // give bars of 20/40 = 0.5 and 25/40 = 0.625.
      out = {g.maxFOV / g.GetZoom(), (g.maxFOV + g.updatedFovAmount) / g.GetZoom(), F::FloatText(g.maxFOV) + "/" + F::FloatText(g.GetZoom()),
             "+" + F::FloatText(g.updatedFovAmount)};
      return true;
    case UpdateComponentType::Damage: {
      // Made a float before dividing, as whole-number division would drop the fraction: damage 30
      // of 120 with a step of 15 gives 0.25 and 0.375, shown as "30/120" and "+15".
      const float max = static_cast<float>(g.maxdamage);
      out = {static_cast<float>(g.Getdamage()) / max, static_cast<float>(g.Getdamage() + g.upatatedDamageAmount) / max,
             IntText(g.Getdamage()) + "/" + IntText(g.maxdamage), "+" + IntText(g.upatatedDamageAmount)};
      return true;
    }
    case UpdateComponentType::BulletsPerClip: {
      const float max = static_cast<float>(g.maxBulletsPerClip);
      // The second ratio can pass the end: 24 of 30 with a step of 10 gives 0.8 and about 1.13,
      // which is drawn as a full bar.
      out = {static_cast<float>(g.GetBuleltsPerClip()) / max,
             static_cast<float>(g.GetBuleltsPerClip() + g.updateBulletsPerClipAmount) / max,
             IntText(g.GetBuleltsPerClip()) + "/" + IntText(g.maxBulletsPerClip), "+" + IntText(g.updateBulletsPerClipAmount)};
      return true;
    }
    case UpdateComponentType::Stability:
      out = {g.maxStabilityAmount / g.GetStability(), (g.maxStabilityAmount + g.udpatedStablityAmount) / g.GetStability(),
             F::FloatText(g.GetStability()) + "/" + F::FloatText(g.maxStabilityAmount), "+" + F::FloatText(g.udpatedStablityAmount)};
      return true;
    default:
      return false;  // ammunition and fire rate keep what the scene shows
  }
}

// A bar's length: the clamp shows an unbounded ratio (a zero divisor) as a full bar.
float BarLength(float ratio) { return std::isnan(ratio) ? 0.0f : std::clamp(ratio, 0.0f, 1.0f); }

}  // namespace

std::string GunUpdateComponentUI::FloatText(float value) { return FloatChars(value, 7); }

// Without stats or a selected weapon this passes null, and the row keeps what it showed before.
void GunUpdateComponentUI::OnEnabled() { UpdateValuesOnUI(menueStats ? menueStats->selectedGun : nullptr); }

void GunUpdateComponentUI::UpdateValuesOnUI(const CustomGunsDetail* gunDetails) const {
  if (!gunDetails) return;
  // When ValuesOf returns false only the bars and value texts are left alone; the colour and price
  // below are still updated.
  if (RowValues v; ValuesOf(*gunDetails, gunComponenType, v)) SetStats({v.current, 1.0f}, {v.next, 1.0f}, v.value, v.step);
  const bool available = gunDetails->isUpdateAvailable(gunComponenType);
  if (UiText* step = availableUpdate.get()) step->color = available ? updateAvailableColor : updateUnavailableColor;
  if (UiText* price = upgradePrice.get())
    price->text = available ? std::to_string(gunDetails->GetUpdatePrice(gunComponenType)) : "Max";
}

void GunUpdateComponentUI::SetStats(glm::vec2 currentBarScale, glm::vec2 maxBarScale, const std::string& currentValueText,
                                    const std::string& updateAvailabeValue) const {
  // Only the length is limited; the height is used as given. A ratio of 0/0 is not a number and
  // would pass through std::clamp unchanged, so BarLength turns it into an empty bar first.
  if (UiBox* bar = currentCapacitybar.get()) bar->transform().SetLocalScale({BarLength(currentBarScale.x), currentBarScale.y, 0});
  if (UiBox* bar = currentMaxCapacityBar.get()) bar->transform().SetLocalScale({BarLength(maxBarScale.x), maxBarScale.y, 0});
  if (UiText* text = currentValue.get()) text->text = currentValueText;
  if (UiText* text = availableUpdate.get()) text->text = updateAvailabeValue;
}
