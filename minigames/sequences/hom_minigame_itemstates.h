#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hom/familybases/hom_minigame_sequencer.h"
#include "hom/scene_refs.h"

namespace hom {

class HOMMinigameFactory;

// The item-state game ("itemstates"): scene items change state by themselves (clicked to cycle,
// dragged into volumes, rotated) and the game only judges them. A node is right when its item's
// state is flagged correct, lies in the state's correct volume if it names one, and stands at the
// entry's "CorrectAngle" if it gives one; a trigger click checks every node of the round. With
// IsOrdered the nodes with an "Order" must become right in ascending order: the game listens to
// the item registry's clicks and drops of its room's items from SetStep to EndGame, the next
// SetStep or its destruction, and a node made right too early breaks the round until the next
// SetStep. Main thread only.
class HOMMinigameItemStates : public HOMMinigameSequencer {
 public:
  explicit HOMMinigameItemStates(HOMRoom* room);
  ~HOMMinigameItemStates() override;

  std::string GetTypeName() const override { return "itemstates"; }

  bool IsResettable() const override { return true; }
  // AlwaysReset, AlwaysVisible, LockCorrect and IsOrdered.
  void ReadParameters() override;
  void EndGame() override;
  // The items changed since the last tick are judged for their order first; a broken order asks
  // for a check.
  void Tick(float dt) override;
  // A flag other than 0 resets every node's item and goes back to the first round; 0 resets the
  // active nodes' items and repeats the round.
  void ResetGame(int flag) override;
  // 2 for a random wrong node (in ordered mode one that may be made right next); 0 for none.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;

  // The sequencer's pieces; with AlwaysReset every item of the room goes back to its defaults.
  void InitEntries() override;
  void SetStep(int step) override;
  // Every active node is right, the order is whole, and the round has a node.
  bool CheckInput() override;
  bool IsSolved() override { return true; }
  bool AllowsRepeatedInput() const override { return false; }
  bool ClearsInputOnFailure() const override { return isOrdered_; }
  // 3 for a right node with LockCorrect; else 0, so that the item's own state takes the click.
  int OnNodeClicked(SequencerEntry* entry) override;
  // With AlwaysVisible the items of other rounds stay as they are.
  void ShowEntry(SequencerEntry* entry, EntryShow timing) override;

  bool IsNodeCorrect(const SequencerEntry* entry) const;
  // Every piece's item, or the active pieces' only, back to its defaults.
  void ResetNodeItems(EntryFilter filter);
  // Follows the order of the nodes made right.
  void OnNodeChanged(HOMItem* item);

  bool IsAlwaysReset() const { return alwaysReset_; }
  bool IsAlwaysVisible() const { return alwaysVisible_; }
  bool IsLockCorrect() const { return lockCorrect_; }
  bool IsOrdered() const { return isOrdered_; }
  int GetHighestOrder() const { return highestOrder_; }
  bool IsOrderBroken() const { return orderBroken_; }
  bool IsSubscribed() const { return subscribed_; }
  // The changed items still waiting for the next tick (dead ones included).
  size_t GetChangedCount() const { return changedItems_.size(); }

 private:
  static void OnItemChanged(HOMItem* sender, void* listener, void* userData);
  void Subscribe();
  void Unsubscribe();
  SequencerEntry* EntryOf(const HOMItem* item) const;
  // The active nodes a hint may point at.
  std::vector<SequencerEntry*> HintCandidates() const;

  bool alwaysReset_ = false;
  bool alwaysVisible_ = false;
  bool lockCorrect_ = false;
  bool isOrdered_ = false;
  int highestOrder_ = -1;
  bool orderBroken_ = false;
  // Each item once, in the order of change.
  std::vector<ItemRef> changedItems_;
  bool subscribed_ = false;
};

// Puts the item-state game into the factory under "itemstates".
void RegisterItemStatesGame(HOMMinigameFactory& factory);

}  // namespace hom
