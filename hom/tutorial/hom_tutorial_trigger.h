#pragma once

class HOMGameState;

namespace hom {

// Starts the tutorial's steps by itself once no overlay is busy. The system options'
// CreateTutorialTrigger makes it. The base knows no step conditions: it fires nothing and has
// no work left. Main thread only.
class HOMTutorialTrigger {
 public:
  explicit HOMTutorialTrigger(HOMGameState* gameState) : gameState_(gameState) {}
  virtual ~HOMTutorialTrigger() = default;
  HOMTutorialTrigger(const HOMTutorialTrigger&) = delete;
  HOMTutorialTrigger& operator=(const HOMTutorialTrigger&) = delete;

  // True when a step was fired this call.
  virtual bool Update() { return false; }
  // No conditions are left to watch.
  virtual bool IsComplete() const { return true; }
  // Ends the watching before the owner deletes the trigger.
  virtual void Stop() {}

  // The game state it belongs to (not owned).
  HOMGameState* GetGameState() const { return gameState_; }

 private:
  HOMGameState* gameState_;
};

}  // namespace hom
