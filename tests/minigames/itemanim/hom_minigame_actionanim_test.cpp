// The mini-game action item animation: the groups of "infos/minigame_actionanim.lua", the entry a
// piece resolves to, the events that run its action strings, the conditions, the blocks and the
// events of two pieces.
#include "minigames/itemanim/hom_minigame_actionanim.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/actions/hom_action.h"
#include "hom/actions/hom_action_complexlogic.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/items/hom_item.h"
#include "tests/minigames/itemanim/item_anim_room.h"
#include "tests/support/data_folder.h"

namespace {

using hom::HOMItem;
using hom::HOMMinigameActionAnim;
using ActionAnimLines = std::vector<std::string>;

// Every group of the process's table (it is read once per process, so every test writes the same).
// "gear" is the name of a piece the tests add; "cup" and "jug" fall to the defaults.
constexpr const char* kActionAnimFile = R"(MinigameActionAnim = {
  { Name = "gears", Item = "gear", OnCorrect = "ACT", OnMoveTo = "ACT", OnSwap = "ACT", BlockItem = true },
  { Name = "gears", OnCorrect = "ACT", OnMoveTo = "ACT", OnSwap = "ACT", OnStart = "ACT", RunOnce = true,
    BlockGame = true },
  { Name = "gears", OnCorrect = "OTHER" },
  { Name = "gears", Item = "GEAR", OnCorrect = "OTHER" },
  { Name = "twice", OnSwap = "ACT", OnMoveTo = "ACT", OnConnect = "ACT" },
  { Name = "taken", OnCorrect = "ACT", OnWrong = "", BlockAnim = true, Condition = "gate[open]",
    OnStart = "ACT", OnEnd = "ACT", OnReveal = "ACT", OnRemove = "ACT", OnChangeImage = "ACT",
    OnToggleImage = "ACT", OnRotate = "ACT", OnConnect = "ACT", OnDisconnect = "ACT", OnReset = "ACT",
    OnSwap = "ACT", OnMoveTo = "ACT" },
  { Name = "puzzle", OnCorrect = "ACT" },
  { Name = "once", OnMoveTo = "ACT", RunOnce = true },
})";

// What the actions did: "<item> <name>" ("room" for the room).
ActionAnimLines& ActionAnimJournal() {
  static ActionAnimLines journal;
  return journal;
}

// An action that keeps running until it is settled.
class ActionAnimProbe : public hom::HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override { ActionAnimJournal().push_back((item ? item->GetName() : std::string("room")) + " " + name); }
  void OnStop() override { done = true; }
};

std::unique_ptr<hom::HOMAction> CreateActionAnimProbe(HOMItem* target, const hom::ActionInfo* record,
                                                      hom::HOMRoom* room) {
  return std::make_unique<ActionAnimProbe>(target, record, room);
}

// The answer of the condition operand "gate".
int& ActionAnimGate() {
  static int gate = 1;
  return gate;
}

// The room also holds the piece "gear"; "ACT" and "OTHER" are probes; the operand "gate" answers
// what the test sets.
class ActionAnimTest : public ItemAnimRoomTest {
 protected:
  ActionAnimTest() {
    ActionAnimJournal().clear();
    ActionAnimGate() = 1;
    hom::RegisterActionItemAnim(hom::HOMMinigameItemAnimFactory::Instance());
    for (const char* name : {"ACT", "OTHER"}) {
      hom::HOMActionFactory::Instance().Register(name, &CreateActionAnimProbe, hom::HOMActionFactory::Replace::kReplace);
    }
    hom::HOMActionComplexLogic::Instance().RegisterOperand(
        "gate", [](const std::string&) { return ActionAnimGate(); }, nullptr);
    folder_.Write("infos/minigame_actionanim.lua", kActionAnimFile);
    auto gear = std::make_unique<FakeItem>(&room_);
    gear->Init("gear", "gear.png", 0, 500, 50, 50, 1, "");
    gear_ = gear.get();
    room_.AddItem(std::move(gear));
    log_.Clear();
  }
  ~ActionAnimTest() override {
    anim_.reset();
    hom::HOMActionComplexLogic::Instance().RegisterOperand("gate", nullptr, nullptr);
    hom::HOMActionFactory::Instance().Reset();
    ActionAnimJournal().clear();
  }

  HOMMinigameActionAnim& MakeAction(const std::string& text) {
    anim_ = Make(text);
    return dynamic_cast<HOMMinigameActionAnim&>(*anim_);
  }
  static ActionAnimLines TakeJournal() {
    ActionAnimLines lines;
    lines.swap(ActionAnimJournal());
    return lines;
  }

