/*
 * Loads combination sets from Lua files and checks what is kept, what is skipped and what is
 * logged. Each test writes its own files, loads them into a local set and then compares the
 * entries with the log lines captured by the fixture. Loads add to the set, so results depend on
 * what earlier loads in the same test left there.
 */
#include "core/combination.h"

#include "core/random.h"
#include "tests/script/script_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// The state cache may keep states by file name across tests, so each test uses its own names.
TEST_F(ScriptTest, CombinationsAreReadInFileOrderAndBadEntriesSkipped) {
  // Of the five entries only the first and last are usable. The second is not a table, the third
  // has a single position and the fourth has no elements. The last lacks a name, and its StartIdx
  // of 6 lies outside positions 0 to 5.
  Write("combo_read.lua",
        "Combinations = {\n"
        "  { Name = \"Left\", Positions = 10, StartIdx = 3, Combination = { 5, 2.7, \"x\", 8 } },\n"
        "  5,\n"
        "  { Name = \"Tiny\", Positions = 1, Combination = { 1 } },\n"
        "  { Name = \"Blank\", Positions = 12, Combination = {} },\n"
        "  { Positions = 6, StartIdx = 6, Combination = { 1, 2 } },\n"
        "}\n");
  CRandSeed(11);
  // Seeding twice with the same number lets the test foresee the start that the last entry draws.
  // This matches only if that entry makes the first draw of the load, so the earlier entries must
  // not use the generator.
  const int randomStart = CRand() % 6;
  CRandSeed(11);
  num::CombinationSet set;
  log_.Clear();
  ASSERT_TRUE(set.Load("combo_read.lua"));

  ASSERT_EQ(set.GetCount(), 2);
  const num::Combination* left = set.Get(0);
  EXPECT_EQ(set.Find("LEFT"), left);
  EXPECT_EQ(left->GetPositions(), 10);
  // From { 5, 2.7, "x", 8 } the string is dropped and 2.7 is cut to 2, leaving 5, 2, 8; the 8
  // therefore sits at index 2.
  EXPECT_EQ(left->GetCount(), 3);
  EXPECT_EQ(left->GetValue(1), 2);
  EXPECT_EQ(left->GetValue(2), 8);
  EXPECT_EQ(left->GetCurrent(), 3);
  EXPECT_EQ(left->GetProgress(), 0);
  const num::Combination* unnamed = set.Get(1);
  EXPECT_EQ(unnamed->GetName().rfind("combination_item_", 0), 0u);
  EXPECT_EQ(unnamed->GetCurrent(), randomStart);

  // The logged index is the one-based place in the Lua table, not the place in the set: entry 5 is
  // what Get(1) returns.
  EXPECT_EQ(At(MSG_COMMENT), Lines({"Read combination index 1 with 10 positions and 3 elements",
                                    "Read combination index 5 with 6 positions and 2 elements"}));
  // Entry 2, the plain number, is passed over without a warning.
  EXPECT_EQ(At(MSG_WARNING), Lines({"Could not read combination index 3 !!",
                                    "Could not read combination index 4 !!"}));
  // At() cuts the source prefix off, so the raw lines are needed to check it.
  for (const LogCapture::Line& line : log_.Lines()) {
    if (line.text.find("combination index") != std::string::npos) {
      EXPECT_EQ(line.text.rfind(".\\combination.cpp(", 0), 0u) << line.text;
    }
  }
}

TEST_F(ScriptTest, ASecondLoadAppends) {
  Write("combo_first.lua",
        "Combinations = { { Name = \"Dial\", Positions = 10, Combination = { 4 } } }\n");
  Write("combo_second.lua",
        "Combinations = { { Name = \"dial\", Positions = 8, Combination = { 7, 1 } },\n"
        "                 { Name = \"Other\", Positions = 8, Combination = { 3 } } }\n");
  num::CombinationSet set;
  ASSERT_TRUE(set.Load("combo_first.lua"));
  ASSERT_TRUE(set.Load("combo_second.lua"));
  ASSERT_EQ(set.GetCount(), 3);
  // Names may repeat across files and differ in case; both entries stay and the lookup returns the
  // earlier one.
  EXPECT_EQ(set.Find("DIAL"), set.Get(0));
  EXPECT_EQ(set.Get(1)->GetPositions(), 8);
  EXPECT_EQ(set.Find("other"), set.Get(2));

  // A later file without the table fails but keeps what the set holds.
  Write("combo_none.lua", "Something = {}\n");
  log_.Clear();
  EXPECT_FALSE(set.Load("combo_none.lua"));
  EXPECT_EQ(set.GetCount(), 3);
  EXPECT_EQ(At(MSG_WARNING),
            Lines({"Could not find table header 'Combinations' from file combo_none.lua !!"}));
}

TEST_F(ScriptTest, CombinationLoadFailures) {
  num::CombinationSet set;
  log_.Clear();
  EXPECT_FALSE(set.Load("combo_missing.lua"));
  // The script cache reports the file first.
  ASSERT_FALSE(At(MSG_ERROR).empty());
  EXPECT_EQ(At(MSG_ERROR).back(), "Could not load combination set from file combo_missing.lua !!");

  Write("combo_notable.lua", "Combinations = 3\n");
  log_.Clear();
  EXPECT_FALSE(set.Load("combo_notable.lua"));
  // A number under the expected name is reported just as a missing table is.
  EXPECT_EQ(At(MSG_WARNING),
            Lines({"Could not find table header 'Combinations' from file combo_notable.lua !!",
                   "No combinations loaded from file combo_notable.lua !!"}));

  Write("combo_empty.lua", "Combinations = { { Positions = 0, Combination = { 1 } }, \"x\" }\n");
  log_.Clear();
  EXPECT_FALSE(set.Load("combo_empty.lua"));
  // Zero positions earn a warning, while the string entry after it is skipped silently.
  EXPECT_EQ(At(MSG_WARNING), Lines({"Could not read combination index 1 !!",
                                    "No combinations loaded from file combo_empty.lua !!"}));

  Write("combo_broken.lua", "Combinations = { {\n");
  log_.Clear();
  EXPECT_FALSE(set.Load("combo_broken.lua"));
  // The script cache reports the file first.
  ASSERT_FALSE(At(MSG_ERROR).empty());
  EXPECT_EQ(At(MSG_ERROR).back(), "Could not load combination set from file combo_broken.lua !!");
  EXPECT_EQ(set.GetCount(), 0);
}

}  // namespace
