/*
 * Drives the buttons, progress bar and play rectangle of a mini-game panel. LoadPanel looks the
 * widgets up by name, Setup binds the buttons and shows the panel, and Release takes both back
 * before the base class releases. Clicks arrive through the bound callbacks and end in calls on
 * the game: a skip request, a reset, a win or a skip. Any widget may be null, so each use tests it
 * first.
 */
#include "hom/minigame/hom_minigame_genui.h"

#include "app/screens/ui_popup.h"
#include "hom/data/minigame_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/minigame/hom_minigame_base.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_progress.h"

namespace hom {

namespace {

bool GenUIShowsPanel() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  return options && options->ShowsMinigamePanel();
}

bool GenUIConfirmsSkip() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  return options && options->ConfirmsSkip();
}

void UnbindGenUIButton(ui::UIWidget* button) {
  if (button) button->SetEventCallback(ui::UIWidget::kEventLmbRelease, nullptr);
}

}  // namespace

HOMGenUI::HOMGenUI(HOMRoom* room, ui::UIWidget* panel)
    : HOMMinigameUIBase(room, panel), alive_(std::make_shared<HOMGenUI*>(this)) {}

HOMGenUI::~HOMGenUI() = default;

bool HOMGenUI::LoadPanel() {
  ui::UIWidget* panel = GetPanel();
  HOMSysOpt* options = HOMSysOpt::Instance();
  // Without a panel or options the widgets stay null, and loading still counts as done.
  if (!panel || !options) return true;
  closeButton_ = panel->FindWidget(options->GetMinigameCloseName());
  skipButton_ = panel->FindWidget(options->GetMinigameSkipName());
  resetButton_ = panel->FindWidget(options->GetMinigameResetName());
  panelWidget_ = panel->FindWidget(options->GetMinigamePanelName());
  activeArea_ = panel->FindWidget(options->GetActiveAreaName());
  progressBar_ = static_cast<ui::UIProgress*>(panel->FindProgress(options->GetMinigameProgressName()));
  return true;
}

void HOMGenUI::Bind(ui::UIWidget* button, void (HOMGenUI::*handler)()) {
  if (!button) return;
  // The callback captures this as a raw pointer; Release takes it off the button again.
  button->SetEventCallback(ui::UIWidget::kEventLmbRelease, [this, handler](int, ui::UIWidget*) { (this->*handler)(); });
}

void HOMGenUI::Setup() {
  Bind(closeButton_, &HOMGenUI::OnCloseClicked);
  Bind(skipButton_, &HOMGenUI::OnSkipClicked);
  if (resetButton_) {
    HOMMinigameBase* game = GetMinigame();
    const bool resettable = game && game->IsResettable();
    resetButton_->SetVisible(resettable);
    if (resettable) {
      Bind(resetButton_, &HOMGenUI::OnResetClicked);
    } else {
      UnbindGenUIButton(resetButton_);
    }
  }
  if (GetPanel() && GenUIShowsPanel()) GetPanel()->SetVisible(true);
  if (activeArea_) {
    // The rectangle spans the area's absolute corner and that corner plus its size: at (100, 50)
    // with size 800 by 600 it ends at (900, 650).
    const Vec2 position = activeArea_->GetAbsolutePos();
    SetRect(position, position + activeArea_->GetSize());
  }
  RefreshProgress();
}

void HOMGenUI::Release() {
  UnbindGenUIButton(closeButton_);
  UnbindGenUIButton(skipButton_);
  UnbindGenUIButton(resetButton_);
  if (GetPanel() && GenUIShowsPanel()) GetPanel()->SetVisible(false);
  HOMMinigameUIBase::Release();
}

void HOMGenUI::LockButtons(bool locked) {
  // Unlocking alone does not enable the skip button: CanSkip has the last word, so a derived UI
  // can keep it off.
  if (skipButton_) skipButton_->SetActive(!locked && CanSkip());
  if (closeButton_) closeButton_->SetActive(!locked);
}

void HOMGenUI::OnItemCorrect(HOMItem* /*item*/) { RefreshProgress(); }

void HOMGenUI::OnItemWrong(HOMItem* /*item*/) { RefreshProgress(); }

void HOMGenUI::RefreshProgress() {
  HOMMinigameBase* game = GetMinigame();
  if (!progressBar_ || !game) return;
  progressBar_->SetProgress(game->GetProgress(nullptr, nullptr), false);
}

void HOMGenUI::OnCloseClicked() {
  HOMMinigameBase* game = GetMinigame();
  // CanExit(true) fast-forwards a running end effect instead of accepting.
  if (!game || !game->CanExit(true)) return;
  OnCloseRequested();
  // Closing travels as a skip request, which the holder's Tick turns into its closeRequested_.
  game->RequestSkip();
}

bool HOMGenUI::ClickEndsEarly() {
  HOMMinigameBase* game = GetMinigame();
  // Both callers have tested the game for null before they come here.
  if (game->IsEffectRunning(false)) {
    game->SkipActiveEffect(true);
    return true;
  }
  return game->IsStopped() || game->IsSkipRequested();
}

void HOMGenUI::OnResetClicked() {
  HOMMinigameBase* game = GetMinigame();
  if (!game || game->IsSetupFailed() || !game->CanResetNow()) return;
  if (ClickEndsEarly()) return;
  // OnReset precedes ResetGame so a derived UI knows of the press before any new Setup; HOMGenUI2
  // keeps its running timer that way.
  OnReset();
  game->ResetGame(0);
}

void HOMGenUI::OnSkipClicked() {
  HOMMinigameBase* game = GetMinigame();
  if (!game || game->IsSetupFailed() || !game->CanInteract()) return;
  if (ClickEndsEarly()) return;
  if (!GenUIConfirmsSkip()) {
    RunSkip();
    return;
  }
  const std::weak_ptr<HOMGenUI*> self = alive_;
  gameflow::UIPopupManager::Instance().ShowYesNo(
      L"txt_skip_confirm",
      [self](int, ui::UIWidget*) {
        if (const auto ui = self.lock()) (*ui)->RunSkip();
      },
      nullptr, gameflow::PopupTiming::kAnimated, L"YES_TXT", L"NO_TXT", gameflow::PopupLayer::kNormal,
      gameflow::PopupBlocking::kBlocking);
}

void HOMGenUI::RunSkip() {
  // Fetched afresh, because the popup's answer may come long after the checks made at the click.
  // Without a game only OnSkip runs.
  HOMMinigameBase* game = GetMinigame();
  OnSkip();
  if (!game) return;
  const MinigameInfo* record = game->GetInfo();
  if (record && record->FastSkip) {
    game->Win();
  } else {
    game->SkipGame();
  }
}

}  // namespace hom
