/*
 * Drives the developer console through the keyboard manager and direct calls, and checks its input
 * line, history, shown lines, Lua state and drawing. Typed characters fill the input, Enter
 * submits it, and the line passes the command handlers before it runs as Lua. Log output arrives
 * through a hook held by the newest console, so the order in which consoles are made matters.
 * Drawing is read back from a recording renderer with fonts of fixed height, which lets positions
 * be checked as numbers.
 */
#include "ui/dev/console.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "graphics/screen.h"
#include "script/scripthelper.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_font.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/keyboard_manager.h"
#include "ui/run_state.h"

namespace {

using console::Console;

// Windows virtual-key codes, not SDL ones. Shift is not among them because the tests set it
// through SDL's modifier state.
constexpr int kF11 = 122;
constexpr int kEnter = 13;
constexpr int kUp = 38;
constexpr int kDown = 40;
constexpr int kInsert = 45;

// Key presses and typed characters as the window handler delivers them.
void Press(int code) {
  input::KeyboardManager::Instance().KeyDown(code);
  input::KeyboardManager::Instance().KeyUp(code);
}
void Type(const std::string& text) {
  // The cast keeps a byte above 127 positive; a plain char may be signed and would arrive as a
  // negative code.
  for (char c : text) input::KeyboardManager::Instance().CharInput(static_cast<unsigned char>(c));
}
// Goes through the keyboard, so the console must be open; Execute takes a line directly and works
// on a closed one.
void Enter(const std::string& text) {
  Type(text);
  Press(kEnter);
}

// A global of the console's state as text: strings as they are, numbers as integers.
std::string LuaGlobal(Console& console, const char* name) {
  const script::LuaObject value = script::GetGlobal(console.GetLuaState(), name);
  if (value.IsNumber()) return std::to_string(script::ToInt(value, 0));
  return script::ToString(value, "<none>");
}

// A game folder as the working folder (for the console script), a recording renderer of
// 1000 × 500, the font manager's default font "Default" 10 pixels high and the console's font
// "verdana" 20 pixels high, an open log, and a console of the test's own.
class ConsoleTest : public ::testing::Test {
 protected:
  // dir_ is declared before working_, so the folder exists before it becomes the working folder,
  // and working_ is destroyed first.
  ConsoleTest() : working_(dir_.Path()) {}

  void SetUp() override {
    ui::ResetUIState();
    g_screen.renderingToCache = false;
    // A shift left over from another test would turn a plain Insert into a paste.
    SDL_SetModState(KMOD_NONE);
    FontManager& fonts = FontManager::Instance();
    fonts.Insert("Default", std::make_unique<RecordingFont>("Default", 10));
    fonts.SetDefaultFont(fonts.GetFont("Default"));
    fonts.Insert("verdana", std::make_unique<RecordingFont>("verdana", 20));
  }
  void TearDown() override {
    ui::ResetUIState();
    SDL_SetModState(KMOD_NONE);
  }

  // The path is relative to the temporary working folder, and the file must be written before Init
  // reads it. Even an empty script leaves a "LUA Script loaded" line, which some tests expect in
  // the tail.
  void InitWith(const std::string& script) {
    dir_.Write("scripts/console.lua", script);
    console_.Init("scripts/console.lua", "verdana");
  }

  // The last n shown lines, log lines cut to their first words.
  std::vector<std::string> Tail(size_t n) const {
    const std::vector<std::string>& lines = console_.GetLines();
    std::vector<std::string> tail;
    // Sizes are unsigned, so n is subtracted only when there are more than n lines; otherwise the
    // walk starts at 0.
    for (size_t i = lines.size() > n ? lines.size() - n : 0; i < lines.size(); ++i) {
      // With ")> " at 20 and " from" at 40 the cut starts at 23 and takes 40 - 20 - 3 = 17
      // characters, "LUA Script loaded". Without " from" the length is huge and substr stops at
      // the line's end.
      const size_t message = lines[i].find(")> ");
      tail.push_back(message == std::string::npos
                         ? lines[i]
                         : lines[i].substr(message + 3, lines[i].find(" from") - message - 3));
    }
    return tail;
  }
  int ScriptLines() const {
    int count = 0;
    for (const LogCapture::Line& line : log_.Lines()) count += line.level == MSG_SCRIPT ? 1 : 0;
    return count;
  }

