/*
 * Turns button taps into healing and a timed lock. OnStarted settles the stock and wires the
 * button; each use then takes a kit, heals and starts a routine that alone reopens the button.
 */
#include "mission/MedicationController.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Saturating.h"
#include "platform/kit/PlayerController.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/SavedKeys.h"

void MedicationController::OnStarted() {
  // A damaged store could hold a negative stock; it never takes kits away.
  if (SavedState::HasCurrent()) currentMedics = SaturatingAdd(currentMedics, std::max(0, SavedState::Get().GetInt(SavedKeys::PreviousMedics)));
  buttonComponent = gameObject().GetComponent<UiButton>();
  if (UiButton* button = buttonComponent.get()) button->onClick.AddListener([this] { UseMedicKit(); });
  if (currentMedics <= 0) SetInteractable(false);
  ShowCount();
}

void MedicationController::UseMedicKit() {
  // The method is public, so the stock is checked here as well as by the button's lock.
  if (currentMedics <= 0) return;
  --currentMedics;
  onSuccessfulTake.Raise();
  if (currentMedics == 0) SetInteractable(false);
  // No upper limit is applied: 90 hit points become 130 with the default gain.
  if (PlayerController* player = fpsPlayer.get()) player->hitPoints += healthGain;
  ShowCount();
  StartRoutine(startMedicSuquence());
}

Routine MedicationController::startMedicSuquence() {
  float value = 1.0f;
  if (UiImage* filler = fillerImage.get()) {
    filler->fillAmount = value;
    filler->gameObject().SetActive(true);
  }
  SetInteractable(false);
  while (value >= 0.0f) {
    co_await NextFrame{};
    value -= Time::deltaTime() / kCooldownSeconds;
    if (UiImage* filler = fillerImage.get()) filler->fillAmount = std::max(value, 0.0f);
  }
  // The stock is read again after the cooldown, so the last kit leaves the button locked for good.
  if (currentMedics > 0) SetInteractable(true);
}

void MedicationController::ShowCount() {
  if (UiText* text = totalMedics.get()) text->text = std::to_string(currentMedics);
}

void MedicationController::SetInteractable(bool interactable) {
  if (UiButton* button = buttonComponent.get()) button->interactable = interactable;
}
