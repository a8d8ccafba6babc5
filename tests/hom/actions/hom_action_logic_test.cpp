// The TEST_ keywords: their registration, the variable checks, the short-circuit evaluation and
// the branch each runs, with the tests' own operands (inventory counts, rotations, states).
#include "hom/actions/hom_action_logic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_registry.h"
#include "hom/data/action_data.h"
#include "hom/data/item_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_inventory.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_trigger_events.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_actions.h"

namespace {

using hom::ActionInfo;
using hom::HOMActionLogic;

// System options that answer the collector's-edition question as the test says.
class LogicEditionOptions : public hom::HOMSysOpt {
 public:
  // The flag is read at each call, so a test can change the answer between two runs with the same
  // object.
  bool IsCollectorsEdition() override { return collectorsEdition; }
  bool collectorsEdition = false;
};

// TEST_ITEM counting the entries it tests.
class CountingItemTest : public hom::HOMActionTestItem {
 public:
  using HOMActionTestItem::HOMActionTestItem;
  // The entry is noted before it is tested, so the list also holds the entry that ended the
  // evaluation. Its length shows where the evaluation stopped.
  bool TestEntry(const std::string& entry) override {
    tested.push_back(entry);
    return HOMActionTestItem::TestEntry(entry);
  }
  std::vector<std::string> tested;
};

// The room "Hall" with the items "door", "lamp" and a hidden "ghost"; the keyword store; the
// process's inventory empty over an item table where "key" takes three. The probe actions stand
// for the branches: PROBE[yes] and PROBE[no] stay queued where the branch ran.
class LogicActionTest : public ::testing::Test {
 protected:
  // Item table, inventory, registry, probe journal and factory are shared by the whole process, so
  // they are set up afresh for each test. The probes must be registered before a token naming
  // PROBE is run. The ghost is hidden but in the room, so it exists for TEST_ITEM and fails
  // TEST_VISIBLE.
  LogicActionTest() {
    items_ = data_.Read<hom::ItemData>(R"({ { Name = "key", IsInventory = 1, MaxQuantity = 3 } })");
    hom::HOMItem::UseItemTable(items_.get());
    hom::HOMInventory::ResetProcessState();
    hom::HOMActionRegistry::Instance().Reset();
    ProbeJournal().clear();
    RegisterProbes(hom::HOMActionFactory::Instance());
    room_.SetName("Hall");
    door_ = Place("door");
    lamp_ = Place("lamp");
    ghost_ = Place("ghost");
    ghost_->SetVisible(false);
  }
  // The action goes first, while the factory, the registry and the room are still there. The item
  // table is detached before the member that owns it is destroyed.
  ~LogicActionTest() override {
    action_.reset();
    hom::HOMActionFactory::Instance().Reset();
    hom::HOMActionRegistry::Instance().Reset();
    hom::HOMInventory::ResetProcessState();
    hom::HOMItem::UseItemTable(nullptr);
  }

