/*
 * Ends a round once the selection and the base's correct set hold the same entries. The base calls
 * these overrides from its click handling, which reports a click outside the set as wrong but
 * still selects the item.
 */
#include "minigames/sequences/hom_minigame_selection.h"

#include <algorithm>

#include "hom/minigame/hom_minigame_factory.h"

namespace hom {

namespace {

constexpr uint32_t kStateIgnored = 4;

}  // namespace

HOMMinigameSelection::HOMMinigameSelection(HOMRoom* room) : HOMMinigameSelectionBase(room) {
  SetMessages("SELECTION_START_MSG", "SELECTION_CORRECT_MSG", std::string(), "SELECTION_WIN_MSG");
}

bool HOMMinigameSelection::GetItemState(HOMItem* item, uint32_t* flags) const {
  if (!HOMMinigameSelectionBase::GetItemState(item, flags)) return false;
  if (flags && !IsInCorrectSet(FindEntry(item))) *flags += kStateIgnored;
  return true;
}

bool HOMMinigameSelection::IsCorrect(SELECTION_ENTRY* entry) {
  return entry && !entry->decoy && IsInCorrectSet(entry);
}

// Equal sizes plus membership prove the sets equal because neither holds an entry twice. With a
// set of A and B, selecting A, B and C is not done until C is taken off.
bool HOMMinigameSelection::IsRoundDone() {
  const auto& selected = GetSelected();
  return selected.size() == GetCorrectSet().size() &&
         std::all_of(selected.begin(), selected.end(), [this](const SELECTION_ENTRY* entry) { return IsInCorrectSet(entry); });
}

void RegisterSelectionGame(HOMMinigameFactory& factory) {
  factory.Register("selection", &HOMMinigameFactory::Make<HOMMinigameSelection>, false);
}

}  // namespace hom
