// The sequencer base: pieces from the item list (kinds, values, hooks and bad entries), the
// pieces of each step and how they appear, the input list, the trigger's check on the next tick,
// walking the steps to the win (or not, when skipped), and the win sequence.
#include "hom/familybases/hom_minigame_sequencer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_minigame_parts.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_item_anim.h"
#include "tests/support/recording_graphics.h"

namespace {

using SequencerPiece = hom::HOMMinigameSequencer::SequencerEntry;
using SequencerBase = hom::HOMMinigameSequencer;

// A room that journals the messages it shows as "<text> <seconds>".
class SequencerMessageRoom : public hom::HOMRoom {
 public:
  // Seconds are cut to a whole number, and the last argument is not journalled.
  void ShowMessage(const std::string& text, float seconds, int) override {
    messages.push_back(text + " " + std::to_string(static_cast<int>(seconds)));
  }
  std::vector<std::string> messages;
};

// A sequencer family whose node clicks enter the node, whose check and win answers are the
// test's, and whose input rules are switches. It takes "custom" entries before their item is
// looked up and "special" entries with an item, and reads the kind "switch" as type 4. Each
// check and win question is journalled.
class ProbeSequencer : public SequencerBase {
 public:
  // Setup reads the item list and calls the hooks below, so it has to run here, once the overrides
  // and the journals exist.
  ProbeSequencer(hom::HOMRoom* room, const hom::MinigameInfo* record) : HOMMinigameSequencer(room) { Setup(record); }

  // The size of the input goes into the journal, so "check 1" also proves that one piece was
  // submitted.
  bool CheckInput() override {
    asked.push_back("check " + std::to_string(GetInput().size()));
    return inputRight;
  }
  bool IsSolved() override {
    asked.push_back("solved");
    return solved;
  }
  bool AllowsRepeatedInput() const override { return repeats; }
  bool ClearsInputOnFailure() const override { return clearsOnFailure; }
  bool KeepsInput() override { return keepsInput; }
  // Answering true ends the handling of the entry before any item lookup, so such an entry may
  // name an item the room does not have.
  bool HandleCustomEntry(const hom::ItemListEntry*, const std::string& kind, const std::string& value) override {
    if (kind != "custom") return false;
    taken.push_back("custom " + value);
    return true;
  }
  // An entry taken here has its item but makes no piece.
  bool HandleItemEntry(hom::HOMItem* item, const hom::ItemListEntry*, const std::string& kind,
                       const std::string&) override {
    if (kind != "special") return false;
    taken.push_back("special " + item->GetName());
    return true;
  }
  // Kinds this family does not know go on to the base, which knows node (0), trigger (1) and guide
  // (2).
  int ParseType(const std::string& kind) const override {
    return kind == "switch" ? 4 : HOMMinigameSequencer::ParseType(kind);
  }
  // The answers are distinct so that a test can read the route from the click's result: 1 for an
  // accepted node, 3 for one AppendInput refused, 2 for the other types.
  int OnNodeClicked(SequencerPiece* entry) override { return AppendInput(entry) ? 1 : 3; }
  int OnOtherClicked(SequencerPiece*) override { return 2; }

  // By default each check and the win test pass, so a test sets just the switch it is about.
  bool inputRight = true;
  bool solved = true;
  bool repeats = true;
  bool clearsOnFailure = false;
  bool keepsInput = false;
  std::vector<std::string> asked;
  std::vector<std::string> taken;
};

// An 800 × 600 room; the item list "seq" is written by each test.
class SequencerTest : public ::testing::Test {
 protected:
  SequencerTest() {
    room_.SetPixelSize(800, 600);
    record_.Name = "tune";
    record_.ItemList = "seq";
  }
  // The game is destroyed while the lists and the animation factory it was built with are still in
  // place. The globals are then reset so that nothing reaches the next test.
  ~SequencerTest() override {
    game_.reset();
    hom::RoomTables::UseItemLists(nullptr);
    hom::HOMMinigameItemAnimFactory::Instance().Reset();
    ResetProbeItemAnims();
  }