  // Ownership passes to the room, and the returned pointer is good for as long as the item stays
  // there.
  FakeItem* Place(const std::string& name) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, name + ".png", 0, 0, 100, 100, 5, "");
    FakeItem* raw = item.get();
    room_.AddItem(std::move(item));
    return raw;
  }

  // The action of an inline token KEYWORD[Var1|Var2|Var3], built by the factory; its Name is the
  // token.
  HOMActionLogic* Make(const std::string& token, hom::HOMItem* target, hom::HOMRoom* room) {
    // The fixture owns the action, and each call destroys the one made before, so a pointer from
    // an earlier Make or Run must not be used afterwards. The result is null if nothing was made
    // or if the action is not a logic test.
    hom::ActionList made;
    hom::HOMActionFactory::Instance().CreateActions(made, token, room, target);
    action_.reset(made.empty() ? nullptr : dynamic_cast<HOMActionLogic*>(made.front().release()));
    return action_.get();
  }
  // Starts the token's action on the room (and the target) and answers the branch it queued.
  std::string Run(const std::string& token, hom::HOMItem* target = nullptr) { return RunOn(token, target, &room_); }
  // An empty answer means that the action was built and started but queued no branch. "not built"
  // keeps a failure of the factory apart from that.
  std::string RunOn(const std::string& token, hom::HOMItem* target, hom::HOMRoom* room) {
    HOMActionLogic* action = Make(token, target, room);
    if (!action) return "not built";
    action->Start();
    return TakeBranch();
  }
  // The labels of the branch actions queued on the items and the room since the last call.
  std::string TakeBranch() {
    // Everything queued must be a probe, because the actions are cast without a check. Items are
    // read before the room and labels are joined by blanks, so a test that wrongly ran both
    // branches would show up as "yes no".
    std::string labels;
    auto take = [&labels](hom::HOMActionRunner& runner) {
      for (const auto& pending : runner.GetPending()) {
        labels += (labels.empty() ? "" : " ") + static_cast<const ProbeAction&>(*pending).Label();
      }
      // Emptying the queue makes each call report just what was queued since the last one.
      runner.DropActions([](const hom::HOMAction&) { return true; });
    };
    for (hom::HOMItem* item : room_.GetItems()) take(item->GetActionRunner());
    take(room_.GetActionRunner());
    return labels;
  }
  // The item owns the state. The reference lets the test change it later and holds as long as the
  // item keeps that state.
  FakeItemState& GiveState(hom::HOMItem& item) {
    auto state = std::make_unique<FakeItemState>(item);
    FakeItemState& raw = *state;
    item.AdoptItemState(std::move(state));
    return raw;
  }

  // The item table is declared before the room, so the room and its items are destroyed first.
  DataFolder data_;
  ScopedKeywordStore keywords_;
  LogCapture log_;
  RecordingItemStore store_;
  std::unique_ptr<hom::ItemData> items_;
  hom::HOMRoom room_;
  FakeItem* door_ = nullptr;
  FakeItem* lamp_ = nullptr;
  FakeItem* ghost_ = nullptr;
  std::unique_ptr<HOMActionLogic> action_;
};

TEST_F(LogicActionTest, TheEighteenKeywordsComeInOrderBeforeComplexLogicEachWithItsClass) {
  const std::vector<std::string> expected = {
      "TEST_KEYWORD", "TEST_KEYWORD_OR", "TEST_ITEM",         "TEST_ITEM_OR",       "TEST_INVENTORY",
      "TEST_INVENTORY_OR", "TEST_PUZZLE", "TEST_STATE",       "TEST_STATE_VOLUME",  "TEST_VOLUME",
      "TEST_ACHIEV",  "TEST_VISIBLE",     "TEST_VISIBLE_OR",  "TEST_ROTATION",      "TEST_CE",
      "TEST_TUTORIAL", "TEST_CHECKPOINT_DONE", "TEST_CHECKPOINT_COMPLETE"};
  EXPECT_EQ(hom::LogicActionKeywords(), expected);
  const std::vector<std::string> all = hom::HOMActionFactory::FrameworkKeywords();
  const auto first = std::find(all.begin(), all.end(), "TEST_KEYWORD");
  ASSERT_NE(first, all.end());
  // The range of 18 can be formed because the assertion above has ruled out that the first keyword
  // is missing. Comparing it as a block checks that no other keyword stands in between.
  EXPECT_EQ(std::vector<std::string>(first, first + 18), expected);
  EXPECT_LT(first - all.begin(), std::find(all.begin(), all.end(), "COMPLEX_LOGIC") - all.begin());

  // The lambdas capture nothing, so they convert to plain function pointers. These actions are
  // built but not started, which is why the operand "a" need not exist. Two keywords may share a
  // class: both checkpoint tests do, and TEST_STATE_VOLUME is the state test with mode 1.
  const struct {
    const char* token;
    bool (*isClass)(const hom::HOMAction*);
  } kinds[] = {
      {"TEST_KEYWORD[a|PROBE]", [](const hom::HOMAction* a) { return !!dynamic_cast<const hom::HOMActionTestKeyword*>(a); }},
      {"TEST_INVENTORY_OR[a|PROBE]", [](const hom::HOMAction* a) { return !!dynamic_cast<const hom::HOMActionTestInventory*>(a); }},
      {"TEST_STATE_VOLUME[a|PROBE]", [](const hom::HOMAction* a) {
         auto* state = dynamic_cast<const hom::HOMActionTestState*>(a);
         return state && state->mode == 1;
       }},
      {"TEST_CHECKPOINT_DONE[a|PROBE]", [](const hom::HOMAction* a) { return !!dynamic_cast<const hom::HOMActionTestCheckpoint*>(a); }},
      {"TEST_CHECKPOINT_COMPLETE[a|PROBE]", [](const hom::HOMAction* a) { return !!dynamic_cast<const hom::HOMActionTestCheckpoint*>(a); }},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.token);
    EXPECT_TRUE(kind.isClass(Make(kind.token, nullptr, &room_)));
  }
  auto* keywordOr = dynamic_cast<hom::HOMActionTestKeyword*>(Make("TEST_KEYWORD_OR[a|PROBE]", nullptr, &room_));
  ASSERT_NE(keywordOr, nullptr);
  // The OR is carried by anyFlag alone. MatchesAny and SplitsOperand stay false because the
  // operand is not taken apart here: the store gets the whole list together with the flag.
  EXPECT_TRUE(keywordOr->anyFlag);
  EXPECT_FALSE(keywordOr->MatchesAny());
  EXPECT_FALSE(keywordOr->SplitsOperand());
}

