// The hidden-object game state: entry and exit, input blocking, pending changes and their order,
// room changes through transition pairs, save levels, and the questions other parts ask.

#include "hom/states/hom_game_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "app/flow/transition.h"
#include "app/shell/run_state.h"
#include "graphics/abstract_camera.h"
#include "hom/actions/hom_action_trigger_events.h"
#include "hom/checkpoints/checkpoint_manager.h"
#include "hom/data/hint_data.h"
#include "hom/data/item_data.h"
#include "hom/data/sound_data.h"
#include "hom/data/transition_data.h"
#include "hom/popups/hom_popup_container.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room_hooks.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/rooms/hom_room_res_man.h"
#include "hom/transitions/hom_room_transition.h"
#include "hom/transitions/hom_scene_view.h"
#include "hom/states/hom_achievements.h"
#include "hom/story/hom_chapter.h"
#include "tests/hom/data/data_table_fixture.h"
#include "tests/support/fake_game_flow.h"
#include "tests/support/fake_game_state.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_overlay.h"
#include "tests/support/keyword_store.h"
#include "tests/support/recording_graphics.h"

namespace {

using InputBlock = HOMGameState::InputBlock;
using hom::HOMChapter;
using hom::HOMPopupManager;
using hom::HOMRoomTransitionFactory;

// With steps of 0.1 s, delays such as 0.15, 0.25 and 0.35 run out between two frames, so float
// rounding cannot shift the frame in which they end.
constexpr float kStateFrame = 0.1f;

// Gives each test a fresh recording state over cleared singletons. The state and the "probe"
// transition halves write to one journal, so a test can check the order of events across both,
// such as a room being deactivated before the next one loads.
class HOMGameStateTest : public DataTableTest {
 protected:
  HOMGameStateTest() {
    // No popups left over from other runs; room changes without a record happen at once unless
    // a test gives the flow its screen transitions. The framework's popup records go with the
    // popups they point at.
    app::ResetRunState();
    HOMPopupManager::ResetInstance();
    flow_.SetTransitions(nullptr);
    // The factory keeps this lambda, which captures the fixture, until the destructor clears it.
    // It reads keepsRoomRunning_ at the moment a half is made, so a test has to set the flag
    // before it asks for the room change.
    HOMRoomTransitionFactory::Instance().Register(
        "probe",
        [this](const hom::TransitionInfo& record, const std::string& room, HOMGameState*) {
          return std::make_unique<TimedHalf>(journal_, "probe " + room, record.Duration, keepsRoomRunning_);
        },
        HOMRoomTransitionFactory::Replace::kYes);
    // These records give three ways out of the hall: to the attic with a registered kind, to the
    // cellar with a kind nobody registered, and to the garden with no record at all.
    transitions_ = data_.Read<hom::TransitionData>(R"({
      { RoomFrom = "hall", RoomTo = "attic", CustomTransitionName = "probe", Duration = 0.25 },
      { RoomFrom = "hall", RoomTo = "cellar", CustomTransitionName = "unknown" },
    })");
    state_ = std::make_unique<RecordingGameState>(journal_);
    // The state gets a plain pointer, so the table has to outlive it. The member order and the
    // explicit reset in the destructor both see to that.
    state_->SetTransitionTable(transitions_.get());
    for (const char* name : {"hall", "attic", "cellar", "garden"}) state_->records[name].Name = name;
  }

  ~HOMGameStateTest() override {
    // The state goes first, while the room manager and the other singletons are still set up. The
    // calls after it clear what is shared by the whole process and would otherwise reach the next
    // test.
    state_.reset();
    app::ResetRunState();
    HOMPopupManager::ResetInstance();
    hom::HOMRoomManager::Instance().Reset();
    HOMRoomTransitionFactory::Instance().Clear();
    HOMChapter::ShutdownInstance();
    HOMGameState::ResetGlobals();
  }

  // Enters the state in the given room and runs one frame so that input is free.
  void EnterIn(const std::string& room) {
    // The room is queued before the entry, so OnEnter loads it as part of entering. Clearing the
    // journal at the end leaves a test only the lines of its own steps. A failed assertion here
    // returns from this helper only; the calling test goes on.
    state_->GoToRoom(room, -1.0f, HOMGameState::ClosePopups::kNo);
    ASSERT_TRUE(state_->OnEnter());
    state_->Update(kStateFrame);
    journal_.clear();
  }

  // Runs frames until the predicate holds, at most the count; the number run.
  template <typename Predicate>
  int RunUntil(Predicate done, int count = 50) {
    // A frame runs before the predicate is first asked, so at least one passes even if it already
    // holds, and 1 means the first frame. The default of 50 frames covers 5 seconds; -1 means the
    // predicate never held.
    for (int i = 1; i <= count; ++i) {
      state_->Update(kStateFrame);
      if (done()) return i;
    }
    return -1;
  }

  bool Logged(const std::string& line) const {
    return std::find(journal_.begin(), journal_.end(), line) != journal_.end();
  }

  // Declared above options_ and state_, which take a reference to it: members are destroyed in
  // reverse order, so the journal is still there when they go. Overlays and flow states write to
  // their own logs, which keeps whole-journal comparisons exact.
  StateJournal journal_;
  StateJournal overlays_;
  FlowTrace flowTrace_;
  GameStateOptions options_{journal_};
  gameflow::GameFlowManager& flow_ = gameflow::GameFlowManager::Instance();
  std::unique_ptr<hom::TransitionData> transitions_;
  bool keepsRoomRunning_ = false;
  std::unique_ptr<RecordingGameState> state_;
};

