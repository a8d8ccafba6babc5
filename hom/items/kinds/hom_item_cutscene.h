#pragma once

#include <functional>
#include <memory>

#include "hom/items/hom_item.h"

namespace hom {

class HOMRoom;

// The scene item that plays a cutscene over a room, placed by the START_CUTSCENE action. The
// item kind fills the maker at start-up; the system options' shutdown empties it. Main thread
// only.
class HOMItemCutscene : public HOMItem {
 public:
  using Maker = std::function<std::unique_ptr<HOMItemCutscene>(HOMRoom* room)>;

  // An empty maker empties the slot.
  static void SetMaker(Maker maker);
  // A new cutscene item for the room, not yet initialised; null while no maker is in place.
  static std::unique_ptr<HOMItemCutscene> Create(HOMRoom* room);

  explicit HOMItemCutscene(HOMRoom* room) : HOMItem(room) {}
};

}  // namespace hom
