/*
 * Drains SDL's event queue and rewrites what it recognises as InputEvents. Poll hands each SDL
 * event to Translate, which uses the small lookup functions to turn SDL's codes into the
 * platform's own and drops whatever has no counterpart. Mouse positions are scaled from window
 * points to drawable pixels, and finger positions from fractions of the window. Controllers are
 * opened and closed by the same stream of events, and those still open are closed by the
 * destructor.
 */
#include "platform/input/SdlEventReader.h"

#include <SDL.h>

#include <algorithm>

#include "platform/device/Window.h"
#include "platform/engine/Log.h"

namespace {

// The three ranges are mapped by offset, so the Key values for A to Z, Num1 to Num9 and F1 to F12
// must stay consecutive and in SDL's order. D, for instance, lies 3 after A in SDL and becomes
// Key::A plus 3.
Key KeyOf(SDL_Scancode code) {
  // Scancodes name places on the keyboard, so WASD stays under the left hand on any layout.
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
  // SDL places 0 after 9, not before 1, so zero is left to the switch below.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
  switch (code) {
    case SDL_SCANCODE_0: return Key::Num0;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_AC_BACK: return Key::Escape;  // the phone's back button pauses like Esc
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN: return Key::Return;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    // Translate drops key events that come out as Unknown.
    default: return Key::Unknown;
  }
}

}  // namespace

// SDL returns its unknown scancode for a name it cannot match, which falls through KeyOf to
// Key::Unknown.
Key SdlEventReader::KeyNamed(const std::string& name) { return KeyOf(SDL_GetScancodeFromName(name.c_str())); }

namespace {

// Returns false and leaves out untouched for other buttons, such as the side buttons of a mouse;
// the caller then drops the event.
bool MouseButtonOf(Uint8 sdlButton, MouseButton& out) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: out = MouseButton::Left; return true;
    case SDL_BUTTON_RIGHT: out = MouseButton::Right; return true;
    case SDL_BUTTON_MIDDLE: out = MouseButton::Middle; return true;
    default: return false;
  }
}

// As with the mouse, a button without a counterpart gives false and its event is dropped.
bool PadButtonOf(Uint8 sdlButton, PadButton& out) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A: out = PadButton::A; return true;
    case SDL_CONTROLLER_BUTTON_B: out = PadButton::B; return true;
    case SDL_CONTROLLER_BUTTON_X: out = PadButton::X; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = PadButton::Y; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = PadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_GUIDE: out = PadButton::Guide; return true;
    case SDL_CONTROLLER_BUTTON_START: out = PadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: out = PadButton::LeftStick; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: out = PadButton::RightStick; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = PadButton::LeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = PadButton::RightShoulder; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = PadButton::DPadUp; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = PadButton::DPadDown; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = PadButton::DPadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = PadButton::DPadRight; return true;
    default: return false;
  }
}

bool PadAxisOf(Uint8 sdlAxis, PadAxis& out) {
  switch (sdlAxis) {
    case SDL_CONTROLLER_AXIS_LEFTX: out = PadAxis::LeftX; return true;
    case SDL_CONTROLLER_AXIS_LEFTY: out = PadAxis::LeftY; return true;
    case SDL_CONTROLLER_AXIS_RIGHTX: out = PadAxis::RightX; return true;
    case SDL_CONTROLLER_AXIS_RIGHTY: out = PadAxis::RightY; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: out = PadAxis::LeftTrigger; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: out = PadAxis::RightTrigger; return true;
    default: return false;
  }
}

InputEvent Make(InputEventKind kind) {
  InputEvent e;
  e.kind = kind;
  return e;
}

}  // namespace

SdlEventReader::SdlEventReader(Window& window) : window_(window) {
  // The window opened SDL's video; controllers are ours to start. Without them the mouse,
  // keyboard and touch still work, so a failure is only worth a line.
  controllersReady_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!controllersReady_) Log::Error(std::string("Game controllers unavailable: ") + SDL_GetError());
  controllers_.reserve(4);
}

// Pads are closed while their subsystem is still running. SDL counts subsystem starts, so the quit
// is made only if our own start succeeded.
SdlEventReader::~SdlEventReader() {
  for (void* c : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
  if (controllersReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// SDL reports the mouse in window points, which on a high-density screen are larger than pixels. A
// 1280x720 window with a 2560x1440 drawable gives (2, 2), so the mouse at (100, 50) lands on pixel
// (200, 100). A window without a size gives 1, which avoids dividing by zero.
glm::vec2 SdlEventReader::pixelsPerPoint() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.handle(), &w, &h);
  const glm::ivec2 drawable = window_.drawableSize();
  if (w <= 0 || h <= 0) return {1, 1};
  return {static_cast<float>(drawable.x) / static_cast<float>(w), static_cast<float>(drawable.y) / static_cast<float>(h)};
}

// Takes events off SDL's shared queue until it is empty, so another poller would miss them. It
// appends to out without clearing it; InputSystem clears the list beforehand.
void SdlEventReader::Poll(std::vector<InputEvent>& out) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Translate(e, out);
}

