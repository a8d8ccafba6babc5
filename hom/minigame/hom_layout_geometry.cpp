// The links, paths and volumes of a layout: building and removing them, the geometric questions
// the mini-games ask of them, the path splines and the debug drawing of the whole layout.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/geometry.h"
#include "core/spline2d.h"
#include "core/string_utils.h"
#include "graphics/dd_man.h"
#include "hom/hom_dev_tools.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "hom/rooms/hom_room.h"
#include "ui/fonts/font.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/mouse_manager.h"

namespace hom {

namespace {

// Links, paths and volumes sit in the layout's vectors of unique_ptr, and searches scan them in
// list order and hand out raw pointers, which stay valid while a list grows and die when their
// element is deleted. Links and paths point at waypoints without owning them, so those references
// have to go before a waypoint is deleted. Editing a path changes just its points; its spline is a
// derived copy that follows when RebuildPathSpline runs. Volume questions first gather the volumes
// of a type and then test each one, and the clamps build on those tests to find the shortest move.
constexpr float kGeometryRefWidth = static_cast<float>(HOMRoom::kReferenceWidth);
constexpr float kGeometryRefHeight = static_cast<float>(HOMRoom::kReferenceHeight);
// Near enough to a link, a path or a volume edge, in reference pixels.
constexpr float kNearPixels = 6.0f;
constexpr float kSplineSampleSpacing = 0.001f;
// The top byte is the opacity: a link near the mouse keeps its colour and goes from half
// transparent (0x80) to opaque (0xFF), while a crossing one changes its colour.
constexpr uint32_t kLinkColour = 0x80FFFF00u;
constexpr uint32_t kOneWayLinkColour = 0x8080FF00u;
constexpr uint32_t kNearLinkColour = 0xFFFFFF00u;
constexpr uint32_t kNearOneWayLinkColour = 0xFF80FF00u;
constexpr uint32_t kCrossingLinkColour = 0x80FF0000u;
constexpr uint32_t kCrossingOneWayLinkColour = 0x80800000u;
constexpr uint32_t kDisplacementColour = 0x40FF0000u;
constexpr uint32_t kPathColour = 0xFFFFFFFFu;
constexpr uint32_t kTypeColours[] = {0xFF00FF00u, 0xFFFF0000u, 0xFF0000FFu, 0xFFFFFF00u, 0xFF00FFFFu,
                                     0xFFFF00FFu, 0xFF80FF00u, 0xFF0080FFu, 0xFF8000FFu};

float NearDistance(float maxDistance) { return maxDistance > 0.0f ? maxDistance : kNearPixels / kGeometryRefWidth; }

// Ranks distances in the same order as the true length without a square root; limits compared with
// it have to be squared too.
float SquaredLength(const Vec2& v) { return Vec2::Dot(v, v); }

// Finds the element by address; a pointer that is not in the list changes nothing. With kKeep the
// caller owns the object afterwards and has to delete it or hand it back.
template <typename T>
void EraseOwned(std::vector<std::unique_ptr<T>>& list, const T* element, Removal removal) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() != element) continue;
    // Letting go before the erase leaves an empty unique_ptr in the list, so the erase does not
    // delete the object the caller keeps.
    if (removal == Removal::kKeep) it->release();
    list.erase(it);
    return;
  }
}

// Whether the two links cross at a point farther than one pixel from all four ends.
bool LinksCross(const HOMLayoutLink& a, const HOMLayoutLink& b) {
  const Vec2 a1 = a.from->GetPos();
  const Vec2 a2 = a.to->GetPos();
  const Vec2 b1 = b.from->GetPos();
  const Vec2 b2 = b.to->GetPos();
  Vec2 at;
  if (!math::SegmentIntersect(a1, a2, b1, b2, at)) return false;
  const float pixel = 1.0f / kGeometryRefWidth;
  const float limit = pixel * pixel;
  // Links that share a waypoint meet at that end, and without this test each such pair would count
  // as crossing. Both sides of the comparison are squared.
  for (const Vec2& end : {a1, a2, b1, b2}) {
    if (SquaredLength(at - end) <= limit) return false;
  }
  return true;
}

