/*
 * Holds the player's weapon slots and carries out the changes between them. Buttons, keys, the
 * wheel, drops, grenades and the kit's hooks all lead to SelectWeapon, a routine that puts the old
 * weapon away, waits, then shows the chosen slot and hides the rest. OnFrame finishes pending
 * resets and throws, reads input, then refreshes the timers that block input in the frames after.
 * During a switch currentWeapon and CurrentWeaponBehaviorComponent still mean the old weapon until
 * TakeIntoHand replaces them. The grenade flags depend on their order, because SelectWeapon and
 * PutAwayCurrent read them.
 */
#include "mission/PlayerWeapons.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Random.h"
#include "platform/engine/Saturating.h"
#include "platform/engine/SavedState.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/kit/CameraControl.h"
#include "platform/kit/InputReader.h"
#include "platform/kit/Ironsights.h"
#include "platform/kit/KitHooks.h"
#include "platform/kit/PlayerController.h"
#include "platform/kit/Walker.h"
#include "platform/kit/WeaponController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "progress/MenueSelectionStats.h"
#include "progress/SavedKeys.h"

namespace {

constexpr float kPutAwaySeconds = 0.2f;       // the old weapon sinks this long before the new one shows
constexpr float kVerticalDip = -1.2f;         // a long upright weapon has further to sink out of view
constexpr float kDip = -0.4f;
constexpr float kGrenadeShowSeconds = 1.0f;   // a chosen grenade type is held up this long
constexpr float kOffhandReturnHead = 0.5f;    // coming back from a throw, the switch is half over already
constexpr float kRaiseFrom = 0.3f;            // a weapon taken up rises from below its place
constexpr float kDropAhead = 0.25f;           // a dropped weapon leaves just ahead of the eyes
constexpr float kDropBelow = 0.25f;           // and a little below them
constexpr float kDropSpin = 7.0f;             // torque that sends it tumbling

bool Active(const Ref<GameObject>& marker) {
  const GameObject* object = marker.get();
  return object && object->activeInHierarchy();
}

void Trigger(Animator* animator, const char* trigger) {
  if (animator) animator->SetTrigger(trigger);
}

// Picks the sprint animation over the normal switch one, both when a weapon goes away and when it
// comes up.
bool RunsOrLies(const Walker* walker) { return walker && (walker->canRun || walker->prone); }

// The strength is fixed and just the sign is random, so a drop tumbles at full torque one way or
// the other.
float Spin() { return Random::Value() > 0.5f ? kDropSpin : -kDropSpin; }

}  // namespace

// ---------------------------------------------------------------- lifecycle

void PlayerWeapons::OnCreated() { ConnectHooks(); }

void PlayerWeapons::OnDestroyed() {
  DisconnectHooks();
  // Another arsenal may have registered itself since, and its entry must survive this one's end.
  if (Instance() == this) instance_.reset();
}

// The callbacks capture a bare `this`, so each one set here needs its matching Clear in
// DisconnectHooks, or the kit would call into a destroyed arsenal. They are set on creation,
// before OnStarted, so the kit can already reach the arsenal while the scene starts.
void PlayerWeapons::ConnectHooks() {
  KitHooks& hooks = KitHooks::Of(world());
  hooks.selectWeapon.Set(this, [this](int slot) { Select(slot); });
  hooks.dropWeapon.Set(this, [this](int slot) { DropWeapon(slot); });
  hooks.updateTotalWeapons.Set(this, [this] { UpdateTotalWeapons(); });
  hooks.totalWeapons.Set(this, [this] { return totalWeapons; });
  hooks.maxWeapons.Set(this, [this] { return maxWeapons; });
  hooks.currentWeapon.Set(this, [this] { return currentWeapon; });
  // The pin is no longer held once the grenade is gone, so the way back to the old weapon is open.
  hooks.grenadeThrown.Set(this, [this] {
    pullGrenadeState = false;
    // A grenade thrown as the selected weapon needs no way back, so the return is requested just
    // for an off-hand throw. EndOffhandThrow carries it out in the next OnFrame.
    grenadeThrownState = offhandThrowActive;
  });
  hooks.sprintPoseChanged.Set(this, [this](float time) { sprintSwitchTime = time; });
  hooks.actionsCancelled.Set(this, [this](float time) {
    // Noted here and acted on in OnFrame, so the pose is reset once however often the hook fires
    // within a frame.
    cameraToggleState = true;
    cameraToggleTime = time;
  });
  hooks.giveAllWeapons.Set(this, [this] { GiveAllWeaponsAndAmmo(); });
}

