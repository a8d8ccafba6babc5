/*
 * Drives the process-wide log through the fixture and compares what reaches its outputs: the file,
 * standard error, three hooks and the listeners. Most tests open the log, write entries and
 * compare the text after the banner; those about queued lines, reopening, crashes and copies read
 * the file directly. Hooks and listeners record into globals, which the fixture empties around
 * each test.
 */
#include "core/log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/core/log_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

// Hooks receive only the line and no user data, so their records have to be globals.
std::vector<std::string> g_hook1;
std::vector<std::string> g_hook2;
std::vector<std::string> g_hook3;
void Hook1(const char* line) { g_hook1.push_back(line); }
void Hook2(const char* line) { g_hook2.push_back(line); }
void Hook3(const char* line) { g_hook3.push_back(line); }

struct Heard {
  int level;
  std::string line;
  // Kept only to be compared with the address that was registered.
  void* userData;
};
std::vector<Heard> g_heard;
void Listen(int level, const char* line, void* userData) { g_heard.push_back({level, line, userData}); }
// Takes up a second registration, so that adding Listen again is tested with another callback in
// between.
void OtherListener(int, const char*, void*) {}

// The log fixture, with the hooks' and listener's records emptied around each test.
class LogTest : public LogFixture {
 protected:
  void SetUp() override {
    // The base resets the log first; the records are emptied afterwards, so a test starts with
    // none.
    LogFixture::SetUp();
    ClearHeard();
  }
  void TearDown() override {
    LogFixture::TearDown();
    ClearHeard();
  }
  static void ClearHeard() {
    g_hook1.clear();
    g_hook2.clear();
    g_hook3.clear();
    g_heard.clear();
  }
};

TEST_F(LogTest, EachLevelEndsWithItsTag) {
  // MSG_SCRIPT is the one level here written without the caller's file and line. Values without a
  // tag of their own, such as 8 and -1, end in MSG_UNKNOWN.
  const std::pair<int, const char*> cases[] = {
      {MSG_BADDATA, ".\\caller.cpp(42)> text  [MSG_BADDATA]\n"},
      {MSG_FATAL, ".\\caller.cpp(42)> text  [MSG_FATAL]\n"},
      {MSG_ERROR, ".\\caller.cpp(42)> text  [MSG_ERROR]\n"},
      {MSG_WARNING, ".\\caller.cpp(42)> text  [MSG_WARNING]\n"},
      {MSG_INIT, ".\\caller.cpp(42)> text  [MSG_INIT]\n"},
      {MSG_LOAD, ".\\caller.cpp(42)> text  [MSG_LOAD]\n"},
      {MSG_COMMENT, ".\\caller.cpp(42)> text  [MSG_COMMENT]\n"},
      {MSG_SCRIPT, "text  [MSG_SCRIPT]\n"},
      {8, ".\\caller.cpp(42)> text  [MSG_UNKNOWN]\n"},
      {-1, ".\\caller.cpp(42)> text  [MSG_UNKNOWN]\n"},
      {MSG_NONE, ".\\caller.cpp(42)> text  [MSG_UNKNOWN]\n"},
  };
  Open();
  std::string expected;
  for (const auto& [level, line] : cases) {
    Entry(level, "text");
    expected += line;
  }
  EXPECT_EQ(CloseAndReadBody(), expected);
}

TEST_F(LogTest, WithoutTagsEveryLineEndsWithABlankAndLineFeed) {
  Open();
  log().SetTags(false);
  // Switching the tags off also drops the caller prefix, leaving the text, one blank and the line
  // feed.
  for (int level : {0, 2, 7, 12}) Entry(level, "plain");
  EXPECT_EQ(CloseAndReadBody(), "plain \nplain \nplain \nplain \n");
}

TEST_F(LogTest, AppendsFormatNumbersAndTheMacroNamesItsCaller) {
  Open();
  // Holds the number of the very next line, so LOG_WARNING has to stay directly below; even a
  // comment or blank line between them breaks the expected text.
  const int line = __LINE__ + 1;
  LOG_WARNING("n=" << 7 << " u=" << 4000000000u << " f=" << 1.5 << " c=" << 'x' << " s=" << std::string("str"));
  // Nothing is put between appended pieces: -3 and 0.250000 run together as -30.250000.
  log().SetContext(MSG_LOAD, ".\\caller.cpp", 1).WriteInt(-3).WriteFloat(0.25).WriteString("!").EndEntry();
  EXPECT_EQ(CloseAndReadBody(), ".\\log_test.cpp(" + std::to_string(line) +
                                    ")> n=7 u=4000000000 f=1.500000 c=x s=str  [MSG_WARNING]\n"
                                    ".\\caller.cpp(1)> -30.250000!  [MSG_LOAD]\n");
}

