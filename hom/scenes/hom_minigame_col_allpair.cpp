/*
 * Deals twin pieces under a shared key and lets the player clear them pair by pair, with a single
 * unpaired item closing the last round. Deal places the odd item first, then the static and the
 * random pairs, and keeps a pointer to the odd item's entry. Tick, OnWin and ShowHint steer by
 * that pointer; Tick and ShowHint turn to it once the found count reaches the needed count, which
 * Deal raises by one per pair, not per item.
 */
#include "hom/scenes/hom_minigame_col_allpair.h"

#include <algorithm>

#include "core/log.h"
#include "core/random.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/rooms/hom_room.h"

namespace hom {

namespace {

constexpr int kAllPairHintShown = 2;
constexpr int kAllPairNoHint = 0;
// IsItemBusy's flag for a hint: the item's blocking work only.
constexpr bool kAllPairHintBusyFlag = true;

HOMMinigameBase* MakeColAllPairGame(HOMRoom* room) { return new HOMMinigameColAllPair(room); }

void SetAllPairGlow(HOMItem* item, GlowListing listing) {
  if (item) item->SetGlowing(true, listing, GlowActions::kStopBlocking, std::string());
}

}  // namespace

void RegisterColAllPairGame(HOMMinigameFactory& factory) {
  factory.Register("col_allpair", &MakeColAllPairGame, false);
}

HOMMinigameColAllPair::HOMMinigameColAllPair(HOMRoom* room) : HOMMinigameCollection(room) {}

void HOMMinigameColAllPair::Setup(const MinigameInfo* record) {
  HOMMinigameCollection::Setup(record);
  // Read after the base class has been given the record; an absent option reads as -1 and stays
  // off.
  glowOddItem_ = GetParamFloat("GlowOddItem", -1.0f) > 0.0f;
  noOddItem_ = GetParamFloat("NoOddItem", -1.0f) > 0.0f;
}

void HOMMinigameColAllPair::EndGame() {
  HOMMinigameCollection::EndGame();
  oddEntry_ = nullptr;
}

// ---- dealing ----

int HOMMinigameColAllPair::GetItemCount() const {
  const MinigameInfo* record = GetInfo();
  if (!record) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return 0;
  }
  const HOMMinigameHolder* holder = GetHolder();
  if (!holder) return record->ItemC * 2;
  // With ItemC 5, round index 2, a round scaling of 2 and a maximum of 8, 5 + 4 = 9 pairs are cut
  // to 8: 16 items, or 17 with the reward.
  const int pairs = std::min(GetMaxScaling(), record->ItemC + holder->GetRoundIndex() * GetRoundScaling());
  const bool odd = !noOddItem_ && !record->RewardItem.empty() && holder->IsOnLastRound();
  return pairs * 2 + (odd ? 1 : 0);
}

bool HOMMinigameColAllPair::PlacePair(const std::string& name, int32_t key, std::vector<HOMLayoutWaypoint*>& free,
                                      const std::vector<int32_t>& typesA, const std::vector<int32_t>& typesB) {
  // Both pieces carry the same key, which is all IsMatch compares; the second is not tried once
  // the first has failed.
  if (PlaceItems(name, name + "a", key, 1, free, typesA) != Placed::kAll) return false;
  return PlaceItems(name, name + "b", key, 1, free, typesB) == Placed::kAll;
}

// Needs a record, which Deal checks before it calls this. A RewardItem that is not in the item
// table gives no odd item; there is no fallback to a random one.
void HOMMinigameColAllPair::PlaceOddItem(std::vector<const ItemListEntry*>& nonStatic,
                                         std::vector<HOMLayoutWaypoint*>& free) {
  if (free.empty()) return;
  const MinigameInfo& record = *GetInfo();
  if (!record.RewardItem.empty()) {
    if (const ItemInfo* reward = HOMItem::GetItemTable().Find(record.RewardItem)) {
      PlaceNamedItemsOfType(reward->Name, kOddKey, 1, free, -1);
    }
    return;
  }
  if (nonStatic.empty()) {
    LOG_BADDATA(record.Name
                << " cannot add a reward item because it doesn't have neither RewardItem nor non-static items");
    return;
  }
  const size_t pick = static_cast<size_t>(CRand()) % nonStatic.size();
  PlaceNamedItemsOfType(nonStatic[pick]->Item, kOddKey, 1, free, -1);
  nonStatic.erase(nonStatic.begin() + static_cast<std::ptrdiff_t>(pick));
}