void PlayerWeapons::DisconnectHooks() {
  KitHooks& hooks = KitHooks::Of(world());
  hooks.selectWeapon.Clear(this);
  hooks.dropWeapon.Clear(this);
  hooks.updateTotalWeapons.Clear(this);
  hooks.totalWeapons.Clear(this);
  hooks.maxWeapons.Clear(this);
  hooks.currentWeapon.Clear(this);
  hooks.grenadeThrown.Clear(this);
  hooks.sprintPoseChanged.Clear(this);
  hooks.actionsCancelled.Clear(this);
  hooks.giveAllWeapons.Clear(this);
}

void PlayerWeapons::OnStarted() {
  instance_ = this;
  // Settled before the selection below. It can name a weapon the player does not own, which is why
  // ownership is tested again there.
  firstWeapon = SniperLevel() ? kSniperSlot : GetSelectedWeaponIndex(menueStats ? menueStats->selectedGun : nullptr);
  // A sniper level hands out its rifle, whatever the menu equipped.
  if (WeaponController* rifle = SniperLevel() ? SlotController(kSniperSlot) : nullptr) rifle->haveWeapon = true;
  FindPlayerParts();
  // Set ahead of the first Select, because putting a weapon away works on this component.
  CurrentWeaponBehaviorComponent = SlotController(firstWeapon);

  weaponBehaviors.clear();
  for (WeaponController* wc : gameObject().GetComponentsInChildren<WeaponController>(true)) weaponBehaviors.emplace_back(wc);
  aSources.clear();
  // The order of this list matters: WeaponAudio takes the second source as the weapons' own.
  for (AudioSource* source : gameObject().GetComponents<AudioSource>()) aSources.emplace_back(source);
  if (GameObject* player = playerObj.get()) {
    // The weapon change sound gets its own source on the player, apart from the weapon sources
    // that DropWeapon stops and a pause holds.
    AudioSource* source = player->AddComponent<AudioSource>();
    source->spatial = false;
    source->playOnEnable = false;
    aSource = source;
  }
  // Numbers each controller by its slot. This has to run before the grenade's weaponNumber is read
  // below, since that number is then used as a slot index.
  for (int32_t slot = 0; slot < static_cast<int32_t>(weaponOrder.size()); ++slot)
    if (WeaponController* wc = SlotController(slot)) wc->weaponNumber = slot;

  currentGrenade = 0;
  GrenadeWeaponBehaviorComponent = GrenadeController(0);
  if (const WeaponController* grenade = GrenadeWeaponBehaviorComponent.get()) grenadeWeapon = grenade->weaponNumber;

  // Slot 0, the bare hands, needs no ownership and so serves as the start when the first weapon is
  // missing.
  Select(Owned(firstWeapon) ? firstWeapon : 0);

  // The backup weapon is the one the player can always fall back on.
  if (WeaponController* backup = SlotController(backupWeapon)) {
    backup->droppable = false;
    backup->addsToTotalWeaps = false;
  }
  // Counted after the backup's flags are set; otherwise the backup would be part of the total.
  UpdateTotalWeapons();

  // An assigned light is kept; failing that, the first active directional light found is taken.
  if (!sunLightObj)
    for (Light* light : world().FindAllByType<Light>())
      if (light->type == LightType::Directional && light->gameObject().activeInHierarchy()) {
        sunLightObj = &light->gameObject();
        break;
      }

  // Grenades bought or won outside the mission come along every time; throwing never spends the stock.
  if (WeaponController* grenade = GrenadeWeaponBehaviorComponent.get()) {
    grenade->ammo = SaturatingAdd(grenade->ammo, SavedState::Get().GetInt(SavedKeys::PreviousGernades));
    grenade->UpdateAmmoText();
  }
}

// Finds everything through the camera: the camera control names the player, and the player carries
// the input, walker, controller and sights. If no player turns up, InputComponent stays unset and
// InputAllowed then refuses all input.
void PlayerWeapons::FindPlayerParts() {
  myTransform = &transform();
  // The arsenal rides below the player's own camera; a scene without that takes the tagged one.
  CameraControl* control = gameObject().GetComponentInParent<CameraControl>();
  GameObject* camera = control ? &control->gameObject() : world().FindWithTag("MainCamera");
  if (!control && camera) control = camera->GetComponent<CameraControl>();
  mainCamTransform = camera;
  CameraControlComponent = control;
  if (camera && camera->transform().parent()) cameraObj = &camera->transform().parent()->gameObject();
  if (control) playerObj = control->playerObj.get();
  GameObject* player = playerObj.get();
  if (!player) return;
  InputComponent = player->GetComponent<InputReader>();
  FPSWalkerComponent = player->GetComponent<Walker>();
  FPSPlayerComponent = player->GetComponent<PlayerController>();
  IronsightsComponent = player->GetComponent<Ironsights>();
}

