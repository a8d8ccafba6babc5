#pragma once

// The goals and goal groups, recomputed from keywords and checkpoints. The system options'
// CreateGoalManager makes it. Main thread only.
class HOMGoalManager {
 public:
  HOMGoalManager() = default;
  virtual ~HOMGoalManager() = default;
  HOMGoalManager(const HOMGoalManager&) = delete;
  HOMGoalManager& operator=(const HOMGoalManager&) = delete;
};
