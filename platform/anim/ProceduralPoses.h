#pragma once
// The game's procedural animation: poses for the jointed low-poly humanoids and for the
// weapons, and the ready-made animator setups and clips that use them. Humanoid bones are
// found by these names among a model's children; models without some of them still animate.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorSetup.h"
#include "platform/anim/ClipPlayer.h"

// Bone order of every humanoid pose.
enum class HumanBone {
  Hips, Spine, Head, LeftUpperArm, LeftForearm, RightUpperArm, RightForearm,
  LeftThigh, LeftShin, RightThigh, RightShin, Count
};

// Values of the humanoid animator's integer "AnimState".
enum class HumanAnimState { Idle = 0, Walk = 1, Run = 2, Aim = 3, Reload = 4, Dead = 5 };

class ProceduralPoses {
 public:
  static const std::vector<std::string>& HumanBoneNames();  // the rig's part names: "Hips", "Torso", ...

  static PoseFunction HumanIdle();
  static PoseFunction HumanWalk();
  static PoseFunction HumanRun();
  static PoseFunction HumanAim();
  static PoseFunction HumanShoot();
  static PoseFunction HumanReload();
  static PoseFunction HumanSwitch();
  static PoseFunction HumanDeath();

  // The weapon's own object is its one bone.
  static PoseFunction WeaponReady();
  static PoseFunction WeaponSwitch();
  static PoseFunction WeaponSprint();
  static PoseFunction WeaponNeutral();

  // States "Idle", "Walk", "Run", "Aim", "Shoot", "Reload", "Switch", "Death". "AnimState"
  // picks the standing states; triggers "Attack", "Reload", "Switch" and "Die" play the
  // one-off ones, which return to "Aim" or "Idle" when done ("Death" stays).
  static std::shared_ptr<const AnimatorSetup> HumanoidSetup();
  // States "Neutral", "Ready", "Switch", "Sprint" driven by the arsenal's triggers:
  // "Ready", "SwitchReverse" -> Ready; "Switch" -> Switch; "SprintBack" -> Sprint;
  // "IdleForward", "Neutral" -> Neutral.
  static std::shared_ptr<const AnimatorSetup> WeaponSetup();
  // States "CamIdle" and "CamSwitch" (a short dip of the view), by the same-named triggers.
  static std::shared_ptr<const AnimatorSetup> CameraSetup();

  // Clips "Idle" (looping) and "Death" (once) for a clip player on a humanoid.
  static std::vector<AnimClip> HumanoidClips();
};
