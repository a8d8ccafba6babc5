#pragma once

#include <memory>
#include <string>

#include "core/vec.h"
#include "hom/popups/hom_overlay.h"
#include "ui/widget_ref.h"

namespace tutorial {
struct TutorialInfo;
}

namespace hom {

// The overlay of a tutorial message step (type kOverlayTutorial), named after its step: the
// loaded panel "tutorial" or "tutorial_over" with the step's text in the speech bubble
// "TextBubble", its picture in "portrait" and the abort button "abort_btn", "main_panel" placed
// at the step's pixel position. It asks to be closed (the base's close request, which the popup
// manager and the tutorial read) once the player clicks one of the step's targets (anywhere for a
// step without targets), once one of its "keyword" end conditions holds, or once the player
// confirms aborting the tutorial. It never plays an opening or closing animation and refuses
// saving while it is listed.
//
// The step's record belongs to the tutorial data and outlives the overlay; the panel and its
// widgets belong to the UI manager and are held weakly. Missing widgets are skipped one by one,
// a missing panel leaves the base's start and close. Main thread only.
class HOMOverlayTutorial : public HOMOverlay {
 public:
  static constexpr const char* kTextWidget = "main_panel";
  static constexpr const char* kPortraitWidget = "portrait";
  static constexpr const char* kBubbleWidget = "TextBubble";
  static constexpr const char* kAbortWidget = "abort_btn";
  static constexpr const char* kConfirmAbortText = "CONFIRM_ABORT_TUTORIAL";
  static constexpr const char* kKeywordCondition = "keyword";

  // The message steps' overlay maker (hom::HOMTutorialOverlays), installed at start-up.
  static std::unique_ptr<HOMOverlay> Make(const tutorial::TutorialInfo* step, const std::string& panel);

  // On the loaded top-level panel of that name (none when it is not loaded); step may be null.
  HOMOverlayTutorial(const tutorial::TutorialInfo* step, const std::string& panel);
  ~HOMOverlayTutorial() override;

  SaveVerdict GetSaveVerdict(int /*context*/) const override { return SaveVerdict::kRefused; }
  ui::UIWidget* GetFramePanel() const override { return GetPanel(); }

  // The base's start without an opening animation, then the panel is filled, placed and shown.
  bool Start(const std::string& openAnimation, const std::string& effect) override;
  // The base's close without an animation, then the panel's widgets go back to where and how
  // big they were at Start and the panel is hidden.
  void Close(const std::string& closeAnimation) override;
  // Hides the panel while a popup shows; tests the keyword end conditions.
  void Update(float dt) override;
  // The UI manager draws the panel.
  void Render(const Vec2& /*origin*/, float /*scale*/) override {}

  // A press dismisses a step without targets (taken on the panel only) or one whose listed room
  // item is under the mouse (never taken, so the item gets it too).
  bool OnMouseDown(const Vec2& position, PointerButton button) override;
  // Releases over the scene and over widgets follow the same rule.
  bool OnClick(const Vec2& position, PointerButton /*button*/) override { return OnMouseUp(position); }
  bool OnUIClick(const Vec2& position, PointerButton /*button*/) override { return OnMouseUp(position); }

  // The abort button's release handler: asks the player to confirm.
  void OnAbortButton(int event, ui::UIWidget* widget);
  // Yes: dismissed, and the current tutorial aborts. No: nothing.
  void OnAbortConfirmed();
  void OnAbortDeclined() {}

  const tutorial::TutorialInfo* GetStep() const { return step_; }
  // "main_panel" carries an auto-resize rule: the text is set through the panel's rule.
  bool IsAutoResized() const { return autoResize_; }

 private:
  bool OnMouseUp(const Vec2& position);
  void SetUpTextWidget(ui::UIWidget& panel);
  void SetUpPortrait(ui::UIWidget& panel);
  void SetUpBubble(ui::UIWidget& panel);
  void SetUpAbortButton(ui::UIWidget& panel);
  // Whether a visible widget of the shown panel lies under the point.
  bool IsOnPanel(const Vec2& position) const;
  bool HasTargets() const;
  bool IsTarget(const std::string& name) const;
  bool KeywordConditionHolds() const;

  const tutorial::TutorialInfo* step_;
  ui::WidgetRef textWidget_;
  ui::WidgetRef portraitWidget_;
  ui::WidgetRef bubbleWidget_;
  ui::WidgetRef abortButton_;
  Vec2 savedTextPos_;
  Vec2 savedTextSize_;
  Vec2 savedBubbleSize_;
  bool autoResize_ = false;
  // Lets a yes/no answer that comes after the overlay was deleted find it gone.
  std::shared_ptr<HOMOverlayTutorial*> self_;
};

}  // namespace hom
