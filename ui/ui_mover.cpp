#include "ui/ui_mover.h"

#include "ui/console.h"

namespace ui {

UIMover::UIMover(UIWidget* widget, float delay, float duration, bool removeWhenFinished)
    : target_(widget),
      duration_(duration),
      delay_(delay),
      removeWhenFinished_(removeWhenFinished),
      instant_(duration <= 0.0f) {}

UIMover::~UIMover() = default;

void UIMover::Update(float dt) {
  if (!delay_.IsDone()) {
    delay_.Update(dt);
    return;
  }
  if (instant_) {
    OnFinish();
    done_ = true;
    return;
  }
  done_ = duration_.IsDone() && delay_.IsDone();
  Step(dt);
  if (duration_.duration > 0.0f) {
    duration_.Update(dt);
    if (duration_.IsDone() && !stopped_) OnFinish();
  }
}

void UIMover::OnFinish() {
  if (stopped_) return;
  if (removeWhenFinished_) done_ = true;
  if (!endEvent_.empty()) {
    runningEndEvent_ = true;
    console::Console::Instance().Execute(endEvent_);
    runningEndEvent_ = false;
  }
  if (completion_) completion_(this);
}

void UIMover::Stop() {
  duration_.remaining = -1.0f;
  stopped_ = true;
}

}  // namespace ui
