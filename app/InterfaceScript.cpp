#include "app/InterfaceScript.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/NumberText.h"
#include "platform/engine/EscapedText.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlEventReader.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiFinder.h"

namespace {

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// A wait longer than a day is a slip (or "inf"), not a script anyone means to sit through.
constexpr double kLongestWait = 24 * 60 * 60;

bool ParseSeconds(const std::string& text, double& out) { return ParseNumberIn(text, 0.0, kLongestWait, &out); }

std::string Joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& t : texts) {
    if (out.size() > 300) return out + ", ...";
    out += (out.empty() ? "\"" : ", \"") + t + "\"";
  }
  return out.empty() ? "nothing" : out;
}

}  // namespace

bool InterfaceScript::Load(const std::string& path, std::string& error) {
  // A folder or a device would read as an empty script and end at once "successfully".
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = std::filesystem::exists(path, ec) ? "the script " + path + " is not a file" : "cannot read the script " + path;
    return false;
  }
  std::ifstream file(path);
  if (!file) {
    error = "cannot read the script " + path;
    return false;
  }
  std::stringstream text;
  text << file.rdbuf();
  return Parse(text.str(), path, error);
}

bool InterfaceScript::Parse(const std::string& text, const std::string& name, std::string& error) {
  name_ = name;
  std::istringstream lines(text);
  std::string raw;
  for (int number = 1; std::getline(lines, raw); ++number) {
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    const size_t space = line.find_first_of(" \t");
    const std::string word = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : Trim(line.substr(space));
    Step step;
    step.line = number;
    step.text = rest;
    auto fail = [&](const std::string& why) {
      error = name + ":" + std::to_string(number) + ": " + why;
      return false;
    };
    if (word == "tap") step.kind = Kind::Tap;
    else if (word == "expect") step.kind = Kind::Expect;
    else if (word == "shot") step.kind = Kind::Shot;
    else if (word == "wait") step.kind = Kind::Wait;
    else if (word == "key") step.kind = Kind::Key;
    else return fail("unknown step " + QuotedExcerpt(word) + " (tap, wait, expect, shot, key)");
    if (rest.empty()) return fail("\"" + word + "\" needs something after it");
    if (step.kind == Kind::Wait && !ParseSeconds(rest, step.seconds)) return fail("wait needs a number of seconds, from 0 to 86400 (a day)");
    if (step.kind == Kind::Shot && (rest.size() < 5 || rest.substr(rest.size() - 4) != ".png"))
      return fail("shot needs a file name ending in .png");
    if (step.kind == Kind::Key && (step.key = SdlEventReader::KeyNamed(rest)) == Key::Unknown)
      return fail("no key the game reads is called " + QuotedExcerpt(rest) + " (Escape, Return, Space, F11, ...)");
    steps_.push_back(step);
  }
  return true;
}

void InterfaceScript::Fail(const Step& step, const std::string& why) {
  failure_ = name_ + ":" + std::to_string(step.line) + ": " + why;
  next_ = steps_.size();
}

void InterfaceScript::Release(World& world) {
  InputSystem* input = world.system<InputSystem>();
  holding_ = false;
  if (!input) return;
  if (heldKey_ != Key::Unknown) input->ReleaseKey(heldKey_);
  else input->TouchUp(kFinger, heldAt_);
}

void InterfaceScript::BeforeFrame(World& world, Renderer& renderer) {
  // A press lasts one frame, as a quick tap does; the next step begins the frame after.
  if (holding_) {
    Release(world);
    return;
  }
  while (next_ < steps_.size()) {
    const Step& step = steps_[next_];
    if (stepStarted_ < 0) {
      stepStarted_ = Time::timeExact();
      stepStartedReal_ = Time::realtimeExact();
    }
    if (!RunStep(world, renderer, step)) return;
    if (failed()) return;
    ++next_;
    stepStarted_ = -1;
    lastSeen_ = glm::vec2(-1.0f);
    // The frame carries the press, or draws the picture before anything else changes.
    if (holding_ || step.kind == Kind::Shot) return;
  }
}

bool InterfaceScript::RunStep(World& world, Renderer& renderer, const Step& step) {
  switch (step.kind) {
    case Kind::Wait:  // a person's wait: on the real clock, which runs on under an ad card or a pause
      return Time::realtimeExact() - stepStartedReal_ >= step.seconds;
    case Kind::Tap:
      return Tap(world, step);
    case Kind::Expect:
      return Expect(world, step);
    case Kind::Shot:
      // Headless, nothing is drawn: the renderer says so and the script goes on.
      if (renderer.RequestScreenshot(step.text)) {
        shotAsked_ = &step;
        shotsFailedBefore_ = renderer.screenshotsFailed();
      }
      return true;
    case Kind::Key:
      if (InputSystem* input = world.system<InputSystem>()) input->PressKey(step.key);
      heldKey_ = step.key;
      holding_ = true;
      return true;
  }
  return true;
}

void InterfaceScript::AfterFrame(const Renderer& renderer) {
  const Step* shot = shotAsked_;
  shotAsked_ = nullptr;
  if (shot && renderer.screenshotsFailed() > shotsFailedBefore_) Fail(*shot, "could not write " + EscapedText(shot->text, HighBytes::Escape));
}

bool InterfaceScript::Tap(World& world, const Step& step) {
  const UiFinder::Target target = UiFinder::FindButton(world, step.text);
  const bool settled = target.button && glm::distance(target.point, lastSeen_) < 0.5f;
  lastSeen_ = target.button ? target.point : glm::vec2(-1.0f);
  if (!settled) {
    // Still sliding in, or not there: a person would wait a moment before giving up.
    if (Time::realtimeExact() - stepStartedReal_ >= kSettleSeconds) Fail(step, "cannot tap " + QuotedExcerpt(step.text) + ": " + target.problem);
    return failed();
  }
  InputSystem* input = world.system<InputSystem>();
  if (!input) {
    Fail(step, "the game reads no input");
    return true;
  }
  Log::Info("Script taps \"" + step.text + "\"");
  // A finger, as on a phone: it reaches the interface whether or not play holds the mouse.
  input->TouchDown(kFinger, target.point);
  heldKey_ = Key::Unknown;
  heldAt_ = target.point;
  holding_ = true;
  return true;
}

bool InterfaceScript::Expect(World& world, const Step& step) {
  if (UiFinder::TextShown(world, step.text)) return true;
  if (Time::realtimeExact() - stepStartedReal_ >= kSettleSeconds)
    Fail(step, "no shown text reads " + QuotedExcerpt(step.text) + "; shown: " + Joined(UiFinder::ShownTexts(world)));
  return failed();
}
