#include "content/BulletCameraParts.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/Widgets.h"
#include "mission/AutoAssistController.h"
#include "mission/AutoAssistHandler.h"
#include "mission/AutoShootController.h"
#include "mission/BulletCameraAnimation.h"
#include "mission/SlowMoBulletController.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/kit/InputReader.h"
#include "platform/kit/LookController.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/TracerLine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace {
constexpr float kBulletCameraDepth = 2.0f;   // over the weapon camera (1), which is off during the flight anyway
constexpr float kImpactViewDepth = 3.0f;     // over everything while the world crawls after the hit
constexpr float kLetterbox = 120.0f;         // canvas units of black at the top and the bottom of a replay

// The bullet's own frame: it flies along -Z with +Y up, so a path is written as the place
// the camera sits relative to the bullet.
struct Path {
  const char* name;
  glm::vec3 start;   // where the camera begins
  glm::vec3 first;   // the waypoint it eases towards
  glm::vec3 second;  // and then the one it settles on
};
const Path kPaths[] = {
    {"Behind", {0.3f, 0.15f, 1.4f}, {0.12f, 0.06f, 0.6f}, {0.07f, 0.035f, 0.36f}},
    {"Beside", {1.1f, 0.12f, 0.4f}, {0.45f, 0.05f, 0.06f}, {0.3f, 0.03f, -0.03f}},
    {"Ahead", {-0.3f, 0.14f, -1.3f}, {-0.2f, 0.07f, -0.6f}, {-0.13f, 0.04f, -0.4f}},
};
// Where the impact view is left when the bullet arrives: behind and to the right of the shot,
// far enough back to see the whole body go down.
constexpr glm::vec3 kImpactView{1.7f, 0.55f, 3.4f};

GameObject* Child(World& world, GameObject& parent, const std::string& name, const glm::vec3& at = glm::vec3(0.0f)) {
  GameObject* object = world.Create(name, &parent.transform());
  object->transform().SetLocalPosition(at);
  return object;
}

MeshRenderer* AddPart(World& world, GameObject& parent, const char* name, std::shared_ptr<const Mesh> mesh, const glm::vec3& at,
                      const glm::vec3& scale, const glm::vec4& color) {
  GameObject* part = Child(world, parent, name, at);
  part->transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // the primitives stand along +Y; the bullet points along -Z
  part->transform().SetLocalScale(scale);
  Material look;
  look.color = color;
  return part->AddComponent<MeshRenderer>(std::move(mesh), look);
}

// A rifle bullet drawn about ten times life size, so the camera can sit close and still see
// the world around it: a brass case, a copper tip and a dark groove that shows the spin.
MeshRenderer* BuildBullet(World& world, GameObject& parent) {
  GameObject* bullet = Child(world, parent, "BulletMesh");
  MeshRenderer* body = AddPart(world, *bullet, "Case", MeshLibrary::Cylinder(), {0, 0, 0.04f}, {0.03f, 0.08f, 0.03f},
                               {0.86f, 0.66f, 0.30f, 1.0f});
  AddPart(world, *bullet, "Tip", MeshLibrary::Cone(), {0, 0, -0.04f}, {0.03f, 0.05f, 0.03f}, {0.78f, 0.42f, 0.24f, 1.0f});
  GameObject* groove = Child(world, *bullet, "Groove", {0.0145f, 0.0f, 0.0f});
  groove->transform().SetLocalScale({0.004f, 0.004f, 0.07f});
  Material dark;
  dark.color = {0.25f, 0.18f, 0.10f, 1.0f};
  groove->AddComponent<MeshRenderer>(MeshLibrary::Box(), dark);
  bullet->SetActive(false);
  return body;
}

std::vector<Material> BulletFinishes() {
  // Brass, nickel and a blackened military round: one per flight, at random.
  std::vector<Material> finishes(3);
  finishes[0].color = {0.86f, 0.66f, 0.30f, 1.0f};
  finishes[1].color = {0.78f, 0.78f, 0.76f, 1.0f};
  finishes[2].color = {0.32f, 0.30f, 0.27f, 1.0f};
  return finishes;
}

Camera* AddCamera(GameObject& object, float depth, const Camera* like) {
  auto* camera = object.AddComponent<Camera>();
  camera->depth = depth;
  camera->nearClip = 0.02f;
  if (like) camera->farClip = like->farClip;
  camera->cullingMask = like ? like->cullingMask : Camera::kAllLayers;  // never the gun in hand
  return camera;
}

