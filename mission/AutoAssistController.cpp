/*
 * Turns the player's view gently towards an enemy near the crosshair. Each frame OnFrame recentres
 * the origin if asked, takes an enemy from FindClosestTarget and hands its projected point to
 * Assist. Assist measures the offset in screen units, waits until look input has rested long
 * enough, then turns the look angles axis by axis. OnStarted must run first, since it fetches the
 * NPC registry and sets the turn rates.
 */
#include "mission/AutoAssistController.h"

#include <cmath>

#include "mission/AutoAssistHandler.h"
#include "platform/engine/Engine.h"
#include "platform/kit/InputReader.h"
#include "platform/kit/LookController.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/NpcRegistry.h"
#include "platform/render/Camera.h"

void AutoAssistController::OnStarted() {
  // The rates are copied once, so changing assistSpeed later does not alter the turning.
  changedXSPeed = changedYSpeed = assistSpeed;
  npcManager = &NpcRegistry::Of(world());
}

glm::vec3 AutoAssistController::ToScreen(const glm::vec3& world) const {
  const Camera* camera = mainCamera.get();
  if (!camera) return glm::vec3(0.0f);
  glm::vec3 p = camera->WorldToScreenPoint(world);
  // Flips the camera's y, which counts down from the top: on a screen 1080 pixels high, 200
  // becomes 880.
  p.y = static_cast<float>(camera->screenSize().y) - p.y;
  return p;
}

Transform* AutoAssistController::FindClosestTarget() const {
  const GameObject* origin = defaulOriginPoint.get();
  if (!npcManager || !origin || !mainCamera) return nullptr;
  const glm::vec3 at = origin->transform().position();
  Transform* best = nullptr;
  float bestDistance = 0.0f;
  for (NpcBrain* npc : npcManager->liveNpcs()) {
    if (npc->factionNum == kPlayersSide) continue;  // the player's own bots are never aimed at
    const float d = glm::distance(ToScreen(npc->transform().position() + glm::vec3(0, kAimHeight, 0)), at);
    if (best && d > bestDistance) continue;
    best = &npc->transform();
    bestDistance = d;
  }
  return best;
}

void AutoAssistController::OnFrame() {
  if (!npcManager || npcManager->liveNpcs().empty() || !AutoAssistHandler::canUseAutoAssist) return;
  GameObject* origin = defaulOriginPoint.get();
  if (origin && originAtScreenCentre)
    if (const Camera* camera = mainCamera.get()) origin->transform().SetPosition(glm::vec3(glm::vec2(camera->screenSize()) * 0.5f, 0.0f));
  Transform* chosen = FindClosestTarget();
  focusObject = chosen ? &chosen->gameObject() : nullptr;
  if (!chosen) return;
  position2d = ToScreen(chosen->position() + glm::vec3(0, kAimHeight, 0));
  if (position2d.z < 0.0f) return;  // behind the camera: nothing to pull towards
  Assist();
}

void AutoAssistController::Assist() {
  GameObject* marker = focusPlane2DReference.get();
  const GameObject* origin = defaulOriginPoint.get();
  if (!marker || !origin) return;
  // The marker lies on the screen plane: only where the enemy shows counts, not how far it is.
  marker->transform().SetPosition(glm::vec3(position2d.x, position2d.y, 0.0f));
  const glm::vec3 m = marker->transform().position();
  const glm::vec3 o = origin->transform().position();
  // With the default 16 pixels per unit, a point 80 pixels away is 5 units off and inside the
  // default radius of 6.
  currentDistance = glm::distance(o, m) / worldToScreenUnitNorm;
  isInFocusRadius = currentDistance <= focusRadius;
  isRight = m.x > o.x;
  isLeft = !isRight;
  isAbove = m.y > o.y;
  isDown = !isAbove;
  const InputReader* input = inputControlSystem.get();
  // The input must be exactly zero on both axes, and a missing input reader also blocks the
  // assist.
  canAssist = input && input->lookX == 0.0f && input->lookY == 0.0f;
  xDiff = std::abs(m.x - o.x) / worldToScreenUnitNorm;
  yDiff = std::abs(m.y - o.y) / worldToScreenUnitNorm;
  // Look input or leaving the radius restarts the wait from zero.
  currentTime = isInFocusRadius && canAssist ? currentTime + Time::deltaTime() : 0.0f;
  if (!canAssist) {
    hasReaced = false;
    return;
  }
  if (!isInFocusRadius) return;
  xRotationAxis = isLeft ? -1.0f : 1.0f;
  yRotationAxis = isAbove ? 1.0f : -1.0f;
  if (currentTime < assisWait) return;
  // Both axes must be close. Clearing the timer means a target that drifts off again is followed
  // only after another full assisWait.
  if (xDiff <= closeThreshhold && yDiff <= closeThreshhold) {
    currentTime = 0.0f;
    hasReaced = true;
    hasCalculated = false;
    return;
  }
  LookController* look = playerRotationController.get();
  if (!look) return;
  // Each axis stops by itself: with xDiff 3 and yDiff 0.5 only the horizontal angle turns.
  if (xDiff > closeThreshhold) look->horizontalAngle += changedXSPeed * Time::deltaTime() * xRotationAxis;
  if (yDiff > closeThreshhold) look->verticalAngle += changedYSpeed * Time::deltaTime() * yRotationAxis;
}
