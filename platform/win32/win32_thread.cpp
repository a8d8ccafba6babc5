#include "platform/win32/win32_thread.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <system_error>
#include <thread>

namespace win32 {

namespace {

constexpr int kNiceStepPerPriority = 5;
constexpr int kWeakestNice = 19;

int CurrentNice() {
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, 0);
  return errno == 0 ? nice : 0;
}

}  // namespace

// On Linux a nice value set for a thread id applies to that thread alone. The id is known only once
// the thread runs, so a priority asked for earlier is applied by the thread itself when it starts.
struct ThreadHandle::Impl {
  std::thread thread;
  std::mutex mutex;
  pid_t tid = 0;
  int baseNice = CurrentNice();
  int priority = THREAD_PRIORITY_NORMAL;

  bool ApplyLocked() {
    const int nice = std::min(kWeakestNice, baseNice - priority * kNiceStepPerPriority);
    return setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice) == 0;
  }

  void Run(Routine routine, void* parameter) {
    {
      std::lock_guard<std::mutex> hold(mutex);
      tid = gettid();
      if (priority != THREAD_PRIORITY_NORMAL) ApplyLocked();
    }
    routine(parameter);
    // The kernel may hand the id to another thread once this one ends.
    std::lock_guard<std::mutex> hold(mutex);
    tid = 0;
  }
};

ThreadHandle::ThreadHandle(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

ThreadHandle::~ThreadHandle() { Wait(); }

std::unique_ptr<ThreadHandle> ThreadHandle::Create(Routine routine, void* parameter) {
  auto impl = std::make_unique<Impl>();
  Impl* raw = impl.get();
  try {
    raw->thread = std::thread([raw, routine, parameter] { raw->Run(routine, parameter); });
  } catch (const std::system_error&) {
    return nullptr;
  }
  return std::unique_ptr<ThreadHandle>(new ThreadHandle(std::move(impl)));
}

bool ThreadHandle::SetPriority(int priority) {
  std::lock_guard<std::mutex> hold(impl_->mutex);
  const int previous = impl_->priority;
  impl_->priority = priority;
  if (impl_->tid == 0) return true;
  if (impl_->ApplyLocked()) return true;
  impl_->priority = previous;
  return false;
}

int ThreadHandle::GetPriority() const {
  std::lock_guard<std::mutex> hold(impl_->mutex);
  return impl_->priority;
}

void ThreadHandle::Wait() {
  if (impl_->thread.joinable()) impl_->thread.join();
}

}  // namespace win32
