#include "core/rvl_thread.h"

#include "core/log.h"

Thread::~Thread() { Wait(); }

uint32_t Thread::Routine(void* parameter) {
  Thread* thread = static_cast<Thread*>(parameter);
  return static_cast<uint32_t>(thread->entry_(thread));
}

bool Thread::Start() {
  if (GetState() != STATE_NOT_STARTED) {
    LOG_ERROR("Thread is in an invalid state for starting!");
    return false;
  }
  handle_ = win32::ThreadHandle::Create(&Thread::Routine, this);
  if (!handle_) {
    LOG_ERROR("Unable to intialize thread!");
    state_.store(STATE_FAILED, std::memory_order_release);
    return false;
  }
  state_.store(STATE_STARTED, std::memory_order_release);
  return true;
}

void Thread::Wait() {
  if (handle_) handle_->Wait();
}

bool Thread::SetPriority(int priority) { return handle_ && handle_->SetPriority(priority); }
