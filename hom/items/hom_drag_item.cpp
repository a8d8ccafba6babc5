/*
 * Holds the inventory item that hangs on the cursor, flies it back to its slot and finds what lies
 * under a point. Take builds a visual for the item and marks its inventory entry as held. A
 * fly-back Drop hands that visual to a flight, and the entry stays held until the flight ends and
 * ShowEntry releases it. Update and Render serve the flights as well as the held item. Picking is
 * separate: it asks the item queue first, then the room's items and their connections.
 */
#include "hom/items/hom_drag_item.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/hash_name.h"
#include "cutscene/vfx_entry.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/item_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_inventory_slot.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_queue.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_profile_data.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_sprite.h"
#include "vfx/bones/biped_instance.h"

namespace hom {

namespace {

// Modes 2 and 3 move a visual by the anchor distance up and left or right; the others not at all.
Vec2 AnchorOffset(int anchorMode, float distance) {
  switch (anchorMode) {
    case 2:
      return Vec2(-distance, -distance);
    case 3:
      return Vec2(distance, -distance);
    default:
      return Vec2(0.0f, 0.0f);
  }
}

// Made on first use; the pointer lets ResetInstance drop the object, after which references from
// Instance are no longer valid.
std::unique_ptr<HOMDragItem>& HeldItem() {
  static std::unique_ptr<HOMDragItem> held;
  return held;
}

// The inventory belongs to the current profile: without one there is none to take from.
bool HasInventory() { return HOMProfileData::Instance().GetCurrent() != nullptr; }

Vec2 CursorPosition() { return input::MouseManager::Instance().GetCursorPos(0); }

float Length(const Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The distance from the point to the segment from a to b.
float DistanceToSegment(const Vec2& point, const Vec2& a, const Vec2& b) {
  const Vec2 along = b - a;
  const float lengthSquared = along.x * along.x + along.y * along.y;
  float t = 0.0f;
  // For a segment without length t stays 0, which gives the distance to a and avoids a division by
  // zero.
  if (lengthSquared > 0.0f) {
    t = ((point.x - a.x) * along.x + (point.y - a.y) * along.y) / lengthSquared;
    // Beyond an end the end itself is nearest. From (0,0) to (10,0) the point (13,4) gives t =
    // 1.3, cut to 1, and a distance of 5.
    t = std::clamp(t, 0.0f, 1.0f);
  }
  return Length(point - (a + along * t));
}

// The distance from the point to the nearest of the rectangle's four edges.
float DistanceToOutline(const Vec2& point, const Vec2& position, const Vec2& size) {
  // Listed in order round the rectangle, so that each corner and the next form an edge and the
  // last joins the first. A point inside has a distance too: (1,1) in a 4 by 2 box at the origin
  // is 1 away.
  const Vec2 corners[4] = {position, Vec2(position.x + size.x, position.y), position + size,
                           Vec2(position.x, position.y + size.y)};
  float nearest = std::numeric_limits<float>::max();
  for (int i = 0; i < 4; ++i) nearest = std::min(nearest, DistanceToSegment(point, corners[i], corners[(i + 1) % 4]));
  return nearest;
}

}  // namespace

HOMDragVisual::HOMDragVisual() = default;

HOMDragVisual::~HOMDragVisual() = default;

HOMDragVisual::HOMDragVisual(HOMDragVisual&&) noexcept = default;

HOMDragVisual& HOMDragVisual::operator=(HOMDragVisual&&) noexcept = default;

HOMDragFlight::HOMDragFlight() = default;

HOMDragFlight::~HOMDragFlight() = default;

HOMDragItem& HOMDragItem::Instance() {
  std::unique_ptr<HOMDragItem>& held = HeldItem();
  if (!held) {
    // The options may supply their own kind of drag item. The plain one stands in if there are no
    // options or they return null, and then stays until ResetInstance.
    if (HOMSysOpt* options = HOMSysOpt::Instance()) held = options->CreateDragItem();
    if (!held) held = std::make_unique<HOMDragItem>();
  }
  return *held;
}

void HOMDragItem::ResetInstance() { HeldItem().reset(); }

HOMDragItem::HOMDragItem() = default;

HOMDragItem::~HOMDragItem() = default;

void HOMDragItem::Release() {
  std::vector<std::unique_ptr<HOMDragFlight>> flights;
  // Emptied first, so that OnFlightFinished sees no item as flying and cannot disturb the loop by
  // changing flights_. The held item itself stays.
  flights.swap(flights_);
  for (const std::unique_ptr<HOMDragFlight>& flight : flights) OnFlightFinished(*flight);
  locked_ = false;
}

bool HOMDragItem::Update(float dt) {
  UpdateFlights(dt);
  if (visual_.picture) visual_.picture->UpdateFrame(dt);
  if (visual_.animation) visual_.animation->Update(dt);
  if (visual_.effect) visual_.effect->Tick(dt, false);
  // A lock has no meaning without an item and would otherwise be reported for good.
  if (locked_ && !item_) locked_ = false;
  return locked_;
}

void HOMDragItem::Render(const Vec2& cameraPosition, float zoom) {
  // Drawn first, so the held item lies over those flying back.
  RenderFlights(cameraPosition, zoom);
  if (!item_ || !HasVisual()) return;
  Vec2 position;
  GetDrawPosition(&position, CursorPosition(), size_, anchorMode_);
  Vec2 offset;
  GetIconOffset(&offset, nullptr);
  DrawVisual(visual_, position + offset, size_, zoom);
}

void HOMDragItem::DrawVisual(HOMDragVisual& visual, const Vec2& position, const Vec2& size, float zoom) const {
  if (visual.picture) {
    visual.picture->SetPosition(position);
    visual.picture->SetSize(size);
    visual.picture->RenderCentred();
  }
  if (visual.animation) {
    // The animation's box need not begin at its origin. With boundsMin.x at -0.1 and a position of
    // 0.3 the origin goes to 0.4, and the box begins at 0.3.
    visual.animation->origin = position - visual.boundsMin;
    visual.animation->Render(Vec2());
  }
  if (visual.effect) {
    // The effect maps its points as (point - origin) × zoom: the origin keeps its centre (its
    // corner in anchor mode 1) on the drawing position's.
    const Vec2 half = anchorMode_ == 1 ? Vec2() : size * 0.5f;
    // Divided by the zoom because the effect multiplies by it again. At zoom 2 a centre meant for
    // 0.6 becomes 0.3 here, and the effect draws it at 0.3 × 2 = 0.6.
    const Vec2 screen = zoom > 1.0f ? (position + half) * (1.0f / zoom) : position + half;
    visual.effect->Render(visual.boundsMin + half - screen, zoom);
  }
}

void HOMDragItem::Take(const ItemInfo* item) {
  if (!HasInventory() || !item || item == item_) return;
  // Drop refuses a locked item that the inventory still has, so the lock must go before the former
  // item can make room.
  locked_ = false;
  // Must run while item_ and visual_ still belong to the former item, as the flight is built from
  // them.
  Drop(DropFlight::kFlyBack, FlightSpin::kSpin);
  item_ = item;
  BuildVisual();
  HOMInventory& inventory = HOMInventory::Instance();
  // An item without an inventory entry can be held as well; there is just nothing to mark.
  if (InventoryEntry* entry = inventory.FindEntry(item->Name)) entry->held = true;
  inventory.Refresh(HOMInventory::RefreshNotify::kSilent, HOMInventory::RefreshTiming::kNow);
  OnTaken();
  // Comes last, so listeners find the item, its visual and the inventory in their new state.
  OnChanged.Notify(item);
}

void HOMDragItem::ReleaseVisual() {
  visual_ = HOMDragVisual();
  size_ = Vec2();
}

void HOMDragItem::BuildVisual() {
  ReleaseVisual();
  HOMSysOpt* options = HOMSysOpt::Instance();
  // Without options an item named "lamp" uses "icon_lamp_lg".
  const std::string icon = options ? options->GetRecordLargeIconName(item_) : "icon_" + item_->Name + "_lg";
  if (item_->IconType == ItemIconType::Image) {
    auto picture = std::make_unique<ui::UISprite>();
    // A failed load leaves no visual and a zero size. The item is held all the same, but Render
    // draws nothing and a fly-back returns it without a flight.
    if (!picture->Load(icon, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false)) return;
    size_ = picture->GetSize();
    visual_.picture = std::move(picture);
  } else if (item_->IconType == ItemIconType::Biped) {
    auto animation = std::make_unique<BipedInstance>();
    if (!animation->SetAnimation(icon, true)) return;
    animation->LoadSprites();
    Vec2 max;
    animation->GetAnimationBounds(&visual_.boundsMin, &max);
    size_ = max - visual_.boundsMin;
    visual_.animation = std::move(animation);
  } else {
    BuildEffect(icon);
  }
}

void HOMDragItem::BuildEffect(const std::string& icon) {
  cutscene::VFXEntryHandle effect(cutscene::VFXEntryManager::Instance().Create(kEffectKind, icon));
  // As with a failed picture, the item stays held without a visual.
  if (!effect) return;
  effect->Restart();
  Vec2 max;
  effect->GetBounds(&visual_.boundsMin, &max);
  size_ = max - visual_.boundsMin;
  visual_.effect = std::move(effect);
}

void HOMDragItem::Drop(DropFlight flight, FlightSpin spin) {
  if (!item_) return;
  if (locked_) {
    // A locked item cannot be dropped while the inventory still has it. Once it is gone, the lock
    // falls and the drop goes ahead.
    if (HOMInventory::Instance().HasItem(item_->Name, HOMInventory::UnitCheck::kAtLeastOne,
                                         HOMInventory::CompleteCheck::kAny)) {
      return;
    }
    locked_ = false;
  }
  // Needs item_, visual_ and size_, so it has to run before they are cleared below.
  if (flight == DropFlight::kFlyBack) StartFlight(spin);
  const ItemInfo* dropped = item_;
  // Listeners are called while item_ still names the dropped item. Take sends the same signal, so
  // the argument alone does not tell a take from a drop.
  OnChanged.Notify(dropped);
  item_ = nullptr;
  ReleaseVisual();
}

void HOMDragItem::StartFlight(FlightSpin spin) {
  if (!HasInventory() || !item_) return;
  // An item held without a visual has nothing to fly: it is back in its slot at once, where it
  // would otherwise stay hidden.
  if (!HasVisual()) {
    ShowEntry(item_);
    return;
  }
  auto flight = std::make_unique<HOMDragFlight>();
  flight->item = item_;
  flight->size = size_;
  flight->turn = GetFlightTurn();
  flight->timer = math::Counter(GetFlightDuration());
  // The corner is worked out from the scaled size here and for the end below, so the centre
  // travels straight from cursor to slot while the size changes. With a size of 0.2, an end scale
  // of 0.5 and a slot at 0.8, the end corner is 0.8 - 0.05 = 0.75 in the centred modes.
  GetDrawPosition(&flight->start, CursorPosition(), size_ * flight->startScale, anchorMode_);
  Vec2 slot;
  const bool found = HOMInventory::Instance().GetItemSlotPosition(slot, item_, IconAnchor::kCentre, nullptr);
  if (found) GetDrawPosition(&flight->end, slot, size_ * flight->endScale, anchorMode_);
  // Ownership passes to the flight, so taking another item at once cannot disturb the one flying.
  flight->visual = std::move(visual_);
  // Without a slot to fly to, or with less than half the item's width to go, no flight is shown:
  // at a width of 0.2 that is any way shorter than 0.1. OnFlightStarted is left out then, but
  // OnFlightFinished still runs.
  if (!found || Length(flight->end - flight->start) < flight->size.x * 0.5f) {
    // Nothing worth seeing: the flight ends at the next update.
    flight->timer.remaining = -1.0f;
  } else {
    OnFlightStarted(*flight, spin);
  }
  flights_.push_back(std::move(flight));
}

void HOMDragItem::UpdateFlights(float dt) {
  // Backwards, so that erasing does not skip a flight.
  for (size_t i = flights_.size(); i-- > 0;) {
    UpdateFlight(*flights_[i], dt);
    if (!flights_[i]->timer.IsDone()) continue;
    // Taken off the list before the finishing call, so IsFlying no longer counts it while the
    // entry goes back to its slot.
    std::unique_ptr<HOMDragFlight> finished = std::move(flights_[i]);
    flights_.erase(flights_.begin() + static_cast<std::ptrdiff_t>(i));
    OnFlightFinished(*finished);
  }
}

void HOMDragItem::UpdateFlight(HOMDragFlight& flight, float dt) { flight.timer.Update(dt); }

void HOMDragItem::RenderFlights(const Vec2& cameraPosition, float zoom) {
  for (const std::unique_ptr<HOMDragFlight>& flight : flights_) RenderFlight(*flight, cameraPosition, zoom);
}

void HOMDragItem::RenderFlight(HOMDragFlight& flight, const Vec2& /*cameraPosition*/, float zoom) {
  const float t = flight.timer.GetProgress();
  const float scale = flight.startScale + (flight.endScale - flight.startScale) * t;
  const float alpha = flight.startAlpha + (flight.endAlpha - flight.startAlpha) * t;
  if (ui::UISprite* picture = flight.visual.picture.get()) {
    // Only a picture turns and fades. With 2 spins it has made one whole turn at the halfway
    // point.
    picture->SetRotation(flight.turn * static_cast<float>(flight.spins) * t);
    // Alpha goes into the top byte over plain white: 0.5 becomes 127 and the colour 0x7FFFFFFF.
    picture->SetColour((static_cast<uint32_t>(alpha * 255.0f) << 24) | 0x00FFFFFFu);
  }
  DrawVisual(flight.visual, flight.start + (flight.end - flight.start) * t, flight.size * scale, zoom);
}

void HOMDragItem::OnFlightFinished(HOMDragFlight& flight) {
  // Heard for a flight too short to be seen as well, but not for an item returned without a
  // flight.
  HOMAudioManager::Instance().PlayItemInfoSound(flight.item, kSoundOnInventory);
  ShowEntry(flight.item);
}

void HOMDragItem::ShowEntry(const ItemInfo* item) {
  if (item) HOMInventory::Instance().ReleaseHeld(item->Name);
}

bool HOMDragItem::IsFlying(const ItemInfo* item) const {
  return std::any_of(flights_.begin(), flights_.end(), [item](const auto& flight) { return flight->item == item; });
}

const ItemInfo* HOMDragItem::GetInventoryItemAt(const Vec2& point, InventoryEntry** entry) {
  InventoryEntry* found = HOMInventory::Instance().PickEntry(point);
  if (!found || !found->item || found->count <= 0) return nullptr;
  // The held unit is not there to take: with a count of 1 the slot gives nothing, with 2 one is
  // left.
  if (found->held && found->count < 2) return nullptr;
  // Pending units do not count either, so 3 with 3 pending give nothing. A flying item cannot be
  // taken until it lands, however many there are. The entry is written only on success.
  if (found->count - found->pending <= 0 || IsFlying(found->item)) return nullptr;
  if (entry) *entry = found;
  return found->item;
}

HOMItem* HOMDragItem::Pick(const Vec2& point, HOMRoom* room, PickScope scope, PickAnchor anchor) {
  // PickAt reads the flag instead of taking a parameter; it holds for this one call and then gets
  // its former value back.
  ScopedRestore<bool> anchored(&anchoredPick_, anchor == PickAnchor::kAnchored);
  return PickAt(point, room, scope);
}

HOMItem* HOMDragItem::PickAt(const Vec2& point, HOMRoom* room, PickScope scope) {
  // A queued item wins over everything, wherever the point lies and even without a room.
  if (HOMItem* queued = HOMItemQueue::Instance().TakeCurrent()) return queued;
  if (!room) return nullptr;
  Vec2 at = point;
  // Tests the place the visual is shifted to, not the cursor: in mode 2 with a distance of 0.05 a
  // point at (0.5, 0.5) becomes (0.45, 0.45).
  if (anchoredPick_) {
    Vec2 offset;
    GetAnchorOffset(&offset);
    at = at + offset;
  }
  const std::vector<HOMItem*>& items = room->GetItems();
  // From the back, so where items overlap the later one in the list is picked.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    HOMItem* item = *it;
    // An inactive item counts as pick type 1, whatever its hit test says.
    if (item->GetType() != 0 || !item->IsActive() || !item->HitTest(at)) continue;
    return scope == PickScope::kFull ? PickConnected(at, item) : item;
  }
  return nullptr;
}

HOMItem* HOMDragItem::PickConnected(const Vec2& point, HOMItem* item) {
  if (!item || !item->GetInfo() || !item->GetRoom()) return item;
  std::vector<HOMItem*> connected;
  for (const std::string& name : item->GetInfo()->Connections) {
    HOMItem* other = item->GetRoom()->FindItem(name, NeighbourSearch::kThisRoom);
    // Hidden or inactive connections cannot stand in for the item that was hit.
    if (other && other->IsActive() && other->IsVisible()) connected.push_back(other);
  }
  for (HOMItem* other : connected) {
    // A connection right under the point wins, the first in the record's order if there are
    // several.
    if (other->HitTest(point)) return other;
  }
  // The item hit is the answer only if no connection qualifies; its own distance is never
  // measured, so a connection far away still takes its place. On equal distances the earlier
  // connection stays.
  HOMItem* nearest = item;
  float nearestDistance = std::numeric_limits<float>::max();
  for (HOMItem* other : connected) {
    const float distance = DistanceToOutline(point, other->GetPosition(Placement::kRelative), other->GetSize());
    if (distance < nearestDistance) {
      nearest = other;
      nearestDistance = distance;
    }
  }
  return nearest;
}

// Mode 1 puts the visual's corner on the point, the others centre it and add the anchor shift. For
// a point at (0.5, 0.5), a size of 0.2 each way and mode 3 with a distance of 0.05 the result is
// (0.45, 0.35).
void HOMDragItem::GetDrawPosition(Vec2* position, const Vec2& point, const Vec2& size, int anchorMode) {
  *position = anchorMode == 1 ? point : point - size * 0.5f + AnchorOffset(anchorMode, anchorDistance_);
}

void HOMDragItem::GetAnchorOffset(Vec2* offset) const { *offset = AnchorOffset(anchorMode_, anchorDistance_); }

// Turns the record's offset from reference pixels into a share of the reference screen: a tenth of
// the reference width gives 0.1. Null stands for the held item, and with none held the offset is
// zero.
void HOMDragItem::GetIconOffset(Vec2* offset, const ItemInfo* item) const {
  if (!item) item = item_;
  if (!item) {
    *offset = Vec2(0.0f, 0.0f);
    return;
  }
  *offset = Vec2(item->IconOffsetX / static_cast<float>(HOMRoom::kReferenceWidth),
                 item->IconOffsetY / static_cast<float>(HOMRoom::kReferenceHeight));
}

// The held item follows the new anchor at the next Render, while a flight keeps the start and end
// worked out when it began.
void HOMDragItem::SetAnchor(int mode, float distance) {
  anchorMode_ = mode;
  anchorDistance_ = distance;
}

}  // namespace hom