TEST_F(LogicActionTest, MissingVariablesOrTargetsAreReportedAndRunNoBranch) {
  const struct {
    const char* token;
    bool withRoom;
    const char* line;
  } cases[] = {
      {"TEST_ITEM[door]", true, "TEST_ITEM[door] Logic tests need at least Var1 and (Var2 or Var3) set!"},
      {"TEST_CE", true, "TEST_CE Logic tests need at least Var1 or Var2 set!"},
      {"TEST_ITEM[door|PROBE[yes]]", false, "TEST_ITEM[door|PROBE[yes]] Logic tests tests need a valid item or room!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    log_.Clear();
    EXPECT_EQ(RunOn(c.token, nullptr, c.withRoom ? &room_ : nullptr), "");
    EXPECT_TRUE(log_.Contains(MSG_BADDATA, c.line));
    // A test that fails its checks must still end, or it would wait in its runner for good.
    EXPECT_TRUE(action_->done);
  }
  // Var1 missing while both branches are given.
  hom::ActionInfo record;
  // The record is passed directly so that Var1 can be empty while both branches are set. Having
  // branches is not enough, since this test also needs something to look up.
  record.name = "unnamed";
  record.value2 = "PROBE[yes]";
  record.value3 = "PROBE[no]";
  hom::HOMActionTestItem test(nullptr, &record, &room_, false);
  test.Start();
  EXPECT_EQ(TakeBranch(), "");
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "unnamed Logic tests need at least Var1 and (Var2 or Var3) set!"));
}

TEST_F(LogicActionTest, AnItemWithoutARoomIsLookedUpInTheItemsRoomAndTheBranchRunsThroughTheItem) {
  // The action's item is the lamp, its room none: the lamp's room is searched.
  EXPECT_EQ(RunOn("TEST_ITEM[door|PROBE[yes]|PROBE[no]]", lamp_, nullptr), "yes");
  EXPECT_EQ(lamp_->GetActionRunner().GetPending().size(), 0u);  // taken by TakeBranch
  // The branch went to the lamp, not to the room.
  Make("TEST_ITEM[door|PROBE[yes]|PROBE[no]]", lamp_, nullptr)->Start();
  // Start queues the branch without running it, so the probe is still pending and shows which
  // runner received it.
  EXPECT_EQ(lamp_->GetActionRunner().GetPending().size(), 1u);
  EXPECT_EQ(room_.GetActionRunner().GetPending().size(), 0u);
  // This empties the lamp's queue, so the checks below see just what the next action adds.
  TakeBranch();
  // Without an item the room runs it.
  Make("TEST_ITEM[nothing|PROBE[yes]|PROBE[no]]", nullptr, &room_)->Start();
  // No item is called "nothing", so the false branch is the one queued here. With no target it
  // goes to the room.
  EXPECT_EQ(room_.GetActionRunner().GetPending().size(), 1u);
  EXPECT_EQ(TakeBranch(), "no");
}

