#pragma once

#include <cstdint>
#include <string>

#include "minigames/sequences/hom_minigame_selectionbase.h"

namespace hom {

class HOMMinigameFactory;

// The pick-the-right-items game ("selection"): the player toggles items on and off, and a round
// is solved when exactly the round's correct set is selected, in any order. A wrong pick shows no
// message. Main thread only.
class HOMMinigameSelection : public HOMMinigameSelectionBase {
 public:
  explicit HOMMinigameSelection(HOMRoom* room);

  std::string GetTypeName() const override { return "selection"; }

  bool IsResettable() const override { return true; }
  // The base's flags, and 4 for an item outside the correct set.
  bool GetItemState(HOMItem* item, uint32_t* flags) const override;

  bool TogglesSelection() override { return true; }
  // Each item counts once, whatever the data says.
  bool AllowsDuplicates() override { return false; }
  bool IsCorrect(SELECTION_ENTRY* entry) override;
  bool IsRoundDone() override;
};

// Puts the game into the factory under "selection".
void RegisterSelectionGame(HOMMinigameFactory& factory);

}  // namespace hom
