// Taps go to the top-most target under the finger; hidden or pass-through groups, images that
// take no taps and the outside of a scroll window let them through; buttons click only on a
// completed tap over themselves, and a drag on a list scrolls it instead.
#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLayoutGroup.h"
#include "platform/ui/UiScrollView.h"
#include "tests/ui/UiWorld.h"

namespace {

class UiTapTest : public testing::Test {
 protected:
  UiImage* Panel(const std::string& name, Transform& parent, glm::vec2 at, glm::vec2 size) {
    UiBox* box = w.MakeBox(name, parent, at, size);
    return box->gameObject().AddComponent<UiImage>();
  }
  UiButton* Button(const std::string& name, Transform& parent, glm::vec2 at, glm::vec2 size, int* clicks) {
    UiImage* image = Panel(name, parent, at, size);
    UiButton* b = image->gameObject().AddComponent<UiButton>();
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
  void Tap(glm::vec2 canvasPoint) {
    w.input->PressMouse(MouseButton::Left, UiWorld::Screen(canvasPoint));
    w.Frame();
    w.input->ReleaseMouse(MouseButton::Left, UiWorld::Screen(canvasPoint));
    w.Frame();
  }
  std::string HitName(glm::vec2 canvasPoint) {
    UiGraphic* g = w.ui->HitTest(w.world, UiWorld::Screen(canvasPoint));
    return g ? g->gameObject().name : "none";
  }

  UiWorld w;
  Canvas* canvas = w.MakeCanvas();
};

TEST_F(UiTapTest, TopMostTargetWinsAndPassThroughCasesFallToWhatIsBelow) {
  Panel("Back", canvas->transform(), {0, 0}, {1000, 1000});
  UiImage* front = Panel("Front", canvas->transform(), {100, 100}, {400, 400});
  EXPECT_EQ(HitName({200, 200}), "Front");  // later siblings draw on top
  EXPECT_EQ(HitName({700, 700}), "Back");
  EXPECT_EQ(HitName({1500, 700}), "none");

  front->receivesTaps = false;
  EXPECT_EQ(HitName({200, 200}), "Back");
  front->receivesTaps = true;

  CanvasGroup* group = front->gameObject().AddComponent<CanvasGroup>();
  group->alpha = 0.0f;  // faded out: as good as gone
  EXPECT_EQ(HitName({200, 200}), "Back");
  group->alpha = 0.5f;
  EXPECT_EQ(HitName({200, 200}), "Front");
  group->blocksTaps = false;
  EXPECT_EQ(HitName({200, 200}), "Back");
  group->blocksTaps = true;

  front->gameObject().SetActive(false);
  EXPECT_EQ(HitName({200, 200}), "Back");
}

TEST_F(UiTapTest, APassThroughGroupLetsItsPicturesThroughButItsButtonsTakeTheirTaps) {
  // The HUD over the sights: its panel and texts leave the taps to the game below, its buttons
  // (and the label on a button) take them.
  int game = 0, pause = 0;
  Button("Game", canvas->transform(), {0, 0}, {1920, 1080}, &game);
  UiImage* hud = Panel("Hud", canvas->transform(), {0, 0}, {1920, 1080});
  hud->gameObject().AddComponent<CanvasGroup>()->blocksTaps = false;
  UiImage* bar = Panel("HealthBar", hud->transform(), {100, 900}, {400, 60});
  UiButton* button = Button("Pause", bar->transform(), {1500, -100}, {110, 110}, &pause);
  UiImage* icon = Panel("Icon", button->transform(), {10, 10}, {90, 90});
  EXPECT_EQ(HitName({300, 930}), "Game");
  EXPECT_EQ(HitName({1000, 500}), "Game");
  EXPECT_EQ(HitName({1650, 850}), "Icon");
  icon->receivesTaps = false;
  EXPECT_EQ(HitName({1650, 850}), "Pause");
  Tap({1650, 850});
  EXPECT_EQ(pause, 1);
  EXPECT_EQ(game, 0);
  Tap({1000, 500});
  EXPECT_EQ(game, 1);
}

TEST_F(UiTapTest, HigherSortOrderCanvasIsTappedFirst) {
  Canvas* popup = w.MakeCanvas(5);
  Panel("Popup", popup->transform(), {0, 0}, {500, 500});
  Panel("Hud", canvas->transform(), {0, 0}, {500, 500});  // made later, but on a lower canvas
  EXPECT_EQ(HitName({100, 100}), "Popup");
  popup->sortOrder = -1;
  EXPECT_EQ(HitName({100, 100}), "Hud");
}

TEST_F(UiTapTest, ClickNeedsPressAndReleaseOverTheSameButton) {
  int clicks = 0;
  Button("Play", canvas->transform(), {100, 100}, {300, 120}, &clicks);
  Tap({200, 150});
  EXPECT_EQ(clicks, 1);

  w.input->PressMouse(MouseButton::Left, UiWorld::Screen({200, 150}));
  w.Frame();
  w.input->MoveMouse(UiWorld::Screen({900, 900}));
  w.input->ReleaseMouse(MouseButton::Left, UiWorld::Screen({900, 900}));
  w.Frame();
  EXPECT_EQ(clicks, 1);  // slid off before letting go

  w.input->TouchDown(7, UiWorld::Screen({150, 130}));
  w.Frame();
  w.input->TouchUp(7, UiWorld::Screen({150, 130}));
  w.Frame();
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiTapTest, PressedButtonIsTintedUntilReleased) {
  int clicks = 0;
  UiButton* b = Button("Fire", canvas->transform(), {100, 100}, {200, 200}, &clicks);
  UiGraphic* g = b->gameObject().GetComponent<UiGraphic>();
  w.input->TouchDown(1, UiWorld::Screen({150, 150}));
  w.Frame();
  EXPECT_TRUE(b->pressed());
  EXPECT_EQ(g->tint, b->pressedTint);
  w.input->TouchUp(1, UiWorld::Screen({150, 150}));
  w.Frame();
  EXPECT_FALSE(b->pressed());
  EXPECT_EQ(g->tint, b->normalTint);
}

TEST_F(UiTapTest, SwitchedOffButtonsSwallowTapsWithoutClicking) {
  int behind = 0, locked = 0;
  Button("Behind", canvas->transform(), {0, 0}, {600, 600}, &behind);
  UiButton* lockedButton = Button("Level-3", canvas->transform(), {100, 100}, {200, 200}, &locked);
  lockedButton->interactable = false;
  Tap({150, 150});
  EXPECT_EQ(locked, 0);
  EXPECT_EQ(behind, 0);

  lockedButton->interactable = true;
  lockedButton->gameObject().AddComponent<CanvasGroup>()->interactable = false;
  Tap({150, 150});
  EXPECT_EQ(locked, 0);
  EXPECT_EQ(behind, 0);
}

TEST_F(UiTapTest, SmallButtonsStillGetAFullSizeTouchTarget) {
  int clicks = 0;
  Button("Close", canvas->transform(), {500, 500}, {40, 40}, &clicks);
  EXPECT_EQ(HitName({520, 520 + 45}), "Close");  // 48 above the centre: inside the 96-unit target
  EXPECT_EQ(HitName({520, 520 + 50}), "none");
}

TEST_F(UiTapTest, DragOnAListScrollsAndDoesNotClickItsEntries) {
  UiBox* view = w.MakeBox("View", canvas->transform(), {100, 100}, {800, 300});
  view->gameObject().AddComponent<UiImage>();
  UiScrollView* scroll = view->gameObject().AddComponent<UiScrollView>();
  scroll->vertical = false;
  scroll->inertia = false;
  UiBox* content = w.MakeBox("Content", view->transform(), {0, 0}, {0, 300});
  UiLayoutGroup* layout = content->gameObject().AddComponent<UiLayoutGroup>();
  layout->spacing = 20;
  scroll->content = Ref<UiBox>(content);
  int clicks = 0;
  for (int i = 0; i < 6; ++i) Button("Level-" + std::to_string(i + 1), content->transform(), {0, 0}, {250, 300}, &clicks);
  Canvas::ForceUpdateCanvases(w.world);
  EXPECT_FLOAT_EQ(content->sizeDelta.x, 6 * 250 + 5 * 20);

  // Entries beyond the window are neither tappable nor drawn.
  EXPECT_EQ(HitName({1000, 200}), "none");

  w.input->PressMouse(MouseButton::Left, UiWorld::Screen({700, 200}));
  w.Frame();
  for (int x = 650; x >= 400; x -= 50) {
    w.input->MoveMouse(UiWorld::Screen({static_cast<float>(x), 200}));
    w.Frame();
  }
  w.input->ReleaseMouse(MouseButton::Left, UiWorld::Screen({400, 200}));
  w.Frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(content->anchoredPosition.x, -300.0f, 1e-3f);

  // It cannot be dragged past its end.
  w.input->PressMouse(MouseButton::Left, UiWorld::Screen({800, 200}));
  w.Frame();
  w.input->MoveMouse(UiWorld::Screen({150, 200}));
  w.Frame();
  w.input->MoveMouse(UiWorld::Screen({110, 200}));
  w.Frame();
  w.input->MoveMouse(UiWorld::Screen({-3000, 200}));
  w.Frame();
  w.input->ReleaseMouse(MouseButton::Left, UiWorld::Screen({-3000, 200}));
  w.Frame();
  EXPECT_NEAR(content->canvasRect().max.x, view->canvasRect().max.x, 1e-3f);
}

TEST_F(UiTapTest, WithNothingDrawnLayoutsKeepUpAndTapsAndKeysFindWhatIsThereNow) {
  w.overlay->SetShown(false);  // as in a headless run: only the frame's own pass lays things out
  UiBox* row = w.MakeBox("Row", canvas->transform(), {100, 100}, {0, 200});
  UiLayoutGroup* layout = row->gameObject().AddComponent<UiLayoutGroup>();
  layout->spacing = 10;
  int first = 0, second = 0, keyed = 0;
  UiButton* a = Button("First", row->transform(), {0, 0}, {200, 200}, &first);
  UiButton* b = Button("Second", row->transform(), {0, 0}, {200, 200}, &second);
  UiBox* secondBox = b->gameObject().GetComponent<UiBox>();
  w.Frames(3);
  EXPECT_FLOAT_EQ(secondBox->anchoredPosition.x, 200 + 10);  // arranged, with no tap
  const glm::vec2 firstPlace = a->gameObject().GetComponent<UiBox>()->canvasRect().center();

  // The first leaves the row between frames with no input: the next press finds the second there.
  a->gameObject().SetActive(false);
  w.Frames(2);
  Tap(firstPlace);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  // A press held over quiet frames still clicks where it lifts.
  w.input->PressMouse(MouseButton::Left, UiWorld::Screen(firstPlace));
  w.Frames(4);
  w.input->ReleaseMouse(MouseButton::Left, UiWorld::Screen(firstPlace));
  w.Frame();
  EXPECT_EQ(second, 2);

  // A shortcut key reaches its button only while the button is shown.
  b->shortcutKey = Key::Return;
  b->onClick.AddListener([&keyed] { ++keyed; });
  w.input->PressKey(Key::Return);
  w.Frame();
  EXPECT_EQ(keyed, 1);
  w.input->ReleaseKey(Key::Return);
  b->gameObject().SetActive(false);
  w.Frame();
  w.input->PressKey(Key::Return);
  w.Frame();
  EXPECT_EQ(keyed, 1);
}

// A frame with no live layout group skips the walk; a row that appears later, or comes back
// from inactive, is arranged in the next quiet frame all the same.
TEST_F(UiTapTest, WithNothingDrawnARowThatAppearsLaterIsArrangedAtOnce) {
  w.overlay->SetShown(false);
  UiBox* row = w.MakeBox("Row", canvas->transform(), {100, 100}, {0, 200});
  int clicks = 0;
  Button("First", row->transform(), {0, 0}, {200, 200}, &clicks);
  UiBox* second = Button("Second", row->transform(), {0, 0}, {200, 200}, &clicks)->gameObject().GetComponent<UiBox>();
  w.Frames(2);
  EXPECT_FLOAT_EQ(second->anchoredPosition.x, 0);  // no layout: where it was put
  row->gameObject().SetActive(false);
  row->gameObject().AddComponent<UiLayoutGroup>()->spacing = 10;
  w.Frames(2);
  EXPECT_FLOAT_EQ(second->anchoredPosition.x, 0) << "an inactive row is not arranged";
  row->gameObject().SetActive(true);
  w.Frame();
  EXPECT_FLOAT_EQ(second->anchoredPosition.x, 200 + 10);
}

}  // namespace
