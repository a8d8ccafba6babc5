#pragma once

#include <string>

#include "hom/states/hom_cutscene_state.h"

namespace camera {
class AbstractCamera;
}

// The game's end scene, registered as "endscene" over the story panel "ui/story.ui": the
// framework's cutscene state playing the cutscene it was told, and the credits once it is over.
// Main thread only.
class MF2EndSceneState : public HOMCutsceneState {
 public:
  static constexpr const char* kName = "endscene";
  static constexpr const char* kPanelFile = "ui/story.ui";

  explicit MF2EndSceneState(camera::AbstractCamera* camera);

  // The framework's handling, then the lose-focus popup.
  void OnFocusLost() override;
  // "fade".
  std::string GetStateTransitionName(const std::string& stateName) override;
  // The state goes on to "credits", keeping the popups.
  void OnCutsceneFinished() override;
};

// Plays the cutscene in "endscene": a hidden-object state that is current goes there itself,
// anything else is left through the game flow with "fade" (and a warning, as the end scene is
// meant to follow play). Nothing for an empty name or without "endscene".
void StartEndScene(const std::string& cutsceneName);
