#pragma once

#include <string>

namespace hom {

class HOMItem;
struct ItemStateInfo;

// The item-state controller of a scene item: which record of the item state table the item is
// in. Made by its item on first use and owned by it. Main thread only.
class HOMItemState {
 public:
  explicit HOMItemState(HOMItem& owner);
  HOMItemState(const HOMItemState&) = delete;
  HOMItemState& operator=(const HOMItemState&) = delete;

  // Enters the state of that name; a name the item state table lacks is logged and changes
  // nothing.
  void SetState(const std::string& name, int flag);
  // The current state's name; empty before the first state.
  const std::string& GetStateName() const;
  // The current state's record, or null.
  const ItemStateInfo* GetRecord() const { return record_; }
  // The item's rotation goes to the state instead of the item.
  void SetRotation(float degrees) { rotation_ = degrees; }
  float GetRotation() const { return rotation_; }
  // The keyword refresh asks for the state's keywords to be checked again.
  void MarkForRefresh() { refreshMarked_ = true; }
  bool IsMarkedForRefresh() const { return refreshMarked_; }

 private:
  HOMItem& owner_;
  const ItemStateInfo* record_ = nullptr;
  float rotation_ = 0.0f;
  bool refreshMarked_ = false;
};

}  // namespace hom
