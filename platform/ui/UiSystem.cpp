#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Overlay.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiLayoutGroup.h"
#include "platform/ui/UiScrollView.h"

UiSystem::UiSystem() {
  items_.reserve(256);
  canvases_.reserve(8);
}

UiSystem::~UiSystem() = default;

void UiSystem::Register(Canvas& canvas) {
  for (const Ref<Canvas>& c : canvases_)
    if (c.get() == &canvas) return;
  canvases_.push_back(Ref<Canvas>(&canvas));
}

void UiSystem::Unregister(Canvas& canvas) {
  canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(), [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; }),
                  canvases_.end());
}

void UiSystem::SortCanvases() {
  canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(), [](const Ref<Canvas>& c) { return !c; }), canvases_.end());
  // Insertion sort: stable, in place, and the list is short and nearly always sorted already.
  for (size_t i = 1; i < canvases_.size(); ++i)
    for (size_t j = i; j > 0 && canvases_[j - 1]->sortOrder > canvases_[j]->sortOrder; --j) std::swap(canvases_[j - 1], canvases_[j]);
}

void UiSystem::Collect(World& world, bool withItems) {
  if (!scanned_) {
    scanned_ = true;
    for (Canvas* c : world.FindAllByType<Canvas>()) Register(*c);
  }
  SortCanvases();
  items_.clear();
  // Without the list the walk only arranges layout groups, so where none is live (a mission's
  // HUD has none, only the menus do) there is nothing to walk for.
  if (!withItems && !world.FindByType<UiLayoutGroup>()) return;
  for (const Ref<Canvas>& ref : canvases_) {
    const Canvas& canvas = *ref;
    if (!canvas.isActiveAndEnabled()) continue;
    const Transform* parent = canvas.transform().parent();
    if (parent && parent->gameObject().GetComponentInParent<Canvas>()) continue;  // drawn with its outer canvas
    const UiRect window{{0, 0}, glm::vec2(canvas.screenSize())};
    const Frame top{withItems ? canvas.rootPlacement() : UiPlacement{}, 1.0f, false, false, true, window};
    Visit(canvas.gameObject(), canvas, top, withItems);
  }
}

// Layout groups are arranged in every pass, in the same order and under the same hidden
// groups either way, so what the game reads from the boxes does not depend on the list.
void UiSystem::Visit(GameObject& object, const Canvas& canvas, const Frame& parent, bool withItems) {
  if (!object.activeSelf()) return;
  if (UiLayoutGroup* layout = object.GetComponent<UiLayoutGroup>(); layout && layout->enabled()) layout->Arrange();
  Frame frame = parent;
  if (withItems && &object != &canvas.gameObject())
    if (const UiBox* box = object.GetComponent<UiBox>()) frame.placement = box->PlaceIn(parent.placement);
  if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) {
    frame.opacity *= std::clamp(group->alpha, 0.0f, 1.0f);
    if (frame.opacity <= 0.0f) return;  // fully hidden: neither drawn nor tapped
    frame.passThrough = frame.passThrough || !group->blocksTaps;
    frame.interactable = frame.interactable && group->interactable;
  }
  if (!withItems) {
    for (Transform* child : object.transform().children()) Visit(child->gameObject(), canvas, frame, false);
    return;
  }
  // A pass-through group lets the game have the taps that land on its pictures and texts, but
  // its own buttons and lists still take theirs: the HUD over the sights is such a group.
  frame.inTarget = frame.inTarget || object.GetComponent<UiButton>() || object.GetComponent<UiScrollView>();
  if (UiGraphic* graphic = object.GetComponent<UiGraphic>(); graphic && graphic->enabled()) {
    Item item;
    item.graphic = graphic;
    item.canvas = &canvas;
    item.placement = frame.placement;
    item.clip = frame.clip;
    item.opacity = frame.opacity;
    item.tappable = graphic->receivesTaps && (!frame.passThrough || frame.inTarget);
    item.interactable = frame.interactable;
    UiRect tap = frame.placement.canvasRect();
    if (object.GetComponent<UiButton>()) {
      // A finger needs room: small button art still gets a full-size target.
      const glm::vec2 grow = glm::max(glm::vec2(Canvas::kMinTouchSize) - tap.size(), glm::vec2(0.0f)) * 0.5f;
      tap = {tap.min - grow, tap.max + grow};
    }
    item.tapRect = canvas.CanvasToScreen(tap);
    items_.push_back(item);
  }
  if (const UiScrollView* scroll = object.GetComponent<UiScrollView>(); scroll && scroll->enabled() && scroll->clipContent)
    frame.clip = UiRect::Intersect(frame.clip, canvas.CanvasToScreen(frame.placement.canvasRect()));
  for (Transform* child : object.transform().children()) Visit(child->gameObject(), canvas, frame, true);
}

