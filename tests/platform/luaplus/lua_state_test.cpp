/*
 * Exercises the Lua wrapper from the outside: states with and without libraries, typed reads
 * through handles, handle lifetime, allocators, bound functions, global calls, error reports, and
 * the added string, io and dump functions. The fixture installs an error handler before a test and
 * destroys the states it handed out afterwards. Messages travel through one file-wide list that
 * tests read by index, so checking its size also shows that nothing else was reported. Scripts
 * mostly leave their results in Lua globals, which the C++ side then reads back.
 */
#include "platform/luaplus/lua_state.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/luaplus/lua_object.h"
#include "tests/support/temp_dir.h"

namespace {

// File-wide because the handler is a plain function that receives only the message, with no
// pointer back to the fixture. SetUp empties it, so indexes start at zero in a test. JoinArguments
// also delivers its result here.
std::vector<std::string> g_luaStateErrors;

void CollectLuaStateError(const char* message) { g_luaStateErrors.emplace_back(message); }

class LuaStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_luaStateErrors.clear();
    luaplus::SetErrorHandler(CollectLuaStateError);
  }
  void TearDown() override {
    // States go before the handler is removed, so anything reported while they are being destroyed
    // still has a receiver.
    for (luaplus::LuaState* state : states_) {
      luaplus::LuaState::Destroy(state);
    }
    luaplus::SetErrorHandler(nullptr);
  }
  // The fixture owns a state made here and destroys it in TearDown, so a test must not destroy it
  // as well. A test that has to end a state early calls Create directly.
  luaplus::LuaState* Make(bool libraries) {
    luaplus::LuaState* state = luaplus::LuaState::Create(libraries);
    EXPECT_NE(state, nullptr);
    states_.push_back(state);
    return state;
  }
  std::vector<luaplus::LuaState*> states_;
};

TEST_F(LuaStateTest, BareStateHasNoGlobalsAndConsoleStateHasAdditions) {
  luaplus::LuaState* bare = Make(false);
  EXPECT_EQ(bare->GetGlobals().GetCount(), 0);
  // With no libraries loaded, `string` is a nil global, so the chunk compiles and then fails at
  // run time with one report.
  EXPECT_FALSE(bare->DoString("x = string.format('%d', 1)"));
  ASSERT_EQ(g_luaStateErrors.size(), 1u);
  EXPECT_NE(g_luaStateErrors[0].find("attempt to index global 'string'"), std::string::npos);

  luaplus::LuaState* console = Make(true);
  // Both states are alive here, so finding the names in one and nil in the other shows that the
  // additions belong to a state and are not shared.
  for (const char* name : {"LuaDumpObject", "LuaDumpFile", "LuaDumpGlobals", "GetTickCount"}) {
    EXPECT_TRUE(console->GetGlobal(name).IsFunction()) << name;
    EXPECT_TRUE(bare->GetGlobal(name).IsNil()) << name;
  }
  luaplus::LuaObject string = console->GetGlobal("string");
  EXPECT_TRUE(string.RawGet("pack").IsFunction());
  EXPECT_TRUE(string.RawGet("unpack").IsFunction());
  EXPECT_TRUE(console->GetGlobal("io").RawGet("readall").IsFunction());
  EXPECT_TRUE(console->GetGlobal("io").RawGet("writeall").IsFunction());
  ASSERT_TRUE(console->DoString("t = GetTickCount()"));
  EXPECT_TRUE(console->GetGlobal("t").IsNumber());
}

