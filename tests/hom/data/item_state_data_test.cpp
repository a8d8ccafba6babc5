/*
 * Turns Lua texts into item state records and checks defaults, the path from keys to fields, and
 * two fields with rules of their own: keyword pairs and child rotations. A malformed keyword pair
 * does not stop the read but is logged as bad data, so those checks look at both the record and
 * the captured log. The two helpers turn pairs and expected messages into plain values for
 * comparison.
 */
#include "hom/data/item_state_data.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/log.h"
#include "tests/hom/data/data_table_fixture.h"

namespace {

using hom::ItemKeywordState;
using hom::ItemStateData;
using hom::ItemStateInfo;

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Standard pairs allow a whole list to be compared at once, order included, without an equality
// operator on ItemKeywordState.
Pairs PairsOf(const ItemStateInfo& state) {
  Pairs pairs;
  for (const ItemKeywordState& pair : state.KeywordStates) {
    pairs.emplace_back(pair.Keyword, pair.State);
  }
  return pairs;
}

// The piece is the text after trimming, so "x: ,y" is reported as x: and as y.
std::string Invalid(const std::string& piece, const std::string& name) {
  return "Invalid keyword-state set '" + piece + "' for ItemStateInfo " + name + " !!";
}

using ItemStateDataTest = DataTableTest;

// The duplicate's Duration of 2 must not reach the first record, which keeps 0.5. Rotation and the
// offsets default to -9999, so a state that sets them to 0 stays distinct from one that leaves
// them out.
TEST_F(ItemStateDataTest, AnEntryWithOnlyANameTakesTheDefaults) {
  const auto table = data_.Read<ItemStateData>(R"({
    {Name = "Closed"}, {Name = "closed", Duration = 2}, {Image = "nameless"} })");
  EXPECT_EQ(table->Count(), 1);
  const ItemStateInfo* state = table->Find("CLOSED");
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->Name, "Closed");
  EXPECT_EQ(state->Rotation, -9999);
  EXPECT_EQ(state->OffsetX, -9999);
  EXPECT_EQ(state->OffsetY, -9999);
  EXPECT_EQ(state->Duration, 0.5f);
  EXPECT_EQ(state->CorrectVolume, 0);
  // Joined with or, so a single flag that defaults to true fails the check.
  EXPECT_FALSE(state->IsCorrect || state->CanHint || state->DisableHint || state->CanDragX ||
               state->CanDragY || state->CanShakeAcc || state->PassiveState ||
               state->LinkRotation || state->LinkRotatePos || state->AllowMinigameClick ||
               state->DisableCombination);
  for (const num::ParamSet* set :
       {&state->DragParams, &state->CanDragPath, &state->CanDragRotate, &state->CanShake,
        &state->DragConstrains, &state->OnDragToVolumeDone, &state->SignalTransitions,
        &state->SignalActions, &state->ChildRotation}) {
    EXPECT_EQ(set->Count(), 0u);
  }
  EXPECT_TRUE(state->KeywordStates.empty());
  EXPECT_TRUE(state->Children.empty());
  EXPECT_EQ(log_.Count(MSG_BADDATA, ""), 0);
}

