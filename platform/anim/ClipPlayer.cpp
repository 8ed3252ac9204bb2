/*
 * Keeps one current clip and its clock, and each frame poses the bones from them. The bone list is
 * bound once, on creation, so later changes to it do not reach the rig.
 */
#include "platform/anim/ClipPlayer.h"

#include <cmath>

#include "platform/engine/Time.h"

namespace {
const std::string kNone;
}

ClipPlayer::ClipPlayer(std::vector<std::string> boneNames, std::vector<AnimClip> clipList)
    : bones(std::move(boneNames)), clips(std::move(clipList)) {}

void ClipPlayer::OnCreated() {
  rig_.Bind(gameObject(), bones);
  pose_.Resize(static_cast<int>(bones.size()));
}

int ClipPlayer::Find(std::string_view name) const {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == name) return static_cast<int>(i);
  return -1;
}

bool ClipPlayer::Play(std::string_view clip) {
  const int index = Find(clip);
  if (index < 0) return false;
  // This also covers a clip that has reached its end: replaying it takes a Stop or another clip
  // first.
  if (index == clip_) return true;  // already playing: carry on, do not rewind
  clip_ = index;
  seconds_ = 0.0f;
  return true;
}

void ClipPlayer::Stop() { clip_ = -1; }

bool ClipPlayer::IsPlaying(std::string_view clip) const { return clip_ >= 0 && clips[static_cast<size_t>(clip_)].name == clip; }

const std::string& ClipPlayer::currentClip() const { return clip_ >= 0 ? clips[static_cast<size_t>(clip_)].name : kNone; }

void ClipPlayer::OnAfterFrame() { Advance(Time::deltaTime()); }

void ClipPlayer::Advance(float seconds) {
  if (clip_ < 0) return;
  const AnimClip& c = clips[static_cast<size_t>(clip_)];
  seconds_ += seconds * speed;
  const float length = c.length > 0.0f ? c.length : 1.0f;
  float t = c.loop ? std::fmod(seconds_, length) : std::min(seconds_, length);
  // fmod keeps the sign, so a loop run backwards needs wrapping: -0.25 in a 1 second clip becomes
  // 0.75.
  if (t < 0.0f) t += length;
  pose_.Reset();
  if (c.pose) c.pose(t, t / length, pose_);
  rig_.Apply(pose_);
}