void PlayerWeapons::OnAfterFrame() {
  if (const GameObject* camera = mainCamTransform.get()) transform().SetPosition(camera->transform().position());
}

// ---------------------------------------------------------------- slots

GameObject* PlayerWeapons::SlotObject(int32_t slot) const {
  // Out-of-range indexes and empty slots both give null, so the other slot methods can take an
  // index unchecked and test the result alone.
  if (slot < 0 || slot >= static_cast<int32_t>(weaponOrder.size())) return nullptr;
  return weaponOrder[static_cast<size_t>(slot)].get();
}

WeaponController* PlayerWeapons::SlotController(int32_t slot) const {
  const GameObject* object = SlotObject(slot);
  return object ? object->GetComponent<WeaponController>() : nullptr;
}

bool PlayerWeapons::Owned(int32_t slot) const {
  const WeaponController* wc = SlotController(slot);
  return wc && wc->haveWeapon;
}

WeaponController* PlayerWeapons::GrenadeController(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(grenadeOrder.size())) return nullptr;
  const GameObject* object = grenadeOrder[static_cast<size_t>(index)].get();
  return object ? object->GetComponent<WeaponController>() : nullptr;
}

bool PlayerWeapons::GrenadeReady(int32_t index) const {
  const WeaponController* grenade = GrenadeController(index);
  return grenade && grenade->haveWeapon && grenade->ammo > 0;
}

bool PlayerWeapons::SniperLevel() const { return Active(Sniper) || Active(Sniper1) || Active(Sniper2) || Active(Sniper3); }

int32_t PlayerWeapons::GetSelectedWeaponIndex(const CustomGunsDetail* weaponAssetFile) const {
  // The same record, not one of the same name: the menu hands over a pointer into the catalogue.
  for (int32_t slot = 0; slot < static_cast<int32_t>(weaponOrder.size()); ++slot)
    if (const WeaponController* wc = SlotController(slot); wc && wc->weaponRecord == weaponAssetFile) return slot;
  // No match gives the backup's slot instead of an invalid index, so callers can pass the result
  // straight on.
  return backupWeapon;
}

// Starts at 1 because slot 0 is the bare hands. A player with the backup and two other counted
// weapons has a total of 2, as OnStarted takes the backup out of the count.
void PlayerWeapons::UpdateTotalWeapons() {
  int32_t total = 0;
  for (int32_t slot = 1; slot < static_cast<int32_t>(weaponOrder.size()); ++slot)
    if (const WeaponController* wc = SlotController(slot); wc && wc->haveWeapon && wc->addsToTotalWeaps) ++total;
  totalWeapons = total;
}

void PlayerWeapons::GiveAllWeaponsAndAmmo() {
  for (const Ref<WeaponController>& ref : weaponBehaviors)
    if (WeaponController* wc = ref.get()) {
      wc->haveWeapon = true;
      wc->ammo = wc->maxAmmo;
      wc->UpdateAmmoText();
    }
  // The pickups ask for the total before making room; it has to count the new weapons.
  UpdateTotalWeapons();
}

AudioSource* PlayerWeapons::WeaponAudio() const { return aSources.size() > 1 ? aSources[1].get() : nullptr; }

Animator* PlayerWeapons::AnimatorOf(const GameObject* object) { return object ? object->GetComponent<Animator>() : nullptr; }

// ---------------------------------------------------------------- on-screen buttons

void PlayerWeapons::Select(int32_t slot) { StartRoutine(SelectWeapon(slot, false, false)); }

void PlayerWeapons::SelectPrimayWeapon() {
  const int32_t slot = GetSelectedWeaponIndex(menueStats ? menueStats->selectedGun : nullptr);
  // SelectWeapon turns down a weapon the player does not have, so ownership is granted first.
  if (WeaponController* wc = SlotController(slot)) wc->haveWeapon = true;
  Select(slot);
}

void PlayerWeapons::SecondryWeapon() { Select(backupWeapon); }

void PlayerWeapons::SelectKnife() { Select(kKnifeSlot); }

// ---------------------------------------------------------------- every frame

void PlayerWeapons::OnFrame() {
  // The first two calls finish what a hook asked for and come before input, so new input meets
  // settled state. UpdateTimers comes after it, so a switch started in this frame already blocks
  // the input of the next.
  if (cameraToggleState) ResetAfterCameraToggle();
  if (grenadeThrownState) EndOffhandThrow();
  if (InputAllowed()) ReadInput();
  ReleaseDropsOutOfReach();
  UpdateTimers();
  HoldAudioForPause();
}

