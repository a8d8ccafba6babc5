// The framework's console command table and its link to the debug console: attached, it takes
// its own command lines out of the console's Lua path and declines every other line; a
// developer-only command runs only in developer mode and otherwise says why.
#include "hom/hom_console.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/hom_sys_opt.h"
#include "tests/support/console_recorder.h"
#include "tests/support/log_capture.h"
#include "ui/dev/console.h"

namespace {

using hom::HOMConsole;

constexpr const char* kRefusal = "Console command 'room' runs only in developer mode";

class DeveloperOptions : public hom::HOMSysOpt {
 public:
  bool IsDeveloperMode() override { return developerMode; }
  bool developerMode = false;
};

// A table with "debug" (for everyone) and "room" (developer-only), both writing "<name> <argument>"
// into the calls; developer mode off.
class HOMConsoleTest : public ::testing::Test {
 protected:
  HOMConsoleTest() {
    table_.SetCommand("debug", &Record, &debugCalls_, HOMConsole::DeveloperOnly::kNo);
    table_.SetCommand("room", &Record, &roomCalls_, HOMConsole::DeveloperOnly::kYes);
  }
  void SetUp() override { ASSERT_TRUE(console().GetCommandHandlers().empty()) << "a handler left by another test"; }
  void TearDown() override {
    luaLines_.reset();
    table_.DetachFromConsole();
  }

  static void Record(const std::string& argument, void* calls) {
    static_cast<std::vector<std::string>*>(calls)->push_back(argument);
  }
  static console::Console& console() { return console::Console::Instance(); }
  // The table attached, then the stand-in for the console's Lua step behind it: a handler that
  // takes every line the table declines.
  void AttachWithLuaBehind() {
    table_.AttachToConsole();
    luaLines_.emplace(&lua_);
  }
  std::vector<const void*> Owners() const {
    std::vector<const void*> owners;
    for (const console::Console::HandlerRecord& record : console().GetCommandHandlers()) owners.push_back(record.owner);
    return owners;
  }

  LogCapture log_;
  DeveloperOptions options_;
  HOMConsole table_;
  std::vector<std::string> debugCalls_;
  std::vector<std::string> roomCalls_;
  std::vector<std::string> lua_;
  std::optional<ConsoleRecorder> luaLines_;
};

TEST_F(HOMConsoleTest, TheTableTakesItsCommandLinesAndDeclinesTheRestToLua) {
  AttachWithLuaBehind();
  const std::string longArgument(100000, 'x');
  const std::string longName(100000, 'n');
  const std::string withNul(":debug\0x fps", 12);
  const struct {
    std::string line;
    bool consumed;
    std::vector<std::string> debug;
  } cases[] = {
      {":debug fps", true, {"fps"}},
      {":DeBuG fps", true, {"fps"}},
      {":debug  two blanks", true, {" two blanks"}},
      {":debug " + longArgument, true, {longArgument}},
      {":room cellar", true, {}},
      {":debug", false, {}},
      {": fps", false, {}},
      {":debug ", false, {}},
      {" :debug fps", false, {}},
      {":nosuch x", false, {}},
      {"ReloadGame()", false, {}},
      {":", false, {}},
      {"::", false, {}},
      {": ", false, {}},
      {"   ", false, {}},
      {":" + longName + " x", false, {}},
      {withNul, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 40));
    debugCalls_.clear();
    lua_.clear();
    // Asked directly, the table answers as it does for the console.
    EXPECT_EQ(table_.HandleCommand(c.line), c.consumed);
    EXPECT_EQ(debugCalls_, c.debug);
    debugCalls_.clear();
    console().Execute(c.line);
    EXPECT_EQ(debugCalls_, c.debug);
    EXPECT_TRUE(roomCalls_.empty());
    EXPECT_EQ(lua_, c.consumed ? std::vector<std::string>{} : std::vector<std::string>{c.line});
  }
  // An empty line asks nobody.
  lua_.clear();
  EXPECT_FALSE(console().Execute(""));
  EXPECT_FALSE(table_.HandleCommand(""));
  EXPECT_TRUE(lua_.empty());
}

// The console's callback hands the line to the table given as its user data and answers for it.
TEST_F(HOMConsoleTest, TheCallbackAnswersForTheTableItIsGiven) {
  EXPECT_TRUE(HOMConsole::OnConsoleLine(":debug again", &table_));
  EXPECT_FALSE(HOMConsole::OnConsoleLine("print(1)", &table_));
  EXPECT_EQ(debugCalls_, std::vector<std::string>{"again"});
}

// The quit line closes the console before any handler is asked.
TEST_F(HOMConsoleTest, TheQuitLineClosesTheConsoleWithoutAskingTheTable) {
  AttachWithLuaBehind();
  table_.SetCommand("/q", &Record, &debugCalls_, HOMConsole::DeveloperOnly::kNo);
  for (const char* line : {"/Q", "/q"}) {
    console().SetOpen(true);
    console().Execute(line);
    EXPECT_FALSE(console().IsOpen()) << line;
  }
  EXPECT_TRUE(debugCalls_.empty());
  EXPECT_TRUE(lua_.empty());
}

