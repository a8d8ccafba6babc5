#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"

namespace hom {

class HOMRoom;
struct LayoutItemLinkInfo;

// A point of a room's layout that items and sprites move to; its links name the waypoints one
// may go on to. The layout owns its waypoints.
struct HOMLayoutWaypoint {
  // How an object stands on the waypoint: on its bottom centre, or centred on it.
  enum class Alignment { kCentre = 0, kBottom = 1 };

  int uid = -1;
  int type = 0;
  Vec2 position;
  // The draw layer an item placed on it takes.
  int layer = 0;
  Alignment alignment = Alignment::kCentre;
  std::vector<HOMLayoutWaypoint*> links;

  // The top-left corner of an object of that size standing on the waypoint.
  Vec2 GetAlignedPos(const Vec2& size) const;
};

// A volume of a layout: its first corner, its second corner and its volume index (-1 when the
// layout gives none).
struct LayoutVolume {
  Vec2 first;
  Vec2 second;
  int index = -1;
};

// A path of a layout along which items are dragged: a curve through some of the layout's
// waypoints. A place on it is a parameter from 0 at its start to 1 at its end. The layout owns
// its paths.
class HOMLayoutPath {
 public:
  virtual ~HOMLayoutPath() = default;
  virtual bool HasWaypoint(const HOMLayoutWaypoint& waypoint) const = 0;
  // The parameter of the point's projection on the path; false when the point lies too far
  // beside the path for a projection.
  virtual bool Project(const Vec2& point, float* parameter) const = 0;
  // The parameter of the path's point nearest to the point; false when none lies within radius.
  virtual bool FindClosest(const Vec2& point, float radius, float* parameter) const = 0;
  // The parameter of the path's point nearest to the point among the parameters from..to (kept
  // within 0..1).
  virtual float FindClosestBetween(const Vec2& point, float from, float to) const = 0;
  virtual Vec2 GetPoint(float parameter) const = 0;
  // The path's waypoint nearest to the point; null for a path through none.
  virtual const HOMLayoutWaypoint* FindNearestWaypoint(const Vec2& point) const = 0;
};

// A room's layout of waypoints, volumes and placed items ("layouts/*.lua"), owned by its room.
// The mini-games fill the maker at start-up; the system options' shutdown empties it. Main thread
// only.
class HOMLayout {
 public:
  using Maker = std::function<std::unique_ptr<HOMLayout>(HOMRoom& room)>;

  // An empty maker empties the slot.
  static void SetMaker(Maker maker);
  // A new layout for the room; null while no maker is in place.
  static std::unique_ptr<HOMLayout> Create(HOMRoom& room);

  HOMLayout() = default;
  virtual ~HOMLayout() = default;
  HOMLayout(const HOMLayout&) = delete;
  HOMLayout& operator=(const HOMLayout&) = delete;

  // Reads the layout file; false when it does not load.
  virtual bool Load(const std::string& path) = 0;
  // Takes the items the layout placed out of the room.
  virtual void RemoveAllLayeredItems() = 0;
  // Ties the layout's waypoints to the room items the record names.
  virtual void ApplyItemLinks(const LayoutItemLinkInfo& links) = 0;
  // Every waypoint of the layout, of any type, in layout order; a layout kind without waypoints
  // has none.
  virtual const std::vector<HOMLayoutWaypoint*>& GetWaypoints() const;
  // The waypoint with that uid, null for none.
  const HOMLayoutWaypoint* FindWaypoint(int uid) const;
  // Appends the waypoints of the type (all for a negative type) in layout order; answers how
  // many were appended.
  int CollectWaypoints(std::vector<const HOMLayoutWaypoint*>& list, int type) const;
  // Appends the volumes of that index (every volume for a negative index); a layout without
  // volumes appends none.
  virtual void CollectVolumes(int /*index*/, std::vector<LayoutVolume>& /*out*/) const {}
  // Whether some volume of the index (any for a negative index) holds the whole rectangle from
  // one corner to the other, edges included.
  bool IsRectInVolume(const Vec2& from, const Vec2& to, int index) const;
  // The indices of the volumes that hold the whole rectangle, each once, in layout order.
  std::vector<int> CollectVolumeIndicesHolding(const Vec2& from, const Vec2& to) const;
  // Moves the top-left position of a rectangle of that size into a volume of the index (the one
  // it needs to move least for) unless one holds it already; false when the layout has no volume
  // of that index.
  bool KeepRectInVolume(Vec2* position, const Vec2& size, int index) const;

  // Paths: the one nearest to the point within the radius, null for none; the waypoint lying at
  // the point, null for none; the paths through a waypoint, appended in layout order. A layout
  // kind without paths has none.
  virtual const HOMLayoutPath* FindNearestPath(const Vec2& /*point*/, float /*radius*/) const { return nullptr; }
  virtual const HOMLayoutWaypoint* FindWaypointAt(const Vec2& /*point*/) const { return nullptr; }
  virtual void CollectPaths(const HOMLayoutWaypoint& /*waypoint*/, std::vector<const HOMLayoutPath*>& /*out*/) const {}
  // The developer drawing of the layout over the room at its scroll offset and scale.
  virtual void RenderDebug(const Vec2& /*offset*/, float /*scale*/) const {}
};

}  // namespace hom
