/*
 * Runs timed effects on a widget: a shared base counts down a delay and a duration, and subclasses
 * supply the per-update step and the final state. Creation goes through one template that builds
 * the mover, gives it its end event and hands it to the widget's queue. Subclass finish overrides
 * put the widget in its end state first, and those for images, fades and moves then call the base
 * finish for the end event and callback. The factory maps kind names to the same creators.
 */
#include "ui/ui_mover.h"

#include "ui/dev/console.h"
#include "ui/ui_widget.h"

namespace ui {

UIMover::UIMover(UIWidget* widget, float delay, float duration, bool removeWhenFinished)
    : target_(widget),
      duration_(duration),
      delay_(delay),
      removeWhenFinished_(removeWhenFinished),
      instant_(duration <= 0.0f) {}

UIMover::~UIMover() = default;

// Time left over when the delay runs out is not carried into the duration, so the effect starts on
// the following update.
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
  // Taken before the duration advances, so it tells whether time had already run out on entry;
  // OnFinish can still set the flag later in this same update.
  done_ = duration_.IsDone() && delay_.IsDone();
  // Stepping before the counter advances lets the first step show the start value. With a duration
  // of 1 and dt of 0.25, the steps see progress 0, 0.25, 0.5 and 0.75, and OnFinish then applies
  // the exact end value.
  Step(dt);
  if (duration_.duration > 0.0f) {
    duration_.Update(dt);
    if (duration_.IsDone() && !stopped_) OnFinish();
  }
}

void UIMover::OnFinish() {
  if (stopped_) return;
  // Set before the event and the callback, so both already see the mover as done.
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

namespace {

// A new mover of the kind queued on its widget; null (nothing made) without a widget.
template <typename Mover, typename... Args>
Mover* Queue(UIWidget* widget, const std::string& endEvent, Args&&... args) {
  // Must come before construction, because the UIXFade constructor reads the widget's colour.
  if (!widget) return nullptr;
  auto* mover = new Mover(std::forward<Args>(args)...);
  QueueMover(widget, mover, endEvent);
  return mover;
}

Vec4 WithAlpha(uint32_t argb, float alpha) {
  Vec4 colour = UnpackColorARGB(argb);
  colour.w = alpha;
  return colour;
}

}  // namespace

void QueueMover(UIWidget* widget, UIMover* mover, const std::string& endEvent) {
  // The event is in place before the widget receives the mover. Neither pointer is checked here.
  mover->SetEndEvent(endEvent);
  widget->AddMover(mover);
}

// --- UISetImage ------------------------------------------------------------------------------

UISetImage::UISetImage(UIWidget* widget, float delay, const std::string& imageName)
    : UIMover(widget, delay, -1.0f, true), imageName_(imageName) {}

UISetImage* UISetImage::Create(UIWidget* widget, float delay, const std::string& imageName,
                               const std::string& endEvent) {
  // The first widget selects the queue; the second is the constructor's argument.
  return Queue<UISetImage>(widget, endEvent, widget, delay, imageName);
}

void UISetImage::OnFinish() {
  // Tested here as well as in the base, since the image would otherwise change on a stopped mover.
  if (IsStopped()) return;
  GetTarget()->LoadStateImage(UIWidget::kImageOff, imageName_);
  UIMover::OnFinish();
}

// --- UIXFade ---------------------------------------------------------------------------------

UIXFade::UIXFade(Vec2 alphas, UIWidget* widget, float delay, float duration)
    : UIMover(widget, delay, duration, true),
      start_(WithAlpha(widget->GetColor(), alphas.x)),
      end_(WithAlpha(widget->GetColor(), alphas.y)) {}

UIXFade* UIXFade::Create(Vec2 alphas, UIWidget* widget, float delay, float duration,
                         const std::string& endEvent) {
  return Queue<UIXFade>(widget, endEvent, alphas, widget, delay, duration);
}

// Both ends hold the red, green and blue read at construction, so only alpha varies: from 0 to 1
// at progress 0.25 it is 0.25. Colour changes made to the widget meanwhile are overwritten.
void UIXFade::Step(float /*dt*/) { SetColour(start_ + (end_ - start_) * GetProgress()); }

void UIXFade::OnFinish() {
  if (IsStopped()) return;
  SetColour(end_);
  UIMover::OnFinish();
}

void UIXFade::SetColour(const Vec4& colour) {
  GetTarget()->SetColorRGBA(colour.x, colour.y, colour.z, colour.w);
}

// --- UIHide ----------------------------------------------------------------------------------

UIHide::UIHide(UIWidget* widget) : UIMover(widget, 0.0f, 0.0f, false) {}

UIHide* UIHide::Create(UIWidget* widget) { return Queue<UIHide>(widget, "", widget); }

void UIHide::OnFinish() {
  if (IsStopped()) return;
  GetTarget()->SetVisible(false);
  SetDone(true);
  // The base finish is not called, and the stopped flag makes any later finish return early.
  SetStopped(true);
}

// --- UIMove ----------------------------------------------------------------------------------

UIMove::UIMove(Vec2 from, Vec2 to, UIWidget* widget, float delay, float duration)
    : UIMover(widget, delay, duration, true), from_(from), to_(to) {}

UIMove* UIMove::Create(const Vec2 (&positions)[2], UIWidget* widget, float delay, float duration,
                       const std::string& endEvent) {
  return Queue<UIMove>(widget, endEvent, positions[0], positions[1], widget, delay, duration);
}

void UIMove::Step(float /*dt*/) { GetTarget()->SetPos(from_ + (to_ - from_) * GetProgress()); }

void UIMove::OnFinish() {
  if (IsStopped()) return;
  GetTarget()->SetPos(to_);
  UIMover::OnFinish();
}

// --- UIMoverFactory --------------------------------------------------------------------------

UIMoverFactory& UIMoverFactory::Instance() {
  static UIMoverFactory factory;
  return factory;
}

UIMoverFactory::UIMoverFactory() {
  Register(
      [](UIWidget* widget, const UIMoverParams& p) -> UIMover* {
        return UISetImage::Create(widget, p.delay, p.imageName, p.endEvent);
      },
      "set_image");
  Register(
      [](UIWidget* widget, const UIMoverParams& p) -> UIMover* {
        return UIXFade::Create(p.alphas, widget, p.delay, p.duration, p.endEvent);
      },
      "xfade");
  // The parameters are ignored, so a delay or end event given for this kind has no effect.
  Register([](UIWidget* widget, const UIMoverParams&) -> UIMover* { return UIHide::Create(widget); },
           "hide");
  Register(
      [](UIWidget* widget, const UIMoverParams& p) -> UIMover* {
        return UIMove::Create({p.from, p.to}, widget, p.delay, p.duration, p.endEvent);
      },
      "move");
}

}  // namespace ui
