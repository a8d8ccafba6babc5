#include "hom/effects/hom_room_water.h"

#include <vector>

#include "graphics/graphics.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"

namespace hom {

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
  if (!graphics || graphics->IsScreenShown()) {
    if (!surface_->BeginCapture()) return;
    for (HOMItem* item : behind) {
      if (item->IsVisible()) item->Render(Vec2(0.0f, 0.0f), 1.0f);
    }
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

bool HOMRoomWater::LetsRoomDrawItems() const { return !surface_ || !surface_->UsesRenderTargets(); }

}  // namespace hom