void PlayerWeapons::ResetAfterCameraToggle() {
  WeaponController* current = CurrentWeaponBehaviorComponent.get();
  CurWeaponObjAnimatorComponent = AnimatorOf(SlotObject(currentWeapon));
  Trigger(CurWeaponObjAnimatorComponent.get(), "IdleForward");
  if (CameraControl* control = CameraControlComponent.get()) control->animationAngles = glm::vec3(0.0f);
  if (current) {
    current->gunAngleTarget = glm::vec3(0.0f);
    if (current->bulletsToReload <= 1 && currentWeapon != 0) Trigger(current->weaponAnimator.get(), "Neutral");
    if (Animator* camera = current->cameraAnimator.get()) {
      camera->speed = 1.0f;
      camera->SetTrigger("CamIdle");
    }
  }
  cameraToggleState = false;
}

void PlayerWeapons::EndOffhandThrow() {
  // Started while offhandThrowActive is still set, because PutAwayCurrent reads it to keep the
  // change silent. It is clear again by the time TakeIntoHand passes it to InitializeWeapon.
  StartRoutine(SelectWeapon(prevWepToGrenIndex, false, true));
  pullGrenadeState = false;
  grenadeThrownState = false;
  offhandThrowActive = false;
}

bool PlayerWeapons::InputAllowed() const {
  // Shuts out input while the level settles, while time stands still and while a switch is
  // running, so two SelectWeapon routines are not started from keys on top of each other.
  if (Time::timeSinceLevelLoad() <= kInputSettleSeconds || Time::timeScale() <= 0.0f || switching) return false;
  const InputReader* input = InputComponent.get();
  if (!input || input->toggleCameraHold) return false;
  if (const Walker* walker = FPSWalkerComponent.get()) {
    if (!walker->grounded && walker->sprintActive) return false;
    if (walker->holdingObject) return false;
  }
  // A dying player's weapon may still be firing; the death drop must not wait for it.
  const PlayerController* player = FPSPlayerComponent.get();
  // Anything below one hit point counts as dying, so 0.5 left is already enough for the death
  // drop.
  const bool dying = player && player->hitPoints < 1.0f;
  const WeaponController* current = CurrentWeaponBehaviorComponent.get();
  return !(current && current->shooting() && !dying);
}

void PlayerWeapons::ReadInput() {
  SelectGrenadeType();
  StartOffhandThrow();
  // The sprint pose change holds back drops and weapon choice. The grenade keys have been read by
  // then and still work.
  if (sprintSwitching) return;
  ReadDropAndSelection();
}

void PlayerWeapons::SelectGrenadeType() {
  const InputReader& input = *InputComponent;
  if (!input.selectGrenPress || displayingGrenade || grenadeOrder.empty()) return;
  // Steps one type at a time and stays put when the next is not ready. With three types, 0 goes to
  // 1 and 2 wraps to 0; if type 1 is empty, the choice stays at 0 even though type 2 may be ready.
  const int32_t last = static_cast<int32_t>(grenadeOrder.size()) - 1;
  if (currentGrenade >= last) {
    if (GrenadeReady(0)) currentGrenade = 0;
  } else if (GrenadeReady(currentGrenade + 1)) {
    ++currentGrenade;
  }
  GrenadeWeaponBehaviorComponent = GrenadeController(currentGrenade);
  const WeaponController* grenade = GrenadeWeaponBehaviorComponent.get();
  if (!grenade || !grenade->haveWeapon || grenade->ammo <= 0) return;
  grenadeWeapon = grenade->weaponNumber;
  // The weapon to come back to must be noted before the switch replaces it. displayingGrenade is
  // also set ahead of the switch, since it silences the change sound and keeps a second press or a
  // throw from cutting in.
  prevWepToGrenIndex = currentWeapon;
  displayingGrenade = true;
  grenDisplayTime = Time::time();
  StartRoutine(SelectWeapon(grenadeWeapon, true, false));
  StartRoutine(DisplayGrenadeSwitch());
}

void PlayerWeapons::StartOffhandThrow() {
  const InputReader& input = *InputComponent;
  const WeaponController* grenade = GrenadeWeaponBehaviorComponent.get();
  if (currentWeapon == grenadeWeapon || !grenade || grenade->ammo <= 0 || displayingGrenade) return;
  // pullGrenadeState stays set until the grenade has left, so holding the button down starts one
  // throw, not one per frame.
  if (!input.grenadeHold || pullGrenadeState) return;
  if (const CameraControl* control = CameraControlComponent.get(); control && control->rotating) return;
  // A grenade that cannot come into hand would leave the pin "pulled" and every switch refused.
  if (!grenade->haveWeapon) return;
  if (const Walker* walker = FPSWalkerComponent.get(); walker && walker->hideWeapon) return;
  if (WeaponController* current = CurrentWeaponBehaviorComponent.get()) current->CancelPull();
  // Must precede the switch: it mutes the change sound and tells InitializeWeapon that the grenade
  // comes up for a throw.
  offhandThrowActive = true;
  prevWepToGrenIndex = currentWeapon;
  StartRoutine(SelectWeapon(grenadeWeapon, true, false));
  // Set after the switch has been started, because SelectWeapon refuses to run while this flag is
  // up.
  pullGrenadeState = true;
  grenadeThrownState = false;
}