  // The room takes ownership and the caller gets a plain pointer. Items stay in the room when Make
  // builds another game.
  hom::HOMItem* Item(const std::string& name) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, "", 100, 100, 50, 50, 1, "");
    hom::HOMItem* placed = item.get();
    room_.AddItem(std::move(item));
    return placed;
  }

  // The item list "seq" from the entries' Lua fields, and the game over it.
  ProbeSequencer& Make(const std::vector<std::string>& entries) {
    // Each string holds the fields after Name, so Item = "n" becomes the row { Name = "seq", Item
    // = "n" }. An empty vector gives an empty table.
    std::string table = "{";
    for (const std::string& entry : entries) table += " { Name = \"seq\", " + entry + " },";
    lists_ = data_.Read<hom::ItemListData>(table + " }");
    hom::RoomTables::UseItemLists(lists_.get());
    game_ = std::make_unique<ProbeSequencer>(&room_, &record_);
    return *game_;
  }

  // Answers null when no piece has that name.
  SequencerPiece* EntryNamed(const std::string& name) const { return game_->FindEntryByItemName(name); }

  // Names are joined in list order without a separator, so tests using this give their items
  // one-letter names: "ac" means a and c.
  std::string Active() const {
    std::string names;
    for (const auto& entry : game_->GetEntries()) {
      if (entry->active) names += entry->item.Get()->GetName();
    }
    return names;
  }

  // This asks the items rather than the entries' active flags. The two can differ: a piece may be
  // active for the step while its item is not shown yet.
  std::string Visible() const {
    std::string names;
    for (const auto& entry : game_->GetEntries()) {
      if (entry->item.Get()->IsVisible()) names += entry->item.Get()->GetName();
    }
    return names;
  }

  // The probe animation's calls that show or hide items.
  static std::vector<std::string> ShowHideCalls() {
    std::vector<std::string> calls;
    for (const std::string& call : ProbeItemAnims().calls) {
      // The leading space keeps an animation's own name from matching. The search also finds
      // "showat" and "hideat", and leaves out calls such as "busy".
      if (call.find(" show") != std::string::npos || call.find(" hide") != std::string::npos) calls.push_back(call);
    }
    return calls;
  }

  RecordingGraphics graphics_{800, 600};
  LogCapture log_;
  RecordingItemStore store_;
  DataFolder data_;
  SequencerMessageRoom room_;
  hom::MinigameInfo record_;
  std::unique_ptr<hom::ItemListData> lists_;
  std::unique_ptr<ProbeSequencer> game_;
};

// Eight entries give four pieces. "weird" is an unknown kind and "ghost" has no item, so both are
// logged and dropped, while the hooks take "custom" and "special". The kind is read without regard
// to case, and the text in brackets becomes the value, so NODE[c#] is type 0 with the value "c#".
TEST_F(SequencerTest, PiecesComeFromTheKindsOfTheListAndBadEntriesAreLeftOutWithALine) {
  for (const char* name : {"n", "t", "g", "s", "w", "sp"}) Item(name);
  ProbeSequencer& game = Make({
      R"(Item = "n", CustomData = "NODE[c#]")",
      R"(Item = "t", CustomData = "Trigger")",
      R"(Item = "g", CustomData = "guide[look]")",
      R"(Item = "s", CustomData = "switch[2]")",
      R"(Item = "w", CustomData = "weird[2]")",
      R"(Item = "ghost", CustomData = "node[1]")",
      R"(Item = "nowhere", CustomData = "custom[7]")",
      R"(Item = "sp", CustomData = "special[x]")",
  });
  EXPECT_EQ(game.GetTag(), 18);
  ASSERT_EQ(game.GetEntries().size(), 4u);
  const struct {
    const char* item;
    int type;
    const char* value;
    uint32_t state;
  } expected[] = {{"n", 0, "c#", 1u}, {"t", 1, "", 1u}, {"g", 2, "look", 4u}, {"s", 4, "2", 4u}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.item);
    const SequencerPiece* entry = EntryNamed(e.item);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->type, e.type);
    EXPECT_EQ(entry->value, e.value);
    EXPECT_EQ(entry->listEntry->Item, e.item);
    uint32_t flags = 0;
    EXPECT_TRUE(game.GetItemState(entry->item.Get(), &flags));
    EXPECT_EQ(flags, e.state);
  }
  // Looking a piece up by item name ignores case.
  EXPECT_EQ(EntryNamed("N"), EntryNamed("n"));
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Unrecognized type 'weird[2]' for ItemList node 'w' !!"));
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "Unable to find item ghost in room!!"));
  EXPECT_EQ(game.taken, (std::vector<std::string>{"custom 7", "special sp"}));
  // One line, for "ghost". The "nowhere" entry was taken by the custom hook before its item was
  // looked for.
  EXPECT_EQ(log_.Count("Unable to find item"), 1);

  // Without its list the game is still built, but it has no pieces and logs two lines: one from
  // looking for the list and one from the sequencer.
  record_.ItemList = "absent";
  ProbeSequencer& unlisted = Make({});
  EXPECT_TRUE(unlisted.GetEntries().empty());
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Warning! Could not find itemlist absent for minigame tune !!!"));
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Unable to init sequencer game due to missing ItemList data!!"));
}

