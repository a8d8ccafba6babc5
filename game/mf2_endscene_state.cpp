#include "game/mf2_endscene_state.h"

#include "app/flow/game_flow_manager.h"
#include "core/log.h"
#include "game/mf2_game_state.h"

namespace {

constexpr const char* kEndSceneTransition = "fade";
constexpr const char* kCreditsState = "credits";
// The hidden-object state's pause before it leaves for the end scene.
constexpr float kEndSceneDelay = 0.25f;

}  // namespace

MF2EndSceneState::MF2EndSceneState(camera::AbstractCamera* camera) : HOMCutsceneState(camera, kPanelFile, "", "") {}

void MF2EndSceneState::OnFocusLost() {
  HOMCutsceneState::OnFocusLost();
  ShowLoseFocusPopup();
}

std::string MF2EndSceneState::GetStateTransitionName(const std::string& /*stateName*/) { return kEndSceneTransition; }

void MF2EndSceneState::OnCutsceneFinished() { GoToState(kCreditsState, -1.0f, ClosePopups::kNo); }

void StartEndScene(const std::string& cutsceneName) {
  if (cutsceneName.empty()) return;
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  auto* scene = dynamic_cast<MF2EndSceneState*>(flow.Find(MF2EndSceneState::kName));
  if (!scene) return;
  // Played on entry; told first, as a switch without a screen transition enters at once.
  scene->GoToRoom(cutsceneName, -1.0f, HOMGameState::ClosePopups::kNo);
  if (auto* current = dynamic_cast<HOMGameState*>(flow.GetCurrentState())) {
    current->GoToState(MF2EndSceneState::kName, kEndSceneDelay, HOMGameState::ClosePopups::kNo);
    return;
  }
  LOG_WARNING("Starting endscene from non-HOM-based state!!");
  flow.SwitchState(kEndSceneTransition, MF2EndSceneState::kName, "", nullptr);
}
