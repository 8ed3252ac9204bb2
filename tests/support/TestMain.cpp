// Shared entry point of every test program: quiet information logging unless asked for, so a
// failing test's output shows what matters.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/device/SanitizerDefaults.h"
#include "platform/engine/Log.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (!std::getenv("SCOPELINE_TEST_VERBOSE")) Log::SetQuiet(true);
  return RUN_ALL_TESTS();
}