// Round limits count from 1 and steps from 0, so step s is tested as round s + 1. Step 1 is round
// 2, which lies within b's 2 to 3 but outside a's 1 to 1. Limits of 0 and 0 mean no limit, so c is
// active at each step, even step 7. In a game of a single round the limits are not applied, and b
// is active although it starts at 2.
TEST_F(SequencerTest, EachStepActivatesThePiecesWhoseRoundLimitsHoldIt) {
  for (const char* name : {"a", "b", "c"}) Item(name);
  const std::vector<std::string> entries = {
      R"(Item = "a", CustomData = "node", RoundMin = 1, RoundMax = 1)",
      R"(Item = "b", CustomData = "node", RoundMin = 2, RoundMax = 3)",
      R"(Item = "c", CustomData = "node", RoundMin = 0, RoundMax = 0)",
  };
  const struct {
    int rounds;
    int step;
    const char* active;
  } cases[] = {{3, 0, "ac"}, {3, 1, "bc"}, {3, 2, "bc"}, {3, 7, "c"}, {1, 0, "abc"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rounds) + " rounds, step " + std::to_string(c.step));
    // The record is read when the game is built, so the round count is set before Make.
    record_.Rounds = c.rounds;
    ProbeSequencer& game = Make(entries);
    EXPECT_EQ(game.GetStepCount(), c.rounds);
    game.SetStep(c.step);
    EXPECT_EQ(Active(), c.active);
    EXPECT_EQ(game.GetRound(), c.step + 1);
    EXPECT_FALSE(game.StartRound(2));
  }
}

