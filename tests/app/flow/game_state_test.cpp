/*
 * Calls a state's enter, update, exit and go-back directly and checks their side effects: log
 * lines, the screen-change sound, the cursor, and the start-up notices. Unlike a test with its own
 * manager, the states here are registered with the process's game-flow manager. The run state is
 * therefore reset both before and after each test, which also keeps the state names free. The
 * notice tests depend on the order of entries, since the first entry outside initialisation
 * decides which state shows them.
 */
#include "app/flow/game_state.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/flow/game_flow_manager.h"
#include "app/screens/ui_popup.h"
#include "app/shell/run_state.h"
#include "app/shell/window_cursor.h"
#include "audio/bass_audio.h"
#include "core/log.h"
#include "tests/support/fake_audio_set.h"
#include "tests/support/fake_game_flow.h"
#include "tests/support/log_capture.h"
#include "tests/support/popup_boxes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

namespace {

using gameflow::GameFlowManager;
using gameflow::GameState;
using gameflow::PopupBlocking;
using gameflow::PopupLayer;
using gameflow::PopupTiming;
using gameflow::UIPopupManager;

// The process's cursor manager, writing the cursor it chooses into the trace: "cursor <name>".
class TracedCursors : public WindowCursorManager {
 public:
  // The number in the middle is the one a request uses: asking for 3 yields "hand".
  explicit TracedCursors(FlowTrace* trace) : trace_(trace) {
    AddCursorMap("arrow", "arrow", 0, "arrow", 0);
    AddCursorMap("hand", "hand", 3, "hand", 1);
  }
  void OnCursorChosen(const WindowCursorMap* map) override { trace_->push_back("cursor " + map->name); }

 private:
  FlowTrace* trace_;
};

// The process's game-flow manager with "menu", "loading" and "game"; the audio back end available
// with a sound bank that records what it is asked to play; a new run.
class GameStateTest : public ::testing::Test {
 protected:
  GameStateTest() {
    app::ResetRunState();
    audio::BassAudio& backend = audio::BassAudio::Instance();
    backend.available = true;
    // The back end owns the bank from the next line on; bank_ only borrows it to read what was
    // played, and is invalid once the destructor resets it.
    bank_ = new FakeAudioSet(backend, {{"screen_transition", 7}});
    backend.soundBank.reset(bank_);
    GameFlowManager& flow = GameFlowManager::Instance();
    menu_ = Add(flow, "menu");
    loading_ = Add(flow, "loading");
    game_ = Add(flow, "game");
  }
  ~GameStateTest() override {
    // Done first, while the trace and the sound bank that the states may still use exist.
    app::ResetRunState();
    audio::BassAudio& backend = audio::BassAudio::Instance();
    backend.soundBank.reset();
    backend.available = false;
  }

  GameState* Add(GameFlowManager& flow, const std::string& name) {
    return flow.AddState(name, std::make_unique<FakeGameState>(&trace_));
  }

  FlowTrace trace_;
  FakeAudioSet* bank_;
  GameState* menu_;
  GameState* loading_;
  GameState* game_;
};

TEST_F(GameStateTest, EntryAndExitAreLoggedAndExitPlaysTheScreenChangeSound) {
  TracedCursors cursors(&trace_);
  EXPECT_EQ(FakeGameState(&trace_).GetName(), "Base State");
  LogCapture log;
  EXPECT_TRUE(menu_->OnEnter());
  EXPECT_TRUE(menu_->IsShown());
  EXPECT_TRUE(bank_->Played().empty());
  // With true as the last argument the cursor is chosen at once, so "cursor hand" comes before the
  // exit. The arrow after "exit menu" shows that leaving a state resets the cursor too.
  cursors.RequestCursor(3, false, true);  // the screen showed another cursor since
  EXPECT_TRUE(menu_->OnExit());
  EXPECT_FALSE(menu_->IsShown());
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].level, MSG_COMMENT);
  EXPECT_TRUE(log.Contains("Entering game state menu"));
  EXPECT_EQ(log.Lines()[1].level, MSG_COMMENT);
  EXPECT_TRUE(log.Contains("Exiting game state menu"));
  EXPECT_EQ(bank_->Played(), std::vector<std::string>{"screen_transition"});
  EXPECT_EQ(trace_, (FlowTrace{"enter menu", "cursor arrow", "cursor hand", "exit menu", "cursor arrow"}));
}

