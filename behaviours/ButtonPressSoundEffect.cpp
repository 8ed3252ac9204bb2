#include "behaviours/ButtonPressSoundEffect.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"

void ButtonPressSoundEffect::OnEnabled() {
  // Registered once: a menu panel shown again and again must not click twice per tap.
  if (listener_ && button_) return;
  UiButton* button = gameObject().GetComponent<UiButton>();
  if (!button) return;
  button_ = button;
  listener_ = button->onClick.AddListener([self = Ref<ButtonPressSoundEffect>(this)] {
    if (const ButtonPressSoundEffect* effect = self.get()) effect->PlaySoundOnButtonPress();
  });
}

void ButtonPressSoundEffect::OnDestroyed() {
  if (UiButton* button = button_.get()) button->onClick.RemoveListener(listener_);
}

void ButtonPressSoundEffect::PlaySoundOnButtonPress() const { soundPool(audioClip); }
