#include "platform/luaplus/lua_dialect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/luaplus/lua_object.h"
#include "platform/luaplus/lua_state.h"

namespace {

std::vector<std::string> g_errors;

void CollectError(const char* message) { g_errors.emplace_back(message); }

class DialectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_errors.clear();
    luaplus::SetErrorHandler(CollectError);
    state_ = luaplus::LuaState::Create(true);
    ASSERT_NE(state_, nullptr);
  }
  void TearDown() override {
    luaplus::LuaState::Destroy(state_);
    luaplus::SetErrorHandler(nullptr);
  }

  // Runs the snippet and returns the global "result".
  luaplus::LuaObject Evaluate(const std::string& code) {
    EXPECT_TRUE(state_->DoString(code.c_str())) << code << "\n"
                                                 << (g_errors.empty() ? "" : g_errors.back());
    return state_->GetGlobal("result");
  }

  luaplus::LuaState* state_ = nullptr;
};

struct Case {
  std::string code;
  double expected;
};

TEST_F(DialectTest, ContinueInEveryKindOfLoop) {
  const Case cases[] = {
      // numeric for
      {"s = 0 for i = 1, 10 do if i % 2 == 0 then continue end s = s + i end result = s", 25},
      // generic for
      {"s = 0 for _, v in ipairs({1, 2, 3, 4, 5}) do if v == 3 then continue end s = s + v end "
       "result = s",
       12},
      // while
      {"i, s = 0, 0 while i < 10 do i = i + 1 if i % 3 == 0 then continue end s = s + i end "
       "result = s",
       37},
      // repeat: continue goes on to the condition
      {"i, s = 0, 0 repeat i = i + 1 if i % 2 == 1 then continue end s = s + i until i >= 10 "
       "result = s",
       30},
      // repeat whose condition reads a local of the body
      {"i, s = 0, 0 repeat local j = i + 1 i = j if j == 2 then continue end s = s + j "
       "until j >= 5 result = s",
       13},
      // repeat with a local function and a local without value
      {"n = 0 repeat local function f() return n + 1 end local unused n = f() "
       "if n < 3 then continue end until n >= 5 and unused == nil result = n",
       5},
      // a repeat body's local reads the outer variable of its name before it is declared
      {"local n, i, s = 10, 0, 0 repeat i = i + 1 local n = n + i if i == 2 then continue end "
       "s = s + n until i >= 3 result = s",
       24},
      {"local x, i, s = 'o', 0, '' repeat i = i + 1 s = s .. x local x = 'i' "
       "if i == 1 then continue end until i >= 2 result = #s",
       2},
      // ... and a parameter or loop variable of that name inside the body is its own
      {"repeat local x = 2 local f = function(x) return x * 100 end for x = 5, 5 do "
       "result = x end result = result + f(3) + x continue until x == 2",
       307},
      // nested loops, each with its own continue
      {"s = 0 for i = 1, 3 do for j = 1, 3 do if j == 2 then continue end s = s + 10 * i + j end "
       "if i == 2 then continue end s = s + 100 end result = s",
       332},
      // continue and break in one loop
      {"s = 0 for i = 1, 10 do if i == 3 then continue end if i == 6 then break end s = s + i end "
       "result = s",
       12},
      // break of an inner loop leaves the outer loop running
      {"s = 0 for i = 1, 3 do for j = 1, 5 do if j == 2 then continue end if j == 4 then break end "
       "s = s + j end end result = s",
       12},
      // break of the outer loop from a body that uses continue
      {"s = 0 while true do s = s + 1 if s < 4 then continue end break end result = s", 4},
      // continue as a statement on its own line, followed by a semicolon
      {"s = 0\nfor i = 1, 4 do\n  if i == 1 then\n    continue;\n  end\n  s = s + i\nend\n"
       "result = s",
       9},
      // a closure inside the loop body keeps its own per-iteration local
      {"fs = {} for i = 1, 3 do local k = i * 2 fs[i] = function() return k end "
       "if i == 2 then continue end end result = fs[1]() + fs[2]() + fs[3]()",
       12},
      // continue used as an ordinary name is left alone
      {"continue = 5 t = {continue = 1} result = continue + t.continue", 6},
  };
  for (const Case& c : cases) {
    g_errors.clear();
    EXPECT_DOUBLE_EQ(Evaluate(c.code).GetNumber(), c.expected) << c.code;
  }
}

