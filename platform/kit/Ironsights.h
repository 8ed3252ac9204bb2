#pragma once
// Aiming down the sights: while the zoom input is held and the weapon allows it, the main
// camera narrows to the weapon's zoom field of view and the weapon slides to its aim position;
// a scoped rifle shows the scope overlay and hides the weapon camera once the zoom has settled.
// It also carries the switch dip (how far a weapon sinks while being changed) and the
// reloading flag of the weapon in hand.
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class Camera;
class InputReader;
class LookController;
class PlayerController;
class Walker;
class WeaponController;

class Ironsights : public Component {
 public:
  float defaultFov = 60.0f;           // the main camera's field of view when not zoomed
  float zoomSpeed = 12.0f;            // how fast the view narrows and widens, per second
  float scopeSettle = 3.0f;           // degrees from the zoom view at which the scope shows
  float switchMove = 0.0f;            // switch dip: metres the weapon sinks, negative down
  bool reloading = false;             // the weapon in hand is reloading
  Ref<GameObject> gunObj;             // the weapon in hand
  Ref<WeaponController> weaponController;  // its controller
  Ref<Camera> mainCamera;             // the view that narrows
  Ref<Camera> weaponCamera;           // draws the weapon; off while looking through a scope
  Ref<GameObject> scopeOverlay;       // the scope picture for scoped rifles
  Ref<PlayerController> player;       // found on the same object
  Ref<InputReader> input;
  Ref<Walker> walker;
  Ref<LookController> look;

  // The arsenal hands over the weapon taken into hand.
  void SetGun(GameObject* gun, WeaponController* controller);
  bool CanZoom() const;
  bool scopeShown() const { return scopeShown_; }
  float currentFov() const;

  void OnStarted() override;
  void OnFrame() override;

 private:
  void PlaceGun(bool zoomed);
  void ShowScope(bool show);

  bool scopeShown_ = false;  // the overlay is up
};
