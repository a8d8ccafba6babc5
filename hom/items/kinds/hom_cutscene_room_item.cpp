/*
 * Looks up a room's item by name and passes a cutscene's hit tests and picture changes on to it.
 * Each call reads item_ again, so once Update or the room's release has cleared it, they do
 * nothing.
 */
#include "hom/items/kinds/hom_cutscene_room_item.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"

namespace hom {

HOMCutsceneRoomItem::HOMCutsceneRoomItem(cutscene::ActorCutscene* owner) : Actor(owner) {
  HOMRoomManager::Instance().SetRoomListener(ListenerId(), &OnRoomReleased, this);
}

HOMCutsceneRoomItem::~HOMCutsceneRoomItem() { HOMRoomManager::Instance().RemoveRoomListener(ListenerId()); }

// The actor's own address serves as id: it differs between living actors and is the same at
// registration and removal.
uint64_t HOMCutsceneRoomItem::ListenerId() const { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(this)); }

void HOMCutsceneRoomItem::SetCharacter(const std::string& fromData) {
  // A room once taken is kept, so a later call searches that room even if the current one has
  // changed.
  if (!room_) room_ = HOMRoomManager::Instance().GetRoom(nullptr);
  HOMRoom* room = room_;
  item_ = room ? room->FindItem(fromData, NeighbourSearch::kThisRoom) : nullptr;
}

void HOMCutsceneRoomItem::Update(float /*dt*/) {
  HOMRoom* room = room_;
  HOMItem* item = item_;
  if (!room || !item) return;
  const std::vector<HOMItem*>& items = room->GetItems();
  // Compares pointers only, so the item itself is not touched.
  if (std::find(items.rbegin(), items.rend(), item) == items.rend()) item_.Reset();
}

bool HOMCutsceneRoomItem::HitTest(const Vec2& point) {
  HOMItem* item = item_;
  return item && item->HitTest(point);
}

void HOMCutsceneRoomItem::PlayAnimation(const std::string& name) {
  if (HOMItem* item = item_) item->SetImage(name);
}

void HOMCutsceneRoomItem::OnRoomReleased(HOMRoom* room, void* /*listener*/, void* userData) {
  auto* actor = static_cast<HOMCutsceneRoomItem*>(userData);
  // The event comes for every released room; only the actor's own counts.
  if (room != actor->room_.Get()) return;
  actor->room_.Reset();
  actor->item_.Reset();
}

void RegisterRoomItemActor() {
  cutscene::ActorFactory::Instance().Register(&cutscene::ActorFactory::Make<HOMCutsceneRoomItem>,
                                              HOMCutsceneRoomItem::kKind);
}

}  // namespace hom
