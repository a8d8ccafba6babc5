/*
 * Checks the life of a Thread record: it starts once, hands itself to its entry function, and is
 * joined by Wait or by its destructor. The state records that a start took place, not whether the
 * entry is still running.
 */
#include "core/rvl_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/support/log_capture.h"

namespace {

// The user pointer must refer to an atomic int, as the cast is unchecked.
int CountUp(Thread* thread) {
  static_cast<std::atomic<int>*>(thread->GetUser())->fetch_add(1);
  return 7;
}

TEST(ThreadTest, StartRunsTheEntryWithTheRecord) {
  std::atomic<int> runs{0};
  Thread thread(&CountUp, &runs);
  EXPECT_EQ(thread.GetState(), Thread::STATE_NOT_STARTED);
  ASSERT_TRUE(thread.Start());
  EXPECT_EQ(thread.GetState(), Thread::STATE_STARTED);
  thread.Wait();
  EXPECT_EQ(runs.load(), 1);
  // Returning from the entry leaves the state alone.
  EXPECT_EQ(thread.GetState(), Thread::STATE_STARTED);
}

TEST(ThreadTest, SecondStartFailsWithALogLine) {
  LogCapture log;
  std::atomic<int> runs{0};
  Thread thread(&CountUp, &runs);
  ASSERT_TRUE(thread.Start());
  EXPECT_FALSE(thread.Start());
  thread.Wait();
  EXPECT_EQ(runs.load(), 1);
  EXPECT_EQ(log.Count("Thread is in an invalid state for starting!"), 1);
  // The message carries its source file's name, and the refused start logs it once.
  EXPECT_EQ(log.Count("rvl_thread.cpp"), 1);
}

TEST(ThreadTest, DestructionWaitsForTheEntry) {
  std::atomic<bool> release{false};
  std::atomic<int> finished{0};
  struct Shared {
    std::atomic<bool>* release;
    std::atomic<int>* finished;
  } shared{&release, &finished};
  {
    Thread thread(
        [](Thread* self) {
          auto* s = static_cast<Shared*>(self->GetUser());
          while (!s->release->load()) std::this_thread::yield();
          s->finished->store(1);
          return 0;
        },
        &shared);
    ASSERT_TRUE(thread.Start());
    // Must be set before the block closes: the destructor waits for the entry, which spins until
    // it sees this.
    release = true;
  }
  EXPECT_EQ(finished.load(), 1);
}

TEST(ThreadTest, UnstartedRecordNeitherWaitsNorTakesAPriority) {
  // A null user pointer does no harm because the entry never runs.
  Thread thread(&CountUp, nullptr);
  thread.Wait();
  EXPECT_FALSE(thread.SetPriority(win32::THREAD_PRIORITY_BELOW_NORMAL));
  EXPECT_EQ(thread.GetState(), Thread::STATE_NOT_STARTED);
}

}  // namespace
