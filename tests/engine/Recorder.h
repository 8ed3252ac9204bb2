#pragma once
// A component that writes each lifecycle call it receives into a shared journal, so tests can
// compare the calls a sequence of operations produced against the expected list.
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

struct Journal {
  std::vector<std::string> calls;
  std::string Joined() const {
    std::string out;
    for (const auto& c : calls) out += (out.empty() ? "" : " ") + c;
    return out;
  }
  void Clear() { calls.clear(); }
};

class Recorder : public Component {
 public:
  Recorder(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  void OnCreated() override { Note("created"); }
  void OnEnabled() override { Note("enabled"); }
  void OnStarted() override { Note("started"); }
  void OnFrame() override {
    if (recordFrames) Note("frame");
  }
  void OnAfterFrame() override {
    if (recordFrames) Note("after");
  }
  void OnDisabled() override { Note("disabled"); }
  void OnDestroyed() override { Note("destroyed"); }
  bool recordFrames = false;

 private:
  void Note(const char* what) { journal_.calls.push_back(label_.empty() ? what : label_ + "." + what); }
  Journal& journal_;
  std::string label_;
};

// One frame of 1/60 s of real time.
inline void Step(World& world, int frames = 1, double seconds = 1.0 / 60.0) {
  for (int i = 0; i < frames; ++i) world.Frame(seconds);
}
