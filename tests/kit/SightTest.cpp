// What the player's camera sees: a figure inside the picture with nothing in front of it; not
// one behind the camera, beside the picture, or behind a wall.
#include "KitScene.h"
#include "platform/kit/Sight.h"

namespace {

class SightTest : public KitScene {
 protected:
  SightTest() {
    GameObject* eye = world.Create("Eye");
    eye->transform().SetPosition({0, 1.6f, 0});  // looking along -Z
    camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 60.0f;
    Frame();
  }
  Camera* camera = nullptr;
};

TEST_F(SightTest, SeesOnlyWhatIsInThePictureWithNothingInFront) {
  struct Case {
    const char* name;
    glm::vec3 feet;
    bool wall;    // a wall halfway between
    bool inView;
    bool seen;
  };
  const Case cases[] = {
      {"ahead", {0, 0, -20}, false, true, true},
      {"ahead, behind a wall", {0, 0, -20}, true, true, false},
      {"behind the camera", {0, 0, 20}, false, false, false},
      {"far to the side, outside the picture", {40, 0, -5}, false, false, false},
      {"off to the side but inside the picture", {6, 0, -20}, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HitRecorder* target = Target(c.feet);
    BoxCollider* wall = c.wall ? Box("Wall", {c.feet.x * 0.5f, 1.5f, c.feet.z * 0.5f}, {6, 3, 0.3f}) : nullptr;
    Frame();
    const glm::vec3 chest = c.feet + glm::vec3(0, 1.2f, 0);
    EXPECT_EQ(Sight::InView(*camera, chest), c.inView);
    EXPECT_EQ(Sight::InLine(*physics, *camera, chest, target->gameObject(), nullptr), !c.wall);
    EXPECT_EQ(Sight::Sees(*physics, *camera, chest, target->gameObject(), nullptr), c.seen);
    world.Destroy(&target->gameObject());
    if (wall) world.Destroy(&wall->gameObject());
    Frame();
  }
}

}  // namespace
