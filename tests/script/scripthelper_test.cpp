/*
 * Covers the helper layer over Lua: creating states, running files, the functions that scripts may
 * call, the typed getters and the allocator. Most tests write script files into the fixture's
 * folder, load them through a StateHolder and compare both the values and the order of log lines.
 * States made directly with CreateState are owned by the test and must be given back with
 * DestroyState. The getters are expected to answer with the caller's default when a value is
 * absent or of the wrong kind.
 */
#include "script/scripthelper.h"

#include <cstring>

#include "script/state_holder.h"
#include "tests/script/script_fixture.h"

namespace {

using script::LuaObject;
using script::StateHolder;

using Lines = std::vector<std::string>;

TEST_F(ScriptTest, DataStateHoldsOnlyTheProgramFunctions) {
  script::LuaState* state = script::CreateState(false);
  ASSERT_NE(state, nullptr);
  // The exact count shows that a data state has no library tables or other globals beyond the four
  // names checked below.
  EXPECT_EQ(state->GetGlobals().GetCount(), 4);
  for (const char* name : {"LOG", "_ALERT", "print", "dofile"}) {
    EXPECT_TRUE(script::GetGlobal(state, name).IsFunction()) << name;
  }
  script::DestroyState(state);

  // A state created with true also has the Lua libraries, which the tests below use to compile a
  // script.
  script::LuaState* console = script::CreateState(true);
  ASSERT_NE(console, nullptr);
  EXPECT_TRUE(script::GetGlobal(console, "string").IsTable());
  ASSERT_TRUE(console->DoString("print('x', 2)"));
  EXPECT_EQ(At(MSG_SCRIPT), Lines{"x2"});
  script::DestroyState(console);
}

TEST_F(ScriptTest, PrintJoinsStringsAndNumbersIntoOneLine) {
  Write("p.lua",
        "print('a', 1, true, nil, 'b')\n"
        "print()\n"
        "print(nil, false)\n"
        "LOG(0.1, {}, 1e100)\n"
        "_ALERT('alert')\n");
  StateHolder holder;
  ASSERT_TRUE(holder.Load("p.lua"));
  // Booleans, nil and tables are left out, and the rest is joined without separators: 0.1 and
  // 1e100 become "0.11e+100". Calls left with nothing to print, such as print(nil, false), log no
  // line at all.
  EXPECT_EQ(At(MSG_SCRIPT), (Lines{"a1b", "0.11e+100", "alert"}));
  EXPECT_EQ(At(MSG_INIT), Lines{"LUA Script loaded from p.lua"});
}

TEST_F(ScriptTest, LibraryCallInADataFileFails) {
  Write("f.lua", "Before = 1\nx = string.format('%d', 1)\n");
  StateHolder holder;
  EXPECT_FALSE(holder.Load("f.lua"));
  const Lines all = All();
  ASSERT_EQ(all.size(), 3u);
  // The leading number is the log level that All() puts before each message. Lua's own message
  // comes first, then the parse failure, then the holder's error.
  EXPECT_NE(all[0].find("7:[string \"?\"]:2: attempt to index global 'string'"), std::string::npos)
      << all[0];
  EXPECT_EQ(all[1], "7:Unable to parse script file f.lua");
  EXPECT_EQ(all[2], "2:Unable to load Script from f.lua!");
  // Although the first line of the script ran, the holder keeps no half-loaded state.
  EXPECT_EQ(holder.GetState(), nullptr);
}

TEST_F(ScriptTest, DofileRunsInTheCallersStateAndFailuresDoNotStopIt) {
  // The first three calls fail, yet the script goes on to the child. The number 42 is refused as a
  // name, although Lua would readily turn it into a string.
  Write("main.lua",
        "dofile(42)\n"
        "dofile()\n"
        "dofile('missing.lua')\n"
        "dofile('sub/child.lua')\n"
        "Seen = ChildValue\n");
  Write("sub/child.lua", "ChildValue = 7\ndofile('sub/grandchild.lua')\n");
  Write("sub/grandchild.lua", "Deep = ChildValue + 1\n");
  StateHolder holder;
  ASSERT_TRUE(holder.Load("main.lua"));
  EXPECT_EQ(script::ToInt(holder.FindObject("Seen"), 0), 7);
  // The child sets ChildValue to 7 before it runs the grandchild, so the grandchild can add 1 to
  // it in the same state.
  EXPECT_EQ(script::ToInt(holder.FindObject("Deep"), 0), 8);
  EXPECT_EQ(At(MSG_SCRIPT), (Lines{"Unable to load file!", "Unable to load file!",
                                   "Unable to load script file missing.lua"}));
  // A file is reported as loaded after it has finished running, so the innermost comes first.
  EXPECT_EQ(At(MSG_INIT), (Lines{"LUA Script loaded from sub/grandchild.lua",
                                 "LUA Script loaded from sub/child.lua",
                                 "LUA Script loaded from main.lua"}));
}

TEST_F(ScriptTest, DoFileAndHolderMessages) {
  script::LuaState* state = script::CreateState(false);
  EXPECT_FALSE(script::DoFile(state, ""));
  EXPECT_EQ(At(MSG_ERROR), Lines{"Failed to load script file . Program may become unstable."});
  script::DestroyState(state);
  log_.Clear();

  StateHolder holder;
  EXPECT_FALSE(holder.Load("absent.lua"));
  EXPECT_EQ(All(), (Lines{"7:Unable to load script file absent.lua",
                          "2:Unable to load Script from absent.lua!"}));
  log_.Clear();
  // Without a loaded state a lookup gives nil and a warning. The typed getter on the next line
  // makes the same lookup, hence two equal lines.
  EXPECT_TRUE(holder.FindObject("Config").IsNil());
  EXPECT_EQ(holder.GetObjectInt(5, "Config", "Width"), 5);
  EXPECT_EQ(At(MSG_WARNING), (Lines{"Unable to find Object Config : Invalid script file",
                                    "Unable to find Object Config : Invalid script file"}));

  Write("config.ini", "Config = { SaveFile = 'kes', Width = 800.7, Full = true }\n");
  ASSERT_TRUE(holder.Load("config.ini"));
  EXPECT_EQ(holder.GetObjectString("x", "Config", "SaveFile"), "kes");
  // The fraction of 800.7 is cut off, not rounded.
  EXPECT_EQ(holder.GetObjectInt(0, "Config", "Width"), 800);
  EXPECT_TRUE(holder.GetObjectBool(false, "Config", "Full"));
  EXPECT_EQ(holder.GetObjectString("dflt", "Other", "SaveFile"), "dflt");
  holder.Close();
  EXPECT_EQ(holder.GetState(), nullptr);
}

TEST_F(ScriptTest, SyntaxErrorsLogLuasMessageFirst) {
  Write("bad.lua", "x = 1\ny = = 2\n");
  StateHolder holder;
  EXPECT_FALSE(holder.Load("bad.lua"));
  EXPECT_EQ(At(MSG_SCRIPT), (Lines{"[string \"?\"]:2: unexpected symbol near '='",
                                   "Unable to parse script file bad.lua"}));
}

TEST_F(ScriptTest, GetterTable) {
  Write("g.lua",
        "T = { pos = 2.9, neg = -2.9, str = '5', half = 0.5, two = 2, yes = true,\n"
        "      strue = 'true', v3 = {1, 2, 3}, vmixed = {1, 'a'}, vnamed = {x = 1, y = 2},\n"
        "      v4extra = {1, 0, 0, 1, name = 2}, v4 = {0.25, 'x', 0.5, 1}, text = 'hi',\n"
        "      f = 1.5 }\n"
        "Num = 3\n");
  StateHolder holder;
  ASSERT_TRUE(holder.Load("g.lua"));
  const LuaObject t = holder.FindObject("T");
  EXPECT_EQ(script::GetInt(t, "pos", 9), 2);
  // Conversion cuts toward zero; rounding down would give -3.
  EXPECT_EQ(script::GetInt(t, "neg", 9), -2);
  // Lua itself would treat '5' as a number in arithmetic, but the getter accepts real numbers
  // only.
  EXPECT_EQ(script::GetInt(t, "str", 9), 9);
  EXPECT_EQ(script::GetInt(t, "missing", 9), 9);
  // A number is cut to an integer before it is tested, so 0.5 counts as 0 and gives false, not the
  // default true.
  EXPECT_FALSE(script::GetBool(t, "half", true));
  EXPECT_TRUE(script::GetBool(t, "two", false));
  EXPECT_TRUE(script::GetBool(t, "yes", false));
  EXPECT_FALSE(script::GetBool(t, "strue", false));
  EXPECT_FLOAT_EQ(script::GetFloat(t, "f", 0), 1.5f);
  EXPECT_FLOAT_EQ(script::GetFloat(t, "text", 4), 4.0f);
  EXPECT_EQ(script::GetString(t, "text", "d"), "hi");
  EXPECT_EQ(script::GetString(t, "two", "d"), "d");
  EXPECT_EQ(script::GetString(holder.FindObject("Num"), "text", "d"), "d");
  EXPECT_EQ(script::GetString(LuaObject(), "text", "d"), "d");

  const Vec2 d2(7, 8);
  // With the right number of entries, each component falls back on its own: x is read as 1 and y
  // keeps the default 8.
  const Vec2 mixed = script::GetVec2(t, "vmixed", d2);
  EXPECT_EQ(mixed.x, 1);
  EXPECT_EQ(mixed.y, 8);
  // Three entries do not fit a pair, so the whole default is returned, including x, which could
  // have been read.
  const Vec2 three = script::GetVec2(t, "v3", d2);
  EXPECT_EQ(three.x, 7);
  EXPECT_EQ(three.y, 8);
  // The count of two is right, but the values sit under names and not at indices 1 and 2, so both
  // components fall back.
  const Vec2 named = script::GetVec2(t, "vnamed", d2);
  EXPECT_EQ(named.x, 7);
  EXPECT_EQ(named.y, 8);

  const Vec4 d4(9, 9, 9, 9);
  // The four numbers are all there, but the extra named field raises the count to five and the
  // whole vector is refused.
  const Vec4 extra = script::GetVec4(t, "v4extra", d4);
  EXPECT_EQ(extra.x, 9);
  EXPECT_EQ(extra.w, 9);
  const Vec4 v4 = script::GetVec4(t, "v4", d4);
  EXPECT_EQ(v4.x, 0.25f);
  EXPECT_EQ(v4.y, 9);
  EXPECT_EQ(v4.z, 0.5f);
  EXPECT_EQ(v4.w, 1);
  EXPECT_FLOAT_EQ(script::GetGlobalFloat(holder.GetState(), "T", "f", 0), 1.5f);
  EXPECT_FLOAT_EQ(script::GetGlobalFloat(nullptr, "T", "f", 3), 3.0f);
  EXPECT_TRUE(log_.Lines().size() == 1u);  // only the load line: getters never log
}

TEST_F(ScriptTest, CompiledTwinPreferredWhileTheSwitchIsOn) {
  script::LuaState* console = script::CreateState(true);
  // The twin is made by dumping compiled code from a console state, because a data state has
  // neither io nor string.dump. It sets X to 2 where the source sets 1, so the value shows which
  // file ran.
  const std::string compile =
      "local f = assert(io.open('twin.luac', 'wb')) "
      "f:write(string.dump(loadstring('X = 2'))) f:close()";
  ASSERT_TRUE(console->DoString(compile.c_str()));
  script::DestroyState(console);
  Write("twin.lua", "X = 1\n");
  Write("foreign.lua", "X = 1\n");
  // This starts like a compiled chunk but is not one, so it cannot be loaded and the source is
  // run.
  Write("foreign.luac", "\033Lua\x52 not our bytecode");
  Write("failing.lua", "X = 1\n");
  // Plain source under the compiled name still loads; it fails only when the addition on nil runs.
  // X then stays unset and reads as 0, which shows that failing.lua was not tried.
  Write("failing.luac", "X = nil + 1\n");

  struct Case {
    const char* name;
    bool compiled;
    bool ok;
    int x;
  };
  const Case cases[] = {
      {"twin.lua", false, true, 1},   {"twin.lua", true, true, 2},
      {"foreign.lua", true, true, 1},  // a twin that does not load counts as absent
      {"failing.lua", true, false, 0},  // one that loads but fails does not fall back
  };
  for (const Case& c : cases) {
    log_.Clear();
    script::LuaState* state = script::CreateState(false);
    script::SetCompiledScripts(c.compiled);
    EXPECT_EQ(script::DoFile(state, c.name), c.ok) << c.name;
    // The switch is not tied to one state, so it is turned off again before anything else is
    // loaded.
    script::SetCompiledScripts(false);
    EXPECT_EQ(script::ToInt(script::GetGlobal(state, "X"), 0), c.x) << c.name;
    script::DestroyState(state);
  }
  // The log is cleared at the start of each case, so these lines belong to the last one alone.
  EXPECT_EQ(At(MSG_SCRIPT), (Lines{"[string \"?\"]:1: attempt to perform arithmetic on a nil value",
                                   "Unable to parse script file failing.luac"}));
}

// The arguments follow Lua's allocator convention: user data, block, old size, new size. Growing
// keeps the old contents, checked at the last old byte, and a new size of 0 frees the block and
// returns null, so no separate release is needed.
TEST_F(ScriptTest, AllocZeroFillsNewBlocks) {
  auto* block = static_cast<unsigned char*>(script::Alloc(nullptr, nullptr, 0, 256));
  ASSERT_NE(block, nullptr);
  for (int i = 0; i < 256; ++i) {
    ASSERT_EQ(block[i], 0) << i;
  }
  std::memset(block, 0xAB, 256);
  block = static_cast<unsigned char*>(script::Alloc(nullptr, block, 256, 512));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block[255], 0xAB);
  EXPECT_EQ(script::Alloc(nullptr, block, 512, 0), nullptr);
}

