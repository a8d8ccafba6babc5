/*
 * Fills the achievement list's detail area from the entry under the pointer and times a one-time
 * tutorial after an award. RefreshPage binds the widgets once the popup exists; from then on
 * Update compares the entry under the pointer with hovered_ and rewrites the details on a change.
 * ShowAchievementPopup arms countdown_, which Update runs down on frames when the list is not
 * showing. The widget references are tested for null before use, so a layout that lacks one loses
 * just that part.
 */
#include "game/mf2_achievements.h"

#include <string>

#include "app/flow/game_flow_manager.h"
#include "app/screens/achievements.h"
#include "app/screens/ui_popup.h"
#include "game/mf2_profile.h"
#include "hom/states/hom_game_state.h"
#include "hom/transitions/hom_transition_manager.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_progress.h"

namespace {

HOMGameState* AchievementsGameState() {
  return dynamic_cast<HOMGameState*>(gameflow::GameFlowManager::Instance().GetCurrentState());
}

void SetDetailText(ui::UIWidget* widget, const std::string& text) {
  if (widget) widget->SetText(text);
}

}  // namespace

void MF2Achievements::RefreshPage() {
  HOMAchievements::RefreshPage();
  // A live panel means the details are bound already; once the reference is empty, the next page
  // refresh binds again.
  if (listPanel_) return;
  gameflow::UIPopup* popup = gameflow::UIPopupManager::Instance().GetPopup(kListPopup, gameflow::PopupOrder::kKeep,
                                                                           gameflow::MissingPopup::kCreate);
  if (popup) BindDetails(*popup);
}

void MF2Achievements::BindDetails(gameflow::UIPopup& popup) {
  listPanel_ = popup.GetPanel();
  title_ = popup.FindWidget(kTitleText);
  description_ = popup.FindWidget(kDescriptionText);
  progressText_ = popup.FindWidget(kProgressText);
  ui::UIWidget* panel = listPanel_.Get();
  progressBar_ = panel ? panel->FindWidgetOfKind(kProgressBar, ui::UIWidget::kKindProgress) : nullptr;
  // Cleared together with the shown text so that the two agree: an entry still under the pointer
  // then counts as a change and is written to the newly bound widgets.
  hovered_ = nullptr;
  ShowDetails(nullptr);
}

void MF2Achievements::ShowDetails(const AchievementInfo* achievement) {
  ui::UIWidget* bar = progressBar_.Get();
  if (!achievement || !IsListed(achievement)) {
    SetDetailText(title_.Get(), "");
    SetDetailText(description_.Get(), kSelectText);
    SetDetailText(progressText_.Get(), "");
    if (bar) bar->SetVisible(false);
    return;
  }
  // The title and text the entry itself would show: an achievement not yet earned reads its
  // "_locked" text, so that its details never tell of an award the player has not had.
  const AchievementEntryContent content = DescribeEntry(achievement);
  SetDetailText(title_.Get(), content.header);
  SetDetailText(description_.Get(), content.body);
  // A negative fraction marks an achievement without progress: -1 hides the bar and blanks the
  // figure, while 0 shows an empty bar.
  const bool hasProgress = content.fraction >= 0.0f;
  SetDetailText(progressText_.Get(), hasProgress ? content.progress : std::string());
  if (!bar) return;
  bar->SetVisible(hasProgress);
  if (auto* progressBar = dynamic_cast<ui::UIProgress*>(bar); progressBar && hasProgress) {
    progressBar->SetProgress(content.fraction, true);
  }
}

void MF2Achievements::Update(float dt) {
  HOMAchievements::Update(dt);
  if (IsSuspended()) return;
  // While the list shows, the countdown stands still.
  if (UpdateHover()) return;
  UpdateTutorialCountdown();
}

bool MF2Achievements::UpdateHover() {
  ui::UIWidget* panel = listPanel_.Get();
  if (!panel || !panel->IsVisible() || gameflow::UIPopupManager::Instance().IsHidePending(kListPopup)) return false;
  const input::PointerState* pointer = input::MouseManager::Instance().GetPointer(0);
  const AchievementInfo* under = nullptr;
  if (pointer) {
    for (const AchievementEntry& entry : GetPageEntries()) {
      ui::UIWidget* area = entry.icon.Get();
      if (area && area->HitTest(pointer->position)) {
        under = entry.achievement;
        break;
      }
    }
  }
  if (under != hovered_) {
    hovered_ = under;
    ShowDetails(under);
  }
  return true;
}

void MF2Achievements::UpdateTutorialCountdown() {
  if (countdown_ <= 0) return;
  HOMGameState* state = AchievementsGameState();
  if (!state) {
    // Without a hidden-object state the wait starts over from three, whereas a busy frame below
    // merely pauses it.
    countdown_ = kTutorialDelay;
    return;
  }
  const bool busy = state->GetTutorial() || hom::HOMItemTransitionManager::Instance().HasActive() ||
                    gameflow::UIPopupManager::Instance().GetVisibleCount(gameflow::PendingShows::kInclude) > 0;
  if (busy) return;
  // Three free frames take the count through 2 and 1 to 0, and the third starts the tutorial.
  if (--countdown_ > 0) return;
  state->StartTutorial(kTutorial);
  // Stored when the tutorial starts, not at the award, so a wait that is cut short lets a later
  // award arm it again.
  SetProfileValue(profile::kAchievementsTutorialShown, 1);
}

void MF2Achievements::ShowAchievementPopup() {
  HOMAchievements::ShowAchievementPopup();
  if (countdown_ != 0 || GetProfileValue(profile::kTutorialMode) <= 0 ||
      GetProfileValue(profile::kAchievementsTutorialShown) != 0) {
    return;
  }
  const HOMGameState* state = AchievementsGameState();
  if (state && !state->GetTutorial()) countdown_ = kTutorialDelay;
}