// The parameter sets all hold different names, so a key read into the wrong set fails. A set is
// written as name[number], name['text'] or a bare name, which reads as true. Image keeps its
// leading plus as written, and Rotation drops the fraction of 90.7.
TEST_F(ItemStateDataTest, EveryKeyReachesItsField) {
  const auto table = data_.Read<ItemStateData>(R"({ {
    Name = "door_open", Image = "+_open", Rotation = 90.7, OffsetX = -4, OffsetY = 6,
    Duration = 1.25, CorrectVolume = 3,
    LeftClick = "LeftClick", RightClick = "RightClick", AnimationEnd = "AnimationEnd",
    OnLeftClick = "OnLeftClick", OnChangeTo = "OnChangeTo", OnDragDone = "OnDragDone",
    OnDragRotate = "OnDragRotate", OnAnimEnd = "OnAnimEnd",
    IsCorrect = true, CanHint = true, DisableHint = true, CanDragX = true, CanDragY = true,
    CanShakeAcc = true, PassiveState = true, LinkRotation = true, LinkRotatePos = true,
    AllowMinigameClick = true, DisableCombination = 1,
    DragParams = "cursor['hand']", CanDragPath = "snap[2]", CanDragRotate = "min[10]",
    CanShake = "count[3]", DragConstrains = "noroom", OnDragToVolumeDone = "a[1]",
    SignalTransitions = "b[2]", SignalActions = "c[3]",
    Children = "lid, knob", ChildRotation = "lid[45]",
  } })");
  const ItemStateInfo* state = table->Find("door_open");
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->Image, "+_open");
  EXPECT_EQ(state->Rotation, 90);
  EXPECT_EQ(state->OffsetX, -4);
  EXPECT_EQ(state->OffsetY, 6);
  EXPECT_EQ(state->Duration, 1.25f);
  EXPECT_EQ(state->CorrectVolume, 3);
  const std::pair<const std::string&, const char*> strings[] = {
      {state->LeftClick, "LeftClick"},   {state->RightClick, "RightClick"},
      {state->AnimationEnd, "AnimationEnd"}, {state->OnLeftClick, "OnLeftClick"},
      {state->OnChangeTo, "OnChangeTo"}, {state->OnDragDone, "OnDragDone"},
      {state->OnDragRotate, "OnDragRotate"}, {state->OnAnimEnd, "OnAnimEnd"},
  };
  for (const auto& [field, key] : strings) EXPECT_EQ(field, key);
  EXPECT_TRUE(state->IsCorrect && state->CanHint && state->DisableHint && state->CanDragX &&
              state->CanDragY && state->CanShakeAcc && state->PassiveState &&
              state->LinkRotation && state->LinkRotatePos && state->AllowMinigameClick &&
              state->DisableCombination);
  EXPECT_EQ(state->DragParams.GetString("cursor", ""), "hand");
  EXPECT_EQ(state->CanDragPath.GetInt("snap", 0), 2);
  EXPECT_EQ(state->CanDragRotate.GetInt("min", 0), 10);
  EXPECT_EQ(state->CanShake.GetInt("count", 0), 3);
  EXPECT_TRUE(state->DragConstrains.GetBool("noroom", false));
  EXPECT_EQ(state->OnDragToVolumeDone.GetInt("a", 0), 1);
  EXPECT_EQ(state->SignalTransitions.GetInt("b", 0), 2);
  EXPECT_EQ(state->SignalActions.GetInt("c", 0), 3);
  EXPECT_EQ(state->Children, (std::vector<std::string>{"lid", "knob"}));
  EXPECT_EQ(state->ChildRotation.GetInt("lid", 0), 45);
}

// A piece needs exactly one colon with text on both sides. So "a:b:c, d:e" keeps d with e and logs
// a:b:c, while "x: ,y" keeps nothing and logs two pieces. Empty pieces between commas are skipped
// without a log line.
TEST_F(ItemStateDataTest, KeywordPairsAreKeywordColonStateAndOthersAreLoggedAndSkipped) {
  const struct {
    const char* keywords;
    Pairs pairs;
    std::vector<std::string> invalid;
  } cases[] = {
      {"door_open:open, lamp:on", {{"door_open", "open"}, {"lamp", "on"}}, {}},
      {" a : b ", {{"a", "b"}}, {}},
      {"door_open", {}, {"door_open"}},
      {"a:b:c, d:e", {{"d", "e"}}, {"a:b:c"}},
      {"x: ,y", {}, {"x:", "y"}},
      {" , ", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keywords);
    // The rows share one log, so lines left by the row before would spoil the count below.
    log_.Clear();
    const auto table = data_.Read<ItemStateData>(
        std::string(R"({ {Name = "lid", Image = "lid_img", Keywords = ")") + c.keywords + "\"} }");
    const ItemStateInfo* state = table->Find("lid");
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->Image, "lid_img");  // the rest of the entry loads
    EXPECT_EQ(PairsOf(*state), c.pairs);
    for (const std::string& piece : c.invalid) {
      EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "item_state_data", Invalid(piece, "lid")));
    }
    // The loop shows that the expected messages are present, and this count shows that there are
    // no others.
    EXPECT_EQ(log_.Count(MSG_BADDATA, ""), static_cast<int>(c.invalid.size()));
  }
}

// What counts is the parsed list and not the presence of the key: the second entry has a Children
// text that holds only a separator and yields no names, so its rotations are not read either.
TEST_F(ItemStateDataTest, ChildRotationIsReadOnlyWithChildren) {
  const auto table = data_.Read<ItemStateData>(R"({
    {Name = "a", ChildRotation = "lid[45]"},
    {Name = "b", Children = " , ", ChildRotation = "lid[45]"},
    {Name = "c", Children = " lid ,, knob ", ChildRotation = "lid[45]"} })");
  EXPECT_EQ(table->Find("a")->ChildRotation.Count(), 0u);
  EXPECT_EQ(table->Find("b")->ChildRotation.Count(), 0u);
  EXPECT_EQ(table->Find("c")->Children, (std::vector<std::string>{"lid", "knob"}));
  EXPECT_EQ(table->Find("c")->ChildRotation.GetInt("lid", 0), 45);
}

// With no file to load, the table stays empty but still answers lookups, and the failure is logged
// once.
TEST_F(ItemStateDataTest, AMissingFileLeavesTheTableEmpty) {
  const auto table = DataFolder::Read<ItemStateData>();
  EXPECT_EQ(table->Count(), 0);
  EXPECT_EQ(table->Find("open"), nullptr);
  EXPECT_EQ(log_.Count(MSG_ERROR, "Unable to load Script from infos/itemstates.lua!"), 1);
}

}  // namespace
