#include "mission/Damager.h"

#include "mission/EnemyHealth.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayHit.h"
#include "platform/render/Camera.h"

namespace {

// The figure a struck collider belongs to: itself, or the nearest owner tagged "Enemy" (a
// figure's body parts are tagged for what they are made of).
GameObject* EnemyOwning(GameObject& struck) {
  for (Transform* t = &struck.transform(); t; t = t->parent())
    if (t->gameObject().CompareTag("Enemy")) return &t->gameObject();
  return nullptr;
}

}  // namespace

void Damager::OnStarted() { source = gameObject().GetComponent<AudioSource>(); }

Camera* Damager::FindCamera() const {
  if (Camera* set = mainCamera.get()) return set;
  return world().FindByType<Camera>();
}

void Damager::OnFrame() {
  const InputSystem* input = world().system<InputSystem>();
  PhysicsWorld* physics = world().system<PhysicsWorld>();
  Camera* camera = FindCamera();
  if (!input || !physics || !camera || !input->GetButtonDown("Fire1")) return;
  const CameraRay ray = camera->ScreenPointToRay(input->pointerPosition());
  const auto hit = physics->RayCast(ray.origin, ray.direction);
  GameObject* enemy = hit ? EnemyOwning(hit->gameObject()) : nullptr;
  if (!enemy) return;
  if (AudioSource* s = source.get(); s && Shot) {
    s->clip = Shot;
    s->Play();
  }
  // "GetDamage" goes to every component of the struck object that answers it.
  for (EnemyHealth* target : enemy->GetComponents<EnemyHealth>()) target->GetDamage(Power);
}