// Going from step 0 to step 1, a leaves, b arrives and c stays, so the animation is asked about a
// and b but not c. If it declines, the sequencer changes the visibility itself and "bc" shows. If
// it accepts, the change is left to it, and as the probe merely journals the call, "ac" is still
// showing.
TEST_F(SequencerTest, StepZeroShowsAtOnceAndLaterStepsGoThroughTheItemAnimationUnlessItDeclines) {
  RegisterProbeItemAnim("seqprobe");
  record_.ItemAnim = "seqprobe";
  record_.Rounds = 2;
  for (const char* name : {"a", "b", "c"}) Item(name);
  const std::vector<std::string> entries = {
      R"(Item = "a", CustomData = "node", RoundMin = 1, RoundMax = 1)",
      R"(Item = "b", CustomData = "node", RoundMin = 2, RoundMax = 2)",
      R"(Item = "c", CustomData = "node")",
  };
  const struct {
    const char* what;
    bool animationTakes;
    const char* visibleAfter;
  } cases[] = {{"declined", false, "bc"}, {"taken", true, "ac"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProbeSequencer& game = Make(entries);
    game.StartGame();
    EXPECT_EQ(Visible(), "ac");
    // The first step set the visibility directly, without asking the animation to show or hide
    // anything.
    EXPECT_TRUE(ShowHideCalls().empty());
    // The answers are global and would carry over from the case before, so they are emptied first.
    ProbeItemAnims().answersTrue = {};
    if (c.animationTakes) ProbeItemAnims().answersTrue = {"seqprobe hideat a", "seqprobe showat b"};
    game.SetStep(1);
    EXPECT_EQ(ShowHideCalls(), (std::vector<std::string>{"seqprobe hideat a", "seqprobe showat b"}));
    EXPECT_EQ(Visible(), c.visibleAfter);
    game.EndGame();
    ProbeItemAnims().calls.clear();
    // The items belong to the room and outlive each game. Making them visible again keeps what one
    // case hid from changing the start of the next.
    for (const char* name : {"a", "b", "c"}) {
      room_.FindItem(name, hom::NeighbourSearch::kThisRoom)->SetHidden(false);
      room_.FindItem(name, hom::NeighbourSearch::kThisRoom)->UpdateVisibility(false);
    }
  }
}

// The trigger does not check the input itself. It marks a check as pending, and the next tick runs
// it. An accepted check marks the step done, and CheckGameOver then moves to the next step or,
// after the last, asks the win test.
TEST_F(SequencerTest, ATriggerSubmitsTheInputAndTheAcceptedStepsLeadToTheWinTest) {
  record_.Rounds = 2;
  hom::HOMItem* note = Item("note");
  hom::HOMItem* bell = Item("bell");
  ProbeSequencer& game = Make({R"(Item = "note", CustomData = "node")", R"(Item = "bell", CustomData = "trigger")"});
  game.StartGame();
  EXPECT_EQ(game.OnItemClicked(note), 1);
  EXPECT_EQ(game.OnItemClicked(bell), 1);
  EXPECT_TRUE(game.IsCheckPending());
  EXPECT_TRUE(game.IsBusy());
  // Between the trigger and the tick, input is closed. The note is refused, so the check below
  // still sees one piece.
  EXPECT_EQ(game.OnItemClicked(note), 3);
  EXPECT_TRUE(game.asked.empty());
  game.Tick(0.01f);
  EXPECT_EQ(game.asked, std::vector<std::string>{"check 1"});
  EXPECT_TRUE(game.IsStepDone());
  EXPECT_FALSE(game.IsBusy());
  // Input stays closed once the step is done, until CheckGameOver opens the next step.
  EXPECT_EQ(game.OnItemClicked(note), 3);

  // The accepted first step gives way to the second, with its input emptied.
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_EQ(game.GetStep(), 1);
  EXPECT_FALSE(game.IsStepDone());
  EXPECT_TRUE(game.GetInput().empty());
  EXPECT_FALSE(game.IsStopped());

  // The last one asks the win test.
  game.OnItemClicked(bell);
  game.Tick(0.01f);
  EXPECT_FALSE(game.CheckGameOver());
  // "check 0" comes from ringing the bell with nothing entered, which shows that the first step's
  // note was cleared. "solved" appears once, so the win test was not asked after the first step.
  EXPECT_EQ(game.asked, (std::vector<std::string>{"check 1", "check 0", "solved"}));
  EXPECT_TRUE(game.IsStopped());
}

// Both switches matter: the input is emptied when the family clears on failure and does not keep
// its input. That leaves sizes 1, 0 and 1 for the three cases. With the step not done,
// CheckGameOver has nothing to advance and the game stays on step 0.
TEST_F(SequencerTest, AFailedCheckEmptiesTheInputOnlyWhenTheFamilyClearsAndDoesNotKeepIt) {
  const struct {
    bool clears;
    bool keeps;
    size_t inputAfter;
  } cases[] = {{false, false, 1}, {true, false, 0}, {true, true, 1}};
  // The items are added once and reused by each case, so they are looked up by name inside the
  // loop.
  Item("note");
  Item("bell");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.clears) + std::to_string(c.keeps));
    ProbeSequencer& game = Make({R"(Item = "note", CustomData = "node")", R"(Item = "bell", CustomData = "trigger")"});
    game.StartGame();
    game.inputRight = false;
    game.clearsOnFailure = c.clears;
    game.keepsInput = c.keeps;
    game.OnItemClicked(room_.FindItem("note", hom::NeighbourSearch::kThisRoom));
    game.OnItemClicked(room_.FindItem("bell", hom::NeighbourSearch::kThisRoom));
    game.Tick(0.01f);
    EXPECT_FALSE(game.IsStepDone());
    EXPECT_EQ(game.GetInput().size(), c.inputAfter);
    EXPECT_FALSE(game.CheckGameOver());
    EXPECT_EQ(game.GetStep(), 0);
  }
}