Vec2 MouseAt() {
  const input::PointerState* pointer = input::MouseManager::Instance().GetPointer(0);
  return pointer ? pointer->position : Vec2();
}

// The shortest of the moves into each volume (the first of equals); none without volumes.
Vec2 SmallestVolumeOffset(const std::vector<HOMLayoutVolume*>& volumes,
                          const std::function<Vec2(const HOMLayoutVolume&)>& moveInto) {
  // A negative value marks that no move has been seen yet, since a squared length cannot be
  // negative. Moves of length 0.05 and 0.02 compare as 0.0025 and 0.0004, so the second wins; a
  // move of zero, once taken, cannot be beaten.
  float best = -1.0f;
  Vec2 bestOffset;
  for (const HOMLayoutVolume* volume : volumes) {
    const Vec2 moved = moveInto(*volume);
    if (best < 0.0f || SquaredLength(moved) < best) {
      bestOffset = moved;
      best = SquaredLength(moved);
    }
  }
  return bestOffset;
}

}  // namespace

// ---- paths ----

HOMLayoutPath::HOMLayoutPath() = default;
// Defined here because deleting the spline needs the full SplineCache2D type, which the header
// just forward-declares.
HOMLayoutPath::~HOMLayoutPath() = default;

// Compares addresses, so another waypoint with the same uid or position does not count.
bool HOMLayoutPath::HasWaypoint(const HOMLayoutWaypoint& waypoint) const {
  return std::find(points.begin(), points.end(), &waypoint) != points.end();
}

HOMLayoutWaypoint* HOMLayoutPath::FindNearestWaypoint(const Vec2& point) const {
  HOMLayoutWaypoint* best = nullptr;
  float bestDistance = 0.0f;
  for (HOMLayoutWaypoint* waypoint : points) {
    const float distance = SquaredLength(waypoint->GetPos() - point);
    if (!best || distance < bestDistance) {
      best = waypoint;
      bestDistance = distance;
    }
  }
  return best;
}

// Passing a radius of 0 leaves the reach to the spline's own tolerance.
bool HOMLayoutPath::Project(const Vec2& point, float* parameter) const {
  return FindClosest(point, 0.0f, parameter);
}

bool HOMLayoutPath::FindClosest(const Vec2& point, float radius, float* parameter) const {
  if (!spline) return false;
  float along = 0.0f;
  if (!spline->FindClosest(point, &along, radius)) return false;
  const float length = spline->GetLength();
  // The spline answers with a distance along the curve, which the length turns into a parameter:
  // 0.2 along a curve 0.8 long gives 0.25. A curve of no length gives 0 instead of dividing by
  // zero. On failure the caller's value stays as it was, and a null parameter asks just for the
  // yes or no.
  if (parameter) *parameter = length > 0.0f ? along / length : 0.0f;
  return true;
}

float HOMLayoutPath::FindClosestBetween(const Vec2& point, float from, float to) const {
  if (!spline) return 0.0f;
  const int32_t count = spline->GetSampleCount();
  if (count == 0) return 0.0f;
  from = std::max(0.0f, from);
  to = std::min(1.0f, to);
  // Turns the parameters into sample indexes: with 100 samples, 0.25 to 0.5 becomes 25 and 51. The
  // added 1 keeps the end past the first index even when both parameters are equal.
  const auto first = static_cast<int32_t>(std::floor(from * static_cast<float>(count)));
  const auto end = static_cast<int32_t>(std::floor(to * static_cast<float>(count))) + 1;
  return spline->ClosestSample(point, Vec2(1.0f, 1.0f), first, end);
}

Vec2 HOMLayoutPath::GetPoint(float parameter) const {
  // A path with a single point has no spline yet still has a place; an empty one gives the zero
  // vector.
  if (!spline) return points.empty() ? Vec2() : points.front()->pos;
  return spline->GetPoint(std::max(0.0f, std::min(1.0f, parameter)), math::SPLINE_FRACTION);
}

