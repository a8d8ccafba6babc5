/*
 * Reads minigame tables from short Lua texts and checks which entries are kept, how each key is
 * converted and what stands in for a key that is absent or of the wrong type. Inputs that should
 * log nothing go through ReadWithoutFaults, while the clamping cases use data_.Read because each
 * must log one line. Parameters get the closest look, since they are merged from one text key and
 * a run of numbered pairs.
 */
#include "hom/data/minigame_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log.h"
#include "tests/hom/data/data_table_fixture.h"

namespace {

using hom::MinigameData;
using hom::MinigameInfo;

using MinigameDataTest = DataTableTest;

TEST_F(MinigameDataTest, ANameAndATypeAloneGiveTheDefaults) {
  auto table = ReadWithoutFaults<MinigameData>(R"({
    { Name = "Lock", Type = "combilock" },
    { Name = "NoType", Room = "Hall" },
    { Type = "jigsaw" },
    { Name = "Numbered", Type = 5 },
  })");
  // Three entries fall out: one has no Type, one no Name, and "Numbered" gives its Type as a
  // number where a text is required.
  EXPECT_EQ(table->Count(), 1);
  const MinigameInfo* lock = table->Find("LOCK");
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->Type, "combilock");
  EXPECT_EQ(lock->ItemC, 0);
  EXPECT_EQ(lock->Rounds, 1);
  EXPECT_EQ(lock->ClearTooltip, -9999);
  EXPECT_FLOAT_EQ(lock->WinDelay, -1.0f);
  EXPECT_EQ(lock->EndDelayFX, "default");
  EXPECT_EQ(lock->Room, "");
  EXPECT_EQ(lock->OnClose, "");
  EXPECT_FALSE(lock->ClickContinue || lock->FastSkip || lock->ClearMouseItem ||
               lock->DisableGenericSound || lock->DisableTouchScroll || lock->DisableSaveData);
  EXPECT_EQ(lock->Parameters.Count(), 0u);
}

TEST_F(MinigameDataTest, KeysOfTheirLuaTypeReplaceTheDefaults) {
  auto table = ReadWithoutFaults<MinigameData>(R"({
    { Name = "Gems", Type = "match3", Room = "Hall", ItemList = "gems", ItemC = 6, Rounds = 3,
      OnClose = "SET_KEYWORD[gems_done]", ClearTooltip = 2, EndDelayFX = "sparkle",
      WinDelay = 0.5, FastSkip = true, DisableSaveData = 1, ClickContinue = 0,
      StatusItem = "status[x]", HintVideo = 7 },
  })");
  const MinigameInfo* gems = table->Find("gems");
  ASSERT_NE(gems, nullptr);
  EXPECT_EQ(gems->Room, "Hall");
  EXPECT_EQ(gems->ItemList, "gems");
  EXPECT_EQ(gems->ItemC, 6);
  EXPECT_EQ(gems->Rounds, 3);
  // Action text is stored as written, brackets included; reading the table does not take it apart.
  EXPECT_EQ(gems->OnClose, "SET_KEYWORD[gems_done]");
  EXPECT_EQ(gems->ClearTooltip, 2);
  EXPECT_EQ(gems->EndDelayFX, "sparkle");
  EXPECT_FLOAT_EQ(gems->WinDelay, 0.5f);
  EXPECT_TRUE(gems->FastSkip);
  EXPECT_TRUE(gems->DisableSaveData);  // a number other than 0 reads as true
  EXPECT_FALSE(gems->ClickContinue);
  EXPECT_EQ(gems->StatusItem, "status[x]");
  EXPECT_EQ(gems->HintVideo, "");  // a number where a text is read gives the default
}

