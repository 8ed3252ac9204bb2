#include "app/Program.h"
#include "platform/device/FrameLoop.h"
#include "platform/device/SanitizerDefaults.h"

int main(int argc, char** argv) {
  const int code = RunProgram(argc, argv);
  if (code == kRunGoesOn) return 0;  // a browser page turns the frames from here on
  return ReportExitCode(code);
}
