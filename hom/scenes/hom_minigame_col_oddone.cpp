/*
 * Deals one odd item among copies of another and ends the round on the click that hits the odd
 * one. Deal resets the board before it gathers candidates, because the candidates, the item count
 * and the last-round test all read counts that ResetBoard may change. The inherited click code
 * asks IsMatch, and the inherited hint hands the odd piece to the two hint overrides.
 */
#include "hom/scenes/hom_minigame_col_oddone.h"

#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/rooms/hom_room.h"

namespace hom {

namespace {

constexpr int32_t kOddOneCopyKey = 0;

HOMMinigameBase* MakeColOddOneGame(HOMRoom* room) { return new HOMMinigameColOddOne(room); }

void HintOddOne(HOMRoom* room, const std::vector<HOMMinigameCollection::SlotEntry*>& keyed) {
  if (room && !keyed.empty()) room->ShowHintOnItem(keyed.back()->item.Get(), 0);
}

}  // namespace

void RegisterColOddOneGame(HOMMinigameFactory& factory) { factory.Register("col_oddone", &MakeColOddOneGame, false); }

HOMMinigameColOddOne::HOMMinigameColOddOne(HOMRoom* room) : HOMMinigameColRounds(room) {}

void HOMMinigameColOddOne::Deal(bool nextRound) {
  std::vector<HOMLayoutWaypoint*> free;
  GetFreeWaypoints(free);
  if (free.empty()) {
    if (GetLayout()) {
      LogInsufficientSlots();
    } else {
      LogNoLayout();
    }
    return;
  }
  ResetBoard(nextRound);
  std::vector<const ItemListEntry*> nonStatic;
  std::vector<const ItemListEntry*> statics;
  GatherCandidates(&nonStatic, &statics);
  const int count = GetItemCount();
  const MinigameInfo* record = GetInfo();
  // A name picked here leaves its list, so the pick for the copies draws from the other entries.
  const std::string oddName = record && !record->RewardItem.empty() && IsLastAnswer()
                                  ? record->RewardItem
                                  : PickName(statics, nonStatic);
  if (!oddName.empty()) PlaceNamedItemsOfType(oddName, kOddKey, 1, free, -1);
  const std::string otherName = PickName(statics, nonStatic);
  if (!otherName.empty()) {
    // With 6 items, 5 copies are needed; if 4 slots are left this logs, and 4 copies are still
    // placed.
    if (static_cast<int>(free.size()) < count - 1) LogInsufficientSlots();
    PlaceNamedItemsOfType(otherName, kOddOneCopyKey, count - 1, free, -1);
  }
  if (HOMLayout* layout = GetLayout()) layout->SnapItemsToWaypoints();
}

// CanSelect is false, so clicks are judged singly and the second piece plays no part.
bool HOMMinigameColOddOne::IsMatch(const SlotEntry* a, const SlotEntry* /*b*/) { return a && a->key == kOddKey; }

void HOMMinigameColOddOne::OnBoardThinned(size_t left, const std::vector<SlotEntry*>& keyed) {
  if (left == 1) HintOddOne(GetRoom(), keyed);
}

int HOMMinigameColOddOne::HintWithoutCandidates(const std::vector<SlotEntry*>& keyed) {
  HintOddOne(GetRoom(), keyed);
  return 0;
}

}  // namespace hom
