#pragma once

class HOMGameState;

namespace hom {

// Starts the tutorial's steps by itself once no overlay is busy. The system options'
// CreateTutorialTrigger makes it. Main thread only.
class HOMTutorialTrigger {
 public:
  explicit HOMTutorialTrigger(HOMGameState* gameState) : gameState_(gameState) {}
  virtual ~HOMTutorialTrigger() = default;
  HOMTutorialTrigger(const HOMTutorialTrigger&) = delete;
  HOMTutorialTrigger& operator=(const HOMTutorialTrigger&) = delete;

  // The game state it belongs to (not owned).
  HOMGameState* GetGameState() const { return gameState_; }

 private:
  HOMGameState* gameState_;
};

}  // namespace hom
