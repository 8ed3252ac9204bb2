/*
 * Builds stateless functions that write the pose of a body, weapon or camera at a moment of an
 * animation, and wires them into state machines and clips. Each pose function turns the normalized
 * time n into angles with sines, exponentials and eased windows. Small helpers write shared parts
 * such as the stance, the stride or the arms, and variants run a base pose first and then replace
 * some of its bones, so the order of writes matters. The setup functions give the states their
 * lengths, looping and rates and list the transitions in order of priority. A setup is built on
 * first use and shared read-only afterwards.
 */
#include "platform/anim/ProceduralPoses.h"

#include <glm/gtc/constants.hpp>
#include <cmath>

#include "platform/engine/PortableMath.h"

namespace {

// One unit of normalized time is one full sine cycle, so a looping pose driven by n * kTau ends on
// the angles it began with and wraps without a jump.
constexpr float kTau = glm::two_pi<float>();

int B(HumanBone b) { return static_cast<int>(b); }

// Eases from 0 to 1 with no slope at either end: 0.25 gives about 0.156 and 0.5 gives 0.5. The
// clamp lets callers pass a window such as (n - 0.2) / 0.8, which stays at 0 before it opens and
// at 1 after it closes.
float Smooth(float t) {
  t = std::fmin(std::fmax(t, 0.0f), 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// All three angles are written on each call, so a y or z left out becomes 0 and clears what an
// earlier call gave that bone.
void Euler(Pose& p, HumanBone b, float x, float y = 0.0f, float z = 0.0f) { p.SetEuler(B(b), {x, y, z}); }

// The weapon in hand: at the shoulder (0), at the low ready (1) with the muzzle down and across.
void Carry(Pose& p, float low, float across = 25.0f) {
  // Angles and shift scale together with low, which may go past 1: the run passes 1.2 with across
  // at 45, for a pitch of -45.6 and a yaw of 54 degrees.
  p.SetEuler(ProceduralPoses::kHeldWeapon, {-38.0f * low, across * low, 0});
  p.SetOffset(ProceduralPoses::kHeldWeapon, {-0.03f * low, -0.10f * low, 0.05f * low});
}

// Both hands on the rifle at the chest: where the arms start before the grip solver puts the
// hands on the weapon itself, and what a figure without one shows.
void HoldWeapon(Pose& p, float raise) {
  // Raise lifts only the upper arms, the right from 25 to 45 degrees and the left from 55 to 70.
  // The hand bones are not written by the poses here.
  Euler(p, HumanBone::RightUpperArm, 25.0f + 20.0f * raise, 0, 12);
  Euler(p, HumanBone::RightForearm, 75.0f);
  Euler(p, HumanBone::LeftUpperArm, 55.0f + 15.0f * raise, 0, 22);
  Euler(p, HumanBone::LeftForearm, 55.0f);
}

// Legs a little apart and the weight settled, the stance of standing still.
void Stand(Pose& p) {
  // The pitches of each leg add up to zero, 4 - 6 + 2 on the left and -6 + 6 on the right, which
  // keeps the feet level. Change a thigh or a shin and the foot has to follow.
  Euler(p, HumanBone::LeftThigh, 4.0f, 0, -3);
  Euler(p, HumanBone::RightThigh, -6.0f, 0, 3);
  Euler(p, HumanBone::LeftShin, -6.0f);
  Euler(p, HumanBone::LeftFoot, 2.0f);
  Euler(p, HumanBone::RightFoot, 6.0f);
}

// One stride: the thighs swing opposite, each knee bends as its leg swings through and the
// foot keeps level with the ground; the hips dip between steps.
void Stride(Pose& p, float phase, float swing, float knee, float bob) {
  // At phase 0 the left leg passes under the body on its way forward, at 0.25 the thighs are
  // furthest apart, and at 0.5 the right leg passes.
  const float s = Portable::Sin(phase * kTau), c = Portable::Cos(phase * kTau);
  // A slight bend stays in both knees, and up to the full knee angle is added while that leg moves
  // forward. With knee at 40 the left shin is at -46 degrees at phase 0 and at -6 from phase 0.25
  // to 0.75.
  const float leftKnee = -(0.15f * knee + knee * std::fmax(0.0f, c));
  const float rightKnee = -(0.15f * knee + knee * std::fmax(0.0f, -c));
  Euler(p, HumanBone::LeftThigh, swing * s);
  Euler(p, HumanBone::RightThigh, -swing * s);
  Euler(p, HumanBone::LeftShin, leftKnee);
  Euler(p, HumanBone::RightShin, rightKnee);
  // The foot takes back 60 percent of what thigh and shin add up to. In the walk at phase 0.25
  // that is -0.6 * (24 - 6), or -10.8 degrees.
  Euler(p, HumanBone::LeftFoot, -0.6f * (swing * s + leftKnee));
  Euler(p, HumanBone::RightFoot, -0.6f * (-swing * s + rightKnee));
  // The absolute value gives two dips in a cycle, one for each step, deepest at phases 0.25 and
  // 0.75.
  p.SetOffset(B(HumanBone::Hips), {0, -bob * std::fabs(s), 0});
  Euler(p, HumanBone::Hips, 0, 5.0f * s * swing / 25.0f, 0);
}

// Knees bent deep, the feet flat where they stood and the hips lowered to match.
void Crouched(Pose& p) {
  // The pitches cancel here too, 75 - 120 + 45 and 30 - 120 + 90, so both feet stay level. The
  // drop of the hips belongs to these angles: bend the knees differently and it must change as
  // well, or the feet leave the ground or sink into it.
  Euler(p, HumanBone::LeftThigh, 75.0f, 0, -6);
  Euler(p, HumanBone::LeftShin, -120.0f);
  Euler(p, HumanBone::LeftFoot, 45.0f);
  Euler(p, HumanBone::RightThigh, 30.0f, 0, 6);
  Euler(p, HumanBone::RightShin, -120.0f);
  Euler(p, HumanBone::RightFoot, 90.0f);  // the right knee down on the ground
  p.SetOffset(B(HumanBone::Hips), {0, -0.42f, 0.06f});
  Euler(p, HumanBone::Spine, -12.0f);
}

}  // namespace

// The position in this list is the bone index the poses write, so an entry added, removed or moved
// needs the same change in HumanBone. HumanBone::Spine, for one, turns the part named "Torso".
const std::vector<std::string>& ProceduralPoses::HumanBoneNames() {
  // The object names the humanoid rig gives its bones, in the order of HumanBone.
  static const std::vector<std::string> names = {
      "Hips",         "Torso",         "Chest",        "Neck",          "Head",          "UpperArmLeft",
      "LowerArmLeft", "HandLeft",      "UpperArmRight", "LowerArmRight", "HandRight",     "UpperLegLeft",
      "LowerLegLeft", "FootLeft",      "UpperLegRight", "LowerLegRight", "FootRight"};
  return names;
}

PoseFunction ProceduralPoses::HumanIdle() {
  return [](float, float n, Pose& p) {
    HoldWeapon(p, 0.0f);
    Carry(p, 1.0f);
    Stand(p);
    Euler(p, HumanBone::Chest, 1.5f * Portable::Sin(n * kTau));  // breathing
    // Half a sine cycle per loop: the head turns from 0 to 8 degrees at n = 0.5 and back, to one
    // side only, and still meets itself at the wrap.
    Euler(p, HumanBone::Head, 0, 8.0f * Portable::Sin(n * kTau * 0.5f), 0);  // looking round
  };
}

PoseFunction ProceduralPoses::HumanWalk() {
  return [](float, float n, Pose& p) {
    HoldWeapon(p, 0.0f);
    Carry(p, 1.0f);
    Stride(p, n, 24.0f, 40.0f, 0.025f);
    // The spine yaws against the hips. Stride turns them by up to 4.8 degrees at this swing and
    // the spine takes back 4, so the chest stays almost square to the front.
    Euler(p, HumanBone::Spine, -3.0f, -4.0f * Portable::Sin(n * kTau), 0);
  };
}

PoseFunction ProceduralPoses::HumanRun() {
  return [](float, float n, Pose& p) {
    HoldWeapon(p, 0.0f);
    Carry(p, 1.2f, 45.0f);
    Stride(p, n, 42.0f, 80.0f, 0.05f);
    Euler(p, HumanBone::Spine, -14.0f, -7.0f * Portable::Sin(n * kTau), 0);
    Euler(p, HumanBone::Head, 8.0f);
  };
}

// Also the base of HumanShoot, HumanReload, HumanFlinch and HumanSwitch, which run it first and
// then replace some bones. None of them writes the legs, so a change to the leg angles here shows
// in all four.
PoseFunction ProceduralPoses::HumanAim() {
  return [](float, float n, Pose& p) {
    HoldWeapon(p, 1.0f);
    Euler(p, HumanBone::LeftThigh, 12.0f, 0, -4);
    Euler(p, HumanBone::LeftShin, -14.0f);
    Euler(p, HumanBone::LeftFoot, 2.0f);
    Euler(p, HumanBone::RightThigh, -10.0f, 0, 4);
    Euler(p, HumanBone::RightFoot, 10.0f);
    p.SetOffset(B(HumanBone::Hips), {0, -0.02f, 0});
    // The spine leans in and the chest levels the rifle again, so the aim stays where the aim
    // solver turns it.
    Euler(p, HumanBone::Spine, -4.0f + 0.8f * Portable::Sin(n * kTau));
    Euler(p, HumanBone::Chest, 4.0f);
    Euler(p, HumanBone::Head, -6.0f, 0, 4);  // cheek to the stock
  };
}

PoseFunction ProceduralPoses::HumanCrouch() {
  return [](float, float n, Pose& p) {
    HoldWeapon(p, 1.0f);
    Crouched(p);
    // The 12 degrees cancel the forward lean of -12 that Crouched gives the spine, leaving only
    // the breathing.
    Euler(p, HumanBone::Chest, 12.0f + 0.8f * Portable::Sin(n * kTau));
    Euler(p, HumanBone::Head, -6.0f, 0, 4);
  };
}

PoseFunction ProceduralPoses::HumanShoot() {
  return [](float seconds, float n, Pose& p) {
    HumanAim()(seconds, n, p);
    // Starts at 1 with no rise and is down to 0.05 by n = 0.3, which is 0.09 seconds into the 0.3
    // second state.
    const float kick = Portable::Exp(-10.0f * n);  // a sharp recoil, a quick recovery
    // These lines repeat the base angles of the aim and add the kick, so the body settles back
    // into the aim as the kick fades: the chest goes from 11 degrees to 4. A new base angle in
    // HumanAim must be copied here.
    Euler(p, HumanBone::Chest, 4.0f + 7.0f * kick);
    Euler(p, HumanBone::Spine, -4.0f + 3.0f * kick);
    Euler(p, HumanBone::Head, -6.0f + 5.0f * kick, 0, 4);
    p.SetEuler(kHeldWeapon, {6.0f * kick, 0, 0});
    p.SetOffset(kHeldWeapon, {0, 0, 0.04f * kick});
  };
}

PoseFunction ProceduralPoses::HumanReload() {
  return [](float seconds, float n, Pose& p) {
    HumanAim()(seconds, n, p);
    // The rifle comes down and across, the free hand goes to the belt and back.
    const float reach = Portable::Sin(n * kTau * 0.5f);
    // Reach goes from 0 to 1 at the middle and back to 0, so the weapon is at its rest pose again
    // by the end. At the middle the left upper arm is down to 5 degrees and its forearm bent to
    // 80.
    Euler(p, HumanBone::Chest, -12.0f * reach, 10.0f * reach, 0);
    Euler(p, HumanBone::LeftUpperArm, 55.0f - 50.0f * reach, 0, 22.0f - 14.0f * reach);
    Euler(p, HumanBone::LeftForearm, 55.0f + 25.0f * reach);
    Euler(p, HumanBone::Head, -6.0f - 22.0f * reach);
    p.SetEuler(kHeldWeapon, {-20.0f * reach, 0, 35.0f * reach});
    p.SetOffset(kHeldWeapon, {0, -0.06f * reach, 0});
  };
}

PoseFunction ProceduralPoses::HumanFlinch() {
  return [](float seconds, float n, Pose& p) {
    HumanAim()(seconds, n, p);
    // The half sine starts and ends the jolt at 0, and the exponential pulls its peak forward, to
    // about 0.45 near n = 0.32. The spine then pitches from -4 to about 0.5 degrees.
    const float jolt = Portable::Sin(std::fmin(n, 1.0f) * 3.14159265f) * Portable::Exp(-2.0f * n);
    Euler(p, HumanBone::Spine, -4.0f + 10.0f * jolt, 12.0f * jolt, 0);
    Euler(p, HumanBone::Chest, 8.0f * jolt);
    Euler(p, HumanBone::Head, 18.0f * jolt, 0, -10.0f * jolt);
    p.SetOffset(B(HumanBone::Hips), {0, -0.05f * jolt, 0.04f * jolt});
  };
}

PoseFunction ProceduralPoses::HumanSwitch() {
  return [](float seconds, float n, Pose& p) {
    HumanAim()(seconds, n, p);
    // The weapon is lowest at n = 0.5, 0.3 seconds into the 0.6 second state, and back at the
    // shoulder by the end.
    const float lower = Portable::Sin(n * kTau * 0.5f);
    Euler(p, HumanBone::Chest, -14.0f * lower);
    Carry(p, lower);
  };
}

PoseFunction ProceduralPoses::HumanDeath() {
  return [](float, float n, Pose& p) {
    // The knees give first, then the body goes over backwards and lies on its back.
    const float buckle = Smooth(n / 0.3f);
    // The fall opens at n = 0.2, before the buckle is complete at 0.3, so one runs into the other
    // without a pause.
    const float fall = Smooth((n - 0.2f) / 0.8f);
    Euler(p, HumanBone::Hips, 84.0f * fall, 0, 8.0f * fall);
    // The two drops add up to 0.88 at the end. The rig faces -Z, so the positive z carries the
    // hips backwards, in step with the positive pitch above.
    p.SetOffset(B(HumanBone::Hips), {0.0f, -0.22f * buckle - 0.66f * fall, 0.45f * fall});
    // Here and below, terms with (1 - fall) fade out the standing or buckling body while terms
    // with fall bring in the lying one. At n = 1 only the latter count: the left thigh rests at 30
    // degrees and its shin at -60.
    Euler(p, HumanBone::Spine, 6.0f * fall - 10.0f * buckle * (1.0f - fall));
    Euler(p, HumanBone::Head, 12.0f * fall, 25.0f * fall, 0);
    Euler(p, HumanBone::LeftUpperArm, 40.0f * (1.0f - fall) + 150.0f * fall, 0, -30.0f * fall);
    Euler(p, HumanBone::RightUpperArm, 30.0f * (1.0f - fall) + 20.0f * fall, 0, 70.0f * fall);
    Euler(p, HumanBone::LeftForearm, 50.0f * (1.0f - fall) + 30.0f * fall);
    Euler(p, HumanBone::RightForearm, 70.0f * (1.0f - fall) + 20.0f * fall);
    // On its back, one knee up: the thigh lifts and the shin comes back down to the ground.
    Euler(p, HumanBone::LeftThigh, 35.0f * buckle * (1.0f - fall) + 30.0f * fall, 0, -8.0f * fall);
    Euler(p, HumanBone::LeftShin, -60.0f * buckle * (1.0f - fall) - 60.0f * fall);
    Euler(p, HumanBone::RightThigh, 35.0f * buckle * (1.0f - fall) + 6.0f * fall, 0, 6.0f * fall);
    Euler(p, HumanBone::RightShin, -60.0f * buckle * (1.0f - fall) - 8.0f * fall);
    Euler(p, HumanBone::LeftFoot, 10.0f * fall);
    Euler(p, HumanBone::RightFoot, -20.0f * fall);
    // Buckle stays at 1 once reached, so the weapon remains lowered while its yaw follows the fall
    // up to 60 degrees.
    Carry(p, buckle, 60.0f * fall);
  };
}

PoseFunction ProceduralPoses::ZombieIdle() {
  return [](float, float n, Pose& p) {
    const float sway = Portable::Sin(n * kTau);
    Stand(p);
    Euler(p, HumanBone::Spine, -16.0f, 0, 4.0f * sway);
    Euler(p, HumanBone::Chest, -10.0f);
    Euler(p, HumanBone::Neck, 14.0f);
    Euler(p, HumanBone::Head, 6.0f, 10.0f * sway, 18.0f);
    Euler(p, HumanBone::LeftUpperArm, 12.0f + 4.0f * sway, 0, -4);
    Euler(p, HumanBone::RightUpperArm, 18.0f - 4.0f * sway, 0, 6);
    Euler(p, HumanBone::LeftForearm, 25.0f);
    Euler(p, HumanBone::RightForearm, 10.0f);
  };
}

PoseFunction ProceduralPoses::ZombieShamble() {
  return [](float, float n, Pose& p) {
    // The left leg steps, the right one drags; the arms reach out ahead.
    const float s = Portable::Sin(n * kTau), c = Portable::Cos(n * kTau);
    // The constant 6 shifts the left thigh's range to -20 up to 32 degrees, against -14 to 14 for
    // the right, which makes the gait uneven.
    Euler(p, HumanBone::LeftThigh, 26.0f * s + 6.0f);
    Euler(p, HumanBone::RightThigh, -14.0f * s);
    Euler(p, HumanBone::LeftShin, -(8.0f + 40.0f * std::fmax(0.0f, c)));
    Euler(p, HumanBone::RightShin, -8.0f);
    // Only the moving parts of thigh and shin are levelled; the constant 6 and -8 degrees are left
    // out of the sum.
    Euler(p, HumanBone::LeftFoot, -0.6f * (26.0f * s - 40.0f * std::fmax(0.0f, c)));
    Euler(p, HumanBone::RightFoot, 8.0f * s);
    // The hips stay at least 0.03 below rest and sink to 0.06 when the thighs are furthest apart.
    p.SetOffset(B(HumanBone::Hips), {0, -0.03f - 0.03f * std::fabs(s), 0});
    Euler(p, HumanBone::Hips, 0, 6.0f * s, 7.0f * s);
    Euler(p, HumanBone::Spine, -18.0f, -6.0f * s, -6.0f * s);
    Euler(p, HumanBone::Neck, 12.0f);
    Euler(p, HumanBone::Head, 4.0f, 0, 16.0f + 6.0f * s);
    Euler(p, HumanBone::LeftUpperArm, 75.0f + 8.0f * s, 0, 8);
    Euler(p, HumanBone::RightUpperArm, 60.0f - 8.0f * s, 0, -4);
    Euler(p, HumanBone::LeftForearm, 10.0f);
    Euler(p, HumanBone::RightForearm, 25.0f);
  };
}

PoseFunction ProceduralPoses::ZombieRun() {
  return [](float, float n, Pose& p) {
    Stride(p, n, 36.0f, 70.0f, 0.05f);
    const float s = Portable::Sin(n * kTau);
    Euler(p, HumanBone::Spine, -28.0f, 0, 8.0f * s);
    Euler(p, HumanBone::Neck, 24.0f);
    Euler(p, HumanBone::Head, 10.0f, 0, 12.0f);
    // Each arm rises with the thigh of its own side, between 70 and 100 degrees, instead of
    // swinging against it.
    Euler(p, HumanBone::LeftUpperArm, 85.0f + 15.0f * s, 0, 10);
    Euler(p, HumanBone::RightUpperArm, 85.0f - 15.0f * s, 0, -10);
    Euler(p, HumanBone::LeftForearm, 15.0f);
    Euler(p, HumanBone::RightForearm, 15.0f);
  };
}

PoseFunction ProceduralPoses::ZombieAttack() {
  return [](float seconds, float n, Pose& p) {
    ZombieIdle()(seconds, n, p);
    // Both arms up over the head, then down on the victim with a lunge.
    const float raise = Smooth(n / 0.4f), strike = Smooth((n - 0.4f) / 0.25f), recover = Smooth((n - 0.7f) / 0.3f);
    // Up and down are weights that take over from each other. At n = 0.4 up is 1 and the arms
    // stand at 160 degrees; at 0.65 down is 1 and they are at 70; at the end both are 0, which
    // leaves the arms at 20 and the spine at the idle's -16.
    const float up = raise * (1.0f - strike);
    const float down = strike * (1.0f - recover);
    for (const HumanBone arm : {HumanBone::LeftUpperArm, HumanBone::RightUpperArm})
      Euler(p, arm, 20.0f + 140.0f * up + 50.0f * down, 0, arm == HumanBone::LeftUpperArm ? 10.0f : -10.0f);
    Euler(p, HumanBone::LeftForearm, 30.0f * up);
    Euler(p, HumanBone::RightForearm, 30.0f * up);
    Euler(p, HumanBone::Spine, -16.0f + 10.0f * up - 22.0f * down);
    Euler(p, HumanBone::LeftThigh, 20.0f * down);
    Euler(p, HumanBone::LeftShin, -20.0f * down);
  };
}

PoseFunction ProceduralPoses::ZombieDeath() {
  return [](float, float n, Pose& p) {
    // It sags at the knees and goes down forwards, face in the dirt.
    const float buckle = Smooth(n / 0.35f);
    // Buckle and fall overlap between n = 0.25 and 0.35, as in HumanDeath. The hips' pitch and z
    // shift are negative, which sends the body forwards, the way the rig faces.
    const float fall = Smooth((n - 0.25f) / 0.75f);
    Euler(p, HumanBone::Hips, -82.0f * fall, 0, -10.0f * fall);
    p.SetOffset(B(HumanBone::Hips), {0.0f, -0.25f * buckle - 0.62f * fall, -0.5f * fall});
    Euler(p, HumanBone::Spine, -20.0f * buckle * (1.0f - fall) + 4.0f * fall);
    Euler(p, HumanBone::Head, 30.0f * fall, -50.0f * fall, 0);
    Euler(p, HumanBone::LeftUpperArm, 40.0f * (1.0f - fall) + 160.0f * fall, 0, 30.0f * fall);
    Euler(p, HumanBone::RightUpperArm, 40.0f * (1.0f - fall) + 20.0f * fall, 0, 60.0f * fall);
    Euler(p, HumanBone::LeftForearm, 20.0f + 30.0f * fall);
    Euler(p, HumanBone::RightForearm, 20.0f);
    Euler(p, HumanBone::LeftThigh, 40.0f * buckle * (1.0f - fall) + 4.0f * fall);
    Euler(p, HumanBone::LeftShin, -70.0f * buckle * (1.0f - fall) - 30.0f * fall);
    Euler(p, HumanBone::RightThigh, 40.0f * buckle * (1.0f - fall));
    Euler(p, HumanBone::RightShin, -70.0f * buckle * (1.0f - fall) - 10.0f * fall);
    Euler(p, HumanBone::LeftFoot, 50.0f * fall);
    Euler(p, HumanBone::RightFoot, 60.0f * fall);
  };
}

PoseFunction ProceduralPoses::WeaponReady() {
  // Starts at the pitch of -40 and roll of 10 where WeaponSwitch ends, and eases to rest. The two
  // functions must keep the same numbers, or the weapon jumps between lowering and raising.
  return [](float, float n, Pose& p) { p.SetEuler(0, {-40.0f * (1.0f - Smooth(n)), 0, 10.0f * (1.0f - Smooth(n))}); };
}

PoseFunction ProceduralPoses::WeaponSwitch() {
  return [](float, float n, Pose& p) { p.SetEuler(0, {-40.0f * Smooth(n), 0, 10.0f * Smooth(n)}); };
}

PoseFunction ProceduralPoses::WeaponSprint() {
  return [](float, float n, Pose& p) {
    const float bob = Portable::Sin(n * kTau);
    p.SetEuler(0, {-20.0f + 3.0f * bob, 35.0f, 10.0f + 4.0f * bob});  // muzzle swung across the chest
  };
}

PoseFunction ProceduralPoses::WeaponReload() {
  return [](float, float n, Pose& p) {
    // Down and tilted to show the magazine well, held there while the hands work, then back.
    const float out = Smooth(n / 0.2f) * (1.0f - Smooth((n - 0.8f) / 0.2f));
    // The sine is 0 at both edges of its window, so the jolt joins without a jump. At its peak, n
    // = 0.525, the pitch is -14 instead of -18 and the weapon sits at -0.072 instead of -0.06.
    const float jolt = n > 0.45f && n < 0.6f ? Portable::Sin((n - 0.45f) / 0.15f * 3.14159265f) : 0.0f;  // the magazine seated
    p.SetEuler(0, {-18.0f * out + 4.0f * jolt, 12.0f * out, 32.0f * out});
    p.SetOffset(0, {-0.03f * out, -0.06f * out - 0.012f * jolt, 0.02f * out});
  };
}

PoseFunction ProceduralPoses::WeaponNeutral() {
  // Pitch and yaw run a quarter cycle apart, so the weapon drifts round a small ellipse instead of
  // back and forth on a line.
  return [](float, float n, Pose& p) { p.SetEuler(0, {0.4f * Portable::Sin(n * kTau), 0.3f * Portable::Cos(n * kTau), 0}); };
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

// No condition is added, so the end of the state is enough by itself. A caller can push one to
// narrow it, as MakeHumanSetup does.
AnimTransition WhenDone(std::string from, std::string to, float fade) {
  AnimTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.exitTime = 1.0f;
  t.fadeSeconds = fade;
  return t;
}

}  // namespace

namespace {

// Filled by position, and the ten poses share one type, so two of them swapped still compile.
struct HumanMoves {
  PoseFunction idle, walk, run, aim, crouch, shoot, reload, flinch, change, death;
  float walkPace;  // centimetres per second at which one walk cycle fits its length
  float runPace;
};

std::shared_ptr<const AnimatorSetup> MakeHumanSetup(const HumanMoves& m) {
  auto s = std::make_shared<AnimatorSetup>();
  s->bones = ProceduralPoses::HumanBoneNames();
  // Lands on index 17, equal to kHeldWeapon, only while the name list holds one entry for each
  // HumanBone.
  s->bones.push_back("Weapon");
  s->states = {{"Idle", m.idle, 3.0f, true, {}},        {"Walk", m.walk, 1.0f, true, {}},
               {"Run", m.run, 0.6f, true, {}},
               {"Aim", m.aim, 2.0f, true, {}},          {"Crouch", m.crouch, 2.0f, true, {}},
               {"Shoot", m.shoot, 0.3f, false, {}},     {"Reload", m.reload, 1.5f, false, {}},
               {"Flinch", m.flinch, 0.35f, false, {}},  {"Switch", m.change, 0.6f, false, {}},
               {"Death", m.death, 1.2f, false, {}}};
  s->defaultState = "Idle";
  // Speed times the scale is the playback rate. With a walkPace of 160 a Speed of 80 gives 0.5,
  // and the one second walk cycle takes two. Neither pace may be 0, since both are divisors.
  s->rates = {{"Walk", "Speed", 1.0f / m.walkPace}, {"Run", "Speed", 1.0f / m.runPace}};
  // Death first: nothing may pull a body back up.
  s->transitions.push_back(OnTrigger("", "Death", "Die", 0.1f));
  s->transitions.push_back(OnState("", "Death", static_cast<int>(HumanAnimState::Dead)));
  // Death is left out here and in the lists below, so no transition names it as its source. Shoot
  // is in, so an Attack during a shot can start the shot again.
  const char* alive[] = {"Idle", "Walk", "Run", "Aim", "Crouch", "Shoot", "Reload", "Flinch", "Switch"};
  for (const char* from : alive) {
    s->transitions.push_back(OnTrigger(from, "Shoot", "Attack", 0.05f));
    s->transitions.push_back(OnTrigger(from, "Reload", "Reload", 0.15f));
    s->transitions.push_back(OnTrigger(from, "Switch", "Switch", 0.15f));
  }
  // A hit jolts whatever it finds, but never cuts a shot or a reload short.
  for (const char* from : {"Idle", "Walk", "Run", "Aim", "Crouch", "Flinch"}) s->transitions.push_back(OnTrigger(from, "Flinch", "Hit", 0.05f));
  const std::pair<const char*, HumanAnimState> standing[] = {{"Idle", HumanAnimState::Idle},     {"Walk", HumanAnimState::Walk},
                                                             {"Run", HumanAnimState::Run},       {"Aim", HumanAnimState::Aim},
                                                             {"Reload", HumanAnimState::Reload}, {"Crouch", HumanAnimState::Crouch}};
  // A state gets no transition to itself, because a steady AnimState would keep meeting its
  // condition. The std::string makes the test compare text and not the addresses of two literals.
  for (const char* from : {"Idle", "Walk", "Run", "Aim", "Crouch"})
    for (const auto& [to, value] : standing)
      if (std::string(from) != to) s->transitions.push_back(OnState(from, to, static_cast<int>(value)));
  for (const char* from : {"Shoot", "Reload", "Switch", "Flinch"}) {
    for (const auto& [to, value] : standing) {
      // With AnimState at Aim or Reload none of the conditional returns matches, and the plain
      // return to Aim below takes over. This also keeps a finished reload from leading straight
      // into itself.
      if (value == HumanAnimState::Aim || value == HumanAnimState::Reload) continue;
      AnimTransition back = WhenDone(from, to, 0.2f);
      back.conditions.push_back(AnimCondition::IntEquals("AnimState", static_cast<int>(value)));
      s->transitions.push_back(back);
    }
    // Has no condition on AnimState, so it must follow the conditional returns; placed earlier it
    // would win over them.
    s->transitions.push_back(WhenDone(from, "Aim", 0.1f));
  }
  return std::shared_ptr<const AnimatorSetup>(s);
}

}  // namespace

std::shared_ptr<const AnimatorSetup> ProceduralPoses::HumanoidSetup() {
  static const std::shared_ptr<const AnimatorSetup> setup = MakeHumanSetup(
      {HumanIdle(), HumanWalk(), HumanRun(), HumanAim(), HumanCrouch(), HumanShoot(), HumanReload(), HumanFlinch(),
       HumanSwitch(), HumanDeath(), 160.0f, 420.0f});
  return setup;
}

std::shared_ptr<const AnimatorSetup> ProceduralPoses::ZombieSetup() {
  // Aiming, crouching, reloading and switching all use the idle sway. The flinch is the human one,
  // so it passes through HumanAim's stance. None of the poses given here writes the weapon bone.
  static const std::shared_ptr<const AnimatorSetup> setup = MakeHumanSetup(
      {ZombieIdle(), ZombieShamble(), ZombieRun(), ZombieIdle(), ZombieIdle(), ZombieAttack(), ZombieIdle(), HumanFlinch(),
       ZombieIdle(), ZombieDeath(), 110.0f, 280.0f});
  return setup;
}

std::shared_ptr<const AnimatorSetup> ProceduralPoses::WeaponSetup() {
  static const std::shared_ptr<const AnimatorSetup> setup = [] {
    auto s = std::make_shared<AnimatorSetup>();
    s->bones = {""};
    // Switch is the one state played once that has no return of its own below: it holds the
    // lowered pose until a trigger moves it on, which lets Ready pick up from there.
    s->states = {{"Neutral", WeaponNeutral(), 2.0f, true, {}},
                 {"Ready", WeaponReady(), 0.35f, false, {}},
                 {"Switch", WeaponSwitch(), 0.3f, false, {}},
                 {"Sprint", WeaponSprint(), 0.5f, true, {}},
                 {"Reload", WeaponReload(), 1.0f, false, {}}};
    // ReloadPace counts in thousandths: 1000 plays the one second reload at its own length, 500
    // stretches it to two seconds.
    s->rates = {{"Reload", "ReloadPace", 0.001f}};
    s->defaultState = "Neutral";
    // Back-to-neutral first: when a reload is cut short by a switch, both arrive in one frame
    // and the switch, tried on the next step, must be the pose that stays.
    s->transitions = {OnTrigger("", "Neutral", "IdleForward", 0.15f), OnTrigger("", "Neutral", "Neutral", 0.15f),
                      OnTrigger("", "Ready", "Ready", 0.05f),         OnTrigger("", "Ready", "SwitchReverse", 0.05f),
                      OnTrigger("", "Switch", "Switch", 0.05f),       OnTrigger("", "Sprint", "SprintBack", 0.15f),
                      OnTrigger("", "Reload", "Reload", 0.1f),        WhenDone("Ready", "Neutral", 0.05f),
                      WhenDone("Reload", "Neutral", 0.1f)};
    return std::shared_ptr<const AnimatorSetup>(s);
  }();
  return setup;
}

std::shared_ptr<const AnimatorSetup> ProceduralPoses::CameraSetup() {
  static const std::shared_ptr<const AnimatorSetup> setup = [] {
    auto s = std::make_shared<AnimatorSetup>();
    s->bones = {""};
    // CamIdle has a null pose function, so whatever plays this setup has to test it before the
    // call.
    s->states = {{"CamIdle", nullptr, 1.0f, true, {}},
                 {"CamSwitch", [](float, float n, Pose& p) { p.SetEuler(0, {-4.0f * Portable::Sin(n * 3.14159265f), 0, 0}); },
                  0.4f, false, {}}};
    s->defaultState = "CamIdle";
    s->transitions = {OnTrigger("", "CamSwitch", "CamSwitch", 0.05f), OnTrigger("", "CamIdle", "CamIdle", 0.1f),
                      WhenDone("CamSwitch", "CamIdle", 0.1f)};
    return std::shared_ptr<const AnimatorSetup>(s);
  }();
  return setup;
}

// The lengths repeat those of the same states in MakeHumanSetup, so a change there needs one here
// for both to move at the same speed.
std::vector<AnimClip> ProceduralPoses::HumanoidClips() {
  return {{"Idle", HumanIdle(), 3.0f, true}, {"Death", HumanDeath(), 1.2f, false}};
}