// ---- volumes ----

bool HOMLayoutVolume::Contains(const Vec2& point) const {
  return min.x <= point.x && point.x <= max.x && min.y <= point.y && point.y <= max.y;
}

// The corners from and to may come in either order for both tests, since the inside test checks
// all four corners and the overlap test takes absolute sizes.
bool HOMLayoutVolume::TestRect(const Vec2& from, const Vec2& to, RectTest test) const {
  if (test == RectTest::kInside) {
    if (from.x < min.x || from.x > max.x || from.y < min.y || from.y > max.y) return false;
    return Contains(to) && Contains(Vec2(to.x, from.y)) && Contains(Vec2(from.x, to.y));
  }
  const Vec2 centreDistance = (from + to) * 0.5f - (min + max) * 0.5f;
  const Vec2 halfSizes = (Vec2(std::fabs(to.x - from.x), std::fabs(to.y - from.y)) + (max - min)) * 0.5f;
  // Two rectangles overlap when their centres are closer on both axes than half their summed
  // sizes. On x, a volume 0.2 to 0.6 and a rectangle 0.5 to 0.9 have centres 0.3 apart against
  // 0.4, so they overlap. The strict comparison means that merely touching edges do not.
  return std::fabs(centreDistance.x) < halfSizes.x && std::fabs(centreDistance.y) < halfSizes.y;
}

// Measures the distance to the four sides, so a point just outside the volume can be near while
// one deep inside is not.
bool HOMLayoutVolume::IsNearEdge(const Vec2& point) const {
  const float near = kNearPixels / kGeometryRefWidth;
  const Vec2 topRight(max.x, min.y);
  const Vec2 bottomLeft(min.x, max.y);
  return math::DistanceToSegment(min, topRight, point) < near || math::DistanceToSegment(topRight, max, point) < near ||
         math::DistanceToSegment(max, bottomLeft, point) < near ||
         math::DistanceToSegment(bottomLeft, min, point) < near;
}

// ---- links ----

HOMLayoutLink* HOMLayout::AddLink(HOMLayoutWaypoint* from, HOMLayoutWaypoint* to, bool oneWay) {
  // Neither end is checked, and an existing link between the two is not looked for, so a second
  // call adds a second link. Both ends must be non-null, because FindLinkNear and the drawing
  // dereference them.
  links_.push_back(std::make_unique<HOMLayoutLink>());
  HOMLayoutLink* link = links_.back().get();
  link->from = from;
  link->to = to;
  link->oneWay = oneWay;
  return link;
}

// Takes the first waypoint with each UID in one pass. Equal UIDs always fail, because the second
// end may not carry fromUID, so no waypoint gets linked to itself this way.
bool HOMLayout::AddLinkByUID(int32_t fromUID, int32_t toUID, bool oneWay) {
  HOMLayoutWaypoint* from = nullptr;
  HOMLayoutWaypoint* to = nullptr;
  for (HOMLayoutWaypoint* waypoint : waypoints_) {
    if (!from && waypoint->uid == fromUID) {
      from = waypoint;
    } else if (!to && waypoint->uid == toUID && waypoint->uid != fromUID) {
      to = waypoint;
    }
  }
  if (!from || !to) return false;
  AddLink(from, to, oneWay);
  return true;
}

// The order of the arguments matters for a one-way link: one from a to b is found for (a, b) but
// not for (b, a). With several matches the first in the list is returned.
HOMLayoutLink* HOMLayout::FindLink(const HOMLayoutWaypoint* a, const HOMLayoutWaypoint* b) const {
  for (const std::unique_ptr<HOMLayoutLink>& link : links_) {
    if (link->from == a && link->to == b) return link.get();
    if (link->from == b && link->to == a && !link->oneWay) return link.get();
  }
  return nullptr;
}

