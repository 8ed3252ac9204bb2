#pragma once
// Fades and switches off a whole branch of the interface at once: its opacity multiplies
// every image and text below it (nested groups multiply), and taps go through it when it is
// fully transparent. A group that does not block taps lets the taps on its images and texts
// through to what lies below (the game, under the HUD), while its own buttons and lists still
// take theirs. Not interactable: its buttons ignore taps but still catch them, so nothing
// behind a disabled panel is pressed by accident.
#include "platform/engine/Component.h"

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;        // 0 (hidden) .. 1
  bool blocksTaps = true;    // false: taps pass through all below it but its buttons and lists
  bool interactable = true;  // false: buttons below it do not respond

  bool hidden() const { return alpha <= 0.0f; }
};