TEST_F(ScriptTest, BadInputFailsWithLogLines) {
  std::string deep = "T = ";
  // The braces are balanced, so what makes this file fail is the nesting of 400 levels.
  for (int i = 0; i < 400; ++i) deep += "{";
  for (int i = 0; i < 400; ++i) deep += "}";
  std::string large = "T = {";
  for (int i = 0; i < 300000; ++i) large += std::to_string(i) + ",";
  large += "}";
  // The length is given because the text starts with a zero byte, where construction from the
  // literal alone would stop and yield an empty string. It counts 5 bytes, 8 characters and the
  // closing zero.
  Write("binary.lua", std::string("\x00\x01\x02\xff\xfe garbage", 14));
  Write("garbage.lua", "\xff\xfe this & is | not lua");
  Write("raises.lua", "X = 1\nerror('raised here')\n");
  Write("deep.lua", deep);
  Write("large.lua", large);
  for (const char* name : {"binary.lua", "garbage.lua", "raises.lua", "deep.lua", "large.lua"}) {
    log_.Clear();
    StateHolder holder;
    EXPECT_FALSE(holder.Load(name)) << name;
    const Lines script = At(MSG_SCRIPT);
    // Every kind of damage gives the same pair: Lua's message, whose wording varies and is not
    // compared, then the parse line.
    ASSERT_EQ(script.size(), 2u) << name;
    EXPECT_EQ(script[1], std::string("Unable to parse script file ") + name);
    EXPECT_EQ(At(MSG_ERROR), Lines{std::string("Unable to load Script from ") + name + "!"});
  }
}

}  // namespace
