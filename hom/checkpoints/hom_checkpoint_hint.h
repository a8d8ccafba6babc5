#pragma once

#include <vector>

namespace hom {

class HOMItem;
class HOMRoom;

// The items of a room that the current checkpoint's hints point at, asked by the room's hint
// button before its own choice. The checkpoint hints fill the slot at start-up; the system
// options' shutdown empties it. Main thread only.
class HOMCheckpointHint {
 public:
  virtual ~HOMCheckpointHint() = default;

  // Appends the room's designated items to out; the number appended.
  virtual int CollectItems(std::vector<HOMItem*>& out, HOMRoom& room) = 0;

  // Null while none is installed; the slot does not own it.
  static HOMCheckpointHint* Instance();
  static void Install(HOMCheckpointHint* hint);
};

}  // namespace hom