TEST_F(MinigameDataTest, ParametersComeFromTheTextThenTheNumberedPairsUpToTheFirstGap) {
  // One parameter read in both ways: the integer drops the fraction toward zero, so 2.5 gives 2
  // and -2.7 gives -2.
  struct Number {
    const char* name;
    float value;
    int integer;
  };
  const struct {
    const char* keys;
    std::vector<Number> numbers;
    // Covers parameters of every kind, whereas numbers lists the numeric ones: the last row has
    // mode, sync, size and level, so 4, but two numbers.
    size_t count;
  } cases[] = {
      {"Param1 = 'speed', Value1 = 2.5, Param2 = 'count', Value2 = 3",
       {{"speed", 2.5f, 2}, {"count", 3.0f, 3}}, 2},
      {"Param1 = 'speed'", {{"speed", 0.0f, 0}}, 1},
      {"Param1 = 'drift', Value1 = -2.7", {{"drift", -2.7f, -2}}, 1},
      // A gap ends the pairs: Param3 is never read.
      {"Param1 = 'a', Value1 = 1, Param3 = 'c', Value3 = 3", {{"a", 1.0f, 1}}, 1},
      {"Param1 = '', Param2 = 'b', Value2 = 2", {}, 0},
      // A numeric name counts as missing and ends them at once.
      {"Param1 = 7, Value1 = 1, Param2 = 'b', Value2 = 2", {}, 0},
      // The first value of a name stays, the text's before the pairs'.
      {"Param1 = 'a', Value1 = 1, Param2 = 'A', Value2 = 2", {{"a", 1.0f, 1}}, 1},
      {"Parameters = 'speed[4]', Param1 = 'speed', Value1 = 9", {{"speed", 4.0f, 4}}, 1},
      {"Parameters = \"mode['hard'], sync, size[1.5]\", Param1 = 'level', Value1 = 2",
       {{"size", 1.5f, 1}, {"level", 2.0f, 2}}, 4},
  };
  // All cases go into one table, each named after its index so that it can be found again below.
  // Lua accepts the comma left after the last entry.
  std::string lua = "{";
  for (size_t i = 0; i < std::size(cases); ++i) {
    lua += " { Name = 'case" + std::to_string(i) + "', Type = 't', " + cases[i].keys + " },";
  }
  auto table = ReadWithoutFaults<MinigameData>(lua + " }");
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].keys);
    const MinigameInfo* info = table->Find("case" + std::to_string(i));
    ASSERT_NE(info, nullptr);
    const num::ParamSet& parameters = info->Parameters;
    EXPECT_EQ(parameters.Count(), cases[i].count);
    for (const Number& number : cases[i].numbers) {
      SCOPED_TRACE(number.name);
      // The fallback of -100 occurs in no case, so a missing parameter cannot pass for a present
      // one: "speed" without a Value1 must read as 0.
      EXPECT_FLOAT_EQ(parameters.GetFloat(number.name, -100.0f), number.value);
      EXPECT_EQ(parameters.GetInt(number.name, -100), number.integer);
    }
  }
  // Named by index, this is the last row above; a row inserted before it would shift the name.
  const num::ParamSet& mixed = table->Find("case8")->Parameters;
  EXPECT_EQ(mixed.GetString("mode", ""), "hard");
  EXPECT_TRUE(mixed.GetBool("sync", false));
}

TEST_F(MinigameDataTest, HostileRoundAndItemCountsAreClampedWithOneLineEach) {
  const struct {
    const char* keys;
    // The key a row does not write keeps its default, ItemC 0 or Rounds 1, so clamping one count
    // leaves the other alone.
    int itemC, rounds;
    const char* line;
  } cases[] = {
      // An automatic picture swap or a Simon says counts its rounds from these; a find list loops
      // over its items.
      {"Rounds = -2147483648", 0, 0, "minigame game: \"Rounds\" -2147483648 is outside 0 to 1000; using 0"},
      {"Rounds = 2147483647", 0, 1000, "minigame game: \"Rounds\" 2147483647 is outside 0 to 1000; using 1000"},
      {"ItemC = -2147483648", 0, 1, "minigame game: \"ItemC\" -2147483648 is outside 0 to 1000; using 0"},
      {"ItemC = 1e300", 1000, 1, "minigame game: \"ItemC\" 1e+300 is outside 0 to 1000; using 1000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    // The counts below are per case; without clearing, the second case would also see the line of
    // the first.
    log_.Clear();
    auto table = data_.Read<MinigameData>(std::string("{ { Name = 'game', Type = 'simonsays', ") + c.keys + " } }");
    const MinigameInfo* game = table->Find("game");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->ItemC, c.itemC);
    EXPECT_EQ(game->Rounds, c.rounds);
    // Both counts must be 1: the case logs a single bad-data line, and that line has the expected
    // text. The number appears there as read, so 1e300 is shown as 1e+300 and not as the 1000 used
    // in its place.
    EXPECT_EQ(log_.Count(MSG_BADDATA, ""), 1);
    EXPECT_EQ(log_.Count(MSG_BADDATA, std::string("infos/minigames.lua: ") + c.line), 1);
  }
  // Real counts read as written.
  auto table = ReadWithoutFaults<MinigameData>("{ { Name = 'game', Type = 'ho_normal', Rounds = 3, ItemC = 8 } }");
  ASSERT_NE(table->Find("game"), nullptr);
  EXPECT_EQ(table->Find("game")->Rounds, 3);
  EXPECT_EQ(table->Find("game")->ItemC, 8);
}

TEST_F(MinigameDataTest, AMissingFileLeavesTheTableEmpty) {
  // No file is written first, so Read logs its error once and the table still answers lookups,
  // with null.
  MinigameData table;
  table.Read();
  EXPECT_EQ(table.Count(), 0);
  EXPECT_EQ(table.Find("Lock"), nullptr);
  EXPECT_EQ(log_.Count(MSG_ERROR, "Unable to load Script from infos/minigames.lua!"), 1);
}

}  // namespace
