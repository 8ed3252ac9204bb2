#include "mission/Damager.h"

#include "mission/EnemyHealth.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayHit.h"
#include "platform/render/Camera.h"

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
  if (!hit || !hit->gameObject().CompareTag("Enemy")) return;
  if (AudioSource* s = source.get(); s && Shot) {
    s->clip = Shot;
    s->Play();
  }
  // "GetDamage" goes to every component of the struck object that answers it.
  for (EnemyHealth* target : hit->gameObject().GetComponents<EnemyHealth>()) target->GetDamage(Power);
}
