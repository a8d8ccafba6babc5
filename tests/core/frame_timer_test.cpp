/*
 * Checks how FrameTimer turns clock readings into frame deltas, total time and a frame rate, and
 * how SystemClock derives seconds from raw platform reads. The timer tests advance a FakeClock by
 * hand, so their numbers are exact or nearly so. The clock tests feed scripted readings through
 * FakeSource, whose static state must be set before a SystemClock is built. One test runs on the
 * real platform clock.
 */
#include "core/frame_timer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/win32_time.h"
#include "tests/support/fake_clock.h"

namespace {

struct FrameTimerTest : ::testing::Test {
  FakeClock clock;
  // Declared after clock because members are built in order and the timer takes the clock in its
  // constructor.
  FrameTimer timer{clock};

  void Step(double seconds) {
    clock.now += seconds;
    timer.Update();
  }
};

TEST_F(FrameTimerTest, FirstUpdateAfterTwoSecondsClampsThenSmooths) {
  Step(2.0);
  // The raw 2.0 clamps to 0.1, then averages with the initial delta of 0: 0.1 * 0.5 + 0 * 0.5 =
  // 0.05. Total time takes the unclamped 2.0.
  EXPECT_FLOAT_EQ(timer.GetDeltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(timer.GetTotalTime(), 2.0f);
  EXPECT_EQ(timer.GetTotalFrames(), 1u);
}

TEST_F(FrameTimerTest, UpdatesInImmediateSuccessionGiveTheMinimumDelta) {
  timer.SetSmoothing(0.0f);
  timer.Update();
  timer.Update();
  EXPECT_FLOAT_EQ(timer.GetDeltaTime(), FrameTimer::kMinDelta);
  EXPECT_FLOAT_EQ(timer.GetTotalTime(), 0.0f);
}

TEST_F(FrameTimerTest, WithoutSmoothingTheDeltaIsTheClampedRawDelta) {
  timer.SetSmoothing(0.0f);
  // With smoothing at 0 no delta carries over, so the order of the cases doesn't matter.
  const struct {
    double raw;
    float expected;
  } cases[] = {{0.02, 0.02f}, {0.5, 0.1f}, {0.0, FrameTimer::kMinDelta}, {0.07, 0.07f}};
  for (const auto& c : cases) {
    Step(c.raw);
    EXPECT_FLOAT_EQ(timer.GetDeltaTime(), c.expected) << "raw " << c.raw;
  }
}

TEST_F(FrameTimerTest, SmoothingWeighsThePreviousDelta) {
  // Each step halves the distance to 0.01, so after 40 the start from zero no longer shows.
  for (int i = 0; i < 40; ++i) Step(0.01);
  EXPECT_NEAR(timer.GetDeltaTime(), 0.01f, 1e-6);
  Step(0.05);
  // Halfway between the previous 0.01 and the new 0.05.
  EXPECT_NEAR(timer.GetDeltaTime(), 0.03f, 1e-6);

  timer.SetSmoothing(0.75f);
  Step(0.07);
  // The smoothing factor is the weight of the previous delta: 0.0175 + 0.0225 = 0.04.
  EXPECT_NEAR(timer.GetDeltaTime(), 0.07f * 0.25f + 0.03f * 0.75f, 1e-6);
}

TEST_F(FrameTimerTest, TotalTimeSumsOnlyPositiveRawDeltas) {
  Step(0.5);
  // A clock that steps back adds nothing to the total, yet the update still counts as a frame.
  Step(-0.25);
  Step(0.25);
  EXPECT_FLOAT_EQ(timer.GetTotalTime(), 0.75f);
  EXPECT_EQ(timer.GetTotalFrames(), 3u);
}

TEST_F(FrameTimerTest, FramesPerSecondOnceASecondHasSummed) {
  timer.SetSmoothing(0.0f);
  // 1/16 s is exact in binary, so sixteen frames sum to exactly one second.
  for (int i = 0; i < 15; ++i) Step(0.0625);
  // Fifteen frames sum to 0.9375 s, so no rate exists yet; the sixteenth completes the second and
  // also recalibrates the clock once.
  EXPECT_EQ(timer.GetFramesPerSecond(), 0.0f);
  EXPECT_EQ(clock.recalibrations, 0);
  Step(0.0625);
  EXPECT_FLOAT_EQ(timer.GetFramesPerSecond(), 16.0f);
  EXPECT_EQ(clock.recalibrations, 1);

  // The next second starts from the remainder and counts its own frames.
  for (int i = 0; i < 31; ++i) Step(0.03125);
  // At 0.96875 s the earlier rate still stands.
  EXPECT_FLOAT_EQ(timer.GetFramesPerSecond(), 16.0f);
  Step(0.03125);
  EXPECT_FLOAT_EQ(timer.GetFramesPerSecond(), 32.0f);
}

TEST_F(FrameTimerTest, FramesPerSecondNeedsAtLeastTenSmoothedFrames) {
  int updates = 0;
  // Each 5 s step clamps to 0.1 and smoothing approaches that from below, so one second takes at
  // least ten updates. The limit of 100 ends the loop if no rate ever appears.
  while (timer.GetFramesPerSecond() == 0.0f && updates < 100) {
    Step(5.0);
    ++updates;
  }
  EXPECT_GE(updates, 10);
  // The rate divides by the summed deltas, which overshoot one second by less than a frame.
  EXPECT_LE(timer.GetFramesPerSecond(), updates);
  EXPECT_GT(timer.GetFramesPerSecond(), updates / (1.0f + FrameTimer::kMaxDelta));
}

// Raw platform reads for the system clock, scripted by the test.
struct FakeSource {
  static bool grantPeriod;
  static std::vector<uint32_t> milliseconds;
  static std::vector<int64_t> counter;
  static int64_t frequency;
  static int frequencyReads;

  static bool BeginPeriod(uint32_t) { return grantPeriod; }
  static uint32_t Milliseconds() { return Next(milliseconds); }
  static int64_t Counter() { return Next(counter); }
  static int64_t Frequency() {
    ++frequencyReads;
    return frequency;
  }
  // Hands out the scripted values in order and repeats the last one from then on. The list must
  // not be empty.
  template <typename T>
  static T Next(std::vector<T>& values) {
    const T value = values.front();
    if (values.size() > 1) values.erase(values.begin());
    return value;
  }
  static SystemClock::Source Get() { return {&BeginPeriod, &Milliseconds, &Counter, &Frequency}; }
};
bool FakeSource::grantPeriod = true;
std::vector<uint32_t> FakeSource::milliseconds;
std::vector<int64_t> FakeSource::counter;
int64_t FakeSource::frequency = 1;
int FakeSource::frequencyReads = 0;

TEST(SystemClockTest, MultimediaTimerCountsFromFirstUseAndRestartsWhenItWraps) {
  FakeSource::grantPeriod = true;
  FakeSource::milliseconds = {0xFFFFFF00u, 0xFFFFFFF0u, 0x10u, 0x20u};
  SystemClock clock(FakeSource::Get());
  ASSERT_TRUE(clock.UsesMultimediaTimer());
  // The first reading is the base: 0xFFFFFFF0 - 0xFFFFFF00 is 240 ms. The next, 0x10, is lower, so
  // it becomes the new base and gives 0; then 0x20 - 0x10 is 16 ms.
  EXPECT_DOUBLE_EQ(clock.GetTime(), 0.24);
  EXPECT_DOUBLE_EQ(clock.GetTime(), 0.0);
  EXPECT_DOUBLE_EQ(clock.GetTime(), 0.016);
}

TEST(SystemClockTest, AWrapGivesTheFrameTheMinimumDelta) {
  FakeSource::grantPeriod = true;
  // The first two readings are the clock's base and the timer's start. The third is 2048 ms later
  // and clamps to the maximum; the fourth restarts the clock at 0, so the raw delta is negative
  // and the minimum applies.
  FakeSource::milliseconds = {0xFFFFF000u, 0xFFFFF000u, 0xFFFFF800u, 0x5u};
  SystemClock clock(FakeSource::Get());
  FrameTimer timer(clock);
  timer.SetSmoothing(0.0f);
  timer.Update();
  EXPECT_FLOAT_EQ(timer.GetDeltaTime(), FrameTimer::kMaxDelta);
  timer.Update();
  EXPECT_FLOAT_EQ(timer.GetDeltaTime(), FrameTimer::kMinDelta);
}

TEST(SystemClockTest, CounterUsesTheFrequencyAndRestartsWhenItGoesBackwards) {
  FakeSource::grantPeriod = false;
  FakeSource::frequency = 1000;
  FakeSource::frequencyReads = 0;
  FakeSource::counter = {5000, 7500, 4000, 4500};
  SystemClock clock(FakeSource::Get());
  ASSERT_FALSE(clock.UsesMultimediaTimer());
  EXPECT_EQ(FakeSource::frequencyReads, 1);
  // (7500 - 5000) / 1000 = 2.5. Then 4000 goes backwards and becomes the new base.
  EXPECT_DOUBLE_EQ(clock.GetTime(), 2.5);
  EXPECT_DOUBLE_EQ(clock.GetTime(), 0.0);

  FakeSource::frequency = 100;
  clock.Recalibrate();
  // Two reads in all: the restart at 4000 took none, only construction and Recalibrate did.
  EXPECT_EQ(FakeSource::frequencyReads, 2);
  // (4500 - 4000) / 100, so the new frequency applies to the base kept from the restart.
  EXPECT_DOUBLE_EQ(clock.GetTime(), 5.0);
}

TEST(SystemClockTest, ThePlatformClockAdvances) {
  const double before = FrameTimer::GetTime();
  EXPECT_GE(before, 0.0);
  win32::Sleep(3);
  EXPECT_GT(FrameTimer::GetTime(), before);
}

// A fixed step stands for whatever the clock says; turned off, the clock's delta comes back.
TEST_F(FrameTimerTest, AFixedStepReplacesTheClocksDeltaUntilItIsTurnedOff) {
  timer.SetSmoothing(0.0f);
  timer.SetFixedStep(0.04f);
  Step(0.0);
  EXPECT_FLOAT_EQ(timer.GetDeltaTime(), 0.04f);
  Step(3.0);
  EXPECT_FLOAT_EQ(timer.GetDeltaTime(), 0.04f);
  // Total time sums the fixed steps, 2 * 0.04, not the 3 s the clock moved.
  EXPECT_FLOAT_EQ(timer.GetTotalTime(), 0.08f);
  timer.SetFixedStep(0.0f);
  Step(0.02);
  // The timer keeps following the clock during fixed steps; otherwise the raw delta would be 3.02
  // and clamp to 0.1.
  EXPECT_FLOAT_EQ(timer.GetDeltaTime(), 0.02f) << "measured from the last frame, not the first";
}

}  // namespace
