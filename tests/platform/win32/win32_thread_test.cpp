/*
 * Runs routines on win32::ThreadHandle and checks waiting, priority and destruction. The routine
 * reports through a shared Probe, which must outlive the thread, and it holds back until the test
 * releases it.
 */
#include "platform/win32/win32_thread.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

struct Probe {
  std::atomic<bool> release{false};
  // -100 lies outside the nice range of -20 to 19, so a routine that never reported is noticed.
  std::atomic<int> nice{-100};
  std::atomic<int> runs{0};
};

uint32_t ReportNice(void* parameter) {
  auto* probe = static_cast<Probe*>(parameter);
  while (!probe->release.load()) std::this_thread::yield();
  // On Linux the calling thread's own nice value.
  probe->nice = getpriority(PRIO_PROCESS, 0);
  probe->runs.fetch_add(1);
  return 0;
}

// Each step down adds 5 to the nice value, capped at 19: from 0 two steps give 10, from 15 they
// give 19.
int ExpectedNice(int steps) { return std::min(19, getpriority(PRIO_PROCESS, 0) + steps * 5); }

TEST(Win32ThreadTest, RunsTheRoutineOnceAndWaitsForIt) {
  Probe probe;
  probe.release = true;
  auto thread = win32::ThreadHandle::Create(&ReportNice, &probe);
  ASSERT_NE(thread, nullptr);
  thread->Wait();
  thread->Wait();
  EXPECT_EQ(probe.runs.load(), 1);
  EXPECT_EQ(probe.nice.load(), getpriority(PRIO_PROCESS, 0));
}

TEST(Win32ThreadTest, LoweredPriorityReachesOnlyThatThread) {
  const int processNice = getpriority(PRIO_PROCESS, 0);
  for (int priority : {win32::THREAD_PRIORITY_BELOW_NORMAL, win32::THREAD_PRIORITY_LOWEST}) {
    Probe probe;
    auto thread = win32::ThreadHandle::Create(&ReportNice, &probe);
    ASSERT_NE(thread, nullptr);
    EXPECT_TRUE(thread->SetPriority(priority));
    EXPECT_EQ(thread->GetPriority(), priority);
    // Released after SetPriority, so the routine measures the changed value.
    probe.release = true;
    thread->Wait();
    EXPECT_EQ(probe.nice.load(), ExpectedNice(-priority)) << "priority " << priority;
  }
  EXPECT_EQ(getpriority(PRIO_PROCESS, 0), processNice);
}

TEST(Win32ThreadTest, DestroyingTheHandleWaitsForTheRoutine) {
  Probe probe;
  {
    auto thread = win32::ThreadHandle::Create(&ReportNice, &probe);
    ASSERT_NE(thread, nullptr);
    // Without this the routine would spin on and the handle's destructor would wait for ever.
    probe.release = true;
  }
  EXPECT_EQ(probe.runs.load(), 1);
}

}  // namespace
