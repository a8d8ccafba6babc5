/*
 * Carries out one use of an item on another as a short-lived request object. Run checks that both
 * sides are available, IsRightUse looks up the pair and settles the flags, and RightUse or
 * WrongUse produces the consequences. A side with an item pointer is in the scene, a side with
 * only a record is in the inventory, and later steps branch on that. The deleted flags and
 * releaseCarried_ tell later steps what earlier ones did, so the order of calls in RightUse
 * matters.
 */
#include "hom/items/hom_item_combination.h"

#include "core/string_utils.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/data/sound_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_drag_item.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_registry.h"
#include "hom/items/hom_item_state.h"
#include "hom/journal/hom_journal.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "hom/save/hom_game_rms.h"

namespace hom {
namespace {

constexpr float kMessageSeconds = 4.0f;
constexpr const char* kResultFlight = "go_inv";
// The effect item is placed this many layers in front of the item it appears at.
constexpr int kEffectLayersInFront = 1;

// An item without a state object counts as allowing combinations.
bool DisablesCombinations(const HOMItem& item) {
  const HOMItemState* state = item.GetItemState();
  return state && state->IsCombinationDisabled();
}

// The entry still has a unit whose uses are not used up.
bool HasUsesLeft(const ItemInfo& info) {
  const InventoryEntry* entry = HOMInventory::Instance().FindEntry(info.Name);
  // With a ReuseQuantity of 3, an entry with count 1 passes at 2 uses and fails at 3.
  return entry && entry->count > 0 && entry->uses < info.ReuseQuantity;
}

void RefreshInventoryBar() {
  HOMInventory::Instance().Refresh(HOMInventory::RefreshNotify::kSilent, HOMInventory::RefreshTiming::kDeferred);
}

std::string HideActionName() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  return options ? options->GetHideActionName() : "HIDE_ITEM";
}

}  // namespace

bool HOMItemCombination::CombineItems(HOMItem* itemA, HOMItem* itemB, HOMRoom* room, int flags) {
  if (!itemA || !itemB || !room || DisablesCombinations(*itemA) || DisablesCombinations(*itemB)) return false;
  return HOMItemCombination(room, itemA, itemA->GetInfo(), itemB, itemB->GetInfo(), flags).Run();
}

bool HOMItemCombination::CombineItemInfoWithItem(const ItemInfo* infoA, HOMItem* itemB, HOMRoom* room, int flags) {
  if (!infoA || !itemB || !room || DisablesCombinations(*itemB)) return false;
  return HOMItemCombination(room, nullptr, infoA, itemB, itemB->GetInfo(), flags).Run();
}

// Records carry no item state, so unlike the other entry points this one has no disabled check to
// make.
bool HOMItemCombination::CombineItemInfos(const ItemInfo* infoA, const ItemInfo* infoB, HOMRoom* owner, int flags) {
  if (!infoA || !infoB) return false;
  return HOMItemCombination(owner, nullptr, infoA, nullptr, infoB, flags).Run();
}

HOMItemCombination::HOMItemCombination(HOMRoom* room, HOMItem* itemA, const ItemInfo* infoA, HOMItem* itemB,
                                       const ItemInfo* infoB, int flags)
    : room_(room), itemA_(itemA), infoA_(infoA), itemB_(itemB), infoB_(infoB), flags_(flags) {}

bool HOMItemCombination::Run() {
  if (!CanRun()) return false;
  const bool right = IsRightUse();
  // A test ends before any sound, event or change, and also before the room is asked, so a pair
  // that passes here can still be declined by AllowCombination.
  if (flags_ & kCombineTestOnly) return right;
  return right ? RightUse() : WrongUse();
}

bool HOMItemCombination::CanRun() const {
  if (!infoA_ || !infoB_ || !HOMGameRMS::Instance()) return false;
  const HOMInventory& inventory = HOMInventory::Instance();
  for (const auto& [item, info] : {std::make_pair(itemA_, infoA_), std::make_pair(itemB_, infoB_)}) {
    // Only inventory sides need a complete unit in the inventory; a scene item is present by its
    // pointer.
    if (!item && !inventory.HasItem(info->Name, HOMInventory::UnitCheck::kAtLeastOne,
                                    HOMInventory::CompleteCheck::kComplete)) {
      return false;
    }
  }
  return true;
}

bool HOMItemCombination::IsRightUse() {
  combination_ = RoomTables::Combinations().Find(infoA_->Name, infoB_->Name);
  // An unlisted pair is a wrong use with combination_ left null, and the quiet flag stays as the
  // caller set it.
  if (!combination_) return false;
  if (combination_->isWrong) {
    // A known wrong pair always speaks up, unless its record silences it.
    flags_ &= ~kCombineQuiet;
    // The record overrides the caller's choice: flags of 3 (quiet and no message) end as 2 with
    // disableFailMessage and as 0 without it.
    flags_ = combination_->disableFailMessage ? flags_ | kCombineNoMessage : flags_ & ~kCombineNoMessage;
    return false;
  }
  if (combination_->prerequisite.empty()) return true;
  // The failure is remembered for ShowWrongMessage. The quiet flag is not cleared here, so a quiet
  // request with an unmet prerequisite stays quiet.
  requisiteFailed_ = !HOMGameRMS::Instance()->TestKeywords(combination_->prerequisite,
                                                          HOMGameRMS::KeywordMatch::All, room_);
  return !requisiteFailed_;
}

