/*
 * Builds a move stick and a set of buttons on a canvas, and turns fingers and button states into
 * one TouchActions per frame. Poll is the way in: its first call in a frame clears the actions,
 * lets ReadFingers fill in stick and look, then reads the buttons. A finger gets its role in
 * FingerDown when it lands and keeps it until it lifts, so a thumb that slides over the middle of
 * the screen goes on doing what it began. Button presses are found by comparing with the state
 * kept from the poll before.
 */
#include "platform/kit/TouchControls.h"

#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"

namespace {

const glm::vec4 kButtonColor{0.10f, 0.12f, 0.14f, 0.45f};
const glm::vec4 kIconColor{1.0f, 1.0f, 1.0f, 0.85f};

UiBox* Box(World& world, GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  GameObject* object = world.Create(name, &parent.transform());
  return object->AddComponent<UiBox>(anchor, anchor, glm::vec2(0.5f), position, size);
}

}  // namespace

void TouchControls::OnCreated() { Build(); }

void TouchControls::Build() {
  GameObject& root = gameObject();
  // A canvas already on the object is kept with its own sort order; the 10 goes only to one made
  // here.
  if (!root.GetComponent<Canvas>()) root.AddComponent<Canvas>()->sortOrder = 10;
  group_ = root.GetComponent<CanvasGroup>() ? root.GetComponent<CanvasGroup>() : root.AddComponent<CanvasGroup>();
  // The controls are built at once even when they start out invisible; ReadFingers raises the
  // alpha on the first touch.
  group_->alpha = alwaysShow ? 1.0f : 0.0f;

  // Twice the stick radius across, so the knob's centre sits on the edge of the ring at full
  // stroke.
  UiBox* base = Box(world(), root, "MoveStick", {0, 0}, {260, 260}, glm::vec2(kStickRadius * 2));
  UiImage* ring = base->gameObject().AddComponent<UiImage>();
  ring->sprite = UiIcon::Ring;
  ring->color = {1, 1, 1, 0.35f};
  ring->receivesTaps = false;  // the stick is found by where a finger lands, not by a tap
  stickBase_ = base;
  // A child anchored to the middle of the ring, so PlaceKnob can write the stick's offset straight
  // into its position.
  UiBox* knob = Box(world(), base->gameObject(), "Knob", {0.5f, 0.5f}, {0, 0}, {120, 120});
  UiImage* dot = knob->gameObject().AddComponent<UiImage>();
  dot->sprite = UiIcon::Circle;
  dot->color = {1, 1, 1, 0.55f};
  dot->receivesTaps = false;
  stickKnob_ = knob;

  // Right thumb: fire biggest and lowest, the rest in an arc it reaches without stretching.
  MakeButton(Fire, "Fire", {-220, 260}, kFireSize, static_cast<int>(UiIcon::Crosshair));
  // These buttons hang from the default anchor {1, 0}, the right edge, hence the negative x.
  MakeButton(Zoom, "Zoom", {-470, 170}, kButtonSize, static_cast<int>(UiIcon::Plus));
  MakeButton(Jump, "Jump", {-470, 370}, kButtonSize, static_cast<int>(UiIcon::None));
  MakeButton(Crouch, "Crouch", {-690, 150}, kButtonSize, static_cast<int>(UiIcon::None));
  MakeButton(Reload, "Reload", {-220, 500}, kButtonSize, static_cast<int>(UiIcon::Restart));
  MakeButton(Grenade, "Grenade", {-470, 570}, kButtonSize, static_cast<int>(UiIcon::Grenade));
  MakeButton(Switch, "Switch", {-220, 700}, kButtonSize, static_cast<int>(UiIcon::ArrowRight));
  // Left thumb: lean out past cover, above where the stick usually lands so a stroke of the
  // stick does not catch them.
  MakeButton(LeanLeft, "Lean", {150, 620}, kButtonSize, static_cast<int>(UiIcon::ArrowLeft), {0, 0});
  // The lean pair passes anchor {0, 0} to count from the left edge instead. Centres 220 units
  // apart leave 70 between two discs of 150.
  MakeButton(LeanRight, "Lean", {370, 620}, kButtonSize, static_cast<int>(UiIcon::ArrowRight), {0, 0});
}

UiButton* TouchControls::MakeButton(Control c, const char* label, glm::vec2 position, float size, int icon, glm::vec2 anchor) {
  UiBox* box = Box(world(), gameObject(), label, anchor, position, glm::vec2(size));
  UiImage* disc = box->gameObject().AddComponent<UiImage>();
  disc->sprite = UiIcon::Circle;
  disc->color = kButtonColor;
  UiButton* button = box->gameObject().AddComponent<UiButton>();
  // Without an icon the caption alone names the button. The icon takes no taps, so a touch on it
  // is left to the disc beneath.
  if (icon != static_cast<int>(UiIcon::None)) {
    UiBox* art = Box(world(), box->gameObject(), "Icon", {0.5f, 0.5f}, {0, 12}, glm::vec2(size * 0.45f));
    UiImage* image = art->gameObject().AddComponent<UiImage>();
    image->sprite = static_cast<UiIcon>(icon);
    image->color = kIconColor;
    image->receivesTaps = false;
  }
  UiBox* caption = Box(world(), box->gameObject(), "Label", {0.5f, 0.0f}, {0, size * 0.2f}, {size, 34});
  UiText* text = caption->gameObject().AddComponent<UiText>();
  text->text = label;
  text->fontSize = 26.0f;
  text->outline = true;
  // Stored under the enum value, because Poll turns the array index back into a Control.
  buttons_[static_cast<size_t>(c)] = button;
  return button;
}

