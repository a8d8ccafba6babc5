/*
 * Works out where a collected item's copy starts, where it lands and which image it shows, and
 * leaves the movement to the sprite base class. Start does this in one pass, and the inventory add
 * has to come before the target, because the slot can only be looked up for an entry that exists.
 * OnArrive later completes the delivery which that add began.
 */
#include "hom/transitions/hom_transition_go_inventory.h"

#include "hom/data/item_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item.h"
#include "hom/save/hom_item_state_store.h"
#include "ui/ui_manager.h"

namespace hom {

namespace {

bool BlocksWithOptions() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  return options && options->ItemTransitionOption();
}

}  // namespace

HOMItemTransitionGoInventory::HOMItemTransitionGoInventory(HOMItem& item, HOMRoom* room, ItemHiding hiding)
    : HOMItemTransitionGenSprite(&item, room), hiding_(hiding), blocks_(BlocksWithOptions()) {}

HOMItemTransitionGoInventory::HOMItemTransitionGoInventory(const ItemInfo* info, HOMRoom* room, ItemHiding hiding)
    : HOMItemTransitionGenSprite(info, room), hiding_(hiding), blocks_(BlocksWithOptions()) {}

void HOMItemTransitionGoInventory::Start() {
  std::string image = params_;
  Vec2 start;
  if (item_) {
    // Comes before the info_ test below, since the scene item constructor hands the base an item
    // and no record.
    TakeItemRecord();
    start = ItemCentre();
  } else {
    start = ui::UIManager::Instance().GetMousePosition();
  }
  // Stays the target unless the add, the entry lookup and the slot lookup all succeed.
  Vec2 target(kNoSlotX, kNoSlotY);
  if (info_) {
    HOMInventory& inventory = HOMInventory::Instance();
    if (AddToInventory(info_, count_)) {
      if (const HOMInventory::INVENTORY_ENTRY* entry = inventory.FindEntry(inventoryName_)) {
        // A separate variable, so that a failed slot lookup leaves the fallback target as it was.
        Vec2 slot;
        if (inventory.GetEntrySlotPosition(slot, entry, IconAnchor::kCentre, nullptr)) target = slot;
      }
    }
    if (item_) RecordCollected();
    // Parameter text wins. ChooseImage is then not called, and usesItemSize_ stays false.
    if (image.empty()) image = ChooseImage();
  }
  SetupFlight(image, start, target, kDelay, kFlight);
  HOMSysOpt* options = HOMSysOpt::Instance();
  // Runs last, after the item's centre and image have been read from it.
  if (item_ && hiding_ == ItemHiding::kHide && options) item_->RunActions(options->GetHideActionName());
}

void HOMItemTransitionGoInventory::RecordCollected() {
  HOMItemStateStore& store = HOMItemStateStore::Instance();
  // The store records an item it has no record of whole, visible as it still is: the record
  // comes first, so that the flag change below is what stays.
  if (!store.Find(item_->GetSaveKey())) item_->RecordState();
  HOMItemStateStore::FlagChange hidden;
  hidden.visible = 0;
  store.SetItemFlags(*item_, hidden);
}

// Reads info_ unchecked, so call it only with a record in place, as Start does.
std::string HOMItemTransitionGoInventory::ChooseImage() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  if (!options) return std::string();
  if (room_ && item_ && !options->UsesIconForInventoryFlight()) {
    bool plainName = true;
    const std::string image = item_->GetImageFile(&plainName);
    usesItemSize_ = !plainName;
    return image;
  }
  if (!info_->AddInventory.empty() && options->UsesAliasIcon()) {
    if (const ItemInfo* alias = HOMItem::GetItemTable().Find(info_->AddInventory)) {
      return options->GetRecordLargeIconName(alias);
    }
    // An alias without a record in the item table still gets an icon, asked for by its name alone.
    return options->GetLargeIconName(info_->AddInventory);
  }
  return options->GetRecordLargeIconName(info_);
}

void HOMItemTransitionGoInventory::OnArrive() { DeliverToInventory(); }

}  // namespace hom