TEST_F(LogTest, TimestampPrefixesTheLocalTimeAndTwoBlanks) {
  Open();
  log().SetTimestamp(true);
  Entry(MSG_ERROR, "stamped");
  log().SetTags(false);
  Entry(MSG_ERROR, "untagged");
  const std::string body = CloseAndReadBody();
  // The day is padded with a blank, not a zero, and the stamp ends in two blanks.
  const std::string stamp = R"([A-Z][a-z]{2} [A-Z][a-z]{2} [ 1-3][0-9] \d\d:\d\d:\d\d \d{4}  )";
  // The second entry shows that the stamp stays when the tags, and with them the caller prefix,
  // are off.
  const std::regex expected(stamp + R"(\.\\caller\.cpp\(42\)> stamped  \[MSG_ERROR\]\n)" + stamp +
                            "untagged \n");
  EXPECT_TRUE(std::regex_match(body, expected)) << body;
}

TEST_F(LogTest, LinesBeforeOpenAreQueuedAndWrittenBeforeTheBanner) {
  log().SetHook1(&Hook1);
  testing::internal::CaptureStderr();
  Entry(MSG_ERROR, "early one");
  Entry(MSG_SCRIPT, "early two");
  // While the log is closed and queueing is on, an entry reaches neither standard error nor the
  // hook; it only waits.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(g_hook1.empty());

  testing::internal::CaptureStderr();
  Open();
  const std::string debugger = testing::internal::GetCapturedStderr();
  log().Close();
  // CloseAndReadBody would cut off everything up to the end of the banner, and with it the queued
  // lines checked here.
  const std::string file = ReadFileBytes(path_);
  const std::string early = ".\\caller.cpp(42)> early one  [MSG_ERROR]\nearly two  [MSG_SCRIPT]\n";
  // rfind with position 0 can match only at the start, so this asks whether the file begins with
  // the early lines.
  EXPECT_EQ(file.rfind(early, 0), 0u) << file;
  EXPECT_EQ(debugger.rfind(early, 0), 0u) << debugger;
  const std::regex banner(
      R"(\.\\log\.cpp\(\d+\)> -{27} SESSION STARTING -{25}\n  \[MSG_INIT\]\n)"
      R"(\.\\log\.cpp\(\d+\)>  Date : [A-Z][a-z]{2} [ 0-9]\d \d{4}, Time : \d\d:\d\d:\d\d  \[MSG_INIT\]\n)");
  EXPECT_TRUE(std::regex_match(file.substr(early.size()), banner)) << file;
  // Two queued lines and the two banner entries, in that order, also reach a hook that was set
  // before Open.
  ASSERT_EQ(g_hook1.size(), 4u);
  EXPECT_EQ(g_hook1[0], ".\\caller.cpp(42)> early one  [MSG_ERROR]\n");
}

// A run with nowhere to keep a log file still shows its lines, the waiting ones first.
TEST_F(LogTest, WithoutQueueingLinesGoStraightToStandardError) {
  testing::internal::CaptureStderr();
  Entry(MSG_ERROR, "waiting");
  log().SetQueueWhileClosed(false);
  Entry(MSG_WARNING, "at once");
  const std::string shown = testing::internal::GetCapturedStderr();
  // The queued line has to come out ahead of the new one, so switching the queue off neither loses
  // nor reorders entries.
  EXPECT_EQ(shown, ".\\caller.cpp(42)> waiting  [MSG_ERROR]\n.\\caller.cpp(42)> at once  [MSG_WARNING]\n");
  // Nothing is left waiting for a file opened later.
  Open();
  EXPECT_EQ(CloseAndReadBody(), "");
}

TEST_F(LogTest, SecondOpenOnlyWarns) {
  Open();
  log().Open(dir_.File("other.log").c_str(), true);
  // The first file stays in use: the other one is not even created, and the warning goes into the
  // file already open.
  EXPECT_EQ(log().GetFileName(), path_);
  EXPECT_FALSE(std::filesystem::exists(dir_.File("other.log")));
  const std::regex warning(
      R"(\.\\log\.cpp\(\d+\)> Log already open\.\. why are you trying to open again\?  \[MSG_WARNING\]\n)");
  const std::string body = CloseAndReadBody();
  EXPECT_TRUE(std::regex_match(body, warning)) << body;
}

