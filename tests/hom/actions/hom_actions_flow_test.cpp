// The keywords that steer the game: room changes and requests, random choices, scroll items,
// item states, chapters and checkpoints, and every complaint of bad input.
#include "hom/actions/hom_actions_flow.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/shell/run_state.h"
#include "core/log.h"
#include "core/random.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_registry.h"
#include "hom/actions/hom_action_trigger_actions.h"
#include "hom/actions/hom_action_trigger_events.h"
#include "hom/actions/hom_deferred_room_actions.h"
#include "hom/checkpoints/checkpoint_manager.h"
#include "hom/data/action_data.h"
#include "hom/data/hint_data.h"
#include "hom/data/item_state_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/data/room_data.h"
#include "hom/items/kinds/hom_item_scroll.h"
#include "hom/items/hom_item_state.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/popups/hom_overlay_minigame.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/states/hom_game_state.h"
#include "hom/story/hom_chapter.h"
#include "tests/support/action_steps.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_game_state.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/fake_minigame_holder.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_actions.h"
#include "tests/support/recording_rooms.h"

namespace {

using hom::ActionInfo;
using hom::HOMAction;
using Lines = std::vector<std::string>;

// A scroll item writing what it was asked into its lines.
class RecordingScroll : public hom::HOMItemScroll {
 public:
  explicit RecordingScroll(hom::HOMRoom* room) : HOMItemScroll(room) {}
  void Draw(const Vec2&, const Vec2&, float) override {}
  // Answers true for the one kind "scroll" and false for any other name, so code that asks for the
  // kind before scrolling accepts this item.
  bool IsKindOf(const std::string& kind) const override { return kind == "scroll"; }
  // The three overrides do no scrolling. They add to one shared list, so a test can check the
  // order of the calls as well as the calls themselves.
  void StartScroll() override { lines.push_back("start"); }
  void StopScroll() override { lines.push_back("stop"); }
  void ResetScroll() override { lines.push_back("reset"); }
  Lines lines;
};

// A mini-game that is busy (cannot take a hint) while the test says so.
class BusyMinigame : public FakeMinigame {
 public:
  using FakeMinigame::FakeMinigame;
  // While busy is true the base class is not asked at all. With busy false its answer still
  // decides, so clearing the flag does not by itself promise that the mini-game can exit.
  bool CanExit(bool skipEffects) override { return !busy && FakeMinigame::CanExit(skipEffects); }
  bool busy = false;
};

// The holder running one mini-game.
class HolderOf : public hom::HOMMinigameHolder {
 public:
  // The mini-game is borrowed, not owned. It must outlive this holder and the overlay that owns
  // the holder.
  explicit HolderOf(hom::HOMMinigameBase* minigame) : minigame_(minigame) {}
  // Refuses every name, because the one mini-game was already given to the constructor.
  bool Open(const std::string&) override { return false; }
  void OnClick(const Vec2&) override {}
  void OnClickPointer(int, const Vec2&) override {}
  hom::HOMMinigameBase* GetMinigame() const override { return minigame_; }

 private:
  hom::HOMMinigameBase* minigame_;
};

// The door's state "shut" rings the probe BELL on the signal "ring".
constexpr const char* kStates = R"({
  { Name = "shut", SignalActions = "ring['BELL']" },
  { Name = "open" },
})";