TEST_F(HOMGameStateTest, EnterLoadsThePendingRoomOrActivatesTheKeptOneAndExitSuspendsItAndSaves) {
  // The lambdas capture nothing and get the journal through the user pointer. Writing to the same
  // journal as the state shows where the events fall: "on enter" after the room has loaded, "on
  // exit" after the save.
  state_->onEnter.SetListener(
      this, [](HOMGameState*, void*, void* journal) { static_cast<StateJournal*>(journal)->push_back("on enter"); },
      &journal_);
  state_->onExit.SetListener(
      this, [](HOMGameState*, void*, void* journal) { static_cast<StateJournal*>(journal)->push_back("on exit"); },
      &journal_);
  EXPECT_EQ(HOMGameState::GetCurrent(), nullptr);
  // Entering does not wait out the 3 seconds. It loads the pending room at once and clears the
  // request, which puts the name back to empty and the delay back to -1.
  state_->GoToRoom("hall", 3.0f, HOMGameState::ClosePopups::kNo);
  ASSERT_TRUE(state_->OnEnter());
  EXPECT_EQ(HOMGameState::GetCurrent(), state_.get());
  EXPECT_TRUE(state_->WasEntered());
  EXPECT_EQ(state_->GetNextRoom(), "");
  EXPECT_EQ(state_->GetChangeDelay(), -1.0f);
  EXPECT_EQ(journal_, (StateJournal{"load hall", "on enter"}));
  // The room the player arrives in starts its ambience without footsteps, once.
  EXPECT_FALSE(hom::AmbientSFXData::Instance().TakeFootstepsAllowed());
  // Taking the answer also puts it back to allowed, so only the first room start after an entry
  // goes without footsteps.
  EXPECT_TRUE(hom::AmbientSFXData::Instance().TakeFootstepsAllowed());

  journal_.clear();
  // A room change still waiting when the state is left is dropped, not carried out. The attic
  // never loads, and the next entry finds the hall still held and activates it instead of loading
  // it.
  state_->GoToRoom("attic", 1.0f, HOMGameState::ClosePopups::kNo);
  ASSERT_TRUE(state_->OnExit());
  EXPECT_EQ(HOMGameState::GetCurrent(), nullptr);
  EXPECT_EQ(state_->GetNextRoom(), "");
  EXPECT_EQ(state_->GetChangeDelay(), -1.0f);
  // Leaving the state suspends its room (which leaves it); coming back activates it again.
  EXPECT_EQ(journal_, (StateJournal{"suspend hall", "deactivate hall", "save", "on exit"}));

  journal_.clear();
  ASSERT_TRUE(state_->OnEnter());
  EXPECT_EQ(journal_, (StateJournal{"activate hall", "on enter"}));
  state_->onEnter.SetListener(this, nullptr, nullptr);
  state_->onExit.SetListener(this, nullptr, nullptr);
}

TEST_F(HOMGameStateTest, InputIsFreeOnlyOnFreeFramesBetweenEntryAndExit) {
  EXPECT_EQ(state_->GetInputBlock(), InputBlock::kConstructed);
  state_->GoToRoom("hall", -1.0f, HOMGameState::ClosePopups::kNo);
  ASSERT_TRUE(state_->OnEnter());
  EXPECT_EQ(state_->GetInputBlock(), InputBlock::kEntered);
  state_->Update(kStateFrame);
  EXPECT_EQ(state_->GetInputBlock(), InputBlock::kFree);
  EXPECT_FALSE(state_->IsBusy());

  // One frame leaves 0.05 of the 0.15 seconds, so the change is still pending. A pending change
  // alone makes the frame busy, before any transition has started.
  state_->GoToRoom("garden", 0.15f, HOMGameState::ClosePopups::kNo);
  state_->Update(kStateFrame);
  EXPECT_EQ(state_->GetInputBlock(), InputBlock::kBusy);
  EXPECT_TRUE(state_->IsBusy());

  state_->StartTutorial("");
  // The cast is unchecked and relies on the recording state making its tutorials of this type. A
  // null pointer stays null through it, so the assertion below still works.
  auto* tutorial = static_cast<SwitchTutorial*>(state_->GetTutorial());
  ASSERT_NE(tutorial, nullptr);
  tutorial->pauses = true;
  state_->Update(kStateFrame);
  EXPECT_EQ(state_->GetInputBlock(), InputBlock::kTutorialPause);
  tutorial->pauses = false;
  state_->StopTutorial();

  ASSERT_TRUE(state_->OnExit());
  EXPECT_EQ(state_->GetInputBlock(), InputBlock::kLeft);
}

TEST_F(HOMGameStateTest, AFinishedTutorialIsReportedAndDeletedOnTheNextFrame) {
  EnterIn("hall");
  state_->StartTutorial("");
  ASSERT_NE(state_->GetTutorial(), nullptr);
  state_->Update(kStateFrame);
  EXPECT_FALSE(Logged("tutorial finished"));
  // Stop only marks the tutorial as finished. The state reports and deletes it during its next
  // Update, so a pointer taken from GetTutorial must not be used after that frame.
  state_->GetTutorial()->Stop();
  state_->Update(kStateFrame);
  EXPECT_TRUE(Logged("tutorial finished"));
  EXPECT_EQ(state_->GetTutorial(), nullptr);
  // Without data that has triggers no trigger is made.
  EXPECT_EQ(state_->GetTutorialTrigger(), nullptr);
}

TEST_F(HOMGameStateTest, ADelayedStateSwitchWaitsUntilTheDelayIsBelowZeroAndEndsItsFrame) {
  flow_.AddState("map", std::make_unique<FakeGameState>(&flowTrace_));
  EnterIn("hall");
  state_->GoToState("map", 0.35f, HOMGameState::ClosePopups::kNo);
  // With true, a change that still waits for its delay counts; with false it does not.
  EXPECT_TRUE(state_->IsStateChangeQueued(true));
  EXPECT_FALSE(state_->IsStateChangeQueued(false));
  int frames = 0;
  bool switched = false;
  // The fixture enters its state directly and not through the flow, so the flow has no current
  // state until the switch happens. The journal is emptied on every pass, which leaves only the
  // lines of the switching frame for the last check.
  while (!switched && frames < 10) {
    journal_.clear();
    ++frames;
    switched = flow_.GetCurrentState() != nullptr;
    state_->Update(kStateFrame);
    switched = flow_.GetCurrentState() != nullptr;
  }
  // 0.35 − 3 × 0.1 is still above 0; the fourth frame takes it below.
  EXPECT_EQ(frames, 4);
  EXPECT_EQ(flow_.GetCurrentState(), flow_.Find("map"));
  EXPECT_EQ(state_->GetNextState(), "");
  // Nothing after the switch ran on that frame: no room update, no busy frame.
  EXPECT_EQ(journal_, StateJournal{});
}

