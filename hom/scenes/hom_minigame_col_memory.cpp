/*
 * Runs a pairs game on top of the collection's click and match handling. Dealing places two cards
 * per key, keeps one picture record for the key and turns the cards face down. After that the list
 * of open cards drives everything: the match test itself turns cards, a matched pair leaves the
 * list at once or when the match timer ends, and a wrong pair is turned back by the close timer or
 * the next click. The records, the open cards and the queued deletions point at the collection's
 * entries, so they have to be dropped whenever a new deal begins or the game ends. The swap
 * variant changes only what a wrong pair does.
 */
#include "hom/scenes/hom_minigame_col_memory.h"

#include <algorithm>

#include "core/log.h"
#include "core/random.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/rooms/hom_room.h"

namespace hom {

namespace {

// Results for the callers of OnItemClicked and ShowHint. Both refusals are 3, but they answer
// different calls and are kept apart.
constexpr int kMemoryClickRefused = 3;
constexpr int kMemoryHintShown = 2;
constexpr int kMemoryHintRefused = 3;
constexpr int kMemoryNoHint = 0;
// IsItemBusy's flag for a hint: the item's blocking work only.
constexpr bool kMemoryHintBusyFlag = true;
constexpr const char* kMemoryBackSuffix = "_back";
constexpr const char* kMemoryPairSuffix = "_pair";

// A missing key reads as -1 and so counts as off, as does 0; any positive value switches the
// option on.
bool MemoryOptionOn(const HOMMinigameBase& game, const char* key) { return game.GetParamFloat(key, -1.0f) > 0.0f; }

}  // namespace

void RegisterColMemoryGames(HOMMinigameFactory& factory) {
  factory.Register("col_memory", &HOMMinigameFactory::Make<HOMMinigameColMemory>, false);
  factory.Register("col_memoryswap", &HOMMinigameFactory::Make<HOMMinigameColMemorySwap>, false);
}

HOMMinigameColMemory::HOMMinigameColMemory(HOMRoom* room) : HOMMinigameCollection(room) {}

// ---- options and the end ----

void HOMMinigameColMemory::ReadParameters() {
  // A missing, zero or negative "CloseTime" gives 1 second. For "MatchTime" the same values turn
  // the waiting off, and the timer then holds only a placeholder duration. The match timer starts
  // with -1 remaining, which means that no match is waiting; code that tests for a waiting match
  // relies on this.
  HOMMinigameCollection::ReadParameters();
  const float closeTime = GetParamFloat("CloseTime", -1.0f);
  closeTimer_ = math::Counter(closeTime > 0.0f ? closeTime : 1.0f);
  const float matchTime = GetParamFloat("MatchTime", -1.0f);
  matchTimeEnabled_ = matchTime > 0.0f;
  matchTimer_ = math::Counter(matchTimeEnabled_ ? matchTime : 1.0f, -1.0f);
  nonMatchingPair_ = MemoryOptionOn(*this, "NonMatchingPair");
  matchingBacks_ = MemoryOptionOn(*this, "MatchingBacks");
  deletePairs_ = MemoryOptionOn(*this, "DeletePairs");
  deleteDelay_ = GetParamFloat("DeleteDelay", 1.0f);
  // A second click on an open card must not close it, and a wrong pair is the game itself.
  SetToggleDisabled(true);
  SetShuffleIncorrect(false);
  // Has to come after "DeletePairs" is read, which would otherwise switch the deletion on again
  // next to the animation's own removal of matched cards.
  if (IsAnimationEnabled()) deletePairs_ = false;
}

void HOMMinigameColMemory::ClearCards() {
  pairs_.clear();
  openCards_.clear();
  pendingDeletions_.clear();
}

// Both timers return to their idle state as well: the close timer to its full duration, the match
// timer to -1, so no wait is carried into a later game.
void HOMMinigameColMemory::EndGame() {
  HOMMinigameCollection::EndGame();
  ClearCards();
  closeTimer_.remaining = closeTimer_.duration;
  matchTimer_.remaining = -1.0f;
}

// ---- dealing ----

int HOMMinigameColMemory::GetItemCount() const {
  const MinigameInfo* record = GetInfo();
  if (!record) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return 0;
  }
  if (record->ItemC == 0) LOG_BADDATA("ItemC is not set!");
  const HOMMinigameHolder* holder = GetHolder();
  if (!holder) return record->ItemC * 2;
  return std::min(GetMaxScaling(), record->ItemC + holder->GetRoundIndex() * GetRoundScaling()) * 2;
}

