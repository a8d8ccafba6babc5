#include "hom/transitions/hom_transition.h"

#include "hom/audio/hom_audio_manager.h"
#include "hom/data/item_data.h"
#include "hom/data/sound_data.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"

namespace hom {

HOMItemTransition::HOMItemTransition(HOMItem* item, HOMRoom* room) : item_(item), room_(room), info_(nullptr) {}

HOMItemTransition::HOMItemTransition(const ItemInfo* info, HOMRoom* room) : item_(nullptr), room_(room), info_(info) {}

HOMItemTransition::~HOMItemTransition() = default;

void HOMItemTransition::Tick(float dt) {
  timer_.Update(dt);
  if (timer_.IsDone()) Arrive();
}

void HOMItemTransition::Finish() {
  if (finished_) return;
  timer_.remaining = -1.0f;
  Arrive();
}

void HOMItemTransition::ArriveQuietly() {
  if (finished_) return;
  OnArrive();
  finished_ = true;
}

void HOMItemTransition::HideItem() {
  // SetVisible hides without notifying (the room refreshes the item) and records the change.
  if (item_) item_->SetVisible(false);
}

void HOMItemTransition::Arrive() {
  OnArrive();
  // Finished before the callback runs: a callback that finishes transitions (FinishAll) must not
  // deliver this one a second time.
  finished_ = true;
  if (callback_) callback_(this, callbackData_);
}

bool HOMItemTransition::AddToInventory(const ItemInfo* record, int count) {
  if (!record) return false;
  inventoryName_ = record->AddInventory.empty() ? record->Name : record->AddInventory;
  return HOMInventory::Instance().Add(inventoryName_, HOMInventory::Arrival::kFlying, count);
}

void HOMItemTransition::DeliverToInventory() {
  if (inventoryName_.empty()) return;
  HOMAudioManager::Instance().PlayItemInfoSound(HOMItem::GetItemTable().Find(inventoryName_), kSoundOnInventory);
  // However many copies one flight brought, the inventory counts it as one flight pending.
  HOMInventory::Instance().AdjustPending(inventoryName_, HOMInventory::PendingChange::kArrive,
                                         HOMInventory::Units::kOne);
  if (room_) room_->OnInventoryItemArrived(inventoryName_);
}

}  // namespace hom