UiButton* TouchControls::button(Control c) const { return buttons_[static_cast<size_t>(c)].get(); }
UiBox* TouchControls::stickBase() const { return stickBase_.get(); }

bool TouchControls::shown() const { return group_ && !group_->hidden(); }

const TouchActions& TouchControls::Poll() {
  // A second pass in the same frame would find wasPressed_ already equal to held and lose the
  // press, so later callers get the stored result.
  if (polledFrame_ == Time::frameCount()) return actions_;
  polledFrame_ = Time::frameCount();
  actions_ = TouchActions{};
  ReadFingers();
  for (size_t i = 0; i < buttons_.size(); ++i) {
    const bool held = buttons_[i] && buttons_[i]->pressed();
    // True only in the first poll that finds the button down; holding it gives no further presses.
    const bool pressed = held && !wasPressed_[i];
    wasPressed_[i] = held;
    switch (static_cast<Control>(i)) {
      case Fire: actions_.fireHold = held; actions_.firePress = pressed; break;
      case Zoom: actions_.zoomPress = pressed; break;
      case Reload: actions_.reloadPress = pressed; break;
      case Crouch: actions_.crouchPress = pressed; break;
      case Jump: actions_.jumpPress = pressed; break;
      case Grenade: actions_.grenadeHold = held; break;
      case Switch: actions_.switchPress = pressed; break;
      // Left takes one away and right adds one, so both held together cancel to 0.
      case LeanLeft: actions_.lean -= held ? 1 : 0; break;
      case LeanRight: actions_.lean += held ? 1 : 0; break;
      case ControlCount: break;
    }
  }
  return actions_;
}

// Free slots carry the id -1, so asking for -1 finds room for a new finger.
TouchControls::Finger* TouchControls::FindFinger(int id) {
  for (Finger& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

float TouchControls::PixelsPerUnit() const {
  const Canvas* canvas = gameObject().GetComponent<Canvas>();
  return canvas ? canvas->scaleFactor() : 1.0f;
}

void TouchControls::FingerDown(int id, glm::vec2 at) {
  Finger* free = FindFinger(-1);
  // With all ten slots taken, a new finger is ignored for as long as it stays down.
  if (!free) return;
  free->id = id;
  free->origin = at;
  UiSystem* ui = world().system<UiSystem>();
  const Canvas* canvas = gameObject().GetComponent<Canvas>();
  const float width = canvas ? static_cast<float>(canvas->screenSize().x) : 1920.0f;
  // Tested before the halves of the screen, so a button wins on either side and its finger neither
  // steers nor looks.
  if (ui && ui->HitTest(world(), at)) {
    free->role = Role::Button;  // the interface presses the button; we only keep out of its way
  } else {
    free->role = at.x < width * 0.5f ? Role::Stick : Role::Look;
  }
}

void TouchControls::ReadFingers() {
  const InputSystem* input = world().system<InputSystem>();
  if (!input) return;
  const InputState& in = input->state();
  bool stickHeld = false;
  for (int i = 0; i < in.touchCount(); ++i) {
    const Touch& t = in.GetTouch(i);
    if (!touched_) {
      touched_ = true;
      if (group_) group_->alpha = 1.0f;
    }
    // Registered before the lookup below, so a finger already counts in the frame it lands.
    if (t.phase == TouchPhase::Began) FingerDown(t.fingerId, t.position);
    Finger* f = FindFinger(t.fingerId);
    // Passes over a finger that got no slot or whose landing was not seen.
    if (!f) continue;
    const bool lifted = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    if (f->role == Role::Stick && !lifted) {
      // Pixels divided by the ring's radius in pixels. At a scale of 0.5 the radius is 75 pixels,
      // so a thumb 30 pixels to the right gives 0.4.
      const glm::vec2 offset = (t.position - f->origin) / (kStickRadius * PixelsPerUnit());
      glm::vec2 stick{offset.x, -offset.y};  // window y is down, forward is up the screen
      // Past the ring only the direction counts; shorter strokes keep their length, so the player
      // can walk slowly.
      if (glm::length(stick) > 1.0f) stick = glm::normalize(stick);
      actions_.stick = stick;
      stickHeld = true;
      PlaceKnob(stick);
    }
    if (f->role == Role::Look && !lifted) {
      // Added up, so two fingers on the look side both turn the view.
      actions_.lookDelta += t.delta;
      actions_.looking = true;
    }
    // Frees the slot last, after the role has been read; the frame of the lift itself adds no
    // stick or look.
    if (lifted) *f = Finger{};
  }
  if (!stickHeld) {
    actions_.stick = {0, 0};
    PlaceKnob({0, 0});
  }
}

void TouchControls::PlaceKnob(glm::vec2 stick) {
  // The stick reads from where the thumb landed; the ring only shows which way it pushes.
  if (UiBox* knob = stickKnob_.get()) knob->anchoredPosition = stick * kStickRadius;
}