TEST_F(HOMGameStateTest, PendingChangesApplyTheChapterBeforeTheRoomOnePerFrame) {
  EnterIn("hall");
  // The room is asked for before the chapter, so the result cannot come from the order of the
  // requests. The first frame deals with the chapter alone and leaves the garden pending; the
  // second loads the garden.
  state_->GoToRoom("garden", -1.0f, HOMGameState::ClosePopups::kNo);
  state_->GoToChapter("unwritten", -1.0f, HOMGameState::ClosePopups::kNo);
  state_->Update(kStateFrame);
  // The chapter manager was asked: no chapter table names this chapter.
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Could not find data for chapter 'unwritten' !!"));
  EXPECT_FALSE(Logged("load garden"));
  EXPECT_TRUE(state_->IsChangePending());
  // The garden has no transition record and the flow has no screen transitions: at once.
  state_->Update(kStateFrame);
  EXPECT_TRUE(Logged("load garden"));
  EXPECT_FALSE(state_->IsChangePending());
}

// A resource manager that notes the rooms it is asked to finish.
class FinishedRooms : public hom::HOMRoomResMan {
 public:
  void FinishRoom(hom::HOMRoom& room) override { finished.push_back(room.GetName()); }
  std::vector<std::string> finished;
};

// A HUD noting what the state asks of it.
class NotedHUD : public hom::HOMGameUI {
 public:
  void Enter() override { calls.push_back("enter"); }
  void Update(float /*dt*/) override { calls.push_back("update"); }
  void Exit() override { calls.push_back("exit"); }
  StateJournal calls;
};

TEST_F(HOMGameStateTest, OnlyAStateWithAHUDEntersUpdatesAndLeavesTheRegisteredOne) {
  // The test never hands the HUD to the state: creating it is enough for the state to find it. It
  // therefore has to exist before the entry and outlive the exit.
  NotedHUD hud;
  for (bool hasHUD : {false, true}) {
    SCOPED_TRACE(hasHUD);
    state_->hasHUD = hasHUD;
    hud.calls.clear();
    EnterIn("hall");
    ASSERT_TRUE(state_->OnExit());
    // The single "update" comes from the one frame that EnterIn runs. In the round without a HUD
    // the same object exists, yet it must hear nothing.
    EXPECT_EQ(hud.calls, hasHUD ? (StateJournal{"enter", "update", "exit"}) : StateJournal{});
  }
}

TEST_F(HOMGameStateTest, InDeveloperModeEachRoomChangeFlushesTheOtherRoomsResources) {
  FinishedRooms resources;
  hom::HOMRoomResMan::Install(&resources);
  EnterIn("hall");
  state_->GoToRoom("garden", -1.0f, HOMGameState::ClosePopups::kNo);
  RunUntil([this] { return !state_->IsChangePending(); });
  EXPECT_TRUE(resources.finished.empty()) << "only in developer mode";

  options_.developerMode = true;
  state_->GoToRoom("attic", -1.0f, HOMGameState::ClosePopups::kNo);
  RunUntil([this] { return !state_->IsChangePending(); });
  // Only the room reached by the second change is named. The garden, entered before the mode was
  // turned on, is not made up for later.
  EXPECT_EQ(resources.finished, std::vector<std::string>{"attic"});
  // The installed pointer leads to a local object, so it has to be taken out before the test
  // returns.
  hom::HOMRoomResMan::Install(nullptr);
}

TEST_F(HOMGameStateTest, ANavigationBlockingTutorialDropsRoomAndChapterAndTheStateWhenItMayCancel) {
  struct Case {
    const char* state;
    bool stateDropped;
  };
  // Only "menu" is in the state's cancellable list. The request for it is dropped together with
  // the room and the chapter, while the one for "map" stays pending.
  for (const Case& c : {Case{"menu", true}, Case{"map", false}}) {
    SCOPED_TRACE(c.state);
    // A new state for each case, so that the "map" request or a tutorial from one round cannot
    // reach another.
    state_ = std::make_unique<RecordingGameState>(journal_);
    state_->cancellable = {"menu"};
    EnterIn("hall");
    state_->StartTutorial("");
    static_cast<SwitchTutorial*>(state_->GetTutorial())->blocksNavigation = true;
    // The delays of 5 seconds cannot run out in the single frame of 0.1 that follows. An empty
    // name afterwards therefore means that the request was dropped, not that it was carried out.
    state_->GoToState(c.state, 5.0f, HOMGameState::ClosePopups::kNo);
    state_->GoToRoom("garden", 5.0f, HOMGameState::ClosePopups::kNo);
    state_->GoToChapter("two", 5.0f, HOMGameState::ClosePopups::kNo);
    state_->GetRoom()->SetRoomRequest("cellar");
    state_->Update(kStateFrame);
    EXPECT_EQ(state_->GetNextRoom(), "");
    EXPECT_EQ(state_->GetNextChapter(), "");
    EXPECT_EQ(state_->GetRoom()->GetRoomRequest(), "");
    EXPECT_EQ(state_->GetNextState().empty(), c.stateDropped);
    // The state is left while it is still alive: the next round's assignment builds the new state
    // before it deletes this one.
    state_->OnExit();
  }
}

