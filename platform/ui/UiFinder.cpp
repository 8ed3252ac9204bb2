/*
 * Looks up buttons and texts by walking the live object tree, and checks a button by running the
 * interface's own hit test at its centre. A candidate passes through label, visibility and
 * interactability before that hit test, and the first check to fail supplies the explanation. A
 * Target therefore carries either a button with an empty problem, or no button and a reason.
 */
#include "platform/ui/UiFinder.h"

#include "platform/engine/EscapedText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"

namespace UiFinder {
namespace {

// Drawn at all: active, and no canvas group above it faded all the way out.
bool Visible(const GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  // The walk starts at the object itself, so a group on the same object counts too. A disabled
  // group has no say.
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>(); group && group->enabled() && group->hidden())
      return false;
  return true;
}

bool Interactable(const UiButton& button) {
  if (!button.interactable || !button.isActiveAndEnabled()) return false;
  for (const Transform* t = &button.transform(); t; t = t->parent())
    if (const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>(); group && group->enabled() && !group->interactable)
      return false;
  return true;
}

bool TextVisible(const UiText& text) { return text.isActiveAndEnabled() && text.color.a > 0.0f && Visible(text.gameObject()); }

bool Labelled(const UiButton& button, const std::string& label) {
  // The object's name matches on its own, whatever its texts say; a text must equal the label in
  // full and be visible.
  if (button.gameObject().name == label) return true;
  for (const UiText* text : button.gameObject().GetComponentsInChildren<UiText>())
    if (text->text == label && TextVisible(*text)) return true;
  return false;
}

// The button a tap at `point` would press: the nearest one above the top-most graphic there.
const UiButton* ButtonAt(const UiGraphic* hit) {
  // Climbing from the graphic means a tap on a label or icon inside a button finds that button.
  // With buttons nested, the innermost active one wins, and no hit gives no button.
  for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    if (const UiButton* b = t->gameObject().GetComponent<UiButton>(); b && b->isActiveAndEnabled()) return b;
  return nullptr;
}

// Why a shown button cannot be tapped, or nothing when its centre reaches it.
std::string Unreachable(World& world, UiSystem& ui, UiButton& button, const std::string& quoted, glm::vec2* centre) {
  const std::string name = "the button " + quoted;
  if (!Interactable(button)) return name + " is shown but switched off";
  const UiBox* box = button.gameObject().GetComponent<UiBox>();
  if (!box) return name + " has no place on the screen";
  *centre = box->screenRect().center();
  // Tested before the hit test, so the message blames the button itself rather than whatever lies
  // beneath it.
  if (const UiGraphic* face = button.gameObject().GetComponent<UiGraphic>(); face && !face->receivesTaps) return name + " takes no taps";
  const UiGraphic* hit = ui.HitTest(world, *centre);
  // Compares buttons, not graphics: a child graphic drawn over the face still counts as reaching
  // it.
  if (ButtonAt(hit) == &button) return "";
  return name + " is covered by " + (hit ? "\"" + hit->gameObject().name + "\"" : "nothing that takes taps");
}

}  // namespace

Target FindButton(World& world, const std::string& label) {
  Target best;
  UiSystem* ui = world.system<UiSystem>();
  if (!ui) {
    best.problem = "the game has no interface";
    return best;
  }
  // The label comes from outside (a script): quoted short and escaped.
  const std::string quoted = QuotedExcerpt(label);
  best.problem = "no button " + quoted + " is shown";
  for (UiButton* button : world.FindAllByType<UiButton>()) {
    if (!Labelled(*button, label) || !Visible(button->gameObject())) continue;
    glm::vec2 centre{0.0f};
    if (std::string problem = Unreachable(world, *ui, *button, quoted, &centre); !problem.empty()) {
      // Until a tappable button turns up, the latest failure replaces the previous one; after
      // that, failures of other matches are dropped.
      if (!best.button) best.problem = std::move(problem);
      continue;
    }
    // Of several, the one nearest the top of the screen, then the leftmost.
    const bool better = !best.button || centre.y < best.point.y - 0.5f ||
                        (std::abs(centre.y - best.point.y) <= 0.5f && centre.x < best.point.x);
    // Centres within half a pixel vertically count as one row: at heights 100.0 and 100.4 the
    // smaller x wins, while 99.0 beats 100.0 wherever it lies.
    if (!better) continue;
    best.button = button;
    best.point = centre;
    best.problem.clear();
  }
  return best;
}

Target Reach(World& world, UiButton& button) {
  Target target;
  UiSystem* ui = world.system<UiSystem>();
  if (!ui) {
    target.problem = "the game has no interface";
    return target;
  }
  if (!Visible(button.gameObject())) {
    target.problem = "the button " + QuotedExcerpt(button.gameObject().name) + " is not shown";
    return target;
  }
  // The point may be filled in even when the button turns out to be unreachable, so callers must
  // go by the button or the problem.
  target.problem = Unreachable(world, *ui, button, QuotedExcerpt(button.gameObject().name), &target.point);
  if (target.problem.empty()) target.button = &button;
  return target;
}

std::string ScreenOf(const UiButton& button) {
  const Transform* t = &button.transform();
  const Transform* screen = t;
  // The walk goes on to the root and each canvas overwrites the last, leaving the outermost. With
  // no canvas above, the button's own name is returned.
  for (; t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) screen = t;
  return screen->gameObject().name;
}

bool TextShown(World& world, const std::string& text) {
  // A part of the text is enough here, unlike the exact match for a button's label, and an empty
  // search matches any visible text.
  for (const UiText* shown : world.FindAllByType<UiText>())
    if (TextVisible(*shown) && shown->text.find(text) != std::string::npos) return true;
  return false;
}

std::vector<std::string> ShownTexts(World& world) {
  std::vector<std::string> out;
  for (const UiText* shown : world.FindAllByType<UiText>())
    if (TextVisible(*shown) && !shown->text.empty()) out.push_back(shown->text);
  return out;
}

}  // namespace UiFinder
