#include "platform/anim/ProceduralPoses.h"

#include <glm/gtc/constants.hpp>
#include <cmath>

namespace {

constexpr float kTau = glm::two_pi<float>();

int B(HumanBone b) { return static_cast<int>(b); }

float Smooth(float t) {
  t = std::fmin(std::fmax(t, 0.0f), 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Both hands on the rifle at the hip, the stance every standing pose starts from.
void HoldWeapon(Pose& p, float raise) {
  p.SetEuler(B(HumanBone::RightUpperArm), {-55.0f - 30.0f * raise, 0, -10});
  p.SetEuler(B(HumanBone::RightForearm), {-35.0f + 15.0f * raise, 0, 0});
  p.SetEuler(B(HumanBone::LeftUpperArm), {-65.0f - 25.0f * raise, 0, 25});
  p.SetEuler(B(HumanBone::LeftForearm), {-40.0f + 20.0f * raise, 0, 0});
}

void Stride(Pose& p, float phase, float swing, float knee) {
  const float s = std::sin(phase * kTau);
  p.SetEuler(B(HumanBone::LeftThigh), {swing * s, 0, 0});
  p.SetEuler(B(HumanBone::RightThigh), {-swing * s, 0, 0});
  // The knee bends as the leg swings through, never backwards.
  p.SetEuler(B(HumanBone::LeftShin), {knee * std::fmax(0.0f, -s), 0, 0});
  p.SetEuler(B(HumanBone::RightShin), {knee * std::fmax(0.0f, s), 0, 0});
}

}  // namespace

const std::vector<std::string>& ProceduralPoses::HumanBoneNames() {
  // The object names the humanoid rig gives its parts, in the order of HumanBone.
  static const std::vector<std::string> names = {"Hips",          "Torso",         "Head",
                                                 "UpperArmLeft",  "LowerArmLeft",  "UpperArmRight",
                                                 "LowerArmRight", "UpperLegLeft",  "LowerLegLeft",
                                                 "UpperLegRight", "LowerLegRight"};
  return names;
}

PoseFunction ProceduralPoses::HumanIdle() {
  return [](float, float n, Pose& p) {
    HoldWeapon(p, 0.0f);
    p.SetEuler(B(HumanBone::Spine), {2.0f * std::sin(n * kTau), 0, 0});  // breathing
    p.SetEuler(B(HumanBone::Head), {0, 4.0f * std::sin(n * kTau * 0.5f), 0});
  };
}

PoseFunction ProceduralPoses::HumanWalk() {
  return [](float, float n, Pose& p) {
    HoldWeapon(p, 0.0f);
    Stride(p, n, 25.0f, 35.0f);
    p.SetEuler(B(HumanBone::Spine), {3.0f, 4.0f * std::sin(n * kTau), 0});
  };
}

PoseFunction ProceduralPoses::HumanRun() {
  return [](float, float n, Pose& p) {
    HoldWeapon(p, 0.0f);
    Stride(p, n, 45.0f, 70.0f);
    p.SetEuler(B(HumanBone::Hips), {-3.0f * std::sin(n * kTau * 2.0f), 0, 0});
    p.SetEuler(B(HumanBone::Spine), {12.0f, 6.0f * std::sin(n * kTau), 0});
  };
}

PoseFunction ProceduralPoses::HumanAim() {
  return [](float, float n, Pose& p) {
    HoldWeapon(p, 1.0f);
    p.SetEuler(B(HumanBone::Spine), {1.0f * std::sin(n * kTau), 0, 0});
    p.SetEuler(B(HumanBone::Head), {5.0f, 0, 0});  // cheek to the stock
  };
}

PoseFunction ProceduralPoses::HumanShoot() {
  return [](float, float n, Pose& p) {
    HoldWeapon(p, 1.0f);
    const float kick = std::exp(-8.0f * n);  // sharp recoil, quick recovery
    p.SetEuler(B(HumanBone::Spine), {-6.0f * kick, 0, 0});
    p.SetEuler(B(HumanBone::RightUpperArm), {-85.0f + 10.0f * kick, 0, -10});
    p.SetEuler(B(HumanBone::Head), {5.0f - 4.0f * kick, 0, 0});
  };
}

PoseFunction ProceduralPoses::HumanReload() {
  return [](float, float n, Pose& p) {
    HoldWeapon(p, 0.0f);
    const float reach = std::sin(n * kTau * 0.5f);  // down to the belt and back
    p.SetEuler(B(HumanBone::LeftUpperArm), {-65.0f + 50.0f * reach, 0, 25.0f - 15.0f * reach});
    p.SetEuler(B(HumanBone::LeftForearm), {-40.0f - 30.0f * reach, 0, 0});
    p.SetEuler(B(HumanBone::Head), {15.0f * reach, 0, 0});
  };
}

PoseFunction ProceduralPoses::HumanSwitch() {
  return [](float, float n, Pose& p) {
    const float lower = std::sin(n * kTau * 0.5f);
    HoldWeapon(p, 0.0f);
    p.SetEuler(B(HumanBone::RightUpperArm), {-55.0f + 45.0f * lower, 0, -10});
    p.SetEuler(B(HumanBone::LeftUpperArm), {-65.0f + 55.0f * lower, 0, 25});
  };
}

PoseFunction ProceduralPoses::HumanDeath() {
  return [](float, float n, Pose& p) {
    const float fall = Smooth(n);
    p.SetEuler(B(HumanBone::Hips), {-85.0f * fall, 0, 10.0f * fall});  // topples backwards
    p.SetEuler(B(HumanBone::Spine), {-10.0f * fall, 0, 0});
    p.SetEuler(B(HumanBone::Head), {-20.0f * fall, 20.0f * fall, 0});
    p.SetEuler(B(HumanBone::LeftUpperArm), {-30.0f * (1.0f - fall), 0, 70.0f * fall});
    p.SetEuler(B(HumanBone::RightUpperArm), {-30.0f * (1.0f - fall), 0, -70.0f * fall});
    p.SetEuler(B(HumanBone::LeftThigh), {30.0f * fall, 0, 0});
    p.SetEuler(B(HumanBone::LeftShin), {50.0f * fall, 0, 0});
    p.SetEuler(B(HumanBone::RightThigh), {10.0f * fall, 0, 0});
  };
}

PoseFunction ProceduralPoses::WeaponReady() {
  return [](float, float n, Pose& p) { p.SetEuler(0, {-40.0f * (1.0f - Smooth(n)), 0, 10.0f * (1.0f - Smooth(n))}); };
}

PoseFunction ProceduralPoses::WeaponSwitch() {
  return [](float, float n, Pose& p) { p.SetEuler(0, {-40.0f * Smooth(n), 0, 10.0f * Smooth(n)}); };
}

PoseFunction ProceduralPoses::WeaponSprint() {
  return [](float, float n, Pose& p) {
    const float bob = std::sin(n * kTau);
    p.SetEuler(0, {-20.0f + 3.0f * bob, 35.0f, 10.0f + 4.0f * bob});  // muzzle swung across the chest
  };
}

PoseFunction ProceduralPoses::WeaponNeutral() {
  return [](float, float n, Pose& p) { p.SetEuler(0, {0.4f * std::sin(n * kTau), 0.3f * std::cos(n * kTau), 0}); };
}

namespace {

AnimTransition OnTrigger(std::string from, std::string to, std::string trigger, float fade) {
  AnimTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.conditions.push_back(AnimCondition::OnTrigger(std::move(trigger)));
  t.fadeSeconds = fade;
  return t;
}

AnimTransition OnState(std::string from, std::string to, int value) {
  AnimTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.conditions.push_back(AnimCondition::IntEquals("AnimState", value));
  t.fadeSeconds = 0.2f;
  return t;
}

AnimTransition WhenDone(std::string from, std::string to, float fade) {
  AnimTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.exitTime = 1.0f;
  t.fadeSeconds = fade;
  return t;
}

}  // namespace

std::shared_ptr<const AnimatorSetup> ProceduralPoses::HumanoidSetup() {
  static const std::shared_ptr<const AnimatorSetup> setup = [] {
    auto s = std::make_shared<AnimatorSetup>();
    s->bones = HumanBoneNames();
    s->states = {{"Idle", HumanIdle(), 3.0f, true, {}},     {"Walk", HumanWalk(), 1.0f, true, {}},
                 {"Run", HumanRun(), 0.6f, true, {}},       {"Aim", HumanAim(), 2.0f, true, {}},
                 {"Shoot", HumanShoot(), 0.3f, false, {}},  {"Reload", HumanReload(), 1.5f, false, {}},
                 {"Switch", HumanSwitch(), 0.6f, false, {}}, {"Death", HumanDeath(), 1.0f, false, {}}};
    s->defaultState = "Idle";
    // Death first: nothing may pull a body back up.
    s->transitions.push_back(OnTrigger("", "Death", "Die", 0.1f));
    s->transitions.push_back(OnState("", "Death", static_cast<int>(HumanAnimState::Dead)));
    for (const char* from : {"Idle", "Walk", "Run", "Aim", "Shoot", "Reload", "Switch"}) {
      s->transitions.push_back(OnTrigger(from, "Shoot", "Attack", 0.05f));
      s->transitions.push_back(OnTrigger(from, "Reload", "Reload", 0.15f));
      s->transitions.push_back(OnTrigger(from, "Switch", "Switch", 0.15f));
    }
    const std::pair<const char*, HumanAnimState> standing[] = {{"Idle", HumanAnimState::Idle},
                                                               {"Walk", HumanAnimState::Walk},
                                                               {"Run", HumanAnimState::Run},
                                                               {"Aim", HumanAnimState::Aim},
                                                               {"Reload", HumanAnimState::Reload}};
    for (const char* from : {"Idle", "Walk", "Run", "Aim"})
      for (const auto& [to, value] : standing)
        if (std::string(from) != to) s->transitions.push_back(OnState(from, to, static_cast<int>(value)));
    for (const char* from : {"Shoot", "Reload", "Switch"}) {
      AnimTransition backToIdle = WhenDone(from, "Idle", 0.2f);
      backToIdle.conditions.push_back(AnimCondition::IntEquals("AnimState", static_cast<int>(HumanAnimState::Idle)));
      s->transitions.push_back(backToIdle);
      s->transitions.push_back(WhenDone(from, "Aim", 0.1f));
    }
    return std::shared_ptr<const AnimatorSetup>(s);
  }();
  return setup;
}

std::shared_ptr<const AnimatorSetup> ProceduralPoses::WeaponSetup() {
  static const std::shared_ptr<const AnimatorSetup> setup = [] {
    auto s = std::make_shared<AnimatorSetup>();
    s->bones = {""};
    s->states = {{"Neutral", WeaponNeutral(), 2.0f, true, {}},
                 {"Ready", WeaponReady(), 0.35f, false, {}},
                 {"Switch", WeaponSwitch(), 0.3f, false, {}},
                 {"Sprint", WeaponSprint(), 0.5f, true, {}}};
    s->defaultState = "Neutral";
    // Back-to-neutral first: when a reload is cut short by a switch, both arrive in one frame
    // and the switch, tried on the next step, must be the pose that stays.
    s->transitions = {OnTrigger("", "Neutral", "IdleForward", 0.15f), OnTrigger("", "Neutral", "Neutral", 0.15f),
                      OnTrigger("", "Ready", "Ready", 0.05f),         OnTrigger("", "Ready", "SwitchReverse", 0.05f),
                      OnTrigger("", "Switch", "Switch", 0.05f),       OnTrigger("", "Sprint", "SprintBack", 0.15f),
                      WhenDone("Ready", "Neutral", 0.05f)};
    return std::shared_ptr<const AnimatorSetup>(s);
  }();
  return setup;
}

std::shared_ptr<const AnimatorSetup> ProceduralPoses::CameraSetup() {
  static const std::shared_ptr<const AnimatorSetup> setup = [] {
    auto s = std::make_shared<AnimatorSetup>();
    s->bones = {""};
    s->states = {{"CamIdle", nullptr, 1.0f, true, {}},
                 {"CamSwitch", [](float, float n, Pose& p) { p.SetEuler(0, {-4.0f * std::sin(n * 3.14159265f), 0, 0}); },
                  0.4f, false, {}}};
    s->defaultState = "CamIdle";
    s->transitions = {OnTrigger("", "CamSwitch", "CamSwitch", 0.05f), OnTrigger("", "CamIdle", "CamIdle", 0.1f),
                      WhenDone("CamSwitch", "CamIdle", 0.1f)};
    return std::shared_ptr<const AnimatorSetup>(s);
  }();
  return setup;
}

std::vector<AnimClip> ProceduralPoses::HumanoidClips() {
  return {{"Idle", HumanIdle(), 3.0f, true}, {"Death", HumanDeath(), 1.0f, false}};
}