// Skipping marks the step done without a check, so the journal holds "solved" and no "check".
// Although the game has three rounds, the step stays 0.
TEST_F(SequencerTest, ASkippedGameGoesStraightToTheWinTestWithoutWalkingTheSteps) {
  record_.Rounds = 3;
  Item("note");
  ProbeSequencer& game = Make({R"(Item = "note", CustomData = "node")"});
  game.StartGame();
  game.solved = false;
  game.SkipGame();
  EXPECT_TRUE(game.IsStepDone());
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_EQ(game.GetStep(), 0);
  EXPECT_EQ(game.asked, std::vector<std::string>{"solved"});
  EXPECT_FALSE(game.IsStopped());
  // The skip still holds after a failed win test: another CheckGameOver asks again and can now
  // stop the game.
  game.solved = true;
  game.CheckGameOver();
  EXPECT_TRUE(game.IsStopped());
}

// The input goes from a, a, b, c to a, a and then a. Index -1 takes the last piece, c. Index 9 is
// past the end and also takes the last, now b. Index 0 takes the first. On an empty input, removal
// answers false.
TEST_F(SequencerTest, TheInputListRefusesRepeatsWhenAskedAndRemovesByIndexOrFromTheEnd) {
  for (const char* name : {"a", "b", "c"}) Item(name);
  ProbeSequencer& game = Make({R"(Item = "a", CustomData = "node")", R"(Item = "b", CustomData = "node")",
                               R"(Item = "c", CustomData = "node")"});
  SequencerPiece* a = EntryNamed("a");
  SequencerPiece* b = EntryNamed("b");
  SequencerPiece* c = EntryNamed("c");
  EXPECT_FALSE(game.RemoveInput(-1));
  EXPECT_FALSE(game.AppendInput(nullptr));
  EXPECT_TRUE(game.AppendInput(a));
  EXPECT_TRUE(game.AppendInput(a));
  // Repeats are switched off after a is already in twice. That leaves the earlier entries alone
  // but refuses a third a, while b and c are new and accepted.
  game.repeats = false;
  EXPECT_FALSE(game.AppendInput(a));
  EXPECT_TRUE(game.AppendInput(b));
  EXPECT_TRUE(game.AppendInput(c));
  EXPECT_EQ(game.GetInput(), (std::vector<SequencerPiece*>{a, a, b, c}));
  EXPECT_EQ(game.IndexOf(b, SequencerBase::IndexIn::kInput), 2);
  EXPECT_EQ(game.IndexOf(c, SequencerBase::IndexIn::kEntries), 2);
  EXPECT_EQ(game.IndexOf(nullptr, SequencerBase::IndexIn::kEntries), -1);
  EXPECT_TRUE(game.RemoveInput(-1));
  EXPECT_TRUE(game.RemoveInput(9));
  EXPECT_EQ(game.GetInput(), (std::vector<SequencerPiece*>{a, a}));
  EXPECT_TRUE(game.RemoveInput(0));
  EXPECT_EQ(game.GetInput(), (std::vector<SequencerPiece*>{a}));
  std::vector<SequencerPiece*> nodes;
  EXPECT_EQ(game.CollectEntries(nodes, SequencerBase::kTypeNode, SequencerBase::EntryFilter::kAll), 3);
  // The game has not been started, so no step has activated a piece. The count is 0, and the
  // vector keeps the three nodes from the call before.
  EXPECT_EQ(game.CollectEntries(nodes, SequencerBase::kTypeNode, SequencerBase::EntryFilter::kActiveOnly), 0);
  EXPECT_EQ(nodes.size(), 3u);
}

