#include "platform/device/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <memory>

namespace {
struct BrowserLoop {
  std::function<bool()> frame;
  std::function<int()> finish;
};

void BrowserFrame(void* data) {
  auto* loop = static_cast<BrowserLoop*>(data);
  if (loop->frame()) return;
  emscripten_cancel_main_loop();
  ReportExitCode(std::unique_ptr<BrowserLoop>(loop)->finish());  // nothing calls it again
}
}  // namespace

int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish, FramePace pace) {
  auto* loop = new BrowserLoop{std::move(frame), std::move(finish)};
  emscripten_set_main_loop_arg(BrowserFrame, loop, 0, 0);
  // An animation frame is what a player sees; a fixed-step run only needs the browser to get
  // a turn between frames, which a zero-delay message gives without waiting for the display.
  if (pace == FramePace::Eager) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
  return kRunGoesOn;
}

int ReportExitCode(int code) {
  EM_ASM({
    if (Module['onGameEnded']) Module['onGameEnded']($0);
  }, code);
  return code;
}

#else

int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish, FramePace /*pace*/) {
  while (frame()) {
  }
  return finish();
}

int ReportExitCode(int code) { return code; }

#endif
