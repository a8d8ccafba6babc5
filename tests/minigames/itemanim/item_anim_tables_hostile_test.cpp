// The item-animation tables given hostile numbers: each time, speed, turn count and type is held
// to its range with one BADDATA line naming the file, the record and the key, and a number that is
// not finite keeps the default; the record is still made.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/bounded_number.h"
#include "core/log.h"
#include "minigames/itemanim/hom_minigame_flyanim.h"
#include "minigames/itemanim/hom_minigame_indicatoranim.h"
#include "minigames/itemanim/hom_minigame_layoutrecipeanim.h"
#include "minigames/itemanim/hom_minigame_splineanim.h"
#include "minigames/itemanim/item_anim_conventions.h"
#include "tests/support/data_folder.h"
#include "tests/support/log_capture.h"

namespace {

// Each case feeds one small Lua table through folder_ and reads back both the record and the
// captured log. The value and its report are checked together, so a number held to its range
// silently fails just as a wrong number does.
class ItemAnimTablesHostileTest : public ::testing::Test {
 protected:
  LogCapture log_;
  DataFolder folder_;
};

struct ItemAnimHostileCase {
  const char* key;
  // Pasted unquoted into the table text, so it is evaluated as a Lua expression: 1/0 gives
  // infinity and 0/0 gives not-a-number, neither of which can be written as a literal.
  const char* value;
  double expected;
};

TEST_F(ItemAnimTablesHostileTest, FlyMovesHoldTheirTimesAndTurns) {
  // Both outcomes appear for the same key: an infinite Duration falls back to 0.5, while -1e30 is
  // finite and so is held to the lower end, -3600. The turn counts lie at or beyond the 32-bit
  // limits, where a plain conversion to int could overflow before the range is applied.
  const ItemAnimHostileCase cases[] = {{"Duration", "1/0", 0.5},         {"Duration", "-1e30", -3600.0},
                               {"Delay", "0/0", 0.1},            {"RotationCount", "3e9", 1000.0},
                               {"RotationCount", "-2147483648", -1000.0}};
  for (const ItemAnimHostileCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value);
    log_.Clear();
    const auto table = folder_.Read<hom::FlyAnimData>(std::string("{ { Name = 'in', ") + c.key + " = " + c.value + " } }");
    const hom::FlyAnimInfo* record = table->Find("in");
    ASSERT_NE(record, nullptr);
    const std::string key = c.key;
    // The last branch takes any other key as RotationCount, so a case with a new key needs a
    // branch of its own here.
    const double read = key == "Duration" ? record->Duration : key == "Delay" ? record->Delay : record->RotationCount;
    // Both sides are narrowed to float because a default such as 0.1 differs between float and
    // double.
    EXPECT_FLOAT_EQ(static_cast<float>(read), static_cast<float>(c.expected));
    EXPECT_EQ(log_.Count(MSG_BADDATA, "infos/flyanim.lua: in: \"" + key + "\""), 1);
  }
}

TEST_F(ItemAnimTablesHostileTest, SplineMovesHoldTheirSpeedsTurnsAndWaypointType) {
  const ItemAnimHostileCase cases[] = {{"Speed", "1e30", minigames::kMaxItemAnimSpeed},
                               {"FoundSpeed", "-1/0", 0.1},
                               {"FoundRotationCount", "2147483647", minigames::kMaxItemAnimTurns},
                               {"WaypointType", "1e30", num::kMaxDataId}};
  for (const ItemAnimHostileCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value);
    log_.Clear();
    const auto table =
        folder_.Read<hom::SplineAnimData>(std::string("{ { Name = 'wander', ") + c.key + " = " + c.value + " } }");
    const hom::SplineAnimInfo* record = table->Find("wander");
    ASSERT_NE(record, nullptr);
    const std::string key = c.key;
    // WaypointType is the fallback of this chain; a further key must be named before it.
    const double read = key == "Speed"                ? record->Speed
                        : key == "FoundSpeed"         ? record->FoundSpeed
                        : key == "FoundRotationCount" ? record->FoundRotationCount
                                                      : record->WaypointType;
    EXPECT_FLOAT_EQ(static_cast<float>(read), static_cast<float>(c.expected));
    EXPECT_EQ(log_.Count(MSG_BADDATA, "infos/splineanim.lua: wander: \"" + key + "\""), 1);
  }
}

TEST_F(ItemAnimTablesHostileTest, IndicatorsAndLayoutRecipesHoldTheirTimesTypesAndRatios) {
  log_.Clear();
  // Two bad keys in one record: the finite 1e30 is held to the maximum and 0/0 leaves the default
  // 1.0. The count below leaves out the key, so it covers both lines.
  const auto indicators = folder_.Read<hom::IndicatorAnimData>(
      "{ { Name = 'locks', ShowDuration = 1e30, HideDuration = 0/0, Item = 'lamp' } }");
  const hom::IndicatorAnimInfo* locks = indicators->Find("locks");
  ASSERT_NE(locks, nullptr);
  EXPECT_FLOAT_EQ(locks->ShowDuration, minigames::kMaxItemAnimSeconds);
  EXPECT_FLOAT_EQ(locks->HideDuration, 1.0f);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "infos/indicator_anim.lua: locks: "), 2);

  log_.Clear();
  // Records of the same name are gathered into one recipe with an entry each, in table order. Both
  // Type values are out of range, one at each end, hence two reports under the name r; the second
  // record gives no CorrectRatio and so adds no report for it.
  const auto recipes = folder_.Read<hom::LayoutRecipeData>(
      "{ { Name = 'r', ResultAction = 'show', Type = -1e30, CorrectRatio = 0/0 }, { Name = 'r', Type = 3e9 } }");
  const hom::LayoutRecipeInfo* recipe = recipes->Find("r");
  ASSERT_NE(recipe, nullptr);
  ASSERT_EQ(recipe->entries.size(), 2u);
  EXPECT_EQ(recipe->entries[0].Type, -num::kMaxDataId);
  EXPECT_FLOAT_EQ(recipe->entries[0].CorrectRatio, 0.0f);
  EXPECT_EQ(recipe->entries[1].Type, num::kMaxDataId);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "infos/layoutrecipes.lua: r: \"Type\""), 2);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "infos/layoutrecipes.lua: r: \"CorrectRatio\""), 1);
}

}  // namespace
