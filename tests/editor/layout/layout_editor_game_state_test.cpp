// The game state's editor key with the editor library's own developer tools: F1 opens the layout
// editor on the room's layout, the editor takes the keys while open, and F1 closes it again.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/flow/game_flow_manager.h"
#include "app/shell/run_state.h"
#include "editor/editor_dev_tools.h"
#include "editor/layout/hom_layout_editor_host.h"
#include "editor/run_state.h"
#include "hom/hom_dev_tools.h"
#include "hom/minigame/hom_layout.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/states/hom_game_state.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_game_flow.h"
#include "tests/support/fake_game_state.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "ui/input/keyboard_manager.h"
#include "ui/ui_manager.h"

namespace layout_editor_game_state_test {

constexpr int kF1 = 112;
constexpr float kFrame = 0.1f;

// The state "game" in developer mode, current in the game flow and entered in the room "hall",
// whose layout file "layouts/hall.lua" holds one waypoint; the editor tools installed.
class GameStateLayoutEditorTest : public ::testing::Test {
 protected:
  GameStateLayoutEditorTest() {
    app::ResetRunState();
    editor::ResetEditorState();
    hom::HOMPopupManager::ResetInstance();
    hom::HOMDevTools::Install(std::make_unique<editor::EditorDevTools>());
    data_.Write("layouts/hall.lua", "Waypoints = { { UID = 1, Pos = { 0.5, 0.5 } } }");
    options_.developerMode = true;
    gameflow::GameFlowManager::Instance().AddState("game", std::make_unique<FakeGameState>(&trace_));
    gameflow::GameFlowManager::Instance().JumpToState("game");
    state_->SetName("game");
    state_->records["hall"].Name = "hall";
    state_->GoToRoom("hall", -1.0f, HOMGameState::ClosePopups::kNo);
    state_->OnEnter();
    state_->Update(kFrame);
    ui::UIManager::Instance().SetUIActive(true);
  }
  ~GameStateLayoutEditorTest() override {
    state_->OnExit();
    state_.reset();
    SDL_SetModState(KMOD_NONE);
    ui::UIManager::Instance().SetUIActive(true);
    app::ResetRunState();
    hom::HOMPopupManager::ResetInstance();
    hom::HOMRoomManager::Instance().Reset();
    hom::HOMDevTools::Reset();
    HOMGameState::ResetGlobals();
    editor::ResetEditorState();
  }

  void Press(int key) { state_->OnKeyDown(input::KeyState{key, true, true, 0.0f}); }

  RecordingGraphics graphics_{1000, 500};
  DataFolder data_;
  LogCapture log_;
  StateJournal journal_;
  FlowTrace trace_;
  GameStateOptions options_{journal_};
  std::unique_ptr<RecordingGameState> state_ = std::make_unique<RecordingGameState>(journal_);
};

TEST_F(GameStateLayoutEditorTest, F1OpensTheLayoutEditorOnTheRoomsLayoutWithTheUIOffAndClosesIt) {
  Press(kF1);
  ASSERT_TRUE(state_->IsLayoutEditorOpen());
  hom::HOMLayout* layout = state_->GetEditedLayout();
  ASSERT_NE(layout, nullptr);
  EXPECT_NE(layout->FindWaypoint(1), nullptr);
  auto* host = dynamic_cast<editor::LayoutEditorHost*>(layout->GetEditor());
  ASSERT_NE(host, nullptr);
  EXPECT_FALSE(ui::UIManager::Instance().IsUIActive());
  // The editor has the keys: D switches the link arrows on.
  Press('D');
  EXPECT_TRUE(host->ShowsLinkArrows());
  state_->Update(kFrame);
  Press(kF1);
  EXPECT_FALSE(state_->IsLayoutEditorOpen());
  EXPECT_TRUE(ui::UIManager::Instance().IsUIActive());
  state_->Update(kFrame);
  EXPECT_EQ(state_->GetEditedLayout(), nullptr);
}

}  // namespace layout_editor_game_state_test