  TempDir dir_;
  ScopedWorkingFolder working_;
  RecordingGraphics graphics_{1000, 500};
  LogCapture log_;
  // The log feeds the console made last: the process's console (which the run reset touches)
  // exists before the test's own.
  Console& processConsole_ = Console::Instance();
  // Declared last, so it is destroyed first, while the log capture and the renderer still exist.
  Console console_;
};

TEST_F(ConsoleTest, F11TogglesUnlessAnotherKeyIsConfigured) {
  EXPECT_FALSE(console_.IsOpen());
  Press(kF11);
  EXPECT_TRUE(console_.IsOpen());
  EXPECT_TRUE(Console::IsConsoleOpen());
  Press(kF11);
  EXPECT_FALSE(console_.IsOpen());
  EXPECT_FALSE(Console::IsConsoleOpen());

  console_.SetToggleKey(120);
  Press(kF11);
  EXPECT_FALSE(console_.IsOpen());
  Press(120);
  EXPECT_TRUE(console_.IsOpen());
}

TEST_F(ConsoleTest, TheQuitLineClosesInAnyCaseAndStaysInHistory) {
  InitWith("");
  Press(kF11);
  Enter("/Q");
  EXPECT_FALSE(console_.IsOpen());
  EXPECT_EQ(console_.GetHistory(), std::vector<std::string>{"/Q"});
  EXPECT_EQ(Tail(2), (std::vector<std::string>{"LUA Script loaded", "/Q"}));  // not echoed
  EXPECT_TRUE(console_.GetInput().empty());
}

TEST_F(ConsoleTest, LogLinesReachTheConsoleAndTheNewestFiftyAreKept) {
  // Fifty-one entries, 0 to 50, against a limit of 50: entry 0 falls out and entry 1 becomes the
  // front.
  for (int i = 0; i <= 50; ++i) LOG_COMMENT("entry " << i);
  const std::vector<std::string>& lines = console_.GetLines();
  ASSERT_EQ(lines.size(), 50u);
  EXPECT_NE(lines.front().find("> entry 1  [MSG_COMMENT]"), std::string::npos) << lines.front();
  EXPECT_NE(lines.back().find("> entry 50  [MSG_COMMENT]"), std::string::npos);
  EXPECT_NE(lines.back().back(), '\n');

  Press(kF11);
  // These are Lua comments, so they have no effect as code. The history takes all 60 while the
  // shown lines stay at 50.
  for (int i = 0; i < 60; ++i) Enter("-- " + std::to_string(i));
  EXPECT_EQ(console_.GetHistory().size(), 60u);
  EXPECT_EQ(console_.GetLines().size(), 50u);
}

TEST_F(ConsoleTest, AddLineDropsEmptyTextsAndOverlongLogLines) {
  console_.AddLine("");
  console_.AddLine("kept\n");
  // The limit counts the newline: 1023 + 1 = 1024 characters pass, 1025 are dropped. Text without
  // a closing newline is not held to it, so the 2000 characters stay.
  console_.AddLine(std::string(1023, 'a') + "\n");
  console_.AddLine(std::string(1024, 'b') + "\n");
  console_.AddLine(std::string(2000, 'c'));
  ASSERT_EQ(console_.GetLines().size(), 3u);
  EXPECT_EQ(console_.GetLines()[0], "kept");
  EXPECT_EQ(console_.GetLines()[1].size(), 1023u);
  EXPECT_EQ(console_.GetLines()[2].size(), 2000u);
}

TEST_F(ConsoleTest, UpAndDownWalkTheHistoryWithoutPassingItsEnds) {
  Press(kF11);
  Type("draft");
  Press(kUp);  // an empty history
  EXPECT_EQ(console_.GetInput(), "draft");
  Press(kEnter);
  Enter("b");
  Enter("c");
  // The history is now draft, b, c. Up shows c, then b, then draft, and a fourth Up stays on
  // draft.
  Press(kUp);
  EXPECT_EQ(console_.GetInput(), "c");
  Press(kUp);
  Press(kUp);
  EXPECT_EQ(console_.GetInput(), "draft");
  Press(kUp);
  EXPECT_EQ(console_.GetInput(), "draft");
  Press(kDown);
  EXPECT_EQ(console_.GetInput(), "b");
  Press(kDown);
  EXPECT_EQ(console_.GetInput(), "c");
  Type("x");
  Press(kDown);  // at the newest entry: nothing moves, the input stays
  EXPECT_EQ(console_.GetInput(), "cx");
}

TEST_F(ConsoleTest, OnlyCharactersFrom32To127AreTyped) {
  console_.OnChar('a');  // closed: nothing
  Press(kF11);
  for (int code : {int{'a'}, 9, 31, 32, int{'~'}, 127, 0xE9, 0x141, 0x10A}) console_.OnChar(code);
  // 0x141 keeps its low byte 'A'; 0xE9 and 0x10A have low bytes below 32 as signed characters.
  EXPECT_EQ(console_.GetInput(), std::string("a ~\x7F") + "A");
}

TEST_F(ConsoleTest, ShiftInsertPastesTheClipboardThroughTheReader) {
  console_.SetClipboardReader([](std::string& text) {
    text = "print(1)";
    return true;
  });
  Press(kF11);
  Type(">");
  Press(kInsert);
  EXPECT_EQ(console_.GetInput(), ">");
  SDL_SetModState(KMOD_RSHIFT);
  Press(kInsert);
  EXPECT_EQ(console_.GetInput(), ">print(1)");
  console_.SetClipboardReader([](std::string&) { return false; });
  Press(kInsert);
  EXPECT_EQ(console_.GetInput(), ">print(1)");
}

TEST_F(ConsoleTest, EchoShowsAnEnteredLineTwice) {
  InitWith("");
  Press(kF11);
  Enter("a = 1");
  EXPECT_EQ(Tail(3), (std::vector<std::string>{"LUA Script loaded", "a = 1", "a = 1"}));
  // Without echo b = 2 is added once, so the last three lines move on by just one.
  console_.SetEcho(false);
  Enter("b = 2");
  EXPECT_EQ(Tail(3), (std::vector<std::string>{"a = 1", "a = 1", "b = 2"}));
  EXPECT_EQ(LuaGlobal(console_, "b"), "2");
}

TEST_F(ConsoleTest, ADisabledConsoleIgnoresKeysAndDrawsNothingButExecutes) {
  InitWith("");
  console_.SetDisabled(true);
  Press(kF11);
  EXPECT_FALSE(console_.IsOpen());
  // Forced open, so that the dropped character and the empty drawing come from the disabled flag
  // and not from a closed console.
  console_.SetOpen(true);
  console_.OnChar('x');
  EXPECT_TRUE(console_.GetInput().empty());
  console_.Render();
  EXPECT_TRUE(graphics_.Draws().empty());
  console_.Execute("ran = 'yes'");
  EXPECT_EQ(LuaGlobal(console_, "ran"), "yes");
}

TEST_F(ConsoleTest, CommandHandlersSeeLinesBeforeLua) {
  InitWith("");
  struct Seen {
    std::vector<std::string> lines;
  } first, second;
  auto takeColon = [](const std::string& line, void* user) {
    static_cast<Seen*>(user)->lines.push_back(line);
    return line[0] == ':';
  };
  auto takeNothing = [](const std::string& line, void* user) {
    static_cast<Seen*>(user)->lines.push_back(line);
    return false;
  };
  int ownerA = 0, ownerB = 0;
  console_.AddCommandHandler(&ownerA, takeNothing, &first);
  console_.AddCommandHandler(&ownerB, takeColon, &second);
  // ownerA keeps its first place with the new handler. Had it been appended instead, ownerB would
  // have taken :go and second.lines would not be empty.
  console_.AddCommandHandler(&ownerA, takeColon, &first);  // replaced in place
  EXPECT_TRUE(console_.Execute(":go"));
  EXPECT_EQ(first.lines, std::vector<std::string>{":go"});
  EXPECT_TRUE(second.lines.empty());
  EXPECT_EQ(ScriptLines(), 0);  // not run as Lua

  console_.RemoveCommandHandler(&ownerA);
  EXPECT_TRUE(console_.Execute(":again"));
  EXPECT_EQ(second.lines, std::vector<std::string>{":again"});
  // The remaining handler sees this line too but declines it, so it runs as Lua; the result false
  // means that no handler took it.
  EXPECT_FALSE(console_.Execute("n = 3"));
  EXPECT_EQ(LuaGlobal(console_, "n"), "3");
}

TEST_F(ConsoleTest, LuaRunsInAStateWithTheStandardLibraries) {
  // Twice(3) is 6, formatted as 006, and each of the four type calls adds the word function.
  // io.readall and GetTickCount are not stock Lua, so the state must hold more than the standard
  // libraries.
  InitWith("function Twice(x) return x * 2 end\n");
  console_.Execute(
      "s = string.format('%03d', Twice(3)) .. type(string.pack) .. type(io.readall) .. "
      "type(os.time) .. type(GetTickCount)");
  EXPECT_EQ(LuaGlobal(console_, "s"), "006functionfunctionfunctionfunction");
  // A line that does not compile costs one script log line and leaves the state usable for the
  // next.
  console_.Execute("this is not lua");
  EXPECT_EQ(ScriptLines(), 1);
  console_.Execute("after = 1");
  EXPECT_EQ(LuaGlobal(console_, "after"), "1");
}

TEST_F(ConsoleTest, AMissingScriptWarnsAndKeepsTheDefaults) {
  // Init still creates the Lua state when the script can't be opened, so lines keep running until
  // Shutdown takes the state away.
  console_.Init("scripts/absent.lua", "verdana");
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "Unable to open Console file scripts/absent.lua"));
  EXPECT_FLOAT_EQ(console_.GetTextHeight(), 0.35f);
  EXPECT_FLOAT_EQ(console_.GetBackgroundHeight(), 0.45f);
  ASSERT_NE(console_.GetLuaState(), nullptr);
  console_.Execute("x = 4");
  EXPECT_EQ(LuaGlobal(console_, "x"), "4");

  console_.Shutdown();
  EXPECT_EQ(console_.GetLuaState(), nullptr);
  EXPECT_FALSE(console_.Execute("y = 1"));  // offered to handlers only
}