// The room "Hall" (not under the room manager) with the item "door"; the probes, BELL among them,
// are done at once. The mini-games "lockbox", "dial", "maze" and "safe" can be opened.
class HOMActionsFlowTest : public ::testing::Test {
 protected:
  HOMActionsFlowTest() {
    // The journal, registry, factory and managers are shared by the whole process, so the set-up
    // begins by dropping what an earlier test may have left in them.
    ProbeJournal().clear();
    hom::HOMActionRegistry::Instance().Reset();
    RegisterProbes(hom::HOMActionFactory::Instance());
    // Registered after the ordinary probes and with kReplace, so this creator holds whatever was
    // registered under the name before.
    hom::HOMActionFactory::Instance().Register("BELL", &CreateProbeNow, hom::HOMActionFactory::Replace::kReplace);
    states_ = data_.Read<hom::ItemStateData>(kStates);
    // The state table is passed as a plain pointer while states_ keeps the ownership. The
    // destructor therefore sets it back to null before the members are destroyed.
    hom::HOMItemState::UseStateTable(states_.get());
    room_.SetName("Hall");
    auto door = std::make_unique<FakeItem>(&room_);
    door->Init("door", "door.png", 0, 0, 100, 100, 5, "");
    // The plain pointer must be taken before the move below, which leaves the unique_ptr empty and
    // makes the room the owner.
    door_ = door.get();
    room_.AddItem(std::move(door));
    for (const char* name : {"lockbox", "dial", "maze", "safe"}) options_.catalogue.Add(name);
  }
  // This body runs before the members are destroyed, so the process-wide objects let go of the
  // popups, tables and creators while room_, states_ and options_ still exist.
  ~HOMActionsFlowTest() override {
    // The transition table is set by a single test and belongs to a local of that test, so the
    // pointer must not be carried into the next one.
    hom::HOMMinigameHolder::UseTransitionTable(nullptr);
    hom::HOMStrKeywordSets::Instance().Clear();
    hom::HOMPopupManager::ResetInstance();
    hom::HOMRoomManager::Instance().Reset();
    hom::HOMItemState::UseStateTable(nullptr);
    hom::HOMActionFactory::Instance().Reset();
    hom::HOMActionRegistry::Instance().Reset();
  }

  // Builds the keyword's action over a record of the test's and starts it; whether it was done.
  bool Start(hom::ActionCreator create, const ActionInfo& record, hom::HOMItem* target, hom::HOMRoom* room) {
    // Calls the creator directly, without the factory or the text parser. The action is destroyed
    // at the end of this statement, so this suits keywords whose effect stays behind in a room,
    // item or manager.
    return StartedAction(create, record, target, room)->done;
  }
  // Takes the other route: the room parses the text and starts the actions. No item is passed, so
  // a keyword that needs one has to name it in the text, as in "$door". With kNow the effect can
  // be checked on the next line.
  void Run(const std::string& text) { room_.RunActions(text, nullptr, hom::ActionTiming::kNow, std::string()); }

  // Declared first and so destroyed last, after the room and its item.
  MinigameHolderOptions options_;
  DataFolder data_;
  LogCapture log_;
  std::unique_ptr<hom::ItemStateData> states_;
  hom::HOMRoom room_;
  // Owned by room_ and valid as long as the room keeps the item.
  FakeItem* door_ = nullptr;
};

TEST_F(HOMActionsFlowTest, GoRoomAsksForTheNamedRoomAndAnEmptyNameChangesNothing) {
  // Drops the lines written during the set-up, so that the check for an empty log covers the
  // action alone.
  log_.Clear();
  EXPECT_TRUE(Start(&hom::CreateGoRoomAction, StepRecord(""), nullptr, &room_));
  EXPECT_EQ(room_.GetRoomRequest(), "");
  EXPECT_TRUE(log_.Lines().empty());
  Run("GO_ROOM[study]");
  // The keyword leaves a request on the room it ran in. No change of room happens here.
  EXPECT_EQ(room_.GetRoomRequest(), "study");
}

