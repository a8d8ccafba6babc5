/*
 * Checks how one shared error object names codes, logs them and keeps or drops them. The tests
 * work on the same instance, so the fixture clears its handler and pending code after each test.
 * Without a handler a reported code stays pending and is logged again at every check; with one,
 * the handler's answer comes back from the report.
 */
#include "core/system_error.h"

#include <gtest/gtest.h>

#include "core/log.h"
#include "tests/support/log_capture.h"

namespace {

struct SystemErrorTest : ::testing::Test {
  void TearDown() override {
    // The registered user data is a local of the test body and is gone by now; a later report must
    // not reach it.
    SystemError::Instance().SetHandler(nullptr, nullptr);
    SystemError::Instance().ClearPending();
  }
};

TEST_F(SystemErrorTest, NamesAndClasses) {
  const struct {
    int code;
    const char* name;
    // Class 0 also comes back for unknown codes, so it cannot tell 18 or -1 from 4 or 17.
    int errorClass;
  } cases[] = {
      {0, "DISC_NO_DISC", 2},          {3, "DISC_FATAL_ERROR", 3},
      {4, "WIIMOTE_ERROR", 0},         {8, "WIISAVE_INSUFFICIENT_SPACE", 1},
      {12, "WIISAVE_MEMORY_CORRUPT", 4}, {13, "WIISAVE_ERROR_UNKNOWN", 3},
      {17, "ONLINE_NO_SERVER", 0},     {18, "unknown", 0},
      {19, "unknown", 0},              {-1, "unknown", 0},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(SystemError::GetName(c.code), c.name) << c.code;
    EXPECT_EQ(SystemError::GetClass(c.code), c.errorClass) << c.code;
  }
}

TEST_F(SystemErrorTest, WithoutHandlerTheCodeStaysPendingAndIsReportedEachCheck) {
  LogCapture capture;
  SystemError& errors = SystemError::Instance();
  EXPECT_TRUE(errors.CheckPending());
  EXPECT_EQ(capture.Count("Error encountered"), 0);
  EXPECT_TRUE(errors.Report(3));
  EXPECT_EQ(errors.GetPending(), 3);
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].level, MSG_FATAL);
  EXPECT_NE(capture.Lines()[0].text.find("> Error encountered : (3) DISC_FATAL_ERROR  [MSG_FATAL]\n"),
            std::string::npos);
  EXPECT_TRUE(errors.CheckPending());
  EXPECT_TRUE(errors.CheckPending());
  // One line from the report and one from each of the two checks after it: 1 + 2 = 3.
  EXPECT_EQ(capture.Count("Error encountered : (3) DISC_FATAL_ERROR"), 3);
}

struct HandlerState {
  int calls = 0;
  int code = -1;
  std::string name;
  int errorClass = -1;
  bool nestedResult = false;
};

bool Handler(int code, const char* name, int errorClass, void* userData) {
  auto* state = static_cast<HandlerState*>(userData);
  ++state->calls;
  state->code = code;
  state->name = name;
  state->errorClass = errorClass;
  // The nested report returns true without calling the handler again; otherwise this line would
  // recurse without end.
  state->nestedResult = SystemError::Instance().Report(5);
  return false;
}

TEST_F(SystemErrorTest, HandlerDecidesAndAReportInsideItReturnsAtOnce) {
  LogCapture capture;
  HandlerState state;
  SystemError& errors = SystemError::Instance();
  errors.SetHandler(&Handler, &state);
  EXPECT_FALSE(errors.Report(8));
  EXPECT_EQ(state.calls, 1);
  EXPECT_EQ(state.code, 8);
  EXPECT_EQ(state.name, "WIISAVE_INSUFFICIENT_SPACE");
  EXPECT_EQ(state.errorClass, 1);
  EXPECT_TRUE(state.nestedResult);
  // Just the outer code 8 is logged; the nested 5 adds no line.
  EXPECT_EQ(capture.Count("Error encountered"), 1);
  EXPECT_EQ(errors.GetPending(), SystemError::kNonePending);
}

}  // namespace