TEST_F(DialectTest, BitwiseOperatorsAndPrecedence) {
  const Case cases[] = {
      {"result = 5 & 3", 1},
      {"result = 5 | 3", 7},
      {"result = 5 ^^ 3", 6},
      {"result = 1 << 4", 16},
      {"result = 256 >> 4", 16},
      {"result = 16 << -2", 4},
      {"result = 1 << 64", 0},
      {"result = 6 & 3 | 8", 10},          // & binds tighter than |
      {"result = 5 ^^ 1 & 3", 4},          // & tighter than ^^
      {"result = 1 | 6 ^^ 3", 5},          // ^^ tighter than |
      {"result = 1 + 2 << 1", 6},          // arithmetic tighter than shifts
      {"result = 1 << 2 + 1", 8},
      {"result = 1 | 1 << 3", 9},          // shifts tighter than |
      {"result = (1 | 2 == 3) and 1 or 0", 1},   // comparison looser than |
      {"result = (3 & 1 < 2) and 1 or 0", 1},
      {"result = 2 ^ 3", 8},               // ^ stays the power
      {"result = 2 ^^ 3", 1},
      {"result = 2 ^ 2 ^^ 1", 5},
      {"result = -2 & 7", 6},
      {"result = 2.9 & 7", 2},             // operands truncate toward zero
      {"result = ('1' .. '2') | 1", 13},   // .. tighter; numeric strings convert
      {"t = {a = 1 | 2, [1 | 4] = 3} result = t.a + t[5]", 6},
      {"local function f(x) return x & 0xF end result = f(0x1234) + f(255 >> 4)", 19},
      {"x = 0 x = x | 1 << 3 result = x", 8},
      {"local t = {4} result = #t & 1 | t[1] >> 1", 3},
  };
  for (const Case& c : cases) {
    g_errors.clear();
    EXPECT_DOUBLE_EQ(Evaluate(c.code).GetNumber(), c.expected) << c.code;
  }
}

TEST_F(DialectTest, StandardFilesPassThroughUnchanged) {
  const char* sources[] = {
      "x = 1",
      "x = 'a|b&c' -- c & d << e\ny = 1 < 2 and 3 > 2",
      "s = [[ continue | & ]] --[==[ ^^ ]==] z = 2 ^ 3",
      "continue = 1 t = {continue = 2}",
      "\033Lua binary & stuff",
  };
  for (const char* source : sources) {
    const luaplus::DialectTranslation translation =
        luaplus::TranslateDialect(source, std::char_traits<char>::length(source));
    EXPECT_FALSE(translation.changed) << source;
    EXPECT_TRUE(translation.error.empty()) << source;
  }
}

TEST_F(DialectTest, ErrorsNameTheOriginalLine) {
  struct ErrorCase {
    const char* code;
    const char* expected;
  };
  const ErrorCase cases[] = {
      {"x = 1 & 2\ny = 3 | 4\nz = nil + 1", ":3: attempt to perform arithmetic"},
      {"x = 1 & 2\n\ncontinue\n", ":3: no loop to continue"},
      {"x = 1\ny = nil & 1", ":2: attempt to perform bitwise operation on a nil value"},
      {"for i = 1, 2 do\n  continue\nend\nx = = 1", ":4: unexpected symbol near '='"},
      {"x = 1 | 2\ny = 'open", ":2: unfinished string"},
      {"x = [[\n\n]] | 1\ny = ", ":4: unexpected symbol near '<eof>'"},
  };
  for (const ErrorCase& c : cases) {
    g_errors.clear();
    EXPECT_FALSE(state_->DoString(c.code)) << c.code;
    ASSERT_EQ(g_errors.size(), 1u) << c.code;
    EXPECT_NE(g_errors[0].find(c.expected), std::string::npos) << g_errors[0];
  }
}