TEST_F(LuaStateTest, ObjectsReadTypedValues) {
  luaplus::LuaState* state = Make(true);
  ASSERT_TRUE(state->DoString(
      "T = {1, 2, x = 3, s = 'text', b = false, n = -2.9, [7] = 'seven'}\n"
      "M = setmetatable({}, {__index = function() return 1 end})"));
  luaplus::LuaObject table = state->GetGlobal("T");
  ASSERT_TRUE(table.IsTable());
  // Every entry counts, whatever its key: 1, 2, x, s, b, n and [7] make seven, although positions
  // 3 to 6 are empty.
  EXPECT_EQ(table.GetCount(), 7);
  EXPECT_EQ(table.RawGetAt(2).GetNumber(), 2);
  EXPECT_EQ(table.RawGetAt(7).ToText(), "seven");
  // Conversion cuts towards zero: -2.9 gives -2, where rounding down would give -3.
  EXPECT_EQ(table.RawGet("n").GetInteger(), -2);
  EXPECT_EQ(table.RawGet("x").ToText(), "3");
  EXPECT_STREQ(table.RawGet("s").GetString(), "text");
  EXPECT_TRUE(table.RawGet("b").IsBoolean());
  EXPECT_FALSE(table.RawGet("b").GetBoolean());
  EXPECT_TRUE(table.RawGet("missing").IsNil());
  // Looking up a field in something that is not a table gives nil instead of raising an error, so
  // lookups can be chained without checking each step.
  EXPECT_TRUE(table.RawGet("s").RawGet("x").IsNil());
  // Raw reads ignore metamethods.
  EXPECT_TRUE(state->GetGlobal("M").RawGet("anything").IsNil());

  // Reads in place: strings with their bytes, numbers of a table of exactly the count asked.
  ASSERT_TRUE(state->DoString("V = {s = 'a\\0b', n = 4, p = {0.5, 'x', 2}, q = {1, 2, k = 3}}"));
  const luaplus::LuaObject v = state->GetGlobal("V");
  std::string text = "unchanged";
  EXPECT_TRUE(v.RawGetString("s", &text));
  // The length is spelled out because a plain literal would end at the zero byte and compare only
  // "a".
  EXPECT_EQ(text, std::string("a\0b", 3));
  text = "unchanged";
  // A failed read must leave the output as it was, so callers can put a default there first. The
  // three failures are a number, an absent key, and a parent that is not a table.
  EXPECT_FALSE(v.RawGetString("n", &text));
  EXPECT_FALSE(v.RawGetString("missing", &text));
  EXPECT_FALSE(v.RawGet("n").RawGetString("s", &text));
  EXPECT_EQ(text, "unchanged");
  // The sevens are markers: one that survives the call shows which element was not written.
  double numbers[3] = {7, 7, 7};
  EXPECT_TRUE(v.RawGetNumbers("p", numbers, 3));
  EXPECT_EQ(numbers[0], 0.5);
  EXPECT_EQ(numbers[1], 7);  // not a number: left alone
  EXPECT_EQ(numbers[2], 2);
  // The count must match exactly; asking for 2 of the 3 entries is refused, not cut short.
  EXPECT_FALSE(v.RawGetNumbers("p", numbers, 2));
  EXPECT_FALSE(v.RawGetNumbers("q", numbers, 2));  // three entries
  // The match is on the number of entries, not on positions: q holds 1, 2 and k, so 3 is accepted
  // although q[3] does not exist.
  EXPECT_TRUE(v.RawGet("q").GetNumbers(numbers, 3));
  EXPECT_FALSE(v.RawGet("n").GetNumbers(numbers, 1));

  luaplus::LuaObject copy = table;
  luaplus::LuaObject moved = std::move(copy);
  EXPECT_EQ(moved.GetCount(), 7);
  EXPECT_TRUE(luaplus::LuaObject().IsNil());
}

// A handle keeps its value from the collector exactly as long as it (or a copy) lives; slots
// given back are taken again, so the anchors do not grow with the handles made.
TEST_F(LuaStateTest, HandlesKeepTheirValuesAliveUntilTheLastCopyGoes) {
  luaplus::LuaState* state = Make(true);
  // W holds its value weakly, so W[1] does not keep the table alive. Alive() forces a full
  // collection and then reports whether something else still does.
  ASSERT_TRUE(state->DoString("W = setmetatable({}, {__mode = 'v'})\n"
                              "T = {'kept'} W[1] = T\n"
                              "function Alive() collectgarbage() return W[1] ~= nil end"));
  const auto alive = [&] {
    state->DoString("A = Alive()");
    return state->GetGlobal("A").GetBoolean();
  };
  auto handle = std::make_unique<luaplus::LuaObject>(state->GetGlobal("T"));
  // Drops the script's own reference; from here on only the C++ handles keep the table.
  ASSERT_TRUE(state->DoString("T = nil"));
  EXPECT_TRUE(alive());
  auto copy = std::make_unique<luaplus::LuaObject>(*handle);
  // The first handle goes while its copy remains, so releasing one must not release the value the
  // other still needs.
  handle.reset();
  EXPECT_TRUE(alive());
  EXPECT_EQ(copy->RawGetAt(1).ToText(), "kept");
  copy.reset();
  EXPECT_FALSE(alive());

  // Handles made and dropped one after another, and many held at once, each read their own.
  ASSERT_TRUE(state->DoString("L = {} for i = 1, 300 do L[i] = {i} end"));
  const luaplus::LuaObject list = state->GetGlobal("L");
  // Taken after L and its 300 tables exist, so later growth comes from the handles and not from
  // the data.
  const int before = lua_gc(state->GetCState(), LUA_GCCOUNT, 0);
  std::vector<luaplus::LuaObject> held;
  for (int round = 0; round < 20; ++round) {
    for (int i = 1; i <= 300; ++i) {
      const luaplus::LuaObject entry = list.RawGetAt(i);
      ASSERT_EQ(entry.RawGetAt(1).GetInteger(), i);
      // Keeps 100 handles from the first round, for i = 3, 6, ... 300, while the rest come and go
      // around them. A slot reused too early would make a held handle read another entry; held[k]
      // must still give 3k + 3, so held[99] gives 300.
      if (round == 0 && i % 3 == 0) held.push_back(entry);
    }
  }
  for (size_t k = 0; k < held.size(); ++k) EXPECT_EQ(held[k].RawGetAt(1).GetInteger(), static_cast<int>(3 * k + 3));
  // The loop makes 6000 table handles. If each left a slot behind, even 8 bytes apiece would add
  // about 47 KB, well over the 16 allowed.
  EXPECT_LT(lua_gc(state->GetCState(), LUA_GCCOUNT, 0), before + 16);  // kilobytes
}

