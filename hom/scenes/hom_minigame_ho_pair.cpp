/*
 * Runs a find game whose items are found two at a time. LoadFindList joins list entries into pairs
 * by their "CustomData", draws complete ones and lists their items; pairs_ then holds the pairs
 * still to find. OnItemClicked keeps the first clicked pair in selected_, and a click on its other
 * half completes it through FoundPair, which erases it. Hints read the same selection, and a
 * restored game rebuilds pairs_ from the entries. selected_ points into pairs_, so it must be
 * cleared before its pair is erased.
 */
#include "hom/scenes/hom_minigame_ho_pair.h"

#include <algorithm>
#include <optional>

#include "core/log.h"
#include "core/named_set.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_steps.h"
#include "hom/rooms/hom_room.h"

namespace hom {

namespace {

// The click answers of the pair game.
constexpr int kPairLeftToRoom = 0;
constexpr int kPairTaken = 1;
constexpr int kPairRefused = 3;
// ShowHint's answer for a hint given.
constexpr int kPairHintShown = 2;

using HOPairPool = num::NamedSet<HOMMinigameHOPair::Pair>;

// A missing key reads as -1 and so counts as off, as does 0.
bool PairOptionOn(const HOMMinigameBase& game, const char* key) { return game.GetParamFloat(key, -1.0f) > 0.0f; }

std::string PairGameName(const HOMMinigameBase& game) { return game.GetInfo() ? game.GetInfo()->Name : std::string(); }

// Puts the entry's room item into the pool's pair of its "CustomData"; entries that cannot pair
// are logged and left out.
void AddToPairPool(const ItemListEntry& entry, const HOMRoom& room, HOPairPool& pool) {
  if (entry.CustomData.empty()) {
    LOG_BADDATA("Warning: Itemlist item " << entry.Item << " does not have any CustomData!!");
    return;
  }
  if (entry.IsExternal || entry.IsGroup) {
    LOG_BADDATA("Warning: HO Pairs minigame does not support IsExternal or IsGroup for item " << entry.Item << " !!");
    return;
  }
  HOMItem* item = room.FindItem(entry.Item, NeighbourSearch::kThisRoom);
  if (!item) {
    LOG_BADDATA("Warning: Could not find item " << entry.Item << " in room!!");
    return;
  }
  HOMMinigameHOPair::Pair* pair = pool.Find(entry.CustomData);
  // The first entry with a value opens the pair and the second fills it. Items A, B and C sharing
  // one value give the pair of A and B, while C is logged and dropped.
  if (!pair) {
    auto made = std::make_unique<HOMMinigameHOPair::Pair>();
    made->name = entry.CustomData;
    made->first = item;
    pool.Insert(entry.CustomData, std::move(made));
  } else if (pair->second.Get()) {
    LOG_BADDATA("Warning: Item pair " << pair->name << " has more than 2 items!!");
  } else if (pair->first.Get() == item) {
    // One item cannot be both halves: the pair could never be found.
    LOG_BADDATA("Warning: Item pair " << pair->name << " names item " << entry.Item << " twice!!");
  } else {
    pair->second = item;
  }
}

// Takes out the pool's pair at the place rand() picks, counted in the pool's walk order.
std::unique_ptr<HOMMinigameHOPair::Pair> DrawFromPairPool(HOPairPool& pool) {
  auto at = pool.begin();
  // The pool must not be empty, as its count is the divisor. A random 7 with 3 pairs skips 1 and
  // takes the second in walk order.
  for (size_t skip = static_cast<size_t>(CRand()) % pool.Count(); skip > 0; --skip) ++at;
  return pool.TakeHash((*at).first);
}

void DimPairItem(HOMItem* item) {
  if (item) item->SetGlowing(false, GlowListing::kUnlisted, GlowActions::kKeep, std::string());
}

void DimPair(const HOMMinigameHOPair::Pair& pair) {
  DimPairItem(pair.first.Get());
  DimPairItem(pair.second.Get());
}

HOMMinigameBase* MakePairFindListGame(HOMRoom* room) { return new HOMMinigameHOPair(room); }

}  // namespace

void RegisterPairFindListGame(HOMMinigameFactory& factory) {
  factory.Register("ho_pair", &MakePairFindListGame, false);
}

void HOMMinigameHOPair::ReadParameters() {
  HOMMinigameHO::ReadParameters();
  toggleSelection_ = PairOptionOn(*this, "ToggleSelection");
  resetOnWrong_ = PairOptionOn(*this, "ResetOnWrong");
  hintPair_ = PairOptionOn(*this, "HintPair");
}

// ---- the list ----

void HOMMinigameHOPair::LoadFindList() {
  const MinigameInfo* record = GetInfo();
  HOMRoom* room = GetRoom();
  const ItemListInfo* list = GetItemList();
  if (!record || !room || !list) return;
  // A fresh build of item entries only: nothing a failed restore left counts.
  SetListCounts(HOFindListCounts());
  selected_ = nullptr;
  pairs_.clear();
  HOPairPool staticPairs;
  HOPairPool otherPairs;
  for (const ItemListEntry& entry : list->Entries) {
    // Both halves need the same IsStatic: a static and a non-static entry land in different pools,
    // and each pair stays incomplete.
    AddToPairPool(entry, *room, entry.IsStatic ? staticPairs : otherPairs);
  }
  std::vector<HOMItem*> chosen;
  // ItemC counts pairs here, so 3 puts 6 items on the list.
  for (int32_t wanted = record->ItemC; wanted > 0;) {
    // Static pairs are used up before any other pair is drawn.
    HOPairPool& pool = staticPairs.IsEmpty() ? otherPairs : staticPairs;
    if (pool.IsEmpty()) break;
    std::unique_ptr<Pair> pair = DrawFromPairPool(pool);
    if (!pair->second.Get()) {
      LOG_BADDATA("Warning!! Item pair " << pair->name << " is incomplete!!");
      // The incomplete pair has already left the pool, so the loop still ends, and wanted stays
      // the same so that another pair can take its place.
      continue;
    }
    chosen.push_back(pair->first.Get());
    chosen.push_back(pair->second.Get());
    pairs_.push_back(std::move(pair));
    --wanted;
  }
  if (chosen.empty()) {
    LOG_BADDATA("No suitable items found for HO Pair game " << record->Name << " !!");
    SetSetupFailed();
    return;
  }
  SelectFindItems(chosen);
}

// ---- clicks ----

HOMMinigameHOPair::Pair* HOMMinigameHOPair::FindPair(const HOMItem* item) const {
  // Pairs already found are erased from pairs_, so only open ones can match.
  const auto found = std::find_if(pairs_.begin(), pairs_.end(), [item](const auto& pair) { return pair->Holds(item); });
  return found == pairs_.end() ? nullptr : found->get();
}

int HOMMinigameHOPair::OnItemClicked(HOMItem* item) {
  if (!item) return kPairLeftToRoom;
  if (const std::optional<int> screened = ScreenItemClick(item)) return *screened;
  if (!item->GetInfo()) {
    ReportWrongItem(item);
    return kPairRefused;
  }
  const auto& entries = GetItemEntries();
  const bool toFind = std::any_of(entries.begin(), entries.end(),
                                  [item](const auto& entry) { return !entry->found && entry->item.Get() == item; });
  // An item that is not listed, or is already found, is left to the room.
  if (!toFind) return kPairLeftToRoom;
  if (!IsItemIdle(item)) return kPairRefused;
  int answer = kPairRefused;
  if (!selected_) {
    // The first click picks the pair, and the glow records which of its halves was clicked.
    selected_ = FindPair(item);
    if (selected_) {
      item->SetGlowing(true, GlowListing::kListed, GlowActions::kStopBlocking, std::string());
      answer = kPairTaken;
    }
  } else if (!item->IsGlowing()) {
    // The clicked item does not glow, so if the selected pair holds it, it is the missing half.
    if (selected_->Holds(item)) {
      Pair& pair = *selected_;
      // The selection is dropped before FoundPair erases the pair; otherwise selected_ would point
      // at freed memory.
      selected_ = nullptr;
      for (HOMItem* member : {pair.first.Get(), pair.second.Get()}) {
        if (member) ReportCorrect(member, true);
      }
      FoundPair(pair);
      answer = kPairTaken;
    } else {
      OnItemWrong(item);
      // The answer stays refused. Without "ResetOnWrong" the first half remains selected for
      // another try.
      if (resetOnWrong_) ClearSelection();
    }
  } else if (toggleSelection_) {
    // Clicking a glowing item again gives up the selection, but only with "ToggleSelection";
    // otherwise the click is refused.
    DimPairItem(item);
    selected_ = nullptr;
    answer = kPairTaken;
  }
  InitUI();
  return answer;
}

void HOMMinigameHOPair::FoundPair(Pair& pair) {
  const auto& entries = GetItemEntries();
  for (HOMItem* item : {pair.first.Get(), pair.second.Get()}) {
    if (!item) {
      LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
      continue;
    }
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [item](const auto& e) { return !e->found && e->item.Get() == item; });
    if (entry != entries.end()) (*entry)->found = true;
    Found(item, nullptr);
  }
  // The search result is erased without a check, so pair must be one that pairs_ holds. The
  // reference is dead after this line.
  pairs_.erase(std::find_if(pairs_.begin(), pairs_.end(), [&pair](const auto& held) { return held.get() == &pair; }));
}

