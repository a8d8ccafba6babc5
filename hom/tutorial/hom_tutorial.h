#pragma once

class HOMGameState;

namespace hom {

// The framework's tutorial for a game state: its steps, conditions and messages. The system
// options' CreateTutorial makes it. Main thread only.
class HOMTutorial {
 public:
  explicit HOMTutorial(HOMGameState* gameState) : gameState_(gameState) {}
  virtual ~HOMTutorial() = default;
  HOMTutorial(const HOMTutorial&) = delete;
  HOMTutorial& operator=(const HOMTutorial&) = delete;

  // The game state it belongs to (not owned).
  HOMGameState* GetGameState() const { return gameState_; }

 private:
  HOMGameState* gameState_;
};

}  // namespace hom
