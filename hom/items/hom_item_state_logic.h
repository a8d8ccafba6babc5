#pragma once

namespace hom {

class HOMItem;
class HOMRoom;
struct ItemInfo;
enum class ClickThrough;

// How the drop logic treats a pair: only tested, or applied with or without failure messages.
enum class DropMode { kWithMessages = 0, kQuiet = 3, kTestOnly = 4 };

// What item states do with a held item and a dropped item. The state logic fills the slot at
// start-up; the system options' shutdown empties it. Main thread only.
class HOMItemStateLogic {
 public:
  virtual ~HOMItemStateLogic() = default;

  // The held item applied to the scene item; true when the logic handled it.
  virtual bool ApplyHeldItem(const ItemInfo* held, HOMItem* item, HOMRoom& room, ClickThrough through) = 0;
  // The dropped item let go on the target; true when the logic handled (or, testing, accepts) it.
  virtual bool Drop(HOMItem* dropped, HOMItem* target, HOMRoom& room, DropMode mode) = 0;

  // Null while none is installed; the slot does not own it.
  static HOMItemStateLogic* Instance();
  static void Install(HOMItemStateLogic* logic);
};

}  // namespace hom
