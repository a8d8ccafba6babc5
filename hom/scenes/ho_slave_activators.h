#pragma once

#include <string>
#include <vector>

namespace hom {

class HOMItem;
class HOMMinigameHO;

// An item of a find-list game's room that opens a close-up whose slave game still holds items
// the game needs, with the hint text shown beside its hint (empty for none).
struct SlaveActivatorHint {
  HOMItem* item = nullptr;
  std::string hintText;
};

// Where a find-list game with "HintSlaveHO" looks for the ways into its close-ups when nothing
// in its own room can be hinted. The slave activators' table installs its answer (not owned);
// with none installed no activator qualifies. The system options' shutdown uninstalls it. Main
// thread only.
class HOSlaveActivators {
 public:
  HOSlaveActivators() = default;
  virtual ~HOSlaveActivators() = default;
  HOSlaveActivators(const HOSlaveActivators&) = delete;
  HOSlaveActivators& operator=(const HOSlaveActivators&) = delete;

  // Appends the game's activators that qualify now; false when the game has none to ask
  // (no record, no room, no activators of its name).
  virtual bool FindSlaveActivators(const HOMMinigameHO& game, std::vector<SlaveActivatorHint>* out) = 0;

  // The installed answer, or null.
  static HOSlaveActivators* Installed() { return installed_; }
  // Null uninstalls.
  static void Install(HOSlaveActivators* activators) { installed_ = activators; }

 private:
  inline static HOSlaveActivators* installed_ = nullptr;
};

}  // namespace hom