TEST_F(LuaStateTest, HandleOutlivingItsStateReadsAsNil) {
  luaplus::LuaObject table;
  luaplus::LuaObject number;
  {
    // Made without the fixture because it is destroyed inside the test; TearDown would otherwise
    // destroy it a second time.
    luaplus::LuaState* state = luaplus::LuaState::Create(false);
    ASSERT_TRUE(state->DoString("T = {1} N = 4"));
    table = state->GetGlobal("T");
    number = state->GetGlobal("N");
    luaplus::LuaState::Destroy(state);
  }
  // The table lived in the state and is gone, so its handle reads as nil with a count of 0. The
  // number still reads 4 because it does not depend on the state. Both handles are also destructed
  // after the state, which must do no harm.
  EXPECT_TRUE(table.IsNil());
  EXPECT_EQ(table.GetCount(), 0);
  EXPECT_EQ(number.GetNumber(), 4);
}

int g_allocations = 0;
// Follows Lua's allocator contract: a new size of 0 frees the block and returns null, anything
// else allocates or resizes. A null block needs no special case, as realloc then acts like malloc.
// Resizes count too, frees do not.
void* CountingAllocator(void*, void* block, size_t, size_t newSize) {
  if (newSize == 0) {
    std::free(block);
    return nullptr;
  }
  ++g_allocations;
  return std::realloc(block, newSize);
}

TEST_F(LuaStateTest, AllocatorAppliesToStatesCreatedAfterwards) {
  g_allocations = 0;
  luaplus::LuaState::SetAllocator(CountingAllocator, nullptr);
  luaplus::LuaState* state = Make(false);
  // Reset at once so that states made by later tests do not use the counter. The state above must
  // go on working with the allocator it was created with, which the growing table then exercises.
  luaplus::LuaState::SetAllocator(nullptr, nullptr);
  EXPECT_GT(g_allocations, 0);
  ASSERT_TRUE(state->DoString("t = {} for i = 1, 100 do t[i] = i end"));
}

int JoinArguments(luaplus::LuaState* state) {
  luaplus::LuaStack args(state);
  std::string text;
  for (int i = 1; i <= args.Count(); ++i) {
    // IsString has to be strict here: Lua's own lua_isstring also accepts numbers, and 1.5 would
    // then be tagged "s" instead of "n".
    text += args.IsString(i) ? "s" : args.IsNumber(i) ? "n" : "?";
    text += args.Get(i).ToText();
  }
  state->GetGlobals();  // any use of the state inside the call is fine
  g_luaStateErrors.push_back(text);
  return 0;
}

TEST_F(LuaStateTest, BoundFunctionsSeeTheirArguments) {
  luaplus::LuaState* state = Make(false);
  state->Register("Join", JoinArguments);
  ASSERT_TRUE(state->DoString("Join('a', 1.5, true, nil) Join()"));
  ASSERT_EQ(g_luaStateErrors.size(), 2u);
  // Reads as "s" + "a", "n" + "1.5", then "?" twice: true and nil have no text, yet the trailing
  // nil still counts as an argument.
  EXPECT_EQ(g_luaStateErrors[0], "san1.5??");
  EXPECT_EQ(g_luaStateErrors[1], "");
  EXPECT_EQ(luaplus::LuaState::From(state->GetCState()), state);
}

