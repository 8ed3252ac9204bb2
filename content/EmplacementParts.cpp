/*
 * Builds a fixed gun from plain objects under one root and wires it to fire by itself. The root
 * carries the fire brain, its sound and a looped script whose event starts a run when the brain is
 * idle. The brain takes its direction from the muzzle, which is laid on the aim point once, while
 * the gun is built. The level-end hook works on guns already in the world, so it has to be called
 * after they are added.
 */
#include "content/EmplacementParts.h"

#include "behaviours/GeneralScript.h"
#include "behaviours/LightBehaviorAuto.h"
#include "mission/AIFireBrain.h"
#include "mission/EnemyWaveController.h"
#include "mission/ImpactInteractable.h"
#include "platform/audio/Audio.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/render/Light.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "types/ImpactObjects.h"

namespace {

constexpr float kMuzzleHeight = 1.05f;   // over the sandbags, a crouching gunner's eye
constexpr float kBetweenRuns = 9.0f;     // seconds of quiet after a run before the next may start

// The size goes on this leaf object, so the parent stays unscaled and its other children keep
// their places. It adds a mesh and no collider.
void Piece(World& world, Transform& parent, const char* name, const std::shared_ptr<const Mesh>& mesh, glm::vec3 at,
           glm::vec3 size, glm::vec4 colour) {
  GameObject* piece = world.Create(name, &parent);
  piece->transform().SetLocalPosition(at);
  piece->transform().SetLocalScale(size);
  piece->AddComponent<MeshRenderer>(mesh, Material{colour});
}

}  // namespace

