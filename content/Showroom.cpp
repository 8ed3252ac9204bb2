#include "content/Showroom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "behaviours/GeneralScript.h"
#include "behaviours/LightBehaviorAuto.h"
#include "behaviours/Reload.h"
#include "behaviours/RotateCamers.h"
#include "behaviours/RotateCoins.h"
#include "behaviours/RotationAnimation.h"
#include "content/Widgets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PortableMath.h"
#include "platform/render/Atmosphere.h"
#include "platform/render/Camera.h"
#include "platform/render/HumanoidRig.h"
#include "platform/render/Light.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLayoutGroup.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTween.h"

using namespace Widgets;

namespace {

constexpr float kPlatformTop = 0.25f;                  // the turntable's upper face, metres
constexpr glm::vec3 kModelsCentre{0.0f, 1.05f, 0.0f};  // what the camera orbits
constexpr glm::vec3 kCameraStart{0.0f, 1.75f, 4.3f};

// The menu's look, a little smaller and lighter: the exhibits are what a visitor looks at.
using MenuStyle::kInk;
using MenuStyle::kPaper;
using MenuStyle::kTitleSize;
constexpr float kHeadingSize = 54.0f;
constexpr float kBodySize = 30.0f;
constexpr glm::vec4 kAmber = MenuStyle::kAccent;
constexpr glm::vec4 kGold{1.0f, 0.76f, 0.22f, 1.0f};
constexpr glm::vec4 kPanel{0.05f, 0.07f, 0.09f, 0.78f};

// ---------------------------------------------------------------- the world

GameObject* Solid(World& world, const std::string& name, Transform* parent, std::shared_ptr<const Mesh> mesh,
                  const glm::vec3& position, const glm::vec3& scale, const Material& material) {
  GameObject* object = world.Create(name, parent);
  object->transform().SetLocalPosition(position);
  object->transform().SetLocalScale(scale);
  object->AddComponent<MeshRenderer>(std::move(mesh), material);
  return object;
}

void BuildAir(World& world) {
  Atmosphere* air = world.Create("Atmosphere")->AddComponent<Atmosphere>();
  air->skyTop = {0.20f, 0.42f, 0.78f};
  air->skyHorizon = {0.74f, 0.83f, 0.92f};
  air->skyBottom = {0.56f, 0.60f, 0.52f};
  air->fogColor = {0.72f, 0.80f, 0.88f};
  air->fogDensity = 0.006f;
  air->ambientSky = {0.46f, 0.52f, 0.62f};
  air->ambientGround = {0.30f, 0.28f, 0.22f};

  GameObject* sun = world.Create("Sun");
  sun->transform().SetEulerAngles({-42.0f, 35.0f, 0.0f});  // low enough to model the figure's face
  Light* light = sun->AddComponent<Light>();
  light->intensity = 1.05f;
}

// Flat where the showroom stands, rolling hills further out so the horizon is not a ruler line.
float HillHeight(float x, float z) {
  const float r = std::sqrt(x * x + z * z);
  const float rise = std::clamp((r - 45.0f) / 90.0f, 0.0f, 1.0f);
  return rise * rise * (9.0f + 5.0f * Portable::Sin(x * 0.045f) * Portable::Cos(z * 0.038f));
}

void BuildGround(World& world) {
  TerrainDesc ground;
  ground.size = {700.0f, 700.0f};
  ground.cells = {70, 70};
  ground.height = HillHeight;
  ground.lowColor = {0.40f, 0.55f, 0.27f, 1.0f};
  ground.highColor = {0.60f, 0.62f, 0.40f, 1.0f};
  ground.highHeight = 14.0f;
  Solid(world, "Ground", nullptr, MeshLibrary::Terrain(ground), {0, 0, 0}, glm::vec3(1.0f), {});

  const Material concrete{{0.60f, 0.61f, 0.63f, 1.0f}};
  const Material rim{{0.22f, 0.23f, 0.26f, 1.0f}};
  Solid(world, "PlatformRim", nullptr, MeshLibrary::Cylinder(), {0, 0, 0}, {6.8f, kPlatformTop - 0.04f, 6.8f}, rim);
  Solid(world, "Platform", nullptr, MeshLibrary::Cylinder(), {0, 0, 0}, {6.3f, kPlatformTop, 6.3f}, concrete);

  // Scenery on a sunflower spiral: spread evenly without a random sequence, so every load
  // (and every screenshot) shows the same view.
  constexpr int kProps = 28;
  for (int i = 0; i < kProps; ++i) {
    const float angle = glm::radians(137.5f * static_cast<float>(i));
    const float radius = 16.0f + 2.4f * static_cast<float>(i);
    const glm::vec3 at{radius * Portable::Cos(angle), 0.0f, radius * Portable::Sin(angle)};
    const PropModel model = i % 3 == 2 ? PropModel::Rock : PropModel::Tree;
    GameObject* prop = Solid(world, "Scenery", nullptr, MeshLibrary::Prop(model),
                             {at.x, HillHeight(at.x, at.z), at.z}, glm::vec3(1.0f), {});
    prop->transform().SetEulerAngles({0.0f, 47.0f * static_cast<float>(i), 0.0f});
  }
}

// The rifle turns slowly on its stand while the camera goes round: a turntable in a shop window.
void BuildRifleStand(World& world, Transform& models) {
  const Material stand{{0.16f, 0.17f, 0.19f, 1.0f}};
  const glm::vec3 base{-0.95f, kPlatformTop - kModelsCentre.y, 0.0f};
  Solid(world, "RifleStand", &models, MeshLibrary::Cylinder(), base, {0.34f, 0.95f, 0.34f}, stand);

  GameObject* turntable = world.Create("RifleTurntable", &models);
  turntable->transform().SetLocalPosition(base + glm::vec3(0.0f, 1.12f, 0.0f));
  RotateCoins* spin = turntable->AddComponent<RotateCoins>();
  spin->Up = true;
  spin->speed = 24.0f;

  constexpr float kRifleScale = 2.0f;  // larger than life: it is the exhibit
  constexpr float kRifleMiddle = -0.17f;  // the model's centre along its barrel, from the grip
  Solid(world, "SniperRifle", &turntable->transform(), MeshLibrary::Weapon(WeaponModel::SniperRifle),
        {0.0f, 0.0f, -kRifleMiddle * kRifleScale}, glm::vec3(kRifleScale), {});
}

void BuildSoldier(World& world, Transform& models) {
  GameObject* soldier = world.Create("Soldier", &models);
  soldier->transform().SetLocalPosition({0.95f, kPlatformTop - kModelsCentre.y, 0.0f});
  soldier->transform().SetLocalEulerAngles({0.0f, 200.0f, 0.0f});
  GameObject* hips = HumanoidRig::Build(world, &soldier->transform(), MeshLibrary::DefaultHumanoid());
  // A relaxed stance rather than the rest pose's soldier standing to attention.
  if (Transform* arm = hips->transform().Find("Torso/Chest/UpperArmLeft")) arm->SetLocalEulerAngles({0, 0, -8});
  if (Transform* arm = hips->transform().Find("Torso/Chest/UpperArmRight")) arm->SetLocalEulerAngles({0, 0, 8});
}

GameObject* BuildModels(World& world) {
  GameObject* models = world.Create("ShowroomModels");
  models->transform().SetPosition(kModelsCentre);
  BuildRifleStand(world, models->transform());
  BuildSoldier(world, models->transform());
  return models;
}

// A ring of gold pickups round the turntable; every fourth one tumbles as well as spins.
void BuildCoins(World& world) {
  constexpr int kCoins = 8;
  constexpr float kRing = 2.3f;  // inside the turntable, clear of the camera's path
  const Material gold{kGold, 0.22f};
  for (int i = 0; i < kCoins; ++i) {
    const float angle = glm::radians(360.0f * static_cast<float>(i) / kCoins + 22.5f);
    GameObject* coin = world.Create("Coin");
    coin->transform().SetPosition({kRing * Portable::Cos(angle), 0.75f + 0.2f * static_cast<float>(i % 2), kRing * Portable::Sin(angle)});
    coin->transform().SetEulerAngles({0.0f, 45.0f * static_cast<float>(i), 0.0f});
    RotateCoins* spin = coin->AddComponent<RotateCoins>();
    spin->Up = true;
    spin->Right = i % 4 == 3;
    spin->speed = 150.0f;
    // The cylinder stands along +Y; turned onto its edge it becomes a disc facing +Z.
    GameObject* disc = Solid(world, "Disc", &coin->transform(), MeshLibrary::Cylinder(), {0.0f, 0.0f, -0.025f},
                             {0.34f, 0.05f, 0.34f}, gold);
    disc->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  }
}

// A lamp whose glow breathes with a flicker, so the exhibits' backs are lit warm then dim.
void BuildLamp(World& world) {
  const Material post{{0.20f, 0.20f, 0.22f, 1.0f}};
  const glm::vec3 foot{-0.2f, kPlatformTop, -2.8f};  // behind the exhibits, in view as the camera starts
  Solid(world, "LampPost", nullptr, MeshLibrary::Cylinder(), foot, {0.09f, 2.6f, 0.09f}, post);
  Solid(world, "LampBulb", nullptr, MeshLibrary::Sphere(), foot + glm::vec3(0, 2.7f, 0), glm::vec3(0.26f),
        Material{{1.0f, 0.80f, 0.52f, 1.0f}, 1.0f});

  GameObject* lamp = world.Create("Lamp");
  lamp->transform().SetPosition(foot + glm::vec3(0.0f, 2.4f, 0.6f));
  Light* light = lamp->AddComponent<Light>();
  light->type = LightType::Point;
  light->color = {1.0f, 0.62f, 0.30f};
  light->range = 7.5f;
  LightBehaviorAuto* pulse = lamp->AddComponent<LightBehaviorAuto>();
  pulse->LightCurve = KeyframeCurve({{0.0f, 0.7f}, {0.12f, 2.1f}, {0.26f, 1.0f}, {0.5f, 1.9f}, {1.0f, 0.7f}});
  pulse->GraphScaleX = 2.4f;
  pulse->GraphScaleY = 1.0f;
}

// A shooting target that turns to follow the camera as it passes, up to a point.
void BuildTarget(World& world, GameObject& camera) {
  const glm::vec3 foot{2.5f, kPlatformTop, -2.1f};
  Solid(world, "TargetPost", nullptr, MeshLibrary::Cylinder(), foot, {0.07f, 1.3f, 0.07f},
        Material{{0.45f, 0.34f, 0.22f, 1.0f}});
  GameObject* stand = world.Create("TargetStand");
  stand->transform().SetPosition(foot);
  GameObject* face = world.Create("TargetFace", &stand->transform());
  face->transform().SetLocalPosition({0.0f, 1.55f, 0.0f});

  constexpr std::array<float, 4> kRings = {0.9f, 0.68f, 0.46f, 0.22f};
  for (size_t i = 0; i < kRings.size(); ++i) {
    const glm::vec4 color = i % 2 == 0 ? glm::vec4{0.82f, 0.14f, 0.12f, 1} : kPaper;
    GameObject* ring = Solid(world, "TargetRing", &face->transform(), MeshLibrary::Cylinder(),
                             {0.0f, 0.0f, 0.01f * static_cast<float>(i)}, {kRings[i], 0.03f, kRings[i]}, Material{color});
    ring->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  }

  RotationAnimation* follow = stand->AddComponent<RotationAnimation>();
  follow->centerReference = &camera;
  follow->rotationPivot = face;
  follow->smoothSpeed = 12.0f;
  follow->clampAngleMin = -40.0f;
  follow->clampAngleMax = 40.0f;
}

void BuildCamera(World& world, GameObject& models) {
  GameObject* eye = world.Create("ShowroomCamera");
  eye->transform().SetPosition(kCameraStart);
  Camera* camera = eye->AddComponent<Camera>();
  camera->fieldOfView = 50.0f;
  camera->farClip = 800.0f;
  RotateCamers* orbit = eye->AddComponent<RotateCamers>();
  orbit->VehicleModels = &models;
  // A slow turn on its own, and a drag of one pixel per frame swings it by a degree and a half.
  orbit->cameraRotateSpeed = 0.75f;
  BuildTarget(world, *eye);
}

// ---------------------------------------------------------------- the interface

// The nine small behaviours, one row each, in a list taller than its window.
void BuildToolkitList(World& world, Transform& panel) {
  constexpr std::array<const char*, 9> kNames = {
      "RotateCamers", "RotateCoins", "RotationAnimation", "LightBehaviorAuto", "MouseLock",
      "EdgeClimbTriggerActivate", "Reload", "FPSParticleSystemScaler", "GeneralScript"};
  UiImage* window = Panel(panel, "ToolkitList", At({0, 1}, {36, -320}, {528, 500}), {0, 0, 0, 0.35f}, 12.0f);
  UiScrollView* scroll = window->gameObject().AddComponent<UiScrollView>();
  scroll->horizontal = false;

  UiBox* content = world.Create("Rows", &window->transform())->AddComponent<UiBox>();
  content->anchorMin = content->anchorMax = content->pivot = {0, 1};
  content->sizeDelta = {528, 0};
  UiLayoutGroup* layout = content->gameObject().AddComponent<UiLayoutGroup>();
  layout->direction = UiLayoutGroup::Direction::Vertical;
  layout->spacing = 10.0f;
  layout->padding = {12, 12, 12, 12};
  scroll->content = content;

  for (const char* name : kNames) {
    UiImage* row = Panel(content->transform(), name, At({0, 1}, {0, 0}, {504, 84}), {1, 1, 1, 0.08f}, 10.0f);
    Panel(row->transform(), "Marker", At({0, 0.5f}, {16, 0}, {8, 44}), kAmber, 4.0f);
    Label(row->transform(), "Name", Inset(44.0f, 12.0f), name, {36.0f, kPaper, UiTextAlign::Left});
  }
}

// The dial fills clockwise, empties at once and fills again, like a scope charging up.
void SweepDial(const Ref<UiImage>& dial) {
  UiImage* image = dial.get();
  if (!image) return;
  image->fillAmount = 0.0f;
  TweenOptions options;
  options.ease = Ease::InOutSine;
  options.onComplete = [dial] { SweepDial(dial); };
  UiTween::Fill(*image, 1.0f, 2.6f, options);
}

void BuildChargeDial(Transform& panel) {
  Icon(panel, "DialBack", At({0, 1}, {60, -850}, {112, 112}), UiIcon::Ring, {1, 1, 1, 0.18f});
  UiImage* dial = Bar(panel, "Dial", At({0, 1}, {60, -850}, {112, 112}), kAmber, UiImage::FillMethod::Radial360, UiIcon::Ring);
  dial->fillAmount = 0.0f;
  SweepDial(dial);
  Label(panel, "DialLabel", At({0, 1}, {200, -872}, {360, 70}), "Scope charge",
        {kHeadingSize * 0.75f, kPaper, UiTextAlign::Left});
}

// Slides in from beyond the left edge when the scene opens.
void BuildSidePanel(World& world, Transform& canvas) {
  UiImage* panel = Panel(canvas, "SidePanel", At({0, 1}, {-660, -40}, {600, 1000}), kPanel, 24.0f);
  UiBox* box = panel->gameObject().GetComponent<UiBox>();
  TweenOptions slide;
  slide.ease = Ease::OutCubic;
  UiTween::MoveAnchored(*box, {40, -40}, 0.9f, slide);

  Transform& inside = panel->transform();
  Label(inside, "Title", At({0, 1}, {36, -30}, {540, 110}), "SCOPELINE", {kTitleSize, kPaper, UiTextAlign::Left, true});
  Label(inside, "Heading", At({0, 1}, {36, -140}, {540, 70}), "Showroom", {kHeadingSize, kAmber, UiTextAlign::Left});
  Label(inside, "Hint", At({0, 1}, {36, -215}, {530, 90}), "Drag to turn the camera round the rifle and the soldier.",
        {kBodySize, kPaper, UiTextAlign::TopLeft, false, true});
  BuildToolkitList(world, inside);
  BuildChargeDial(inside);
}

// A recording light that blinks twice every few seconds, driven by a looped sequence.
void BuildLiveChip(Transform& canvas) {
  UiImage* chip = Panel(canvas, "LiveChip", At({1, 1}, {-40, -40}, {230, 96}), kPanel, 20.0f);
  UiImage* dot = Icon(chip->transform(), "LiveDot", At({0, 0.5f}, {26, 0}, {40, 40}), UiIcon::Circle, {0.95f, 0.18f, 0.15f, 1});
  CanvasGroup* glow = dot->gameObject().AddComponent<CanvasGroup>();
  glow->alpha = 0.3f;
  Label(chip->transform(), "LiveText", Inset(84.0f, 16.0f), "LIVE", {kHeadingSize * 0.8f, kPaper, UiTextAlign::Left});

  GeneralScript* blink = chip->gameObject().AddComponent<GeneralScript>();
  blink->executeLoopedSequence = true;
  blink->sequenceEvents.AddListener([group = Ref<CanvasGroup>(glow)] {
    CanvasGroup* g = group.get();
    if (!g) return;
    g->alpha = 1.0f;
    UiTween::Fade(*g, 0.3f, 0.16f);
  });
}

void BuildReloadButton(Transform& canvas) {
  const ButtonLook look{kAmber, 28.0f, {kHeadingSize, kInk, UiTextAlign::Left}, {110.0f, 20.0f}};
  UiButton* button = Button(canvas, "ReloadButton", At({1, 0}, {-60, 60}, {340, 124}), "Reload", look);
  Reload* reload = button->gameObject().AddComponent<Reload>();
  button->onClick.AddListener([target = Ref<Reload>(reload)] {
    if (Reload* r = target.get()) r->ReloadLevel();
  });
  Icon(button->transform(), "Icon", At({0, 0.5f}, {34, 0}, {64, 64}), UiIcon::Restart, kInk);
}

void BuildInterface(World& world) {
  Canvas* canvas = world.Create("ShowroomCanvas")->AddComponent<Canvas>();
  BuildSidePanel(world, canvas->transform());
  BuildLiveChip(canvas->transform());
  BuildReloadButton(canvas->transform());
}

void BuildShowroom(World& world) {
  BuildAir(world);
  BuildGround(world);
  GameObject* models = BuildModels(world);
  BuildCoins(world);
  BuildLamp(world);
  BuildCamera(world, *models);
  BuildInterface(world);
}

}  // namespace

void RegisterShowroomScene(World& world) {
  world.RegisterScene("Showroom", [](World& w, Scene&) { BuildShowroom(w); });
}