TEST_F(HOMGameStateTest, ARoomChangePlaysTheOutgoingHalfOverTheOldRoomThenChangesThenTheIncomingHalf) {
  EnterIn("hall");
  state_->GoToRoom("attic", -1.0f, HOMGameState::ClosePopups::kNo);
  // Both halves are made in this one frame, the outgoing one named after the hall and the incoming
  // one after the attic, while the hall is still the state's room. The incoming half waits, marked
  // as the second, until the room has changed.
  state_->Update(kStateFrame);
  ASSERT_NE(state_->GetFromTransition(), nullptr);
  ASSERT_NE(state_->GetToTransition(), nullptr);
  EXPECT_EQ(state_->GetFromTransition()->GetName(), "probe hall");
  EXPECT_EQ(state_->GetToTransition()->GetName(), "probe attic");
  EXPECT_FALSE(state_->GetFromTransition()->IsSecondHalf());
  EXPECT_TRUE(state_->GetToTransition()->IsSecondHalf());
  EXPECT_TRUE(Logged("transition start hall"));
  EXPECT_EQ(state_->GetRoom()->GetName(), "hall");

  // The outgoing half (0.25 s) runs over the frozen hall; the change waits for it.
  journal_.clear();
  // RunUntil gives -1 if the half never ends, so a count above 0 is the proof that it did.
  // Meanwhile the hall gets idle updates in place of its normal ones.
  EXPECT_GT(RunUntil([&] { return state_->GetFromTransition() == nullptr; }), 0);
  EXPECT_FALSE(Logged("update hall"));
  EXPECT_TRUE(Logged("idle update hall"));
  EXPECT_FALSE(Logged("load attic"));
  EXPECT_TRUE(Logged("delete probe hall"));

  // The next frame changes the room at once and ends there.
  journal_.clear();
  EXPECT_TRUE(state_->Update(kStateFrame));
  ASSERT_GE(journal_.size(), 2u);
  // The room being left hears it first, once, before the next one loads.
  EXPECT_EQ(journal_[0], "deactivate hall");
  EXPECT_EQ(journal_[1], "load attic");
  EXPECT_FALSE(Logged("busy"));
  ASSERT_NE(state_->GetToTransition(), nullptr);

  journal_.clear();
  RunUntil([&] { return state_->GetToTransition() == nullptr; });
  EXPECT_TRUE(Logged("delete probe attic"));
  // As the last line of the journal, this shows that the half was already deleted when the room
  // was told that the transition is done.
  EXPECT_EQ(journal_.back(), "transition done attic");
  EXPECT_FALSE(Logged("update attic"));
  // The frame in which the half ends still counts as busy, although no transition is left after
  // it. Input comes free one frame later.
  EXPECT_EQ(state_->GetInputBlock(), InputBlock::kBusy);
  state_->Update(kStateFrame);
  EXPECT_EQ(state_->GetInputBlock(), InputBlock::kFree);
}

TEST_F(HOMGameStateTest, TheRoomRunsUnderTheIncomingHalfOnlyWhenTheHalfLetsIt) {
  // Has to be set before the change is asked for, since each half takes the value over when it is
  // made.
  keepsRoomRunning_ = true;
  EnterIn("hall");
  state_->GoToRoom("attic", -1.0f, HOMGameState::ClosePopups::kNo);
  RunUntil([&] { return state_->GetRoom()->GetName() == "attic"; });
  journal_.clear();
  state_->Update(kStateFrame);
  // The whole frame is listed. Neither "delete probe attic" nor "transition done attic" is in it,
  // so the half is still running while the room updates and input is free.
  EXPECT_EQ(journal_, (StateJournal{"update attic", "free"}));
  EXPECT_EQ(state_->GetInputBlock(), InputBlock::kFree);
}

TEST_F(HOMGameStateTest, AChangeAskedWhileOnlyTheIncomingHalfRunsHappensWithoutANewTransition) {
  EnterIn("hall");
  state_->GoToRoom("attic", -1.0f, HOMGameState::ClosePopups::kNo);
  RunUntil([&] { return state_->GetRoom()->GetName() == "attic"; });
  gameflow::GameTransition* incoming = state_->GetToTransition();
  ASSERT_NE(incoming, nullptr);
  state_->GoToRoom("garden", -1.0f, HOMGameState::ClosePopups::kNo);
  journal_.clear();
  EXPECT_TRUE(state_->Update(kStateFrame));
  ASSERT_GE(journal_.size(), 2u);
  EXPECT_EQ(journal_[0], "deactivate attic");
  EXPECT_EQ(journal_[1], "load garden");
  // The same object as before: the half begun for the attic goes on over the garden. With no
  // outgoing half to wait for, the rooms change on the very next frame.
  EXPECT_EQ(state_->GetToTransition(), incoming);
  EXPECT_EQ(state_->GetFromTransition(), nullptr);
}

TEST_F(HOMGameStateTest, WithoutARecordOrWithAnUnknownKindTheShellsFadePairPlays) {
  // The fixture leaves the flow without screen transitions, which makes such changes immediate.
  // With a manager in place the state takes the flow's pair, both for the garden, which has no
  // record, and for the cellar, whose record names an unregistered kind.
  flow_.SetTransitions(std::make_unique<gameflow::TransitionManager>(flow_));
  for (const char* target : {"garden", "cellar"}) {
    SCOPED_TRACE(target);
    state_ = std::make_unique<RecordingGameState>(journal_);
    state_->SetTransitionTable(transitions_.get());
    state_->records["hall"].Name = "hall";
    EnterIn("hall");
    state_->GoToRoom(target, -1.0f, HOMGameState::ClosePopups::kNo);
    state_->Update(kStateFrame);
    ASSERT_NE(state_->GetFromTransition(), nullptr);
    ASSERT_NE(state_->GetToTransition(), nullptr);
    EXPECT_EQ(state_->GetFromTransition()->GetName(), "fade");
    EXPECT_EQ(state_->GetToTransition()->GetName(), "fade");
    EXPECT_TRUE(state_->GetToTransition()->IsSecondHalf());
    // The room is tested for null before its name is read, because the state can be without one,
    // as after a failed load.
    RunUntil([&] { return state_->GetRoom() && state_->GetRoom()->GetName() == target; });
    EXPECT_EQ(state_->GetRoom()->GetName(), target);
    state_->OnExit();
  }
}

