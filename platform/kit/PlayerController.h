#pragma once
// The player as the rest of the game sees it: hit points and their maximum, damage from an
// attacker (a melee flag shakes the view harder), one death with its sound and notification,
// the zoomed flag with zoom-in and zoom-out notifications, and the weapon in hand. Every frame
// it pushes its health to the HUD hook, and after every frame tells the crosshair hook whether
// to show; both are safe with nobody listening.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Notification.h"
#include "platform/kit/DamageReceiver.h"

class AudioClip;
class AudioSource;
class CameraControl;
class WeaponController;

class PlayerController : public Component, public DamageReceiver {
 public:
  float hitPoints = 100.0f;              // below 1 is dead
  float maximumHitPoints = 100.0f;       // the HUD's full bar; healing stops here
  bool zoomed = false;                   // looking down the sights or through the scope
  bool invulnerable = false;             // takes no damage (cut-scenes, the bullet camera)
  float hitKick = 2.0f;                  // degrees the view jerks on a hit
  float meleeKick = 6.0f;                // and on a melee hit
  Ref<WeaponController> weaponController;  // the weapon in hand
  Ref<CameraControl> cameraControl;      // the main camera's; found below this object
  Ref<GameObject> lastAttacker;          // who hurt the player last
  std::shared_ptr<const AudioClip> dieSnd;   // death cry; from the sound bank when not set
  std::shared_ptr<const AudioClip> painSnd;  // a hit; none by default

  SceneNotification<> onZoomIn;          // zoomed went from false to true
  SceneNotification<> onZoomOut;         // and back
  SceneNotification<> onDeath;           // raised once, after the death sound starts

  bool dead() const { return dead_; }
  void ApplyDamage(float damage, GameObject* attacker, bool isMeleeDamage);
  void HealPlayer(float amount);
  // Back to full health and alive (a team match respawn).
  void RestorePlayer();
  // A scripted camera or move takes the player over: zoom and reload stop, and the arsenal
  // is told to reset its weapon poses.
  void CancelActions();

  // DamageReceiver: grenades and any other hit that reaches the player's colliders.
  void ReceiveDamage(const DamageInfo& hit) override;
  float remainingHitPoints() const override { return hitPoints; }

  void OnStarted() override;
  void OnFrame() override;
  void OnAfterFrame() override;

 private:
  void Die();

  bool dead_ = false;              // the death has happened
  bool reportedZoom_ = false;      // zoomed as last announced
  Ref<AudioSource> audio_;         // 2-D source on this object
};
