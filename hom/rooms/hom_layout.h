#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"

namespace hom {

class HOMRoom;
struct LayoutItemLinkInfo;

// A volume of a layout: its first corner and its second corner.
struct LayoutVolume {
  Vec2 first;
  Vec2 second;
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
  // Appends the volumes of that index; a layout without volumes appends none.
  virtual void CollectVolumes(int /*index*/, std::vector<LayoutVolume>& /*out*/) const {}
};

}  // namespace hom
