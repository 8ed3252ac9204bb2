#pragma once
// Aim assist for a thumb on a glass screen: once the player has left the look control alone
// for a moment, it slowly turns the view towards the enemy whose aim point (1.5 m above its
// feet) shows nearest to the crosshair, but only when that point is already close to it, and
// it stops the moment the player looks by hand. Screen points are window pixels with y up.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/kit/Faction.h"

class Camera;
class InputReader;
class LookController;
class NpcRegistry;
class Transform;

class AutoAssistController : public Component {
 public:
  static constexpr float kAimHeight = 1.5f;     // metres above an enemy's feet the view is pulled to
  static constexpr Faction kPlayersSide = Faction::Player;  // the player's friendly bots, skipped

  Ref<LookController> playerRotationController; // its angles are turned
  Ref<InputReader> inputControlSystem;          // its look input says whether the player aims by hand
  Ref<GameObject> focusObject;                  // the chosen enemy
  Ref<GameObject> focusPlane2DReference;        // a marker on the screen plane at the enemy's point
  Ref<GameObject> defaulOriginPoint;            // the screen point the view is pulled towards, pixels
  Ref<GameObject> debugAssistArea;              // no behaviour
  Ref<Camera> mainCamera;                       // projects enemies to the screen
  float assisWait = 0.5f;                       // seconds without look input before the assist turns
  float assistSpeed = 0.2f;                     // degrees per second of game time
  float focusRadius = 6.0f;                     // screen units within which the assist works
  float closeThreshhold = 1.0f;                 // screen units per axis that count as there
  float currentDistance = 0.0f;                 // screen units from the origin to the enemy's point
  float xDiff = 0.0f;                           // horizontal screen units between them
  float yDiff = 0.0f;                           // vertical screen units between them
  bool isInFocusRadius = false;
  bool isLeft = false;
  bool isRight = false;
  bool isAbove = false;
  bool isDown = false;
  bool hasReaced = false;                       // the view is on the enemy
  bool canAssist = false;                       // no look input at all this frame
  float worldToScreenUnitNorm = 16.0f;          // pixels per screen unit
  float xRotationAxis = 1.0f;                   // -1 or 1
  float yRotationAxis = 1.0f;                   // -1 or 1
  float currentTime = 0.0f;                     // seconds the conditions have held
  float xSpeedReductionFactor = 1.0f;           // no behaviour
  float ySpeedReductionFactor = 1.0f;           // no behaviour
  NpcRegistry* npcManager = nullptr;            // the live NPCs, taken when started
  glm::vec3 position2d{0.0f};                   // the enemy's screen point; z is its depth in metres
  float changedXSPeed = 0.0f;                   // horizontal turn rate in use
  float changedYSpeed = 0.0f;                   // vertical turn rate in use
  float excessFactor = 0.0f;                    // no behaviour
  bool hasCalculated = false;                   // cleared when the view reaches the enemy

  // Ours: the origin sits at the middle of the window, wherever its size, as the crosshair does.
  bool originAtScreenCentre = true;

  // The enemy whose aim point projects nearest to the origin (later ones win a tie), or null.
  Transform* FindClosestTarget() const;
  // Where a world point shows, in window pixels with y up; z is the depth in front of the camera.
  glm::vec3 ToScreen(const glm::vec3& world) const;

  void OnStarted() override;
  void OnFrame() override;

 private:
  void Assist();
};