void PlayerWeapons::ReadDropAndSelection() {
  const InputReader& input = *InputComponent;
  const WeaponController* current = CurrentWeaponBehaviorComponent.get();
  const Walker* walker = FPSWalkerComponent.get();
  const bool sprinting = walker && walker->sprintActive;
  // Bare hands cannot be dropped, and a pulled pin or a sprint holds the drop back.
  if ((input.dropPress || input.padDown) && currentWeapon != 0 && !pullGrenadeState && !sprinting && current &&
      current->droppable && !current->dropWillDupe)
    DropWeapon(currentWeapon);
  DeathDrop();
  if (Time::timeScale() > 0.0f) Cycle();
  DirectSelection();
}

void PlayerWeapons::DeathDrop() {
  const PlayerController* player = FPSPlayerComponent.get();
  if (!player || player->hitPoints >= 1.0f || deadDropped) return;
  if (WeaponController* current = CurrentWeaponBehaviorComponent.get()) {
    // Whatever the player held goes down with them, even the backup.
    current->droppable = true;
    if (const GameObject* flash = current->muzzleFlash.get())
      if (MeshRenderer* renderer = flash->GetComponent<MeshRenderer>()) renderer->SetEnabled(false);
  }
  // Makes the drop happen once and has to be set before DropWeapon, which reads it to loosen the
  // throw, let even the backup go and end with bare hands.
  deadDropped = true;
  DropWeapon(currentWeapon);
}

void PlayerWeapons::Cycle() {
  const InputReader& input = *InputComponent;
  const CameraControl* control = CameraControlComponent.get();
  const bool wheelFree = !control || !control->rotating;  // a finger turning the view is not a wheel
  if ((input.mouseWheel < 0.0f && wheelFree) || input.selectPrevPress || input.padLeft) return CyclePrevious();
  // The dropWeapon flag acts like a press of "next": after a drop that leaves another counted
  // weapon, the following one is taken up by itself. SelectWeapon clears the flag.
  if ((input.mouseWheel > 0.0f && wheelFree) || input.selectNextPress || input.padRight || (dropWeapon && totalWeapons != 0))
    CycleNext();
}

bool PlayerWeapons::CycleCandidate(int32_t slot, bool skipBackup) const {
  const WeaponController* wc = SlotController(slot);
  if (!wc || !wc->haveWeapon || !wc->cycleSelect || slot == currentWeapon) return false;
  return !(skipBackup && slot == backupWeapon);
}

void PlayerWeapons::CyclePrevious() {
  // Searches down from the current slot, then again from the top. With slots 1 and 3 owned out of
  // 0 to 4, slot 3 leads to 1; from 1 nothing lower qualifies, so the second pass starts at 4 and
  // finds 3.
  const int32_t last = static_cast<int32_t>(weaponOrder.size()) - 1;
  if (currentWeapon != 0)
    for (int32_t slot = currentWeapon; slot >= 0; --slot)
      if (CycleCandidate(slot, false)) return Select(slot);
  for (int32_t slot = last; slot >= 0; --slot)
    if (CycleCandidate(slot, false)) return Select(slot);
}

void PlayerWeapons::CycleNext() {
  // Right after a drop the next weapon is a real one, not the pistol everybody carries.
  const bool skipBackup = dropWeapon;
  const int32_t last = static_cast<int32_t>(weaponOrder.size()) - 1;
  if (currentWeapon < last)
    for (int32_t slot = currentWeapon; slot <= last; ++slot)
      if (CycleCandidate(slot, skipBackup)) return Select(slot);
  // The last slot needs no second look: either the first loop has tried it or it is the one in
  // hand.
  for (int32_t slot = 0; slot < last; ++slot)
    if (CycleCandidate(slot, skipBackup)) return Select(slot);
}

