/*
 * Answers geometric and lookup questions about a room's layout on top of two virtual sources,
 * GetWaypoints and CollectVolumes, which a concrete layout overrides. The volume queries collect
 * the matching volumes anew on each call and share the same corner tests. Create builds layouts
 * through a replaceable maker function held in one static slot.
 */
#include "hom/rooms/hom_layout.h"

#include <algorithm>
#include <utility>

namespace hom {

namespace {

// Whether the volume holds the point, edges included.
bool Holds(const LayoutVolume& volume, const Vec2& p) {
  // The corners may come in any order: (8, 2) and (3, 9) give low (3, 2) and high (8, 9).
  const Vec2 low(std::min(volume.first.x, volume.second.x), std::min(volume.first.y, volume.second.y));
  const Vec2 high(std::max(volume.first.x, volume.second.x), std::max(volume.first.y, volume.second.y));
  return low.x <= p.x && p.x <= high.x && low.y <= p.y && p.y <= high.y;
}

bool HoldsRect(const LayoutVolume& volume, const Vec2& from, const Vec2& to) {
  // Two opposite corners are enough, because a volume is an upright box and holds everything
  // between them.
  return Holds(volume, from) && Holds(volume, to);
}

// The position moved into the volume along each axis; an axis the rectangle is wider than the
// volume on starts at the volume's low edge.
Vec2 ClampInto(const LayoutVolume& volume, const Vec2& position, const Vec2& size) {
  const Vec2 low(std::min(volume.first.x, volume.second.x), std::min(volume.first.y, volume.second.y));
  const Vec2 high(std::max(volume.first.x, volume.second.x), std::max(volume.first.y, volume.second.y));
  // The low edge is applied last, so it wins: in a volume from 0 to 100, a width of 20 at 95 moves
  // to 80, while a width of 120 gives -20 and ends at 0.
  return Vec2(std::max(low.x, std::min(position.x, high.x - size.x)),
              std::max(low.y, std::min(position.y, high.y - size.y)));
}

HOMLayout::Maker& LayoutMaker() {
  static HOMLayout::Maker maker;
  return maker;
}

}  // namespace

void HOMLayout::SetMaker(Maker maker) { LayoutMaker() = std::move(maker); }

Vec2 HOMLayoutWaypoint::GetAlignedPos(const Vec2& size) const {
  // For a waypoint at (100, 100) and a size of (40, 60), this gives (80, 40); the centred case
  // gives (80, 70).
  if (alignment == Alignment::kBottom) return Vec2(position.x - size.x * 0.5f, position.y - size.y);
  return Vec2(position.x - size.x * 0.5f, position.y - size.y * 0.5f);
}

const std::vector<HOMLayoutWaypoint*>& HOMLayout::GetWaypoints() const {
  // Static because a reference to it is returned.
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
  // One volume must hold the whole rectangle; lying across two neighbouring volumes does not
  // count.
  return std::any_of(volumes.begin(), volumes.end(),
                     [&](const LayoutVolume& volume) { return HoldsRect(volume, from, to); });
}

std::vector<int> HOMLayout::CollectVolumeIndicesHolding(const Vec2& from, const Vec2& to) const {
  std::vector<LayoutVolume> volumes;
  CollectVolumes(-1, volumes);
  std::vector<int> indices;
  for (const LayoutVolume& volume : volumes) {
    if (!HoldsRect(volume, from, to)) continue;
    // Several volumes may share an index: holders with 2, 5, 2 give 2, 5.
    if (std::find(indices.begin(), indices.end(), volume.index) == indices.end()) indices.push_back(volume.index);
  }
  return indices;
}

bool HOMLayout::KeepRectInVolume(Vec2* position, const Vec2& size, int index) const {
  std::vector<LayoutVolume> volumes;
  CollectVolumes(index, volumes);
  if (volumes.empty()) return false;
  if (IsRectInVolume(*position, *position + size, index)) return true;
  Vec2 best = ClampInto(volumes.front(), *position, size);
  for (const LayoutVolume& volume : volumes) {
    const Vec2 moved = ClampInto(volume, *position, size);
    // The strict comparison keeps the earlier volume when two need an equally long move.
    if ((moved - *position).Length() < (best - *position).Length()) best = moved;
  }
  *position = best;
  return true;
}

// The slot is tested first because calling an empty std::function throws.
std::unique_ptr<HOMLayout> HOMLayout::Create(HOMRoom& room) { return LayoutMaker() ? LayoutMaker()(room) : nullptr; }

}  // namespace hom