BulletCameraAnimation* AddRig(World& world, GameObject& origin, SlowMoBulletController& controller, const Camera* worldCamera) {
  GameObject* rigObject = world.Create("BulletAnimationPath", &origin.transform(), false);
  auto* rig = rigObject->AddComponent<BulletCameraAnimation>();
  GameObject* eye = Child(world, *rigObject, "BulletCam");
  Camera* camera = AddCamera(*eye, kBulletCameraDepth, worldCamera);
  camera->SetEnabled(false);
  for (const Path& path : kPaths) {
    GameObject* group = Child(world, *rigObject, path.name);
    waypointGroups g;
    g.cameraTransform = Child(world, *group, "Start", path.start);
    g.waypointGroup = {Child(world, *group, "Waypoint 0", path.first), Child(world, *group, "Waypoint 1", path.second)};
    rig->animationGroups.push_back(std::move(g));
  }
  rig->rigCamera = eye;
  rig->bullet = &origin;
  rig->slowMoBulletController = &controller;
  rig->animSpeedd = 2.5f;
  rig->bulletMaterials = BulletFinishes();
  rig->beforeHitFinalPosition = rig->animationGroups.front().waypointGroup.back();
  controller.bulletCam = camera;
  controller.animationVirtualCamear = eye;
  controller.bulletAnimationpath = rigObject;
  controller.bulletAnimation = rig;
  return rig;
}

AudioSource* AddSound(World& world, GameObject& parent, const char* name, const char* clip, float volume, bool loop = false) {
  auto* source = Child(world, parent, name)->AddComponent<AudioSource>();
  if (const AudioSystem* audio = world.system<AudioSystem>()) source->clip = audio->bank().Get(clip);
  source->volume = volume;
  source->loop = loop;
  return source;
}

GameObject* AddLetterbox(World& world, GameObject& parent) {
  GameObject* bars = Child(world, parent, "ReplayBars");
  bars->AddComponent<Canvas>()->sortOrder = 50;
  for (const float edge : {0.0f, 1.0f}) {
    GameObject* bar = Child(world, *bars, edge > 0.5f ? "Top" : "Bottom");
    bar->AddComponent<UiBox>(glm::vec2(0.0f, edge), glm::vec2(1.0f, edge), glm::vec2(0.5f, edge), glm::vec2(0.0f),
                             glm::vec2(0.0f, kLetterbox));
    auto* image = bar->AddComponent<UiImage>();
    image->color = {0.0f, 0.0f, 0.0f, 1.0f};
    image->receivesTaps = false;
  }
  bars->SetActive(false);
  return bars;
}

std::vector<Camera*> CamerasByDepth(const GameObject& player) {
  std::vector<Camera*> cameras = player.GetComponentsInChildren<Camera>(true);
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

void BindScene(SlowMoBulletController& controller) {
  // The launch pulls the bullet camera in and back out; the impact view keeps the body in frame.
  controller.eventOnBulletlaunch.AddListener([self = Ref<SlowMoBulletController>(&controller)] {
    if (SlowMoBulletController* c = self.get()) c->StartRoutine(c->DOPCameraZoom());
  });
  controller.eventOnBulletImpact.AddListener([self = Ref<SlowMoBulletController>(&controller)] {
    SlowMoBulletController* c = self.get();
    if (!c) return;
    if (GameObject* view = c->finalHitVirtualcamera.get()) view->SetActive(true);
    c->StartRoutine(c->finalSmoothLook());
  });
}
}  // namespace