  HOMItem* cup() const { return items_[0]; }
  HOMItem* jug() const { return items_[1]; }

  DataFolder folder_;
  HOMItem* gear_ = nullptr;
  std::unique_ptr<hom::HOMMinigameItemAnim> anim_;
};

TEST_F(ActionAnimTest, TheGroupKeepsItsFirstDefaultAndTheFirstEntryOfAPiece) {
  HOMMinigameActionAnim& anim = MakeAction("actionanim[gears]");
  const hom::MinigameActionAnimInfo* info = anim.GetInfo();
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(info->defaultEntry.has_value());
  EXPECT_EQ(info->defaultEntry->ActionFor(hom::MinigameActionEvent::kCorrect), "ACT");
  ASSERT_EQ(info->entries.size(), 1u);
  // The process's table may have been read before this test: a fresh one says it again.
  log_.Clear();
  const std::unique_ptr<hom::MinigameActionAnimData> fresh = DataFolder::Read<hom::MinigameActionAnimData>();
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Minigame action anim 'gears' has more than one default entry!!"), 1);
  // Without a parameter the group is named like the mini-game.
  EXPECT_EQ(MakeAction("actionanim").GetInfo(), hom::MinigameActionAnimData::Instance().Find("puzzle"));
  EXPECT_FALSE(anim_->IsFinished());
  // Without a group the animation finishes, silently.
  log_.Clear();
  EXPECT_TRUE(MakeAction("actionanim[nosuch]").IsFinished());
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(ActionAnimTest, APieceRunsItsOwnEntryElseTheDefaultAndNoPieceRunsInTheRoom) {
  HOMMinigameActionAnim& anim = MakeAction("actionanim[gears]");
  EXPECT_FALSE(anim.NotifyItem(gear_, 0));
  EXPECT_FALSE(anim.NotifyItem(cup(), 0));
  EXPECT_FALSE(anim.NotifyItem(nullptr, 0));
  EXPECT_EQ(TakeJournal(), (ActionAnimLines{"gear ACT", "cup ACT", "room ACT"}));
  // The gear's entry has no "OnStart"; nothing falls through to the default for it.
  EXPECT_FALSE(anim.ShowItem(gear_, 0, 0));
  EXPECT_TRUE(TakeJournal().empty());
  // The room-level run blocks nothing.
  const size_t blocksBefore = anim.GetBlocks().size();
  anim.ShowItem(nullptr, 0, 0);
  EXPECT_EQ(anim.GetBlocks().size(), blocksBefore);
}

TEST_F(ActionAnimTest, ATakenOverEventAnswersTrueOnlyWhenItRan) {
  HOMMinigameActionAnim& anim = MakeAction("actionanim[taken]");
  EXPECT_FALSE(anim.OnItemWrong(cup(), 0));  // an empty action string
  const struct {
    const char* event;
    bool (*raise)(HOMMinigameActionAnim&, HOMItem*, HOMItem*);
  } events[] = {
      {"ShowItem", [](HOMMinigameActionAnim& a, HOMItem* p, HOMItem*) { return a.ShowItem(p, 0, 0); }},
      {"HideItem", [](HOMMinigameActionAnim& a, HOMItem* p, HOMItem*) { return a.HideItem(p, 0, 0); }},
      {"ShowItemAt", [](HOMMinigameActionAnim& a, HOMItem* p, HOMItem*) { return a.ShowItemAt(p, nullptr); }},
      {"HideItemAt", [](HOMMinigameActionAnim& a, HOMItem* p, HOMItem*) { return a.HideItemAt(p, nullptr); }},
      {"MoveItem", [](HOMMinigameActionAnim& a, HOMItem* p, HOMItem* q) { return a.MoveItem(p, Vec2(), q, nullptr); }},
      {"NotifyItem", [](HOMMinigameActionAnim& a, HOMItem* p, HOMItem*) { return a.NotifyItem(p, 0); }},
      {"SwapItems",
       [](HOMMinigameActionAnim& a, HOMItem* p, HOMItem* q) {
         return a.SwapItems(p, q, 0, 0, nullptr, nullptr, Vec2(), Vec2(), 0, 0);
       }},
      {"MoveItemPair",
       [](HOMMinigameActionAnim& a, HOMItem* p, HOMItem* q) { return a.MoveItemPair(p, q, 0, 0, Vec2(), Vec2(), 0, 0); }},
      {"SetItemImage", [](HOMMinigameActionAnim& a, HOMItem* p, HOMItem*) { return a.SetItemImage(p, "x.png", 0, 0); }},
      {"SetItemImageEx",
       [](HOMMinigameActionAnim& a, HOMItem* p, HOMItem*) { return a.SetItemImageEx(p, "x.png", false, 0, 0); }},
      {"RotateItem",
       [](HOMMinigameActionAnim& a, HOMItem* p, HOMItem*) { return a.RotateItem(p, 0.0f, 90.0f, Vec2(), false, 0); }},
      {"LinkItems", [](HOMMinigameActionAnim& a, HOMItem* p, HOMItem* q) { return a.LinkItems(p, q); }},
      {"UnlinkItems", [](HOMMinigameActionAnim& a, HOMItem* p, HOMItem* q) { return a.UnlinkItems(p, q); }},
  };
  for (const auto& e : events) {
    SCOPED_TRACE(e.event);
    ActionAnimGate() = 1;
    EXPECT_TRUE(e.raise(anim, cup(), jug()));
    EXPECT_FALSE(TakeJournal().empty());
    // A false condition runs nothing.
    ActionAnimGate() = 0;
    EXPECT_FALSE(e.raise(anim, cup(), jug()));
    EXPECT_TRUE(TakeJournal().empty());
  }
  ActionAnimGate() = 1;
  anim.ReleaseItem(cup(), false);
  EXPECT_EQ(TakeJournal(), (ActionAnimLines{"cup ACT"}));
}

TEST_F(ActionAnimTest, BlockGameHoldsTheGameUntilThePiecesActionsHaveEnded) {
  HOMMinigameActionAnim& anim = MakeAction("actionanim[gears]");
  EXPECT_FALSE(anim.IsBusy());
  anim.ShowItem(cup(), 0, 0);  // the default entry: "BlockGame" without "BlockItem"
  EXPECT_TRUE(anim.IsBusy());
  EXPECT_FALSE(anim.IsItemBusy(cup(), false));
  anim.Update(0.1f);
  EXPECT_TRUE(anim.IsBusy());
  cup()->SettleActions();
  EXPECT_TRUE(anim.IsBusy());  // until the next update
  anim.Update(0.1f);
  EXPECT_FALSE(anim.IsBusy());
  EXPECT_EQ(anim.GetGameBlocks(), 0);

  // "BlockItem": the piece is busy, the game is not.
  anim.NotifyItem(gear_, 0);
  EXPECT_TRUE(anim.IsItemBusy(gear_, false));
  EXPECT_FALSE(anim.IsBusy());
  // Letting go of a piece lowers the count at once.
  anim.ShowItem(cup(), 0, 0);
  anim.ShowItem(cup(), 0, 0);
  EXPECT_EQ(anim.GetGameBlocks(), 2);
  anim.CancelItem(cup(), false);
  EXPECT_EQ(anim.GetGameBlocks(), 0);
  EXPECT_FALSE(anim.IsBusy());
  anim.Clear();
  EXPECT_TRUE(anim.GetBlocks().empty());
}

TEST_F(ActionAnimTest, AnEventOfTwoPiecesRunsARunOnceEntryOnce) {
  const struct {
    const char* text;
    std::string call;
    ActionAnimLines ran;
  } cases[] = {
      {"actionanim[gears]", "swap", {"cup ACT"}},           // both to the default with "RunOnce"
      {"actionanim[twice]", "swap", {"cup ACT", "jug ACT"}},
      {"actionanim[gears]", "swap gear", {"gear ACT", "cup ACT"}},  // two entries
      {"actionanim[twice]", "link", {"cup ACT", "jug ACT"}},
      // Without a second piece the default runs in the room, unless it ran already "RunOnce".
      {"actionanim[twice]", "move", {"cup ACT", "room ACT"}},
      {"actionanim[once]", "move", {"cup ACT"}},
      {"actionanim[gears]", "move gear", {"gear ACT", "room ACT"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + c.call);
    HOMMinigameActionAnim& anim = MakeAction(c.text);
    if (c.call == "swap") anim.MoveItemPair(cup(), jug(), 0, 0, Vec2(), Vec2(), 0, 0);
    if (c.call == "swap gear") anim.SwapItems(gear_, cup(), 0, 0, nullptr, nullptr, Vec2(), Vec2(), 0, 0);
    if (c.call == "link") anim.LinkItems(cup(), jug());
    if (c.call == "move") anim.MoveItem(cup(), Vec2(), nullptr, nullptr);
    if (c.call == "move gear") anim.MoveItem(gear_, Vec2(), nullptr, nullptr);
    EXPECT_EQ(TakeJournal(), c.ran);
  }
}

}  // namespace
