#pragma once
// A health bar that floats over a character's head: it reads the health from its feed every
// frame, is drawn into the overlay where the head shows on the screen, and changes opacity
// by state (full, hurt, just hit, empty) as its alpha settings say. An enemy's bar may be kept to
// what the view can see: a ray from the camera a few times a second to the character's body,
// so no bar shows through a dune, a wall or a building. A camera drawn over the whole view (a
// bullet's flight, the level end's, a close look) shows the world instead of the view while it
// is on: the bar is then placed in that camera's picture and looked for from there.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/packages/HealthBarAlphaSettings.h"

class Camera;
class HealthBarFeed;
class Overlay;

class HealthBar : public Component {
 public:
  static constexpr float kReferenceHeight = 1080.0f;  // sizes are given for this many lines

  Ref<Component> healthSource;                  // a component that is also a HealthBarFeed
  Ref<Camera> viewCamera;                       // the view it is drawn for; the first camera found at start if empty
  float maxValue = 0.0f;                        // health of a full bar; 0 takes the first reading
  float headHeight = 2.1f;                      // metres above the object's origin
  glm::vec2 barSize{110.0f, 12.0f};             // pixels at 1080 lines
  glm::vec4 fillColor{0.85f, 0.16f, 0.12f, 1.0f};  // the health that is left
  glm::vec4 backColor{0.05f, 0.05f, 0.05f, 1.0f};  // behind it
  HealthBarAlphaSettings alphaSettings;         // opacity per state
  bool onlyWhenSeen = false;                    // drawn only while a ray from the view reaches the body
  float seenCheckSeconds = 0.2f;                // real seconds between those rays

  float value() const { return value_; }        // health as last read
  float fraction() const;                       // 0..1 of the full bar
  float alpha() const { return alpha_; }        // opacity now
  bool onScreen() const { return onScreen_; }   // the head is in front of the view
  bool seen() const { return seen_; }           // the last ray reached the body (always, unless onlyWhenSeen; no rays
                                                // where nothing shows the overlay)
  glm::vec2 screenPosition() const { return screenPosition_; }  // window pixels of the bar's centre

  void OnStarted() override;
  void OnFrame() override;
  void OnAfterFrame() override;

 private:
  float ReadFeed() const;
  void TargetAlpha(float& alpha, float& fadeSpeed) const;
  void Draw(Overlay& overlay) const;
  bool Unblocked(const Camera& camera) const;
  glm::vec3 LookedAt(int part) const;  // where the rays go: 0 the chest, 1 the head
  const Camera* ShownCamera() const;

  float value_ = 0.0f;            // health as last read
  float alpha_ = 0.0f;            // opacity now
  float hitShowing_ = 0.0f;       // seconds a hit still shows
  bool read_ = false;             // a first reading was taken
  bool onScreen_ = false;         // placed on the screen this frame
  bool seen_ = true;              // as the last ray found
  double nextSeenCheck_ = -1;     // real time of the next ray
  const Camera* seenFrom_ = nullptr;  // the camera the last ray left from
  glm::vec2 screenPosition_{0.0f};  // window pixels
};