SlowMoBulletController* AddSlowMoBullet(World& world, GameObject& player) {
  const std::vector<Camera*> cameras = CamerasByDepth(player);
  const Camera* worldCamera = cameras.empty() ? nullptr : cameras.front();
  GameObject* root = world.Create("SlowMoBullet");
  auto* controller = root->AddComponent<SlowMoBulletController>();
  if (!cameras.empty()) controller->mainCamera = cameras.front();
  if (cameras.size() > 1) controller->weaponCam = cameras[1];

  GameObject* origin = Child(world, *root, "BulletOrigin");
  controller->bulletOrigin = origin;
  MeshRenderer* body = BuildBullet(world, *origin);
  controller->bulletMesh = &body->transform().parent()->gameObject();
  AddRig(world, *origin, *controller, worldCamera)->bulletRenderer = body;

  GameObject* impactView = Child(world, *origin, "FinalHitCamera", kImpactView);
  impactView->transform().LookAt(origin->transform().position());
  Camera* impactCamera = AddCamera(*impactView, kImpactViewDepth, worldCamera);
  impactCamera->fieldOfView = 45.0f;
  impactView->SetActive(false);
  controller->finalHitVirtualcamera = impactView;

  GameObject* trailObject = Child(world, *root, "BulletTrail");
  auto* trail = trailObject->AddComponent<TracerLine>();
  trail->color = {0.85f, 0.9f, 1.0f, 0.22f};  // a pale wake in the air, not a tracer's glow
  trail->width = 0.006f;
  controller->bulletTrail = trail;

  ParticleSettings blood = ParticleSettings::Preset(ParticlePreset::Blood);
  blood.burst = 40;
  blood.spread = 55.0f;
  controller->bloodFx = Child(world, *root, "BloodFx")->AddComponent<ParticleEmitter>(blood);
  controller->muzzleFlash = Child(world, *root, "MuzzleFlashFx")
                                ->AddComponent<ParticleEmitter>(ParticleSettings::Preset(ParticlePreset::MuzzleFlash));

  controller->fireSound = AddSound(world, *root, "FireSound", "shot_sniper_rifle", 1.0f);
  controller->dropBaseSound = AddSound(world, *root, "DropBaseSound", "slowmo_drop", 0.9f);
  controller->bulletTraveSound = AddSound(world, *root, "TravelSound", "bullet_travel", 1.0f, true);
  controller->finalHitSound = AddSound(world, *root, "FinalHitSound", "impact_flesh", 1.0f);
  controller->replayBars = AddLetterbox(world, *root);
  BindScene(*controller);
  return controller;
}

AutoAssistController* AddAimAssist(World& world, GameObject& player) {
  GameObject* object = world.Create("AutoAssist");
  auto* assist = object->AddComponent<AutoAssistController>();
  assist->playerRotationController = player.GetComponent<LookController>();
  assist->inputControlSystem = player.GetComponent<InputReader>();
  const std::vector<Camera*> cameras = CamerasByDepth(player);
  if (!cameras.empty()) assist->mainCamera = cameras.front();
  assist->defaulOriginPoint = Child(world, *object, "AssistOrigin");
  assist->focusPlane2DReference = Child(world, *object, "AssistFocus");
  // A pull a player feels but never has to fight: a few degrees a second.
  assist->assistSpeed = 8.0f;
  return assist;
}

namespace {
constexpr float kToggleSize = 100.0f;  // canvas units: small beside the pause button, still a thumb's width

template <class Toggle>
Toggle* AddToggle(GameObject& box, const char* name, float x, UiIcon icon, const char* caption) {
  using namespace Widgets;
  UiButton* button = IconButton(box.transform(), name, At(glm::vec2(0.5f), {x, 0.0f}, glm::vec2(kToggleSize)), icon, 0.5f);
  button->shortcutKey = Toggle::kShortcutKey;
  Transform& face = button->transform();
  const Place under{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {0.0f, -2.0f}, {kToggleSize * 1.2f, 30.0f}};
  Label(face, "Caption", under, caption, HudStyle::Text(22.0f));
  auto* toggle = button->gameObject().AddComponent<Toggle>();
  const Place whole = At(glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(kToggleSize));
  toggle->onImg = &Icon(face, "On", whole, UiIcon::Ring, {0.35f, 0.85f, 0.35f, 1.0f})->gameObject();
  toggle->offImg = &Icon(face, "Off", At(glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(kToggleSize * 0.8f)), UiIcon::Cross,
                         {0.92f, 0.22f, 0.18f, 0.9f})->gameObject();
  button->onClick.AddListener([self = Ref<Toggle>(toggle)] {
    if (Toggle* t = self.get()) t->ChangeState();
  });
  return toggle;
}
}  // namespace

void AddAidToggles(GameObject& box) {
  AddToggle<AutoAssistHandler>(box, "AutoAssist", -60.0f, UiIcon::Crosshair, "AIM");
  AddToggle<AutoShootController>(box, "AutoShoot", 60.0f, UiIcon::Play, "AUTO");
}
