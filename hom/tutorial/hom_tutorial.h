#pragma once

#include "tutorial/tutorial.h"

class HOMGameState;

namespace hom {

// The framework's tutorial for a game state: its steps, conditions and messages. The system
// options' CreateTutorial makes it. Main thread only.
class HOMTutorial : public tutorial::Tutorial {
 public:
  // Over the process's tutorial data.
  explicit HOMTutorial(HOMGameState* gameState) : gameState_(gameState) {}
  // Over the data given, which outlives the tutorial.
  HOMTutorial(HOMGameState* gameState, const tutorial::TutorialData& data)
      : tutorial::Tutorial(data), gameState_(gameState) {}

  // The game state it belongs to (not owned).
  HOMGameState* GetGameState() const { return gameState_; }

 private:
  HOMGameState* gameState_;
};

}  // namespace hom
