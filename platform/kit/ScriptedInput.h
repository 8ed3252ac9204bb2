#pragma once
// Plays the player through the real input path, as a person at the controls would: it turns
// the view towards a world point with mouse movements at a human turning speed, and presses
// and releases the mouse buttons and keys to fire, zoom, reload, move, switch weapons and
// throw grenades. Tests and the autoplay mode use it; the game cannot tell it from a person.
#include <array>
#include <glm/glm.hpp>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/input/InputCodes.h"

class InputReader;
class InputSystem;
class LookController;

class ScriptedInput : public Component {
 public:
  float turnSpeed = 180.0f;        // degrees per second the view turns at most
  float aimTolerance = 0.3f;       // degrees off the point that count as on it
  float tapSeconds = 0.05f;        // how long a tap holds a button down
  glm::vec2 pointer{640.0f, 360.0f};  // where the mouse sits, clear of the on-screen buttons
  Ref<InputReader> input;          // the player's
  Ref<LookController> look;        // the player's

  // Turns towards `point` every frame until told to stop.
  void LookAt(const glm::vec3& point);
  void StopLooking();
  bool onTarget() const;           // the view is within `aimTolerance` of the point
  glm::vec2 aimError() const;      // degrees still to turn: x right, y up

  void Fire(float holdSeconds = 0.0f);   // a tap, or the trigger held that long
  void HoldFire(bool hold);
  void Zoom(bool on);                    // the right button held or let go
  void Reload();
  void Jump();
  void Crouch();
  void Sprint(bool on);
  void Move(const glm::vec2& direction); // x right, y forward; zero stops
  void SelectWeapon(int number);         // 1 .. 9; 0 holsters
  void NextWeapon();
  void ThrowGrenade(float holdSeconds = 0.7f);
  void Pause();
  void ReleaseAll();

  void OnStarted() override;
  void OnAfterFrame() override;
  void OnDisabled() override;

 private:
  struct Held {
    bool mouse = false;                       // a mouse button rather than a key
    MouseButton button = MouseButton::Left;
    Key key = Key::Unknown;
    double releaseAt = -1.0;                  // real time; below 0 held until told
    bool active = false;
  };
  InputSystem* Input() const;
  void Press(Key key, float holdSeconds);
  void PressMouse(MouseButton button, float holdSeconds);
  void Release(Key key);
  void ReleaseMouse(MouseButton button);
  Held* Slot(bool mouse, MouseButton button, Key key);
  void Turn();
  void ReleaseDue();
  glm::vec2 WantedAngles() const;

  std::optional<glm::vec3> target_;    // where to look
  std::array<Held, 12> held_{};        // buttons and keys held down now
};