int HOMLayout::CollectLinks(const HOMLayoutWaypoint* waypoint, std::vector<HOMLayoutLink*>& list) const {
  int count = 0;
  for (const std::unique_ptr<HOMLayoutLink>& link : links_) {
    // A one-way link counts just for the waypoint it starts from. The list is appended to, not
    // cleared, and the returned count covers the additions alone.
    if (waypoint && link->from != waypoint && (link->to != waypoint || link->oneWay)) continue;
    list.push_back(link.get());
    ++count;
  }
  return count;
}

HOMLayoutLink* HOMLayout::FindLinkNear(const Vec2& point, float maxDistance) const {
  // Starting from the limit lets one comparison do two jobs: with a limit of 0.01 and links at
  // 0.02, 0.006 and 0.004, the first is out of reach and the third replaces the second. A link
  // exactly at the limit is not found.
  float best = NearDistance(maxDistance);
  HOMLayoutLink* found = nullptr;
  for (const std::unique_ptr<HOMLayoutLink>& link : links_) {
    const float distance = math::DistanceToSegment(link->from->GetPos(), link->to->GetPos(), point);
    if (distance < best) {
      best = distance;
      found = link.get();
    }
  }
  return found;
}

void HOMLayout::RemoveLink(HOMLayoutLink* link, Removal removal) { EraseOwned(links_, link, removal); }

// Drops links in both directions, one-way or not. It has to run while the waypoint still exists,
// as a link left behind would keep a dangling pointer.
void HOMLayout::RemoveWaypointLinks(const HOMLayoutWaypoint* waypoint) {
  links_.erase(std::remove_if(links_.begin(), links_.end(),
                              [waypoint](const std::unique_ptr<HOMLayoutLink>& link) {
                                return link->from == waypoint || link->to == waypoint;
                              }),
               links_.end());
}

void HOMLayout::ClearLinks() { links_.clear(); }

// ---- paths ----

HOMLayoutPath* HOMLayout::CreatePath(HOMLayoutWaypoint* waypoint) {
  paths_.push_back(std::make_unique<HOMLayoutPath>());
  HOMLayoutPath* path = paths_.back().get();
  // One point is not enough for a curve, so the path has no spline until a second point is added
  // and RebuildPathSpline is called.
  if (waypoint) path->points.push_back(waypoint);
  return path;
}

void HOMLayout::AddPath(std::unique_ptr<HOMLayoutPath> path) {
  // A null path is ignored, which keeps the list free of empty entries that the scans would
  // dereference.
  if (path) paths_.push_back(std::move(path));
}

// Refusing a waypoint that is already there keeps each one at most once on a path. The spline
// still shows the old points afterwards and needs RebuildPathSpline.
bool HOMLayout::AddWaypointToPath(HOMLayoutPath* path, HOMLayoutWaypoint* waypoint) {
  if (!path || !waypoint || path->HasWaypoint(*waypoint)) return false;
  path->points.push_back(waypoint);
  return true;
}

int HOMLayout::CollectPaths(const HOMLayoutWaypoint* waypoint, std::vector<HOMLayoutPath*>& list) const {
  int count = 0;
  for (const std::unique_ptr<HOMLayoutPath>& path : paths_) {
    if (waypoint && !path->HasWaypoint(*waypoint)) continue;
    list.push_back(path.get());
    ++count;
  }
  return count;
}

HOMLayoutPath* HOMLayout::FindPathNear(const Vec2& point, float maxDistance) const {
  const float reach = NearDistance(maxDistance);
  HOMLayoutPath* found = nullptr;
  float best = 0.0f;
  for (const std::unique_ptr<HOMLayoutPath>& path : paths_) {
    if (!path->spline) continue;
    Vec2 closest;
    // The reach filters each path by itself; the distance to the curve's closest point then ranks
    // the paths that pass, the first winning a tie.
    if (!path->spline->FindClosestPoint(point, &closest, reach)) continue;
    const float distance = (closest - point).Length();
    if (!found || distance < best) {
      found = path.get();
      best = distance;
    }
  }
  // The waypoint fall-back runs just when the caller gave a distance. It lets a path that has no
  // spline, such as one with a single point, still be picked.
  if (found || maxDistance <= 0.0f) return found;
  // Considers the one nearest waypoint of the whole layout. If that one lies on no path the answer
  // is null, even when a path's waypoint is only slightly farther away.
  const HOMLayoutWaypoint* nearest = FindNearestWaypoint(point, -1);
  if (!nearest || (nearest->GetPos() - point).Length() >= maxDistance) return nullptr;
  for (const std::unique_ptr<HOMLayoutPath>& path : paths_) {
    if (path->HasWaypoint(*nearest)) return path.get();
  }
  return nullptr;
}

