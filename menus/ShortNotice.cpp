/*
 * Show starts a countdown that OnFrame runs down in unscaled time, hiding the notice once it
 * reaches zero.
 */
#include "menus/ShortNotice.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiText.h"

void ShortNotice::Show(const std::string& text) {
  if (message) message->text = text;
  if (notice) notice->SetActive(true);
  // A repeated call restarts the full second.
  remaining_ = kSeconds;
}

void ShortNotice::OnFrame() {
  if (remaining_ <= 0) return;
  remaining_ -= Time::unscaledDeltaTime();
  if (remaining_ <= 0 && notice) notice->SetActive(false);
}
