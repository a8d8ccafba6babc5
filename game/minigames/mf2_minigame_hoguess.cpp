#include "game/minigames/mf2_minigame_hoguess.h"

#include "hom/minigame/hom_minigame_factory.h"
#include "hom/transitions/hom_transition_manager.h"

namespace {

// The find-list answer for a click that cannot be taken now.
constexpr int kGuessClickRefused = 3;

}  // namespace

MF2MinigameHOGuess::MF2MinigameHOGuess(hom::HOMRoom* room) : HOMMinigameHOSequence(room) {}

MF2MinigameHOGuess::~MF2MinigameHOGuess() = default;

int MF2MinigameHOGuess::OnItemClicked(hom::HOMItem* item) {
  // One find at a time: the next customer waits until the last find has landed.
  if (hom::HOMItemTransitionManager::Instance().HasActive()) return kGuessClickRefused;
  return HOMMinigameHOSequence::OnItemClicked(item);
}

bool MF2MinigameHOGuess::IsItemToFind(hom::HOMItem* item, hom::SkipDone skipFound) const {
  return HOMMinigameHO::IsItemToFind(item, skipFound);
}

int MF2MinigameHOGuess::GetRemainingCount() const {
  return static_cast<int>(GetActiveSubsets().size() + GetWaitingSubsets().size());
}

void MF2RegisterHOGuess(hom::HOMMinigameFactory& factory) {
  factory.Register(MF2MinigameHOGuess::kTypeName, &hom::HOMMinigameFactory::Make<MF2MinigameHOGuess>, true);
}
