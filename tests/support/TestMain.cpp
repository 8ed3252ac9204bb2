// Shared entry point of every test program: quiet information logging unless asked for, so a
// failing test's output shows what matters.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/Log.h"

// The system's display, GL and sound drivers (D-Bus, Mesa's compiler, ALSA) keep a few
// allocations until the process ends; they are not ours, so the leak checker of sanitizer
// builds is told to pass them. Every test program shares this, since any may open a window.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libLLVM\n"
         "leak:libgallium\n"
         "leak:swrast_dri.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libEGL_mesa.so\n"
         "leak:libX11.so\n"
         "leak:libasound.so\n"
         "leak:libopenal.so\n"
         "leak:libSDL2\n";
}

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (!std::getenv("SCOPELINE_TEST_VERBOSE")) Log::SetQuiet(true);
  return RUN_ALL_TESTS();
}
