#pragma once
// The world's input: before every frame it turns the window's events (when there is a window)
// and any scripted events into this frame's InputState, and keeps the named buttons ("Fire1")
// that the game reads. Scripted events take the same road as real ones, so tests and the
// autoplay drive the game exactly as a player does. Headless runs read no window events at all.
#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/WorldSystem.h"
#include "platform/input/InputBinding.h"
#include "platform/input/InputState.h"

class SdlEventReader;
class Window;

class InputSystem : public WorldSystem {
 public:
  // Reads the window's events every frame, plus scripted ones.
  static std::unique_ptr<InputSystem> ForWindow(Window& window);
  // Scripted events only; never touches the windowing layer.
  static std::unique_ptr<InputSystem> Headless();
  ~InputSystem() override;

  void BeforeFrame(World& world) override;

  // This frame's state (valid from BeforeFrame on), as the game sees it: idle while the game is
  // blocked.
  const InputState& state() const { return gameBlocked_ ? idle_ : state_; }
  // The state as the interface sees it: never blocked, so a card over the game can be tapped.
  const InputState& interfaceState() const { return state_; }
  // While a full-screen card (an ad) covers the game, the game reads no keys, buttons, pointers
  // or pads; the interface above still does.
  void SetGameInputBlocked(bool blocked) {
    gameBlocked_ = blocked;
    unblockNextFrame_ = false;
  }
  // The card goes, but the press that closed it (a tap, Escape) belongs to the card: the game
  // reads input again from the next frame on.
  void UnblockGameInputNextFrame() { unblockNextFrame_ = gameBlocked_; }
  bool gameInputBlocked() const { return gameBlocked_; }
  bool headless() const { return !reader_; }

  // Named buttons: held, went down this frame, went up this frame. Unknown names read false.
  void DefineButton(std::string name, std::vector<InputBinding> bindings);
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  glm::vec2 pointerPosition() const { return state_.pointerPosition(); }

  // Scripted input: queued, and applied at the start of the next frame in the order given.
  void Inject(const InputEvent& event) { queued_.push_back(event); }
  void PressKey(Key key);
  void ReleaseKey(Key key);
  void MoveMouse(glm::vec2 position);
  void PressMouse(MouseButton button, glm::vec2 position);
  void ReleaseMouse(MouseButton button, glm::vec2 position);
  void Scroll(glm::vec2 steps);
  void TouchDown(int fingerId, glm::vec2 position);
  void TouchMove(int fingerId, glm::vec2 position);
  void TouchUp(int fingerId, glm::vec2 position);
  void PressPad(PadButton button);
  void ReleasePad(PadButton button);
  void MovePadAxis(PadAxis axis, float value);
  void RequestQuit();
  void SendAppToBackground();
  void BringAppToForeground();

 private:
  struct NamedButton {
    std::string name;                     // as the game asks for it
    std::vector<InputBinding> bindings;   // any of them counts
    bool held = false;                    // this frame
    bool pressed = false;                 // went down this frame
    bool released = false;                // went up this frame
  };
  explicit InputSystem(std::unique_ptr<SdlEventReader> reader);
  void UpdateNamedButtons();
  bool Held(const InputBinding& b) const;
  bool Pressed(const InputBinding& b) const;
  bool Released(const InputBinding& b) const;
  const NamedButton* Find(std::string_view name) const;

  std::unique_ptr<SdlEventReader> reader_;     // none when headless
  InputState state_;                           // this frame's state
  InputState idle_;                            // what the game reads while blocked
  bool gameBlocked_ = false;                   // a full-screen card covers the game
  bool unblockNextFrame_ = false;              // it closed this frame
  std::vector<InputEvent> queued_;             // scripted events for the next frame
  std::vector<InputEvent> polled_;             // this frame's window events (reused)
  std::vector<NamedButton> buttons_;           // "Fire1" and whatever the game defines
  std::array<float, kPadAxisCount> lastAxes_{};  // last frame's axes, for trigger pulls
};
