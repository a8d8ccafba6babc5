// The item-state game: judging a node by its state, volume and angle, the trigger's check, the
// order of ordered rounds taken from the registry's clicks and drops, LockCorrect, AlwaysReset,
// AlwaysVisible, resets, hints and the rounds without nodes.
#include "minigames/sequences/hom_minigame_itemstates.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/random.h"
#include "hom/data/item_data.h"
#include "hom/data/item_state_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/items/hom_item_registry.h"
#include "hom/items/hom_item_state.h"
#include "hom/minigame/hom_minigame_steps.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/hint_journal_room.h"
#include "tests/support/log_capture.h"
#include "tests/support/room_layout_file.h"

namespace {

using hom::HOMItem;
using hom::HOMMinigameItemStates;
using hom::Placement;
using StatesPiece = hom::HOMMinigameSequencer::SequencerEntry;

constexpr float kStatesTick = 0.125f;

// Levers and dials go "off" → "on" (correct) and back on a click; a crate goes "loose" → "placed",
// which is correct in layout volume 1.
constexpr const char* kStatesRecords = R"({
  { Name = "off", LeftClick = "on" },
  { Name = "on", IsCorrect = true, LeftClick = "off" },
  { Name = "loose", LeftClick = "placed" },
  { Name = "placed", IsCorrect = true, CorrectVolume = 1, LeftClick = "loose" },
})";
constexpr const char* kStatesItems = R"({
  { Name = "lever", State = "off", IsVisible = true, IsActive = true },
  { Name = "crate", State = "loose", IsVisible = true, IsActive = true },
  { Name = "check", IsVisible = true, IsActive = true },
  { Name = "dial", State = "off", IsVisible = true, IsActive = true },
  { Name = "lamp", State = "off", IsVisible = true, IsActive = true },
})";
// The nodes: the lever with Order 1, the crate with Order 2 and the dial at 90 degrees without an
// Order; the trigger "check". Each node's extra fields are appended to its entry.
std::string StatesList(const std::string& lever = "", const std::string& crate = "", const std::string& dial = "") {
  return std::string("{\n") +
         "{ Name = \"box\", Item = \"lever\", CustomData = \"node\", Params = \"Order[1]\"" + lever + " },\n" +
         "{ Name = \"box\", Item = \"crate\", CustomData = \"node\", Params = \"Order[2]\"" + crate + " },\n" +
         "{ Name = \"box\", Item = \"dial\", CustomData = \"node\", Params = \"CorrectAngle[90]\"" + dial + " },\n" +
         "{ Name = \"box\", Item = \"check\", CustomData = \"trigger\" },\n}";
}

// An 800 × 600 room with a layout whose volume 1 is the top-left quarter; the crate lies in it,
// 80 × 60 pixels at (80, 60). The lamp is an item of the room that no node names.
class ItemStatesTest : public ::testing::Test {
 protected:
  ItemStatesTest() {
    states_ = data_.Read<hom::ItemStateData>(kStatesRecords);
    items_ = data_.Read<hom::ItemData>(kStatesItems);
    hom::HOMItemState::UseStateTable(states_.get());
    HOMItem::UseItemTable(items_.get());
    room_.SetPixelSize(800, 600);
    RoomLayoutFile file;
    file.layout.AddVolume(Vec2(0.0f, 0.0f), Vec2(0.5f, 0.5f), 0);
    EXPECT_NE(file.LoadInto(room_, "shelf"), nullptr);
    for (const char* name : {"lever", "crate", "dial", "check", "lamp"}) {
      auto item = std::make_unique<FakeItem>(&room_);
      item->Init(name, name, 80, 60, 80, 60, 1, "");
      room_.AddItem(std::move(item));
    }
    Settle();
    record_.Name = "box";
    record_.Type = "itemstates";
    record_.ItemList = "box";
  }
  ~ItemStatesTest() override {
    game_.reset();
    hom::RoomTables::UseItemLists(nullptr);
    hom::HOMItemState::UseStateTable(nullptr);
    HOMItem::UseItemTable(nullptr);
  }

  HOMMinigameItemStates& Start(const std::string& list = StatesList()) {
    game_.reset();
    lists_ = data_.Read<hom::ItemListData>(list);
    hom::RoomTables::UseItemLists(lists_.get());
    game_ = std::make_unique<HOMMinigameItemStates>(&room_);
    game_->Setup(&record_);
    game_->StartGame();
    return *game_;
  }

