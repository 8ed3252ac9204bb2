// The three enemies 60 m out in the desert, drawn by GL under a display (Xvfb) and saved for a
// person to judge whether they stand out at sniper range: SCOPELINE_SHOT_DIR names the folder.
// Without a display it skips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "GameWorld.h"
#include "content/NpcPrefabs.h"
#include "platform/device/Window.h"
#include "platform/kit/NpcBrain.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Overlay.h"
#include "support/Pictures.h"

namespace {

class EnemyMarksmenLook : public GameWorld {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display; run under Xvfb to take the picture";
    window = OpenPictureWindow(960, 540);
    ASSERT_NE(window, nullptr);
    renderer = AddPictureRenderer(world, *window);
    ASSERT_NE(renderer, nullptr);
  }

  std::unique_ptr<Window> window;
  GlRenderer* renderer = nullptr;
};

TEST_F(EnemyMarksmenLook, ThreeEnemiesSixtyMetresOut) {
  Register();
  NpcPrefabs::Register(world);
  StartLevel(progress->levels().front()->id);
  Run(1.0f);
  GameObject* eye = world.FindWithTag("MainCamera");
  if (!eye) eye = world.Find("MainCamera");  // the player's stand-in names it instead of tagging it
  ASSERT_NE(eye, nullptr);
  const Transform& view = eye->transform();
  const glm::vec3 ahead = glm::normalize(glm::vec3(view.forward().x, 0, view.forward().z));
  const glm::vec3 side = glm::normalize(glm::cross(ahead, glm::vec3(0, 1, 0)));
  const char* kinds[] = {NpcPrefabs::kSoldier, NpcPrefabs::kSniper, NpcPrefabs::kZombie};
  for (int i = 0; i < 3; ++i) {
    GameObject* npc = world.Instantiate(kinds[i]);
    npc->transform().SetPosition(view.position() + ahead * 60.0f + side * (static_cast<float>(i) - 1.0f) * 4.0f + glm::vec3(0, 5, 0));
    npc->transform().SetRotation(Transform::LookRotation(-ahead));
    npc->SetActive(true);
    npc->GetComponent<NpcBrain>()->sightRange = 1.0f;  // stand for the picture
  }
  Run(1.0f);
  const std::string png = ShotPath("scopeline_enemies_at_range.png");
  ASSERT_TRUE(renderer->RequestScreenshot(png));
  world.Frame(kStep);
  EXPECT_TRUE(std::filesystem::exists(png));
}

}  // namespace
