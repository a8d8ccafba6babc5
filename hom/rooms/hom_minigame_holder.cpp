/*
 * Finds a holder's record through the mini-game it runs and hands play over from one holder to the
 * next. ApplyTransition checks both records and the pair's transition before it writes to either
 * holder, so a failed lookup leaves both as they were; a forced close then goes through
 * SkipMinigame.
 */
#include "hom/rooms/hom_minigame_holder.h"

#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/minigame/hom_minigame_base.h"

namespace hom {
namespace {

const MinigameTransitionData* transitionTable = nullptr;

// An empty animation of the record still replaces the record's own: "none" plays none.
std::string AnimationOrNone(const std::string& animation) { return animation.empty() ? "none" : animation; }

}  // namespace

const MinigameInfo* HOMMinigameHolder::GetEntry() const {
  const HOMMinigameBase* minigame = GetMinigame();
  return minigame ? minigame->GetInfo() : nullptr;
}

bool HOMMinigameHolder::IsOnLastRound() const {
  const MinigameInfo* record = GetEntry();
  // Rounds count from 0: with Rounds at 3, index 2 is the last, since 2 + 1 >= 3.
  return !record || roundIndex_ + 1 >= record->Rounds;
}

void HOMMinigameHolder::SkipMinigame() {
  HOMMinigameBase* minigame = GetMinigame();
  if (minigame && !minigame->IsRoundEnded()) minigame->RequestSkip();
}

bool HOMMinigameHolder::ApplyTransition(HOMMinigameHolder& previous, HOMMinigameHolder& next) {
  const MinigameInfo* from = previous.GetEntry();
  const MinigameInfo* to = next.GetEntry();
  if (!from || !to) return false;
  // The order counts: "Attic" to "Cellar" looks up "AtticCellar", and the way back needs a
  // "CellarAttic" record of its own.
  const MinigameTransitionInfo* transition = GetTransitionTable().Find(from->Name + to->Name);
  if (!transition) return false;
  next.SetStartAnim(AnimationOrNone(transition->StartAnim));
  previous.SetCloseAnim(AnimationOrNone(transition->CloseAnim));
  if (transition->ForceClose) previous.SkipMinigame();
  return true;
}

const MinigameTransitionData& HOMMinigameHolder::GetTransitionTable() {
  return transitionTable ? *transitionTable : MinigameTransitionData::Instance();
}

void HOMMinigameHolder::UseTransitionTable(const MinigameTransitionData* table) { transitionTable = table; }

}  // namespace hom
