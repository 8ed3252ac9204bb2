/*
 * Turns window events and scripted events into one state per frame and works out the named buttons
 * from it. BeforeFrame does the whole job in a fixed order: begin the frame, apply the window's
 * events, apply the queued ones, update the buttons, then store the axes for the next comparison.
 * The scripted methods only build an event and queue it, so their effect shows at the next
 * BeforeFrame. Blocking gates what the game reads, while the state underneath keeps following the
 * events.
 */
#include "platform/input/InputSystem.h"

#include <utility>

#include "platform/engine/World.h"
#include "platform/input/SdlEventReader.h"

std::unique_ptr<InputSystem> InputSystem::ForWindow(Window& window) {
  // The constructor is private, which std::make_unique cannot reach, hence the plain new.
  return std::unique_ptr<InputSystem>(new InputSystem(std::make_unique<SdlEventReader>(window)));
}

std::unique_ptr<InputSystem> InputSystem::Headless() {
  // A null reader is what marks the system as headless: BeforeFrame then skips polling and applies
  // queued events alone.
  return std::unique_ptr<InputSystem>(new InputSystem(nullptr));
}

InputSystem::InputSystem(std::unique_ptr<SdlEventReader> reader) : reader_(std::move(reader)) {
  queued_.reserve(64);
  polled_.reserve(64);
  // Fire is the left button, any finger on the screen or the pad's right trigger, so the
  // practice target and the kit work with whatever the player holds.
  DefineButton("Fire1", {InputBinding::OfMouse(MouseButton::Left), InputBinding::OfAnyTouch(),
                         InputBinding::OfPadAxis(PadAxis::RightTrigger)});
}

InputSystem::~InputSystem() = default;

void InputSystem::BeforeFrame(World& world) {
  // A pending unblock takes effect before this frame's events are applied, so the game sees them.
  // The exchange clears the request, so it acts once.
  if (std::exchange(unblockNextFrame_, false)) gameBlocked_ = false;
  state_.BeginFrame();
  if (reader_) {
    polled_.clear();
    reader_->Poll(polled_);
    for (const InputEvent& e : polled_) state_.Apply(e);
  }
  for (const InputEvent& e : queued_) state_.Apply(e);
  queued_.clear();
  // Must run before the axes are copied below. Axis bindings compare the current value with last
  // frame's; with the copy made first the two would be equal and no trigger pull or release would
  // register.
  UpdateNamedButtons();
  for (int i = 0; i < kPadAxisCount; ++i) lastAxes_[static_cast<size_t>(i)] = state_.GetPadAxis(static_cast<PadAxis>(i));
  if (state_.quitRequested()) world.RequestQuit();
}

// A new button reads false until the next BeforeFrame works it out. A redefined one keeps its
// flags until then. Adding a button can move the vector's storage, so a pointer from Find must not
// be kept across this call.
void InputSystem::DefineButton(std::string name, std::vector<InputBinding> bindings) {
  for (NamedButton& b : buttons_) {
    if (b.name != name) continue;
    b.bindings = std::move(bindings);  // rebinding keeps the name's place
    return;
  }
  buttons_.push_back({std::move(name), std::move(bindings)});
}

const InputSystem::NamedButton* InputSystem::Find(std::string_view name) const {
  for (const NamedButton& b : buttons_)
    if (b.name == name) return &b;
  return nullptr;
}

// The flags go on being updated while the game is blocked. A button pressed under the card and
// still down when the block lifts therefore reads as held, but not as newly pressed.
bool InputSystem::GetButton(std::string_view name) const {
  if (gameBlocked_) return false;
  const NamedButton* b = Find(name);
  return b && b->held;
}

bool InputSystem::GetButtonDown(std::string_view name) const {
  if (gameBlocked_) return false;
  const NamedButton* b = Find(name);
  return b && b->pressed;
}

bool InputSystem::GetButtonUp(std::string_view name) const {
  if (gameBlocked_) return false;
  const NamedButton* b = Find(name);
  return b && b->released;
}

bool InputSystem::Held(const InputBinding& b) const {
  switch (b.source) {
    case InputBinding::Source::Key: return state_.GetKey(b.key);
    case InputBinding::Source::Mouse: return state_.GetMouseButton(b.mouseButton);
    case InputBinding::Source::AnyTouch: return state_.anyTouchHeld();
    case InputBinding::Source::PadButton: return state_.GetPadButton(b.padButton);
    // The threshold itself counts as held: with a threshold of 0.5, a value of 0.5 is down and
    // 0.49 is up.
    case InputBinding::Source::PadAxis: return state_.GetPadAxis(b.padAxis) >= b.threshold;
  }
  return false;
}

bool InputSystem::Pressed(const InputBinding& b) const {
  switch (b.source) {
    case InputBinding::Source::Key: return state_.GetKeyDown(b.key);
    case InputBinding::Source::Mouse: return state_.GetMouseButtonDown(b.mouseButton);
    case InputBinding::Source::AnyTouch: return state_.anyTouchBegan();
    case InputBinding::Source::PadButton: return state_.GetPadButtonDown(b.padButton);
    // An axis has no press event, so a press is a crossing between two frames. With a threshold of
    // 0.5, going from 0.3 to 0.6 is a press; going on to 0.7 is not, since last frame was already
    // past it.
    case InputBinding::Source::PadAxis:
      return Held(b) && lastAxes_[static_cast<size_t>(b.padAxis)] < b.threshold;
  }
  return false;
}

