#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/math_counter.h"
#include "core/meta_factory.h"
#include "core/vec.h"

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

// Gives a new mover its end event and appends it to the widget's queue, which owns it from then
// on. The creators of every kind go through it.
void QueueMover(UIWidget* widget, UIMover* mover, const std::string& endEvent);

// Sets the widget's normal-state image when its delay has run out: an instant mover, removed
// when finished.
class UISetImage : public UIMover {
 public:
  UISetImage(UIWidget* widget, float delay, const std::string& imageName);
  // The new mover, already queued on the widget; null without a widget.
  static UISetImage* Create(UIWidget* widget, float delay, const std::string& imageName,
                            const std::string& endEvent = "");
  void OnFinish() override;
  void Step(float /*dt*/) override {}

 private:
  std::string imageName_;
};

// Fades the widget's alpha from one value to another, keeping its red, green and blue; removed
// when finished.
class UIXFade : public UIMover {
 public:
  UIXFade(Vec2 alphas, UIWidget* widget, float delay, float duration);
  // alphas: the start and the end alpha.
  static UIXFade* Create(Vec2 alphas, UIWidget* widget, float delay, float duration,
                         const std::string& endEvent = "");
  void OnFinish() override;
  void Step(float dt) override;

 private:
  void SetColour(const Vec4& colour);

  Vec4 start_;
  Vec4 end_;
};

// Hides the widget at once; it runs no end event nor callback.
class UIHide : public UIMover {
 public:
  explicit UIHide(UIWidget* widget);
  static UIHide* Create(UIWidget* widget);
  void OnFinish() override;
  void Step(float /*dt*/) override {}
};

// Moves the widget (relative to its parent) from one position to another; with no duration it
// jumps to the end. Removed when finished.
class UIMove : public UIMover {
 public:
  UIMove(Vec2 from, Vec2 to, UIWidget* widget, float delay, float duration);
  // positions: the start and the end position.
  static UIMove* Create(const Vec2 (&positions)[2], UIWidget* widget, float delay, float duration,
                        const std::string& endEvent = "");
  void OnFinish() override;
  void Step(float dt) override;

 private:
  Vec2 from_;
  Vec2 to_;
};

// What a mover built by kind name is given; each kind reads its own fields.
struct UIMoverParams {
  float delay = 0.0f;
  float duration = 0.0f;
  std::string endEvent;
  std::string imageName;     // "set_image"
  Vec2 alphas;               // "xfade": start and end alpha
  Vec2 from;                 // "move"
  Vec2 to;                   // "move"
  std::string particleFile;  // "part", "part_zoom"
  bool zoomIn = false;       // "part_zoom"
};

// The movers by kind name (case ignored): "set_image", "xfade", "hide" and "move" are
// registered here; the particle kinds "part" and "part_zoom" belong to the effects library,
// which registers them at start-up. A creator answers the new mover already queued on the
// widget, or null without a widget. Main thread only.
class UIMoverFactory : public num::MetaFactory2<UIMover, UIWidget*, const UIMoverParams&> {
 public:
  static UIMoverFactory& Instance();

 private:
  UIMoverFactory();
};

}  // namespace ui
