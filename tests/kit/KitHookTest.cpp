/*
 * Checks that a KitHookScope, on Clear, empties only the slots its own owner still holds, and that
 * a slot taken over by a second scope keeps answering for the new owner.
 */
#include <gtest/gtest.h>

#include "platform/kit/KitHook.h"

namespace {

TEST(KitHookScope, ClearEmptiesWhatItFilledButNotASuccessorsSlot) {
  KitHook<int()> report;
  KitHook<void(int)> told;
  int heard = 0;
  // Only their addresses matter, as keys telling the owners apart.
  int first = 0, second = 0;  // two owners
  KitHookScope old(&first);
  old.Fill(report, [] { return 7; });
  old.Fill(told, [&](int v) { heard = v; });
  EXPECT_EQ(report(), 7);
  told(3);
  EXPECT_EQ(heard, 3);

  // A newer component takes one slot over before the old one goes.
  KitHookScope successor(&second);
  successor.Fill(report, [] { return 9; });
  old.Clear();
  EXPECT_EQ(report(), 9) << "the successor's slot stays filled";
  EXPECT_FALSE(told.connected()) << "the old component's own slot is empty";
  successor.Clear();
  EXPECT_FALSE(report.connected());
  EXPECT_EQ(report(), 0) << "an empty slot answers the default";
}

}  // namespace
