#pragma once

#include <memory>
#include <vector>

#include "core/math_counter.h"
#include "minigames/locks/hom_minigame_combi.h"

namespace hom {

// The variable switch lock (type "combi_variswitch"), a code-entry lock: buttons each carry a
// value (CustomData "trigger[v]"), and a press sets the next dial, in dial order, to it. Once
// every dial is set and the code is wrong, the lock waits "RevertCounter" seconds (1 by
// default), clicks refused, then reshuffles the dials and entry starts over at the first one; a
// reset button (CustomData "reset") reverts at once during entry. The lock opens when every dial
// holds its solution after the last was set. It never dials combinations, never keeps solved
// dials still and has no "Reset Game".
//
// Ownership: the lock owns its buttons; their items and the reset button's belong to the room
// and are held weakly. Main thread only.
class HOMMinigameCombiVariSwitch : public HOMMinigameCombi {
 public:
  // One button and the value it enters.
  struct Trigger {
    ItemRef item;
    int value = 0;
  };

  explicit HOMMinigameCombiVariSwitch(HOMRoom* room);
  ~HOMMinigameCombiVariSwitch() override;

  // ---- base operations ----
  // Also turns LockCorrect and combination mode off.
  void ReadParameters() override;
  // The lock's tick, then the revert once its wait has run out.
  void Tick(float dt) override;
  // False until every dial is set.
  bool CheckGameOver() override;
  // Solves every dial and ends the entry.
  void OnWin() override;
  // 2 with the reset button or the next button hinted, else 0.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  // Also while a revert is under way.
  bool IsBusy() const override;
  bool IsResettable() const override { return false; }

  // ---- the family's operations ----
  // 1 for a button that set a dial or a reset taken, 3 for a press refused, 0 for anything else.
  int HandleDialClick(HOMItem* item, DialTurn turn) override;
  // Takes the buttons and the reset button.
  bool IsSpecialEntry(const ItemListEntry& entry) override;

  // ---- the variable switch lock's operations ----
  // Sets the dial to the button's value; false (reported wrong) for a value the dial lacks.
  virtual bool SetDialFromTrigger(const Trigger& trigger, Dial& dial);
  // Starts the wait before a revert unless every dial is correct; true when started.
  virtual bool ArmRevert();
  // The dials reshuffled for a new entry.
  virtual void Revert();
  // Reverts at the next tick.
  virtual void RevertNow();
  // Whether a set dial moves entry on to the next dial.
  virtual bool AdvancesAfterSet() const { return true; }
  // Whether a wrong dial starts the wait at once.
  virtual bool RevertsOnWrongSet() const { return false; }

  // ---- state ----
  const std::vector<std::unique_ptr<Trigger>>& GetTriggers() const { return triggers_; }
  HOMItem* GetResetItem() const { return resetItem_.Get(); }
  const math::Counter& GetRevertTimer() const { return revertTimer_; }
  // The index of the next dial to set.
  int GetStep() const { return step_; }
  bool IsRevertPending() const { return revertPending_; }

 private:
  // The reset button's answer: 3 before any dial is set or once there are no more buttons than
  // set dials, else the revert.
  int PressReset();
  int DialCount() const { return static_cast<int>(GetDials().size()); }

  std::vector<std::unique_ptr<Trigger>> triggers_;
  ItemRef resetItem_;
  math::Counter revertTimer_{1.0f};
  int step_ = 0;
  bool revertPending_ = false;
};

// The lock's type key, "combi_variswitch".
void RegisterCombiVariSwitchGame(HOMMinigameFactory& factory);

}  // namespace hom
