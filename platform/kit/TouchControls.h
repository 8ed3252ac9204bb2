#pragma once
// The on-screen controls of a phone: a move stick that appears under the left thumb, look by
// dragging anywhere on the right, and buttons for fire, zoom, reload, crouch, jump, grenade and
// weapon switch, and the two lean buttons for the left thumb above the stick. Drawn with the interface toolkit at phone scale (every target at least 96 px
// tall at 1080p); hidden until the first touch unless asked to show from the start.
#include <array>
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/kit/TouchActions.h"

class CanvasGroup;
class UiBox;
class UiButton;

class TouchControls : public Component {
 public:
  enum Control { Fire, Zoom, Reload, Crouch, Jump, Grenade, Switch, LeanLeft, LeanRight, ControlCount };

  static constexpr float kButtonSize = 150.0f;  // canvas units, 1080 tall
  static constexpr float kFireSize = 200.0f;
  static constexpr float kStickRadius = 150.0f;

  bool alwaysShow = false;  // show before the first touch (phones, screenshots)

  // This frame's actions; reads the touches once per frame however often it is asked.
  const TouchActions& Poll();
  bool shown() const;
  UiButton* button(Control c) const;
  UiBox* stickBase() const;

  void OnCreated() override;

 private:
  enum class Role { None, Stick, Look, Button };
  struct Finger {
    int id = -1;                 // -1 when free
    Role role = Role::None;
    glm::vec2 origin{0.0f};      // window pixels where it went down
  };
  void Build();
  UiButton* MakeButton(Control c, const char* label, glm::vec2 position, float size, int icon, glm::vec2 anchor = {1, 0});
  void ReadFingers();
  void FingerDown(int id, glm::vec2 at);
  Finger* FindFinger(int id);
  float PixelsPerUnit() const;
  void PlaceKnob(glm::vec2 stick);

  TouchActions actions_;                                  // this frame's
  int polledFrame_ = -1;                                  // frame the actions were read in
  bool touched_ = false;                                  // a finger has been seen
  std::array<Ref<UiButton>, ControlCount> buttons_;
  std::array<bool, ControlCount> wasPressed_{};           // held last frame, for presses
  std::array<Finger, 10> fingers_{};                      // what each live finger does
  Ref<UiBox> stickBase_;                                  // the ring under the left thumb
  Ref<UiBox> stickKnob_;                                  // the dot that follows it
  Ref<CanvasGroup> group_;                                // fades the whole set in
};
