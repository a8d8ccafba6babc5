#pragma once

#include <deque>
#include <utility>

#include "platform/win32/win32_message.h"
#include "platform/win32/win32_session.h"

// Session notices that a test sends: each Send waits for the handler's next Peek.
class FakeSessionNotices : public Win32SessionNotices {
 public:
  // A login-manager signal as the system bus would bring it (Win32SessionSignalMessage).
  void Send(const char* signal, bool argument = false) {
    Win32Message message;
    if (Win32SessionSignalMessage(signal, argument, &message)) waiting_.push_back(std::move(message));
  }
  bool Peek(Win32Message* message) override {
    if (waiting_.empty()) return false;
    *message = std::move(waiting_.front());
    waiting_.pop_front();
    return true;
  }

 private:
  std::deque<Win32Message> waiting_;
};
