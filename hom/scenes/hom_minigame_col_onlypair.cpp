/*
 * Deals one pair among single items and matches two clicks on that pair. The pair's pieces share
 * one key while each single gets its own, so comparing keys is enough to judge a click. Deal
 * resets counts and board first, then places the pair, then fills the remaining count with
 * singles.
 */
#include "hom/scenes/hom_minigame_col_onlypair.h"

#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/rooms/hom_room.h"

namespace hom {

namespace {

constexpr size_t kOnlyPairPieces = 2;

HOMMinigameBase* MakeColOnlyPairGame(HOMRoom* room) { return new HOMMinigameColOnlyPair(room); }

}  // namespace

void RegisterColOnlyPairGame(HOMMinigameFactory& factory) {
  factory.Register("col_onlypair", &MakeColOnlyPairGame, false);
}

HOMMinigameColOnlyPair::HOMMinigameColOnlyPair(HOMRoom* room) : HOMMinigameColRounds(room) {}

void HOMMinigameColOnlyPair::Deal(bool nextRound) {
  if (!GetLayout()) LogNoLayout();
  std::vector<HOMLayoutWaypoint*> free;
  GetFreeWaypoints(free);
  ResetBoard(nextRound);
  std::vector<const ItemListEntry*> nonStatic;
  std::vector<const ItemListEntry*> statics;
  GatherCandidates(&nonStatic, &statics);
  std::vector<int32_t> typesA;
  std::vector<int32_t> typesB;
  GetRoundWaypointTypes(typesA, true);
  GetRoundWaypointTypes(typesB, false);
  const int count = GetItemCount();
  const MinigameInfo* record = GetInfo();
  if (free.size() >= kOnlyPairPieces) {
    const std::string pairName = record && !record->RewardItem.empty() && IsLastAnswer()
                                     ? record->RewardItem
                                     : PickName(statics, nonStatic);
    if (!pairName.empty()) {
      // Each half has its own waypoint types, and an empty type list allows any slot. Placed back
      // to back, the second half still finds the first as its partner for DistantPairs.
      PlaceNamedItems(pairName, kOddKey, 1, free, typesA);
      PlaceNamedItems(pairName, kOddKey, 1, free, typesB);
    }
  } else {
    LogInsufficientSlots();
  }
  // With a count of 6 this places 4 singles, keyed 0 to 3.
  for (int single = 0; single < count - static_cast<int>(kOnlyPairPieces); ++single) {
    if (free.empty()) {
      LogInsufficientSlots();
      break;
    }
    const std::string name = PickName(statics, nonStatic);
    if (name.empty()) break;
    PlaceNamedItemsOfType(name, single, 1, free, -1);
  }
  if (HOMLayout* layout = GetLayout()) layout->SnapItemsToWaypoints();
}

// A null second piece fails, so a first click goes on to selection.
bool HOMMinigameColOnlyPair::IsMatch(const SlotEntry* a, const SlotEntry* b) {
  return a && b && a->key == b->key;
}

int HOMMinigameColOnlyPair::HintWithoutCandidates(const std::vector<SlotEntry*>& keyed) {
  HOMRoom* room = GetRoom();
  // ShowHint leaves a hovered or selected half out of keyed, so no hint is given then.
  if (!room || keyed.size() != kOnlyPairPieces) return 0;
  for (SlotEntry* piece : keyed) room->ShowHintOnItem(piece->item.Get(), 0);
  return 2;
}

}  // namespace hom