// Takes a device index, which SDL may hand to another device once pads come or go. The instance id
// stays with a pad while it is connected, so that is what identifies duplicates and removals.
void SdlEventReader::OpenController(int deviceIndex) {
  // Joysticks that SDL has no controller mapping for are ignored.
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  for (void* c : controllers_)  // SDL announces pads present at start-up once more
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(static_cast<SDL_GameController*>(c))) == id) {
      // SDL counts opens of the same pad, so this gives back only the extra one and the handle
      // already in the list stays open.
      SDL_GameControllerClose(pad);
      return;
    }
  controllers_.push_back(pad);
  Log::Info(std::string("Game controller connected: ") + SDL_GameControllerName(pad));
}

// Takes the instance id, not a device index. An id that is not in the list changes nothing.
void SdlEventReader::CloseController(int instanceId) {
  for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
    auto* pad = static_cast<SDL_GameController*>(*it);
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != instanceId) continue;
    SDL_GameControllerClose(pad);
    controllers_.erase(it);
    // Erasing invalidates the iterator, so the loop must not go on.
    return;
  }
}

// Adds at most one event to out for each SDL event. The scale is worked out afresh each time, so a
// resized window is followed at once.
void SdlEventReader::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
  const glm::vec2 scale = pixelsPerPoint();
  switch (e.type) {
    case SDL_QUIT:
      out.push_back(Make(InputEventKind::Quit));
      return;
    // A phone says so when the game leaves the screen and when it comes back; a desktop window
    // says it is minimised or hidden, then restored.
    case SDL_APP_WILLENTERBACKGROUND:
      out.push_back(Make(InputEventKind::AppHidden));
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      out.push_back(Make(InputEventKind::AppShown));
      return;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
        out.push_back(Make(InputEventKind::AppHidden));
      else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
        out.push_back(Make(InputEventKind::AppShown));
      // Focus is reported apart from visibility, because a window can lose the keyboard while
      // still on screen.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.push_back(Make(InputEventKind::FocusLost));
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.push_back(Make(InputEventKind::FocusGained));
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // SDL repeats key-down while a key is held; dropping the repeats leaves one KeyDown per
      // press.
      if (e.key.repeat) return;
      InputEvent k = Make(e.type == SDL_KEYDOWN ? InputEventKind::KeyDown : InputEventKind::KeyUp);
      k.key = KeyOf(e.key.keysym.scancode);
      if (k.key != Key::Unknown) out.push_back(k);
      return;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // the finger events already tell it
      InputEvent m = Make(InputEventKind::MouseMove);
      m.position = glm::vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)) * scale;
      m.motion = glm::vec2(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)) * scale;
      out.push_back(m);
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL also turns touches into mouse clicks. Letting them through would make one tap count as
      // both a finger and the left button.
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      InputEvent m = Make(e.type == SDL_MOUSEBUTTONDOWN ? InputEventKind::MouseDown : InputEventKind::MouseUp);
      if (!MouseButtonOf(e.button.button, m.mouseButton)) return;
      m.position = glm::vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)) * scale;
      out.push_back(m);
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      InputEvent w = Make(InputEventKind::Wheel);
      // With reversed scrolling SDL delivers the opposite sign, so -1 becomes 1 again. Wheel
      // motion stays in steps and is not scaled to pixels.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      w.motion = glm::vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) * flip;
      out.push_back(w);
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const InputEventKind kind = e.type == SDL_FINGERDOWN ? InputEventKind::TouchDown
                                  : e.type == SDL_FINGERUP ? InputEventKind::TouchUp
                                                           : InputEventKind::TouchMove;
      InputEvent t = Make(kind);
      t.fingerId = static_cast<int>(e.tfinger.fingerId);
      // SDL gives fingers as fractions of the window, so they are multiplied by the drawable size
      // instead of the point scale: 0.5 across a drawable 1920 wide is pixel 960.
      t.position = glm::vec2(e.tfinger.x, e.tfinger.y) * glm::vec2(window_.drawableSize());
      out.push_back(t);
      return;
    }
    case SDL_CONTROLLERDEVICEADDED:
      OpenController(e.cdevice.which);
      return;
    // Here which is an instance id, while in the added event above it is a device index.
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseController(e.cdevice.which);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      InputEvent b = Make(e.type == SDL_CONTROLLERBUTTONDOWN ? InputEventKind::PadButtonDown : InputEventKind::PadButtonUp);
      if (PadButtonOf(e.cbutton.button, b.padButton)) out.push_back(b);
      return;
    }
    case SDL_CONTROLLERAXISMOTION: {
      InputEvent a = Make(InputEventKind::PadAxisMove);
      if (!PadAxisOf(e.caxis.axis, a.padAxis)) return;
      // SDL's range is lopsided: 32767 gives exactly 1, but -32768 gives slightly less than -1 and
      // is raised to -1. No dead zone is applied here, so small stick values pass through.
      a.value = std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f);
      out.push_back(a);
      return;
    }
    default:
      return;
  }
}