TEST_F(LogTest, ReopeningWithAppendKeepsTheOldLines) {
  Open();
  Entry(MSG_INIT, "first session");
  log().Close();
  log().Open(path_.c_str(), true);
  Entry(MSG_INIT, "second session");
  log().Close();
  const std::string file = ReadFileBytes(path_);
  // Had the first session been lost, its find would return npos, the largest size_t, and the
  // comparison would fail.
  EXPECT_LT(file.find("first session"), file.find("second session"));
}

TEST_F(LogTest, TextsOfUpTo1023CharactersAreKept) {
  Open();
  log().SetTags(false);
  const std::string kept(1023, 'k');
  const std::string dropped(1024, 'd');
  log().SetContext(MSG_ERROR, ".\\caller.cpp", 1).Write(kept.c_str()).EndEntry();
  // A text of 1024 characters is dropped whole, not shortened, but its entry goes on: "after" is
  // still written.
  log().SetContext(MSG_ERROR, ".\\caller.cpp", 1).Write(dropped.c_str()).Write("after").EndEntry();
  EXPECT_EQ(CloseAndReadBody(), kept + " \nafter \n");
}

TEST_F(LogTest, LongEntryReachesTheOutputsInPiecesTheLastWithTheTag) {
  Open();
  log().SetHook1(&Hook1);
  const std::string a(600, 'a');
  const std::string b(600, 'b');
  // The prefix and both texts come to more than 1200 characters. The break falls between the two
  // Write calls, and only the last piece carries the tag and the line feed.
  log().SetContext(MSG_COMMENT, ".\\caller.cpp", 7).Write(a.c_str()).Write(b.c_str()).EndEntry();
  ASSERT_EQ(g_hook1.size(), 2u);
  EXPECT_EQ(g_hook1[0], ".\\caller.cpp(7)> " + a);
  EXPECT_EQ(g_hook1[1], b + "  [MSG_COMMENT]\n");
  // The file gets the pieces back to back, so the entry still reads as one line.
  EXPECT_EQ(CloseAndReadBody(), g_hook1[0] + g_hook1[1]);
}

TEST_F(LogTest, OutputsTableRoutesLevelsToHooks) {
  Open();
  // The hooks are set after Open, so the banner entries do not enter the counts below.
  log().SetHook1(&Hook1);
  log().SetHook2(&Hook2);
  log().SetHook3(&Hook3);
  Entry(MSG_BADDATA, "bad");
  Entry(MSG_FATAL, "fatal");
  Entry(MSG_LOAD, "load");
  // The first hook hears all three levels, the second only MSG_FATAL and the third only
  // MSG_BADDATA.
  EXPECT_EQ(g_hook1.size(), 3u);
  ASSERT_EQ(g_hook2.size(), 1u);
  EXPECT_EQ(g_hook2[0], ".\\caller.cpp(42)> fatal  [MSG_FATAL]\n");
  ASSERT_EQ(g_hook3.size(), 1u);
  EXPECT_EQ(g_hook3[0], ".\\caller.cpp(42)> bad  [MSG_BADDATA]\n");
}

TEST_F(LogTest, MuteHooksSilencesHooksAndListenersButNotTheFile) {
  Open();
  log().SetHook1(&Hook1);
  log().SetHook2(&Hook2);
  log().SetHook3(&Hook3);
  log().AddListener(&Listen, nullptr);
  log().SetMuteHooks(true);
  testing::internal::CaptureStderr();
  Entry(MSG_BADDATA, "bad");
  Entry(MSG_FATAL, "fatal");
  const std::string debugger = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(g_hook1.empty());
  EXPECT_TRUE(g_hook2.empty());
  EXPECT_TRUE(g_hook3.empty());
  EXPECT_TRUE(g_heard.empty());
  const std::string expected = ".\\caller.cpp(42)> bad  [MSG_BADDATA]\n.\\caller.cpp(42)> fatal  [MSG_FATAL]\n";
  // Muting leaves standard error and the file with the same two lines.
  EXPECT_EQ(debugger, expected);
  EXPECT_EQ(CloseAndReadBody(), expected);
}

