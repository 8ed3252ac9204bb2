/*
 * Assembles the first-person player and the weapon pickups from a table with one row per weapon
 * slot. RegisterKitPrefabs gives the world the factories; the player's factory builds the body,
 * the cameras and the overlays, then one slot object per weapon, whose controller is filled from
 * its row. Enum value, slot number, name and table row are all the same index, so their orders
 * must stay in step. References between parts are set by hand once both ends exist, and both kinds
 * of tree are created inactive, so the wiring is complete before anyone activates them.
 */
#include "platform/kit/KitPrefabs.h"

#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/ProceduralPoses.h"
#include "platform/audio/Audio.h"
#include "platform/engine/World.h"
#include "platform/kit/CameraControl.h"
#include "platform/kit/InGameMenu.h"
#include "platform/kit/InputReader.h"
#include "platform/kit/Ironsights.h"
#include "platform/kit/KitHooks.h"
#include "platform/kit/LeanCollider.h"
#include "platform/kit/LookController.h"
#include "platform/kit/PlayerController.h"
#include "platform/kit/ScopeMask.h"
#include "platform/kit/TouchControls.h"
#include "platform/kit/Walker.h"
#include "platform/kit/WeaponController.h"
#include "platform/kit/WeaponEffects.h"
#include "platform/kit/WeaponPickup.h"
#include "platform/kit/WeaponSwitcher.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiImage.h"