void PlayerWeapons::DirectSelection() {
  const InputReader& input = *InputComponent;
  // Key numbers are slot numbers. With six slots the last is 5, so key 3 asks for slot 3 and key 7
  // does nothing. The lowest pressed key wins, and holstering goes before all of them.
  const int32_t last = static_cast<int32_t>(weaponOrder.size()) - 1;
  int32_t wanted = -1;
  if (input.holsterPress) {
    wanted = 0;
  } else {
    for (int32_t number = 1; number <= InputReader::kSelectKeys; ++number)
      if (input.SelectPress(number)) {
        if (last >= number) wanted = number;
        break;
      }
  }
  if (wanted < 0 || wanted == currentWeapon) return;
  Select(wanted);
}

void PlayerWeapons::UpdateTimers() {
  const float now = Time::time();
  // The flags are worked out afresh from start times each frame, so moving a start time back
  // shortens the block. TakeIntoHand does this after a throw.
  switching = now < switchTime + kSwitchSeconds;
  if (displayingGrenade && now > grenDisplayTime + kGrenadeDisplaySeconds) displayingGrenade = false;
  sprintSwitching = now < sprintSwitchTime + kSprintSwitchSeconds;
}

void PlayerWeapons::HoldAudioForPause() {
  AudioSource* audio = WeaponAudio();
  if (!audio) return;
  // audioPaused records that the pause was made here, so a source that was silent when time
  // stopped is not started when it runs again.
  if (Time::timeScale() > 0.0f) {
    if (!audioPaused) return;
    audio->UnPause();
    audioPaused = false;
    return;
  }
  if (audioPaused || !audio->isPlaying()) return;
  audio->Pause();
  audioPaused = true;
}

// ---------------------------------------------------------------- switching

Routine PlayerWeapons::SelectWeapon(int32_t index, bool isOffhandThrow, bool endOffhandThrow) {
  // Works in two halves. Before the wait the checks are made and the old weapon is put away; after
  // it the chosen slot is shown and the others are hidden. Both animators are looked up first
  // because PutAwayCurrent plays on them.
  CameraAnimatorComponent = AnimatorOf(mainCamTransform.get());
  WeaponObjAnimatorComponent = AnimatorOf(SlotObject(currentWeapon));
  // Cleared even when the switch is refused below, or Cycle would ask for the next weapon again
  // every frame after a drop.
  dropWeapon = false;
  const WeaponController* chosen = SlotController(index);
  if (!chosen || (!chosen->haveWeapon && index != 0)) co_return;
  // A weapon kept out of the cycle, as a grenade may be, can be reached just by an off-hand call.
  if (!chosen->cycleSelect && !isOffhandThrow) co_return;
  if (const Walker* walker = FPSWalkerComponent.get(); walker && walker->hideWeapon) co_return;
  if (pullGrenadeState) co_return;  // the pin is out: the grenade has to go first

  // Taking up a real weapon strips the bare hands of ownership, which drops slot 0 out of cycling.
  // They can still be chosen directly, as the check above exempts slot 0.
  if (index != 0)
    if (WeaponController* emptyHand = SlotController(0)) emptyHand->haveWeapon = false;
  PutAwayCurrent();
  // While the level settles there is no dip and no wait, so the first weapon is simply there.
  if (Time::timeSinceLevelLoad() > kInputSettleSeconds) {
    const WeaponController* current = CurrentWeaponBehaviorComponent.get();
    if (Ironsights* sights = IronsightsComponent.get())
      sights->switchMove = current && current->verticalWeapon && !isOffhandThrow ? kVerticalDip : kDip;
    co_await Seconds{kPutAwaySeconds};
  }
  for (int32_t slot = 0; slot < static_cast<int32_t>(weaponOrder.size()); ++slot) {
    if (slot == index) {
      TakeIntoHand(index, endOffhandThrow);
    } else if (GameObject* object = SlotObject(slot)) {
      HideSlot(*object);
    }
  }
}

void PlayerWeapons::PutAwayCurrent() {
  if (PlayerController* player = FPSPlayerComponent.get()) player->zoomed = false;
  WeaponController* current = CurrentWeaponBehaviorComponent.get();
  Ironsights* sights = IronsightsComponent.get();
  if (current) {
    if (current->useLight) {
      if (MeshRenderer* cone = current->lightConeMesh.get()) cone->SetEnabled(false);
      if (Light* spot = current->spotlightObj.get()) spot->SetEnabled(false);
      if (Light* glow = current->pointLightObj.get()) glow->SetEnabled(false);
    }
    // A reload cut short keeps what it loaded; the pose goes back to neutral.
    if (current->bulletsToReload != current->bulletsPerClip && sights && sights->reloading) {
      Trigger(current->weaponAnimator.get(), "Neutral");
      current->bulletsReloaded = 0;
    }
    if (sights) sights->reloading = false;
    current->StopReload();
  }
  // Starts the period in which UpdateTimers reports a switch and InputAllowed refuses input.
  switchTime = Time::time();
  if (Time::timeSinceLevelLoad() > kSoundSettleSeconds) {
    // A grenade drawn for a throw or shown for its type comes up silently.
    if (AudioSource* source = aSource.get(); source && changesnd && !offhandThrowActive && !displayingGrenade) {
      source->volume = 1.0f;
      source->PlayOneShot(changesnd);
    }
    if (Animator* camera = CameraAnimatorComponent.get()) {
      camera->speed = 1.0f;
      camera->SetTrigger("CamSwitch");
    }
  }
  Animator* away = WeaponObjAnimatorComponent.get();
  // Triggers go to an animator whose object is active; a slot already hidden is left alone.
  if (!away || !away->gameObject().activeInHierarchy()) return;
  if (RunsOrLies(FPSWalkerComponent.get())) {
    away->SetTrigger("SprintBack");
    if (current) current->sprintAnimState = true;
  } else {
    away->SetTrigger("Switch");
  }
}