TEST_F(HOMGameStateTest, AFailedRoomLoadLeavesNoRoomAndIsNotRetried) {
  state_->broken = {"ruin"};
  EnterIn("hall");
  state_->GoToRoom("ruin", -1.0f, HOMGameState::ClosePopups::kNo);
  state_->Update(kStateFrame);
  // The hall is already gone by the time the load fails, so the state does not fall back to it.
  // The failed attempt uses the request up, and the frames that follow are ordinary free frames
  // without a room.
  EXPECT_EQ(state_->GetRoom(), nullptr);
  journal_.clear();
  for (int i = 0; i < 3; ++i) state_->Update(kStateFrame);
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "free"), 3);
  EXPECT_FALSE(Logged("load ruin"));
  EXPECT_FALSE(state_->IsChangePending());
}

TEST_F(HOMGameStateTest, EveryLevelFromOneSavesOnLeavingAndLevelZeroNever) {
  EXPECT_EQ(HOMGameState::GetSaveLevel(), HOMGameState::kSavePerMainRoom);
  for (int level = 0; level <= 5; ++level) {
    SCOPED_TRACE(level);
    // The level belongs to the class, not to one state, so it lasts from round to round until the
    // fixture's destructor resets it. No room is queued here: leaving saves from level 1 up even
    // when the state holds no room.
    ASSERT_TRUE(HOMGameState::SetSaveLevel(level));
    journal_.clear();
    ASSERT_TRUE(state_->OnEnter());
    ASSERT_TRUE(state_->OnExit());
    EXPECT_EQ(Logged("save"), level >= 1);
  }
  // Values just outside the range of 0 to 5 are refused and change nothing, so the 5 from the last
  // round still stands.
  for (int level : {-1, 6}) EXPECT_FALSE(HOMGameState::SetSaveLevel(level));
  EXPECT_EQ(HOMGameState::GetSaveLevel(), 5);
}

TEST_F(HOMGameStateTest, PopupsMayShowOnlyWhileNoPopupIsUpAndNoStoryLikeOverlayRuns) {
  HOMPopupManager& popups = HOMPopupManager::Instance();
  hom::HOMAchievements achievements;
  EXPECT_TRUE(achievements.CanShowPopup());
  EnterIn("hall");
  EXPECT_TRUE(state_->CanShowPopups());

  // The counter is set by hand, which stands for a waiting popup without the need to build one.
  popups.pendingPopups = 1;
  EXPECT_FALSE(state_->CanShowPopups());
  EXPECT_FALSE(achievements.CanShowPopup());
  popups.pendingPopups = 0;

  struct Case {
    int type;
    bool canShow;
  };
  for (const Case& c : {Case{hom::kOverlayMinigame, true}, Case{hom::kOverlayDialog, false},
                        Case{hom::kOverlayStory, false}, Case{hom::kOverlayTutorial, false},
                        Case{hom::kOverlayChapter, false}, Case{hom::kOverlayVideo, true}}) {
    SCOPED_TRACE(c.type);
    auto overlay = std::make_unique<FakeOverlay>("over", c.type, &overlays_);
    // With pausing turned off, the overlay's type is what decides between the cases: a minigame or
    // a video lets popups show; a dialog, story, tutorial or chapter does not.
    overlay->answers.pausesGame = false;
    popups.QueuePopup(std::move(overlay), hom::OverlayPlace::kBack, "", "", "");
    // Taken up at the end of one update, run by the next.
    popups.Update(kStateFrame);
    popups.Update(kStateFrame);
    // Without this check the cases that expect true would also pass if the overlay had never
    // started.
    ASSERT_GT(popups.runningOverlays, 0);
    EXPECT_EQ(state_->CanShowPopups(), c.canShow);
    EXPECT_EQ(achievements.CanShowPopup(), c.canShow);
    popups.Reset();
  }

  ASSERT_TRUE(state_->OnExit());
  EXPECT_FALSE(state_->CanShowPopups());
  // No current game state: popups may show.
  EXPECT_TRUE(achievements.CanShowPopup());
}

TEST_F(HOMGameStateTest, ScrollingNeedsFreeInputARoomThatAllowsItAndNoScreenTransition) {
  Vec2 min;
  Vec2 max;
  // Before the state is entered the bounds are the whole screen, from (0, 0) to (1, 1).
  state_->GetScrollBounds(&min, &max);
  EXPECT_EQ(min, Vec2(0.0f, 0.0f));
  EXPECT_EQ(max, Vec2(1.0f, 1.0f));
  EXPECT_FALSE(state_->CanScroll());
  EnterIn("hall");
  EXPECT_EQ(state_->CanScroll(), state_->GetRoom()->CanScroll());
  EXPECT_EQ(state_->GetScrolling().CanScroll(), state_->CanScroll());
  // The 5 seconds keep the change pending through the next frame. That makes the frame busy, and
  // scrolling is refused while the room itself has not changed.
  state_->GoToRoom("garden", 5.0f, HOMGameState::ClosePopups::kNo);
  state_->Update(kStateFrame);
  EXPECT_FALSE(state_->CanScroll());
}

