#pragma once
// Fades and switches off a whole branch of the interface at once: its opacity multiplies
// every image and text below it (nested groups multiply), and taps go through it when it is
// fully transparent or when it does not block taps. Not interactable: its buttons ignore taps
// but still catch them, so nothing behind a disabled panel is pressed by accident.
#include "platform/engine/Component.h"

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;        // 0 (hidden) .. 1
  bool blocksTaps = true;    // false: taps pass through everything below it
  bool interactable = true;  // false: buttons below it do not respond

  bool hidden() const { return alpha <= 0.0f; }
};
