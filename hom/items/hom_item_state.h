#pragma once

#include <string>

#include "core/vec.h"

namespace hom {

class HOMItem;
struct ItemStateInfo;

// The item-state controller of a scene item: which record of the item state table the item is
// in. Made by its item on first use and owned by it; the state logic derives from it. Main
// thread only.
class HOMItemState {
 public:
  explicit HOMItemState(HOMItem& owner);
  virtual ~HOMItemState() = default;
  HOMItemState(const HOMItemState&) = delete;
  HOMItemState& operator=(const HOMItemState&) = delete;

  // Enters the state of that name; a name the item state table lacks is logged and changes
  // nothing.
  void SetState(const std::string& name, int flag);
  // The current record's name; empty before the first state.
  const std::string& GetStateName() const;
  // The current state's record, or null.
  virtual const ItemStateInfo* GetRecord() const { return record_; }
  // A left click at the screen point: the state's OnLeftClick actions run, then its LeftClick
  // state is entered when it names one.
  virtual void Click(const Vec2& point);
  // What the item state store keeps of the state, and taking it back: the state's name.
  virtual std::string GetSaveText() const { return GetStateName(); }
  virtual void RestoreState(const std::string& text) { SetState(text, 0); }
  // While the state drags its item itself: true, with the drag's movement not yet applied. The
  // plain state drags nothing.
  virtual bool GetDragOffset(Vec2* /*offset*/) const { return false; }
  // The item's rotation goes to the state instead of the item.
  void SetRotation(float degrees) { rotation_ = degrees; }
  float GetRotation() const { return rotation_; }
  // Whether the current state is flagged correct.
  bool IsCorrect() const;
  // Whether the item lies in the room layout volume its state calls correct. The layout's
  // volumes come with the dragging states; until then no item lies in one.
  virtual bool IsInCorrectVolume() const { return false; }
  // Whether the current state names a correct volume, and its index among the layout's volumes.
  virtual bool HasCorrectVolume() const { return false; }
  virtual int GetCorrectVolume() const { return -1; }
  // Whether the item's rectangle lies in the layout volume of that 1-based number.
  virtual bool IsInVolume(int /*volume*/) const { return false; }
  // A dropped item is not tried on what lies under it while its state blocks drops; it lands at
  // the state's snap point when it has one.
  virtual bool BlocksDrop() const { return false; }
  virtual bool GetSnapPoint(Vec2* /*point*/) const { return false; }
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