TEST_F(HOMGameStateTest, TheEnteredStateIsTheSceneViewTheFlightsToTheInterfaceAsk) {
  const Vec2 point(0.5f, 0.5f);
  EnterIn("hall");
  state_->GetScrolling().SetZoom(2.0f);
  state_->GetScrolling().SetPosition(Vec2(0.1f, 0.2f));
  // The point is divided by the zoom and then moved by the scroll position: 0.5 / 2 + 0.1 = 0.35
  // across and 0.5 / 2 + 0.2 = 0.45 down. Once the state is left no view is installed, and points
  // come back as they went in.
  const Vec2 scene = hom::HOMSceneView::ToScene(point);
  EXPECT_FLOAT_EQ(scene.x, 0.35f);
  EXPECT_FLOAT_EQ(scene.y, 0.45f);
  ASSERT_TRUE(state_->OnExit());
  EXPECT_EQ(hom::HOMSceneView::Installed(), nullptr);
  EXPECT_EQ(hom::HOMSceneView::ToScene(point), point);
}

TEST_F(HOMGameStateTest, ScreenPointsMapToTheRoomThroughScaleZoomAndScroll) {
  const Vec2 point(0.5f, 0.25f);
  EXPECT_EQ(HOMGameState::ScreenToRoom(point, 2.0f), point);
  EnterIn("hall");
  state_->GetScrolling().SetZoom(2.0f);
  state_->GetScrolling().SetPosition(Vec2(0.1f, 0.2f));
  // The scale of 0.5 and the zoom of 2 multiply to 1, so only the scroll position shows: 0.5 / 1 +
  // 0.1 = 0.6 and 0.25 / 1 + 0.2 = 0.45. Without a current state, or with a scale of 0, which
  // could not be divided by, the point comes back unchanged.
  const Vec2 room = HOMGameState::ScreenToRoom(point, 0.5f);
  EXPECT_FLOAT_EQ(room.x, 0.6f);
  EXPECT_FLOAT_EQ(room.y, 0.45f);
  EXPECT_EQ(HOMGameState::ScreenToRoom(point, 0.0f), point);
}

TEST_F(HOMGameStateTest, TheInsetTakesEightyReferencePixelsOffThreeSidesAndOneHundredEightyOffTheBottom) {
  Vec2 min(0.0f, 0.0f);
  Vec2 max(1.0f, 1.0f);
  // The bounds are changed in place, as fractions of a 1366 by 768 screen. The unit square shrinks
  // to about 0.059 to 0.941 across and 0.104 to 0.766 down.
  EXPECT_TRUE(state_->InsetScreenBounds(&min, &max));
  EXPECT_FLOAT_EQ(min.x, 80.0f / 1366.0f);
  EXPECT_FLOAT_EQ(min.y, 80.0f / 768.0f);
  EXPECT_FLOAT_EQ(max.x, 1.0f - 80.0f / 1366.0f);
  EXPECT_FLOAT_EQ(max.y, 1.0f - 180.0f / 768.0f);
}

TEST_F(HOMGameStateTest, ARoomsOwnRequestBecomesThePendingChange) {
  EnterIn("hall");
  // The request is made on the room and not on the state. The state counts it as a pending change
  // right away, and its next Update carries it out and clears it.
  state_->GetRoom()->SetRoomRequest("garden");
  EXPECT_TRUE(state_->IsChangePending());
  EXPECT_TRUE(state_->Update(kStateFrame));
  EXPECT_TRUE(Logged("load garden"));
  EXPECT_FALSE(state_->IsChangePending());
}

// A state whose save attempts a test makes, and whose cache, ambience and idle answers it sets.
class SwitchedState : public RecordingGameState {
 public:
  using RecordingGameState::RecordingGameState;
  using HOMGameState::IsSavePending;
  using HOMGameState::SaveProgress;
  bool FlushesCaches() override { return flushes; }
  bool FlushesOnExit() override { return onExit; }
  bool RestartsAmbience() override { return restartsAmbience; }
  bool CountsIdleTime() override { return countsIdle; }
  bool flushes = false;
  // True lets the free rooms go in OnExit; false puts that off until the next OnEnter.
  bool onExit = true;
  bool restartsAmbience = true;
  bool countsIdle = false;
};

TEST_F(HOMGameStateTest, AnOverlayTakesTheSaveOnItselfOrPutsItOffUntilItLetsItBeMade) {
  auto switched = std::make_unique<SwitchedState>(journal_);
  // state_ is a pointer to the base, which does not show SaveProgress or the switches. Moving the
  // unique_ptr leaves the object where it is, so this reference stays good.
  SwitchedState& state = *switched;
  state_ = std::move(switched);
  EnterIn("hall");
  auto overlay = std::make_unique<FakeOverlay>("dialog", hom::kOverlayDialog, &overlays_);
  overlay->answers.pausesGame = false;
  overlay->answers.saveVerdict = hom::SaveVerdict::kRefused;
  FakeOverlay& dialog = *overlay;
  HOMPopupManager::Instance().QueuePopup(std::move(overlay), hom::OverlayPlace::kBack, "", "", "");
  state.Update(kStateFrame);
  ASSERT_TRUE(dialog.IsStarted());

  journal_.clear();
  // A refused save returns false but is remembered. Each Update tries it again, and the three
  // frames below show that the overlay can hold it back for as long as it refuses.
  EXPECT_FALSE(state.SaveProgress());
  EXPECT_TRUE(state.IsSavePending());
  for (int i = 0; i < 3; ++i) state.Update(kStateFrame);
  EXPECT_FALSE(Logged("save"));
  // Once the overlay lets it go on, the save put off is made, once.
  dialog.answers.saveVerdict = hom::SaveVerdict::kGoOn;
  state.Update(kStateFrame);
  // The second frame is there to show that the save put off is not made twice.
  state.Update(kStateFrame);
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "save"), 1);
  EXPECT_FALSE(state.IsSavePending());

  // An overlay that saves for itself ends the attempt as made.
  journal_.clear();
  dialog.answers.saveVerdict = hom::SaveVerdict::kDone;
  // True although the state wrote nothing: the overlay's answer counts as a finished save, so
  // nothing is left pending either.
  EXPECT_TRUE(state.SaveProgress());
  EXPECT_FALSE(Logged("save"));
  EXPECT_FALSE(state.IsSavePending());
}