TEST_F(ConsoleTest, TheConsoleTableSetsTheHeights) {
  InitWith("Console = { TextHeight = 0.25, BackgroundHeight = 0.5 }\n");
  EXPECT_FLOAT_EQ(console_.GetTextHeight(), 0.25f);
  EXPECT_FLOAT_EQ(console_.GetBackgroundHeight(), 0.5f);
  EXPECT_FALSE(log_.Contains("Unable to open Console file"));
  EXPECT_EQ(graphics_.LoadRequests(), std::vector<std::string>{"ui_img/blue.png"});
}

TEST_F(ConsoleTest, RenderDrawsTheStripTheNewestLinesUpwardsAndTheInputLiterally) {
  InitWith("");
  console_.SetEcho(false);
  console_.AddLine("older");
  console_.AddLine("newer");
  Press(kF11);
  // Format specifiers, to show that the input is drawn as text and not used as a format string.
  Type("%d%s");
  graphics_.Clear();
  console_.Render();

  ASSERT_FALSE(graphics_.Draws().empty());
  const RecordingGraphics::Draw& strip = graphics_.Draws()[0];
  EXPECT_EQ(strip.texture, "");
  ASSERT_EQ(strip.vertices.size(), 6u);
  for (const ScreenVertex& vertex : strip.vertices) {
    EXPECT_EQ(vertex.colour, 0x32000096u);
    // Vertices sit half a pixel up and left, so the corners are checked after adding 0.5: the full
    // width of 1000, and 0.45 of 500 = 225 down.
    EXPECT_TRUE(vertex.x + 0.5f == 0.0f || vertex.x + 0.5f == 1000.0f) << vertex.x;
    EXPECT_TRUE(vertex.y + 0.5f == 0.0f || vertex.y + 0.5f == 225.0f) << vertex.y;
  }
  EXPECT_EQ(graphics_.RenderState(kRenderSourceBlend), kBlendSourceAlpha);
  EXPECT_EQ(graphics_.RenderState(kRenderDestBlend), kBlendInverseSourceAlpha);

  // The two newest lines first, then older ones (the script's log line), then the input.
  const std::vector<RecordingFont::Text> texts = RecordingFont::TextsOf(graphics_.Draws());
  ASSERT_GE(texts.size(), 4u);
  // Each line rises by its measured height (the glyphs' 20 pixels and one) less a pixel, from
  // 0.35 of 500.
  EXPECT_EQ(texts[0].text, "newer");
  EXPECT_EQ(texts[0].font, "verdana");
  EXPECT_EQ(texts[0].colour, 0xFFFFFFFFu);
  EXPECT_NEAR(texts[0].topLeft.x, 20.0f, 1.0f);
  EXPECT_NEAR(texts[0].topLeft.y, 175.0f - 20.0f, 1.0f);
  EXPECT_EQ(texts[1].text, "older");
  EXPECT_NEAR(texts[1].topLeft.y, 175.0f - 40.0f, 1.0f);
  // The input one default line (10 pixels) above the strip's bottom.
  const RecordingFont::Text& input = texts.back();
  EXPECT_EQ(input.text, "%d%s");
  EXPECT_EQ(input.font, "verdana");
  EXPECT_NEAR(input.topLeft.x, 10.0f, 1.0f);
  EXPECT_NEAR(input.topLeft.y, 215.0f, 1.0f);
}