const UiSystem::Item* UiSystem::Hit(glm::vec2 p) const {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it)
    if (it->tappable && it->tapRect.Contains(p) && it->clip.Contains(p)) return &*it;
  return nullptr;
}

UiGraphic* UiSystem::HitTest(World& world, glm::vec2 screenPoint) {
  Collect(world);
  const Item* hit = Hit(screenPoint);
  return hit ? hit->graphic : nullptr;
}

void UiSystem::BeforeFrame(World& world) {
  tapTaken_ = false;
  const InputSystem* input = world.system<InputSystem>();
  Collect(world, input && PointersOrShortcutsNow(world, *input));
  if (!input) return;
  RoutePointers(world, input->interfaceState());
  PressShortcuts(input->state());
}

// Whether RoutePointers or PressShortcuts will look for what is under a point this frame: a
// pointer going down or up (a finger that vanished included), or a key or pad button pressed.
bool UiSystem::PointersOrShortcutsNow(const World& world, const InputSystem& system) const {
  const InputState& input = system.interfaceState();
  if (system.state().anyKeyDown() || system.state().anyPadButtonDown()) return true;
  const Device* device = world.system<Device>();
  const bool pointing = !device || !device->cursorLocked();
  if (pointing && input.GetMouseButtonDown(MouseButton::Left)) return true;
  for (const Pointer& p : pointers_)
    if (p.down && (p.id == kMousePointer ? !input.GetMouseButton(MouseButton::Left) : !input.FindTouch(p.id))) return true;
  for (int i = 0; i < input.touchCount(); ++i) {
    const Touch& t = input.GetTouch(i);
    if (t.phase != TouchPhase::Moved && t.phase != TouchPhase::Stationary) return true;
    bool held = false;
    for (const Pointer& p : pointers_) held = held || (p.down && p.id == t.fingerId);
    if (!held) return true;
  }
  return false;
}

void UiSystem::PressShortcuts(const InputState& input) {
  // A button drawn now, found by the graphic on its own object (one item per button).
  for (const Item& item : items_) {
    UiButton* b = item.graphic->gameObject().GetComponent<UiButton>();
    if (!b || !item.interactable || !b->isActiveAndEnabled()) continue;
    const bool key = b->shortcutKey != Key::Unknown && input.GetKeyDown(b->shortcutKey);
    const bool pad = b->shortcutPad != PadButton::Count && input.GetPadButtonDown(b->shortcutPad);
    if (!key && !pad) continue;
    // The key does what a tap at the button's centre would: nothing while a panel covers it.
    const Item* top = Hit(item.tapRect.center());
    bool reached = false;
    for (const Transform* t = top ? &top->graphic->transform() : nullptr; t && !reached; t = t->parent())
      reached = t->gameObject().GetComponent<UiButton>() == b;
    if (reached) b->Click();
  }
}

UiSystem::Pointer* UiSystem::Find(int id) {
  for (Pointer& p : pointers_)
    if (p.down && p.id == id) return &p;
  return nullptr;
}

void UiSystem::RoutePointers(World& world, const InputState& input) {
  const float dt = Time::unscaledDeltaTime();
  const glm::vec2 mouse = input.mousePosition();
  // A captured mouse has no pointer on the screen: its buttons fire and zoom, they press nothing.
  const Device* device = world.system<Device>();
  const bool pointing = !device || !device->cursorLocked();
  if (pointing && input.GetMouseButtonDown(MouseButton::Left)) PointerDown(kMousePointer, mouse);
  if (Pointer* p = Find(kMousePointer)) {
    if (input.GetMouseButton(MouseButton::Left)) PointerMove(*p, mouse, dt);
    else PointerUp(*p, mouse, false);
  }
  for (int i = 0; i < input.touchCount(); ++i) {
    const Touch& t = input.GetTouch(i);
    Pointer* p = Find(t.fingerId);
    if (t.phase == TouchPhase::Began || !p) {
      if (t.phase == TouchPhase::Canceled) continue;
      if (!p) PointerDown(t.fingerId, t.position);
      p = Find(t.fingerId);
      if (!p) continue;  // no room: an eleventh pointer
    }
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) PointerUp(*p, t.position, t.phase == TouchPhase::Canceled);
    else PointerMove(*p, t.position, dt);
  }
  // Fingers that vanished without an end (the input was reset) let go of what they held.
  for (Pointer& p : pointers_)
    if (p.down && p.id != kMousePointer && !input.FindTouch(p.id)) PointerUp(p, p.last, true);
}

