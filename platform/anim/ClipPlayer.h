#pragma once
// Plays single clips by name ("Idle", "Death") on an object without a state machine: the
// simple animation player of a practice target. Playing the clip that is already playing
// goes on with it, so calling Play every frame is fine; a clip that plays once holds its end.
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/BoneRig.h"
#include "platform/anim/Pose.h"
#include "platform/engine/Component.h"

struct AnimClip {
  std::string name;       // what Play asks for
  PoseFunction pose;      // none: the rest pose
  float length = 1.0f;    // seconds
  bool loop = true;
};

class ClipPlayer : public Component {
 public:
  ClipPlayer() = default;
  ClipPlayer(std::vector<std::string> bones, std::vector<AnimClip> clips);

  std::vector<std::string> bones;  // pose index i moves the bone named bones[i]
  std::vector<AnimClip> clips;
  float speed = 1.0f;

  // False (and nothing changes) when there is no clip of that name.
  bool Play(std::string_view clip);
  void Stop();                              // holds the current pose, plays nothing
  bool IsPlaying(std::string_view clip) const;
  bool isPlaying() const { return clip_ >= 0; }
  const std::string& currentClip() const;   // empty when stopped
  float clipSeconds() const { return seconds_; }

  void Advance(float seconds);              // one step of game time; the frame loop calls it

  void OnCreated() override;
  void OnAfterFrame() override;

 private:
  int Find(std::string_view name) const;

  BoneRig rig_;            // the bones named in `bones`
  Pose pose_;              // written each step
  int clip_ = -1;          // index into clips; -1 when stopped
  float seconds_ = 0.0f;   // time into the clip
};