AIFireBrain* AddEmplacement(World& world, Transform& parent, const glm::vec3& feet, const glm::vec3& aimPoint) {
  GameObject* root = world.Create("Emplacement", &parent);
  // Height is dropped so the root turns about the vertical only and the sandbags stand level even
  // when the aim point is far below. The aim point must lie off to the side of the feet, or no
  // direction is left.
  const glm::vec3 flat{aimPoint.x - feet.x, 0.0f, aimPoint.z - feet.z};
  root->transform().SetPositionAndRotation(feet, Transform::LookRotation(flat, glm::vec3(0, 1, 0)));

  // Sandbags a shot stops at, and the gun over them.
  GameObject* bags = world.Create("Sandbags", &root->transform());
  bags->layer = PhysicsLayers::kWorld;
  bags->transform().SetLocalPosition({0, 0.35f, 0});
  bags->AddComponent<BoxCollider>()->SetSize({1.8f, 0.7f, 0.7f});
  Piece(world, bags->transform(), "Look", MeshLibrary::Box(), {0, 0, 0}, {1.8f, 0.7f, 0.7f}, {0.62f, 0.55f, 0.38f, 1});
  bags->AddComponent<ImpactInteractable>()->impactObject = ImpactObjects::Dirt;
  GameObject* gun = world.Create("Gun", &root->transform());
  gun->transform().SetLocalPosition({0, kMuzzleHeight, 0.1f});
  Piece(world, gun->transform(), "Receiver", MeshLibrary::Box(), {0, 0, 0}, {0.18f, 0.2f, 0.55f}, {0.16f, 0.17f, 0.18f, 1});
  GameObject* barrel = world.Create("Barrel", &gun->transform());
  barrel->transform().SetLocalPosition({0, 0.03f, -0.65f});
  // A quarter turn about x lays the cylinder's y axis, the 0.8 of the scale, along the gun's z.
  barrel->transform().SetLocalEulerAngles({90, 0, 0});
  barrel->transform().SetLocalScale({0.07f, 0.8f, 0.07f});
  barrel->AddComponent<MeshRenderer>(MeshLibrary::Cylinder(), Material{{0.10f, 0.10f, 0.11f, 1}});
  Piece(world, gun->transform(), "Tripod", MeshLibrary::Box(), {0, -0.22f, 0.05f}, {0.05f, 0.3f, 0.05f}, {0.16f, 0.17f, 0.18f, 1});

  // A red lamp on the sandbags that pulses, so the gun reads at range and at night.
  GameObject* beacon = world.Create("Beacon", &root->transform());
  beacon->transform().SetLocalPosition({0.75f, 0.85f, 0.1f});
  beacon->transform().SetLocalScale(glm::vec3(0.14f));
  beacon->AddComponent<MeshRenderer>(MeshLibrary::Sphere(), Material{{1.0f, 0.12f, 0.08f, 1}, 1.0f});
  auto* lamp = beacon->AddComponent<Light>();
  lamp->type = LightType::Point;
  lamp->color = {1.0f, 0.15f, 0.1f};
  lamp->range = 6.0f;
  auto* pulse = beacon->AddComponent<LightBehaviorAuto>();
  pulse->LightCurve = KeyframeCurve({{0.0f, 0.2f}, {0.15f, 2.5f}, {0.5f, 0.2f}, {1.0f, 0.2f}});
  pulse->GraphScaleX = 1.2f;

  // The muzzle is laid on the aim point, up and down as well as across.
  GameObject* muzzle = world.Create("Muzzle", &gun->transform());
  muzzle->transform().SetLocalPosition({0, 0.03f, -1.1f});
  // A world position, so it is read after the parents are placed and turned: 1.05 + 0.03 puts it
  // 1.08 above the feet, and the slope to the aim point is taken from there.
  const glm::vec3 from = muzzle->transform().position();
  muzzle->transform().SetRotation(Transform::LookRotation(aimPoint - from, glm::vec3(0, 1, 0)));

  auto* voice = root->AddComponent<AudioSource>();
  voice->spatial = true;
  voice->maxDistance = 400.0f;
  if (const AudioSystem* audio = world.system<AudioSystem>()) voice->clip = audio->bank().Get("shot_assault_rifle");

  auto* brain = root->AddComponent<AIFireBrain>();
  brain->rayDirection = muzzle;
  brain->shootSound = voice;
  brain->burstWait = 4.0f;        // each burst is heard coming
  brain->fireRate = 0.15f;
  brain->FireTime = 1.8f;         // thirteen rounds a burst
  brain->burstEndwait = 2.5f;
  brain->isContinuousFiring = true;
  brain->minBurstSequences = 2;
  brain->maxBursetSequences = 4;
  brain->Error = 8.0f;            // a gun on a tripod at range: about two degrees either way
  brain->_errorMultiplier = 0.5f;
  brain->bulletForce = 160.0f;

  // A new run whenever the last one is over, a while after.
  auto* rounds = root->AddComponent<GeneralScript>();
  rounds->executeLoopedSequence = true;
  rounds->sequenceCycle = 0;
  rounds->sequenceWait = 0.1f;
  // The delay is a whole number of seconds; the cast would cut 9.5 to 9.
  rounds->sequenceStartDelay = static_cast<int>(kBetweenRuns);
  // The Ref reads as null once the gun is gone. An event that comes while a run is still going
  // does nothing, so a run is not started over halfway.
  rounds->sequenceEvents.AddListener([gunRef = Ref<AIFireBrain>(brain)] {
    if (AIFireBrain* live = gunRef.get(); live && !live->isFiringNow) live->StartFiring();
  });
  return brain;
}

void SilenceEmplacementsAtLevelEnd(World& world, EnemyWaveController& waves) {
  for (AIFireBrain* gun : world.FindAllByType<AIFireBrain>(true))
    waves.onLevelEndStart.AddListener([gunRef = Ref<AIFireBrain>(gun)] {
      AIFireBrain* live = gunRef.get();
      if (!live) return;
      // Both steps are needed: once the brain is idle, the script's next event would start another
      // run.
      live->ExitSequences();
      if (GeneralScript* rounds = live->gameObject().GetComponent<GeneralScript>()) rounds->SetEnabled(false);
    });
}
