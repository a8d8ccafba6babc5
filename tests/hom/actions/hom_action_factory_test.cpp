/*
 * Follows an action string on its way to action objects. It is split into tokens, and each token
 * is either the name of a list in the actions table or an inline action that is parsed into a
 * record of its own. The factory then looks up the creator for the record's keyword, finds the
 * target item from the room outwards and fills in the delay. The fixture supplies a small table,
 * three linked rooms and probe actions, so the tests can see targets, ownership and log lines
 * without real game actions.
 */
#include "hom/actions/hom_action_factory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/actions/hom_action.h"
#include "hom/data/action_data.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/fake_items.h"
#include "tests/support/data_folder.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_actions.h"

namespace {

using hom::ActionList;
using hom::HOMActionFactory;

// Lines of the levels that report faults.
int FaultLines(const LogCapture& log) {
  int count = 0;
  // Lower level values are more serious, hence the comparison downwards from MSG_WARNING.
  for (const LogCapture::Line& line : log.Lines()) count += line.level <= MSG_WARNING ? 1 : 0;
  return count;
}

// Separators inside a closed bracket pair do not split, whichever of the three kinds of bracket it
// is. Runs of separators give no empty tokens: "A;B,,C" yields three.
TEST(SplitActionStringTest, SplitsAtBlanksCommasAndSemicolonsKeepingBracketedSections) {
  const struct {
    const char* text;
    std::vector<std::string> tokens;
  } cases[] = {
      {"SHOW_ITEM[lamp|0.5] SET_KEYWORD[door open], PlayIntro",
       {"SHOW_ITEM[lamp|0.5]", "SET_KEYWORD[door open]", "PlayIntro"}},
      // A tab is not a separator, but trimming takes it off a token's ends.
      {" ,;a,, ;\tb ;", {"a", "b"}},
      {"A{x y};B(1, 2)", {"A{x y}", "B(1, 2)"}},
      {" ,;, ", {}},
      {"", {}},
      {"A[x, y];B", {"A[x, y]", "B"}},
      {"A(x y) B", {"A(x y)", "B"}},
      // Without its closing bracket a section keeps nothing together.
      {"A[x y", {"A[x", "y"}},
      {"SHOW_ITEM[a, b] ADD_INVENTORY[c]", {"SHOW_ITEM[a, b]", "ADD_INVENTORY[c]"}},
      {"A;B,,C", {"A", "B", "C"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(hom::SplitActionString(c.text), c.tokens);
  }
}

// A first field starting with "$" names the target; the remaining fields fill the parameters.
// Blank fields are skipped and a fourth value is dropped, so " a | | b |c|d " gives a, b, c. A
// lone "$" has no name after it and stays an ordinary value. With nothing before the bracket, the
// whole token becomes the action.
TEST(ParseActionTest, AnInlineTokenGivesKeywordTargetAndUpToThreeParameters) {
  const struct {
    const char* token;
    const char* action;
    const char* item;
    std::vector<std::string> vars;
  } cases[] = {
      {"SHOW_ITEM[$lamp|0.5]", "SHOW_ITEM", "lamp", {"0.5", "", ""}},
      {"SHOW_ITEM[|0.5]", "SHOW_ITEM", "", {"0.5", "", ""}},
      {"[x]", "[x]", "", {"", "", ""}},
      {"SET[ a | | b |c|d ]", "SET", "", {"a", "b", "c"}},
      {"SET[$|x]", "SET", "", {"$", "x", ""}},
      {"PlayIntro", "PlayIntro", "", {"", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    const std::unique_ptr<hom::ActionInfo> record = HOMActionFactory::ParseAction(c.token);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->name, c.token);
    EXPECT_EQ(record->action, c.action);
    EXPECT_EQ(record->targetItem, c.item);
    EXPECT_EQ((std::vector<std::string>{record->value1, record->value2, record->value3}), c.vars);
    // An inline token cannot give a delay, and -1 marks that there is none.
    EXPECT_FLOAT_EQ(record->delay, -1.0f);
  }
}

// A factory with the probes over its own actions table, and a hall whose left neighbour is a
// cellar, whose left neighbour is a crypt.
class HOMActionFactoryTest : public ::testing::Test {
 protected:
  HOMActionFactoryTest() {
    // The "open_gate" rows mix three that can be built with two that mean "nothing" and one
    // unknown keyword.
    table_ = data_.Read<hom::ActionData>(R"({
      { Name = "open_gate", Action = "PROBE", ItemID = "gate", Var1 = "first" },
      { Name = "open_gate", Action = "none" },
      { Name = "open_gate", Action = "NIL" },
      { Name = "open_gate", Action = "FLY_AWAY" },
      { Name = "open_gate", Action = "probe", ItemID = "far_lamp", Var1 = "second", Delay = 2 },
      { Name = "open_gate", Action = "PROBE", Var1 = "third", Delay = 0 },
      { Name = "lost", Action = "PROBE", ItemID = "nowhere", Var1 = "lost" },
    })");
    factory_ = std::make_unique<HOMActionFactory>(table_.get());
    RegisterProbes(*factory_);
    // The left neighbour comes first, then the right one.
    hall_.SetNeighbours(&cellar_, nullptr);
    cellar_.SetNeighbours(&crypt_, &hall_);
    gate_.SetName("Gate");
    farLamp_.SetName("far_lamp");
    // The fault counts should cover only what a test itself causes.
    log_.Clear();
  }

  // Builds from the hall. The default item becomes the target only when the record names none.
  ActionList Create(const std::string& token, hom::HOMItem* defaultItem) {
    ActionList actions;
    factory_->CreateActions(actions, token, &hall_, defaultItem);
    return actions;
  }

  DataFolder data_;
  LogCapture log_;
  // Declared before the factory, which uses it through a pointer and is destroyed first.
  std::unique_ptr<hom::ActionData> table_;
  std::unique_ptr<HOMActionFactory> factory_;
  hom::HOMRoom hall_;
  hom::HOMRoom cellar_;
  hom::HOMRoom crypt_;
  FakeItem gate_{&hall_};
  FakeItem farLamp_{&crypt_};
  FakeItem caller_{&hall_};
};

TEST_F(HOMActionFactoryTest, AListBuildsItsRecordsInTableOrderWithTheirOwnTargetsAndDelays) {
  const ActionList actions = Create("Open_Gate", &caller_);
  ASSERT_EQ(actions.size(), 3u);
  const struct {
    const char* label;
    hom::HOMItem* target;
    // Expected time remaining; the third record's Delay of 0 ends up as -1, the same as no delay
    // at all.
    float delay;
  } expected[] = {{"first", &gate_, -1.0f}, {"second", &farLamp_, 2.0f}, {"third", &caller_, -1.0f}};
  for (size_t i = 0; i < actions.size(); ++i) {
    SCOPED_TRACE(expected[i].label);
    const auto& probe = static_cast<const ProbeAction&>(*actions[i]);
    EXPECT_EQ(probe.Label(), expected[i].label);
    EXPECT_EQ(probe.item, expected[i].target);
    EXPECT_EQ(probe.room, &hall_);
    EXPECT_FLOAT_EQ(probe.delayTimer.remaining, expected[i].delay);
    EXPECT_EQ(probe.name, "Open_Gate");
    // The hash is equal for both spellings, so names can be matched by it regardless of case.
    EXPECT_EQ(probe.nameHash, HashName("OPEN_GATE", true));
    // The second action's record says "probe", but the action carries the spelling under which the
    // keyword was registered.
    EXPECT_EQ(probe.keyword, "PROBE");
    // These records belong to the table, so the actions only borrow them.
    EXPECT_FALSE(probe.OwnsInfo());
  }
  EXPECT_FLOAT_EQ(actions[1]->delayTimer.duration, 2.0f);
  // "none" and "NIL" are silent; the unknown keyword is reported once and skipped.
  ASSERT_EQ(FaultLines(log_), 1);
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "hom_action_factory", "Unrecognized action type 'FLY_AWAY' !!"));
}

TEST_F(HOMActionFactoryTest, AnInlineActionOwnsItsRecordAndFindsItsTargetInTheNeighbours) {
  // The lamp is in the crypt, two rooms away, so the search has to go on from the cellar to its
  // left neighbour.
  const ActionList actions = Create("probe[$FAR_LAMP|x]", &caller_);
  ASSERT_EQ(actions.size(), 1u);
  const hom::HOMAction& action = *actions[0];
  // The record was parsed for this token and is in no table, so the action itself has to keep it
  // alive.
  EXPECT_TRUE(action.OwnsInfo());
  EXPECT_EQ(action.info->value1, "x");
  EXPECT_EQ(action.item, &farLamp_);
  EXPECT_EQ(action.keyword, "PROBE");
  EXPECT_EQ(FaultLines(log_), 0);
  // The search goes outwards only: from the cellar the hall's gate lies to the right.
  EXPECT_EQ(cellar_.FindItem("gate", hom::NeighbourSearch::kWithNeighbours), &gate_);
  // No neighbours are set on the crypt, so a search from there ends in that room.
  EXPECT_EQ(crypt_.FindItem("gate", hom::NeighbourSearch::kWithNeighbours), nullptr);
  EXPECT_EQ(hall_.FindItem("far_lamp", hom::NeighbourSearch::kThisRoom), nullptr);
}

TEST_F(HOMActionFactoryTest, FaultsAreLoggedAndTheRestIsStillBuilt) {
  const ActionList lost = Create("lost", &caller_);
  ASSERT_EQ(lost.size(), 1u);
  // A named target that is not found leaves the action without one; the caller is not used in its
  // place.
  EXPECT_EQ(lost[0]->item, nullptr);
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "hom_action_factory", "lost could not find ItemID nowhere"));

  EXPECT_TRUE(Create("[x]", &caller_).empty());
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "hom_action_factory", "Unrecognized action type '[x]' !!"));

  EXPECT_TRUE(Create("", &caller_).empty());
  EXPECT_TRUE(log_.HasMessage(MSG_ERROR, "hom_action_factory", "Unable to find an action "));

  log_.Clear();
  EXPECT_TRUE(Create("none", &caller_).empty());
  // The silent keywords stay silent with brackets and parameters too.
  EXPECT_TRUE(Create("Nil[x]", &caller_).empty());
  EXPECT_EQ(FaultLines(log_), 0);
}

