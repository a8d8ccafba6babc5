#pragma once

#include <memory>
#include <vector>

#include "hom/scenes/ho_save_data.h"
#include "hom/scenes/hom_minigame_ho.h"

namespace hom {

class HOMMinigameFactory;

// A find-list game that opens its list a part at a time: every item entry and every group entry
// becomes a subset, only the active subsets are listed and can be found, and a found subset
// leaves for another one from the waiting list (the next in list order with "OrderedSet", else
// one drawn with rand()). A derived game says how many subsets are active at once and whether a
// find refills the active set. The subsets are owned by the game and point into the find list,
// so every rebuild of the list rebuilds them. Main thread only.
class HOMMinigameHOSubset : public HOMMinigameHO, public HOSubsetLists {
 public:
  // One subset: an item entry or a group entry of the find list (exactly one is set).
  struct SUBSET {
    const HOFindEntry* entry = nullptr;
    const HOFindGroup* group = nullptr;
  };
  using SubsetRecords = std::vector<std::unique_ptr<SUBSET>>;

  using HOMMinigameHO::HOMMinigameHO;

  // The find-list options, then "OrderedSet".
  void ReadParameters() override;
  // Tops the active set up (and refreshes the list) when it holds fewer than it should.
  void StartGame() override;
  void EndGame() override;
  // Every entry found and every group complete, without found transitions.
  void OnWin() override;
  // With skipping, only the item's active subset counts.
  bool IsItemToFind(HOMItem* item, SkipDone skipFound) const override;
  bool IsInFindGroup(HOMItem* item, SkipDone skipComplete) const override;
  // The find list, then its subsets.
  void LoadFindList() override;
  // The item's subset leaves (refilling the active set when the game says so) before the item's
  // transition plays.
  void PlayFoundTransition(HOMItem* item, const HOFindGroup* group) override;
  // Only items of active subsets can be found.
  bool IsItemIdle(HOMItem* item) const override;
  bool ShowsEntryInUI(const HOFindEntry* entry, const HOFindGroup* group) const override;

  // One subset per item entry, then per group entry, in list order; then the first activation.
  virtual void BuildSubsets();
  // Moves waiting subsets to the active list until it holds GetActiveSubsetCount, or, with a
  // count above 0 that fits, count of them.
  virtual void ActivateSubsets(int count);
  virtual void AddActiveSubset(std::unique_ptr<SUBSET> subset);
  virtual int GetActiveSubsetCount() const = 0;
  virtual bool RefillsOnFound() const = 0;
  // Deletes the item's active subset; false when no active subset holds the item.
  virtual bool RemoveFoundSubset(HOMItem* item);

  // The save record's view: the pool is the waiting list, the drawn entries the active list.
  std::vector<Entry> GetSubsetEntries(SubsetList list) const override;
  void ClearSubsetEntries() override;
  void AppendSubsetEntry(SubsetList list, HOFindEntry* item, HOFindGroup* group) override;

  const SubsetRecords& GetWaitingSubsets() const { return waiting_; }
  const SubsetRecords& GetActiveSubsets() const { return active_; }
  bool IsOrderedSet() const { return orderedSet_; }

 protected:
  // The first active subset holding the item; the active list's end for none.
  SubsetRecords::iterator FindActiveSubset(const HOMItem* item);
  SubsetRecords::const_iterator FindActiveSubset(const HOMItem* item) const;
  void RemoveActiveSubset(SubsetRecords::iterator subset) { active_.erase(subset); }

 private:
  bool HoldsItem(const SUBSET& subset, const HOMItem* item) const;

  SubsetRecords waiting_;
  SubsetRecords active_;
  bool orderedSet_ = false;
};

// The subset game of one subset at a time, refilled after every find (type "ho_sequence"): a
// group stays open until it is complete. Its end-delay effect is made even when the record names
// none, and a click on an item on no list is reported with the item.
class HOMMinigameHOSequence : public HOMMinigameHOSubset {
 public:
  using HOMMinigameHOSubset::HOMMinigameHOSubset;

  int GetActiveSubsetCount() const override { return 1; }
  bool RefillsOnFound() const override { return true; }
  bool ForcesEndDelayEffect() const override { return true; }
  bool ReportsWrongItem() const override { return true; }
  // A group still incomplete keeps its subset (true, nothing removed).
  bool RemoveFoundSubset(HOMItem* item) override;
};

// Puts the sequence game into the factory under "ho_sequence".
void RegisterSequenceGame(HOMMinigameFactory& factory);

}  // namespace hom
