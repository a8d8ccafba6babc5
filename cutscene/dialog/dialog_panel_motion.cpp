/*
 * Shows, hides and slides the dialog panel and passes texts to its widgets. The plain motion acts
 * at once, while the sliding one records a requested slide and a waiting text and carries them out
 * in SetReady, which therefore has to be called repeatedly. Setup has to come first, as the other
 * steps work on the widgets it stores. The factory picks the motion by kind name and starts it.
 */
#include "cutscene/dialog/dialog_panel_motion.h"

#include "cutscene/dialog/dialog_data.h"
#include "ui/ui_mover.h"
#include "ui/ui_widget.h"

namespace cutscene {
namespace {

const DialogSettings& PanelMotionSettings() { return DialogData::Instance().GetSettings(); }

template <typename Motion>
DialogPanelMotion* MakePanelMotion(Dialog* dialog) {
  return new Motion(dialog);
}

// The panel's rest below the screen, its place on screen, and the overshoot it settles from.
const Vec2 kPanelBelow(0.0f, 1.0f);
const Vec2 kPanelShown(0.0f, 0.0f);
const Vec2 kPanelOvershoot(0.0f, -0.01f);

}  // namespace

// ---- DialogPanelMotion ----

void DialogPanelMotion::Setup(ui::UIWidget* panel, ui::UIWidget* textBubble, ui::UIWidget* optionBubble) {
  panel_ = panel;
  textBubble_ = textBubble;
  optionBubble_ = optionBubble;
}

bool DialogPanelMotion::SetReady(bool ready) {
  const bool visible = ready || KeepsBubbles();
  // Normally the panel is hidden or shown as a whole. With disableUIHide it stays visible and the
  // two bubbles are switched instead.
  if (!PanelMotionSettings().disableUIHide) {
    if (panel_) panel_->SetVisible(visible);
    return false;
  }
  if (panel_) panel_->SetVisible(true);
  if (textBubble_) textBubble_->SetVisible(visible);
  if (optionBubble_) optionBubble_->SetVisible(visible);
  return false;
}

void DialogPanelMotion::Close() {
  if (panel_) panel_->SetVisible(false);
}

void DialogPanelMotion::SetText(const std::string& text, ui::UIWidget* textWidget) {
  if (ui::UIWidget* target = textWidget ? textWidget : textBubble_.Get()) target->SetText(text);
}

void DialogPanelMotion::SetOption(ui::UIWidget* optionWidget, bool shown, ui::UIWidget* optionTextWidget,
                                  const std::string& text) {
  if (!optionWidget) return;
  if (!shown) {
    if (PanelMotionSettings().hideOptions) optionWidget->SetVisible(false);
    return;
  }
  optionWidget->SetVisible(true);
  (optionTextWidget ? optionTextWidget : optionWidget)->SetText(text);
}

// ---- DialogPanelSlide ----

void DialogPanelSlide::Setup(ui::UIWidget* panel, ui::UIWidget* textBubble, ui::UIWidget* optionBubble) {
  DialogPanelMotion::Setup(panel, textBubble, optionBubble);
  ResetPosition();
}

void DialogPanelSlide::ResetPosition() {
  if (panel_) panel_->SetPos(kPanelBelow);
}

void DialogPanelSlide::SetText(const std::string& text, ui::UIWidget* textWidget) {
  // Only the latest text waits: a second call before SetReady delivers the first one replaces it.
  pendingWidget_ = textWidget ? textWidget : textBubble_.Get();
  pendingText_ = text;
}

bool DialogPanelSlide::SetReady(bool ready) {
  DialogPanelMotion::SetReady(ready);
  if (!panel_) return false;
  // Returning here leaves both the slide request and the waiting text untouched, so a slide-out
  // finishes with the old text still on the panel.
  if (panel_->IsAnimating()) return true;
  if (slideRequested_) {
    // The slide-in starts before the text is set below, so the new text appears while the panel is
    // just leaving its place under the screen.
    Slide(Direction::kIn);
    slideRequested_ = false;
  }
  if (pendingWidget_) {
    pendingWidget_->SetText(pendingText_);
    pendingWidget_ = nullptr;
    pendingText_.clear();
  }
  return false;
}

void DialogPanelSlide::OnOptionChosen(ui::UIWidget* /*optionWidget*/, ui::UIWidget* /*optionTextWidget*/) {
  Slide(Direction::kOut);
  // Drops a request that was still waiting; the panel stays down until OnSceneStarted asks again.
  slideRequested_ = false;
}

void DialogPanelSlide::Slide(Direction direction) {
  if (!panel_) return;
  panel_->ClearMovers();
  if (still_) return;
  const bool in = direction == Direction::kIn;
  // Going in, the panel moves from y 1 to -0.01 in 0.3 s, then settles to 0 in 0.05 s. Going out
  // runs the same path backwards: 0 to -0.01 in 0.05 s, then to 1 in 0.3 s. The second move begins
  // where the first ends, so the two must stay in this order.
  const Vec2 first[2] = {in ? kPanelBelow : kPanelShown, kPanelOvershoot};
  const Vec2 second[2] = {kPanelOvershoot, in ? kPanelShown : kPanelBelow};
  ui::UIMove::Create(first, panel_.Get(), 0.0f, in ? kSlideSeconds : kSettleSeconds);
  ui::UIMove::Create(second, panel_.Get(), 0.0f, in ? kSettleSeconds : kSlideSeconds);
}

// ---- DialogPanelMotionFactory ----

DialogPanelMotionFactory& DialogPanelMotionFactory::Instance() {
  static DialogPanelMotionFactory factory;
  return factory;
}

DialogPanelMotionFactory::DialogPanelMotionFactory() {
  Register(&MakePanelMotion<DialogPanelMotion>, "default");
  Register(&MakePanelMotion<DialogPanelSlide>, "slide_down");
}

std::unique_ptr<DialogPanelMotion> DialogPanelMotionFactory::Create(const std::string& kind, Dialog* dialog) const {
  std::unique_ptr<DialogPanelMotion> motion(MetaFactory1::Create(kind, dialog));
  // An unknown kind name gives null above; the plain motion takes its place, so callers get a
  // usable object for any name in the data.
  if (!motion) motion = std::make_unique<DialogPanelMotion>(dialog);
  motion->Start();
  return motion;
}

}  // namespace cutscene
