#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hom/scenes/hom_minigame_ho.h"

namespace hom {

class HOMMinigameFactory;

// The find-list game of pairs (type "ho_pair"): two item-list entries with the same "CustomData"
// text form a pair. The player lights one item of a pair with a click, then clicks its partner,
// which finds both. The lit item is the one the item registry lists as glowing. The game owns its
// pairs; their items are held weakly. Main thread only.
class HOMMinigameHOPair : public HOMMinigameHO {
 public:
  // Two items bound by their entries' "CustomData".
  struct Pair {
    std::string name;
    ItemRef first;
    // Null while the pair is incomplete.
    ItemRef second;

    bool Holds(const HOMItem* item) const { return item && (first.Get() == item || second.Get() == item); }
  };

  using HOMMinigameHO::HOMMinigameHO;

  // The find-list game's options, then "ToggleSelection", "ResetOnWrong" and "HintPair".
  void ReadParameters() override;
  // Draws "ItemC" complete pairs, the static ones first, and makes entries of their items; with
  // none the game is discarded after its setup.
  void LoadFindList() override;
  // Nothing lit: the item of a pair lights (1). An item lit: its partner finds the pair (1),
  // another item is wrong (3), the lit item again switches it off with "ToggleSelection" (1).
  int OnItemClicked(HOMItem* item) override;
  // The unlit partner of the lit pair, or with "HintPair" a pair of idle items; else the
  // find-list game's hint.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  // With "ResetOnWrong" the lit pair goes dark first.
  void SkipEffects() override;
  // The selection cleared, so that no item stays lit, then the find-list game's end.
  void EndGame() override;
  // Every entry found without its transition; the lit pair goes dark.
  void OnWin() override;
  // The saved entries, then their pairs rebuilt from the item list; an entry without a pair makes
  // the restore fail, so that a new list is drawn.
  bool RestoreSave(const MinigameInfo* record) override;

  // The pairs in play, in the order drawn; a found pair leaves.
  const std::vector<std::unique_ptr<Pair>>& GetPairs() const { return pairs_; }
  // The pair of the lit item; null when none is lit.
  const Pair* GetSelected() const { return selected_; }
  bool TogglesSelection() const { return toggleSelection_; }
  bool ResetsOnWrong() const { return resetOnWrong_; }
  bool HintsPairs() const { return hintPair_; }

 private:
  Pair* FindPair(const HOMItem* item) const;
  // Both items of the lit pair go dark and nothing stays selected.
  void ClearSelection();
  // Both entries found, their transitions played, and the pair leaves the list.
  void FoundPair(Pair& pair);
  // The unlit item of the selected pair, and its partner; false without a complete selection.
  bool SelectedHintTarget(HOMItem** target, HOMItem** partner) const;
  // A random pair of two idle items hinted as a pair; false when there is none.
  bool HintIdlePair(HOMRoom& room) const;
  // RestoreSave's rebuild; false at the first entry whose pair cannot be named.
  bool RebuildPairs();

  std::vector<std::unique_ptr<Pair>> pairs_;
  Pair* selected_ = nullptr;
  bool toggleSelection_ = false;
  bool resetOnWrong_ = false;
  bool hintPair_ = false;
};

// Puts the pair game into the factory under "ho_pair".
void RegisterPairFindListGame(HOMMinigameFactory& factory);

}  // namespace hom
