// The crosshair over a figure in the scenes a player reaches: a desert mission and the team
// match. It turns red over a body part of a live figure, and whoever looks for the "Enemy"
// the part belongs to still finds it.
#include <gtest/gtest.h>

#include "content/NpcPrefabs.h"
#include "game/GameWorld.h"
#include "mission/CrossHairController.h"
#include "platform/kit/KitPrefabs.h"
#include "platform/kit/NpcBrain.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Overlay.h"
#include "platform/ui/UiImage.h"

namespace {

class CrosshairTint : public GameWorld, public testing::WithParamInterface<const char*> {
 protected:
  CrosshairTint() {
    RegisterKitPrefabs(world);
    NpcPrefabs::Register(world);
    Register();
  }

  // The first figure that stands in the scene, waited for (waves and the match's countdown).
  NpcBrain* LiveFigure() {
    for (int i = 0; i < 60 * 20; ++i) {
      for (NpcBrain* brain : world.FindAllByType<NpcBrain>())
        if (!brain->dead()) return brain;
      world.Frame(kStep);
    }
    return nullptr;
  }

  glm::vec4 Tint() const { return CrossHairController::instance->crossHairImgComponents.front()->color; }
};

TEST_P(CrosshairTint, TurnsRedOverAFiguresBodyAndBackOffIt) {
  StartLevel(GetParam());
  NpcBrain* figure = LiveFigure();
  ASSERT_NE(figure, nullptr);
  CrossHairController* cross = CrossHairController::instance;
  ASSERT_NE(cross, nullptr);
  ASSERT_NE(cross->mainCamera.get(), nullptr);
  const Transform& view = cross->mainCamera->transform();

  // The figure's chest is put on the line of sight, 12 m out, each frame, as it would
  // otherwise walk off.
  auto standInView = [&] {
    const glm::vec3 ahead = view.position() + view.forward() * 12.0f;
    figure->transform().SetPosition(ahead - glm::vec3(0, 1.3f, 0));
    figure->transform().SetRotation(Transform::LookRotation(view.position() - ahead, glm::vec3(0, 1, 0)));
  };
  cross->ChangeColor(cross->defaultColor);
  for (int i = 0; i < 6; ++i) {
    standInView();
    world.Frame(kStep);
  }
  EXPECT_EQ(Tint(), cross->fleshColor);
  // Every part the ray can meet reads as flesh, and belongs to the figure tagged "Enemy".
  const std::vector<Collider*> parts = figure->gameObject().GetComponentsInChildren<Collider>(true);
  ASSERT_FALSE(parts.empty());
  for (const Collider* part : parts) {
    EXPECT_TRUE(part->gameObject().CompareTag("Flesh")) << part->gameObject().name;
    EXPECT_EQ(part->gameObject().GetComponentInParent<NpcBrain>(), figure);
  }
  EXPECT_TRUE(figure->gameObject().CompareTag("Enemy")) << "the figure itself is what looks for an enemy finds";

  // The figure walks off and a wall stands where it was: the tint goes.
  figure->transform().SetPosition(view.position() + glm::vec3(40, -1.3f, 0));
  GameObject* wall = world.Create("Wall");
  wall->transform().SetPosition(view.position() + view.forward() * 12.0f);
  wall->AddComponent<BoxCollider>()->SetSize(glm::vec3(3.0f));
  for (int i = 0; i < 6; ++i) world.Frame(kStep);
  EXPECT_EQ(Tint(), cross->defaultColor);
}

// The tint's ray reaches as far as the view draws and no further: a figure at the far end of the
// picture still tints the crosshair, one past it, never drawn, does not.
TEST_F(CrosshairTint, ReachesTheFarEndOfTheViewAndNoFurther) {
  StartLevel("desert-1");
  ASSERT_NE(LiveFigure(), nullptr);  // the mission and its HUD are up
  CrossHairController* cross = CrossHairController::instance;
  ASSERT_NE(cross, nullptr);
  // A view high over the desert, looking level, so only the body can be in its line.
  GameObject* eye = world.Create("HighView");
  eye->transform().SetPositionAndRotation({0.0f, 3000.0f, 0.0f}, Transform::FromEuler({0.0f, 0.0f, 0.0f}));
  Camera* camera = eye->AddComponent<Camera>();
  cross->mainCamera = camera;
  const Transform& view = eye->transform();
  struct Case {
    float metres;  // from the camera to the body's near face
    bool tints;
  };
  for (const Case c : {Case{camera->farClip - 2.0f, true}, Case{camera->farClip + 1.0f, false}}) {
    GameObject* body = world.Create("Body");
    body->tag = "Flesh";
    body->transform().SetPosition(view.position() + view.forward() * (c.metres + 0.5f));
    body->AddComponent<BoxCollider>()->SetSize(glm::vec3(1.0f));
    cross->ChangeColor(cross->defaultColor);
    for (int i = 0; i < 4; ++i) world.Frame(kStep);
    EXPECT_EQ(Tint() == cross->fleshColor, c.tints) << c.metres << " m out";
    world.Destroy(body);
    world.Frame(kStep);
  }
}

// With nothing to show the interface on, nobody sees the tint, so no ray is cast for it; the
// crosshair keeps its colour with a figure in its line.
TEST_F(CrosshairTint, CastsNoRayWhenNothingShowsTheInterface) {
  world.AddSystem(std::make_unique<Overlay>());
  world.system<Overlay>()->SetShown(false);
  StartLevel("desert-1");
  ASSERT_NE(LiveFigure(), nullptr);
  CrossHairController* cross = CrossHairController::instance;
  ASSERT_NE(cross, nullptr);
  GameObject* eye = world.Create("HighView");
  eye->transform().SetPositionAndRotation({0.0f, 3000.0f, 0.0f}, Transform::FromEuler({0.0f, 0.0f, 0.0f}));
  cross->mainCamera = eye->AddComponent<Camera>();
  GameObject* body = world.Create("Body");
  body->tag = "Flesh";
  body->transform().SetPosition(eye->transform().position() + eye->transform().forward() * 10.0f);
  body->AddComponent<BoxCollider>()->SetSize(glm::vec3(1.0f));
  cross->ChangeColor(cross->defaultColor);
  for (int i = 0; i < 4; ++i) world.Frame(kStep);
  EXPECT_EQ(Tint(), cross->defaultColor);
  world.system<Overlay>()->SetShown(true);
  for (int i = 0; i < 4; ++i) world.Frame(kStep);
  EXPECT_EQ(Tint(), cross->fleshColor) << "shown again, it looks again";
}

INSTANTIATE_TEST_SUITE_P(MissionAndMatch, CrosshairTint, testing::Values("desert-1", "teammatch"));

}  // namespace