// After this call RebuildPathSplines with the same waypoint no longer finds the changed paths,
// since they do not hold it any more; rebuild them one by one or pass null. With kDelete a path
// given by the caller may be gone on return.
void HOMLayout::RemoveWaypointFromPaths(const HOMLayoutWaypoint* waypoint, HOMLayoutPath* path, ShortPaths shortPaths) {
  std::vector<HOMLayoutPath*> from;
  if (path) {
    from.push_back(path);
  } else {
    // The paths are copied into a separate list first, because RemovePath below erases from paths_
    // and would upset a loop running over it.
    CollectPaths(waypoint, from);
  }
  for (HOMLayoutPath* each : from) {
    each->points.erase(std::remove(each->points.begin(), each->points.end(), waypoint), each->points.end());
    if (shortPaths == ShortPaths::kDelete && each->points.size() < 2) RemovePath(each, Removal::kDelete);
  }
}

// Has to run after a change to a path's points, linear or closed, since the curve takes them over
// just here. Fewer than two points drop the spline, which the other methods read as having no
// curve.
void HOMLayout::RebuildPathSpline(HOMLayoutPath* path) {
  if (!path) return;
  if (path->points.size() < 2) {
    path->spline.reset();
    return;
  }
  if (!path->spline) path->spline = std::make_unique<math::SplineCache2D>(kSplineSampleSpacing);
  math::SplineCache2D& spline = *path->spline;
  spline.kind = path->linear ? math::SPLINE_LINEAR : math::SPLINE_CATMULL_ROM;
  spline.closed = path->closed;
  // Without emptying it first, a reused spline would run through its old nodes before the new
  // ones.
  spline.Clear();
  spline.ClearCache();
  // The nodes take the stored pos, not GetPos, so the curve does not follow a linked item that
  // carries its waypoints.
  for (const HOMLayoutWaypoint* point : path->points) spline.AddNode(point->pos);
}

// Gathers the paths first and then rebuilds each, so it reaches those that hold the waypoint at
// the time of the call.
void HOMLayout::RebuildPathSplines(const HOMLayoutWaypoint* waypoint) {
  std::vector<HOMLayoutPath*> through;
  CollectPaths(waypoint, through);
  for (HOMLayoutPath* path : through) RebuildPathSpline(path);
}

void HOMLayout::RemovePath(HOMLayoutPath* path, Removal removal) { EraseOwned(paths_, path, removal); }

void HOMLayout::ClearPaths() { paths_.clear(); }

// ---- volumes ----

HOMLayoutVolume* HOMLayout::AddVolume(const Vec2& cornerA, const Vec2& cornerB, int32_t type) {
  volumes_.push_back(std::make_unique<HOMLayoutVolume>());
  HOMLayoutVolume* volume = volumes_.back().get();
  // Sorting each axis lets a volume be spanned from any corner: (0.6, 0.2) and (0.3, 0.5) give min
  // (0.3, 0.2) and max (0.6, 0.5). The tests and clamps rely on it; with min above max, Contains
  // would hold for no point.
  volume->min = Vec2(std::min(cornerA.x, cornerB.x), std::min(cornerA.y, cornerB.y));
  volume->max = Vec2(std::max(cornerA.x, cornerB.x), std::max(cornerA.y, cornerB.y));
  volume->type = type;
  return volume;
}

int HOMLayout::CollectVolumes(std::vector<HOMLayoutVolume*>& list, int32_t type) const {
  int count = 0;
  for (const std::unique_ptr<HOMLayoutVolume>& volume : volumes_) {
    // A negative type takes the volumes of every type. The list is appended to, so callers that
    // want just this result pass an empty one.
    if (type >= 0 && volume->type != type) continue;
    list.push_back(volume.get());
    ++count;
  }
  return count;
}