TEST_F(GameStateTest, OnlyTheFirstStateEnteredAfterStartUpShowsTheNotices) {
  FlowApp app;
  app.noticesOnFirstState = true;
  app.SetInitialising(true);
  // An entry during initialisation does not use up the first place, so the menu gets the notices
  // although it is entered second.
  loading_->OnEnter();  // the loading screen, while the application starts
  EXPECT_FALSE(loading_->ShowsNotices());
  loading_->OnExit();
  app.SetInitialising(false);
  menu_->OnEnter();
  EXPECT_TRUE(menu_->ShowsNotices());
  game_->OnEnter();
  menu_->OnEnter();  // entered again: it keeps its flag, no other state gets one
  EXPECT_FALSE(game_->ShowsNotices());
  EXPECT_FALSE(loading_->ShowsNotices());
}

// The menu's entry settles the matter although notices were off at that moment; turning them on
// later does not help the game state. Only ForgetFirstEntry reopens the decision.
TEST_F(GameStateTest, TheFirstEntryDecidesForTheWholeRun) {
  FlowApp app;
  menu_->OnEnter();  // the application shows its notices at once
  app.noticesOnFirstState = true;
  game_->OnEnter();
  EXPECT_FALSE(game_->ShowsNotices());
  GameState::ForgetFirstEntry();
  loading_->OnEnter();
  EXPECT_TRUE(loading_->ShowsNotices());
}

TEST_F(GameStateTest, UpdatesShowOneNoticeEachWhileNoBlockingPopupIsShown) {
  TempDir folder;
  ScopedWorkingFolder working(folder.Path());
  WritePopupBoxes(folder);
  WritePopupPanel(folder, "blocker");
  UIPopupManager& popups = UIPopupManager::Instance();
  popups.AddPopup("ui/blocker.ui", "")->SetBlocking(PopupBlocking::kBlocking);
  popups.ShowPopup("blocker", nullptr, PopupTiming::kImmediate, PopupLayer::kNormal);
  // The show takes effect in an update of the popups, so without this call nothing would be
  // blocking yet.
  popups.Update(0.0f);
  FlowApp app;
  app.noticesOnFirstState = true;
  app.QueueNotice(0);
  app.QueueNotice(2);
  app.QueueNotice(0);  // already pending
  menu_->OnEnter();
  // A blocked update leaves the queue as it is. Once the popup is hidden, each update shows one
  // notice, first 0 and then 2. The flag falls with the last one, and the repeated 0 adds no
  // third.
  menu_->Update(0.05f);
  EXPECT_EQ(PromptTexts(), "");
  EXPECT_TRUE(menu_->ShowsNotices());
  popups.HidePopup("blocker", nullptr, PopupTiming::kImmediate);
  popups.Update(0.0f);
  menu_->Update(0.05f);
  EXPECT_EQ(PromptTexts(), "|RESOLUTION_TOO_SMALL_TXT|OK_TXT");
  EXPECT_TRUE(menu_->ShowsNotices());
  menu_->Update(0.05f);
  EXPECT_EQ(PromptTexts(), "|NO_SOUND_DETECTED_TXT|OK_TXT");
  EXPECT_FALSE(menu_->ShowsNotices());
  menu_->Update(0.05f);
  EXPECT_EQ(PromptTexts(), "|NO_SOUND_DETECTED_TXT|OK_TXT");
  EXPECT_EQ(GameApp::GetNoticeKey(1), L"PORTRAIT_MODE_IS_NOT_SUPPORTED_TXT");
  // A number without a notice of its own gets a fallback key.
  EXPECT_EQ(GameApp::GetNoticeKey(7), L"UNKNOWN_APPWARNING_ERROR");
}

TEST_F(GameStateTest, UpdatesPickTheCursorRequestedThisFrame) {
  TracedCursors cursors(&trace_);
  // With false as the last argument the request waits. The state's update picks the cursor and
  // uses the request up, so the second update writes no cursor line.
  cursors.RequestCursor(3, false, false);
  EXPECT_TRUE(menu_->Update(0.05f));
  EXPECT_EQ(trace_, (FlowTrace{"update menu 0.050", "cursor hand"}));
  EXPECT_FALSE(cursors.HasRequests());
  trace_.clear();
  EXPECT_TRUE(menu_->Update(0.05f));  // no request: the cursor stays
  EXPECT_EQ(trace_, (FlowTrace{"update menu 0.050"}));
}

TEST_F(GameStateTest, GoingBackSwitchesToTheReturnStateOnlyWhenThereIsOne) {
  menu_->GoBack();
  EXPECT_EQ(GameFlowManager::Instance().GetCurrentState(), nullptr);
  EXPECT_TRUE(trace_.empty());
  // Stored as "Game" but registered as "game": the lookup ignores case.
  menu_->SetReturnState("Game");
  menu_->GoBack();  // no state current yet: the switch is immediate
  EXPECT_EQ(GameFlowManager::Instance().GetCurrentState(), game_);
}

}  // namespace