void HOMMinigameHOPair::ClearSelection() {
  // Both halves are dimmed, since selected_ does not say which of them is lit.
  if (selected_) DimPair(*selected_);
  selected_ = nullptr;
}

// ---- hints ----

bool HOMMinigameHOPair::SelectedHintTarget(HOMItem** target, HOMItem** partner) const {
  HOMItem* first = selected_ ? selected_->first.Get() : nullptr;
  HOMItem* second = selected_ ? selected_->second.Get() : nullptr;
  if (!first || !second) return false;
  // The half still to be clicked is the one to hint at, so the lit one becomes the partner.
  const bool firstLit = first->IsGlowing();
  *target = firstLit ? second : first;
  *partner = firstLit ? first : second;
  return true;
}

bool HOMMinigameHOPair::HintIdlePair(HOMRoom& room) const {
  std::vector<const Pair*> idle;
  for (const auto& pair : pairs_) {
    HOMItem* first = pair->first.Get();
    HOMItem* second = pair->second.Get();
    // Both halves must be present and idle, or the hint would point at an item that OnItemClicked
    // refuses.
    if (first && second && IsItemIdle(first) && IsItemIdle(second)) idle.push_back(pair.get());
  }
  if (idle.empty()) return false;
  const Pair& chosen = *idle[static_cast<size_t>(CRand()) % idle.size()];
  room.ShowPairHint(chosen.first.Get(), chosen.second.Get());
  return true;
}