bool HOMLayout::IsPointInVolume(const Vec2& point, int32_t type) const {
  std::vector<HOMLayoutVolume*> volumes;
  CollectVolumes(volumes, type);
  return std::any_of(volumes.begin(), volumes.end(), [&point](const HOMLayoutVolume* v) { return v->Contains(point); });
}

// The rectangle has to fit into a single volume; two adjoining volumes that cover it only together
// do not count.
bool HOMLayout::IsRectInVolume(const Vec2& from, const Vec2& to, int32_t type) const {
  std::vector<HOMLayoutVolume*> volumes;
  return CollectVolumesForRect(from, to, type, RectTest::kInside, volumes) > 0;
}

int HOMLayout::CollectVolumesAt(const Vec2& point, int32_t type, std::vector<HOMLayoutVolume*>& list,
                                VolumeEdges edges) const {
  std::vector<HOMLayoutVolume*> ofType;
  CollectVolumes(ofType, type);
  // An edge hit ends the search with just the first such volume, even if others contain the point,
  // and the point may lie slightly outside it. Without an edge hit the ordinary search for
  // containing volumes follows.
  if (edges == VolumeEdges::kPrefer) {
    for (HOMLayoutVolume* volume : ofType) {
      if (!volume->IsNearEdge(point)) continue;
      list.push_back(volume);
      return 1;
    }
  }
  int count = 0;
  for (HOMLayoutVolume* volume : ofType) {
    if (!volume->Contains(point)) continue;
    list.push_back(volume);
    ++count;
  }
  return count;
}

int HOMLayout::CollectVolumesForRect(const Vec2& from, const Vec2& to, int32_t type, RectTest test,
                                     std::vector<HOMLayoutVolume*>& list) const {
  std::vector<HOMLayoutVolume*> ofType;
  CollectVolumes(ofType, type);
  int count = 0;
  for (HOMLayoutVolume* volume : ofType) {
    if (!volume->TestRect(from, to, test)) continue;
    list.push_back(volume);
    ++count;
  }
  return count;
}

// Treats the item as the rectangle from its absolute position to that plus its size and leaves the
// decision to ClampRectToVolumes, which works on a local copy; the item itself changes just with
// kMove.
bool HOMLayout::ClampItemToVolumes(HOMItem* item, int32_t type, ClampMode mode, Vec2* offset) {
  if (volumes_.empty() || !item) return false;
  Vec2 position = item->GetPosition(Placement::kAbsolute);
  if (!ClampRectToVolumes(&position, item->GetSize(), type, mode, offset)) return false;
  if (mode == ClampMode::kMove) item->SetPosition(position, Placement::kAbsolute);
  return true;
}

bool HOMLayout::ClampRectToVolumes(Vec2* position, const Vec2& size, int32_t type, ClampMode mode, Vec2* offset) const {
  if (volumes_.empty() || !position) return false;
  const Vec2 pos = *position;
  const Vec2 end = pos + size;
  if (IsRectInVolume(pos, end, type)) return false;
  // With no move to make and no offset to fill, the shortest move need not be worked out.
  if (mode == ClampMode::kQueryOnly && !offset) return true;
  std::vector<HOMLayoutVolume*> ofType;
  CollectVolumes(ofType, type);
  const Vec2 bestOffset = SmallestVolumeOffset(ofType, [&](const HOMLayoutVolume& volume) {
    Vec2 candidate = pos;
    // Each axis is shifted by itself and just as far as needed. On x, a volume 0.2 to 0.6 and a
    // rectangle at 0.5 with width 0.2 end at 0.7, so x becomes 0.4, a move of -0.1. The min side
    // is tested first, so a rectangle that sticks out on both sides lines up with min.
    if (pos.x < volume.min.x) {
      candidate.x = volume.min.x;
    } else if (end.x > volume.max.x) {
      candidate.x = pos.x + (volume.max.x - end.x);
    }
    if (pos.y < volume.min.y) {
      candidate.y = volume.min.y;
    } else if (end.y > volume.max.y) {
      candidate.y = pos.y + (volume.max.y - end.y);
    }
    return candidate - pos;
  });
  // A zero move also comes back when there is no volume of the type; position and offset then keep
  // their values.
  if (SquaredLength(bestOffset) <= 0.0f) return false;
  if (mode == ClampMode::kMove) *position = pos + bestOffset;
  if (offset) *offset = bestOffset;
  return true;
}

