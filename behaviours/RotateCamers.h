#pragma once
// The showroom camera: it keeps looking at a model and orbits it about the world's vertical
// axis, slowly on its own and faster while one finger (or the held mouse) drags sideways.
// The orbit step eases towards its target so a released drag glides back to the idle pace.
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class Camera;
class InputState;

class RotateCamers : public Component {
 public:
  float x = 0.0f;                  // current orbit step, degrees per frame
  float y = 0.0f;                  // kept for the scenes that set it; not read
  float cameraRotateSpeed = 5.0f;  // scales both the idle orbit and the drag
  Ref<GameObject> VehicleModels;   // the model whose transform is orbited
  Ref<Camera> weaponCamera;        // kept for the scenes that set it; not read
  bool flag = true;                // kept for the scenes that set it; not read

  void OnEnabled() override;
  void OnFrame() override;

 private:
  // What `x` eases towards this frame, or false when a resting finger holds it where it is.
  bool OrbitTarget(const InputState* input, float& target) const;
};
