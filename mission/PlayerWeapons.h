#pragma once
// The player's weapons during a mission: the ordered slots of the shooter kit's weapon
// controllers, the first weapon taken from the menu's choice, switching with its poses and sound
// (cycling, numbers, holster), grenade types and the off-hand throw, drops on request and at
// death, and the weapon audio held while the game is paused. It also carries the scene-variant
// markers the enemy marksmen read.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

class Animator;
class AudioClip;
class AudioSource;
class CameraControl;
class CustomGunsDetail;
class InputReader;
class Ironsights;
class MenueSelectionStats;
class PlayerController;
class Walker;
class WeaponController;

class PlayerWeapons : public Component {
 public:
  static constexpr int32_t kSniperSlot = 4;            // the rifle of sniper levels
  static constexpr int32_t kKnifeSlot = 2;
  static constexpr float kSwitchSeconds = 0.87f;       // input waits this long after a switch begins
  static constexpr float kGrenadeDisplaySeconds = 2.0f;  // a chosen grenade type blocks the next choice
  static constexpr float kSprintSwitchSeconds = 0.44f; // drops and cycling wait after a sprint pose change
  static constexpr float kInputSettleSeconds = 2.0f;   // the start of a level takes no weapon input
  static constexpr float kSoundSettleSeconds = 1.0f;   // nor plays switch sounds
  static constexpr float kDropReach = 1.5f;            // metres a dropped weapon must be away before it can be taken again

  // The live arsenal, or null; read through a weak handle so a torn-down world leaves none.
  static PlayerWeapons* Instance() { return instance_.get(); }

  MenueSelectionStats* menueStats = nullptr;      // the menu's selection; `selectedGun` picks the first weapon
  Ref<GameObject> Sniper;                         // sniper-level marker: active starts with slot 4
  Ref<GameObject> Sniper1;                        // another sniper-level marker
  Ref<GameObject> Sniper2;                        // another sniper-level marker
  Ref<GameObject> Sniper3;                        // another sniper-level marker
  Ref<GameObject> Environ1;                       // environment marker for the enemy marksmen
  Ref<GameObject> Environ2;                       // environment marker for the enemy marksmen
  Ref<GameObject> Environ3;                       // environment marker for the enemy marksmen
  Ref<GameObject> Environ4;                       // environment marker for the enemy marksmen
  Ref<GameObject> Environ5;                       // environment marker for the enemy marksmen
  Ref<GameObject> Environ6;                       // environment marker for the enemy marksmen
  Ref<GameObject> Environ7;                       // environment marker for the enemy marksmen
  Ref<GameObject> JoyStick;                       // the on-screen joystick; nothing here uses it
  Ref<GameObject> playerObj;                      // the kit's player, from the camera control
  Ref<GameObject> cameraObj;                      // the main camera's parent (its pivot)
  Ref<InputReader> InputComponent;                // the player's input
  Ref<Walker> FPSWalkerComponent;                 // the player's walker
  Ref<PlayerController> FPSPlayerComponent;       // hit points, zoom, the weapon in hand
  Ref<WeaponController> CurrentWeaponBehaviorComponent;  // the weapon in hand
  Ref<Ironsights> IronsightsComponent;            // reload flag, switch dip, the gun in hand
  Ref<CameraControl> CameraControlComponent;      // on the main camera
  Ref<Animator> WeaponObjAnimatorComponent;       // the weapon being put away
  Ref<Animator> CurWeaponObjAnimatorComponent;    // the slot being processed
  Ref<Animator> CameraAnimatorComponent;          // the main camera's
  int32_t firstWeapon = 0;                        // slot chosen at start
  int32_t maxWeapons = 10;                        // counted weapons the pickups may fill up to
  int32_t backupWeapon = 1;                       // the backup (secondary) slot, never dropped by choice
  int32_t grenadeWeapon = 0;                      // slot of the selected grenade type
  int32_t totalWeapons = 0;                       // owned counted weapons, slot 0 left out
  int32_t currentWeapon = 0;                      // slot in hand
  int32_t currentGrenade = 0;                     // index into `grenadeOrder`
  std::vector<Ref<GameObject>> weaponOrder;       // the slots; the index is the slot number
  std::vector<Ref<WeaponController>> weaponBehaviors;  // every controller below the arsenal
  std::vector<Ref<GameObject>> grenadeOrder;      // grenade types, each also a slot; at least one
  Transform* myTransform = nullptr;               // the arsenal object's own pose
  Ref<GameObject> mainCamTransform;               // the main camera
  glm::vec4 waterMuzzleFlashColor{1.0f};          // muzzle flash under water
  float switchTime = 0.0f;                        // game time the last switch began
  float sprintSwitchTime = 0.0f;                  // game time of the last sprint pose change (kit)
  bool switching = false;                         // a switch is in progress
  bool displayingGrenade = false;                 // a grenade type was just chosen and is shown
  float grenDisplayTime = 0.0f;                   // game time that display began
  bool sprintSwitching = false;                   // a sprint pose change is in progress
  bool proneMove = false;                         // carried for the scene; no behaviour
  bool cameraToggleState = false;                 // the kit cancelled the player's actions
  float cameraToggleTime = 0.0f;                  // game time it did (kit)
  bool dropWeapon = false;                        // a weapon was just dropped: cycle on
  bool deadDropped = false;                       // the weapon in hand went at death
  std::shared_ptr<const AudioClip> changesnd;     // the switch sound
  bool audioPaused = false;                       // the weapon audio is held for the pause
  std::vector<Ref<AudioSource>> aSources;         // the arsenal's sources; [1] is the weapon audio
  Ref<AudioSource> aSource;                       // 2-D source on the player for the switch sound
  Ref<GameObject> sunLightObj;                    // the sun
  glm::vec4 shadeColor{1.0f};                     // weapon shading in the shade
  int32_t prevWepToGrenIndex = 0;                 // slot to return to after a grenade
  bool pullGrenadeState = false;                  // an off-hand grenade is being pulled
  bool grenadeThrownState = false;                // the off-hand grenade has left the hand (kit)
  bool offhandThrowActive = false;                // an off-hand throw is under way
  Ref<WeaponController> GrenadeWeaponBehaviorComponent;  // the selected grenade type
  float shellParentTime = 0.5f;                   // shell ejection timing
  float shellDzParentTime = 0.1f;                 // shell ejection timing
  float shellBtParentTime = 0.2f;                 // shell ejection timing