TEST_F(LogicActionTest, AnyStopsAtTheFirstTrueEntryAndAllAtTheFirstFalseOne) {
  hom::ActionInfo record;
  record.name = "items";
  record.value1 = "a, door";
  record.value2 = "PROBE[yes]";
  record.value3 = "PROBE[no]";
  // "a" is not in the room, so the evaluation goes on to "door", which is true and settles it. The
  // list shows "door" without the blank that follows the comma in the operand.
  CountingItemTest any(nullptr, &record, &room_, true);
  any.Start();
  EXPECT_EQ(TakeBranch(), "yes");
  EXPECT_EQ(any.tested, (std::vector<std::string>{"a", "door"}));
  // With the same operand the first entry is already false, which settles an all-test.
  CountingItemTest all(nullptr, &record, &room_, false);
  all.Start();
  EXPECT_EQ(TakeBranch(), "no");
  EXPECT_EQ(all.tested, std::vector<std::string>{"a"});  // "door" is never tested
  // Every entry true, with each separator.
  record.value1 = "door;lamp|ghost";
  // The record is used directly because "|" would end Var1 in an inline token. The hidden ghost
  // counts as true, since this test asks for existence and not for visibility.
  CountingItemTest every(nullptr, &record, &room_, false);
  every.Start();
  EXPECT_EQ(TakeBranch(), "yes");
  EXPECT_EQ(every.tested.size(), 3u);
}

TEST_F(LogicActionTest, KeywordsGoWholeToTheStoreWithTheirAnyFlag) {
  // With "open" set and "shut" not, the same list fails when all are asked for and passes when one
  // is enough.
  keywords_.Set("open");
  EXPECT_EQ(Run("TEST_KEYWORD[open,shut|PROBE[yes]|PROBE[no]]"), "no");
  EXPECT_EQ(Run("TEST_KEYWORD_OR[open,shut|PROBE[yes]|PROBE[no]]"), "yes");
  EXPECT_EQ(Run("TEST_KEYWORD[open|PROBE[yes]|PROBE[no]]"), "yes");
}

TEST_F(LogicActionTest, InventoryCountRuleifications) {
  // Ranges include both ends, and "5-" has no upper end. A bare number is a minimum: "key[2]"
  // holds with 3 but not with 1. Without brackets the item's MaxQuantity of 3 is needed, so "key"
  // fails with 2.
  const struct {
    const char* entry;
    int count;
    bool holds;
  } cases[] = {
      {"key[2-3]", 2, true}, {"key[2-3]", 3, true},  {"key[2-3]", 4, false}, {"key[<2]", 1, true},
      {"key[<2]", 2, false}, {"key[=2]", 2, true},   {"key[=2]", 3, false},  {"key[2]", 2, true},
      {"key[2]", 3, true},   {"key[2]", 1, false},   {"key", 3, true},       {"key", 2, false},
      {"key[5-]", 3, false}, {"key[5-]", 5, true},   {"key[>2]", 3, true},   {"key[>2]", 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + " with " + std::to_string(c.count));
    // Without the reset the counts would add up from case to case. Add must also accept 4 and 5,
    // although the table's MaxQuantity is 3.
    hom::HOMInventory::ResetProcessState();
    ASSERT_TRUE(hom::HOMInventory::Instance().Add("key", hom::HOMInventory::Arrival::kArrived, c.count));
    EXPECT_EQ(Run(std::string("TEST_INVENTORY[") + c.entry + "|PROBE[yes]|PROBE[no]]"), c.holds ? "yes" : "no");
  }
  // An item the inventory never held is false; with OR one entry suffices.
  EXPECT_EQ(Run("TEST_INVENTORY[key[2],coin|PROBE[yes]|PROBE[no]]"), "no");
  // This relies on the count of 2 left by the last case above: "coin" is false, "key[2]" is true.
  EXPECT_EQ(Run("TEST_INVENTORY_OR[coin,key[2]|PROBE[yes]|PROBE[no]]"), "yes");
}

TEST_F(LogicActionTest, RotationsAreComparedWrappedWithinTheTolerance) {
  // Angles are compared around the circle: 450 - 360 is 90, -10 + 360 is 350, and 359.5 lies 0.5
  // from 0, within the tolerance of 1. Without a given tolerance a difference of 0.01 is already
  // too much. Blanks around the numbers are allowed.
  const struct {
    float rotation;
    const char* entry;
    bool holds;
  } cases[] = {
      {450.0f, "door[90]", true},   {89.99f, "door[90]", false}, {89.5f, "door[90:1]", true},
      {-10.0f, "door[350]", true},  {359.5f, "door[0:1]", true}, {180.0f, "door[ 180 : 0.5 ]", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    door_->SetRotationUnrecorded(c.rotation, hom::RotationTarget::kItem);
    EXPECT_EQ(Run(std::string("TEST_ROTATION[") + c.entry + "|PROBE[yes]|PROBE[no]]"), c.holds ? "yes" : "no");
  }
  // An entry without an angle can't be answered, so neither branch runs.
  EXPECT_EQ(Run("TEST_ROTATION[door|PROBE[yes]|PROBE[no]]"), "");
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, " TEST_ROTATION does not have any angle data door!"));
  // A missing item is reported too, but here it counts as false and the false branch runs.
  // TEST_VISIBLE and TEST_STATE run nothing in that case.
  EXPECT_EQ(Run("TEST_ROTATION[window[90]|PROBE[yes]|PROBE[no]]"), "no");
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, " TEST_ROTATION cannot find item window!"));
}

