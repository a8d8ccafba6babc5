#pragma once

#include "core/vec.h"

namespace hom {

class HOMItem;

// One step of a mini-game's play-one-after-another queue: the game starts the first step, updates
// and draws it until it reports done, ends and deletes it, then starts the next. The step kinds
// come with the mini-game item handles. Main thread only.
class HOMMinigameQueuedStep {
 public:
  HOMMinigameQueuedStep() = default;
  virtual ~HOMMinigameQueuedStep() = default;
  HOMMinigameQueuedStep(const HOMMinigameQueuedStep&) = delete;
  HOMMinigameQueuedStep& operator=(const HOMMinigameQueuedStep&) = delete;

  virtual void Start() = 0;
  virtual void End() = 0;
  // Whether the step is done.
  virtual bool Update(float dt) = 0;
  virtual void Render(const Vec2& /*origin*/, float /*scale*/) {}
  virtual void RenderOver(const Vec2& /*origin*/, float /*scale*/) {}
  virtual bool IsBusy() const { return true; }
  // Whether the step moves or shows the item.
  virtual bool UsesItem(const HOMItem* /*item*/) const { return false; }
};

}  // namespace hom
