/*
 * Maps a key to two creators, one taking a scene item and one taking a record, and builds a
 * transition with the one that suits what the caller holds. When that creator is empty the other
 * is tried with a converted argument: an item gives its record, and a record's name is looked up
 * as an item in the room. The caller owns the result and must expect null.
 */
#include "hom/transitions/hom_transition_factory.h"

#include <utility>

#include "core/log.h"
#include "hom/data/item_data.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"
#include "hom/transitions/hom_transition.h"
#include "hom/transitions/hom_transition_drop.h"
#include "hom/transitions/hom_transition_found_item.h"
#include "hom/transitions/hom_transition_found_to_ui.h"
#include "hom/transitions/hom_transition_go_inventory.h"
#include "hom/transitions/hom_transition_shatter.h"
#include "hom/transitions/hom_transition_video.h"
#include "hom/transitions/hom_transition_waypoint.h"

namespace hom {

namespace {

using ItemCreator = HOMItemTransitionFactory::ItemCreator;
using InfoCreator = HOMItemTransitionFactory::InfoCreator;

// Creators of the kind from a scene item (never null here: the factory refuses null) and from a
// record, with the kind's extra arguments.
template <typename Kind, typename... Extra>
ItemCreator FromItem(Extra... extra) {
  // The extra arguments are captured by copy, because the creator is stored in the table and runs
  // after this call has returned.
  return [=](HOMItem* item, HOMRoom* room) { return std::make_unique<Kind>(*item, room, extra...); };
}
template <typename Kind, typename... Extra>
InfoCreator FromInfo(Extra... extra) {
  return [=](const ItemInfo* info, HOMRoom* room) { return std::make_unique<Kind>(info, room, extra...); };
}

}  // namespace

HOMItemTransitionFactory& HOMItemTransitionFactory::Instance() {
  static HOMItemTransitionFactory factory;
  return factory;
}

HOMItemTransitionFactory::HOMItemTransitionFactory() { RegisterFrameworkKinds(); }

HOMItemTransitionFactory::~HOMItemTransitionFactory() = default;

void HOMItemTransitionFactory::RegisterFrameworkKinds() {
  using GoInventory = HOMItemTransitionGoInventory;
  const Present keep = Present::kKeep;
  // The default key makes the same transition as go_inv but is an entry of its own, so replacing
  // one leaves the other as it was.
  Register(kDefaultKey, FromItem<GoInventory>(ItemHiding::kHide), FromInfo<GoInventory>(ItemHiding::kHide), keep);
  Register("go_inv", FromItem<GoInventory>(ItemHiding::kHide), FromInfo<GoInventory>(ItemHiding::kHide), keep);
  Register("go_inv2", FromItem<GoInventory>(ItemHiding::kKeep), FromInfo<GoInventory>(ItemHiding::kKeep), keep);
  Register("video", FromItem<HOMItemTransitionVideo>(), FromInfo<HOMItemTransitionVideo>(), keep);
  // The null record creator becomes an empty function, which CreateForInfo tests before calling.
  // Such a kind can serve a record only through a matching scene item in the room.
  Register("found_item", FromItem<HOMItemTransitionFoundItem>(), nullptr, keep);
  Register("found_item_ui", FromItem<HOMItemTransitionFoundToUI>(), FromInfo<HOMItemTransitionFoundToUI>(), keep);
  Register("found_ui_shatter", FromItem<HOMItemTransitionFoundUIShatter>(), nullptr, keep);
  Register("found_shatter", FromItem<HOMItemTransitionShatter>(), nullptr, keep);
  Register("found_drop", FromItem<HOMItemTransitionDrop>(DropStart::kFromRest), nullptr, keep);
  Register("found_drop_jump", FromItem<HOMItemTransitionDrop>(DropStart::kJump), nullptr, keep);
  Register("go_waypoint", FromItem<HOMItemTransitionWaypoint>(), nullptr, keep);
}

void HOMItemTransitionFactory::Register(const std::string& key, ItemCreator fromItem, InfoCreator fromInfo,
                                        Present present) {
  if (Entry* entry = entries_.Find(key)) {
    if (present == Present::kKeep) return;
    // Both creators change together: replacing a key with a null record creator also drops the old
    // record creator.
    entry->fromItem = std::move(fromItem);
    entry->fromInfo = std::move(fromInfo);
    return;
  }
  entries_.Insert(key, std::make_unique<Entry>(Entry{key, std::move(fromItem), std::move(fromInfo)}));
}

const HOMItemTransitionFactory::Entry* HOMItemTransitionFactory::Lookup(const std::string& key) const {
  if (const Entry* entry = entries_.Find(key)) return entry;
  // Only an unknown key falls back. A known key whose creators cannot serve gives null: found_drop
  // for a record without a room makes nothing, not the default flight.
  return entries_.Find(kDefaultKey);
}

std::unique_ptr<HOMItemTransition> HOMItemTransitionFactory::CreateForItem(const std::string& key, HOMItem* item,
                                                                           HOMRoom* room) const {
  if (!item) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return nullptr;
  }
  const Entry* entry = Lookup(key);
  if (!entry) return nullptr;
  if (entry->fromItem) return entry->fromItem(item, room);
  // The item may have no record, and a record creator is not called without one.
  if (entry->fromInfo && item->GetInfo()) return entry->fromInfo(item->GetInfo(), room);
  return nullptr;
}

std::unique_ptr<HOMItemTransition> HOMItemTransitionFactory::CreateForInfo(const std::string& key,
                                                                           const ItemInfo* info, HOMRoom* room) const {
  if (!info) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return nullptr;
  }
  const Entry* entry = Lookup(key);
  if (!entry) return nullptr;
  if (entry->fromInfo) return entry->fromInfo(info, room);
  if (!entry->fromItem || !room) return nullptr;
  HOMItem* item = room->FindItem(info->Name, NeighbourSearch::kThisRoom);
  // A hidden or deleted item counts as not found, since these kinds start from an item the player
  // can see.
  if (!item || !item->IsVisible() || item->IsDeleted()) return nullptr;
  return entry->fromItem(item, room);
}

void HOMItemTransitionFactory::Reset() {
  // The table must be emptied first: the framework's kinds register with kKeep, so a replaced key
  // still present would hold on to its replacement creators.
  entries_.Clear();
  RegisterFrameworkKinds();
}

}  // namespace hom