// Returns false for a point that already lies in a volume of the type, edges included, and leaves
// offset untouched then.
bool HOMLayout::ClampPointToVolumes(Vec2* point, int32_t type, ClampMode mode, Vec2* offset) const {
  if (volumes_.empty() || !point || IsPointInVolume(*point, type)) return false;
  if (mode == ClampMode::kQueryOnly && !offset) return true;
  std::vector<HOMLayoutVolume*> ofType;
  CollectVolumes(ofType, type);
  const Vec2 at = *point;
  const Vec2 bestOffset = SmallestVolumeOffset(ofType, [&at](const HOMLayoutVolume& volume) {
    // Clamping each coordinate gives the volume's point nearest to this one: (0.7, 0.3) against a
    // volume from (0.2, 0.1) to (0.6, 0.5) lands on (0.6, 0.3), a move of (-0.1, 0).
    return Vec2(std::min(std::max(at.x, volume.min.x), volume.max.x),
                std::min(std::max(at.y, volume.min.y), volume.max.y)) -
           at;
  });
  if (SquaredLength(bestOffset) <= 0.0f) return false;
  if (mode == ClampMode::kMove) *point += bestOffset;
  if (offset) *offset = bestOffset;
  return true;
}

void HOMLayout::RemoveVolume(HOMLayoutVolume* volume, Removal removal) { EraseOwned(volumes_, volume, removal); }

void HOMLayout::ClearVolumes() { volumes_.clear(); }

// ---- drawing ----

uint32_t HOMLayout::TypeColour(int32_t type) {
  // Counted from the table, so a colour added there is picked up here. With nine entries, types 0
  // to 8 have their own colour and negative or higher ones are opaque white.
  constexpr int32_t kKnown = static_cast<int32_t>(sizeof(kTypeColours) / sizeof(kTypeColours[0]));
  return type >= 0 && type < kKnown ? kTypeColours[type] : 0xFFFFFFFFu;
}

const char* HOMLayout::GetAlignmentName(int32_t alignment) { return alignment == 1 ? "bottomcenter" : "middle"; }

std::string HOMLayout::DescribeWaypoint(const HOMLayoutWaypoint& waypoint) {
  // The type is shown one higher than stored, so type 0 reads T:1, while the layer and customType
  // appear as they are.
  return FormatString("UID: %i\n  A:%s\n  T:%i L:%i CT:%i", waypoint.uid, GetAlignmentName(waypoint.alignment),
                      waypoint.type + 1, waypoint.layer, waypoint.customType);
}

void HOMLayout::RenderDebug(const Vec2& origin, float scale) {
  dd::DDMan& dd = dd::DDMan::Instance();
  Font* font = FontManager::Instance().GetDefaultFont();
  for (const std::unique_ptr<HOMLayoutVolume>& volume : volumes_) {
    const uint32_t colour = TypeColour(volume->type);
    dd.AddBox2D((volume->min - origin) * scale, (volume->max - origin) * scale, colour, false);
    if (font) {
      font->DrawText(FormatString("%d", volume->type), (volume->min + volume->max) * 0.5f, Vec2(1.0f, 0.1f), 0, colour);
    }
  }
  RenderLinks();
  for (const std::unique_ptr<HOMLayoutPath>& path : paths_) {
    if (path->spline) dd.AddSpline2(path->spline.get(), kPathColour, false, Vec2(), 1.0f);
  }
  // The two calls bracket the loop and have to stay paired; a return added between them would skip
  // EndIteration.
  waypoints_.BeginIteration();
  for (const HOMLayoutWaypoint* waypoint : waypoints_) RenderWaypoint(*waypoint, origin, scale);
  waypoints_.EndIteration();
  if (editor_) editor_->RenderOverLayout(origin, scale);
}

