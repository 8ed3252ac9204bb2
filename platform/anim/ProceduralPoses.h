#pragma once
// The game's procedural animation: poses for the jointed low-poly humanoids and for the
// weapons, and the ready-made animator setups and clips that use them. Humanoid bones are
// found by these names among a model's children; models without some of them still animate.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorSetup.h"
#include "platform/anim/ClipPlayer.h"

// Bone order of every humanoid pose: the humanoid rig's bones, in the rig's order. Angles follow
// the rig's rest pose (facing -Z, limbs down): +X raises an arm or a thigh forward, -X bends a
// knee back and leans the spine forward.
enum class HumanBone {
  Hips, Spine, Chest, Neck, Head,
  LeftUpperArm, LeftForearm, LeftHand, RightUpperArm, RightForearm, RightHand,
  LeftThigh, LeftShin, LeftFoot, RightThigh, RightShin, RightFoot, Count
};

// Values of the humanoid animator's integer "AnimState".
enum class HumanAnimState { Idle = 0, Walk = 1, Run = 2, Aim = 3, Reload = 4, Dead = 5, Crouch = 6 };

class ProceduralPoses {
 public:
  // The humanoid setups move one more object after the bones: the weapon held, "Weapon",
  // lowered while walking and brought to the shoulder to aim.
  static constexpr int kHeldWeapon = static_cast<int>(HumanBone::Count);

  static const std::vector<std::string>& HumanBoneNames();  // the rig's part names: "Hips", "Torso", ...

  static PoseFunction HumanIdle();
  static PoseFunction HumanWalk();
  static PoseFunction HumanRun();
  static PoseFunction HumanAim();
  static PoseFunction HumanShoot();
  static PoseFunction HumanReload();
  static PoseFunction HumanSwitch();
  static PoseFunction HumanDeath();
  static PoseFunction HumanCrouch();
  static PoseFunction HumanFlinch();

  // The zombie's own: a hunched sway, a dragging shamble, a lurching run, a two-handed
  // strike and a fall on its face.
  static PoseFunction ZombieIdle();
  static PoseFunction ZombieShamble();
  static PoseFunction ZombieRun();
  static PoseFunction ZombieAttack();
  static PoseFunction ZombieDeath();

  // The weapon's own object is its one bone.
  static PoseFunction WeaponReady();
  static PoseFunction WeaponSwitch();
  static PoseFunction WeaponSprint();
  static PoseFunction WeaponNeutral();
  static PoseFunction WeaponReload();

  // States "Idle", "Walk", "Run", "Aim", "Crouch", "Shoot", "Reload", "Flinch", "Switch",
  // "Death". "AnimState" picks the standing states; triggers "Attack", "Reload", "Hit",
  // "Switch" and "Die" play the one-off ones, which return to "Aim" or "Idle" when done
  // ("Death" stays). "Walk" and "Run" play at the rate of the integer "Speed" (centimetres
  // per second), so the stride keeps pace with the ground.
  static std::shared_ptr<const AnimatorSetup> HumanoidSetup();
  // The same states and parameters, moved as a zombie moves.
  static std::shared_ptr<const AnimatorSetup> ZombieSetup();
  // States "Neutral", "Ready", "Switch", "Sprint", "Reload" driven by the arsenal's triggers:
  // "Ready", "SwitchReverse" -> Ready; "Switch" -> Switch; "SprintBack" -> Sprint;
  // "IdleForward", "Neutral" -> Neutral; "Reload" -> Reload, back to Neutral when done.
  static std::shared_ptr<const AnimatorSetup> WeaponSetup();
  // States "CamIdle" and "CamSwitch" (a short dip of the view), by the same-named triggers.
  static std::shared_ptr<const AnimatorSetup> CameraSetup();

  // Clips "Idle" (looping) and "Death" (once) for a clip player on a humanoid.
  static std::vector<AnimClip> HumanoidClips();
};