TEST_F(HOMActionsFlowTest, RoomActionRunsInALoadedRoomOrWaitsForTheRoomsLoadOnTheRecordsItem) {
  // Acquired from the manager because the keyword looks for its target among the manager's rooms.
  // The fixture's room_ is not one of them.
  hom::HOMRoom* loaded = hom::HOMRoomManager::Instance().AcquireRoom(nullptr, hom::RoomPlacement::kStacked);
  ASSERT_NE(loaded, nullptr);
  hom::RoomInfo crypt;
  crypt.Name = "Crypt";
  loaded->SetInfo(&crypt);
  // Lower case against "Crypt" in the record: the search for a loaded room ignores case.
  const std::string name = "crypt";
  EXPECT_TRUE(Start(&hom::CreateRoomActionAction, StepRecord(name, "PROBE_NOW[now]"), nullptr, &room_));
  // Taking the probes also empties the journal, so each of these checks sees what ran since the
  // one before.
  EXPECT_EQ(TakeExecutedProbes(), Lines{"now"});
  // A Var3 beginning with 0 runs at once; any other waits for the room's next update.
  EXPECT_TRUE(Start(&hom::CreateRoomActionAction, StepRecord(name, "PROBE_NOW[zero]", "0"), nullptr, &room_));
  EXPECT_EQ(TakeExecutedProbes(), Lines{"zero"});
  EXPECT_TRUE(Start(&hom::CreateRoomActionAction, StepRecord(name, "PROBE_NOW[later]", "1"), nullptr, &room_));
  // The keyword itself has already reported that it is done, although the action it handed over
  // has not run yet.
  EXPECT_EQ(TakeExecutedProbes(), Lines{});
  // A time step of zero is enough, since the waiting action depends on the update and not on time
  // passing.
  loaded->UpdateActions(0.0f);
  EXPECT_EQ(TakeExecutedProbes(), Lines{"later"});

  // Not loaded: kept under the room's name and run on the record's item when the room loads.
  EXPECT_TRUE(Start(&hom::CreateRoomActionAction, StepRecord("Attic", "PROBE[lit]", "", "lamp"), nullptr, &room_));
  // Nothing can run yet. The text waits in the keyword sets, filed under "Attic".
  EXPECT_EQ(TakeExecutedProbes(), Lines{});
  // A second room outside the manager plays the part of the loaded one, so the test itself has to
  // run the stored set below.
  hom::HOMRoom attic;
  attic.SetName("attic");
  FakeItem lamp(&attic);
  lamp.SetName("lamp");
  // The set was stored as "Attic" and is found as "attic". kRemove takes it out as it runs, so a
  // second load would not repeat it.
  ASSERT_TRUE(hom::HOMStrKeywordSets::Instance().Run("attic", &attic, hom::HOMStrKeywordSets::RunMode::kRemove));
  attic.UpdateActions(0.0f);
  EXPECT_EQ(TakeExecutedProbes(), Lines{"lit"});
  // PROBE, unlike PROBE_NOW, is not done when it starts and stays in the list of whoever runs it.
  // One entry here and none in the room's list prove that the lamp ran it.
  EXPECT_EQ(lamp.GetActionRunner().GetPending().size(), 1u);
  EXPECT_TRUE(attic.GetActionRunner().GetPending().empty());
}

