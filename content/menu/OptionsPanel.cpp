/*
 * Builds the options screen: a sliding panel whose rows a vertical layout group stacks, with three
 * on/off settings, the picture quality and the links. BuildOptionsPanel makes the panel and its
 * row container, then the helpers append to it, so the order of the calls is the order on screen.
 * Both kinds of setting start from AddOptionsToggle, which gives a labelled row with a bare
 * button, and then attach the component that changes the setting on a tap. OptionsList finds the
 * same container again, so rows can be added once the screen stands.
 */
#include "content/menu/MenuPanels.h"

#include "behaviours/VolumeHandler.h"
#include "content/LinkAddresses.h"
#include "menus/MainMenueController.h"
#include "menus/MenueScreen_bl.h"
#include "menus/QualitySetting.h"
#include "mission/AutoAssistHandler.h"
#include "mission/AutoShootController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLayoutGroup.h"
#include "platform/ui/UiText.h"

using namespace MenuStyle;
using namespace Widgets;

namespace {
constexpr glm::vec2 kRow{1100, 120};
constexpr const char* kListName = "Settings";

// The two faces of an on/off button: "On" in the accent colour, "Off" dark.
GameObject* Face(UiButton& button, const char* name, const std::string& text, const glm::vec4& color, const glm::vec4& ink) {
  UiImage* face = Panel(button.transform(), name, Stretched(), color, 22.0f);
  // The face covers the whole button, so it has to let taps through or they would stop here and
  // not reach the button.
  face->receivesTaps = false;
  Label(face->transform(), "Text", Inset(8, 8), text, Text(kButtonSize))->color = ink;
  return &face->gameObject();
}

// An on/off row whose faces a settings toggle (`VolumeHandler`, `AutoAssistHandler`, ...) shows.
template <class Toggle>
Toggle* AddSetting(Transform& list, const std::string& name, const std::string& label) {
  UiButton* button = AddOptionsToggle(list, name, label);
  auto* toggle = button->gameObject().AddComponent<Toggle>();
  toggle->onImg = Face(*button, "On", "On", kAccent, kInk);
  toggle->offImg = Face(*button, "Off", "Off", kButton, kMuted);
  button->onClick.AddListener([ref = Ref<Toggle>(toggle)] {
    if (Toggle* t = ref.get()) t->ChangeState();
  });
  return toggle;
}

// The picture quality: one button that names the level and steps to the next on each tap.
void AddQualitySetting(Transform& list) {
  UiButton* button = AddOptionsToggle(list, "Quality", "Picture");
  UiImage* face = Panel(button->transform(), "Face", Stretched(), kButton, 22.0f);
  face->receivesTaps = false;
  auto* setting = button->gameObject().AddComponent<QualitySetting>();
  setting->label = Label(face->transform(), "Text", Inset(8, 8), "", Text(kButtonSize));
  button->onClick.AddListener([ref = Ref<QualitySetting>(setting)] {
    if (QualitySetting* s = ref.get()) s->ChangeState();
  });
}
// "Rate us", "More games" and "Privacy" side by side, each opening its address in the browser.
void AddLinkButtons(MenuBuild& build, Transform& list) {
  UiBox* row = Box(list, "LinksRow", At({0, 1}, {0, 0}, kRow));
  const struct {
    const char* name;
    const char* label;
    const std::string* address;
  } links[] = {{"RateUs", "Rate us", &build.links.rateUs},
               {"MoreGames", "More games", &build.links.moreGames},
               {"Privacy", "Privacy", &build.links.privacy}};
  // Three buttons with two gaps of 24 fill the row: (1100 - 48) / 3 is about 350.7. Below, x is
  // measured from the row's middle, so the buttons land at about -374.7, 0 and 374.7.
  const float width = (kRow.x - 2 * 24.0f) / 3.0f;
  for (size_t i = 0; i < std::size(links); ++i) {
    const float x = (width + 24.0f) * static_cast<float>(i) - (kRow.x - width) / 2.0f;
    // The address is copied into the handler, so the button does not depend on the build's links
    // once the menu is made.
    Button(row->transform(), links[i].name, At({0.5f, 0.5f}, {x, 0}, {width, 110}), links[i].label, ButtonFace(),
           [main = Ref<MainMenueController>(&build.main), address = *links[i].address] {
             if (const MainMenueController* m = main.get()) m->OpenLink(address);
           });
  }
}
}  // namespace

// The path repeats the names BuildOptionsPanel gives the panel and its container; renaming either
// there breaks this lookup.
Transform* OptionsList(MenueScreen_bl& options) { return ScreenBody(options).Find(std::string(kListName) + "/Rows"); }

UiButton* AddOptionsToggle(Transform& list, const std::string& name, const std::string& label) {
  UiImage* row = Panel(list, name + "Row", At({0, 1}, {0, 0}, kRow), kPanelLight, 18.0f);
  row->receivesTaps = false;
  // The right inset of 300 keeps a long label off the button, which takes 240 plus a margin of 20,
  // and leaves 40 between them.
  Label(row->transform(), "Name", Inset(36, 300), label, Text(kBodySize * 1.2f, UiTextAlign::Left));
  // Named like the setting, so `tap Sound` finds it; its faces say On or Off.
  UiButton* toggle = Button(row->transform(), name, At({1, 0.5f}, {-20, 0}, {240, 96}), "", ButtonFace());
  return toggle;
}

// Sound, aim assist, auto-fire, the picture quality and the links.
MenueScreen_bl* BuildOptionsPanel(MenuBuild& build) {
  World& world = build.world;
  MenueScreen_bl* screen = MenuScreen(build, "OptionsScreen", MenueScreenType::OptionsScreen, "Options", nullptr);
  // The height is fixed, not fitted to the rows: five rows of 120 with four gaps of 24 make 696,
  // and with the 40 above them 736 of the 780 is used. Another row of this size needs a taller
  // panel.
  UiImage* panel = Panel(ScreenBody(*screen), kListName, At({0.5f, 1}, {0, -40}, {kRow.x + 80, 780}), kPanel, 28.0f);
  UiBox* rows = world.Create("Rows", &panel->transform())->AddComponent<UiBox>();
  rows->anchorMin = rows->anchorMax = rows->pivot = {0.5f, 1};
  rows->sizeDelta = {kRow.x, 0};
  rows->anchoredPosition = {0, -40};
  auto* layout = rows->gameObject().AddComponent<UiLayoutGroup>();
  layout->direction = UiLayoutGroup::Direction::Vertical;
  layout->spacing = 24.0f;

  AddSetting<VolumeHandler>(rows->transform(), "Sound", "Sound");
  // The key in brackets flips the same choice in play.
  AddSetting<AutoAssistHandler>(rows->transform(), "AutoAssist",
                                std::string("Aim assist (") + AutoAssistHandler::kShortcutName + ")");
  AddSetting<AutoShootController>(rows->transform(), "AutoShoot",
                                  std::string("Auto fire (") + AutoShootController::kShortcutName + ")");
  AddQualitySetting(rows->transform());
  AddLinkButtons(build, rows->transform());
  SlideIn(*screen, *panel->gameObject().GetComponent<UiBox>(), {0, -900});
  return screen;
}