HOMItem* HOMItemCombination::LoneSceneItem() const {
  if (itemA_ && !itemB_) return itemA_;
  if (itemB_ && !itemA_) return itemB_;
  return nullptr;
}

bool HOMItemCombination::RightUse() {
  HOMItem* lone = LoneSceneItem();
  // When the room declines, the request ends with nothing given, deleted or dropped, yet the
  // answer is true. Pairs of two scene items or two inventory items have no lone item and skip
  // this question.
  if (lone && room_ && !room_->AllowCombination(lone, combination_)) return true;
  HOMAudioManager::Instance().PlayItemInfoSound(infoA_, kSoundOnCorrect);
  NotifyEvents(true);
  // Comes before the deletions, because a result kept on the cursor clears releaseCarried_, which
  // DeleteInventoryItem reads.
  if (!combination_->result.empty()) GiveResult();
  if (!combination_->effect.empty()) PlayEffect();
  AddJournalEntry();
  if (combination_->deleteA) Delete(combination_->itemA);
  if (combination_->deleteB) Delete(combination_->itemB);
  // Runs after the deletions, so that the target can be chosen among the scene items that remain.
  RunRightActions();
  // The cursor is left alone when it holds the result or a carried item that can be used again;
  // otherwise End empties it.
  if (!releaseCarried_ || CarriedItemHasUsesLeft()) {
    RefreshInventoryBar();
    return true;
  }
  return End(true);
}

bool HOMItemCombination::WrongUse() {
  HOMItem* lone = LoneSceneItem();
  // The combination passed here may be null, since unlisted pairs arrive too.
  if (lone && room_ && !room_->AllowWrongCombination(lone, combination_)) return false;
  // Leaves without End, so a carried item stays on the cursor.
  if (flags_ & kCombineQuiet) {
    RefreshInventoryBar();
    return false;
  }
  HOMAudioManager::Instance().PlayItemInfoSound(infoA_, kSoundOnWrong);
  NotifyEvents(false);
  if (!(flags_ & kCombineNoMessage)) ShowWrongMessage();
  if (combination_) {
    // Both lists run on the used item, not on the target.
    RunWrongActions(combination_->actionOnWrongA);
    RunWrongActions(combination_->actionOnWrongB);
  }
  return End(false);
}

bool HOMItemCombination::End(bool result) {
  HOMDragItem::Instance().Drop(result ? DropFlight::kNone : DropFlight::kFlyBack,
                               result ? FlightSpin::kNone : FlightSpin::kSpin);
  return result;
}

void HOMItemCombination::NotifyEvents(bool right) {
  HOMItemRegistry& registry = HOMItemRegistry::Instance();
  HOMInventory& inventory = HOMInventory::Instance();
  // Each side is reported where it lives: a key from the inventory used on a door in the scene
  // notifies the inventory with the key's record and the registry with the door item.
  for (const auto& [item, info] : {std::make_pair(itemA_, infoA_), std::make_pair(itemB_, infoB_)}) {
    if (item) {
      (right ? registry.OnCombined : registry.OnCombineFailed).Notify(item);
    } else {
      (right ? inventory.itemCombinedCorrectly : inventory.itemCombinedWrongly).Notify(info);
    }
  }
}

void HOMItemCombination::GiveResult() {
  const std::string& name = combination_->result;
  const ItemInfo* result = HOMItem::GetItemTable().Find(name);
  HOMInventory& inventory = HOMInventory::Instance();
  if (combination_->keepResultOnCursor) {
    // The result enters the inventory first, then the old item leaves the cursor to make way for
    // it. Clearing releaseCarried_ keeps the rest of the request from dropping it again.
    inventory.Add(name, HOMInventory::Arrival::kArrived, 1);
    HOMDragItem& cursor = HOMDragItem::Instance();
    cursor.Drop(DropFlight::kNone, FlightSpin::kNone);
    cursor.Take(result);
    releaseCarried_ = false;
    return;
  }
  HOMAudioManager::Instance().PlayItemInfoSound(result, kSoundOnInventory);
  // Once a flight has started, delivery is left to it; adding the result here as well would give
  // it twice.
  if (room_ && room_->StartItemInfoTransition(result, kResultFlight, 1)) return;
  // No flight to deliver it: the result arrives at once.
  inventory.Add(name, HOMInventory::Arrival::kArrived, 1);
  if (room_) room_->OnInventoryItemArrived(name);
}