TEST_F(HOMActionsFlowTest, CloseMinigameWaitsForAnIdleMiniGameUnlessForced) {
  MinigameTrace trace;
  // Created with room_, which is how a CLOSE_MINIGAME without a name can find it.
  BusyMinigame lockbox("lockbox", &trace, &room_);
  lockbox.busy = true;
  hom::HOMPopupManager& popups = hom::HOMPopupManager::Instance();
  auto overlay = std::make_unique<hom::HOMOverlayMinigame>(std::make_unique<HolderOf>(&lockbox));
  // QueuePopup takes the ownership, so the address is kept here for the checks that follow.
  hom::HOMOverlay* popup = overlay.get();
  popups.QueuePopup(std::move(overlay), hom::OverlayPlace::kBack, "", "", "");
  // A queued popup is a mere request until the manager updates. Without this call there would be
  // no live popup to close.
  popups.Update(0.1f);

  // Found in the room, and its popup is the first one: busy, nothing happens.
  Run("CLOSE_MINIGAME");
  // Neither request may be made: a busy mini-game keeps its popup open as well.
  EXPECT_FALSE(lockbox.IsSkipRequested());
  EXPECT_FALSE(popup->IsCloseRequested());
  // Named and forced: closed in any case.
  Run("CLOSE_MINIGAME[" + popup->GetName() + "|1]");
  // busy is still true here, so it is the second parameter "1" that overrides the refusal.
  EXPECT_TRUE(lockbox.IsSkipRequested());
  EXPECT_TRUE(popup->IsCloseRequested());

  // Idle, without a popup of its own: the mini-game alone is asked to skip.
  BusyMinigame dial("dial", &trace, &room_);
  // A mini-game of another room shows that the unnamed keyword stays within the room it runs in.
  hom::HOMRoom elsewhere;
  BusyMinigame other("other", &trace, &elsewhere);
  Run("CLOSE_MINIGAME");
  EXPECT_TRUE(dial.IsSkipRequested());
  EXPECT_FALSE(other.IsSkipRequested());
  // The queued overlay's holder points at lockbox, a local of this test. It has to go now, because
  // the fixture's destructor runs after the locals are gone.
  popups.Reset();
}

// The holder of the live mini-game popup of that name; null for none.
FakeMinigameHolder* QueuedHolder(const std::string& name) {
  // An empty name leaves the choice to the popup kind alone, which the transition test uses to get
  // whichever mini-game is open.
  auto* overlay = dynamic_cast<hom::HOMOverlayMinigame*>(
      hom::HOMPopupManager::Instance().FindPopup(name, hom::kOverlayMinigame, nullptr));
  // Null also when the overlay's holder is not the fake one, so callers assert the result before
  // they use it.
  return overlay ? dynamic_cast<FakeMinigameHolder*>(overlay->GetHolder()) : nullptr;
}

TEST_F(HOMActionsFlowTest, StartMinigameQueuesItsOverlayInFrontUnderTheMinigamesName) {
  hom::HOMPopupManager& popups = hom::HOMPopupManager::Instance();
  log_.Clear();
  EXPECT_TRUE(Start(&hom::CreateStartMinigameAction, StepRecord("dial"), nullptr, &room_));
  // The keyword adds one request. The popup and its holder can be found after the update below.
  EXPECT_EQ(popups.GetRequestCount(), 1u);
  popups.Update(0.1f);
  FakeMinigameHolder* dial = QueuedHolder("dial");
  ASSERT_NE(dial, nullptr);
  // The room the keyword ran in is handed on to the holder.
  EXPECT_EQ(dial->GetRoom(), &room_);
  // Compares addresses: the first entry must be the very popup found by name. The search passes -1
  // where QueuedHolder passes a popup kind.
  EXPECT_EQ(popups.GetEntries().front().overlay.get(), popups.FindPopup("dial", -1, nullptr));
  EXPECT_EQ(dial->GetStartAnim(), "");
  EXPECT_TRUE(log_.Lines().empty());

  // Opened over it, it is the front one; the one below can be closed by its name.
  Run("START_MINIGAME[maze]");
  popups.Update(0.1f);
  EXPECT_EQ(popups.GetEntries().front().overlay.get(), popups.FindPopup("maze", -1, nullptr));
  Run("CLOSE_MINIGAME[dial|1]");
  // There is no update between the keyword and these checks, because dial points into a popup that
  // has just been asked to close.
  EXPECT_TRUE(dial->GetMinigame()->IsSkipRequested());
  EXPECT_TRUE(popups.FindPopup("dial", -1, nullptr)->IsCloseRequested());
  // Naming the lower mini-game must leave the front one alone.
  EXPECT_FALSE(QueuedHolder("maze")->GetMinigame()->IsSkipRequested());
}

