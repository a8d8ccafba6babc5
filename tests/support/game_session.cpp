#include "tests/support/game_session.h"

#include <filesystem>
#include <system_error>

#include "app/game_app.h"
#include "app/game_flow_manager.h"
#include "app/screen_transitions.h"

bool RunToMainMenu(GameApp& app, int maxFrames) {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  for (int frame = 0; frame < maxFrames; ++frame) {
    if (!app.Tick()) return false;
    const gameflow::ScreenTransitions* transitions = flow.GetTransitions();
    if (flow.GetCurrentStateName() == "MainMenu" && !flow.GetPendingState() &&
        !(transitions && transitions->IsRunning())) {
      return true;
    }
  }
  return false;
}

bool CopyFolder(const std::string& from, const std::string& to) {
  std::error_code error;
  std::filesystem::copy(from, to, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, error);
  return !error;
}
