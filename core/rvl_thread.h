#pragma once

#include <atomic>
#include <memory>

#include "platform/win32/win32_thread.h"

// A worker thread: an entry function, a user pointer and a state. A thread cannot be stopped from
// outside; owners ask their entry function to return and wait for it (the destructor waits too).
class Thread {
 public:
  using Entry = int (*)(Thread* thread);

  enum State {
    STATE_NOT_STARTED = 0,
    STATE_STARTED = 1,
    STATE_FAILED = 4,
  };

  Thread(Entry entry, void* user) : entry_(entry), user_(user) {}
  ~Thread();
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // Runs the entry function on a new thread; false (and logged) when the record was started
  // before or the system refused a thread. The state does not change when the entry returns.
  bool Start();
  // Blocks until the entry function has returned; at once when the thread never started.
  void Wait();
  // Best effort (win32::ThreadPriority values); false when not started or refused.
  bool SetPriority(int priority);

  int GetState() const { return state_.load(std::memory_order_acquire); }
  void* GetUser() const { return user_; }

 private:
  static uint32_t Routine(void* parameter);

  Entry entry_;
  void* user_;
  std::atomic<int> state_{STATE_NOT_STARTED};
  std::unique_ptr<win32::ThreadHandle> handle_;
};