TEST_F(LogicActionTest, VisibilityAndExistenceLookAtTheRoom) {
  EXPECT_EQ(Run("TEST_VISIBLE[door,lamp|PROBE[yes]|PROBE[no]]"), "yes");
  // The ghost is in the room, so this is an ordinary false answer and not bad data.
  EXPECT_EQ(Run("TEST_VISIBLE[door,ghost|PROBE[yes]|PROBE[no]]"), "no");
  EXPECT_EQ(Run("TEST_VISIBLE_OR[ghost,door|PROBE[yes]|PROBE[no]]"), "yes");
  // A missing item is bad data: nothing runs.
  EXPECT_EQ(Run("TEST_VISIBLE[window|PROBE[yes]|PROBE[no]]"), "");
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, " TEST_VISIBLE cannot find item window!"));
  EXPECT_EQ(Run("TEST_ITEM_OR[a,door|PROBE[yes]|PROBE[no]]"), "yes");
  EXPECT_EQ(Run("TEST_ITEM[a,door|PROBE[yes]|PROBE[no]]"), "no");
}

TEST_F(LogicActionTest, APendingStateChangeWaitsForTheNextTick) {
  FakeItemState& state = GiveState(*door_);
  state.record.IsCorrect = true;
  // With this timing the change stays pending, and the test may not judge the item while it is.
  state.SetStateByName("open", hom::StateTiming::kNextUpdate);
  HOMActionLogic* action = Make("TEST_STATE[door|PROBE[yes]|PROBE[no]]", nullptr, &room_);
  action->Start();
  EXPECT_EQ(TakeBranch(), "");
  // Staying unfinished is what keeps the action ticking until the state has settled.
  EXPECT_FALSE(action->IsDone());
  action->Tick(0.01f);  // still pending
  EXPECT_EQ(TakeBranch(), "");
  // Reset takes away the pending change. IsCorrect is set again after it, so the answer from the
  // next tick rests on a settled and correct state.
  state.Reset();
  state.record.IsCorrect = true;
  action->Tick(0.01f);
  EXPECT_EQ(TakeBranch(), "yes");
  EXPECT_TRUE(action->IsDone());
}

TEST_F(LogicActionTest, StateModesAndItemsWithoutState) {
  FakeItemState& door = GiveState(*door_);
  FakeItemState& lamp = GiveState(*lamp_);
  // Mode 0: correct, or in its correct volume; mode 1: both.
  door.record.IsCorrect = true;
  // The door passes mode 0 by its record and the lamp by its volume, and volume 0 counts as a real
  // one. Mode 1 fails because each of them has just one of the two.
  lamp.correctVolume = 0;
  lamp.inCorrectVolume = true;
  EXPECT_EQ(Run("TEST_STATE[door,lamp|PROBE[yes]|PROBE[no]]"), "yes");
  EXPECT_EQ(Run("TEST_STATE_VOLUME[door,lamp|PROBE[yes]|PROBE[no]]"), "no");
  // Now both items have both properties, which is what mode 1 asks for.
  lamp.record.IsCorrect = true;
  door.correctVolume = 1;
  door.inCorrectVolume = true;
  EXPECT_EQ(Run("TEST_STATE_VOLUME[door,lamp|PROBE[yes]|PROBE[no]]"), "yes");
  // No state: a comment and the false branch.
  EXPECT_EQ(Run("TEST_STATE[door,ghost|PROBE[yes]|PROBE[no]]"), "no");
  EXPECT_TRUE(log_.Contains(MSG_COMMENT, "Item ghost does not have any state to test"));
  // A missing item: bad data, no branch.
  EXPECT_EQ(Run("TEST_STATE[door,window|PROBE[yes]|PROBE[no]]"), "");
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, " Test state could not find item window !!"));
}