TEST_F(HOMActionsFlowTest, StartMinigameTakesTheTransitionRecordElseVar2AndVar3) {
  const auto transitions = data_.Read<hom::MinigameTransitionData>(R"({
    { From = "lockbox", To = "dial", StartAnim = "slide", ForceClose = true },
    { From = "lockbox", To = "maze", CloseAnim = "fold" },
  })");
  // Only a pointer is passed, so the table has to stay alive through all the cases below.
  hom::HOMMinigameHolder::UseTransitionTable(transitions.get());
  // The first four columns are the input and the last three the result. In the third case the
  // record from lockbox to maze has CloseAnim "fold", no StartAnim and no ForceClose: maze opens
  // with "none", lockbox closes with "fold" and is not skipped, and "open" and "shut" are ignored.
  const struct {
    const char* name;
    const char* var2;
    const char* var3;
    bool roundEnded;
    const char* newStartAnim;
    const char* queuedCloseAnim;
    bool queuedSkips;
  } cases[] = {
      // A record decides alone: an empty animation is "none", the queued one skips when forced
      // unless its round is over.
      {"dial", "open", "shut", false, "slide", "none", true},
      {"dial", "open", "shut", true, "slide", "none", false},
      {"maze", "open", "shut", false, "none", "fold", false},
      // Without a record: Var2 opens the new one, Var3 closes the queued one, which skips unless
      // its round is over.
      {"safe", "open", "shut", false, "open", "shut", true},
      {"safe", "", "shut", true, "", "shut", false},
      {"safe", "open", "", false, "open", "", false},
  };
  hom::HOMPopupManager& popups = hom::HOMPopupManager::Instance();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "|" + c.var2 + "|" + c.var3 + (c.roundEnded ? " round over" : ""));
    // Every case needs a live lockbox first, since it is the "From" side of the records and the
    // one that gets closed.
    Run("START_MINIGAME[lockbox]");
    popups.Update(0.1f);
    FakeMinigameHolder* lockbox = QueuedHolder("lockbox");
    ASSERT_NE(lockbox, nullptr);
    // The round must be over before the keyword runs, because the decision to skip is made at that
    // moment.
    if (c.roundEnded) lockbox->GetMinigame()->EndRound();
    EXPECT_TRUE(Start(&hom::CreateStartMinigameAction, StepRecord(c.name, c.var2, c.var3), nullptr, &room_));
    // A forced hand-over closes the queued one at the next update: it is looked at before.
    EXPECT_EQ(lockbox->GetStartAnim(), "");
    EXPECT_EQ(lockbox->GetCloseAnim(), c.queuedCloseAnim);
    EXPECT_EQ(lockbox->GetMinigame()->IsSkipRequested(), c.queuedSkips);
    popups.Update(0.1f);
    // Searched without a name, so that the next check really tests which mini-game was opened.
    const FakeMinigameHolder* opened = QueuedHolder(std::string());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetMinigame()->GetInfo()->Name, c.name);
    EXPECT_EQ(opened->GetStartAnim(), c.newStartAnim);
    // The closing animation and the skip belong to the old mini-game, so the new one must show
    // neither.
    EXPECT_EQ(opened->GetCloseAnim(), "");
    EXPECT_FALSE(opened->GetMinigame()->IsSkipRequested());
    // Otherwise the mini-game opened by this case would still be queued when the next one starts
    // its lockbox.
    popups.Reset();
  }
  // With nothing queued Var2 still opens it and Var3 reaches nobody.
  EXPECT_TRUE(Start(&hom::CreateStartMinigameAction, StepRecord("dial", "open", "shut"), nullptr, &room_));
  popups.Update(0.1f);
  ASSERT_NE(QueuedHolder("dial"), nullptr);
  EXPECT_EQ(QueuedHolder("dial")->GetStartAnim(), "open");
  EXPECT_EQ(QueuedHolder("dial")->GetCloseAnim(), "");
}

