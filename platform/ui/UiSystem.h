#pragma once
// Runs the interface: before each frame it lays out every canvas and routes the mouse and
// each finger to the top-most tap target (buttons click, scroll views drag); at the end of
// the frame it draws every canvas into the overlay, later sort orders on top. The list of what
// can be tapped is made only in frames where a pointer goes down or up or a key is pressed
// (and for HitTest): a headless run with nobody tapping only arranges its layout groups. Register it
// after the input system (it reads this frame's input) and before the renderer (which draws
// and clears the overlay). Without an overlay, or one nothing shows, it draws nothing; without
// input, nothing is tapped.
#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/WorldSystem.h"
#include "platform/ui/UiFont.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiPlacement.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSprites.h"

class Canvas;
class GameObject;
class InputState;
class InputSystem;
class Overlay;
class UiButton;
class UiGraphic;
class UiScrollView;
class World;

class UiSystem : public WorldSystem {
 public:
  static constexpr int kMousePointer = -1;  // the mouse's pointer id; fingers use theirs

  UiSystem();
  ~UiSystem() override;

  float dragThreshold = 20.0f;  // canvas units a pointer moves before a press becomes a scroll

  void BeforeFrame(World& world) override;
  void EndOfFrame(World& world) override;

  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);

  // The top-most graphic that takes taps at a window point, as laid out now; none if no
  // graphic there takes taps.
  UiGraphic* HitTest(World& world, glm::vec2 screenPoint);
  // A pointer went down on the interface this frame: the game should not also shoot with it.
  bool tapTakenThisFrame() const { return tapTaken_; }

  UiFont& font() { return font_; }
  UiSprites& sprites() { return sprites_; }

 private:
  struct Item {
    UiGraphic* graphic = nullptr;
    const Canvas* canvas = nullptr;
    UiPlacement placement;      // canvas units
    UiRect tapRect;             // window pixels, grown to the least touch size for buttons
    UiRect clip;                // window pixels: scroll windows above it
    float opacity = 1.0f;       // product of the canvas groups above it
    bool tappable = false;      // takes taps (shown, receives taps, and under a pass-through group only if part of a button)
    bool interactable = true;   // no group above it switched its buttons off
  };
  struct Pointer {
    int id = 0;
    bool down = false;
    glm::vec2 pressedAt{0.0f};  // window pixels
    glm::vec2 last{0.0f};
    glm::vec2 velocity{0.0f};   // canvas units per second, smoothed
    const Canvas* canvas = nullptr;
    Ref<UiButton> button;       // pressed, until it becomes a scroll or lifts
    Ref<UiScrollView> scroll;   // would scroll if it moves far enough
    bool scrolling = false;
  };
  struct Frame {
    UiPlacement placement;
    float opacity;
    bool passThrough;   // a group above lets taps through to the game
    bool inTarget;      // on or under a button or a scroll view
    bool interactable;
    UiRect clip;
  };

  // Lays out every canvas and, with `withItems`, lists what is drawn and tapped. Without a
  // display the list is made only in the frames that look at it.
  void Collect(World& world, bool withItems = true);
  void Visit(GameObject& object, const Canvas& canvas, const Frame& parent, bool withItems);
  bool PointersOrShortcutsNow(const World& world, const InputSystem& input) const;
  void Draw(Overlay& overlay);
  const Item* Hit(glm::vec2 screenPoint) const;
  void RoutePointers(World& world, const InputState& input);
  void PressShortcuts(const InputState& input);
  void PointerDown(int id, glm::vec2 at);
  void PointerMove(Pointer& p, glm::vec2 at, float dt);
  void PointerUp(Pointer& p, glm::vec2 at, bool cancelled);
  Pointer* Find(int id);
  void SortCanvases();

  std::vector<Ref<Canvas>> canvases_;   // live canvases, in drawing order
  std::vector<Item> items_;             // this pass's graphics in drawing order (reused)
  std::array<Pointer, 11> pointers_{};  // the mouse and up to ten fingers
  UiMesh mesh_;
  UiSprites sprites_;
  UiFont font_;
  bool scanned_ = false;                // canvases made before this system were looked up
  bool tapTaken_ = false;
};