void UiSystem::PointerDown(int id, glm::vec2 at) {
  Pointer* slot = nullptr;
  for (Pointer& p : pointers_)
    if (!p.down) {
      slot = &p;
      break;
    }
  if (!slot) return;
  *slot = Pointer{};
  slot->id = id;
  slot->down = true;
  slot->pressedAt = slot->last = at;
  const Item* hit = Hit(at);
  if (!hit) return;
  tapTaken_ = true;
  slot->canvas = hit->canvas;
  bool buttonFound = false;  // the nearest button decides; a switched-off one swallows the tap
  for (Transform* t = &hit->graphic->transform(); t; t = t->parent()) {
    GameObject& o = t->gameObject();
    if (!buttonFound)
      if (UiButton* b = o.GetComponent<UiButton>(); b && b->isActiveAndEnabled()) {
        buttonFound = true;
        if (b->interactable && hit->interactable) slot->button = Ref<UiButton>(b);
      }
    if (!slot->scroll)
      if (UiScrollView* s = o.GetComponent<UiScrollView>(); s && s->isActiveAndEnabled()) slot->scroll = Ref<UiScrollView>(s);
    if (o.GetComponent<Canvas>()) break;
  }
  if (UiButton* b = slot->button.get()) b->PointerDown();
  if (UiScrollView* s = slot->scroll.get()) s->StopMovement();
}

void UiSystem::PointerMove(Pointer& p, glm::vec2 at, float dt) {
  const glm::vec2 moved = at - p.last;
  p.last = at;
  if (!p.canvas) return;
  const float k = p.canvas->scaleFactor();
  const glm::vec2 canvasDelta{moved.x / k, -moved.y / k};  // window y runs down, canvas y up
  if (dt > 0.0f) p.velocity = glm::mix(p.velocity, canvasDelta / dt, 0.5f);
  UiScrollView* scroll = p.scroll.get();
  if (!scroll) return;
  if (!p.scrolling) {
    if (glm::length(at - p.pressedAt) / k < dragThreshold) return;
    p.scrolling = true;
    if (UiButton* b = p.button.get()) b->PointerUp();  // a drag is not a tap
    p.button.reset();
    const glm::vec2 sinceDown = at - p.pressedAt;
    scroll->Drag({sinceDown.x / k, -sinceDown.y / k});
    return;
  }
  scroll->Drag(canvasDelta);
}

void UiSystem::PointerUp(Pointer& p, glm::vec2 at, bool cancelled) {
  p.down = false;
  if (UiScrollView* scroll = p.scroll.get(); scroll && p.scrolling) scroll->EndDrag(cancelled ? glm::vec2(0.0f) : p.velocity);
  UiButton* button = p.button.get();
  p.button.reset();
  p.scroll.reset();
  if (!button) return;
  // A tap counts only when the finger lifts over the button it went down on.
  bool over = false;
  if (!cancelled)
    if (const Item* hit = Hit(at))
      for (Transform* t = &hit->graphic->transform(); t && !over; t = t->parent()) over = t->gameObject().GetComponent<UiButton>() == button;
  button->PointerUp();
  if (over) button->Click();
}

void UiSystem::EndOfFrame(World& world) {
  Overlay* overlay = world.system<Overlay>();
  if (!overlay || !overlay->shown()) return;
  Collect(world);
  Draw(*overlay);
}

void UiSystem::Draw(Overlay& overlay) {
  UiDrawContext context{overlay, mesh_, sprites_, font_};
  const Canvas* current = nullptr;
  for (const Item& item : items_) {
    if (item.canvas != current) {
      if (current) mesh_.End();
      current = item.canvas;
      mesh_.Begin(overlay, *current);
    }
    mesh_.PushClip(item.clip);
    item.graphic->Draw(context, item.placement, item.opacity);
    mesh_.PopClip();
  }
  if (current) mesh_.End();
}
