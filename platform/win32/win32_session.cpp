/*
 * Listens on the system bus for the login manager's sleep and lock signals and turns them into
 * window messages. Open registers the matches; after that, handlers run only inside
 * sd_bus_process, which Peek calls, so no thread is involved. Each handler passes its signal
 * through Note and Win32SessionSignalMessage into the pending queue, from which Peek takes one
 * message per call.
 */
#include "platform/win32/win32_session.h"

#include <systemd/sd-bus.h>
#include <systemd/sd-login.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <utility>

namespace {

constexpr const char* kLoginService = "org.freedesktop.login1";
constexpr const char* kManagerPath = "/org/freedesktop/login1";
constexpr const char* kManagerInterface = "org.freedesktop.login1.Manager";
constexpr const char* kSessionPrefix = "/org/freedesktop/login1/session";
constexpr const char* kSessionInterface = "org.freedesktop.login1.Session";

std::string ErrorText(int code) { return std::strerror(code < 0 ? -code : code); }

class BusSessionNotices : public Win32SessionNotices {
 public:
  ~BusSessionNotices() override { Close(); }

  // False, with the reason, when the bus cannot be reached or will not take the matches.
  bool Open(std::string* reason) {
    int result = sd_bus_open_system(&bus_);
    if (result >= 0) result = Match(kManagerPath, kManagerInterface, "PrepareForSleep", &OnPrepareForSleep);
    // Zero counts as success, so running outside a login session still leaves the sleep match in
    // place.
    if (result >= 0) result = MatchOwnSession();
    if (result >= 0) return true;
    *reason = ErrorText(result);
    Close();
    return false;
  }

  bool Peek(Win32Message* message) override {
    // One sd_bus_process call handles at most one bus message, and that may queue nothing, so the
    // loop goes on until a notice appears or the bus reports no progress. After Close the pointer
    // is null and only queued notices are served.
    while (pending_.empty() && bus_) {
      const int result = sd_bus_process(bus_, nullptr);
      // A bus that went away tells nothing more.
      if (result < 0) Close();
      if (result <= 0) break;
    }
    if (pending_.empty()) return false;
    *message = std::move(pending_.front());
    pending_.pop_front();
    return true;
  }

 private:
  int Match(const char* path, const char* interface, const char* member, sd_bus_message_handler_t handler) {
    // The null slot ties the match to the bus connection's lifetime. The handlers receive this
    // object's address, so it must stay in place until the bus is closed.
    return sd_bus_match_signal(bus_, nullptr, kLoginService, path, interface, member, handler, this);
  }

  // Outside a login session (a service, a container) there is no lock to hear of.
  int MatchOwnSession() {
    char* session = nullptr;
    if (sd_pid_get_session(getpid(), &session) < 0) return 0;
    char* path = nullptr;
    // Session ids are escaped for use in an object path: session "2" ends in "/_32". Both strings
    // are allocated for the caller, hence the frees on each way out.
    int result = sd_bus_path_encode(kSessionPrefix, session, &path);
    std::free(session);
    if (result < 0) return result;
    result = Match(path, kSessionInterface, "Lock", &OnLock);
    if (result >= 0) result = Match(path, kSessionInterface, "Unlock", &OnUnlock);
    std::free(path);
    return result;
  }

  // The call returns null and accepts null, so closing again in the destructor after a failed Open
  // does no harm.
  void Close() { bus_ = sd_bus_flush_close_unref(bus_); }

  void Note(const char* signal, bool argument) {
    Win32Message message;
    if (Win32SessionSignalMessage(signal, argument, &message)) pending_.push_back(std::move(message));
  }

  static int OnPrepareForSleep(sd_bus_message* message, void* self, sd_bus_error* /*error*/) {
    // sd-bus stores a D-Bus boolean as an int; a C++ bool would be too small for the write.
    int sleeping = 0;
    if (sd_bus_message_read(message, "b", &sleeping) >= 0) {
      static_cast<BusSessionNotices*>(self)->Note("PrepareForSleep", sleeping != 0);
    }
    return 0;
  }
  static int OnLock(sd_bus_message* /*message*/, void* self, sd_bus_error* /*error*/) {
    static_cast<BusSessionNotices*>(self)->Note("Lock", false);
    return 0;
  }
  static int OnUnlock(sd_bus_message* /*message*/, void* self, sd_bus_error* /*error*/) {
    static_cast<BusSessionNotices*>(self)->Note("Unlock", false);
    return 0;
  }

  sd_bus* bus_ = nullptr;
  std::deque<Win32Message> pending_;
};

}  // namespace

std::unique_ptr<Win32SessionNotices> Win32ListenToSession(std::string* reason) {
  auto notices = std::make_unique<BusSessionNotices>();
  std::string why;
  if (notices->Open(&why)) return notices;
  if (reason) *reason = why;
  return nullptr;
}

// Fills in only the id and code; for an unknown signal the message is left untouched.
bool Win32SessionSignalMessage(const std::string& signal, bool argument, Win32Message* message) {
  if (signal == "PrepareForSleep") {
    message->message = WM_POWERBROADCAST;
    message->code = argument ? PBT_APMSUSPEND : PBT_APMRESUMEAUTOMATIC;
  } else if (signal == "Lock" || signal == "Unlock") {
    message->message = WM_WTSSESSION_CHANGE;
    message->code = signal == "Lock" ? WTS_SESSION_LOCK : WTS_SESSION_UNLOCK;
  } else {
    return false;
  }
  return true;
}