Placed HOMMinigameColMemory::PlaceItems(const std::string& infoName, const std::string& itemName, int32_t key,
                                        int count, std::vector<HOMLayoutWaypoint*>& free,
                                        const std::vector<int32_t>& types) {
  // Leaving before the map is touched matters: pairs_[key] creates an empty slot for an unknown
  // key, and the code that looks records up dereferences what it finds.
  if (HOMMinigameCollection::PlaceItems(infoName, itemName, key, count, free, types) != Placed::kAll) {
    return Placed::kShort;
  }
  // PlacePair comes here twice with the same key and infoName, so the "a" card makes the record
  // and the "b" card finds it.
  std::unique_ptr<PairRecord>& pair = pairs_[key];
  if (!pair) {
    pair = std::make_unique<PairRecord>();
    pair->key = key;
    pair->front = infoName;
    pair->back = infoName + kMemoryBackSuffix;
  }
  return Placed::kAll;
}

bool HOMMinigameColMemory::PlacePair(const std::string& name, int32_t key, std::vector<HOMLayoutWaypoint*>& free,
                                     const std::vector<int32_t>& typesA, const std::vector<int32_t>& typesB) {
  if (PlaceItems(name, name + "a", key, 1, free, typesA) != Placed::kAll) return false;
  return PlaceItems(name, name + "b", key, 1, free, typesB) == Placed::kAll;
}