TEST_F(HOMActionsFlowTest, RandomActionPicksAmongThreeWithVar3AndAmongTwoWithout) {
  struct Case {
    const char* var3;
    int count;
  };
  const Lines names = {"a", "b", "c"};
  // The count is the number of choices the action should draw from: three when Var3 is given, two
  // when it is empty.
  for (const Case& c : {Case{"PROBE_NOW[c]", 3}, Case{"", 2}}) {
    SCOPED_TRACE(c.count);
    std::set<std::string> seen;
    // Twenty-four seeds are tried so that every choice comes up at least once, which the check
    // after this loop demands.
    for (uint32_t seed = 1; seed <= 24; ++seed) {
      CRandSeed(seed);
      // Works out the choice in advance from the first number after the seed. If CRand gave 8,
      // three choices would yield 8 % 3 = 2, "c", and two would yield 8 % 2 = 0, "a".
      const std::string expected = names[CRand() % c.count];
      // Seeding again makes the action draw that same number. This holds as long as the action
      // takes its choice from the first draw.
      CRandSeed(seed);
      // Without an item the room runs the choice.
      EXPECT_TRUE(Start(&hom::CreateRandomAction, StepRecord("PROBE_NOW[a]", "PROBE_NOW[b]", c.var3), nullptr, &room_));
      EXPECT_EQ(TakeExecutedProbes(), Lines{expected});
      seen.insert(expected);
    }
    // Proves that no choice is out of reach, which the comparisons within the loop cannot show.
    EXPECT_EQ(static_cast<int>(seen.size()), c.count);
  }
  // With an item the item runs it.
  EXPECT_TRUE(Start(&hom::CreateRandomAction, StepRecord("PROBE[a]", "PROBE[b]"), door_, &room_));
  // PROBE stays pending after its start, so finding it in the door's list tells that the door ran
  // it and not the room.
  EXPECT_EQ(door_->GetActionRunner().GetPending().size(), 1u);
}

TEST_F(HOMActionsFlowTest, ScrollActionsDriveAScrollItem) {
  RecordingScroll scroll(&room_);
  // The creators run in this order, and the lines expected below follow it.
  for (hom::ActionCreator create : {&hom::CreateStartScrollAction, &hom::CreateStopScrollAction, &hom::CreateResetScrollAction}) {
    EXPECT_TRUE(Start(create, StepRecord(""), &scroll, &room_));
  }
  EXPECT_EQ(scroll.lines, (Lines{"start", "stop", "reset"}));
}

TEST_F(HOMActionsFlowTest, SetStateAndSendStateSignalReachTheItemsState) {
  Run("SET_STATE[$door|shut]");
  ASSERT_NE(door_->GetItemState(), nullptr);
  // The keyword only makes the state pending. The update after this check makes it the current
  // one.
  EXPECT_EQ(door_->GetItemState()->GetPendingName(), "shut");
  door_->GetItemState()->Update(0.1f);
  EXPECT_EQ(door_->GetItemState()->GetStateName(), "shut");
  // Empties the journal, so that the next check sees nothing but what the signal causes.
  TakeExecutedProbes();
  Run("SEND_STATE_SIGNAL[$door|ring]");
  // The current state "shut" maps the signal "ring" to BELL. The state must therefore have been
  // entered before the signal is sent.
  EXPECT_EQ(TakeExecutedProbes(), Lines{"BELL"});
}

TEST_F(HOMActionsFlowTest, StartChapterAsksTheGameStateElseStartsItAtOnce) {
  // Without a game state the chapter manager is asked at once: no chapter table names it.
  log_.Clear();
  Run("START_CHAPTER[ch2]");
  // The complaint is the proof that the chapter was started directly, as no table is set up that
  // could contain it.
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Could not find data for chapter 'ch2' !!"));

  log_.Clear();
  StateJournal journal;
  {
    // The block limits the life of the game state. It is gone before the globals are reset below.
    app::ResetRunState();
    GameStateOptions options(journal);
    RecordingGameState state(journal);
    state.GoToRoom("hall", -1.0f, HOMGameState::ClosePopups::kNo);
    ASSERT_TRUE(state.OnEnter());
    Run("START_CHAPTER[ch3]");
    // With a game state present the name is merely noted, and the missing complaint below shows
    // that nobody has looked the chapter up yet.
    EXPECT_EQ(state.GetNextChapter(), "ch3");
    // The state starts it in its update.
    EXPECT_FALSE(log_.Contains(MSG_BADDATA, "Could not find data for chapter 'ch3' !!"));
  }
  // Clears what entering the state may have left in the process, so that the next test again
  // starts without a game state.
  HOMGameState::ResetGlobals();
  hom::HOMPopupManager::ResetInstance();
  app::ResetRunState();
}