TEST_F(HOMActionFactoryTest, ARegisteredKeywordKeepsItsFirstCreatorUnlessReplaced) {
  factory_->Register("probe", &CreateProbeNow, HOMActionFactory::Replace::kKeepFirst);
  ActionList kept = Create("PROBE", nullptr);
  ASSERT_EQ(kept.size(), 1u);
  // finishOnExecute tells the two creators apart: it is false from the fixture's and true from
  // CreateProbeNow.
  EXPECT_FALSE(static_cast<ProbeAction&>(*kept[0]).finishOnExecute);

  factory_->Register("probe", &CreateProbeNow, HOMActionFactory::Replace::kReplace);
  ActionList replaced = Create("PROBE", nullptr);
  ASSERT_EQ(replaced.size(), 1u);
  EXPECT_TRUE(static_cast<ProbeAction&>(*replaced[0]).finishOnExecute);
  // Replacing the creator also replaces the registered spelling, which was "PROBE" before.
  EXPECT_EQ(replaced[0]->keyword, "probe");

  factory_->Unregister("Probe");
  EXPECT_TRUE(Create("PROBE", nullptr).empty());
}

TEST_F(HOMActionFactoryTest, ResetKeepsTheFrameworkKeywordsAndDropsTheGames) {
  factory_->Register("GO_MAP", &CreateProbe, HOMActionFactory::Replace::kKeepFirst);
  EXPECT_TRUE(factory_->HasKeyword("go_map"));
  EXPECT_TRUE(factory_->HasKeyword("go_room"));
  factory_->Reset();
  EXPECT_FALSE(factory_->HasKeyword("GO_MAP"));
  // The fixture's probes were added after construction, so they go the same way as a game's
  // keyword.
  EXPECT_FALSE(factory_->HasKeyword("PROBE"));
  EXPECT_TRUE(factory_->HasKeyword("ADD_SEQUENCE"));
  EXPECT_TRUE(factory_->HasKeyword("COMPLEX_LOGIC"));
}

TEST_F(HOMActionFactoryTest, ExpandingATokenCopiesTheRecordsItStandsFor) {
  std::vector<hom::ActionInfo> records;
  // All six rows are copied, including "none", "NIL" and the unknown keyword, because expansion
  // does not check whether a record can be built.
  EXPECT_EQ(factory_->ExpandActionInfos("OPEN_GATE", records), 6);
  EXPECT_EQ(factory_->ExpandActionInfos("SHOW_ITEM[$lamp]", records), 1);
  EXPECT_EQ(factory_->ExpandActionInfos("", records), 0);
  // Each call appends to the vector: 6 + 1 + 0 = 7, which puts the inline record at index 6.
  ASSERT_EQ(records.size(), 7u);
  EXPECT_EQ(records[3].action, "FLY_AWAY");
  EXPECT_EQ(records[6].targetItem, "lamp");
}

}  // namespace
