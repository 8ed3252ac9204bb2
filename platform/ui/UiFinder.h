#pragma once
// Finds things on the interface the way a person's eyes do: a button by the text on it or by
// its name, only where it is drawn, not faded out, switched on and not covered by anything else;
// and whether a text is showing. Scripts and tests use it to tap through menus.
#include <glm/glm.hpp>
#include <string>
#include <vector>

class UiButton;
class World;

namespace UiFinder {

struct Target {
  UiButton* button = nullptr;  // none when nothing could be tapped
  glm::vec2 point{0.0f};       // where to tap, window pixels (origin top left)
  std::string problem;         // why there is no target: none shown, switched off, covered
};

// The visible, interactable button whose label or object name is `label` and whose centre a tap
// reaches; of several, the highest on screen (then the leftmost).
Target FindButton(World& world, const std::string& label);
// Where a finger taps `button`: the centre of its shown face, when a tap there reaches it; else
// no button and why not (not shown, switched off, takes no taps, or what covers it).
Target Reach(World& world, UiButton& button);
// "GameplayHud" for a button of the mission's HUD: the outermost object of its canvas.
std::string ScreenOf(const UiButton& button);
// Whether a visible text contains `text`.
bool TextShown(World& world, const std::string& text);
// Every text visible now, for a message that says what was there instead.
std::vector<std::string> ShownTexts(World& world);

}  // namespace UiFinder