void HOMLayout::RenderLinks() {
  dd::DDMan& dd = dd::DDMan::Instance();
  // The highlight, the crossing test and the arrows need an open editor; without one each link
  // keeps its plain colour.
  const HOMLayoutLink* nearMouse = editor_ ? FindLinkNear(MouseAt(), 0.0f) : nullptr;
  const bool arrows = editor_ && editor_->ShowsLinkArrows();
  const Vec2 tagShift(2.0f / kGeometryRefWidth, 2.0f / kGeometryRefHeight);
  for (const std::unique_ptr<HOMLayoutLink>& link : links_) {
    uint32_t colour = link->oneWay ? kOneWayLinkColour : kLinkColour;
    if (link.get() == nearMouse) {
      colour = link->oneWay ? kNearOneWayLinkColour : kNearLinkColour;
    } else if (editor_) {
      // Compares the link with every other one, so the cost grows with the square of the number of
      // links, but just while the editor is open. The link nearest the mouse skips the test and
      // keeps its highlight.
      const bool crosses = std::any_of(links_.begin(), links_.end(), [&link](const std::unique_ptr<HOMLayoutLink>& other) {
        return other != link && LinksCross(*link, *other);
      });
      if (crosses) colour = link->oneWay ? kCrossingOneWayLinkColour : kCrossingLinkColour;
    }
    const Vec2 from = link->from->GetPos();
    const Vec2 to = link->to->GetPos();
    dd.AddLine2D(from, to, colour, arrows);
    // A tagged link gets two more lines, shifted by two reference pixels along x and along y,
    // which makes it look thicker.
    if (!link->tagged) continue;
    dd.AddLine2D(from + Vec2(tagShift.x, 0.0f), to + Vec2(tagShift.x, 0.0f), colour, arrows);
    dd.AddLine2D(from + Vec2(0.0f, tagShift.y), to + Vec2(0.0f, tagShift.y), colour, arrows);
  }
}

void HOMLayout::RenderWaypoint(const HOMLayoutWaypoint& waypoint, const Vec2& origin, float scale) const {
  dd::DDMan& dd = dd::DDMan::Instance();
  const uint32_t colour = TypeColour(waypoint.type);
  // Uses the stored pos, so the box stays at the authored place and the displacement line below
  // leads from it to where a linked item has carried the waypoint.
  const Vec2 at = (waypoint.pos - origin) * scale;
  const Vec2 box(5.0f / kGeometryRefWidth, 5.0f / kGeometryRefHeight);
  dd.AddBox2D(at - box, at + box, colour, false);
  const float radians = waypoint.rot * 3.14159265f / 180.0f;
  const Vec2 heading(std::cos(radians) * 25.0f / kGeometryRefWidth, std::sin(radians) * 25.0f / kGeometryRefHeight);
  dd.AddLine2D(at, at + heading, colour, false);
  const Vec2 displacement = GetWaypointDisplacement(&waypoint);
  if (FindLinkedItem(&waypoint) && !editor_) dd.AddLine2D(at, at + displacement, kDisplacementColour, true);
  if (waypoint.radius > 0.00001f) {
    // Keeps the type's colour and swaps its opacity for 0x64, so 0xFFFF0000 becomes 0x64FF0000 and
    // the circle is fainter than the box.
    dd.AddCircle2D(at, waypoint.radius, (colour & 0x00FFFFFFu) | 0x64000000u, false, Vec2(1.0f, 1.0f));
  }
  if (Font* font = FontManager::Instance().GetDefaultFont()) {
    font->DrawText(DescribeWaypoint(waypoint), at - Vec2(0.0f, 0.02f), Vec2(1.0f, 0.1f), 0, colour);
  }
}

}  // namespace hom
