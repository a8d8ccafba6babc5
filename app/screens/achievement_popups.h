#pragma once

#include <memory>

#include "app/screens/achievements.h"

namespace gameflow {
class UIPopup;
class UIPopupManager;
}  // namespace gameflow

// The achievements' popups over the popup manager: the notice of "ui/achievement.ui" and the
// list of "ui/show_achievement.ui", both closed by their "achievement_close" widget. The
// manager owns the popups; the views refer to them and must not outlive the manager. Main
// thread only.
class AchievementPopups : public AchievementScreenHost {
 public:
  static constexpr const char* kNoticeFile = "ui/achievement.ui";
  static constexpr const char* kListFile = "ui/show_achievement.ui";
  static constexpr const char* kCloseWidget = "achievement_close";

  // The host the application installs, over the process's popup manager.
  static AchievementPopups& Instance();

  // Null: the process's popup manager, taken on first use.
  explicit AchievementPopups(gameflow::UIPopupManager* manager = nullptr) : manager_(manager) {}

  std::unique_ptr<AchievementNoticeView> OpenNotice() override;
  std::unique_ptr<AchievementListView> OpenList() override;

 private:
  // The file's popup with its blocking and back-key flags set; null when it has no panel.
  gameflow::UIPopup* Register(const char* file);
  gameflow::UIPopupManager& Manager();

  gameflow::UIPopupManager* manager_;
};