namespace {

// Splits the drawing between the two cameras: the main one leaves this layer out and the weapon
// camera draws nothing else.
constexpr int kWeaponLayer = PhysicsLayers::kFirstPersonWeapon;
// Metres from the player's origin up to the camera pivot.
constexpr float kEyeHeight = 1.6f;

// The numbers of the weapons the game's data does not list; the others take theirs from the
// game when a mission arms the player (`WeaponController::Tune`).
constexpr WeaponTuning kEmptyHand{WeaponType::Melee, 0, 0.5f, 0, 0, 0, 60, 0};
constexpr WeaponTuning kKnife{WeaponType::Melee, 50, 0.6f, 0, 0, 0, 60, 0};
constexpr WeaponTuning kGrenade{WeaponType::Melee, 0, 1.0f, 0, 3, 10, 60, 0};

// The kit's side of each weapon, one row per slot: what it looks and sounds like, how it is
// handled and the shape of its spread and recoil.
struct WeaponRow {
  // Rows are looked up by position, not by this field, so it has to match the place where the row
  // stands.
  KitWeapon weapon;
  WeaponHandling handling;
  WeaponModel model;
  const char* sound;
  float reloadTime;    // seconds per reload step
  int pellets;
  float spread;        // hip degrees per unit of the data's stability
  float aimSpread;     // aimed degrees per unit of stability
  float recoil;        // degrees up per shot
  bool scoped;
  float range;         // metres
  float force;         // push on a body, newton-seconds
  bool vertical;       // long weapon: the deep switch dip
  // When null, the controller starts from a default WeaponTuning until the game supplies the
  // numbers.
  const WeaponTuning* own;  // the kit's own numbers; none for a weapon the data lists
};

// Must hold a row for each KitWeapon before Count, in enum order. The array takes its length from
// the rows, so the compiler does not report a forgotten one; a new weapon needs its enum value,
// its name and its row together.
constexpr WeaponRow kRows[] = {
    //                                                                            reload pel spread aim  recoil scoped range force vert
    {KitWeapon::EmptyHand, WeaponHandling::EmptyHand, WeaponModel::Knife, "", 0, 1, 0, 0, 0, false, 0, 0, false, &kEmptyHand},
    {KitWeapon::DesertEagle, WeaponHandling::SemiAuto, WeaponModel::Pistol, "shot_pistol", 1.5f, 1, 2.0f, 0.5f, 2.0f, false, 300, 3, false, nullptr},
    {KitWeapon::Knife, WeaponHandling::Melee, WeaponModel::Knife, "bullet_whoosh", 0, 1, 0, 0, 0.5f, false, 2.2f, 2, false, &kKnife},
    {KitWeapon::Carbine, WeaponHandling::Automatic, WeaponModel::Carbine, "shot_assault_rifle", 2.2f, 1, 3.2f, 0.5f, 0.9f, false, 600, 4, false, nullptr},
    {KitWeapon::KochMS590, WeaponHandling::BoltAction, WeaponModel::SniperRifle, "shot_sniper_rifle", 3.0f, 1, 8.3f, 0.0f, 4.0f, true, 1500, 12, true, nullptr},
    {KitWeapon::FNScar, WeaponHandling::Automatic, WeaponModel::BattleRifle, "shot_assault_rifle", 2.6f, 1, 3.5f, 0.375f, 1.4f, true, 1000, 6, true, nullptr},
    {KitWeapon::ShotGun, WeaponHandling::PumpAction, WeaponModel::Shotgun, "shot_shotgun", 0.5f, 8, 5.6f, 5.6f, 3.5f, false, 80, 2, false, nullptr},
    {KitWeapon::Grenade, WeaponHandling::Thrown, WeaponModel::Grenade, "bullet_whoosh", 0, 1, 0, 0, 0, false, 0, 0, false, &kGrenade},
};

// The one place that spells the name, so the prefab a weapon drops is the one registered; Carbine
// gives "PickupCarbine".
std::string PickupPrefabName(KitWeapon w) { return "Pickup" + std::string(kKitWeaponNames[static_cast<size_t>(w)]); }

// Decides the controller's flags, the drop name and which pickups get registered. Keeping one test
// for all three means no weapon names a pickup that was never registered.
bool Droppable(KitWeapon w) {
  return w == KitWeapon::Carbine || w == KitWeapon::KochMS590 || w == KitWeapon::FNScar || w == KitWeapon::ShotGun;
}

// Reaches only the children present now, so call it after the tree is complete.
void SetLayerOfTree(GameObject& object, int layer) {
  object.layer = layer;
  for (Transform* child : object.transform().children()) SetLayerOfTree(child->gameObject(), layer);
}

GameObject* Child(World& world, GameObject& parent, const char* name, const glm::vec3& position = glm::vec3(0)) {
  GameObject* o = world.Create(name, &parent.transform());
  o->transform().SetLocalPosition(position);
  return o;
}

// Spent cases: small brass streaks thrown right and up out of the ejection port, falling away.
ParticleEmitter* AddCaseEjector(World& world, GameObject& model, WeaponModel shape) {
  // The port is given in the model's own space, and the pistol's sits a little higher and nearer
  // the middle than that of the other shapes.
  const glm::vec3 port = shape == WeaponModel::Pistol ? glm::vec3(0.02f, 0.085f, -0.05f) : glm::vec3(0.03f, 0.065f, -0.06f);
  GameObject* ejector = Child(world, model, "Cases", port);
  // The muzzle lies at the mesh's lowest z, so forward is -z here and the positive 0.35 sends the
  // cases slightly back.
  ejector->transform().SetLocalRotation(Transform::LookRotation(glm::normalize(glm::vec3(1.0f, 0.7f, 0.35f)), {0, 1, 0}));
  ParticleSettings brass;
  brass.lifetime = {0.45f, 0.6f};
  brass.speed = {1.6f, 2.2f};
  brass.size = {0.012f, 0.014f};
  brass.endSize = 1.0f;
  brass.startColor = {0.86f, 0.66f, 0.26f, 1.0f};
  brass.endColor = {0.70f, 0.52f, 0.20f, 0.9f};
  brass.gravity = 1.2f;
  brass.drag = 0.4f;
  brass.spread = 12.0f;
  brass.stretch = 0.02f;
  return ejector->AddComponent<ParticleEmitter>(brass);
}

// Builds one slot under the holder: a controller, and for all but the empty hand a model, arms and
// a muzzle point. Slots with a firing weapon also get a flash and a case ejector.
void BuildWeapon(World& world, GameObject& holder, KitWeapon which) {
  const WeaponRow& row = kRows[static_cast<size_t>(which)];
  // Passing data() as a C string works because the names are string literals, which end in a null
  // character.
  GameObject* slot = Child(world, holder, kKitWeaponNames[static_cast<size_t>(which)].data());
  WeaponController* wc = slot->AddComponent<WeaponController>();
  // Comes before the slot is placed, because it changes the hip position of the knife and the
  // grenade.
  ConfigureKitWeapon(*wc, which);
  slot->transform().SetLocalPosition(wc->hipPosition);
  // The empty hand's row names the knife model only to fill the column; this test keeps that model
  // from being built.
  if (which != KitWeapon::EmptyHand) {
    slot->AddComponent<Animator>(ProceduralPoses::WeaponSetup());
    const auto mesh = MeshLibrary::Weapon(row.model);
    GameObject* model = Child(world, *slot, "Model");
    Material look;
    look.fog = false;  // held in the hand, never in the haze
    model->AddComponent<MeshRenderer>(mesh, look);
    Child(world, *model, "Arms")->AddComponent<MeshRenderer>(MeshLibrary::HeldArms(row.model), look);
    wc->gunMeshes = model;
    // Middle of the mesh in height, at its front end, since the weapon points along -z.
    const glm::vec3 muzzleAt{0.0f, mesh->boundsCenter().y, mesh->boundsMin().z};
    GameObject* muzzle = Child(world, *slot, "Muzzle", muzzleAt);
    wc->finalBulletPoint = muzzle;
    // The knife and the grenade keep the muzzle point set above but have no flash or spent cases.
    if (row.handling != WeaponHandling::Melee && row.handling != WeaponHandling::Thrown) {
      Material flash;
      flash.color = {1.0f, 0.78f, 0.35f, 0.9f};
      flash.emission = 1.0f;
      flash.fog = false;
      GameObject* star = Child(world, *muzzle, "MuzzleFlash");
      star->transform().SetLocalScale({0.09f, 0.09f, 0.16f});
      star->AddComponent<MeshRenderer>(MeshLibrary::MuzzleFlash(), flash);
      star->SetActive(false);
      wc->muzzleFlash = star;
      wc->caseEjector = AddCaseEjector(world, *model, row.model);
    }
  }
  if (Droppable(which)) wc->weaponDropObj = PickupPrefabName(which);
  // Left until every part exists, because a part on another layer would be drawn by the main
  // camera instead of the weapon camera.
  SetLayerOfTree(*slot, kWeaponLayer);
  slot->SetActive(false);
}

// Builds the overlay hidden; Ironsights turns it on once the zoom has settled.
GameObject* BuildScope(World& world, GameObject& player) {
  GameObject* scope = Child(world, player, "ScopeOverlay");
  scope->AddComponent<Canvas>()->sortOrder = 5;
  GameObject* mask = Child(world, *scope, "Mask");
  mask->AddComponent<UiBox>(glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(0.0f));
  auto* picture = mask->AddComponent<ScopeMask>();
  picture->color = {0.0f, 0.0f, 0.0f, 1.0f};
  // The mask is only a picture, so it must not take taps meant for the touch controls.
  picture->receivesTaps = false;
  scope->SetActive(false);
  return scope;
}

// Gives the pickup two colliders: a box fitted to the mesh as its solid shape, and a larger
// trigger sphere that senses who comes near without blocking them.
GameObject* BuildPickup(World& world, KitWeapon which) {
  const WeaponRow& row = kRows[static_cast<size_t>(which)];
  GameObject* pickup = world.Create(PickupPrefabName(which), nullptr, false);
  const auto mesh = MeshLibrary::Weapon(row.model);
  pickup->AddComponent<MeshRenderer>(mesh);
  BoxCollider* box = pickup->AddComponent<BoxCollider>();
  // Each side is at least 5 cm, so a mesh 0.02 wide still gets a box 0.05 wide.
  box->SetSize(glm::max(mesh->boundsMax() - mesh->boundsMin(), glm::vec3(0.05f)));
  box->SetCenter(mesh->boundsCenter());
  SphereCollider* reach = pickup->AddComponent<SphereCollider>();
  reach->SetRadius(0.8f);
  reach->SetTrigger(true);
  pickup->AddComponent<PhysicsBody>()->SetMass(3.0f);
  WeaponPickup* give = pickup->AddComponent<WeaponPickup>();
  // The slot number, equal to the enum value.
  give->weaponNumber = static_cast<int>(which);
  return pickup;
}

}  // namespace

