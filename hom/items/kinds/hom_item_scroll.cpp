/*
 * Moves a grid of picture tiles across an area and draws the part that lies inside it, while
 * running room actions at set times. The item builds a layer from a record name, gives it its own
 * rectangle and scale, and forwards updates, drawing and the start, stop and reset calls. In the
 * layer, Update advances the grid origin and Wrap folds it back, which is what lets Render start
 * at that origin and still cover the area. A failed load drops the layer, and the item's calls
 * then do nothing.
 */
#include "hom/items/kinds/hom_item_scroll.h"

#include <strings.h>

#include <algorithm>
#include <memory>

#include "hom/data/room_presentation_data.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_light_loading.h"
#include "hom/rooms/hom_room.h"

namespace hom {
namespace {

const ScrollData* g_scrollTable = nullptr;

const ScrollData& ScrollTable() { return g_scrollTable ? *g_scrollTable : ScrollData::Instance(); }

}  // namespace

// ---- the layer ----

HOMScrollLayer::HOMScrollLayer(HOMRoom* room) : room_(room) {}

void HOMScrollLayer::UseScrollTable(const ScrollData* table) { g_scrollTable = table; }

Vec2 HOMScrollLayer::GetTileSize() const {
  Vec2 size;
  sprite_.GetNativeSize(&size, 1.0f);
  return size;
}

bool HOMScrollLayer::Load(const std::string& name) {
  // The record is kept as a plain pointer and read again at each update, so it must outlive its
  // use by the layer. Whether the layer runs is left alone: a running one carries on with the new
  // record.
  info_ = ScrollTable().Find(name);
  if (!info_) return false;
  events_.clear();
  for (const ScrollAction& action : info_->Actions) events_.push_back({action.Time, action.Actions, false});
  Reset();
  if (!sprite_.Load(info_->Image, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false)) return false;
  const Vec2 tile = GetTileSize();
  return tile.x > 0.0f && tile.y > 0.0f;
}

void HOMScrollLayer::Reset() {
  if (info_ && info_->Duration > 0.0f) counter_ = math::Counter(info_->Duration);
  for (TimedActions& event : events_) event.fired = false;
  offset_ = areaPosition_;
}

void HOMScrollLayer::RunRoomActions(const std::string& actions) {
  if (HOMRoom* room = room_) room->RunActions(actions, nullptr, ActionTiming::kNow, "");
}

void HOMScrollLayer::Finish() {
  // Cleared before the actions run, so that end actions which start the scroll again are not
  // undone. There is no check for a running layer, so stopping an idle one runs its end actions
  // too.
  running_ = false;
  if (info_ && !info_->EndActions.empty()) RunRoomActions(info_->EndActions);
}

void HOMScrollLayer::SetArea(const Vec2& position) {
  // With the area at x 100 and the grid at 90, moving the area to 150 puts the grid at 140, still
  // 10 before the corner.
  offset_ += position - areaPosition_;
  areaPosition_ = position;
}

void HOMScrollLayer::Update(float dt) {
  if (!running_ || !info_) return;
  // Without a positive Duration the scroll has no end of its own, and its timed actions do not
  // run.
  if (info_->Duration > 0.0f) {
    // Tested before the counter advances, so the update that uses up the Duration still fires its
    // timed actions and moves the grid; the end comes one update later.
    if (counter_.IsDone()) {
      Finish();
      return;
    }
    counter_.Update(dt);
    const float elapsed = info_->Duration - counter_.remaining;
    for (TimedActions& event : events_) {
      if (event.fired || event.time >= elapsed) continue;
      // Marked before the actions run, so that a reset made by them can clear the mark and is not
      // overwritten.
      event.fired = true;
      RunRoomActions(event.actions);
    }
  }
  offset_ += info_->Speed * dt;
  Wrap(GetTileSize());
}

// Leaves the origin at or before the area's corner, by one tile at most. With the corner at 0 and
// tiles of 100, an origin of 30 becomes -70 and one of -130 becomes -30.
void HOMScrollLayer::Wrap(const Vec2& tile) {
  // A tile of no size could never be stepped over.
  if (tile.x <= 0.0f || tile.y <= 0.0f) return;
  while (offset_.x > areaPosition_.x) offset_.x -= tile.x;
  while (offset_.x + tile.x < areaPosition_.x) offset_.x += tile.x;
  while (offset_.y > areaPosition_.y) offset_.y -= tile.y;
  while (offset_.y + tile.y < areaPosition_.y) offset_.y += tile.y;
}

void HOMScrollLayer::Render(const Vec2& offset, float scale) {
  const Vec2 tile = GetTileSize();
  const Vec2 areaEnd = areaPosition_ + areaSize_;
  if (tile.x <= 0.0f || tile.y <= 0.0f || areaEnd.x <= offset_.x) return;
  const Vec2 areaMin = (areaPosition_ - offset) * scale;
  const Vec2 areaMax = (areaEnd - offset) * scale;
  const Vec2 kept = sprite_.GetSize();
  const Vec2 drawn = tile * tileScale_ * scale;
  // Scaled tiles keep the unscaled grid step and sit centred in their cells: at scale 0.5 a tile
  // of 100 is drawn 50 wide, 25 in from the cell's edge.
  const Vec2 inset = tile * (1.0f - tileScale_) * 0.5f;
  // With an area from 0 to 250, tiles of 100 and the origin at -70, columns start at -70, 30, 130
  // and 230; clipping trims the first to begin at 0 and the last to end at 250.
  for (float x = offset_.x; x < areaEnd.x; x += tile.x) {
    for (float y = offset_.y; y < areaEnd.y; y += tile.y) {
      const Vec2 corner = (Vec2(x, y) - offset + inset) * scale;
      sprite_.SetPosition(corner);
      sprite_.SetSize(drawn);
      const Vec2 clipMin(std::max(areaMin.x, corner.x), std::max(areaMin.y, corner.y));
      const Vec2 clipMax(std::min(areaMax.x, corner.x + drawn.x), std::min(areaMax.y, corner.y + drawn.y));
      sprite_.RenderClipped(clipMin, clipMax);
      sprite_.SetSize(kept);
    }
  }
}

// ---- the item ----

void HOMItemScroll::Init(const std::string& name, const std::string& image, int x, int y, int width, int height,
                         int layer, const std::string& params) {
  // Comes first because the layer's area is taken from the item's position, size and scale below.
  HOMItem::Init(name, image, x, y, width, height, layer, params);
  if (LightLoading::IsOn() || params.empty()) return;
  layer_ = std::make_unique<HOMScrollLayer>(room_);
  if (!layer_->Load(params)) {
    layer_.reset();
    return;
  }
  layer_->SetArea(GetPosition(Placement::kRelative));
  layer_->SetAreaSize(GetSize());
  layer_->SetTileScale(GetScale());
}

void HOMItemScroll::SetImage(const std::string& name) {
  HOMItem::SetImage(name);
  if (!layer_) layer_ = std::make_unique<HOMScrollLayer>(room_);
  if (!layer_->Load(name)) layer_.reset();
}

void HOMItemScroll::Update(float dt) {
  HOMItem::Update(dt);
  if (layer_) layer_->Update(dt);
}

void HOMItemScroll::Draw(const Vec2& /*position*/, const Vec2& offset, float zoom) {
  if (layer_) layer_->Render(offset, zoom);
}

bool HOMItemScroll::HitTest(const Vec2& point) { return layer_ && layer_->HitTest(point); }

bool HOMItemScroll::IsKindOf(const std::string& kind) const { return strcasecmp(kind.c_str(), "scroll") == 0; }

void HOMItemScroll::StartScroll() {
  if (layer_) layer_->Start();
}

void HOMItemScroll::StopScroll() {
  if (layer_) layer_->Finish();
}

void HOMItemScroll::ResetScroll() {
  if (layer_) layer_->Reset();
}

void RegisterScrollItemKind(HOMItemFactory& factory) {
  factory.Register("scroll", [](HOMRoom* room) { return std::make_unique<HOMItemScroll>(room); });
}

}  // namespace hom