void HOMMinigameColAllPair::Deal(bool /*nextRound*/) {
  int remaining = GetItemCount();
  int32_t key = 1;
  std::vector<HOMLayoutWaypoint*> free;
  BeginDeal(free);
  oddEntry_ = nullptr;
  const MinigameInfo* record = GetInfo();
  if (!record) return;

  std::vector<const ItemListEntry*> nonStatic;
  std::vector<const ItemListEntry*> statics;
  GatherCandidates(&nonStatic, &statics);
  std::vector<int32_t> typesA;
  std::vector<int32_t> typesB;
  GetRoundWaypointTypes(typesA, true);
  GetRoundWaypointTypes(typesB, false);

  const HOMMinigameHolder* holder = GetHolder();
  // Placed before the pairs, while waypoints are still free. Taking one off the count leaves the
  // number of pairs alone: 17 becomes 16 and 16 becomes 15, and both give 8 pairs, since the loops
  // run until nothing remains.
  if (!noOddItem_ && (!holder || holder->GetRoundIndex() + 1 == record->Rounds)) {
    PlaceOddItem(nonStatic, free);
    --remaining;
  }
  // A pair of the name with the next key; false when there was no room for it.
  const auto placeNext = [&](const std::string& name) {
    if (free.size() < 2) {
      LogInsufficientSlots();
      return false;
    }
    if (!PlacePair(name, key, free, typesA, typesB)) return false;
    ++key;
    SetNeededCount(GetNeededCount() + 1);
    remaining -= 2;
    return true;
  };
  // Statics come first, in the order they were gathered. A failure ends only this loop; the random
  // pairs are still tried.
  for (const ItemListEntry* entry : statics) {
    if (!placeNext(entry->Item) || remaining <= 0) break;
  }
  while (!nonStatic.empty() && remaining > 0) {
    if (free.size() < 2) {
      LogInsufficientSlots();
      break;
    }
    const size_t pick = static_cast<size_t>(CRand()) % nonStatic.size();
    if (!placeNext(nonStatic[pick]->Item)) break;
    nonStatic.erase(nonStatic.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  if (HOMLayout* layout = GetLayout()) layout->SnapItemsToWaypoints();
  if (noOddItem_) return;
  // The entry is looked up by its key once everything is placed. If there is none, the pointer
  // stays null and CanFinish holds while nothing is selected.
  for (const auto& entry : GetEntries()) {
    if (entry->key != kOddKey) continue;
    oddEntry_ = entry.get();
    break;
  }
}

// An entry also matches itself here, so a caller has to rule out the same entry, as ShowHint does.
bool HOMMinigameColAllPair::IsMatch(const SlotEntry* a, const SlotEntry* b) {
  return a && b && a->key == b->key;
}

// ---- the frame and the end ----

void HOMMinigameColAllPair::Tick(float dt) {
  HOMMinigameCollection::Tick(dt);
  HOMItem* odd = oddEntry_ ? oddEntry_->item.Get() : nullptr;
  // Runs again in every frame after the last pair is found, so the item becomes active again even
  // if something switched it off in between.
  if (glowOddItem_ && odd && GetFoundCount() >= GetNeededCount()) {
    SetAllPairGlow(odd, GlowListing::kUnlisted);
    odd->SetActive(true);
  }
  const MinigameInfo* record = GetInfo();
  HOMRoom* room = GetRoom();
  if (!record || record->HintID.empty() || !room) return;
  HOMSysOpt* options = HOMSysOpt::Instance();
  room->ShowHintText(record->HintID, options ? options->GetMessageDuration() : 0.0f, 0);
}

void HOMMinigameColAllPair::OnWin() {
  HOMMinigameCollection::OnWin();
  // Without an odd item there is nothing to select. Otherwise the old selection loses its glow
  // before the odd item takes its place.
  if (!oddEntry_ || oddEntry_ == GetSelected()) return;
  if (SlotEntry* selected = GetSelected()) {
    if (HOMItem* item = selected->item.Get()) {
      item->SetGlowing(false, GlowListing::kUnlisted, GlowActions::kStopBlocking, std::string());
    }
  }
  Select(oddEntry_);
}

int HOMMinigameColAllPair::ShowHint(std::unique_ptr<HOMGameItem>* /*target*/) {
  if (IsEffectRunning(false)) return kAllPairNoHint;
  HOMRoom* room = GetRoom();
  if (!room) return kAllPairNoHint;
  if (GetFoundCount() >= GetNeededCount()) {
    HOMItem* odd = oddEntry_ ? oddEntry_->item.Get() : nullptr;
    if (!odd) return kAllPairNoHint;
    room->ShowHintOnItem(odd, 0);
    return kAllPairHintShown;
  }
  std::vector<SlotEntry*> candidates;
  for (const auto& entry : GetEntries()) {
    HOMItem* item = entry->item.Get();
    if (item && !entry->found && entry->key >= 0 && !IsItemBusy(item, kAllPairHintBusyFlag)) {
      candidates.push_back(entry.get());
    }
  }
  if (candidates.size() < 2) return kAllPairNoHint;
  SlotEntry* selected = GetSelected();
  // A selected piece is preferred, so that the hint leads to the partner the player is looking
  // for; the odd item's negative key rules it out as a start.
  SlotEntry* hinted = selected && selected->key >= 0
                          ? selected
                          : candidates[static_cast<size_t>(CRand()) % candidates.size()];
  room->ShowHintOnItem(hinted->item.Get(), 0);
  for (SlotEntry* partner : candidates) {
    if (partner == hinted || !IsMatch(hinted, partner)) continue;
    room->ShowHintOnItem(partner->item.Get(), 0);
    break;
  }
  return kAllPairHintShown;
}

}  // namespace hom
