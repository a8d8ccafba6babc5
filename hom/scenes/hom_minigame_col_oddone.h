#pragma once

#include <string>
#include <vector>

#include "hom/scenes/hom_minigame_col_rounds.h"

namespace hom {

class HOMMinigameFactory;

// The odd-one-out collection game ("col_oddone"): each round shows copies of one item (keyed 0)
// and one different item (keyed -1); the player clicks the different one. Clicking a copy does
// nothing unless "ShuffleIncorrect" re-deals the round. The last round's odd item is the
// record's "RewardItem" when it names one. Main thread only.
class HOMMinigameColOddOne : public HOMMinigameColRounds {
 public:
  explicit HOMMinigameColOddOne(HOMRoom* room);

  std::string GetTypeName() const override { return "col_oddone"; }
  bool CanSelect() const override { return false; }
  void Deal(bool nextRound) override;
  bool IsMatch(const SlotEntry* a, const SlotEntry* b) override;

 protected:
  // With one candidate left the odd item is marked too.
  void OnBoardThinned(size_t left, const std::vector<SlotEntry*>& keyed) override;
  // Marks the odd item; 0.
  int HintWithoutCandidates(const std::vector<SlotEntry*>& keyed) override;
};

// Puts the odd-one-out game into the factory under "col_oddone".
void RegisterColOddOneGame(HOMMinigameFactory& factory);

}  // namespace hom