  // Takes slot `index` into hand; the caller starts it on the arsenal (StartRoutine).
  Routine SelectWeapon(int32_t index, bool isOffhandThrow, bool endOffhandThrow);
  void SelectPrimayWeapon();
  void SecondryWeapon();
  void SelectKnife();
  int32_t GetSelectedWeaponIndex(const CustomGunsDetail* weaponAssetFile) const;
  void UpdateTotalWeapons();
  void DropWeapon(int32_t weapon);
  Routine DisplayGrenadeSwitch();
  void GiveAllWeaponsAndAmmo();

  // The object and the controller of a slot, or null when there is no such slot.
  GameObject* SlotObject(int32_t slot) const;
  WeaponController* SlotController(int32_t slot) const;

  void OnCreated() override;
  void OnStarted() override;
  void OnFrame() override;
  void OnAfterFrame() override;
  void OnDestroyed() override;

 private:
  void ConnectHooks();
  void DisconnectHooks();
  void FindPlayerParts();
  bool SniperLevel() const;
  bool Owned(int32_t slot) const;
  WeaponController* GrenadeController(int32_t index) const;
  bool GrenadeReady(int32_t index) const;
  bool CycleCandidate(int32_t slot, bool skipBackup) const;
  bool InputAllowed() const;
  void ResetAfterCameraToggle();
  void EndOffhandThrow();
  void ReadInput();
  void SelectGrenadeType();
  void StartOffhandThrow();
  void ReadDropAndSelection();
  void DeathDrop();
  void Cycle();
  void CyclePrevious();
  void CycleNext();
  void DirectSelection();
  void UpdateTimers();
  void HoldAudioForPause();
  void PutAwayCurrent();
  void TakeIntoHand(int32_t index, bool endOffhandThrow);
  void HideSlot(GameObject& slot);
  void SpawnDrop(const WeaponController& weapon, float impulse);
  void HoldBackDrop(GameObject& drop);
  void ReleaseDropsOutOfReach();
  void IgnorePlayer(GameObject& drop, bool ignore) const;
  float DropImpulse() const;
  void Select(int32_t slot);
  AudioSource* WeaponAudio() const;
  static Animator* AnimatorOf(const GameObject* object);

  static inline Ref<PlayerWeapons> instance_;  // set when started
  // Weapons just dropped, which the player's body passes through until it is out of their reach:
  // the kit's pickup takes a weapon on the first touch, and a drop starts touching the player.
  std::array<Ref<GameObject>, 4> heldBackDrops_;
};