int HOMMinigameHOPair::ShowHint(std::unique_ptr<HOMGameItem>* target) {
  HOMRoom* room = GetRoom();
  HOMItem* hinted = nullptr;
  HOMItem* partner = nullptr;
  // A selected pair comes first, then a random idle pair if "HintPair" is on, and the base game's
  // hint is the last resort.
  if (room && SelectedHintTarget(&hinted, &partner)) {
    if (hintPair_) {
      room->ShowPairHint(hinted, partner);
    } else if (target) {
      *target = std::make_unique<HOMGameItem>(hinted);
    } else {
      room->ShowHintOnItem(hinted, 0);
    }
    return kPairHintShown;
  }
  // A pair hint shows in the room even when the caller asked for the item.
  if (room && hintPair_ && HintIdlePair(*room)) return kPairHintShown;
  return HOMMinigameHO::ShowHint(target);
}

// ---- the end, and the save ----

void HOMMinigameHOPair::SkipEffects() {
  if (resetOnWrong_) ClearSelection();
  HOMMinigameHO::SkipEffects();
}

void HOMMinigameHOPair::EndGame() {
  // A pair left selected would keep glowing in the room after the game.
  ClearSelection();
  HOMMinigameHO::EndGame();
}

void HOMMinigameHOPair::OnWin() {
  // Sets the flag on every entry, including those of pairs that were not completed by clicks.
  for (const auto& entry : GetItemEntries()) entry->found = true;
  CompleteGroupEntries();
  // The pair stays selected: only its light goes.
  if (selected_) DimPair(*selected_);
}

bool HOMMinigameHOPair::RestoreSave(const MinigameInfo* record) {
  // Emptied before the base restore, so RebuildPairs starts without pairs from an earlier list.
  selected_ = nullptr;
  pairs_.clear();
  if (!HOMMinigameHO::RestoreSave(record)) return false;
  if (RebuildPairs()) return true;
  pairs_.clear();
  // The base restore had already succeeded at this point, so the room's items are reset before the
  // failure is reported.
  if (HOMRoom* room = GetRoom()) {
    room->ResetItems();
    room->MarkDirty(KeywordRefresh::kLater);
  }
  return false;
}

bool HOMMinigameHOPair::RebuildPairs() {
  for (const auto& entry : GetItemEntries()) {
    HOMItem* item = entry->item.Get();
    // Found entries are skipped because pairs_ holds only what is still to be found.
    if (entry->found || !item || !entry->info) continue;
    const ItemListEntry* listed = nullptr;
    // An entry does not carry its pair's name, so it is read again from the item list; without it
    // the whole restore fails.
    if (!FindItemListInfo(entry->info->Name, &listed) || listed->CustomData.empty()) {
      LOG_BADDATA("Invalid item " << entry->info->Name << " loaded for minigame " << PairGameName(*this) << " !!");
      return false;
    }
    // Both sides are lowered, so "Cup" and "cup" join one pair. The first entry creates it and the
    // second completes it.
    const std::string name = ToLower(listed->CustomData);
    const auto named = std::find_if(pairs_.begin(), pairs_.end(),
                                    [&name](const auto& pair) { return ToLower(pair->name) == name; });
    if (named == pairs_.end()) {
      pairs_.push_back(std::make_unique<Pair>());
      pairs_.back()->name = listed->CustomData;
      pairs_.back()->first = item;
    } else if (!(*named)->second.Get()) {
      (*named)->second = item;
    }
  }
  return true;
}

}  // namespace hom
