/*
 * Loads a table of named constants and checks which entries survive and when a lookup falls back
 * to its default. Both getters read the shared instance that LoadData fills, so the file must be
 * written before the load, and a second load replaces what the first one held.
 */
#include "script/script_constants.h"

#include "tests/script/script_fixture.h"

namespace {

using script::GetConstantFloat;
using script::GetConstantString;

TEST_F(ScriptTest, ConstantsKeepEntriesThatGiveAValue) {
  std::string longText(2000, 'L');
  Write("infos/constants.lua",
        "Constants = {\n"
        "  { Name = 'SHOW_HINT_TIME', Data = 2.5 },\n"
        "  { Name = 'CURSOR', ValueStr = 'hand' },\n"
        "  { Name = 'EMPTY_TEXT', ValueStr = '' },\n"
        "  { Name = 'ONLY_NAME' },\n"
        "  { Name = 'dup', Data = 1 },\n"
        "  { Name = 'DUP', Data = 2 },\n"
        "  { Name = 'TEXT_DATA', Data = 'x' },\n"
        "  { Name = 'NUMBER_TEXT', ValueStr = 7 },\n"
        "  'not a table',\n"
        "  { ValueStr = 'no name' },\n"
        "  { Name = 'LONG', ValueStr = '" + longText + "' },\n"
        "}\n");
  script::ScriptConstants::Instance().LoadData();
  EXPECT_FLOAT_EQ(GetConstantFloat("SHOW_HINT_TIME", 9), 2.5f);
  EXPECT_STREQ(GetConstantString("show_hint_time", "default"), "");
  EXPECT_STREQ(GetConstantString("CURSOR", "default"), "hand");
  // The default is for names with no kept entry. CURSOR has an entry with text alone, so its
  // number reads as 0 and not 9.
  EXPECT_FLOAT_EQ(GetConstantFloat("CURSOR", 9), 0.0f);
  EXPECT_STREQ(GetConstantString("EMPTY_TEXT", "default"), "");
  EXPECT_FLOAT_EQ(GetConstantFloat("ONLY_NAME", 9), 9.0f);
  EXPECT_STREQ(GetConstantString("ONLY_NAME", "default"), "default");
  // Names match without regard to case, and the first of two equal names wins.
  EXPECT_FLOAT_EQ(GetConstantFloat("DUP", 9), 1.0f);
  // A value of the wrong type still keeps the entry, but reads as zero here and as empty text for
  // NUMBER_TEXT.
  EXPECT_FLOAT_EQ(GetConstantFloat("TEXT_DATA", 9), 0.0f);
  EXPECT_STREQ(GetConstantString("NUMBER_TEXT", "default"), "");
  // Of the 2000 characters written, the first 1023 are kept.
  EXPECT_EQ(std::string(GetConstantString("LONG", "")), std::string(1023, 'L'));
  EXPECT_TRUE(At(MSG_WARNING).empty());

  // A missing file empties the constants: every lookup answers its default.
  ASSERT_EQ(std::remove("infos/constants.lua"), 0);
  log_.Clear();
  script::ScriptConstants::Instance().LoadData();
  EXPECT_FLOAT_EQ(GetConstantFloat("SHOW_HINT_TIME", 9), 9.0f);
  EXPECT_TRUE(log_.Contains("Unable to load Script from infos/constants.lua!"));
}

}  // namespace