bool InputSystem::Released(const InputBinding& b) const {
  switch (b.source) {
    case InputBinding::Source::Key: return state_.GetKeyUp(b.key);
    case InputBinding::Source::Mouse: return state_.GetMouseButtonUp(b.mouseButton);
    case InputBinding::Source::AnyTouch: return state_.anyTouchEnded();
    case InputBinding::Source::PadButton: return state_.GetPadButtonUp(b.padButton);
    // The same crossing downwards: 0.6 last frame and 0.4 now is a release at a threshold of 0.5.
    case InputBinding::Source::PadAxis:
      return !Held(b) && lastAxes_[static_cast<size_t>(b.padAxis)] >= b.threshold;
  }
  return false;
}

void InputSystem::UpdateNamedButtons() {
  for (NamedButton& nb : buttons_) {
    // Taken before nb.held is overwritten below, as both edges are judged against last frame's
    // value.
    const bool wasHeld = nb.held;
    bool held = false, pressed = false, released = false;
    for (const InputBinding& b : nb.bindings) {
      held = held || Held(b);
      pressed = pressed || Pressed(b);
      released = released || Released(b);
    }
    // A second control joining one already held is not a new press; letting go of one of two
    // held controls is not a release. A press and release inside one frame reports both.
    nb.pressed = pressed && !wasHeld;
    // The last test drops a release whose press this button did not count, such as a key already
    // down when the button was defined and let go before its first update.
    nb.released = released && !held && (wasHeld || pressed);
    nb.held = held;
  }
}

namespace {
InputEvent Make(InputEventKind kind) {
  InputEvent e;
  e.kind = kind;
  return e;
}
}  // namespace

void InputSystem::PressKey(Key key) {
  InputEvent e = Make(InputEventKind::KeyDown);
  e.key = key;
  Inject(e);
}

void InputSystem::ReleaseKey(Key key) {
  InputEvent e = Make(InputEventKind::KeyUp);
  e.key = key;
  Inject(e);
}

// Motion is measured from where the mouse will be when the event is applied. With the mouse at x
// 10, queuing moves to 15 and then 30 gives motions of 5 and 15, which add up to the full 20.
void InputSystem::MoveMouse(glm::vec2 position) {
  InputEvent e = Make(InputEventKind::MouseMove);
  e.position = position;
  e.motion = position - state_.mousePosition();
  for (const InputEvent& q : queued_)  // earlier queued moves have already taken the mouse on
    if (q.kind == InputEventKind::MouseMove) e.motion = position - q.position;
  Inject(e);
}

void InputSystem::PressMouse(MouseButton button, glm::vec2 position) {
  InputEvent e = Make(InputEventKind::MouseDown);
  e.mouseButton = button;
  e.position = position;
  Inject(e);
}

void InputSystem::ReleaseMouse(MouseButton button, glm::vec2 position) {
  InputEvent e = Make(InputEventKind::MouseUp);
  e.mouseButton = button;
  e.position = position;
  Inject(e);
}

// The steps travel in the motion field, as they do for a real wheel.
void InputSystem::Scroll(glm::vec2 steps) {
  InputEvent e = Make(InputEventKind::Wheel);
  e.motion = steps;
  Inject(e);
}

void InputSystem::TouchDown(int fingerId, glm::vec2 position) {
  InputEvent e = Make(InputEventKind::TouchDown);
  e.fingerId = fingerId;
  e.position = position;
  Inject(e);
}

void InputSystem::TouchMove(int fingerId, glm::vec2 position) {
  InputEvent e = Make(InputEventKind::TouchMove);
  e.fingerId = fingerId;
  e.position = position;
  Inject(e);
}

void InputSystem::TouchUp(int fingerId, glm::vec2 position) {
  InputEvent e = Make(InputEventKind::TouchUp);
  e.fingerId = fingerId;
  e.position = position;
  Inject(e);
}

void InputSystem::PressPad(PadButton button) {
  InputEvent e = Make(InputEventKind::PadButtonDown);
  e.padButton = button;
  Inject(e);
}

void InputSystem::ReleasePad(PadButton button) {
  InputEvent e = Make(InputEventKind::PadButtonUp);
  e.padButton = button;
  Inject(e);
}

// The value is queued as given, without clamping; the window's reader delivers -1 to 1.
void InputSystem::MovePadAxis(PadAxis axis, float value) {
  InputEvent e = Make(InputEventKind::PadAxisMove);
  e.padAxis = axis;
  e.value = value;
  Inject(e);
}

// Queued like the rest, so the world is asked to quit during the next BeforeFrame.
void InputSystem::RequestQuit() { Inject(Make(InputEventKind::Quit)); }

void InputSystem::SendAppToBackground() { Inject(Make(InputEventKind::AppHidden)); }

void InputSystem::BringAppToForeground() { Inject(Make(InputEventKind::AppShown)); }