// Static entries are dealt first, then random non-static ones until the card count is reached.
// ItemC 3 without scaling starts with 6 remaining, and three placed pairs with keys 1, 2 and 3
// bring it to 0. With too few candidates or waypoints the deal ends early, and the needed count
// rises only for the pairs that were placed.
void HOMMinigameColMemory::Deal(bool /*nextRound*/) {
  int remaining = GetItemCount();
  int32_t key = 1;
  std::vector<HOMLayoutWaypoint*> free;
  BeginDeal(free);
  ClearCards();

  std::vector<const ItemListEntry*> nonStatic;
  std::vector<const ItemListEntry*> statics;
  GatherCandidates(&nonStatic, &statics);
  std::vector<int32_t> typesA;
  std::vector<int32_t> typesB;
  GetRoundWaypointTypes(typesA, true);
  GetRoundWaypointTypes(typesB, false);

  // A pair of the name with the next key; false when there was no room for it.
  const auto placeNext = [&](const std::string& name) {
    // Two free waypoints are required up front, so that a pair is not started when only one card
    // could fit.
    if (free.size() < 2 || !PlacePair(name, key, free, typesA, typesB)) return false;
    ++key;
    SetNeededCount(GetNeededCount() + 1);
    remaining -= 2;
    return true;
  };
  for (const ItemListEntry* entry : statics) {
    if (!placeNext(entry->Item) || remaining <= 0) break;
  }
  while (!nonStatic.empty() && remaining > 0) {
    const size_t pick = static_cast<size_t>(CRand()) % nonStatic.size();
    // A failed placement has to end the loop: nothing was erased and remaining did not change, so
    // going on could repeat forever.
    if (!placeNext(nonStatic[pick]->Item)) break;
    nonStatic.erase(nonStatic.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  if (HOMLayout* layout = GetLayout()) layout->SnapItemsToWaypoints();
  for (const auto& entry : GetEntries()) {
    const auto found = pairs_.find(entry->key);
    if (!entry->item.Get() || found == pairs_.end()) continue;
    PairRecord& pair = *found->second;
    // The first card must be known before the picture is chosen, because CardImage treats every
    // card other than pair.first as the second one.
    if (!pair.first) pair.first = entry.get();
    SetCardImage(entry.get(), CardImage(pair, entry.get(), CardFace::kDown), CardFace::kDown);
  }
}

// ---- cards ----

const HOMMinigameColMemory::PairRecord* HOMMinigameColMemory::FindPair(int32_t key) const {
  const auto found = pairs_.find(key);
  return found == pairs_.end() ? nullptr : found->second.get();
}

// For an entry "cup" the first card shows "cup" and "cup_back". With "NonMatchingPair" the second
// shows "cup_pair" and "cup_back_pair"; adding "MatchingBacks" returns its back to "cup_back"
// while the front stays "cup_pair".
std::string HOMMinigameColMemory::CardImage(const PairRecord& pair, const SlotEntry* card, CardFace face) const {
  const bool second = card != pair.first;
  if (face == CardFace::kUp) return nonMatchingPair_ && second ? pair.front + kMemoryPairSuffix : pair.front;
  return nonMatchingPair_ && !matchingBacks_ && second ? pair.back + kMemoryPairSuffix : pair.back;
}

void HOMMinigameColMemory::SetCardImage(const SlotEntry* card, const std::string& image, CardFace face) {
  HOMItem* item = card ? card->item.Get() : nullptr;
  if (!item) return;
  HOMMinigameItemAnim* anim = GetItemAnim();
  if (!anim || !anim->SetItemImageEx(item, image, face == CardFace::kDown, 0, 0)) item->SetImage(image);
}

bool HOMMinigameColMemory::FindOpenCard(const SlotEntry* card, size_t* index) const {
  for (size_t i = 0; i < openCards_.size(); ++i) {
    if (openCards_[i].card != card) continue;
    if (index) *index = i;
    return true;
  }
  return false;
}

// Membership in openCards_ is what makes a card open, so list and picture change together here.
// The stored record pointer stays valid while other keys are added, since the map owns each record
// through its own pointer.
void HOMMinigameColMemory::TurnCard(SlotEntry* card) {
  if (!card) return;
  const auto found = pairs_.find(card->key);
  if (found == pairs_.end()) return;
  PairRecord& pair = *found->second;
  size_t index = 0;
  if (FindOpenCard(card, &index)) {
    openCards_.erase(openCards_.begin() + static_cast<std::ptrdiff_t>(index));
    SetCardImage(card, CardImage(pair, card, CardFace::kDown), CardFace::kDown);
  } else {
    openCards_.push_back({&pair, card});
    SetCardImage(card, CardImage(pair, card, CardFace::kUp), CardFace::kUp);
  }
  // With fewer than two open cards the close timer is held at its full duration, so the wait is
  // counted from the second card and not from the first.
  if (openCards_.size() < 2) closeTimer_.remaining = closeTimer_.duration;
}

void HOMMinigameColMemory::CloseAllOpen() {
  // Works on a copy, because TurnCard erases from openCards_ while the loop runs.
  const std::vector<OpenCard> open = openCards_;
  for (const OpenCard& card : open) {
    if (card.card == GetSelected() || card.card == GetHovered()) {
      if (HOMItem* item = card.card->item.Get()) {
        item->SetGlowing(false, GlowListing::kUnlisted, GlowActions::kStopBlocking, std::string());
      }
    }
    TurnCard(card.card);
  }
  openCards_.clear();
  // Without a selection, the next click is handled as the first card of a new try.
  Select(nullptr);
  SetHovered(nullptr);
}

// Searches the entries by address to get a writable pointer; a card that is not among them gives
// null, which TurnCard ignores.
HOMMinigameCollection::SlotEntry* HOMMinigameColMemory::OwnEntry(const SlotEntry* card) const {
  for (const auto& entry : GetEntries()) {
    if (entry.get() == card) return entry.get();
  }
  return nullptr;
}

// Not a pure test: each call with a new card turns it, so asking twice about the same card would
// close it again. A first card with key 3 arrives with b null, turns up and gives false. A second
// card with key 3 turns up and gives true; one with key 5 also turns up but gives false, leaving
// two open cards for the close timer. The same card passed twice is not turned.
bool HOMMinigameColMemory::IsMatch(const SlotEntry* a, const SlotEntry* b) {
  if (!a) return false;
  if (!b) {
    TurnCard(OwnEntry(a));
    return false;
  }
  if (a == b) return false;
  TurnCard(OwnEntry(b));
  return a->key == b->key;
}

bool HOMMinigameColMemory::IsPendingDeletion(const HOMItem* item) const {
  // A null item must be rejected here, or it would equal the empty item of a card that is already
  // gone.
  if (!item) return false;
  return std::any_of(pendingDeletions_.begin(), pendingDeletions_.end(), [item](const auto& pending) {
    return (pending->cardA && pending->cardA->item.Get() == item) ||
           (pending->cardB && pending->cardB->item.Get() == item);
  });
}

// ---- clicks and matches ----

int HOMMinigameColMemory::OnItemClicked(HOMItem* item) {
  if (IsPendingDeletion(item)) return kMemoryClickRefused;
  if (matchTimeEnabled_ && !matchTimer_.IsDone()) {
    // Stopping the timer first means that CanCompleteRound no longer sees a waiting match if it is
    // asked during the resolution.
    matchTimer_.remaining = -1.0f;
    ResolveOpenPair();
  }
  if (openCards_.size() >= 2) CloseAllOpen();
  return HOMMinigameCollection::OnItemClicked(item);
}

void HOMMinigameColMemory::QueueDeletion(SlotEntry* cardA, SlotEntry* cardB) {
  auto pending = std::make_unique<PendingDeletion>();
  pending->cardA = cardA;
  pending->cardB = cardB;
  pending->delay = math::Counter(deleteDelay_);
  pendingDeletions_.push_back(std::move(pending));
}

// With a match time only the timer starts here; the collection's own ResolveMatch runs later from
// ResolveOpenPair, so the match is not handed to it until then.
void HOMMinigameColMemory::ResolveMatch(SlotEntry* first, SlotEntry* second) {
  if (matchTimeEnabled_) {
    matchTimer_.remaining = matchTimer_.duration;
    return;
  }
  if (deletePairs_ && first && second) QueueDeletion(first, second);
  // The list is cleared without turning the cards, which leaves the matched pair face up and out
  // of reach of CloseAllOpen.
  openCards_.clear();
  closeTimer_.remaining = closeTimer_.duration;
  HOMMinigameCollection::ResolveMatch(first, second);
}

void HOMMinigameColMemory::ResolveOpenPair() {
  if (openCards_.size() == 2) {
    // The cards are copied out before the list is cleared, since the collection still needs both
    // of them afterwards.
    SlotEntry* cardA = openCards_[0].card;
    SlotEntry* cardB = openCards_[1].card;
    if (deletePairs_ && cardA && cardB) QueueDeletion(cardA, cardB);
    openCards_.clear();
    closeTimer_.remaining = closeTimer_.duration;
    if (cardA && cardB) HOMMinigameCollection::ResolveMatch(cardA, cardB);
  } else {
    LOG_BADDATA("Open items is not 2!!");
    CloseAllOpen();
  }
  matchTimer_.remaining = -1.0f;
}

// ---- the frame ----

void HOMMinigameColMemory::Tick(float dt) {
  HOMMinigameCollection::Tick(dt);
  if (openCards_.size() >= 2) {
    // Only one timer runs for two open cards: the match timer while a match waits, otherwise the
    // close timer, which then belongs to a wrong pair.
    if (!matchTimeEnabled_ || matchTimer_.IsDone()) {
      closeTimer_.Update(dt);
      if (closeTimer_.IsDone()) {
        closeTimer_.remaining = closeTimer_.duration;
        CloseAllOpen();
      }
    } else {
      matchTimer_.Update(dt);
      if (matchTimer_.IsDone()) ResolveOpenPair();
    }
  }
  // Runs from the back so that erasing an element does not shift those still to be visited.
  // Several pairs may wait at once, each with its own delay.
  for (size_t i = pendingDeletions_.size(); i-- > 0;) {
    PendingDeletion& pending = *pendingDeletions_[i];
    pending.delay.Update(dt);
    if (!pending.delay.IsDone()) continue;
    DeletePair(pending);
    pendingDeletions_.erase(pendingDeletions_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void HOMMinigameColMemory::DeletePair(const PendingDeletion& pending) {
  for (SlotEntry* card : {pending.cardA, pending.cardB}) {
    size_t index = 0;
    if (FindOpenCard(card, &index)) openCards_.erase(openCards_.begin() + static_cast<std::ptrdiff_t>(index));
  }
  HOMLayout* layout = GetLayout();
  if (!layout) return;
  HOMMinigameItemAnim* anim = GetItemAnim();
  for (SlotEntry* card : {pending.cardA, pending.cardB}) {
    if (!card) continue;
    if (HOMItem* item = card->item.Get()) {
      // The animation lets go of the item while it still exists; the layout then deletes it, and
      // the entry's reference is cleared last. The entry itself stays, so code walking the entries
      // must expect one without an item.
      if (anim) anim->CancelItem(item, false);
    }
    if (card->waypoint) layout->RemoveLayeredItem(card->waypoint, Removal::kDelete);
    card->item.Reset();
  }
}

// Asking has an effect: without the animation option, each call that gets past the match timer
// starts the end delay and win effects.
bool HOMMinigameColMemory::CanCompleteRound() {
  if (matchTimeEnabled_ && !matchTimer_.IsDone()) return false;
  if (!IsAnimationEnabled()) {
    PlayEndDelayFX(false);
    PlayWinEffect(false);
  }
  return true;
}

// ---- the hint ----

int HOMMinigameColMemory::ShowHint(std::unique_ptr<HOMGameItem>* /*target*/) {
  if (IsEffectRunning(false)) return kMemoryNoHint;
  if ((matchTimeEnabled_ && !matchTimer_.IsDone()) || openCards_.size() >= 2) return kMemoryHintRefused;
  std::vector<SlotEntry*> candidates;
  for (const auto& entry : GetEntries()) {
    HOMItem* item = entry->item.Get();
    if (item && !entry->found && item->IsVisible() && !IsItemBusy(item, kMemoryHintBusyFlag)) {
      candidates.push_back(entry.get());
    }
  }
  HOMRoom* room = GetRoom();
  if (candidates.size() < 2 || !room) return kMemoryNoHint;
  // At most one card is open at this point. If it has key 4, the other key 4 card is looked for
  // among the candidates; with no open card a random candidate takes its role. When the partner is
  // busy or hidden the result is 0, with no second pick.
  const SlotEntry* shown =
      openCards_.empty() ? candidates[static_cast<size_t>(CRand()) % candidates.size()] : openCards_.front().card;
  for (const SlotEntry* partner : candidates) {
    if (partner == shown || partner->key != shown->key) continue;
    HOMItem* shownItem = shown->item.Get();
    HOMItem* partnerItem = partner->item.Get();
    if (!shownItem || !partnerItem) break;
    room->ShowHintOnItems({shownItem, partnerItem});
    return kMemoryHintShown;
  }
  return kMemoryNoHint;
}

// ---- memory swap ----

void HOMMinigameColMemorySwap::OnWrongPair(SlotEntry* selected, SlotEntry* entry) {
  HOMItem* itemA = selected ? selected->item.Get() : nullptr;
  HOMItem* itemB = entry ? entry->item.Get() : nullptr;
  HOMLayout* layout = GetLayout();
  // The item checks come first on purpose: a null selected or entry leaves its item null, so the
  // waypoint is not read through a null pointer.
  if (!itemA || !itemB || !selected->waypoint || !entry->waypoint || !layout) return;
  layout->SwapLayeredItems(itemA, itemB, nullptr, nullptr);
  // From here each entry holds its destination. If A stood at W1 and B at W2, selected->waypoint
  // is now W2, and both the animation and the direct placement below move A there. The direct
  // placement aligns each item by its own size.
  std::swap(selected->waypoint, entry->waypoint);
  HOMMinigameItemAnim* anim = GetItemAnim();
  const Vec2 still(0.0f, 0.0f);
  if (!anim || !anim->SwapItems(itemA, itemB, 0, 0, selected->waypoint, entry->waypoint, still, still, 0, 0)) {
    itemA->SetPosition(selected->waypoint->GetAlignedPos(itemA->GetSize()), Placement::kAbsolute);
    itemB->SetPosition(entry->waypoint->GetAlignedPos(itemB->GetSize()), Placement::kAbsolute);
  }
  SetHovered(nullptr);
}

}  // namespace hom
