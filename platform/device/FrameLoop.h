#pragma once
// Who turns the frames. On the desktop the program loops until the run is over. A browser page
// must hand control back to the browser after every frame (or nothing is drawn and no input
// arrives), so there the page's own timer calls the frame and RunFrameLoop returns at once.
#include <functional>

enum class FramePace {
  Display,  // one frame per display refresh (a person is playing)
  Eager,    // frames back to back as fast as the machine allows (fixed-step runs)
};

// Calls `frame` until it returns false, then `finish`, whose exit code ends the program. On the
// desktop that code is returned; in a browser this returns 0 at once and the program ends with
// `finish`'s code when the last frame is done.
int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish, FramePace pace);
