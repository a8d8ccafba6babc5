#pragma once

#include <memory>

#include "hom/minigame/hom_minigame_ui.h"

namespace ui {
class UIProgress;
}

namespace hom {

// The generic mini-game UI: the close, skip and reset buttons, the panel root, the active area
// that gives the game its rectangle and the progress bar, each found by the name the system
// options give. A panel without one of them simply lacks that feature. Main thread only.
class HOMGenUI : public HOMMinigameUIBase {
 public:
  HOMGenUI(HOMRoom* room, ui::UIWidget* panel);
  ~HOMGenUI() override;

  bool LoadPanel() override;
  // Repeatable without Release: every binding replaces the one before.
  void Setup() override;
  void Release() override;
  void LockButtons(bool locked) override;
  void OnItemCorrect(HOMItem* item) override;
  void OnItemWrong(HOMItem* item) override;
  // Games report an item before they mark it done (a pair counts once both cards are resolved),
  // so the bar follows again when the game refreshes its view.
  void RefreshNoList() override { RefreshProgress(); }

  virtual bool CanSkip() const { return true; }
  // The bar follows the game's progress, moving at its own speed.
  void RefreshProgress();

  // The button handlers, run on "lmb_release".
  void OnCloseClicked();
  void OnResetClicked();
  void OnSkipClicked();
  // Wins a "FastSkip" game, skips any other.
  void RunSkip();

  ui::UIWidget* GetCloseButton() const { return closeButton_; }
  ui::UIWidget* GetSkipButton() const { return skipButton_; }
  ui::UIWidget* GetResetButton() const { return resetButton_; }
  ui::UIWidget* GetPanelWidget() const { return panelWidget_; }
  ui::UIWidget* GetActiveArea() const { return activeArea_; }
  ui::UIProgress* GetProgressBar() const { return progressBar_; }

 private:
  // A running end effect is fast-forwarded instead of the click's work, and a solved or left
  // game takes no more clicks; true in both cases.
  bool ClickEndsEarly();
  void Bind(ui::UIWidget* button, void (HOMGenUI::*handler)());

  ui::UIWidget* closeButton_ = nullptr;
  ui::UIWidget* skipButton_ = nullptr;
  ui::UIWidget* resetButton_ = nullptr;
  ui::UIWidget* panelWidget_ = nullptr;
  ui::UIWidget* activeArea_ = nullptr;
  ui::UIProgress* progressBar_ = nullptr;
  // The skip confirmation may answer after the UI is gone; it holds only a weak view of this.
  std::shared_ptr<HOMGenUI*> alive_;
};

}  // namespace hom