// Copies one row onto a controller and needs no model or scene around it, so it also works on a
// controller that BuildWeapon did not make. Tune comes last, after the handling and spread are in
// place.
void ConfigureKitWeapon(WeaponController& wc, KitWeapon which) {
  const WeaponRow& row = kRows[static_cast<size_t>(which)];
  wc.displayName = std::string(kKitWeaponNames[static_cast<size_t>(which)]);
  wc.weaponNumber = static_cast<int>(which);
  wc.handling = row.handling;
  wc.fireSoundName = row.sound;
  wc.reloadTime = row.reloadTime;
  // Pump action loads one round per reload step, which is why its row has only 0.5 s; the other
  // kinds pass 0.
  wc.bulletsToReload = row.handling == WeaponHandling::PumpAction ? 1 : 0;
  wc.projectileCount = row.pellets;
  wc.hipSpreadPerStability = row.spread;
  wc.aimSpreadPerStability = row.aimSpread;
  wc.recoilUp = row.recoil;
  // Sideways kick follows the upward one: 4.0 degrees up gives 1.6 to the side.
  wc.recoilSide = row.recoil * 0.4f;
  wc.scoped = row.scoped;
  wc.range = row.range;
  wc.force = row.force;
  wc.verticalWeapon = row.vertical;
  wc.haveWeapon = which != KitWeapon::EmptyHand;
  wc.droppable = Droppable(which);
  wc.addsToTotalWeaps = Droppable(which);
  // Grenades are thrown off-hand or chosen by type, never cycled to.
  wc.cycleSelect = which != KitWeapon::Grenade;
  // Only these two slots replace the hip position that the controller starts with.
  if (which == KitWeapon::Knife) wc.hipPosition = {0.2f, -0.22f, -0.45f};
  if (which == KitWeapon::Grenade) wc.hipPosition = {0.18f, -0.2f, -0.4f};
  // A weapon the data lists holds nothing and fires nothing until the game tunes it.
  wc.Tune(row.own ? *row.own : WeaponTuning{});
}

