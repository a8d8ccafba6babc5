#pragma once

#include "tutorial/tutorial_trigger.h"

class HOMGameState;

namespace hom {

// Starts the tutorial steps whose "TriggerData" keywords hold, one per update, once the screen
// is calm: no tutorial runs in the game state, the cutscene bars have no clients and no overlay
// is busy. A fired step's "<name>_tutorial_triggered" keyword goes into the profile, so it never
// fires again there. The system options' CreateTutorialTrigger makes it; the game state calls
// Init, updates it every frame and deletes it once nothing is pending. Main thread only.
class HOMTutorialTrigger : public tutorial::TutorialTrigger {
 public:
  // Over the process's tutorial data.
  explicit HOMTutorialTrigger(HOMGameState* gameState) : gameState_(gameState) {}
  // Over the data given, which outlives the trigger.
  HOMTutorialTrigger(HOMGameState* gameState, const tutorial::TutorialData& data)
      : tutorial::TutorialTrigger(data), gameState_(gameState) {}

  // Collects the steps with trigger data not fired yet, in file order.
  void Init() override { CollectPending(); }
  // The screen is calm: no tutorial runs, no bar client, no busy overlay.
  bool IsPending() const override;
  // A tutorial runs in the game state (or there is no game state).
  bool IsComplete() const override;
  // The step's "TriggerData" keywords hold, and its "nopopup" and "nodialog" switches allow it.
  bool CanTrigger(const tutorial::TutorialInfo* info) override;
  // Sets the step's triggered keyword and has the game state start the step's tutorial; false
  // without a keyword store.
  bool Fire(const tutorial::TutorialInfo* info) override;
  // The profile holds the step's triggered keyword; false without a keyword store.
  bool WasTriggered(const tutorial::TutorialInfo* info) const override;

  // The game state it belongs to (not owned).
  HOMGameState* GetGameState() const { return gameState_; }

 private:
  HOMGameState* gameState_;
};

}  // namespace hom
