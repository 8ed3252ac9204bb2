#pragma once
// Who turns the frames. On the desktop the program loops until the run is over. A browser page
// must hand control back to the browser after every frame (or nothing is drawn and no input
// arrives), so there the page's own timer calls the frame and RunFrameLoop returns at once.
#include <functional>

enum class FramePace {
  Display,  // one frame per display refresh (a person is playing)
  Eager,    // frames back to back as fast as the machine allows (fixed-step runs)
};

// What RunFrameLoop returns in a browser: main has nothing to report yet, the run goes on.
constexpr int kRunGoesOn = -1;

// Calls `frame` until it returns false, then `finish`, whose exit code ends the program. On the
// desktop that code is returned; in a browser this returns kRunGoesOn at once, and `finish`'s
// code reaches the page (ReportExitCode) when the last frame is done.
int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish, FramePace pace);

// Tells the page how the program ended (its `onGameEnded`); the runtime stays, so the last
// write of the save folder to the browser's storage can finish. Returns `code`. Does nothing
// on the desktop, where the code is the process's exit status.
int ReportExitCode(int code);