// A source that ends inside a quoted text, in a block of exactly its size so that a read past
// its end is caught.
TEST_F(DialectTest, QuotedTextRunningIntoTheEndIsAnUnfinishedString) {
  const char* const cases[] = {"x = 1 | 2\ny = '\\", "x = 1 | 2\ny = \"abc\\", "x = 1 | 2\ny = 'abc"};
  for (const char* text : cases) {
    const std::vector<char> source(text, text + std::char_traits<char>::length(text));
    const luaplus::DialectTranslation translation =
        luaplus::TranslateDialect(source.data(), source.size());
    EXPECT_EQ(translation.error, "[string \"?\"]:2: unfinished string near '<eof>'") << text;
  }
}

// Builds "first op second op second ..." with count operators.
std::string Chain(const std::string& first, const std::string& op, const std::string& second,
                  int count) {
  std::string text = first;
  for (int i = 0; i < count; ++i) {
    text += " " + op + " " + second;
  }
  return text;
}

// Lua 5.3 reads a chain of one operator flat; so must the translation, however long the chain.
TEST_F(DialectTest, LongChainsOfOneOperatorLoad) {
  std::string powers = "1";
  for (int bit = 1; bit < 40; ++bit) {
    powers += " | " + std::to_string(1LL << bit);
  }
  const Case cases[] = {
      {"result = " + Chain("1", "|", "2", 199), 3},
      {"result = " + Chain("1", "|", "0", 20000) + " | 4", 5},
      {"result = " + powers, (1LL << 40) - 1},
      {"result = " + Chain("-1", "&", "-1", 300) + " & 6", 6},
      {"result = " + Chain("1", "^^", "1", 4999), 0},
      {"result = " + Chain("1", "^^", "1", 5000), 1},
      {"result = " + Chain("3", "<<", "0", 199) + " << 2", 12},
      {"result = " + Chain("1", "<<", "1", 62), 4611686018427387904.0},
      {"result = " + Chain("1", "<<", "1", 64), 0},
      {"result = " + Chain("4096", ">>", "1", 11) + " >> -3", 16},
      // Chains inside chains and beside other operators.
      {"result = " + Chain("1", "|", "2 & 3", 250) + " | 8 & 12", 11},
      {"result = (" + Chain("1", "|", "1 << 2", 200) + ") == 5 and 1 or 0", 1},
      {"t = {" + Chain("1", "&", "1", 30) + ", x = " + Chain("2", "^^", "2", 31) + "} "
       "result = t[1] + t.x", 1},
  };
  for (const Case& c : cases) {
    g_errors.clear();
    EXPECT_DOUBLE_EQ(Evaluate(c.code).GetNumber(), c.expected) << c.code.substr(0, 80);
  }
}

// The translation renames the locals of a repeat body that uses continue; Lua's messages about
// the translated text name them as the script does.
TEST_F(DialectTest, ErrorsNameRenamedLocalsAsTheScriptDoes) {
  struct ErrorCase {
    const char* code;
    const char* expected;
  };
  const ErrorCase cases[] = {
      {"local i = 0\nrepeat\n  local x = i\n  i = i + 1\n  if i < 3 then continue end\n"
       "  x x\nuntil i >= 3",
       ":6: '=' expected near 'x'"},
      {"repeat\n  local value, x10 = nil, 1\n  if x10 == 2 then continue end\n"
       "  x10 = value.field\nuntil true",
       ":4: attempt to index local 'value' (a nil value)"},
  };
  for (const ErrorCase& c : cases) {
    g_errors.clear();
    EXPECT_FALSE(state_->DoString(c.code)) << c.code;
    ASSERT_EQ(g_errors.size(), 1u) << c.code;
    EXPECT_NE(g_errors[0].find(c.expected), std::string::npos) << g_errors[0];
    EXPECT_EQ(g_errors[0].find("__rvl_"), std::string::npos) << g_errors[0];
  }
}

TEST_F(DialectTest, DeepNestingFailsCleanly) {
  std::string deep = "x = ";
  for (int i = 0; i < 5000; ++i) {
    deep += "(";
  }
  deep += "1 | 2";
  for (int i = 0; i < 5000; ++i) {
    deep += ")";
  }
  EXPECT_FALSE(state_->DoString(deep.c_str()));
  ASSERT_FALSE(g_errors.empty());
  EXPECT_NE(g_errors[0].find("too many syntax levels"), std::string::npos) << g_errors[0];
}

}  // namespace