void HOMItemCombination::PlayEffect() {
  // The item used on is preferred as the place. Two inventory items offer no place, so no effect
  // appears.
  HOMItem* place = itemB_ ? itemB_ : itemA_;
  if (place && room_) room_->CreateItemFromItem(combination_->effect, place, nullptr, kEffectLayersInFront);
}

void HOMItemCombination::AddJournalEntry() {
  if (combination_->journal.empty()) return;
  if (HOMJournal* journal = HOMJournal::GetCurrent()) {
    journal->AddEntry(combination_->journal, std::string(), HOMJournal::Select::kYes);
  }
}

void HOMItemCombination::Delete(const std::string& name) {
  // The record may list the pair in reverse, so the side is found by name, ignoring case. For
  // "Key" used on "Door" with a record Door_Key, deleteA names the door, which is side B here.
  const bool isA = ToLower(name) == ToLower(infoA_->Name);
  (isA ? deletedA_ : deletedB_) = true;
  if (HOMItem* item = isA ? itemA_ : itemB_) {
    DeleteSceneItem(*item);
  } else {
    DeleteInventoryItem(isA ? *infoA_ : *infoB_);
  }
}

void HOMItemCombination::DeleteSceneItem(HOMItem& item) {
  // The room lets go of its pointer items before one of them is deleted or hidden.
  if (room_ && room_->IsPointerItem(&item)) room_->ClearPointerItems();
  if (combination_->forceDelete) {
    // Deleting runs the kind's removal hook and writes the item into the item state store.
    item.SetDeleted(true);
  } else {
    item.RunActions(HideActionName());
  }
}

void HOMItemCombination::DeleteInventoryItem(const ItemInfo& info) {
  const bool usedUp =
      HOMInventory::Instance().Remove(info.Name, HOMInventory::Units::kOne, HOMInventory::Reuse::kCounted);
  // A carried item with uses left stays on the cursor.
  if (releaseCarried_ && HOMDragItem::Instance().GetItem() == &info) {
    // The carried item is released only when Remove reports it used up and the entry has no usable
    // unit left; a second unit in the stack keeps it on the cursor.
    releaseCarried_ = usedUp && !HasUsesLeft(info);
  }
  // No drop sound plays while the cursor keeps its item or holds the result.
  if (releaseCarried_) HOMAudioManager::Instance().PlayItemInfoSound(&info, kSoundOnDrop);
}

void HOMItemCombination::RunRightActions() {
  if (combination_->action.empty() || !room_) return;
  // The target is a scene item that was not deleted, side B before side A. With neither left it
  // stays null, and the actions still run.
  HOMItem* target = nullptr;
  if (itemB_ && !deletedB_) {
    target = itemB_;
  } else if (itemA_ && !deletedA_) {
    target = itemA_;
  }
  room_->RunActions(combination_->action, target, ActionTiming::kNow, std::string());
}

void HOMItemCombination::ShowWrongMessage() {
  if (!room_) return;
  std::string text;
  // The record's own text is used only for a pair marked wrong or an unmet prerequisite. Otherwise
  // the text of the item used on comes first, then that of the used item, then the room's general
  // one.
  if (combination_ && (requisiteFailed_ || combination_->isWrong) && !combination_->requisiteText.empty()) {
    text = combination_->requisiteText;
  } else if (!infoB_->CombineFailed.empty()) {
    text = infoB_->CombineFailed;
  } else if (!infoA_->CombineFailed.empty()) {
    text = infoA_->CombineFailed;
  } else {
    text = room_->GetCombineFailedText();
  }
  room_->ShowMessage(text, kMessageSeconds, 0);
}

void HOMItemCombination::RunWrongActions(const std::string& actions) {
  // For a used inventory item itemA_ is null, so the actions get no target item.
  if (!actions.empty() && room_) room_->RunActions(actions, itemA_, ActionTiming::kNow, std::string());
}

bool HOMItemCombination::CarriedItemHasUsesLeft() const {
  const ItemInfo* carried = HOMDragItem::Instance().GetItem();
  if (!carried) return false;
  // Records are compared by address, and only inventory sides count, so carrying something
  // unrelated to the pair does not hold back the drop.
  const bool carriedIsSide = (!itemA_ && carried == infoA_) || (!itemB_ && carried == infoB_);
  return carriedIsSide && HasUsesLeft(*carried);
}

bool HOMCombinationLogic::ApplyHeldItem(const ItemInfo* held, HOMItem* item, HOMRoom& room, ClickThrough through) {
  return HOMItemCombination::CombineItemInfoWithItem(held, item, &room,
                                                     through == ClickThrough::kYes ? kCombineQuiet : 0);
}

bool HOMCombinationLogic::Drop(HOMItem* dropped, HOMItem* target, HOMRoom& room, DropMode mode) {
  // The mode's number is used directly as flag bits, so the DropMode values have to stay in step
  // with CombineFlags.
  return HOMItemCombination::CombineItems(dropped, target, &room, static_cast<int>(mode));
}

}  // namespace hom
