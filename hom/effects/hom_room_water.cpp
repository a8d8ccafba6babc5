/*
 * Splits the room's items at the surface's layer: Update draws those on higher layers into the
 * surface's capture, and Render draws the others straight to the screen. OnStart makes the surface
 * that both rely on. drawn_ carries the outcome from Update to Render, which draws no items while
 * it is false.
 */
#include "hom/effects/hom_room_water.h"

#include <algorithm>
#include <vector>

#include "graphics/graphics.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"

namespace hom {

namespace {

// What the items drawn into a capture can cover: their laid-out rectangles, unless one is turned
// or scaled, whose picture may reach past its rectangle.
struct CapturedArea {
  void Add(const HOMItem& item) {
    // One turned or scaled item leaves the area unbounded for good, since no later item can make
    // the rectangle reliable again.
    if (item.GetRotation() != 0.0f || item.GetScale() != 1.0f) bounded = false;
    if (!bounded) return;
    const Vec2 low = item.GetPosition(Placement::kAbsolute);
    const Vec2 high = low + item.GetSize();
    // The first item sets the rectangle and later ones widen it: 0.1 to 0.3 joined with 0.2 to 0.6
    // gives 0.1 to 0.6.
    min = empty ? low : Vec2(std::min(min.x, low.x), std::min(min.y, low.y));
    max = empty ? high : Vec2(std::max(max.x, high.x), std::max(max.y, high.y));
    empty = false;
  }

  bool bounded = true;
  bool empty = true;
  Vec2 min;
  Vec2 max;
};

}  // namespace

HOMRoomWater::HOMRoomWater(HOMRoom* room, const WaterData& table) : HOMWaterFX(room), table_(table) {}

void HOMRoomWater::OnStart() {
  surface_ = std::make_unique<HOMWaterSurface>(GetRoom(), GetParams(), table_);
  if (surface_->UsesRenderTargets() && !surface_->IsReady()) SetFinished();
}

void HOMRoomWater::Update(float seconds) {
  drawn_ = false;
  if (!surface_->IsReady()) {
    drawn_ = !surface_->UsesRenderTargets();
    return;
  }
  if (!IsEnabled() || !GetRoom()) return;
  std::vector<HOMItem*> behind;
  for (HOMItem* item : GetRoom()->GetItems()) {
    if (item->GetLayer() > surface_->GetLayer()) behind.push_back(item);
  }
  if (behind.empty()) return;
  // The capture serves this frame's picture alone: a frame nobody sees keeps the last one.
  const Graphics* graphics = Graphics::Instance();
  // While the screen is not shown the capture is skipped, yet the frame still counts as drawn and
  // the ripples go on.
  if (!graphics || graphics->IsScreenShown()) {
    if (!surface_->BeginCapture()) return;
    CapturedArea area;
    for (HOMItem* item : behind) {
      if (!item->IsVisible()) continue;
      // No offset and unit scale, the same view in which the surface opens its capture.
      item->Render(Vec2(0.0f, 0.0f), 1.0f);
      area.Add(*item);
    }
    // Has to come before EndCapture, because the surface takes the limit only while it is
    // capturing.
    if (area.bounded) surface_->LimitToCapturedArea(area.min, area.max);
    surface_->EndCapture();
  }
  drawn_ = true;
  surface_->Update(seconds);
}

void HOMRoomWater::Render(const Vec2& origin, float scale) {
  if (!drawn_ || !surface_->UsesRenderTargets() || !GetRoom()) return;
  for (HOMItem* item : GetRoom()->GetItems()) {
    if (item->GetLayer() <= surface_->GetLayer() && item->IsVisible()) item->Render(origin, scale);
  }
}

// Until OnStart has made the surface, the room draws its items itself.
bool HOMRoomWater::LetsRoomDrawItems() const { return !surface_ || !surface_->UsesRenderTargets(); }

}  // namespace hom
