#pragma once

namespace hom {

// The held item: the inventory item or scene item the pointer carries, and the one routine
// that picks the scene item under a point. The system options' CreateDragItem makes it. Main
// thread only.
class HOMDragItem {
 public:
  HOMDragItem() = default;
  virtual ~HOMDragItem() = default;
  HOMDragItem(const HOMDragItem&) = delete;
  HOMDragItem& operator=(const HOMDragItem&) = delete;
};

}  // namespace hom
