/*
 * Fills and runs two popups: one shows the collectible count each time it opens, the other takes
 * the new game's difficulty and starts that game. BindWidgets looks the widgets up and keeps
 * references to them; the later methods work through those and pass over a null one. In the
 * difficulty popup kButtons and buttons_ share one index, so a button, its description and its
 * difficulty stay together by position.
 */
#include "game/mf2_collectibles_ui.h"

#include <string>
#include <vector>

#include "app/screens/achievements.h"
#include "app/shell/game_app.h"
#include "core/log.h"
#include "game/mf2_main_menu.h"
#include "game/mf2_profile.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_autoarrange.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_check_box.h"
#include "ui/widgets/ui_progress.h"

namespace {

constexpr const char* kCollectiblesBar = "progress";
constexpr const char* kCollectiblesText = "progress_txt";
// The order in which the description looks for the button under the mouse.
constexpr int kDifficultyHoverOrder[] = {1, 0, 2};

ui::UICheckBox* AsDifficultyCheckBox(ui::UIWidget* widget) { return dynamic_cast<ui::UICheckBox*>(widget); }

}  // namespace

void MF2CollectiblesUI::BindWidgets(ui::UIWidget* panel) {
  bar_ = panel->FindWidgetOfKind(kCollectiblesBar, ui::UIWidget::kKindProgress);
  text_ = panel->FindWidget(kCollectiblesText);
}

bool MF2CollectiblesUI::CanOpen(const std::string& /*text*/, void* /*argument*/) {
  Achievements* achievements = GameApp::CurrentAchievements();
  if (!achievements) {
    LOG_ERROR("No achievements system!! Can't open collectibles popup!!");
    return false;
  }
  const int found = achievements->GetCounter(kCounter);
  // The casts keep the division from truncating: 13 of 50 gives 0.26, where integers would give 0.
  if (auto* bar = dynamic_cast<ui::UIProgress*>(bar_.Get())) {
    bar->SetProgress(static_cast<float>(found) / static_cast<float>(kTotal), true);
  }
  if (ui::UIWidget* text = text_.Get()) text->SetText(std::to_string(found) + "/" + std::to_string(kTotal));
  return true;
}

const MF2DifficultyUI::Button MF2DifficultyUI::kButtons[3] = {
    {"DIFF_EASY", "DIFF_EASY_DESC", 0}, {"DIFF_NORMAL", "DIFF_NORMAL_DESC", 1}, {"DIFF_HARD", "DIFF_HARD_DESC", 2}};

void MF2DifficultyUI::BindWidgets(ui::UIWidget* panel) {
  std::vector<ui::UIWidget*> found;
  for (int i = 0; i < 3; ++i) {
    ui::UIWidget* button = panel->FindWidget(kButtons[i].name);
    buttons_[i] = button;
    if (!button) continue;
    // The lambda takes this copy by value, as it runs after the loop's variables are gone. It also
    // holds the popup's address, so the popup must outlive the callback.
    const int difficulty = kButtons[i].difficulty;
    button->SetEventCallback(ui::UIWidget::kEventLmbRelease,
                             [this, difficulty](int, ui::UIWidget*) { Choose(difficulty); });
    found.push_back(button);
  }
  description_ = panel->FindWidget(kDescriptionText);
  if (ui::UIWidget* text = description_.Get()) text->SetText("");
  achievementsBox_ = panel->FindWidgetOfKind(kAchievementsBox, ui::UIWidget::kKindCheckBox);
  TickAchievementsBox();
  if (found.empty()) return;
  ui::UIAutoArrange& arrange = ui::UIAutoArrange::Instance();
  arrange.AddGroup(kArrangeRule, ui::UIAutoArrange::kMiddle, ui::UIAutoArrange::kVertical);
  arrange.AddWidgets(kArrangeRule, found, true);
}

void MF2DifficultyUI::TickAchievementsBox() {
  if (ui::UICheckBox* box = AsDifficultyCheckBox(achievementsBox_.Get())) box->SetChecked(true);
}

bool MF2DifficultyUI::CanOpen(const std::string& /*text*/, void* /*argument*/) {
  ui::UIAutoArrange::Instance().Arrange(kArrangeRule);
  if (ui::UIWidget* text = description_.Get()) text->SetText("");
  TickAchievementsBox();
  return true;
}

void MF2DifficultyUI::Update(float /*dt*/) {
  ui::UIWidget* text = description_.Get();
  if (!text) return;
  const input::PointerState* pointer = input::MouseManager::Instance().GetPointer(0);
  std::string shown;
  // The first visible button under the mouse wins, so where buttons overlap, normal comes before
  // easy and easy before hard. With no hit, shown stays empty and the text is cleared.
  for (const int i : kDifficultyHoverOrder) {
    ui::UIWidget* button = buttons_[i].Get();
    if (pointer && button && button->IsVisible() && button->HitTest(pointer->position)) {
      shown = kButtons[i].description;
      break;
    }
  }
  // Written on a change only, not on each frame the mouse rests on one button.
  if (text->GetSourceText() != shown) text->SetText(shown);
}

void MF2DifficultyUI::Choose(int difficulty) {
  Close();
  SetProfileValue(profile::kDifficulty, difficulty);
  const ui::UICheckBox* box = AsDifficultyCheckBox(achievementsBox_.Get());
  // The stored flag is inverted: ticked gives 0, unticked 1. A missing check box also gives 0.
  SetProfileValue(profile::kAchievementsOff, box && !box->IsChecked() ? 1 : 0);
  if (Achievements* achievements = GameApp::CurrentAchievements()) {
    achievements->SetSuspended(GetProfileValue(profile::kAchievementsOff) > 0);
  }
  MF2MainMenuState* menu = MF2MainMenuState::Find();
  // Once the intro video has started, the game is not started here; with no menu or no video it
  // starts at once.
  if (!menu || !menu->StartIntroVideo()) PlayMainGame(AfterVideo::kYes);
}
