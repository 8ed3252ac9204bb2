#pragma once
// `--script FILE`: plays the interface as a person would, one step per line, through the same
// input path as a finger or a mouse:
//   tap LABEL     tap the centre of the shown, usable button whose text or name is LABEL
//   wait S        let S seconds of real time pass (game time stands still under an ad or a pause)
//   expect TEXT   a shown text must contain TEXT
//   shot FILE.png save what the window shows
//   key NAME      press and release a key by SDL's name (Escape, Return, Space, F11)
// Blank lines and lines starting with '#' are skipped. A tap or an expect gives the interface
// a moment to settle (a panel sliding in) before it fails; a failed step ends the run.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/input/InputCodes.h"

class Renderer;
class World;

class InterfaceScript {
 public:
  static constexpr int kFailedStep = 4;     // the program's exit code after a failed step
  static constexpr int kFinger = 7;               // the script's finger, clear of the autoplay's and the ad viewer's
  static constexpr double kSettleSeconds = 2.0;  // real seconds a tap or expect waits for its target

  enum class Kind { Tap, Wait, Expect, Shot, Key };
  struct Step {
    Kind kind = Kind::Wait;
    std::string text;     // label, text or file
    double seconds = 0;   // wait
    Key key = Key::Unknown;
    int line = 0;         // in the file, for messages
  };

  // Reads and checks the whole script; false with `error` naming the line when it cannot.
  bool Load(const std::string& path, std::string& error);
  bool Parse(const std::string& text, const std::string& name, std::string& error);

  // Before each frame: moves the script on. `renderer` takes the shots.
  void BeforeFrame(World& world, Renderer& renderer);
  // After each frame: a shot asked for before it has now been written, or the step fails.
  void AfterFrame(const Renderer& renderer);
  bool finished() const { return next_ >= steps_.size() && !holding_; }
  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }
  const std::vector<Step>& steps() const { return steps_; }

 private:
  bool RunStep(World& world, Renderer& renderer, const Step& step);  // true when the step is done
  bool Tap(World& world, const Step& step);
  bool Expect(World& world, const Step& step);
  void Fail(const Step& step, const std::string& why);
  void Release(World& world);

  std::vector<Step> steps_;
  size_t next_ = 0;              // the step running now
  double stepStarted_ = -1;      // game time the running step began; below 0 not yet begun
  double stepStartedReal_ = 0;   // real time it began: settling counts real time, so a paused game fails too
  bool holding_ = false;         // a tap or key is down and lifts next frame
  Key heldKey_ = Key::Unknown;   // the key held, or Unknown for the finger
  glm::vec2 heldAt_{0.0f};       // where the finger is held
  glm::vec2 lastSeen_{-1.0f};    // where the tap's target was last frame
  std::string failure_;
  std::string name_;             // the script's file, for messages
  const Step* shotAsked_ = nullptr;  // a shot step whose picture the frame is drawing
  int shotsFailedBefore_ = 0;    // the renderer's failed pictures when it was asked
};