TEST_F(HOMGameStateTest, AStateThatFlushesItsCachesLetsTheFreeRoomsGoOnLeavingOrOnEntering) {
  hom::HOMRoomManager& rooms = hom::HOMRoomManager::Instance();
  for (bool onExit : {true, false}) {
    SCOPED_TRACE(onExit);
    auto switched = std::make_unique<SwitchedState>(journal_);
    switched->flushes = true;
    switched->onExit = onExit;
    SwitchedState& state = *switched;
    state_ = std::move(switched);
    EnterIn("hall");
    // Taking a room and giving it straight back leaves a free one in the pool. The assertion below
    // makes sure there is something to flush.
    rooms.ReleaseRoom(rooms.AcquireRoom(&state, hom::RoomPlacement::kStacked));
    ASSERT_GT(rooms.GetPoolSize(), 0u);
    ASSERT_TRUE(state.OnExit());
    EXPECT_EQ(rooms.GetPoolSize() == 0u, onExit);
    if (onExit) continue;
    // Reached only in the second round, where the pool outlived the exit and is emptied by this
    // entry.
    ASSERT_TRUE(state.OnEnter());
    EXPECT_EQ(rooms.GetPoolSize(), 0u);
  }
}

TEST_F(HOMGameStateTest, AStateThatKeepsItsAmbienceLeavesTheFootstepsAlone) {
  auto switched = std::make_unique<SwitchedState>(journal_);
  switched->restartsAmbience = false;
  state_ = std::move(switched);
  // Whatever an earlier entry left is taken first.
  hom::AmbientSFXData::Instance().TakeFootstepsAllowed();
  EnterIn("hall");
  // An entry that restarts the ambience would have made this first answer false.
  EXPECT_TRUE(hom::AmbientSFXData::Instance().TakeFootstepsAllowed());
}

TEST_F(HOMGameStateTest, TheRoomsReachTheCurrentStateThroughTheHooksItInstalls) {
  // The hooks look up the current state whenever they are called, so they can be installed before
  // any state is entered. Until then the room is null and the state does not count as settled.
  HOMGameState::InstallRoomHooks();
  const hom::RoomHooks& hooks = hom::RoomHooks::Instance();
  auto switched = std::make_unique<SwitchedState>(journal_);
  SwitchedState& state = *switched;
  state_ = std::move(switched);
  EXPECT_EQ(hooks.gameStateRoom(), nullptr);
  EXPECT_FALSE(hooks.gameStateSettled());
  EnterIn("hall");
  EXPECT_EQ(hooks.gameStateRoom(), state.GetRoom());
  EXPECT_TRUE(hooks.gameStateSettled());
  EXPECT_FALSE(hooks.gameStateChangingRooms());
  // The framework's state lets no idle time count; a game's may.
  EXPECT_FALSE(hooks.idleMayCount());
  state.countsIdle = true;
  EXPECT_TRUE(hooks.idleMayCount());

  // After one frame most of the 1 second delay is left and no transition has begun, yet the
  // waiting change already counts as changing rooms.
  state.GoToRoom("garden", 1.0f, HOMGameState::ClosePopups::kNo);
  state.Update(kStateFrame);
  EXPECT_TRUE(hooks.gameStateChangingRooms());
  EXPECT_FALSE(hooks.gameStateSettled());
  ASSERT_TRUE(state.OnExit());
  EXPECT_EQ(hooks.gameStateRoom(), nullptr);
  // The hooks are shared by the whole process, so they are taken out again for the tests that
  // follow.
  hom::RoomHooks::Reset();
}

// A camera that draws nothing; only its bounds matter here.
class BoundsCamera : public camera::AbstractCamera {
 public:
  BoundsCamera() : AbstractCamera(Vec3(0, 0, -20), Vec3(0, 0, 0), Vec3(0, 1, 0), 1.0f, 100.0f, 45.0f, 1.0f) {}
  bool Begin(bool /*clear*/) override { return true; }
  bool End() override { return true; }
};

TEST_F(HOMGameStateTest, RoomsKeepTheirLayersInsideTheCurrentStatesCamera) {
  HOMGameState::InstallRoomHooks();
  const hom::RoomHooks& hooks = hom::RoomHooks::Instance();
  BoundsCamera camera;
  state_ = std::make_unique<RecordingGameState>(journal_, &camera);
  Vec2 min;
  Vec2 max;
  EXPECT_FALSE(hooks.cameraBounds(&min, &max)) << "no current state";
  EnterIn("hall");
  // A camera nobody bounded keeps a room's layers as they are: a room without items spans the
  // screen.
  hom::HOMRoom& room = *state_->GetRoom();
  room.ComputeBounds();
  room.GetLayerBounds(&min, &max);
  EXPECT_EQ(min, Vec2(0.0f, 0.0f));
  EXPECT_EQ(max, Vec2(1.0f, 1.0f));

  camera.SetBounds(Vec2(0.1f, -0.5f), Vec2(0.8f, 1.5f));
  // The room stores its bounds, so it has to compute them again before a change of the camera's
  // bounds can show.
  room.ComputeBounds();
  room.GetLayerBounds(&min, &max);
  // The result is the overlap of the room and the camera. Across, 0 to 1 meets 0.1 to 0.8 and
  // gives 0.1 to 0.8; down, the camera's -0.5 to 1.5 reaches past the room, which keeps its 0 to
  // 1.
  EXPECT_EQ(min, Vec2(0.1f, 0.0f));
  EXPECT_EQ(max, Vec2(0.8f, 1.0f));
  ASSERT_TRUE(state_->OnExit());
  EXPECT_FALSE(hooks.cameraBounds(&min, &max)) << "the state was left";
  hom::RoomHooks::Reset();
}

