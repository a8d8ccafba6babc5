#pragma once

#include <vector>

#include "core/vec.h"
#include "hom/scene_refs.h"

namespace hom {

class HOMItem;
class HOMMinigameUIBase;

// The moving zoom view a UI kind can add: of the room's "zoom" items, the draggable ones are
// made active and the first other one is the zoom layer, which follows the mouse inside the
// game's play area once the holder has started the game — jumping to the cursor at first, then
// moving at kZoomLayerSpeed screen units per second.
//
// Ownership: the owner UI owns this part; the room's items are held weakly. Main thread only.
class HOMZoomUIObj {
 public:
  static constexpr float kZoomLayerSpeed = 3.0f;

  HOMZoomUIObj() = default;
  virtual ~HOMZoomUIObj() = default;
  HOMZoomUIObj(const HOMZoomUIObj&) = delete;
  HOMZoomUIObj& operator=(const HOMZoomUIObj&) = delete;

  // Finds the zoom items of the UI's room; called after every Setup of the UI.
  virtual void Setup(HOMMinigameUIBase* ui);
  virtual void Update(float dt);

  HOMItem* GetLayer() const { return layer_.Get(); }
  const Vec2& GetTarget() const { return target_; }
  bool HasStarted() const { return started_; }
  size_t GetItemCount() const { return items_.size(); }

 private:
  HOMMinigameUIBase* owner_ = nullptr;
  Vec2 target_{0.0f, 0.0f};
  bool started_ = false;
  std::vector<ItemRef> items_;
  ItemRef layer_;
};

}  // namespace hom
