#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"

#include "core/vec.h"

namespace hom {

class HOMRoom;
struct LayoutItemLinkInfo;

// A point of a layout's waypoint network; its links name the waypoints one may go on to. The
// layout owns its waypoints.
struct HOMLayoutWaypoint {
  Vec2 position;
  // 1 puts an object standing on the waypoint (bottom centre); anything else centres it.
  int alignment = 0;
  std::vector<HOMLayoutWaypoint*> links;

  // The top-left corner of an object of that size placed on the waypoint.
  Vec2 GetAlignedPos(const Vec2& size) const;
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
  // Every waypoint of the layout, of any type.
  virtual const std::vector<HOMLayoutWaypoint*>& GetWaypoints() const = 0;
  // Whether some volume of the type (every type when negative) holds the whole rectangle from
  // one corner to the other, edges included.
  virtual bool IsRectInVolume(const Vec2& from, const Vec2& to, int type) const = 0;
};

}  // namespace hom
