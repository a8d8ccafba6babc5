#pragma once

#include "hom/states/hom_achievements.h"
#include "ui/widget_ref.h"

namespace gameflow {
class UIPopup;
}
struct AchievementInfo;

// The game's achievements: the framework's, whose list pages by four entries found by their
// numbered icons, shows one progress figure per achievement and an achievement not yet earned
// with its icon's "_locked" image and its text's "_locked" key. The list screen
// "show_achievement" shows the details of the entry under the mouse (its title, description and
// progress), and after the first award in play a one-time tutorial "tutorial_achievement" starts
// once three frames have passed with nothing else on screen. Main thread only.
class MF2Achievements : public hom::HOMAchievements {
 public:
  static constexpr const char* kListPopup = "show_achievement";
  static constexpr const char* kTitleText = "title_text";
  static constexpr const char* kDescriptionText = "desc_text";
  static constexpr const char* kProgressText = "progress_text";
  static constexpr const char* kProgressBar = "progress_bar";
  static constexpr const char* kSelectText = "SELECT_ACHIEVEMENT_TXT";
  static constexpr const char* kTutorial = "tutorial_achievement";
  // Free frames the tutorial waits for after the award.
  static constexpr int kTutorialDelay = 3;

  using HOMAchievements::HOMAchievements;

  // The engine's update; then, unless switched off, the hover details while the list shows, else
  // the tutorial's countdown.
  void Update(float dt) override;
  int GetPageStep() override { return 4; }
  bool ProbesIcons() override { return true; }
  bool CombinesProgress() override { return true; }
  bool LocksIcons() override { return true; }
  bool LocksBodies() override { return true; }
  // The engine's page, then the details' widgets found once the list's popup exists.
  void RefreshPage() override;
  // The engine's notice; the first in play (tutorial mode on, not shown yet, a hidden-object
  // state without a running tutorial) arms the tutorial's countdown.
  void ShowAchievementPopup() override;

  int GetTutorialCountdown() const { return countdown_; }

 private:
  void BindDetails(gameflow::UIPopup& popup);
  // The hovered entry changed: its details, or the prompt to pick one.
  void ShowDetails(const AchievementInfo* achievement);
  // True while the list shows (the hover details ran).
  bool UpdateHover();
  void UpdateTutorialCountdown();

  // The list popup's panel, once bound.
  ui::WidgetRef listPanel_;
  ui::WidgetRef title_;
  ui::WidgetRef description_;
  ui::WidgetRef progressText_;
  ui::WidgetRef progressBar_;
  const AchievementInfo* hovered_ = nullptr;
  int countdown_ = 0;
};
