#pragma once

#include <memory>
#include <string>

#include "platform/win32/win32_message.h"

// What the system tells a program of its session: the computer going to sleep and waking up, the
// user's session locked and unlocked. Windows sends these to the window; here the login manager
// tells them over the system bus ("PrepareForSleep" of the manager, "Lock" and "Unlock" of the
// program's own session), and they come out as the window messages Windows would send:
// WM_POWERBROADCAST with PBT_APMSUSPEND or PBT_APMRESUMEAUTOMATIC, WM_WTSSESSION_CHANGE with
// WTS_SESSION_LOCK or WTS_SESSION_UNLOCK. Main thread only.
class Win32SessionNotices {
 public:
  virtual ~Win32SessionNotices() = default;
  // Takes the next notice that has arrived; false when none waits. Never waits itself.
  virtual bool Peek(Win32Message* message) = 0;
};

// The login manager's notices. Null, with the reason in *reason, when there is no system bus to
// listen to (a bare container, a build machine) or it refuses the connection: the program then
// hears of no sleep and no lock, which is no fault. A program outside any login session hears of
// sleep only. A bus that goes away later ends the notices quietly.
std::unique_ptr<Win32SessionNotices> Win32ListenToSession(std::string* reason);

// The window message of a login-manager signal: "PrepareForSleep" (true: going to sleep, false:
// woken up), "Lock" or "Unlock" (the argument is not used); false for any other signal.
bool Win32SessionSignalMessage(const std::string& signal, bool argument, Win32Message* message);
