#include "hom/transitions/hom_transition.h"

#include "hom/items/hom_item.h"

namespace hom {

HOMItemTransition::HOMItemTransition(HOMItem* item, HOMRoom* room) : item_(item), room_(room), info_(nullptr) {}

HOMItemTransition::HOMItemTransition(const ItemInfo* info, HOMRoom* room) : item_(nullptr), room_(room), info_(info) {}

HOMItemTransition::~HOMItemTransition() = default;

void HOMItemTransition::Tick(float dt) {
  timer_.Update(dt);
  if (timer_.IsDone()) Arrive();
}

void HOMItemTransition::Finish() {
  if (finished_) return;
  timer_.remaining = -1.0f;
  Arrive();
}

void HOMItemTransition::ArriveQuietly() {
  if (finished_) return;
  OnArrive();
  finished_ = true;
}

void HOMItemTransition::HideItem() {
  // SetVisible hides without notifying (the room refreshes the item) and records the change.
  if (item_) item_->SetVisible(false);
}

void HOMItemTransition::Arrive() {
  OnArrive();
  // Finished before the callback runs: a callback that finishes transitions (FinishAll) must not
  // deliver this one a second time.
  finished_ = true;
  if (callback_) callback_(this, callbackData_);
}

}  // namespace hom
