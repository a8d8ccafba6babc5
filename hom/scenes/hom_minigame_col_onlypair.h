#pragma once

#include <string>
#include <vector>

#include "hom/scenes/hom_minigame_col_rounds.h"

namespace hom {

class HOMMinigameFactory;

// The only-pair collection game ("col_onlypair"): each round shows single items that all differ
// (keyed 0, 1, 2...) and one pair (keyed -1); the player clicks the two items of the pair. The
// last round's pair is the record's "RewardItem" when it names one. Main thread only.
class HOMMinigameColOnlyPair : public HOMMinigameColRounds {
 public:
  explicit HOMMinigameColOnlyPair(HOMRoom* room);

  std::string GetTypeName() const override { return "col_onlypair"; }
  void Deal(bool nextRound) override;
  bool IsMatch(const SlotEntry* a, const SlotEntry* b) override;

 protected:
  void OnBoardThinned(size_t /*left*/, const std::vector<SlotEntry*>& /*keyed*/) override {}
  // Marks the pair's two items (2), else nothing (0).
  int HintWithoutCandidates(const std::vector<SlotEntry*>& keyed) override;
};

// Puts the only-pair game into the factory under "col_onlypair".
void RegisterColOnlyPairGame(HOMMinigameFactory& factory);

}  // namespace hom