TEST_F(LogTest, ListenersHearEveryLevelAndCloseForgetsThem) {
  Open();
  int first = 0;
  int second = 0;
  log().AddListener(&Listen, &first);
  log().AddListener(&OtherListener, nullptr);
  log().AddListener(&Listen, &second);  // same callback: only the user data changes
  Entry(MSG_SCRIPT, "one");
  // One record, not two: adding Listen again replaced its user data instead of registering it
  // twice.
  ASSERT_EQ(g_heard.size(), 1u);
  EXPECT_EQ(g_heard[0].level, MSG_SCRIPT);
  EXPECT_EQ(g_heard[0].line, "one  [MSG_SCRIPT]\n");
  EXPECT_EQ(g_heard[0].userData, &second);
  log().RemoveListener(&Listen);
  Entry(MSG_ERROR, "two");
  EXPECT_EQ(g_heard.size(), 1u);
  // Registered once more so that Close, not RemoveListener, is what silences it; the count stays
  // at 1 after the reopening.
  log().AddListener(&Listen, &first);
  log().Close();
  Open();
  Entry(MSG_ERROR, "three");
  EXPECT_EQ(g_heard.size(), 1u);
}

// The log keeps one listener per callback; the tests' captures share one, so they nest.
TEST_F(LogTest, CapturesNestAndEachHearsItsOwnLifetime) {
  Open();
  LogCapture outer;
  Entry(MSG_COMMENT, "before");
  {
    LogCapture inner;
    Entry(MSG_COMMENT, "during");
    EXPECT_FALSE(inner.Contains("before"));
    EXPECT_TRUE(inner.Contains("during"));
  }
  // The inner capture has ended by now. This entry shows that its end did not take the shared
  // callback away from the outer one.
  Entry(MSG_COMMENT, "after");
  EXPECT_EQ(outer.Lines().size(), 3u);
  EXPECT_TRUE(outer.Contains("before") && outer.Contains("during") && outer.Contains("after"));
}

TEST_F(LogTest, UnopenableFileLeavesTheOtherOutputsWorking) {
  log().SetHook1(&Hook1);
  const std::string bad = dir_.File("no/such/folder/x.log");
  testing::internal::CaptureStderr();
  log().Open(bad.c_str(), false);
  Entry(MSG_ERROR, "still heard");
  const std::string debugger = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(log().IsOpen());
  // Two lines come from Open itself and the third is the entry, which is delivered at once
  // although IsOpen is false.
  ASSERT_EQ(g_hook1.size(), 3u);
  EXPECT_EQ(g_hook1[2], ".\\caller.cpp(42)> still heard  [MSG_ERROR]\n");
  EXPECT_NE(debugger.find("still heard"), std::string::npos);
  log().Close();
  log().Open(nullptr, false);
  Entry(MSG_ERROR, "null path");
  // A null path behaves like the bad one and adds three more lines. The hook was set only once, so
  // unlike a listener it outlives Close.
  EXPECT_EQ(g_hook1.size(), 6u);
}

// A crash loses nothing the log had finished: each entry is on its way to the disk when it ends.
TEST_F(LogTest, AnEntryEndedBeforeACrashIsInTheFile) {
  // The block runs in a child process, which dies without closing its log. The parent then reads
  // the file the child left behind.
  EXPECT_DEATH(
      {
        Open();
        Entry(MSG_ERROR, "the last words");
        std::abort();
      },
      "");
  EXPECT_NE(ReadFileBytes(path_).find(".\\caller.cpp(42)> the last words  [MSG_ERROR]\n"),
            std::string::npos);
}

TEST_F(LogTest, CopyOnCloseKeepsATimeStampedCopy) {
  Open();
  log().SetCopyOnClose(true);
  Entry(MSG_INIT, "copied");
  log().Close();
  // The copy's name holds the time of closing, so it is found by listing the folder and leaving
  // out the log itself.
  std::vector<std::string> copies;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
    const std::string name = entry.path().filename().string();
    if (name != "test.log") copies.push_back(name);
  }
  ASSERT_EQ(copies.size(), 1u);
  // The time in the name is written with hyphens instead of colons, and a blank stands before the
  // closing bracket.
  const std::regex copyName(R"(test \([A-Z][a-z]{2} [A-Z][a-z]{2} [ 1-3][0-9] \d\d-\d\d-\d\d \d{4} \)\.log)");
  EXPECT_TRUE(std::regex_match(copies[0], copyName)) << copies[0];
  EXPECT_EQ(ReadFileBytes(dir_.File(copies[0])), ReadFileBytes(path_));
}

}  // namespace
