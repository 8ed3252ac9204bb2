/*
 * Counts the fingers holding a button and, after each frame, turns that count and the interactable
 * flag into its graphic's tint.
 */
#include "platform/ui/UiButton.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UiGraphic.h"

void UiButton::Click() {
  if (!interactable || !isActiveAndEnabled()) return;
  onClick.Raise();
}

void UiButton::PointerDown() {
  ++pressCount_;
  onDown.Raise();
}

void UiButton::PointerUp() {
  // A finger lifted after OnDisabled cleared the count is ignored, so the count cannot go negative
  // and onUp is not raised.
  if (pressCount_ == 0) return;
  --pressCount_;
  onUp.Raise();
}

UiGraphic* UiButton::Target() const {
  if (UiGraphic* g = targetGraphic.get()) return g;
  return gameObject().GetComponent<UiGraphic>();
}

void UiButton::OnAfterFrame() {
  UiGraphic* g = Target();
  if (!g) return;
  g->tint = !interactable ? disabledTint : pressed() ? pressedTint : normalTint;
}

void UiButton::OnDisabled() {
  pressCount_ = 0;  // a hidden button is not held, whatever the finger does next
  if (UiGraphic* g = Target()) g->tint = normalTint;
}