// A developer-only command outside developer mode: consumed, not run, not Lua, and said once.
// In developer mode it runs and nothing is said; without system options it is refused.
TEST_F(HOMConsoleTest, ADeveloperOnlyCommandRunsOnlyInDeveloperModeAndSaysWhyOtherwise) {
  AttachWithLuaBehind();
  EXPECT_TRUE(console().Execute(":room cellar"));
  EXPECT_TRUE(roomCalls_.empty());
  EXPECT_TRUE(lua_.empty());
  EXPECT_EQ(log_.Count(MSG_COMMENT, kRefusal), 1);
  EXPECT_EQ(log_.Count(kRefusal), 1);

  options_.developerMode = true;
  log_.Clear();
  EXPECT_TRUE(console().Execute(":room cellar"));
  EXPECT_EQ(roomCalls_, std::vector<std::string>{"cellar"});
  EXPECT_EQ(log_.Count(kRefusal), 0);
}

TEST(HOMConsoleWithoutOptionsTest, WithoutSystemOptionsADeveloperOnlyCommandIsRefused) {
  ASSERT_EQ(hom::HOMSysOpt::Instance(), nullptr);
  LogCapture log;
  HOMConsole table;
  int calls = 0;
  const HOMConsole::CommandHandler count = [](const std::string&, void* data) { ++*static_cast<int*>(data); };
  table.SetCommand("room", count, &calls, HOMConsole::DeveloperOnly::kYes);
  EXPECT_TRUE(table.HandleCommand(":room cellar"));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(log.Count(MSG_COMMENT, kRefusal), 1);
}

// A null handler removes the command; setting a name again replaces its command; a command may
// remove itself while it runs.
TEST_F(HOMConsoleTest, CommandsAreReplacedAndRemovedByName) {
  table_.SetCommand("DEBUG", &Record, &roomCalls_, HOMConsole::DeveloperOnly::kNo);
  EXPECT_TRUE(table_.HandleCommand(":debug fps"));
  EXPECT_EQ(roomCalls_, std::vector<std::string>{"fps"});
  EXPECT_TRUE(debugCalls_.empty());
  table_.SetCommand("debug", nullptr, nullptr, HOMConsole::DeveloperOnly::kNo);
  EXPECT_EQ(table_.FindCommand("debug"), nullptr);
  EXPECT_FALSE(table_.HandleCommand(":debug fps"));
  table_.SetCommand("", &Record, &debugCalls_, HOMConsole::DeveloperOnly::kNo);
  EXPECT_EQ(table_.FindCommand(""), nullptr);

  struct SelfRemoving {
    HOMConsole* table;
    int calls = 0;
  } once{&table_};
  table_.SetCommand(
      "once",
      [](const std::string&, void* data) {
        auto* self = static_cast<SelfRemoving*>(data);
        ++self->calls;
        self->table->SetCommand("once", nullptr, nullptr, HOMConsole::DeveloperOnly::kNo);
      },
      &once, HOMConsole::DeveloperOnly::kNo);
  EXPECT_TRUE(table_.HandleCommand(":once now"));
  EXPECT_FALSE(table_.HandleCommand(":once now"));
  EXPECT_EQ(once.calls, 1);
}

// Command lines go to Lua before the table is attached and after it is detached.
TEST_F(HOMConsoleTest, BeforeAttachingAndAfterDetachingCommandLinesRunAsLua) {
  luaLines_.emplace(&lua_);
  console().Execute(":debug fps");
  EXPECT_EQ(lua_, std::vector<std::string>{":debug fps"});
  luaLines_.reset();

  AttachWithLuaBehind();
  lua_.clear();
  console().Execute(":debug fps");
  EXPECT_TRUE(lua_.empty());
  table_.DetachFromConsole();
  console().Execute(":debug fps");
  EXPECT_EQ(lua_, std::vector<std::string>{":debug fps"});
  EXPECT_EQ(debugCalls_, std::vector<std::string>{"fps"});
}

// The console keeps one entry per table, in its first place, whose callback and user data hand
// the line to the table; detaching twice, or without attaching, changes nothing.
TEST_F(HOMConsoleTest, AttachingTwiceKeepsOneEntryAndDetachingAgainChangesNothing) {
  table_.AttachToConsole();
  table_.AttachToConsole();
  ASSERT_EQ(console().GetCommandHandlers().size(), 1u);
  const console::Console::HandlerRecord& entry = console().GetCommandHandlers().front();
  EXPECT_EQ(entry.owner, &table_);
  EXPECT_EQ(entry.handler, &HOMConsole::OnConsoleLine);
  EXPECT_EQ(entry.userData, &table_);

  luaLines_.emplace(&lua_);
  table_.AttachToConsole();
  EXPECT_EQ(Owners(), (std::vector<const void*>{&table_, &*luaLines_})) << "attaching again keeps the first place";
  table_.DetachFromConsole();
  EXPECT_EQ(Owners(), std::vector<const void*>{&*luaLines_});
  table_.DetachFromConsole();
  EXPECT_EQ(Owners(), std::vector<const void*>{&*luaLines_});

  HOMConsole never;
  never.DetachFromConsole();
  EXPECT_EQ(Owners(), std::vector<const void*>{&*luaLines_});
}

}  // namespace
