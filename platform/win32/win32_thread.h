#pragma once

#include <cstdint>
#include <memory>

// Threads in the shape the engine's thread wrapper expects of the Windows API, on std::thread.
// There is no way to terminate a thread from outside: a handle waits for its routine to return.
namespace win32 {

enum ThreadPriority {
  THREAD_PRIORITY_LOWEST = -2,
  THREAD_PRIORITY_BELOW_NORMAL = -1,
  THREAD_PRIORITY_NORMAL = 0,
};

class ThreadHandle {
 public:
  using Routine = uint32_t (*)(void* parameter);

  // Starts a thread that runs routine(parameter) at once; null when the system refuses one.
  static std::unique_ptr<ThreadHandle> Create(Routine routine, void* parameter);

  // Waits for the routine to return unless that was already waited for.
  ~ThreadHandle();
  ThreadHandle(const ThreadHandle&) = delete;
  ThreadHandle& operator=(const ThreadHandle&) = delete;

  // Best effort, relative to the priority the process had when the thread was created: lowering
  // always works, raising again needs the system's permission. False when the change was refused.
  bool SetPriority(int priority);
  int GetPriority() const;

  // Blocks until the routine has returned; returns at once when that was already waited for.
  void Wait();

 private:
  struct Impl;
  explicit ThreadHandle(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace win32