  HOMItem* ItemNamed(const std::string& name) const { return room_.FindItem(name, hom::NeighbourSearch::kThisRoom); }
  std::string StateOf(const std::string& name) const {
    const hom::HOMItemState* state = ItemNamed(name)->GetItemState();
    return state ? state->GetStateName() : "none";
  }
  // Lets every item enter the state it waits for.
  void Settle() {
    for (HOMItem* item : room_.GetItems()) {
      if (hom::HOMItemState* state = item->GetItemState()) state->Update(kStatesTick);
    }
  }
  // Every item of the room back to its defaults, in its first state.
  void ResetRoom() {
    for (HOMItem* item : room_.GetItems()) item->ResetToDefaults();
    Settle();
  }
  // A click as the room hands it on: the game first, then, when it does not take it, the item's
  // state; the registry hears of it either way.
  int Click(const std::string& name) {
    HOMItem* item = ItemNamed(name);
    const int answer = game_->OnItemClicked(item);
    if (answer == 0 && item->GetItemState()) item->GetItemState()->OnClick(hom::StateClick::kLeft);
    Settle();
    hom::HOMItemRegistry::Instance().OnClicked.Notify(item);
    return answer;
  }
  // The crate dragged to a place and released there.
  void DropCrate(const Vec2& at) {
    ItemNamed("crate")->SetPosition(at, Placement::kAbsolute);
    hom::HOMItemRegistry::Instance().OnDragEnded.Notify(ItemNamed("crate"));
  }
  void Turn(const std::string& name, float degrees) {
    ItemNamed(name)->SetRotation(degrees, hom::RotationTarget::kItem);
  }
  // Every node right: the lever on, the crate placed in its volume, the dial on and at 90.
  void MakeAllRight() {
    for (const char* name : {"lever", "dial"}) {
      ItemNamed(name)->GetItemState()->SetStateByName("on", hom::StateTiming::kNow);
    }
    ItemNamed("crate")->GetItemState()->SetStateByName("placed", hom::StateTiming::kNow);
    Turn("dial", 90.0f);
  }
  StatesPiece* Piece(const std::string& name) const { return game_->FindEntryByItemName(name); }

  LogCapture log_;
  RecordingItemStore store_;
  DataFolder data_;
  std::unique_ptr<hom::ItemStateData> states_;
  std::unique_ptr<hom::ItemData> items_;
  HintJournalRoom room_;
  hom::MinigameInfo record_;
  std::unique_ptr<hom::ItemListData> lists_;
  std::unique_ptr<HOMMinigameItemStates> game_;
};

// ---- judging a node ----

