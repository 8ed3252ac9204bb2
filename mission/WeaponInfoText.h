#pragma once
// The arsenal's figures on the HUD: clip and reserve of the weapon in hand, the grenades left,
// for a moment after a switch the name of the weapon taken up, and a word when the grenade key
// finds no grenade to throw. Reads the arsenal each frame and rewrites a text only when it changed.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class InputReader;
class UiText;
class WeaponController;

class WeaponInfoText : public Component {
 public:
  static constexpr float kNameSeconds = 1.5f;   // game seconds a switch shows the weapon's name
  static constexpr const char* kNoGrenades = "NO GRENADES";

  Ref<UiText> ammoText;        // "clip / reserve"
  Ref<UiText> grenadeText;     // grenades left
  Ref<UiText> weaponNameText;  // the weapon just taken up, or the no-grenade word
  Ref<InputReader> input;      // the player's, for the grenade key

  void OnFrame() override;

 private:
  void ShowNotice(const std::string& text);
  static std::string NameOf(const WeaponController& weapon);

  const WeaponController* shownWeapon_ = nullptr;  // in hand when last looked; identity only
  float noticeUntil_ = -1.0f;                      // game time the notice goes
};