TEST_F(HOMActionsFlowTest, SetCheckpointReachesTheCheckpointWithoutItsActions) {
  ScopedKeywordStore store;
  const auto checkpoints = data_.Read<hom::CheckpointManager>(
      R"({ { Name = "hall", Group = "g", Events = "room[hall]", Actions = "PROBE_NOW[hall]" } })");
  const auto chapters = data_.Read<hom::ChapterData>("{}");
  // Built on the two tables above, which are declared earlier and so outlive it.
  hom::HOMActionTriggerEvents events(*checkpoints, *chapters);
  // Must come before the keyword, which has to find these events in force. They are disabled again
  // at the end, while the object still exists.
  events.Enable();
  events.Recompute(hom::ReachedSource::kProfile);
  Run("SET_CHECKPOINT[hall]");
  EXPECT_TRUE(events.IsReached("hall", hom::PassedRule::kReachedOnly, hom::GroupScope::kAnyGroup));
  // The record's own Actions would have written "hall" into the journal. The empty list shows that
  // setting a checkpoint by keyword does not run them.
  EXPECT_EQ(TakeExecutedProbes(), Lines{});
  events.Disable();
}

// Every complaint, each keyword done at once and the game left as it was.
TEST_F(HOMActionsFlowTest, EveryBadInputIsLoggedAndTheActionIsDone) {
  FakeItem plain(&room_);
  plain.SetName("plain");
  // The columns are the creator, the target item, whether a room is passed, Var1, Var2, the log
  // level and the message. A last column is filled in where a second message must follow, and is
  // null elsewhere.
  const LoggedBadActionInput cases[] = {
      {&hom::CreateGoRoomAction, nullptr, false, "study", "", MSG_ERROR, "No valid room passed to Go_room study"},
      {&hom::CreateStartMinigameAction, nullptr, true, "", "", MSG_BADDATA, "Step Minigames need at least Var1 set!"},
      {&hom::CreateStartMinigameAction, nullptr, true, "ghost", "", MSG_COMMENT,
       "Step Start minigame failed -- bad data, could have been completed or empty?"},
      {&hom::CreateCloseMinigameAction, nullptr, true, "ghost", "1", MSG_BADDATA,
       "Could not find minigame 'ghost' to close!!"},
      {&hom::CreateRoomActionAction, nullptr, true, "", "PROBE", MSG_BADDATA, "Step Room action need at Var1 and Var2 set!"},
      {&hom::CreateRoomActionAction, nullptr, true, "Attic", "", MSG_BADDATA, "Step Room action need at Var1 and Var2 set!"},
      {&hom::CreateRandomAction, nullptr, true, "PROBE", "", MSG_BADDATA,
       "Step Random action needs at least VAR1 and VAR2 to work!"},
      {&hom::CreateRandomAction, nullptr, false, "PROBE", "PROBE", MSG_BADDATA,
       "Step Random action needs a valid item or room to work!"},
      {&hom::CreateStartScrollAction, &plain, true, "", "", MSG_BADDATA, "Step Need valid scroll item!"},
      {&hom::CreateStopScrollAction, nullptr, true, "", "", MSG_BADDATA, "Step Need valid scroll item!"},
      {&hom::CreateResetScrollAction, nullptr, true, "", "", MSG_BADDATA, "Step Need valid scroll item!"},
      {&hom::CreateSetStateAction, nullptr, true, "open", "", MSG_BADDATA, "Step Set state requires a valid item!!"},
      {&hom::CreateSetStateAction, &plain, true, "", "", MSG_BADDATA, "Step Set state requires at least Var1 set!!"},
      {&hom::CreateStateSignalAction, nullptr, true, "ring", "", MSG_BADDATA,
       "Step Send state signal requires a valid item!"},
      {&hom::CreateStateSignalAction, &plain, true, "", "", MSG_BADDATA,
       "Step Set state signal requires at least Var1 set!"},
      {&hom::CreateStateSignalAction, &plain, true, "ring", "", MSG_BADDATA,
       "Step Set state signal cannot send a signal to plain because it doesn't have state!"},
      {&hom::CreateStartChapterAction, nullptr, true, "", "", MSG_BADDATA, "Step Chapter start needs Var1 set!"},
      {&hom::CreateSetCheckpointAction, nullptr, true, "", "", MSG_BADDATA,
       "Step Set Checkpoint needs at least Var1 set!"},
      {&hom::CreateAddTriggerAction, nullptr, true, "", "", MSG_BADDATA, "Step Action trigger needs Var1 set!"},
      {&hom::CreateRemoveTriggerAction, nullptr, true, "", "", MSG_BADDATA, "Step Action trigger needs Var1 set!"},
      {&hom::CreateForceTriggerAction, nullptr, true, "Nowhere", "", MSG_BADDATA, "Step No active room 'Nowhere' found!!"},
      {&hom::CreateForceTriggerAction, nullptr, false, "", "", MSG_BADDATA, "Step Force trigger action needs a valid room!!"},
      {&hom::CreateAddSequenceAction, nullptr, true, "", "", MSG_BADDATA, "Step Add Sequencec needs at least Var1 set!"},
      {&hom::CreateAddSequenceAction, nullptr, true, "walk", "Nowhere", MSG_BADDATA,
       "Step Add Sequence could not find an open room 'Nowhere' !!", "Step Add Sequence needs a valid room!"},
      {&hom::CreateAddSequenceAction, nullptr, false, "walk", "", MSG_BADDATA, "Step Add Sequence needs a valid room!"},
  };
  for (const auto& c : cases) {
    // Names the failing case by its message, since all of them share the checks below.
    SCOPED_TRACE(c.message);
    log_.Clear();
    // Bad input must still count as done; an action that stayed pending would hold up whatever
    // waits for it.
    EXPECT_TRUE(Start(c.create, StepRecord(c.var1, c.var2), c.target, c.withRoom ? &room_ : nullptr));
    EXPECT_EQ(log_.Count(c.level, c.message), 1);
    if (c.then) {
      EXPECT_EQ(log_.Count(c.level, c.then), 1);
    }
    // The total is checked too, so an extra complaint fails the case. The sequence "walk" for the
    // room "Nowhere" is the one that expects two lines.
    EXPECT_EQ(log_.Lines().size(), c.then ? 2u : 1u);
  }
  // A refused state or signal must not give the item a state as a side effect.
  EXPECT_EQ(plain.GetItemState(), nullptr);
  EXPECT_EQ(room_.GetRoomRequest(), "");
  EXPECT_EQ(hom::HOMPopupManager::Instance().GetRequestCount(), 0u);
  EXPECT_TRUE(hom::HOMMinigameManager::Instance().GetMinigames().empty());
  EXPECT_TRUE(ProbeJournal().empty());
  // False means that nothing was stored under this name: the case with "Attic" and an empty Var2
  // was refused before it reached the keyword sets.
  EXPECT_FALSE(hom::HOMStrKeywordSets::Instance().Run("Attic", nullptr, hom::HOMStrKeywordSets::RunMode::kRemove));
}

}  // namespace