void PlayerWeapons::HideSlot(GameObject& slot) {
  slot.transform().SetPosition(transform().position());
  CurWeaponObjAnimatorComponent = AnimatorOf(&slot);
  // The pose has to be triggered while the slot is still active, so deactivation comes last.
  if (Animator* animator = CurWeaponObjAnimatorComponent.get(); animator && slot.activeInHierarchy()) {
    animator->SetTrigger("SprintBack");
    if (WeaponController* inHand = CurrentWeaponBehaviorComponent.get()) inHand->sprintAnimState = true;
  }
  if (WeaponController* wc = slot.GetComponent<WeaponController>()) wc->sprintState = true;
  slot.SetActive(false);
}

void PlayerWeapons::TakeIntoHand(int32_t index, bool endOffhandThrow) {
  GameObject* slot = SlotObject(index);
  WeaponController* wc = SlotController(index);
  if (!slot || !wc) return;
  CurWeaponObjAnimatorComponent = AnimatorOf(slot);
  if (Ironsights* sights = IronsightsComponent.get()) sights->SetGun(slot, wc);
  if (PlayerController* player = FPSPlayerComponent.get()) player->weaponController = wc;
  if (CameraControl* control = CameraControlComponent.get()) control->gun = slot;
  CurrentWeaponBehaviorComponent = wc;
  slot->SetActive(true);
  if (endOffhandThrow) {
    wc->offhandThrow = true;
    // Returning from a throw at 20.0 s stores 19.5, so input opens half a second sooner than after
    // an ordinary switch.
    switchTime = Time::time() - kOffhandReturnHead;
  }
  // Runs once the slot is active and the sights, player and camera already point to this weapon.
  wc->InitializeWeapon(offhandThrowActive);
  currentWeapon = index;
  glm::vec3 place = slot->transform().localPosition();
  // Doubles the local height and takes off 0.3 more: a weapon at -0.2 starts at -0.7.
  place.y = place.y * 2.0f - kRaiseFrom;
  slot->transform().SetLocalPosition(place);
  Animator* animator = CurWeaponObjAnimatorComponent.get();
  if (Time::timeSinceLevelLoad() <= kInputSettleSeconds) return Trigger(animator, "IdleForward");
  // Takes back the dip that SelectWeapon gave the sights before its wait.
  if (Ironsights* sights = IronsightsComponent.get()) sights->switchMove = 0.0f;
  if (RunsOrLies(FPSWalkerComponent.get())) {
    Trigger(animator, "SprintBack");
    wc->sprintAnimState = true;
  } else {
    Trigger(animator, "SwitchReverse");
  }
}

Routine PlayerWeapons::DisplayGrenadeSwitch() {
  // Counted from the key press. The grenade comes up after the 0.2 s put-away, so about 0.8 s of
  // showing remain before the way back begins.
  co_await Seconds{kGrenadeShowSeconds};
  StartRoutine(SelectWeapon(prevWepToGrenIndex, false, true));
}

// ---------------------------------------------------------------- drops

