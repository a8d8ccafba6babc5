#include "app/shell/run_state.h"

#include <memory>

#include "app/flow/game_flow_manager.h"
#include "app/flow/game_state.h"
#include "app/flow/loading_state.h"
#include "app/flow/transition.h"
#include "app/screens/ui_popup.h"
#include "app/shell/auto_reload.h"
#include "app/shell/window_cursor.h"
#include "vfx/run_state.h"

namespace app {
namespace {

// The screens and what only they hold: the states with their panels and scenes, the popups,
// the first-entry notices, the developer hotkeys and the cursors' sprites. The notification
// panel is not stopped: it stays started until stopped, and the application's shutdown has
// already taken its panel away.
void ResetScreens() {
  AutoReload::Instance().SetEnabled(false);
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  flow.Shutdown();
  flow.SetCamera(nullptr);
  // A transition under way when the run ended must not finish in the next one.
  flow.SetTransitions(std::make_unique<gameflow::TransitionManager>(flow));
  gameflow::GameState::ForgetFirstEntry();
  gameflow::UIPopupManager::Instance().Reset();
  WindowCursor::Instance().Reset();
  gameflow::LoadingState::SetSoftbodyCacheLoader(nullptr);
}

}  // namespace

void ResetRunState() {
  ResetScreens();
  vfx::ResetVfxState();
}

}  // namespace app
