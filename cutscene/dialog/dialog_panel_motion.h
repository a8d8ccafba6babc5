#pragma once

#include <memory>
#include <string>

#include "core/meta_factory.h"
#include "ui/widget_ref.h"

namespace cutscene {

class Dialog;

// How the dialog panel and its bubbles show and hide: the "default" motion shows and hides them
// at once. The widgets are not owned and any may be missing; every step skips a missing one.
// Main thread only.
class DialogPanelMotion {
 public:
  // The dialog is not owned.
  explicit DialogPanelMotion(Dialog* dialog) : dialog_(dialog) {}
  virtual ~DialogPanelMotion() = default;
  DialogPanelMotion(const DialogPanelMotion&) = delete;
  DialogPanelMotion& operator=(const DialogPanelMotion&) = delete;

  virtual void Start() {}
  virtual void Update(float /*dt*/) {}
  // The option bubble may be the text bubble.
  virtual void Setup(ui::UIWidget* panel, ui::UIWidget* textBubble, ui::UIWidget* optionBubble);
  // Shows the panel (or, with "DisableUIHide", the bubbles) when ready or when the bubbles are
  // kept; true while the panel still moves.
  virtual bool SetReady(bool ready);
  virtual void Close();
  // On the text widget, or on the text bubble without one.
  virtual void SetText(const std::string& text, ui::UIWidget* textWidget);
  // A hidden option is left alone unless "HideOptions" is on; a shown one's text goes to its text
  // widget, or to the option widget without one.
  virtual void SetOption(ui::UIWidget* optionWidget, bool shown, ui::UIWidget* optionTextWidget,
                         const std::string& text);
  virtual void OnSceneStarted() {}
  virtual void OnOptionChosen(ui::UIWidget* /*optionWidget*/, ui::UIWidget* /*optionTextWidget*/) {}
  virtual bool IsBusy() const { return false; }
  virtual bool KeepsBubbles() const { return false; }

 protected:
  Dialog* dialog_;
  ui::WidgetRef panel_;
  ui::WidgetRef textBubble_;
  ui::WidgetRef optionBubble_;
};

// The "slide_down" motion: the panel rests below the screen's bottom edge, slides up when a scene
// has started and the dialog is ready, and slides back down when an option is chosen. A text
// given while the panel moves waits until the panel has stopped.
class DialogPanelSlide : public DialogPanelMotion {
 public:
  static constexpr float kSlideSeconds = 0.3f;
  static constexpr float kSettleSeconds = 0.05f;

  using DialogPanelMotion::DialogPanelMotion;

  void Setup(ui::UIWidget* panel, ui::UIWidget* textBubble, ui::UIWidget* optionBubble) override;
  // Shows the widgets; then, unless the panel still moves (true), starts a requested slide-in
  // and sets a waiting text.
  bool SetReady(bool ready) override;
  // Holds the text back until the next SetReady with the panel at rest.
  void SetText(const std::string& text, ui::UIWidget* textWidget) override;
  void OnSceneStarted() override { slideRequested_ = true; }
  void OnOptionChosen(ui::UIWidget* optionWidget, ui::UIWidget* optionTextWidget) override;
  bool KeepsBubbles() const override { return true; }

  enum class Direction { kIn, kOut };
  // Ends the panel's moves at once and, unless held still, queues the two moves of the slide.
  virtual void Slide(Direction direction);
  // The panel at rest below the screen's bottom edge.
  virtual void ResetPosition();

  bool IsSlideRequested() const { return slideRequested_; }
  void SetStill(bool still) { still_ = still; }

 private:
  ui::WidgetRef pendingWidget_;
  std::string pendingText_;
  bool slideRequested_ = false;
  bool still_ = false;
};

// The panel motions by kind name (any letter case): "default" and "slide_down". Main thread only.
class DialogPanelMotionFactory : public num::MetaFactory1<DialogPanelMotion, Dialog*> {
 public:
  static DialogPanelMotionFactory& Instance();
  // The motion of the kind, or a "default" one for a kind not registered; already started.
  std::unique_ptr<DialogPanelMotion> Create(const std::string& kind, Dialog* dialog) const;

 private:
  DialogPanelMotionFactory();
};

}  // namespace cutscene