TEST_F(ConsoleTest, LinesStopOnceOneHasPassedTheTop) {
  // 0.05 of 500 is 25. d starts at 25 - 20 = 5 and c at -15, which is above the top, so b and a
  // are skipped. The empty input adds no text.
  InitWith("Console = { TextHeight = 0.05 }\n");
  for (const char* line : {"a", "b", "c", "d"}) console_.AddLine(line);
  console_.SetOpen(true);
  console_.Render();
  std::vector<std::string> shown;
  for (const RecordingFont::Text& text : RecordingFont::TextsOf(graphics_.Draws())) {
    shown.push_back(text.text);
  }
  // 25 pixels hold the newest line; the next one starts above the top and is the last.
  EXPECT_EQ(shown, (std::vector<std::string>{"d", "c"}));
}

TEST_F(ConsoleTest, WithoutAnyFontNothingIsDrawnAndAnUnknownFontFallsBack) {
  console_.Init("scripts/none.lua", "nosuchfont");
  console_.SetOpen(true);
  console_.AddLine("shown");
  graphics_.Clear();
  console_.Render();
  const std::vector<RecordingFont::Text> texts = RecordingFont::TextsOf(graphics_.Draws());
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0].font, "Default");

  // Takes the default font away too. Render then leaves out even the strip, and must not use a
  // font it found earlier.
  FontManager::Instance().Shutdown();
  graphics_.Clear();
  console_.Render();
  EXPECT_TRUE(graphics_.Draws().empty());
}

TEST_F(ConsoleTest, TheLogHookGoesWithTheConsole) {
  auto other = std::make_unique<Console>();
  LOG_COMMENT("to the newest console");
  ASSERT_EQ(other->GetLines().size(), 1u);
  EXPECT_TRUE(console_.GetLines().empty());
  other->SetOpen(true);
  EXPECT_TRUE(Console::IsConsoleOpen());
  // The feed does not fall back to console_ when the newer console goes: the next log line reaches
  // the capture but not console_.
  other.reset();
  EXPECT_FALSE(Console::IsConsoleOpen());
  // Under the sanitizers a hook left behind would reach the destroyed console here.
  LOG_COMMENT("after the console is gone");
  EXPECT_TRUE(log_.Contains("after the console is gone"));
  EXPECT_TRUE(console_.GetLines().empty());
}

}  // namespace