// A renderer that may or may not be inside a scene.
class SceneGraphics : public RecordingGraphics {
 public:
  bool IsInScene() const override { return inScene; }
  bool inScene = false;
};

// A state that counts its two drawing passes.
class PassCountingState : public RecordingGameState {
 public:
  using RecordingGameState::RecordingGameState;
  // Counts the call and passes it on, so the base class still does its drawing.
  bool RenderUnderUI() override {
    ++under;
    return RecordingGameState::RenderUnderUI();
  }
  bool RenderOverUI() override {
    ++over;
    return RecordingGameState::RenderOverUI();
  }
  int under = 0;
  int over = 0;
};

TEST_F(HOMGameStateTest, BeforeEnteringBothPassesAreDrawnOnceWhenTheRendererCanDraw) {
  SceneGraphics graphics;
  for (bool inScene : {false, true}) {
    SCOPED_TRACE(inScene);
    graphics.inScene = inScene;
    auto counting = std::make_unique<PassCountingState>(journal_);
    PassCountingState& state = *counting;
    state_ = std::move(counting);
    // Called without OnEnter, so the state has no room yet. Outside a scene both passes are
    // skipped; inside one each runs exactly once.
    state.PreEnter();
    EXPECT_EQ(state.under, inScene ? 1 : 0);
    EXPECT_EQ(state.over, inScene ? 1 : 0);
  }
}

TEST_F(HOMGameStateTest, RefreshingTheRoomReadsTheKeywordsAgainUnlessAnOverlayTakesInput) {
  ScopedKeywordStore keywords;
  EnterIn("hall");
  hom::HOMRoom& room = *state_->GetRoom();
  hom::ItemInfo record;
  record.Name = "lamp";
  record.IsVisible = false;
  record.IsActive = true;
  // Ties the lamp's visibility to the keyword. While "lamp_lit" is not set, a refresh leaves the
  // lamp hidden.
  record.KeywordHooks[static_cast<int>(hom::ItemKeywordKind::Visible)] = "lamp_lit";
  auto owned = std::make_unique<FakeItem>(&room);
  FakeItem& lamp = *owned;
  lamp.UseRecord(&record);
  room.AddItem(std::move(owned));
  state_->RefreshRoom();
  ASSERT_FALSE(lamp.IsVisible());
  // Set without telling the rooms: only a refresh finds it.
  keywords.Set("lamp_lit");

  auto overlay = std::make_unique<FakeOverlay>("dialog", hom::kOverlayDialog, &overlays_);
  overlay->answers.pausesGame = false;
  FakeOverlay& dialog = *overlay;
  HOMPopupManager::Instance().QueuePopup(std::move(overlay), hom::OverlayPlace::kBack, "", "", "");
  state_->Update(kStateFrame);
  ASSERT_TRUE(dialog.IsStarted());
  state_->RefreshRoom();
  EXPECT_FALSE(lamp.IsVisible()) << "the overlay holds the refresh back";

  HOMPopupManager::Instance().CloseAll(hom::CloseMode::kImmediate);
  state_->Update(kStateFrame);
  // The keyword has been set since before the overlay came up. Only the overlay is gone now, so it
  // alone had held the lamp back.
  state_->RefreshRoom();
  EXPECT_TRUE(lamp.IsVisible());
}

TEST_F(HOMGameStateTest, EnteringTakesTheReachedCheckpointsFromTheProfileAgain) {
  ScopedKeywordStore keywords;
  std::unique_ptr<hom::CheckpointManager> checkpoints = data_.Read<hom::CheckpointManager>(R"({
    { Name = "arrived", Group = "one" },
    { Name = "letter", Group = "one" },
  })");
  std::unique_ptr<hom::ChapterData> chapters = data_.Read<hom::ChapterData>(R"({ { Name = "one" } })");
  hom::HOMActionTriggerEvents events(*checkpoints, *chapters);
  // The installed tracker is a local object. The test leaves the state and takes the pointer out
  // again before it ends.
  hom::HOMActionTriggerEvents::SetInstance(&events);
  events.Recompute(hom::ReachedSource::kProfile);
  ASSERT_TRUE(events.ReachByName("arrived"));
  const auto reached = [&events](const char* name) {
    return events.IsReached(name, hom::PassedRule::kReachedOnly, hom::GroupScope::kAnyGroup);
  };
  // The profile forgets it (another profile's progress, a reset) behind the tracker's back.
  events.ClearProfile(0);
  ASSERT_TRUE(reached("arrived"));

  EnterIn("hall");
  EXPECT_FALSE(reached("arrived"));
  ASSERT_TRUE(state_->OnExit());
  hom::HOMActionTriggerEvents::SetInstance(nullptr);
}

// A state that names a pause popup, which no popup of the test answers.
class PausingState : public RecordingGameState {
 public:
  using RecordingGameState::RecordingGameState;
  std::string GetPausePopupName() override { return "pause_menu"; }
};

TEST_F(HOMGameStateTest, LosingTheFocusOpensThePausePopupOnlyOverTheCurrentState) {
  auto owned = std::make_unique<PausingState>(journal_);
  PausingState& pausing = *owned;
  // The state is not in the flow yet, so it is not the current one and no popup is asked for.
  pausing.OnFocusLost();
  EXPECT_FALSE(log_.Contains("pause_menu"));
  // The flow owns the state from here on; the reference stays good because the object itself does
  // not move.
  flow_.AddState("game", std::move(owned));
  flow_.SwitchState("", "game", "", nullptr);
  ASSERT_EQ(flow_.GetCurrentState(), &pausing);
  pausing.OnFocusLost();
  // The popup container was asked for it by name.
  EXPECT_TRUE(log_.Contains(MSG_FATAL, "Cannot find pause_menu popup!"));
}

}  // namespace