TEST_F(ItemStatesTest, ANodeIsRightByItsStateItsVolumeAndItsAngle) {
  HOMMinigameItemStates& game = Start();
  const Vec2 inside(0.1f, 0.1f);
  const Vec2 outside(0.7f, 0.7f);
  const struct {
    const char* what;
    const char* node;
    const char* state;
    Vec2 at;
    float angle;
    bool right;
  } cases[] = {
      {"lever off", "lever", "off", inside, 0.0f, false},
      {"lever on", "lever", "on", inside, 0.0f, true},
      {"crate placed inside its volume", "crate", "placed", inside, 0.0f, true},
      {"crate placed outside its volume", "crate", "placed", outside, 0.0f, false},
      {"crate loose inside its volume", "crate", "loose", inside, 0.0f, false},
      {"dial on at 90.000005", "dial", "on", inside, 90.000005f, true},
      {"dial on at 90.0001", "dial", "on", inside, 90.0001f, false},
      {"dial on at 0", "dial", "on", inside, 0.0f, false},
      {"dial off at 90", "dial", "off", inside, 90.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HOMItem* item = ItemNamed(c.node);
    item->GetItemState()->SetStateByName(c.state, hom::StateTiming::kNow);
    item->SetPosition(c.at, Placement::kAbsolute);
    Turn(c.node, c.angle);
    EXPECT_EQ(game.IsNodeCorrect(Piece(c.node)), c.right);
  }
  // An item without an item state is judged by the angle alone.
  StatesPiece stateless;
  stateless.item = ItemNamed("check");
  stateless.listEntry = Piece("dial")->listEntry;
  Turn("check", 90.0f);
  EXPECT_TRUE(game.IsNodeCorrect(&stateless));
  Turn("check", 45.0f);
  EXPECT_FALSE(game.IsNodeCorrect(&stateless));
  stateless.listEntry = Piece("lever")->listEntry;
  EXPECT_TRUE(game.IsNodeCorrect(&stateless));
  EXPECT_FALSE(game.IsNodeCorrect(nullptr));
}

// ---- the trigger's check and the rounds ----

TEST_F(ItemStatesTest, ATriggerEndsTheRoundWhenEveryActiveNodeIsRightAndOtherwiseChangesNothing) {
  record_.Rounds = 2;
  HOMMinigameItemStates& game = Start();
  EXPECT_TRUE(game.IsResettable());
  MakeAllRight();
  Turn("dial", 10.0f);
  EXPECT_EQ(Click("check"), 1);
  game.Tick(kStatesTick);
  EXPECT_FALSE(game.IsStepDone());
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_EQ(game.GetStep(), 0);
  EXPECT_EQ(StateOf("lever"), "on");
  EXPECT_FLOAT_EQ(ItemNamed("dial")->GetRotation(), 10.0f);

  Turn("dial", 90.0f);
  Click("check");
  game.Tick(kStatesTick);
  EXPECT_TRUE(game.IsStepDone());
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_EQ(game.GetStep(), 1);
  // The last round ends the game.
  Click("check");
  game.Tick(kStatesTick);
  game.CheckGameOver();
  EXPECT_TRUE(game.IsStopped());
}

TEST_F(ItemStatesTest, ARoundWithoutAnActiveNodeIsNeverSolved) {
  record_.Rounds = 2;
  const std::string onlyFirst = ", RoundMin = 1, RoundMax = 1";
  HOMMinigameItemStates& game = Start(StatesList(onlyFirst, onlyFirst, onlyFirst));
  MakeAllRight();
  game.SetStep(1);
  EXPECT_FALSE(game.CheckInput());
  Click("check");
  game.Tick(kStatesTick);
  EXPECT_FALSE(game.IsStepDone());
  // A list with nothing but the trigger neither.
  HOMMinigameItemStates& bare = Start("{ { Name = \"box\", Item = \"check\", CustomData = \"trigger\" } }");
  EXPECT_FALSE(bare.CheckInput());
}

// ---- ordered rounds ----

TEST_F(ItemStatesTest, MakingAHigherOrderRightFirstBreaksTheRoundUntilTheNextStep) {
  record_.Parameters.SetFloat("IsOrdered", 1.0f, true);
  HOMMinigameItemStates& game = Start();
  EXPECT_TRUE(game.IsOrdered());
  EXPECT_TRUE(game.IsSubscribed());
  EXPECT_TRUE(game.ClearsInputOnFailure());
  // The dial has no Order: it never breaks the order, and the order is untouched.
  ItemNamed("dial")->GetItemState()->SetStateByName("on", hom::StateTiming::kNow);
  Turn("dial", 90.0f);
  hom::HOMItemRegistry::Instance().OnClicked.Notify(ItemNamed("dial"));
  game.Tick(kStatesTick);
  EXPECT_EQ(game.GetHighestOrder(), -1);
  // The crate (Order 2) first, dropped into its volume.
  ItemNamed("crate")->GetItemState()->SetStateByName("placed", hom::StateTiming::kNow);
  DropCrate(Vec2(0.1f, 0.1f));
  EXPECT_EQ(game.GetChangedCount(), 1u);
  game.Tick(kStatesTick);
  EXPECT_EQ(game.GetChangedCount(), 0u);
  EXPECT_EQ(game.GetHighestOrder(), 2);
  EXPECT_FALSE(game.IsOrderBroken());
  // Then the lever (Order 1): the round breaks, the check it asks for fails at once.
  Click("lever");
  ASSERT_EQ(StateOf("lever"), "on");
  game.Tick(kStatesTick);
  EXPECT_TRUE(game.IsOrderBroken());
  EXPECT_FALSE(game.IsCheckPending());
  EXPECT_FALSE(game.IsStepDone());
  // Every node right, the trigger's check still fails.
  EXPECT_EQ(Click("check"), 1);
  game.Tick(kStatesTick);
  EXPECT_FALSE(game.IsStepDone());
  // The next step starts whole.
  game.SetStep(0);
  EXPECT_FALSE(game.IsOrderBroken());
  EXPECT_EQ(game.GetHighestOrder(), -1);
  Click("check");
  game.Tick(kStatesTick);
  EXPECT_TRUE(game.IsStepDone());
}

TEST_F(ItemStatesTest, TheOrderIsTakenFromTheClicksAndDropsOfTheGamesRoomOnlyEachItemOnce) {
  record_.Parameters.SetFloat("IsOrdered", 1.0f, true);
  HOMMinigameItemStates& game = Start();
  hom::HOMItemRegistry& registry = hom::HOMItemRegistry::Instance();
  // An item of another room.
  hom::HOMRoom other;
  FakeItem stranger(&other);
  stranger.Init("lever", "lever", 80, 60, 80, 60, 1, "");
  registry.OnClicked.Notify(&stranger);
  registry.OnDragEnded.Notify(&stranger);
  registry.OnClicked.Notify(nullptr);
  EXPECT_EQ(game.GetChangedCount(), 0u);
  // Clicked and dropped: listed once.
  registry.OnClicked.Notify(ItemNamed("crate"));
  registry.OnDragEnded.Notify(ItemNamed("crate"));
  registry.OnClicked.Notify(ItemNamed("lever"));
  EXPECT_EQ(game.GetChangedCount(), 2u);
  // An item of the room that is gone before the tick is dropped.
  auto passing = std::make_unique<FakeItem>(&room_);
  registry.OnClicked.Notify(passing.get());
  EXPECT_EQ(game.GetChangedCount(), 3u);
  passing.reset();
  game.Tick(kStatesTick);
  EXPECT_EQ(game.GetChangedCount(), 0u);
  EXPECT_FALSE(game.IsOrderBroken());

  // Ending the game stops the listening; so does its destruction.
  game.EndGame();
  EXPECT_FALSE(game.IsSubscribed());
  registry.OnClicked.Notify(ItemNamed("lever"));
  EXPECT_EQ(game.GetChangedCount(), 0u);
  game.SetStep(0);
  EXPECT_TRUE(game.IsSubscribed());
  game_.reset();
  registry.OnClicked.Notify(ItemNamed("lever"));
  registry.OnDragEnded.Notify(ItemNamed("crate"));

  // Unordered: nothing is listened to.
  record_.Parameters = num::ParamSet();
  HOMMinigameItemStates& unordered = Start();
  EXPECT_FALSE(unordered.IsSubscribed());
  registry.OnClicked.Notify(ItemNamed("lever"));
  EXPECT_EQ(unordered.GetChangedCount(), 0u);
}

// ---- clicks ----

TEST_F(ItemStatesTest, WithLockCorrectARightNodeRefusesClicksOtherwiseTheItemsStateTakesThem) {
  const struct {
    const char* what;
    bool lockCorrect;
    const char* startState;
    int answer;
    const char* stateAfter;
  } cases[] = {
      {"locked, right", true, "on", 3, "on"},
      {"locked, wrong", true, "off", 0, "on"},
      {"unlocked, right", false, "on", 0, "off"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    record_.Parameters = num::ParamSet();
    if (c.lockCorrect) record_.Parameters.SetFloat("LockCorrect", 1.0f, true);
    HOMMinigameItemStates& game = Start();
    EXPECT_EQ(game.IsLockCorrect(), c.lockCorrect);
    ItemNamed("lever")->GetItemState()->SetStateByName(c.startState, hom::StateTiming::kNow);
    EXPECT_EQ(Click("lever"), c.answer);
    EXPECT_EQ(StateOf("lever"), c.stateAfter);
  }
}

// ---- showing and resetting ----

TEST_F(ItemStatesTest, AlwaysResetResetsTheWholeRoomWhenTheNodesAreBuilt) {
  for (const bool alwaysReset : {false, true}) {
    SCOPED_TRACE(alwaysReset);
    record_.Parameters = num::ParamSet();
    if (alwaysReset) record_.Parameters.SetFloat("AlwaysReset", 1.0f, true);
    for (const char* name : {"lever", "lamp"}) {
      ItemNamed(name)->GetItemState()->SetStateByName("on", hom::StateTiming::kNow);
    }
    ItemNamed("lamp")->SetPosition(Vec2(0.6f, 0.6f), Placement::kAbsolute);
    Start();
    Settle();
    EXPECT_EQ(StateOf("lamp"), alwaysReset ? "off" : "on");
    EXPECT_EQ(StateOf("lever"), alwaysReset ? "off" : "on");
    EXPECT_EQ(ItemNamed("lamp")->GetPosition(Placement::kAbsolute) == Vec2(0.6f, 0.6f), !alwaysReset);
  }
}

TEST_F(ItemStatesTest, AlwaysVisibleLeavesTheItemsOfOtherRoundsShown) {
  record_.Rounds = 2;
  const std::string onlySecond = ", RoundMin = 2, RoundMax = 2";
  for (const bool alwaysVisible : {false, true}) {
    SCOPED_TRACE(alwaysVisible);
    record_.Parameters = num::ParamSet();
    if (alwaysVisible) record_.Parameters.SetFloat("AlwaysVisible", 1.0f, true);
    HOMMinigameItemStates& game = Start(StatesList("", "", onlySecond));
    EXPECT_EQ(ItemNamed("dial")->IsVisible(), alwaysVisible);
    EXPECT_FALSE(Piece("dial")->active);
    game.SetStep(1);
    EXPECT_TRUE(Piece("dial")->active);
    EXPECT_TRUE(ItemNamed("dial")->IsVisible());
  }
}

TEST_F(ItemStatesTest, AFullResetResetsEveryNodeAndGoesBackToTheFirstRoundOtherwiseTheRoundRepeats) {
  record_.Rounds = 2;
  record_.Parameters.SetFloat("IsOrdered", 1.0f, true);
  HOMMinigameItemStates& game = Start(StatesList("", "", ", RoundMin = 1, RoundMax = 1"));
  game.SetStep(1);
  MakeAllRight();
  Turn("lever", 30.0f);
  // The round repeats: only its nodes' items go back, and its order starts afresh.
  DropCrate(Vec2(0.1f, 0.1f));
  game.Tick(kStatesTick);
  ASSERT_EQ(game.GetHighestOrder(), 2);
  game.ResetGame(0);
  Settle();
  EXPECT_EQ(game.GetStep(), 1);
  EXPECT_EQ(game.GetHighestOrder(), -1);
  EXPECT_EQ(StateOf("lever"), "off");
  EXPECT_EQ(StateOf("crate"), "loose");
  EXPECT_FLOAT_EQ(ItemNamed("lever")->GetRotation(), 0.0f);
  EXPECT_EQ(StateOf("dial"), "on");
  EXPECT_FLOAT_EQ(ItemNamed("dial")->GetRotation(), 90.0f);
  // The full reset: every node, and the first round.
  MakeAllRight();
  game.ResetGame(1);
  Settle();
  EXPECT_EQ(game.GetStep(), 0);
  for (const char* name : {"lever", "dial"}) EXPECT_EQ(StateOf(name), "off") << name;
  EXPECT_EQ(StateOf("crate"), "loose");
  EXPECT_FLOAT_EQ(ItemNamed("dial")->GetRotation(), 0.0f);
  EXPECT_TRUE(game.IsSubscribed());
}

// ---- hints ----

TEST_F(ItemStatesTest, AHintPointsAtAWrongNodeThatMayBeMadeRightNext) {
  const struct {
    const char* what;
    bool ordered;
    bool leverRight;
    std::set<std::string> hinted;
  } cases[] = {
      {"unordered", false, false, {"lever", "crate", "dial"}},
      {"unordered, lever right", false, true, {"crate", "dial"}},
      {"ordered", true, false, {"lever", "dial"}},
      {"ordered, lever right", true, true, {"crate", "dial"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    record_.Parameters = num::ParamSet();
    if (c.ordered) record_.Parameters.SetFloat("IsOrdered", 1.0f, true);
    ResetRoom();
    HOMMinigameItemStates& game = Start();
    if (c.leverRight) {
      Click("lever");
      game.Tick(kStatesTick);
    }
    room_.hints.clear();
    std::set<std::string> hinted;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      CRandSeed(seed);
      EXPECT_EQ(game.ShowHint(nullptr), 2);
    }
    hinted.insert(room_.hints.begin(), room_.hints.end());
    EXPECT_EQ(hinted, c.hinted);
  }
  // Handed back to the caller, the room shows nothing.
  record_.Parameters = num::ParamSet();
  ResetRoom();
  HOMMinigameItemStates& game = Start();
  ItemNamed("crate")->GetItemState()->SetStateByName("placed", hom::StateTiming::kNow);
  ItemNamed("dial")->GetItemState()->SetStateByName("on", hom::StateTiming::kNow);
  Turn("dial", 90.0f);
  room_.hints.clear();
  std::unique_ptr<hom::HOMGameItem> target;
  EXPECT_EQ(game.ShowHint(&target), 2);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->item, ItemNamed("lever"));
  EXPECT_TRUE(room_.hints.empty());
  // Nothing wrong: no hint.
  Click("lever");
  EXPECT_EQ(game.ShowHint(nullptr), 0);
  EXPECT_TRUE(room_.hints.empty());
}

}  // namespace
