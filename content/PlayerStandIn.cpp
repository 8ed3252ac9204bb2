/*
 * Assembles one object tree: the root holds the body and colliders, the eye below it holds the
 * world camera, and a second camera hangs from the eye, so both views turn together. The two
 * culling masks split the layers between them, with the first-person weapon's layer left to the
 * second camera.
 */
#include "content/PlayerStandIn.h"

#include "platform/engine/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"

GameObject* PlayerStandIn::Build(World& world) {
  GameObject* player = world.Create("Player", nullptr, false);
  player->tag = "Player";
  player->layer = PhysicsLayers::kPlayer;
  auto* body = player->AddComponent<PhysicsBody>();
  body->SetMass(80.0f);
  body->SetKinematic(true);
  body->SetUseGravity(false);
  body->SetFreezeRotation(true);
  auto* capsule = player->AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.4f);
  capsule->SetHeight(1.8f);
  capsule->SetCenter({0.0f, 0.9f, 0.0f});
  capsule->SetEnabled(false);
  auto* sphere = player->AddComponent<SphereCollider>();
  sphere->SetRadius(0.35f);
  // Reaches from 1.10 to 1.80 m (1.45 minus and plus 0.35), so its top is level with the
  // capsule's.
  sphere->SetCenter({0.0f, 1.45f, 0.0f});
  sphere->SetEnabled(false);

  GameObject* eye = world.Create("MainCamera", &player->transform());
  eye->transform().SetLocalPosition({0.0f, kEyeHeight, 0.0f});
  auto* main = eye->AddComponent<Camera>();
  main->farClip = kWorldFar;
  main->cullingMask = Camera::kAllLayers & ~PhysicsLayers::Bit(PhysicsLayers::kFirstPersonWeapon);

  GameObject* hands = world.Create("WeaponCamera", &eye->transform());
  auto* weapon = hands->AddComponent<Camera>();
  weapon->depth = 1.0f;
  // Clearing depth alone keeps the world's picture and stops nearby walls from hiding the weapon.
  weapon->clearFlags = CameraClear::DepthOnly;
  weapon->cullingMask = PhysicsLayers::Bit(PhysicsLayers::kFirstPersonWeapon);
  weapon->farClip = kWeaponFar;
  return player;
}
