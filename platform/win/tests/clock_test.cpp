/*
 * Checks the virtual clock and the timer list. Time moves only through advanceClock. Each
 * fireDueTimers call fires every due timer once, in due order, and a fired timer's next due time
 * counts from the current time.
 */
#include "platform/win/clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ClockTest : public ::testing::Test {
 protected:
  // Timers and the clock are global, so each test starts with no timers at virtual time 1000 ms,
  // and TearDown restores the real clock.
  void SetUp() override {
    win::clearTimers();
    win::useVirtualClock(1000);
  }
  void TearDown() override {
    win::clearTimers();
    win::useRealClock();
  }
};

TEST_F(ClockTest, VirtualTimeMovesOnlyWhenAdvanced) {
  EXPECT_EQ(win::nowMs(), 1000);
  win::advanceClock(50);
  EXPECT_EQ(win::nowMs(), 1050);
  // A negative step is ignored rather than moving time back.
  win::advanceClock(-5);
  EXPECT_EQ(win::nowMs(), 1050);
}

TEST_F(ClockTest, TimersFireInDueOrderOncePerRound) {
  std::vector<unsigned> fired;
  const unsigned slow = win::startTimer(100, [&](unsigned id) { fired.push_back(id); });
  const unsigned fast = win::startTimer(30, [&](unsigned id) { fired.push_back(id); });
  EXPECT_NE(slow, 0u);
  EXPECT_EQ(win::nextTimerDue(), 1030);
  EXPECT_EQ(win::fireDueTimers(), 0);
  win::advanceClock(250);
  EXPECT_EQ(win::fireDueTimers(), 2);  // no catching up: each fires once
  EXPECT_EQ(fired, (std::vector<unsigned>{fast, slow}));
  // Both timers fired at 1250, so fast is now due at 1250 + 30 = 1280, counted from the firing
  // time and not from its old due time of 1030.
  EXPECT_EQ(win::nextTimerDue(), 1280);
}

TEST_F(ClockTest, CallbackMayKillItselfAndOthers) {
  std::vector<unsigned> fired;
  unsigned second = 0;
  const unsigned first = win::startTimer(50, [&](unsigned id) {
    fired.push_back(id);
    win::killTimer(id);
    win::killTimer(second);
  });
  second = win::startTimer(50, [&](unsigned id) { fired.push_back(id); });
  win::advanceClock(50);
  // first fires before second, which has the same due time, and its callback kills second, so only
  // one timer fires.
  EXPECT_EQ(win::fireDueTimers(), 1);
  EXPECT_EQ(fired, (std::vector<unsigned>{first}));
  EXPECT_FALSE(win::timerActive(first));
  EXPECT_FALSE(win::timerActive(second));
  EXPECT_FALSE(win::nextTimerDue().has_value());
}

TEST_F(ClockTest, RestartMovesTheDueTime) {
  int count = 0;
  const unsigned id = win::startTimer(1000, [&](unsigned) { ++count; });
  win::advanceClock(900);
  // The restart at 1900 sets the due time to 1900 + 1000 = 2900, so advancing to 2800 fires
  // nothing.
  ASSERT_TRUE(win::restartTimer(id, 1000));
  win::advanceClock(900);
  EXPECT_EQ(win::fireDueTimers(), 0);
  win::advanceClock(100);
  EXPECT_EQ(win::fireDueTimers(), 1);
  EXPECT_EQ(count, 1);
  // An id that was never issued gives false.
  EXPECT_FALSE(win::restartTimer(id + 100, 5));
}

}  // namespace