// Builds the player from the body outwards: components on the root, the lean collider, the camera
// chain, the weapons below the weapon camera, and last the overlays and menus. The caller
// activates the tree and then switches the physics on.
GameObject* BuildKitPlayer(World& world) {
  GameObject* player = world.Create("Player", nullptr, false);
  player->tag = "Player";
  player->layer = PhysicsLayers::kPlayer;
  // The reader first, so everything on the player reads this frame's input.
  player->AddComponent<InputReader>();
  PlayerController* controller = player->AddComponent<PlayerController>();
  Walker* walker = player->AddComponent<Walker>();
  player->AddComponent<LookController>();
  Ironsights* sights = player->AddComponent<Ironsights>();
  player->AddComponent<AudioSource>();
  PhysicsBody* body = player->AddComponent<PhysicsBody>();
  body->SetMass(80.0f);
  body->SetFreezeRotation(true);
  // Kinematic, without gravity and with its colliders off, the player stays where a scene puts it
  // until Walker::EnablePhysics.
  body->SetKinematic(true);
  body->SetUseGravity(false);
  CapsuleCollider* capsule = player->AddComponent<CapsuleCollider>();
  // Size comes from the walker, so the two cannot disagree. Centring at half the height puts the
  // bottom at the player's origin: a height of 1.8 gives a centre of 0.9 and a span from 0 to 1.8.
  capsule->SetRadius(walker->radius);
  capsule->SetHeight(walker->standHeight);
  capsule->SetCenter({0, walker->standHeight * 0.5f, 0});
  capsule->SetEnabled(false);

  GameObject* lean = Child(world, *player, "LeanCollider", {0, 1.45f, 0});
  // On a layer of its own, so physics queries can tell this ball from the body capsule.
  lean->layer = PhysicsLayers::kPlayerSecondCollider;
  SphereCollider* leanBall = lean->AddComponent<SphereCollider>();
  leanBall->SetRadius(0.3f);
  leanBall->SetEnabled(false);
  lean->AddComponent<LeanCollider>();
  walker->leanObject = lean;

  GameObject* pivot = Child(world, *player, "CameraPivot", {0, kEyeHeight, 0});
  GameObject* eye = Child(world, *pivot, "Main Camera");
  eye->tag = "MainCamera";
  Camera* mainCamera = eye->AddComponent<Camera>();
  // The same as the default of Ironsights, which sets it again when it starts.
  mainCamera->fieldOfView = 60.0f;
  mainCamera->cullingMask = Camera::kAllLayers & ~PhysicsLayers::Bit(kWeaponLayer);
  eye->AddComponent<AudioListener>();
  eye->AddComponent<Animator>(ProceduralPoses::CameraSetup());
  CameraControl* cameraControl = eye->AddComponent<CameraControl>();
  cameraControl->playerObj = player;
  controller->cameraControl = cameraControl;

  // Hangs below the main camera, so the weapons follow every turn and movement of the view.
  GameObject* weaponEye = Child(world, *eye, "WeaponCamera");
  Camera* weaponCamera = weaponEye->AddComponent<Camera>();
  weaponCamera->depth = 1.0f;
  // Drawn after the main camera and clearing only depth, it keeps the world's picture but puts the
  // weapon in front of it, so a gun held against a wall is not cut off by the wall.
  weaponCamera->clearFlags = CameraClear::DepthOnly;
  weaponCamera->cullingMask = PhysicsLayers::Bit(kWeaponLayer);
  // Ironsights narrows only the main camera, so this angle stays fixed and the weapon is not
  // magnified by the zoom.
  weaponCamera->fieldOfView = 55.0f;
  // The weapon is held within centimetres of the eye, where a larger near distance would slice
  // into it.
  weaponCamera->nearClip = 0.01f;
  weaponCamera->farClip = 10.0f;

  GameObject* weapons = Child(world, *weaponEye, "Weapons");
  weapons->layer = kWeaponLayer;
  weapons->AddComponent<AudioSource>();  // general sounds of the arsenal
  weapons->AddComponent<AudioSource>();  // the weapon audio: shots, reloads (paused with the game)
  weapons->AddComponent<WeaponEffects>();
  weapons->AddComponent<WeaponSwitcher>();
  // Runs in enum order, so the order of the children matches the slot numbers.
  for (int i = 0; i < kKitWeaponCount; ++i) BuildWeapon(world, *weapons, static_cast<KitWeapon>(i));

  // With this set, Ironsights skips its own search for the main camera. It has no search for the
  // weapon camera or the overlay, so those two must be set here.
  sights->mainCamera = mainCamera;
  sights->weaponCamera = weaponCamera;
  sights->scopeOverlay = BuildScope(world, *player);

  GameObject* touch = Child(world, *player, "TouchControls");
  // The reader was added first, before the touch controls existed, so the link is made only now.
  player->GetComponent<InputReader>()->touchControls = touch->AddComponent<TouchControls>();
  Child(world, *player, "InGameMenu")->AddComponent<InGameMenu>();
  return player;
}

// Call once per world before a scene asks for "Player" or a weapon is dropped.
void RegisterKitPrefabs(World& world) {
  // Made now, outside any frame, so no component has to add it to the world mid-frame.
  KitHooks::Of(world);
  world.RegisterPrefab("Player", [](World& w) { return BuildKitPlayer(w); });
  for (int i = 0; i < kKitWeaponCount; ++i) {
    const auto which = static_cast<KitWeapon>(i);
    if (!Droppable(which)) continue;
    // The weapon is captured by value, because the factory runs long after this pass of the loop
    // has ended.
    world.RegisterPrefab(PickupPrefabName(which), [which](World& w) { return BuildPickup(w, which); });
  }
}