TEST_F(LogicActionTest, TheVolumeTestAsksTheActionsOwnItem) {
  FakeItemState& state = GiveState(*door_);
  // Var1 is a volume number here and not an item name. The item comes from the action's target, so
  // the branch is queued on the door.
  state.volumes = {2};
  EXPECT_EQ(Run("TEST_VOLUME[2|PROBE[yes]|PROBE[no]]", door_), "yes");
  // The action from the last Run is still held by the fixture. The unchecked cast relies on the
  // token having been TEST_VOLUME.
  EXPECT_EQ(static_cast<hom::HOMActionTestVolume*>(action_.get())->volume, 2);
  EXPECT_EQ(Run("TEST_VOLUME[1|PROBE[yes]|PROBE[no]]", door_), "no");
  // The lamp has no state and the next call has no target at all. Either way there is nothing to
  // ask, so even the false branch is withheld.
  EXPECT_EQ(Run("TEST_VOLUME[1|PROBE[yes]|PROBE[no]]", lamp_), "");
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, " doesn't have state!!"));
  EXPECT_EQ(Run("TEST_VOLUME[1|PROBE[yes]|PROBE[no]]"), "");
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, " Test state could not find item "));
}

TEST_F(LogicActionTest, APuzzleTestNeedsAPuzzleItem) {
  // The door exists, but that is not enough: an item of the wrong class is reported like a missing
  // one, and neither branch runs.
  EXPECT_EQ(Run("TEST_PUZZLE[door|PROBE[yes]|PROBE[no]]"), "");
  EXPECT_TRUE(log_.Contains(MSG_BADDATA,
                            "TEST_PUZZLE[door|PROBE[yes]|PROBE[no]] Item door is not valid, or not a valid puzzle "
                            "for puzzle test!!!"));
  // A kind that only calls itself "puzzle" is no puzzle item either.
  auto impostor = std::make_unique<FakeItem>(&room_, "puzzle");
  impostor->Init("impostor", "", 0, 0, 10, 10, 5, "");
  room_.AddItem(std::move(impostor));
  EXPECT_EQ(Run("TEST_PUZZLE[impostor|PROBE[yes]|PROBE[no]]"), "");
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, " Item impostor is not valid, or not a valid puzzle for puzzle test!!!"));
}

TEST_F(LogicActionTest, TestsWithoutOperandTakeTheirBranchesFromVar1AndVar2) {
  // The object is passed to no call. Having it alive is enough for the tests below to get their
  // answer from it.
  LogicEditionOptions options;
  EXPECT_EQ(Run("TEST_CE[PROBE[yes]|PROBE[no]]"), "no");
  options.collectorsEdition = true;
  EXPECT_EQ(Run("TEST_CE[PROBE[yes]|PROBE[no]]"), "yes");
  // Only Var2: it runs when the content is absent, nothing when present.
  hom::ActionInfo record;
  // There is no operand, so the slots move up: Var1 is the true branch and Var2 the false one.
  // With Var1 empty, a true answer has nothing to run, and the action still has to finish.
  record.name = "edition";
  record.value2 = "PROBE[absent]";
  hom::HOMActionTestCE present(nullptr, &record, &room_);
  present.Start();
  EXPECT_EQ(TakeBranch(), "");
  EXPECT_TRUE(present.done);
  options.collectorsEdition = false;
  hom::HOMActionTestCE absent(nullptr, &record, &room_);
  absent.Start();
  EXPECT_EQ(TakeBranch(), "absent");
  // This keyword uses the same two slots, so its false branch is read from Var2.
  EXPECT_EQ(Run("TEST_TUTORIAL[PROBE[yes]|PROBE[no]]"), "no");
}

TEST_F(LogicActionTest, AchievementsAndCheckpointsWithoutTheirTrackers) {
  // No achievements object: bad data, nothing runs.
  EXPECT_EQ(Run("TEST_ACHIEV[finder[2]|PROBE[yes]|PROBE[no]]"), "");
  // The error flag tells this case from a test that ended normally with no branch to run, such as
  // TEST_CE with an empty slot.
  EXPECT_TRUE(action_->error);
  // Both checkpoint keywords ask the tracker alike: an unknown checkpoint is not reached.
  FakeTriggerEvents events;
  EXPECT_EQ(Run("TEST_CHECKPOINT_DONE[gate|PROBE[yes]|PROBE[no]]"), "no");
  EXPECT_EQ(Run("TEST_CHECKPOINT_COMPLETE[gate|PROBE[yes]|PROBE[no]]"), "no");
}

}  // namespace