void PlayerWeapons::DropWeapon(int32_t weapon) {
  WeaponController* wc = SlotController(weapon);
  if (!wc || !wc->haveWeapon) return;
  // Given up first, so the recount below and the search for a next weapon both leave it out.
  wc->haveWeapon = false;
  if (AudioSource* audio = WeaponAudio()) audio->Stop();
  const float impulse = DropImpulse();
  // Asks Cycle to take up the next weapon. Bare hands do not set it, and the backup does so just
  // in death.
  if (currentWeapon != 0 && (deadDropped || currentWeapon != backupWeapon)) dropWeapon = true;
  UpdateTotalWeapons();
  SpawnDrop(*wc, impulse);

  if (deadDropped) return Select(0);
  // With a counted weapon left, nothing is selected here and Cycle picks the next one. Holding
  // slots 3 and 5 besides the backup, dropping 3 leaves a total of 1 and leads to 5; dropping 5
  // then leaves 0 and goes on to the backup.
  if (totalWeapons != 0 || currentWeapon == 0 || currentWeapon == backupWeapon) return;
  // Nothing counted is left: the pistol, if the player has it and is not about to die, else bare hands.
  const WeaponController* backup = SlotController(backupWeapon);
  const PlayerController* player = FPSPlayerComponent.get();
  const bool toBackup = backup && backup->haveWeapon && (!player || player->hitPoints > 1.0f);
  Select(toBackup ? backupWeapon : 0);
}

// A living player throws with 8 moving forward, 4 standing and 2 moving back; a dead one with 4 or
// 2. A missing walker counts as standing.
float PlayerWeapons::DropImpulse() const {
  const Walker* walker = FPSWalkerComponent.get();
  const int forward = walker ? walker->inputY : 0;
  // A falling body lets go; a living hand throws, harder when running into it.
  if (deadDropped) return forward > 0 ? 4.0f : 2.0f;
  if (forward > 0) return 8.0f;
  return forward < 0 ? 2.0f : 4.0f;
}

void PlayerWeapons::SpawnDrop(const WeaponController& weapon, float impulse) {
  // Without a prefab the weapon still leaves the player, but nothing appears in the world.
  if (weapon.weaponDropObj.empty() || !world().HasPrefab(weapon.weaponDropObj)) return;
  const GameObject* player = playerObj.get();
  const GameObject* camera = mainCamTransform.get();
  if (!player || !camera) return;
  const CameraControl* control = CameraControlComponent.get();
  // In third person the camera hangs away from the body, so the drop starts from the player
  // instead.
  const glm::vec3 from = control && control->thirdPerson ? player->transform().position() : camera->transform().position();
  const glm::vec3 forward = player->transform().forward();
  GameObject* drop = world().Instantiate(weapon.weaponDropObj);
  if (!drop) return;
  drop->transform().SetPositionAndRotation(from + forward * kDropAhead - glm::vec3(0.0f, kDropBelow, 0.0f),
                                           camera->transform().rotation());
  drop->SetActive(true);
  // Comes before the push, as the drop starts within reach of the player's own colliders and would
  // knock against them.
  HoldBackDrop(*drop);
  PhysicsBody* body = drop->GetComponent<PhysicsBody>();
  if (!body) return;
  body->AddImpulse(forward * impulse);
  body->AddRelativeTorqueImpulse({0.0f, Spin(), 0.0f});
  body->AddRelativeTorqueImpulse({Spin(), 0.0f, 0.0f});
}

void PlayerWeapons::HoldBackDrop(GameObject& drop) {
  IgnorePlayer(drop, true);
  // The oldest drop gives up its place; by then the player has long left it behind.
  if (GameObject* oldest = heldBackDrops_.back().get()) IgnorePlayer(*oldest, false);
  // Shifts from the back so that no entry is overwritten before it has moved. With three places,
  // A, B, C and a new D end as D, A, B, after C has been released.
  for (size_t i = heldBackDrops_.size() - 1; i > 0; --i) heldBackDrops_[i] = heldBackDrops_[i - 1];
  heldBackDrops_.front() = &drop;
}

void PlayerWeapons::ReleaseDropsOutOfReach() {
  const GameObject* player = playerObj.get();
  if (!player) return;
  const glm::vec3 at = player->transform().position();
  for (Ref<GameObject>& held : heldBackDrops_) {
    GameObject* drop = held.get();
    if (!drop) continue;
    glm::vec3 apart = drop->transform().position() - at;
    // Height is ignored, so a drop that falls from a ledge to a spot straight below still counts
    // as near.
    apart.y = 0.0f;
    if (glm::length(apart) <= kDropReach) continue;
    IgnorePlayer(*drop, false);
    // Leaves a gap in the list, which is harmless because both loops over it and HoldBackDrop
    // accept empty places.
    held.reset();
  }
}

void PlayerWeapons::IgnorePlayer(GameObject& drop, bool ignore) const {
  GameObject* player = playerObj.get();
  if (!player) return;
  // Collision is set pair by pair, so three player colliders and two on the drop take six calls.
  // Both ways must cover the same pairs, or part of the drop would go on passing through the
  // player.
  for (Collider* mine : player->GetComponentsInChildren<Collider>(true))
    for (Collider* its : drop.GetComponentsInChildren<Collider>(true)) its->IgnoreCollision(*mine, ignore);
}
