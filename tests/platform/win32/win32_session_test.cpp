// The session's notices: the login manager's signals as the window messages Windows sends, and
// no notices at all where there is no system bus to listen to.
#include "platform/win32/win32_session.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(Win32SessionTest, TheLoginManagersSignalsAreThePowerAndSessionMessagesOfWindows) {
  // The argument matters for PrepareForSleep: true comes before the sleep and false after waking.
  // Lock and Unlock are tried with false. A signal that is not known returns false, and the
  // message then reads WM_NULL with code 0.
  const struct {
    const char* signal;
    bool argument;
    bool known;
    uint32_t message;
    int code;
  } cases[] = {
      {"PrepareForSleep", true, true, WM_POWERBROADCAST, PBT_APMSUSPEND},
      {"PrepareForSleep", false, true, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC},
      {"Lock", false, true, WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK},
      {"Unlock", false, true, WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK},
      {"PrepareForShutdown", true, false, WM_NULL, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.signal) + (c.argument ? " true" : " false"));
    // Made anew for each case, so the previous result cannot pass for this one.
    Win32Message message;
    EXPECT_EQ(Win32SessionSignalMessage(c.signal, c.argument, &message), c.known);
    EXPECT_EQ(message.message, c.message);
    EXPECT_EQ(message.code, c.code);
  }
}

TEST(Win32SessionTest, WithoutASystemBusThereAreNoNoticesAndTheReasonIsGiven) {
  TempDir folder;
  // The address names a socket that does not exist in a fresh folder, so connecting fails even on
  // a machine with a running system bus.
  ScopedEnv bus("DBUS_SYSTEM_BUS_ADDRESS", ("unix:path=" + folder.File("no_bus")).c_str());
  std::string reason;
  EXPECT_EQ(Win32ListenToSession(&reason), nullptr);
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(Win32ListenToSession(nullptr), nullptr) << "the reason is optional";
}

}  // namespace
