/*
 * Runs several rounds inside one game by using the answer count as the round number. Range checks,
 * item counts and stage items follow that count, which ResetBoard sets to 0 for a new game and
 * keeps for a next round. ShowHint hides some of the wrong pieces and adds their number to
 * hintRemoved_, so a re-deal of the same round is smaller until ResolveMatch clears it.
 */
#include "hom/scenes/hom_minigame_col_rounds.h"

#include <algorithm>

#include "core/log.h"
#include "core/random.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_game_rms.h"

namespace hom {

namespace {

constexpr int kRoundsHintShown = 2;
constexpr int kRoundsNoHint = 0;

}  // namespace

HOMMinigameColRounds::HOMMinigameColRounds(HOMRoom* room) : HOMMinigameCollection(room) {}

bool HOMMinigameColRounds::IsRoundInRange(int from, int to) const {
  if (from <= 0 || to < from) return true;
  const int round = GetFoundCount() + 1;
  return from <= round && round <= to;
}

int HOMMinigameColRounds::GetItemCount() const {
  const MinigameInfo* record = GetInfo();
  if (!record) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return 0;
  }
  // With ItemC 5, RoundScaling 2, 3 answers and 2 pieces removed this is 2 * 3 + 5 - 2 = 9, cut to
  // 8 if MaxScaling is 8.
  return std::min(GetMaxScaling(), GetRoundScaling() * GetFoundCount() + record->ItemC - hintRemoved_);
}

void HOMMinigameColRounds::ResolveMatch(SlotEntry* first, SlotEntry* second) {
  hintRemoved_ = 0;
  HOMMinigameHolder* holder = GetHolder();
  // The click code has already counted this match, so the count names the next stage; after the
  // last answer the stage is left as it is.
  if (GetFoundCount() < GetNeededCount() && holder) holder->ShowRoomItems(GetFoundCount(), false);
  HOMMinigameCollection::ResolveMatch(first, second);
}

void HOMMinigameColRounds::ResetBoard(bool nextRound) {
  if (!nextRound) {
    SetFoundCount(0);
    SetNeededCount(GetInfo() ? GetInfo()->Rounds : 1);
    ClearLayoutItems();
  } else if (HOMLayout* layout = GetLayout()) {
    HOMMinigameItemAnim* anim = GetItemAnim();
    // Play slots alone are emptied, so pieces kept in found slots stay. The animation lets go of
    // each item before it is deleted.
    for (HOMLayoutWaypoint* waypoint : GetPlayWaypoints()) {
      HOMItem* item = layout->GetWaypointItem(waypoint);
      if (!item) continue;
      if (anim) anim->CancelItem(item, false);
      layout->RemoveLayeredItem(waypoint, Removal::kDelete);
    }
  }
  ClearEntries();
}

std::string HOMMinigameColRounds::PickName(std::vector<const ItemListEntry*>& statics,
                                           std::vector<const ItemListEntry*>& nonStatic) {
  std::vector<const ItemListEntry*>& list = statics.empty() ? nonStatic : statics;
  // This also keeps the modulo below from dividing by zero.
  if (list.empty()) return std::string();
  const size_t pick = static_cast<size_t>(CRand()) % list.size();
  std::string name = list[pick]->Item;
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(pick));
  return name;
}

void HOMMinigameColRounds::LogNoLayout() const {
  LOG_BADDATA((GetInfo() ? GetInfo()->Name : std::string()) << " has no layout!");
}

// ---- the thinning hint ----

void HOMMinigameColRounds::HideThinnedItem(HOMItem* item) {
  HOMMinigameItemAnim* anim = GetItemAnim();
  // The item is hidden directly when there is no animation or it declines.
  if (anim && anim->HideItemAt(item, nullptr)) return;
  item->SetHidden(true);
  item->UpdateVisibility(true);
}

int HOMMinigameColRounds::ShowHint(std::unique_ptr<HOMGameItem>* /*target*/) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  HOMRoom* room = GetRoom();
  if (IsEffectRunning(false) || IsBusy() || !store || !room) return kRoundsNoHint;
  std::vector<SlotEntry*> candidates;
  std::vector<SlotEntry*> keyed;
  for (const auto& entry : GetEntries()) {
    HOMItem* item = entry->item.Get();
    // Hovered and selected pieces are skipped, so a hint doesn't take away what the player is
    // pointing at.
    if (!item || entry->found || !item->IsVisible() || entry.get() == GetHovered() || entry.get() == GetSelected()) {
      continue;
    }
    (entry->key < 0 ? keyed : candidates).push_back(entry.get());
  }
  if (candidates.size() < 2) return HintWithoutCandidates(keyed);
  HOMSysOpt* options = HOMSysOpt::Instance();
  const float fraction = options ? options->GetFadeTime(store->GetKeywordMode()) : 0.5f;
  const int count = static_cast<int>(candidates.size());
  // At least one piece goes and at least one stays: 5 candidates at 0.5 give 2, and 2 at 1.0 give
  // 2, cut to 1.
  const int removed = std::min(std::max(static_cast<int>(static_cast<float>(count) * fraction), 1), count - 1);
  hintRemoved_ += removed;
  std::vector<HOMItem*> thinned;
  for (int i = 0; i < removed; ++i) {
    const size_t pick = static_cast<size_t>(CRand()) % candidates.size();
    HOMItem* item = candidates[pick]->item.Get();
    // Taken off the list so the same piece can't be drawn twice; what remains is the number
    // OnBoardThinned gets.
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    thinned.push_back(item);
    HideThinnedItem(item);
  }
  room->ShowHintOnItems(thinned);
  OnBoardThinned(candidates.size(), keyed);
  return kRoundsHintShown;
}

}  // namespace hom
