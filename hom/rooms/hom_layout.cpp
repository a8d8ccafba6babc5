#include "hom/rooms/hom_layout.h"

#include <algorithm>
#include <utility>

namespace hom {

namespace {

HOMLayout::Maker& LayoutMaker() {
  static HOMLayout::Maker maker;
  return maker;
}

}  // namespace

void HOMLayout::SetMaker(Maker maker) { LayoutMaker() = std::move(maker); }

Vec2 HOMLayoutWaypoint::GetAlignedPos(const Vec2& size) const {
  if (alignment == Alignment::kBottom) return Vec2(position.x - size.x * 0.5f, position.y - size.y);
  return Vec2(position.x - size.x * 0.5f, position.y - size.y * 0.5f);
}

const std::vector<HOMLayoutWaypoint*>& HOMLayout::GetWaypoints() const {
  static const std::vector<HOMLayoutWaypoint*> none;
  return none;
}

const HOMLayoutWaypoint* HOMLayout::FindWaypoint(int uid) const {
  for (const HOMLayoutWaypoint* waypoint : GetWaypoints()) {
    if (waypoint->uid == uid) return waypoint;
  }
  return nullptr;
}

int HOMLayout::CollectWaypoints(std::vector<const HOMLayoutWaypoint*>& list, int type) const {
  int count = 0;
  for (const HOMLayoutWaypoint* waypoint : GetWaypoints()) {
    if (type >= 0 && waypoint->type != type) continue;
    list.push_back(waypoint);
    ++count;
  }
  return count;
}

bool HOMLayout::IsRectInVolume(const Vec2& from, const Vec2& to, int index) const {
  std::vector<LayoutVolume> volumes;
  CollectVolumes(index, volumes);
  const auto holds = [](const LayoutVolume& volume, const Vec2& p) {
    const Vec2 low(std::min(volume.first.x, volume.second.x), std::min(volume.first.y, volume.second.y));
    const Vec2 high(std::max(volume.first.x, volume.second.x), std::max(volume.first.y, volume.second.y));
    return low.x <= p.x && p.x <= high.x && low.y <= p.y && p.y <= high.y;
  };
  return std::any_of(volumes.begin(), volumes.end(),
                     [&](const LayoutVolume& volume) { return holds(volume, from) && holds(volume, to); });
}

std::unique_ptr<HOMLayout> HOMLayout::Create(HOMRoom& room) { return LayoutMaker() ? LayoutMaker()(room) : nullptr; }

}  // namespace hom