// A guide answers 0 and the type 4 switch goes to the family's other-click hook, which answers 2.
// Both refresh the UI. The item x is in the room but is no piece, so its click answers 0 without a
// refresh.
TEST_F(SequencerTest, ClicksRouteByTypeAndEachRefreshesTheUI) {
  for (const char* name : {"g", "s", "x"}) Item(name);
  ProbeSequencer& game =
      Make({R"(Item = "g", CustomData = "guide")", R"(Item = "s", CustomData = "switch")"});
  PartJournal journal;
  class NoListUI : public RecordingMinigameUI {
   public:
    using RecordingMinigameUI::RecordingMinigameUI;
    void RefreshNoList() override { ++refreshes; }
    int refreshes = 0;
  } ui(&room_, &journal);
  game.SetUI(&ui);
  EXPECT_EQ(game.OnItemClicked(room_.FindItem("g", hom::NeighbourSearch::kThisRoom)), 0);
  EXPECT_EQ(game.OnItemClicked(room_.FindItem("s", hom::NeighbourSearch::kThisRoom)), 2);
  EXPECT_EQ(ui.refreshes, 2);
  EXPECT_EQ(game.OnItemClicked(room_.FindItem("x", hom::NeighbourSearch::kThisRoom)), 0);
  EXPECT_EQ(ui.refreshes, 2);
  // The UI is a local that is destroyed before the fixture's game, so it is detached here.
  game.SetUI(nullptr);
}

// The skip ends the game on step 0, so "now" is the one active node and gets the hide call.
// "later" is not active, and "bell" is a trigger, not a node.
TEST_F(SequencerTest, TheWinHidesTheActiveNodesAndAsksForAClick) {
  RegisterProbeItemAnim("seqwin");
  PartJournal effects;
  ScopedPresentation presentation(&effects);
  record_.ItemAnim = "seqwin";
  record_.ClickContinue = true;
  record_.Rounds = 2;
  for (const char* name : {"now", "later", "bell"}) Item(name);
  ProbeSequencer& game = Make({R"(Item = "now", CustomData = "node", RoundMin = 1, RoundMax = 1)",
                               R"(Item = "later", CustomData = "node", RoundMin = 2, RoundMax = 2)",
                               R"(Item = "bell", CustomData = "trigger")"});
  game.StartGame();
  game.SkipGame();
  // Calls made by the start and the skip are dropped so that those left belong to the win.
  ProbeItemAnims().calls.clear();
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_TRUE(game.IsStopped());
  EXPECT_EQ(ShowHideCalls(), std::vector<std::string>{"seqwin hide now"});
  EXPECT_EQ(room_.messages, std::vector<std::string>{"CLICK_TO_CONTINUE 4"});
  // While the end effect runs, the end check waits for it and a win skips it.
  ASSERT_EQ(presentation.effects.size(), 1u);
  ASSERT_TRUE(presentation.effects.front()->IsRunning());
  EXPECT_FALSE(game.CheckGameOver());
  // Once the effect has ended, the same call that answered false now answers true.
  presentation.effects.front()->EndNow();
  EXPECT_TRUE(game.CheckGameOver());
  // Emptied so that the journal holds just what OnWin does to the effect.
  effects.clear();
  game.OnWin();
  EXPECT_EQ(effects, std::vector<std::string>{"effect " + presentation.names.front() + " skip forced"});
  // The presentation and its journal are locals, destroyed before the fixture is, so the game that
  // uses them is dropped first.
  game_.reset();
}

}  // namespace
