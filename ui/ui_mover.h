#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/math_counter.h"

namespace ui {

class UIWidget;

// A timed change applied to one widget (an image, a fade, a hide, a move, a particle effect).
// Movers sit in their widget's queue, which owns them; only the first one runs, once per widget
// update: its delay counts down, then its duration, each update applying Step; when the
// duration runs out the finish actions run (the end event through the console, then the
// completion callback) and, for a mover removed when finished, it is done. The widget deletes a
// done mover on its next update. A stopped mover never runs its finish actions. An instant
// mover (duration 0 or less) finishes as soon as its delay has run out.
// Main thread only.
class UIMover {
 public:
  using CompletionCallback = std::function<void(UIMover* mover)>;

  UIMover(UIWidget* widget, float delay, float duration, bool removeWhenFinished);
  virtual ~UIMover();
  UIMover(const UIMover&) = delete;
  UIMover& operator=(const UIMover&) = delete;

  // The delay, then the steps and the duration, then the finish actions.
  virtual void Update(float dt);
  // Before and after the widget draws, while this mover is its first.
  virtual void PreRender() {}
  virtual void Render() {}
  // While any queued mover answers true the widget ignores presses and releases.
  virtual bool BlocksInput() const { return true; }
  // Nothing when stopped; otherwise done when removed when finished, the end event, the
  // completion callback.
  virtual void OnFinish();
  // Applies the effect for the current progress.
  virtual void Step(float dt) = 0;

  // The duration's completed fraction, 0 to 1 (1 for a duration of 0.00001 or less).
  float GetProgress() const { return duration_.GetProgress(); }
  // Runs the duration out and sets the stopped flag: done on the next update, without finish
  // actions.
  void Stop();

  UIWidget* GetTarget() const { return target_; }
  const std::string& GetEndEvent() const { return endEvent_; }
  void SetEndEvent(const std::string& text) { endEvent_ = text; }
  void SetCompletionCallback(CompletionCallback callback) { completion_ = std::move(callback); }
  const math::Counter& GetDuration() const { return duration_; }
  const math::Counter& GetDelay() const { return delay_; }
  bool IsDone() const { return done_; }
  bool IsStopped() const { return stopped_; }
  bool IsInstant() const { return instant_; }
  bool IsRemovedWhenFinished() const { return removeWhenFinished_; }
  bool IsRunningEndEvent() const { return runningEndEvent_; }
  bool GetDrawText() const { return drawText_; }
  void SetDrawText(bool on) { drawText_ = on; }
  bool GetDrawImages() const { return drawImages_; }
  void SetDrawImages(bool on) { drawImages_ = on; }

 protected:
  void SetDone(bool on) { done_ = on; }
  void SetStopped(bool on) { stopped_ = on; }

 private:
  UIWidget* target_;
  std::string endEvent_;
  math::Counter duration_;
  math::Counter delay_;
  bool removeWhenFinished_;
  bool stopped_ = false;
  bool instant_;
  bool done_ = false;
  bool runningEndEvent_ = false;
  CompletionCallback completion_;
  bool drawText_ = true;
  bool drawImages_ = true;
};

}  // namespace ui
