/*
 * Each trigger item is wired to two slots, and clicking it exchanges whichever pieces stand in
 * them at that moment. BuildPieces makes all the pieces first and then parses their data into the
 * trigger list, which clicks, shuffling and the movable test all consult. A slot named in a
 * trigger is the list index of the piece found at build time, while the piece standing there later
 * is looked up afresh on every use. Shuffling draws on the same trigger list as play does.
 */
#include "minigames/swaps/hom_minigame_triggerswap.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "minigames/swaps/hom_minigame_pictureswap.h"

namespace hom {

namespace {

constexpr int kShuffleUses = 25;
// The click answers: not a usable trigger, a trigger used.
constexpr int kNoTriggerUse = 0;
constexpr int kTriggerUsed = 1;

bool IsTriggerName(const std::string& name) {
  const std::string lower = ToLower(name);
  return lower == "trigger" || lower == "trig";
}

}  // namespace

void RegisterTriggerSwapGame(HOMMinigameFactory& factory) {
  factory.Register("triggerswap", &HOMMinigameFactory::Make<HOMMinigameTriggerSwap>, false);
}

HOMMinigameTriggerSwap::HOMMinigameTriggerSwap(HOMRoom* room) : HOMMinigameSwapBase(room) {}

HOMMinigameTriggerSwap::~HOMMinigameTriggerSwap() = default;

void HOMMinigameTriggerSwap::Setup(const MinigameInfo* record) {
  // The base setup runs first, so that dragging and locking are switched off after it and not
  // before.
  HOMMinigameSwapBase::Setup(record);
  // A drag handle already made stays unpolled until the swap base's EndGame removes it.
  DisableDragAndLock();
}

void HOMMinigameTriggerSwap::ReadParameters() {
  HOMMinigameSwapBase::ReadParameters();
  // The default of -1 means a missing parameter leaves hints off; only a value above zero turns
  // them on.
  enableHint_ = GetParamFloat("EnableHint", -1.0f) > 0.0f;
}

void HOMMinigameTriggerSwap::BuildPieces() {
  // The triggers hold raw pointers into the piece list, so the old ones are dropped before any
  // piece is added.
  triggers_.clear();
  const ItemListInfo* list = GetItemList();
  if (!list) return;
  for (const ItemListEntry& entry : list->Entries) {
    if (!entry.IsGroup && !entry.IsExternal && IsRoundInRange(entry.RoundMin, entry.RoundMax)) AddPieceNames(entry);
  }
  // A second pass, because a trigger may name a piece that stands later in the item list; every
  // piece must exist before the identifiers are resolved.
  for (const auto& piece : GetPieces()) ReadPieceData(piece.get());
  if (triggers_.empty()) {
    LOG_BADDATA("Warning! No triggers found in minigame " << (GetInfo() ? GetInfo()->Name : std::string())
                                                          << " !!!");
  }
}

void HOMMinigameTriggerSwap::AddPieceNames(const ItemListEntry& entry) {
  // A count of 0 or 1 gives one piece under the plain item name; a count of 3 gives the variation
  // names 1, 2 and 3. These share one entry and so one CustomData: a trigger entry makes each of
  // its variations a trigger with the same wiring.
  if (entry.VariationC < 2) {
    AddPiece(entry.Item, &entry);
    return;
  }
  for (int i = 1; i <= entry.VariationC; ++i) AddPiece(SwapVariationName(entry.Item, i), &entry);
}

void HOMMinigameTriggerSwap::ReadPieceData(HOMSwapPiece* piece) {
  const ItemListEntry* entry = piece->entry;
  if (!piece->item.Get() || !entry) return;
  const std::string& data = entry->CustomData;
  if (data.empty()) {
    LOG_BADDATA("Warning! ItemList entry " << entry->Item << "does not have any CustomData assigned!!!");
    return;
  }
  const size_t open = data.find('[');
  // Data that is not of the trigger form is an ordinary piece's identifier, so it is passed over
  // without a warning.
  if (open == std::string::npos || data.back() != ']' || !IsTriggerName(Trim(data.substr(0, open)))) return;
  // For "trig[a, b]" the bracket is at 4 and the length is 10, so four characters from 5 are
  // taken: "a, b". The comma then splits it, and trimming leaves "a" and "b". Text after a second
  // comma is ignored.
  const std::string inner = data.substr(open + 1, data.size() - open - 2);
  const size_t comma = inner.find(',');
  if (comma == std::string::npos) {
    LOG_BADDATA("Warning! Trigger item " << entry->Item << " contains invalid CustomData!!!");
    return;
  }
  const std::string second = inner.substr(comma + 1);
  const int slotA = FindPieceByData(Trim(inner.substr(0, comma)));
  const int slotB = FindPieceByData(Trim(second.substr(0, second.find(','))));
  // An unknown name gives -1. Two equal slots are refused too, since such a trigger would exchange
  // nothing.
  if (slotA < 0 || slotB < 0 || slotA == slotB) {
    LOG_BADDATA("Warning! Trigger item " << entry->Item << " contains incorrect CustomData!!!");
    return;
  }
  triggers_.push_back(Trigger{piece, slotA, slotB});
}

int HOMMinigameTriggerSwap::FindPieceByData(const std::string& text) const {
  const std::string wanted = ToLower(text);
  // The cast is there only to reach the piece list from a const method; nothing is changed through
  // it.
  auto& pieces = const_cast<HOMMinigameTriggerSwap*>(this)->GetPieces();
  for (size_t i = 0; i < pieces.size(); ++i) {
    const HOMSwapPiece* piece = pieces[i].get();
    // Case is ignored on both sides, and the lowest index wins when several pieces share an
    // identifier.
    if (piece->item.Get() && piece->entry && ToLower(piece->entry->CustomData) == wanted) return static_cast<int>(i);
  }
  return -1;
}

// A piece's list index stays put while its slot changes with each exchange, so the slot has to be
// searched for and cannot be used as an index.
HOMSwapPiece* HOMMinigameTriggerSwap::GetPieceInSlot(int slot) const {
  for (const auto& piece : const_cast<HOMMinigameTriggerSwap*>(this)->GetPieces()) {
    if (piece->slot == slot) return piece.get();
  }
  return nullptr;
}

const HOMMinigameTriggerSwap::Trigger* HOMMinigameTriggerSwap::FindTrigger(const HOMItem* item) const {
  for (const Trigger& trigger : triggers_) {
    // The null test matters: a trigger whose item has gone also reads null and would otherwise
    // match a null argument.
    if (item && trigger.trigger->item.Get() == item) return &trigger;
  }
  return nullptr;
}

// Hints do not go through this test: CanHintPiece asks the swap base's version, so ordinary pieces
// can still be hinted.
bool HOMMinigameTriggerSwap::CanMovePiece(HOMSwapPiece* piece) {
  return piece && FindTrigger(piece->item.Get()) != nullptr;
}

int HOMMinigameTriggerSwap::OnItemClicked(HOMItem* item) {
  if (std::optional<int> screened = ScreenItemClick(item)) return *screened;
  const Trigger* trigger = FindTrigger(item);
  if (!trigger) return kNoTriggerUse;
  HOMSwapPiece* a = GetPieceInSlot(trigger->slotA);
  HOMSwapPiece* b = GetPieceInSlot(trigger->slotB);
  if (!a || !b) return kNoTriggerUse;
  HOMItem* itemA = a->item.Get();
  HOMItem* itemB = b->item.Get();
  // One busy item is enough to drop the click, so no exchange starts on a piece that is still
  // occupied.
  if ((itemA && IsItemBusy(itemA, true)) || (itemB && IsItemBusy(itemB, true))) return kNoTriggerUse;
  if (a != b) {
    SwapPairWithEffects(a, b);
    InitUI();
  }
  return kTriggerUsed;
}

int HOMMinigameTriggerSwap::ShowHint(std::unique_ptr<HOMGameItem>* target) {
  return enableHint_ ? HOMMinigameSwapBase::ShowHint(target) : 0;
}

// Repeating a trigger undoes it, so playing the same uses backwards restores the board: slots 0-1
// then 1-2 is undone by 1-2 then 0-1. Random exchanges outside the triggers would lose that
// guarantee.
void HOMMinigameTriggerSwap::ShufflePieces() {
  if (triggers_.empty()) return;
  SetShuffling(true);
  for (int use = 0; use < kShuffleUses; ++use) {
    // The early return for an empty list keeps this from being a modulo by zero. The cast to an
    // unsigned type comes before the modulo, so the index stays within the list.
    const Trigger& trigger = triggers_[static_cast<size_t>(CRand()) % triggers_.size()];
    HOMSwapPiece* a = GetPieceInSlot(trigger.slotA);
    HOMSwapPiece* b = GetPieceInSlot(trigger.slotB);
    if (a && b && a != b) SwapPair(a, b);
  }
  SetShuffling(false);
  ShowShuffledPieces();
}

void HOMMinigameTriggerSwap::ShowShuffledPieces() {
  HOMMinigameItemAnim* anim = GetItemAnim();
  auto& pieces = GetPieces();
  for (size_t i = 0; i < pieces.size(); ++i) {
    HOMSwapPiece* piece = pieces[i].get();
    HOMItem* item = piece->item.Get();
    if (!item) continue;
    UpdatePieceRotation(piece);
    // A piece's home is its own list index, so the animation gets state 1 when the piece is back
    // in that slot and 0 otherwise.
    if (anim) anim->ShowItem(item, IsPieceHome(piece, static_cast<int>(i)) ? 1 : 0, 0);
  }
}

}  // namespace hom