TEST_F(LuaStateTest, CallingAGlobalPassesTextsAsValuesNeverAsSource) {
  luaplus::LuaState* state = Make(false);
  ASSERT_TRUE(state->DoString("function Join(a, b) seen = a .. '|' .. b end"));
  // If the call were assembled as source text, the quote would close the string literal and the
  // middle part would run as a statement.
  const std::string hostile = "x'); seen = 'injected'; ('";
  EXPECT_TRUE(state->CallGlobal("Join", {hostile, std::string("nul\0byte", 8)}));
  // Built with the explicit length because the value contains a zero byte, where a plain C string
  // would stop.
  EXPECT_EQ(std::string(state->GetGlobal("seen").GetString(), state->GetGlobal("seen").GetStringLength()),
            hostile + "|" + std::string("nul\0byte", 8));

  // A missing global and one that is not a function return false without a report; only an error
  // raised inside the called function reaches the handler, as below.
  EXPECT_FALSE(state->CallGlobal("Missing", {"a"}));
  ASSERT_TRUE(state->DoString("NotAFunction = 3"));
  EXPECT_FALSE(state->CallGlobal("NotAFunction", {}));
  EXPECT_TRUE(g_luaStateErrors.empty());

  ASSERT_TRUE(state->DoString("function Fails(a) local t = nil; return t[a] end"));
  EXPECT_FALSE(state->CallGlobal("Fails", {"way"}));
  ASSERT_EQ(g_luaStateErrors.size(), 1u);
  EXPECT_NE(g_luaStateErrors[0].find("attempt to index local 't'"), std::string::npos) << g_luaStateErrors[0];
  // Neither the successful nor the failed calls may leave values on the Lua stack, or repeated
  // calls would slowly fill it.
  EXPECT_EQ(lua_gettop(state->GetCState()), 0);
}

TEST_F(LuaStateTest, RuntimeAndSyntaxErrorsAreReported) {
  luaplus::LuaState* state = Make(true);
  EXPECT_FALSE(state->DoString("x = = 1"));
  EXPECT_FALSE(state->DoString("error('boom')"));
  EXPECT_FALSE(state->DoString("string.rep()"));
  // An error value that is not a string has no message to pass on, so a fixed text is reported in
  // its place.
  EXPECT_FALSE(state->DoString("error({})"));
  ASSERT_EQ(g_luaStateErrors.size(), 4u);
  // The chunk is named "?", so messages carry a line number but do not quote the script.
  EXPECT_EQ(g_luaStateErrors[0], "[string \"?\"]:1: unexpected symbol near '='");
  EXPECT_EQ(g_luaStateErrors[1], "[string \"?\"]:1: boom");
  EXPECT_NE(g_luaStateErrors[2].find("bad argument #1 to 'rep'"), std::string::npos);
  EXPECT_EQ(g_luaStateErrors[3], "(error object is not a string)");
  // A garbage or binary buffer fails without harm.
  const std::string garbage("\033Lua\x51\x00garbage\xff\xfe", 14);
  // The buffer opens with the signature of precompiled Lua chunks, so it is not simply parsed as
  // text. Its size is passed along because it contains a zero byte.
  EXPECT_FALSE(state->DoBuffer(garbage.data(), garbage.size()));
  const std::string noise("\x01\x02\xff\x80 = & |", 10);
  EXPECT_FALSE(state->DoBuffer(noise.data(), noise.size()));
}

