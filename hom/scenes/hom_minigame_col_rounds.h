#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hom/scenes/hom_minigame_collection.h"

namespace hom {

// The part the odd-one-out and only-pair collection games share: their rounds run inside one
// game (each correct answer is a round, counted in foundCount, with "Rounds" answers needed),
// item-list round limits count those answers, the holder's stage items follow them, names are
// picked from the static entries first, and the thinning hint removes part of the board. The
// item count of a deal drops by what the hints removed in the same round. Main thread only.
class HOMMinigameColRounds : public HOMMinigameCollection {
 public:
  explicit HOMMinigameColRounds(HOMRoom* room);

  // The rounds are the game's own.
  bool StartRound(int /*round*/) override { return false; }
  // True without limits (from <= 0 or to < from), else whether the game's round is within.
  bool IsRoundInRange(int from, int to) const override;
  int GetRound() const override { return GetFoundCount() + 1; }
  // Removes part of the candidates and marks them; 2 for a hint shown.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;

  bool EndsRoundOnMatch() const override { return true; }
  // min(MaxScaling, RoundScaling × answers + ItemC − the items the hints removed).
  int GetItemCount() const override;
  // The holder's stage items switch to the answer's stage first.
  void ResolveMatch(SlotEntry* first, SlotEntry* second) override;

  int GetHintRemoved() const { return hintRemoved_; }

 protected:
  // A new game counts its answers from 0; a re-deal clears the board's pieces.
  void ResetBoard(bool nextRound);
  // A random static entry's name while there are any, else a non-static one's; the entry leaves
  // its list. Empty when both lists are.
  static std::string PickName(std::vector<const ItemListEntry*>& statics,
                              std::vector<const ItemListEntry*>& nonStatic);
  // Whether this deal is the game's last round.
  bool IsLastAnswer() const { return GetNeededCount() == GetFoundCount() + 1; }
  void LogNoLayout() const;

  // ---- the hint's ends, each variant's own ----
  // After thinning, with the candidates left; the pieces keyed below 0 are given.
  virtual void OnBoardThinned(size_t left, const std::vector<SlotEntry*>& keyed) = 0;
  // Fewer than two candidates: the hint's answer.
  virtual int HintWithoutCandidates(const std::vector<SlotEntry*>& keyed) = 0;

 private:
  void HideThinnedItem(HOMItem* item);

  int32_t hintRemoved_ = 0;
};

}  // namespace hom
