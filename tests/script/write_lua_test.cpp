/*
 * Checks the writer that produces Lua source files, both by exact bytes and by loading the result
 * back through a StateHolder. A writer is opened once, receives nested tables and fields, and puts
 * the finished file in place on Close. Names, indentation and trailing commas must form valid Lua,
 * and text must survive escaping. Some tests read the file after Close because the content is not
 * under its final name earlier.
 */
#include "script/write_lua.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "script/state_holder.h"
#include "tests/script/script_fixture.h"

namespace {

using Lines = std::vector<std::string>;

TEST_F(ScriptTest, WriterProducesTheLoadingFileExactly) {
  {
    WriteLua writer;
    ASSERT_TRUE(writer.Open("loading.lua"));
    writer.BeginTable("Loading");
    writer.WriteInt("Units", 12);
    // The argument tells whether the table is nested: false ends a top-level table with a blank
    // line, true ends an inner one with a comma.
    writer.EndTable(false);
    EXPECT_TRUE(writer.Close());
  }
  EXPECT_EQ(ReadFileBytes("loading.lua"), "Loading = \n{ \n   Units = 12,\n}\n\n");
}

TEST_F(ScriptTest, WriterFieldForms) {
  {
    WriteLua writer;
    ASSERT_TRUE(writer.Open("forms.lua"));
    writer.BeginTable("Forms");
    writer.WriteFloat("One", 1.0f);
    // Floats are written with six decimals, so 0.1234567 is rounded to 0.123457 and digits beyond
    // that are lost.
    writer.WriteFloat("Small", 0.1234567f);
    writer.WriteFloat("Neg", -2.0f);
    writer.WriteVec2("Pos", Vec2(0.5f, 2.0f));
    writer.WriteVec4("Color", Vec4(1.0f, 0.5f, 0.0f, 1.0f));
    writer.WriteString("Quote", "say \"hi\"");
    writer.WriteString("Path", "gfx\\rooms\\a.png");
    writer.BeginTable("");
    // PrintLine adds the indent and the line end itself; Printf adds neither, so the next call
    // passes both. The two lines must come out aligned.
    writer.PrintLine("%i,", 7);
    writer.Printf("%s%i,\n", writer.Indent().c_str(), 8);
    writer.EndTable(true);
    writer.EndTable(false);
    writer.EndTable(false);  // more ends than begins: the indent stays at 0
    writer.Close();
  }
  EXPECT_EQ(ReadFileBytes("forms.lua"),
            "Forms = \n"
            "{ \n"
            "   One = 1.000000,\n"
            "   Small = 0.123457,\n"
            "   Neg = -2.000000,\n"
            "   Pos = { 0.500000, 2.000000 },\n"
            "   Color = { 1.000000, 0.500000, 0.000000, 1.000000 },\n"
            "   Quote = \"say \\\"hi\\\"\",\n"
            "   Path = \"gfx/rooms/a.png\",\n"
            "   { \n"
            "      7,\n"
            "      8,\n"
            "   }, \n"
            "}\n\n"
            "}\n\n");
}

TEST_F(ScriptTest, WrittenFileLoadsBackWithEqualValues) {
  const std::string tricky = "quote \" back\\slash\nline\r\ntab\tbell\x07 end";
  {
    WriteLua writer;
    ASSERT_TRUE(writer.Open("round.lua"));
    writer.BeginTable("Round");
    writer.WriteString("Text", tricky);
    // Wide text is stored as UTF-8: the accented letter becomes two bytes and the emoji four,
    // whether wchar_t holds it as one unit or as a surrogate pair.
    writer.WriteWideString("Wide", L"caf\u00e9 \U0001F600");
    writer.WriteInt("Count", -42);
    writer.WriteFloat("Ratio", 0.75f);
    writer.WriteVec2("Size", Vec2(0.25f, 4.0f));
    // Infinity and NaN need a form that Lua can evaluate. The usual printed words inf and nan
    // would be read as unset globals and give nil.
    writer.WriteVec2("Far", Vec2(INFINITY, -INFINITY));
    writer.WriteFloat("Undefined", -NAN);
    writer.BeginTable("Inner");
    writer.WriteVec4("Color", Vec4(1.0f, 0.5f, 0.0f, 1.0f));
    writer.EndTable(true);
    writer.EndTable(false);
    writer.Close();
  }
  script::StateHolder holder;
  ASSERT_TRUE(holder.Load("round.lua"));
  const script::LuaObject round = holder.FindObject("Round");
  // Backslashes become forward slashes by design; everything else comes back unchanged.
  EXPECT_EQ(script::GetString(round, "Text", ""), "quote \" back/slash\nline\r\ntab\tbell\x07 end");
  EXPECT_EQ(script::GetString(round, "Wide", ""), "caf\xC3\xA9 \xF0\x9F\x98\x80");
  EXPECT_EQ(script::GetInt(round, "Count", 0), -42);
  EXPECT_FLOAT_EQ(script::GetFloat(round, "Ratio", 0), 0.75f);
  EXPECT_EQ(script::GetVec2(round, "Size", Vec2()).x, 0.25f);
  const Vec2 far = script::GetVec2(round, "Far", Vec2());
  EXPECT_TRUE(std::isinf(far.x) && far.x > 0 && std::isinf(far.y) && far.y < 0);
  EXPECT_TRUE(std::isnan(script::GetFloat(round, "Undefined", 0)));
  // The inner table is reached through its field, which shows that nesting also survives the round
  // trip.
  const Vec4 color = script::GetVec4(script::GetField(round, "Inner"), "Color", Vec4());
  EXPECT_EQ(color.y, 0.5f);
  EXPECT_EQ(color.w, 1.0f);
}

TEST_F(ScriptTest, ATextLiteralReadsBackByteForByteBackslashesIncluded) {
  // Unlike WriteString, WriteText keeps backslashes. The sample ends in one because, left
  // unescaped, it would swallow the closing quote; it also holds a carriage return and control
  // bytes.
  const std::string code = "Say(\"a\\\\b\\n\") -- \"q\"\n\r\x01\x7f\\";
  {
    WriteLua writer;
    ASSERT_TRUE(writer.Open("literal.lua"));
    writer.BeginTable("Round");
    writer.WriteText("Code", code);
    writer.EndTable(false);
    ASSERT_TRUE(writer.Close());
  }
  script::StateHolder holder;
  ASSERT_TRUE(holder.Load("literal.lua"));
  EXPECT_EQ(script::GetString(holder.FindObject("Round"), "Code", ""), code);
  // The quotes are part of the result, and each backslash or quote inside gains one backslash.
  EXPECT_EQ(WriteLua::Literal("a\\b\"c"), "\"a\\\\b\\\"c\"");
}

TEST_F(ScriptTest, WriterOpensOnceAndIgnoresWritesWhileClosed) {
  {
    WriteLua unopened;
    unopened.BeginTable("T");
    unopened.WriteInt("x", 1);
    unopened.EndTable(false);
    // Writes before Open are dropped without harm, and Close reports that no file was finished.
    EXPECT_FALSE(unopened.Close());
  }
  {
    WriteLua writer;
    EXPECT_FALSE(writer.Open("no/such/folder/x.lua"));
    EXPECT_EQ(At(MSG_WARNING), Lines{"Unable to open WriteLua file at no/such/folder/x.lua"});
    writer.WriteInt("x", 1);
    log_.Clear();
    // A failed Open still uses up the writer: a second attempt is refused even though this path
    // could be written.
    EXPECT_FALSE(writer.Open("x.lua"));
    EXPECT_EQ(At(MSG_WARNING), Lines{"WriteLua file already open: unable to open at x.lua"});
  }
  {
    WriteLua writer;
    ASSERT_TRUE(writer.Open("once.lua"));
    writer.WriteInt("x", 1);
    writer.Close();
    writer.WriteInt("y", 2);
    // Closing does not make the writer reusable either. Had this call opened the file again, the
    // content compared below could be lost.
    EXPECT_FALSE(writer.Open("once.lua"));
  }
  EXPECT_EQ(ReadFileBytes("once.lua"), "x = 1,\n");
}

TEST_F(ScriptTest, WriterReplacesTheOldFileOnlyWhenDone) {
  Write("save.lua", "Old = 1\n");
  WriteLua writer;
  ASSERT_TRUE(writer.Open("save.lua"));
  writer.BeginTable("New");
  writer.EndTable(false);
  EXPECT_EQ(ReadFileBytes("save.lua"), "Old = 1\n");  // still the previous file while writing
  ASSERT_TRUE(writer.Close());
  EXPECT_EQ(ReadFileBytes("save.lua"), "New = \n{ \n}\n\n");
  // Close must also leave no temporary file beside the finished one.
  std::ifstream temp("save.lua.tmp");
  EXPECT_FALSE(temp.good());
}

}  // namespace