TEST_F(LuaStateTest, StringPackRoundTrips) {
  luaplus::LuaState* state = Make(true);
  // unpack returns the next position first, then the values. The first string takes
  // 4+2+2+1+1+3+8+4+3 = 28 bytes, so pos is 29. A number after a letter repeats it, or gives the
  // length for A. The letters p, P and a put a length of 1, 2 or 4 bytes before the text. Input
  // that is too short gives nil and leaves the position where it was.
  ASSERT_TRUE(state->DoString(
      "s = string.pack('<ihHbczdfA', -5, 513, 65535, 200, -3, 'hi', 1.5, 0.25, 'xyz')\n"
      "pos, a, b, c, d, e, f, g, h, i = string.unpack(s, '<ihHbczdfA3')\n"
      "ok1 = pos == #s + 1 and a == -5 and b == 513 and c == 65535 and d == 200 and e == -3\n"
      "  and f == 'hi' and g == 1.5 and h == 0.25 and i == 'xyz'\n"
      "ok2 = string.pack('>I', 1) == '\\0\\0\\0\\1' and string.pack('<I', 1) == '\\1\\0\\0\\0'\n"
      "p = string.pack('i3', 7, 8, 9)\n"
      "n, x, y, z = string.unpack(p, 'i3')\n"
      "ok3 = #p == 12 and n == 13 and x == 7 and y == 8 and z == 9\n"
      "w = string.pack('pPa', 'one', 'two', 'three')\n"
      "m, u, v, q = string.unpack(w, 'pPa')\n"
      "ok4 = #w == 1 + 3 + 2 + 3 + 4 + 5 and u == 'one' and v == 'two' and q == 'three'\n"
      "k, first = string.unpack(string.pack('ii', 1, 2), 'i', 5)\n"
      "ok5 = k == 9 and first == 2\n"
      "short, val = string.unpack('\\1\\2', 'i')\n"
      "ok6 = short == 1 and val == nil\n"
      // Out-of-range numbers clamp instead of converting undefinedly.
      "ok7 = string.pack('<I', 1e30) == '\\255\\255\\255\\255' and string.pack('<i', 0/0) == '\\0\\0\\0\\0'\n"
      "far = string.unpack('ab', 'b', 1e300)\n"
      "ok8 = far == 3"));
  for (const char* name : {"ok1", "ok2", "ok3", "ok4", "ok5", "ok6", "ok7", "ok8"}) {
    EXPECT_TRUE(state->GetGlobal(name).GetBoolean()) << name;
  }
  EXPECT_FALSE(state->DoString("string.pack('Q', 1)"));
}

TEST_F(LuaStateTest, ReadAllWriteAllAndDumpsRoundTrip) {
  luaplus::LuaState* state = Make(true);
  const TempDir dir;
  const std::string raw = dir.File("raw.bin");
  const std::string dump = dir.File("dump.lua");
  const std::string globals = dir.File("globals.lua");
  // The data holds a zero byte, byte 255 and a newline, so text-mode translation or stopping at a
  // zero would show. In T, the function and the reference to itself cannot be written as plain
  // values; the dump must leave them out and still load.
  const std::string script =
      "data = 'a\\0b\\255\\n'\n"
      "assert(io.writeall('" + raw + "', data))\n"
      "okRaw = io.readall('" + raw + "') == data\n"
      "missing, message = io.readall('" + raw + ".none')\n"
      "T = {1, 'two', x = {y = 'q\"\\\\\\n'}, flag = true, ['not id'] = 3, f = print}\n"
      "T.self = T\n"
      "assert(LuaDumpObject('" + dump + "', 'Copy', T))\n"
      "local f = io.open('" + dump + "', 'a') LuaDumpFile(f, 'Extra', 5) f:close()\n"
      "dofile('" + dump + "')\n"
      "okDump = Copy[1] == 1 and Copy[2] == 'two' and Copy.x.y == 'q\"\\\\\\n' and Copy.flag\n"
      "  and Copy['not id'] == 3 and Copy.f == nil and Copy.self == nil and Extra == 5\n"
      "G1 = 'g' assert(LuaDumpGlobals('" + globals + "'))\n";
  ASSERT_TRUE(state->DoString(script.c_str())) << (g_luaStateErrors.empty() ? "" : g_luaStateErrors[0]);
  EXPECT_TRUE(state->GetGlobal("okRaw").GetBoolean());
  EXPECT_TRUE(state->GetGlobal("missing").IsNil());
  EXPECT_TRUE(state->GetGlobal("message").IsString());
  EXPECT_TRUE(state->GetGlobal("okDump").GetBoolean());
  const std::string text = ReadFileBytes(globals);
  EXPECT_NE(text.find("G1 = \"g\"\n"), std::string::npos);
  // A state without libraries loads the dump, so the file may contain only plain assignments that
  // call nothing.
  luaplus::LuaState* reader = Make(false);
  EXPECT_TRUE(reader->DoString(text.c_str()));
  EXPECT_STREQ(reader->GetGlobal("G1").GetString(), "g");
}

}  // namespace
