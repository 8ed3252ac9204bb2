// The "Showroom" scene in a headless world: it builds cleanly, holds the pieces it shows off,
// and its interface moves and answers taps as a player would see.
#include <set>

#include "behaviours/LightBehaviorAuto.h"
#include "behaviours/Reload.h"
#include "behaviours/RotateCamers.h"
#include "behaviours/RotateCoins.h"
#include "behaviours/RotationAnimation.h"
#include "content/Showroom.h"
#include "platform/device/Device.h"
#include "platform/render/Atmosphere.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiText.h"
#include "tests/game/BehavioursWorld.h"

namespace {

// Loads the scene with a null renderer and a simulated device, then checks it through its objects
// instead of its pixels. Load builds the scene and runs one frame, so the tests start from the
// opening state; Run then moves time on for whatever animates. The last test sends a tap through
// the input system and follows it to a reloaded scene.
class Showroom : public BehavioursWorld {
 protected:
  Showroom() {
    world.AddSystem(std::make_unique<Device>());
    world.AddSystem(std::make_unique<NullRenderer>());
    RegisterShowroomScene(world);
  }
  void Load() {
    ASSERT_TRUE(world.LoadScene("Showroom"));
    Frame();
  }
  // Gives null both when the object is missing and when it has no box, so a caller needs a single
  // check.
  UiBox* BoxNamed(const std::string& name) const {
    GameObject* object = world.Find(name);
    return object ? object->GetComponent<UiBox>() : nullptr;
  }
};

TEST_F(Showroom, BuildsAndRunsWithoutErrorLines) {
  // Capturing starts before the load, so errors logged while the scene is being built count too.
  LogCapture log;
  Load();
  Run(3.0);
  for (const LogLine& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(Showroom, HoldsTheModelsBehavioursAndInterfacePieces) {
  Load();
  RotateCamers* orbit = world.FindByType<RotateCamers>();
  ASSERT_NE(orbit, nullptr);
  EXPECT_TRUE(orbit->VehicleModels);
  EXPECT_NE(orbit->gameObject().GetComponent<Camera>(), nullptr);
  EXPECT_GE(world.FindAllByType<RotateCoins>().size(), 4u);
  EXPECT_NE(world.FindByType<RotationAnimation>(), nullptr);
  EXPECT_NE(world.FindByType<Atmosphere>(), nullptr);

  LightBehaviorAuto* lamp = world.FindByType<LightBehaviorAuto>();
  ASSERT_NE(lamp, nullptr);
  ASSERT_TRUE(lamp->lightSource);
  EXPECT_EQ(lamp->lightSource->type, LightType::Point);
  // The lamp found above is itself a Light, so the search goes through the lights until one is
  // directional.
  bool sun = false;
  for (const Light* light : world.FindAllByType<Light>()) sun = sun || light->type == LightType::Directional;
  EXPECT_TRUE(sun);

  // A set keeps one entry per distinct size, so many texts sharing a size still count once.
  std::set<float> sizes;
  for (const UiText* text : world.FindAllByType<UiText>()) sizes.insert(text->fontSize);
  EXPECT_GE(sizes.size(), 3u) << "text in at least three sizes";

  UiScrollView* list = world.FindByType<UiScrollView>();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->content);
  EXPECT_GT(list->content->size().y, list->gameObject().GetComponent<UiBox>()->size().y) << "the list scrolls";
}

TEST_F(Showroom, CameraOrbitsTheModelsOnItsOwn) {
  Load();
  // A reference to the live transform, while the position below is a copy; the distance between
  // them is the movement.
  const Transform& eye = world.FindByType<RotateCamers>()->transform();
  const glm::vec3 before = eye.position();
  Run(1.0);
  EXPECT_GT(glm::distance(eye.position(), before), 0.1f);
  EXPECT_NEAR(eye.position().y, before.y, 1e-3f) << "about the vertical axis only";
}

TEST_F(Showroom, PanelSlidesInAndTheDialAndLampKeepMoving) {
  Load();
  UiBox* panel = BoxNamed("SidePanel");
  ASSERT_NE(panel, nullptr);
  // Must be read before time runs on, since the slide would bring the edge into view.
  EXPECT_LT(panel->canvasRect().min.x, 0.0f) << "starts beyond the left edge";
  const UiImage* dial = world.Find("Dial")->GetComponent<UiImage>();
  const Light* lamp = world.FindByType<LightBehaviorAuto>()->lightSource.get();
  std::set<float> fills, intensities;
  // Eight samples over two seconds; six distinct values are enough, so two may repeat, for example
  // where a curve holds still.
  for (int i = 0; i < 8; ++i) {
    Run(0.25);
    fills.insert(dial->fillAmount);
    intensities.insert(lamp->intensity);
  }
  EXPECT_GT(panel->canvasRect().min.x, 0.0f);
  // The slide has to have ended at its resting place, 40 units in, and not merely have crossed the
  // edge.
  EXPECT_NEAR(panel->anchoredPosition.x, 40.0f, 1e-3f);
  EXPECT_GE(fills.size(), 6u);
  EXPECT_GE(intensities.size(), 6u);
}

TEST_F(Showroom, TappingReloadBuildsTheSceneAfresh) {
  Load();
  Run(1.0);  // the panel has slid in; nothing covers the button
  // The reloaded scene has the same name, so only the handle can show that it was loaded again.
  const int firstLoad = world.activeScene()->handle();
  const size_t objects = world.objectCount();
  UiButton* button = world.FindByType<UiButton>();
  ASSERT_NE(button, nullptr);
  // FindByType names no particular button, so this makes sure the one about to be tapped is the
  // one that reloads.
  ASSERT_NE(button->gameObject().GetComponent<Reload>(), nullptr);
  const glm::vec2 at = button->gameObject().GetComponent<UiBox>()->screenRect().center();
  input->MoveMouse(at);
  // Press and release fall in separate frames, so the interface sees the button held before it is
  // let go.
  input->PressMouse(MouseButton::Left, at);
  Frame();
  input->ReleaseMouse(MouseButton::Left, at);
  Frame();
  ASSERT_NE(world.activeScene(), nullptr);
  EXPECT_EQ(world.activeScene()->name(), "Showroom");
  EXPECT_NE(world.activeScene()->handle(), firstLoad);
  Frame();
  // An exact match catches leftovers of the old scene as well as pieces the new one failed to
  // build.
  EXPECT_EQ(world.objectCount(), objects) << "the old scene is gone, not kept beside the new one";
}

}  // namespace
