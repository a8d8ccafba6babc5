#pragma once

#include <string>

#include "hom/popups/hom_popup_container.h"
#include "ui/widget_ref.h"

// The game's two small popups around the achievements, each registered with the popup container
// by the game's system options, which own them. Widgets their panels lack are skipped. Main
// thread only.

// "collectibles": how many of the fifty collectibles the player found, as a bar "progress" and
// a text "progress_txt" ("13/50"), read from the achievement counter "Collectible_Count".
class MF2CollectiblesUI : public hom::HOMUIPopup {
 public:
  static constexpr const char* kName = "collectibles";
  static constexpr const char* kCounter = "Collectible_Count";
  static constexpr int kTotal = 50;

  std::string GetName() const override { return kName; }
  void BindWidgets(ui::UIWidget* panel) override;
  // Refused, with an ERROR line, while the game has no achievements.
  bool CanOpen(const std::string& text, void* argument) override;

 private:
  ui::WidgetRef bar_;
  ui::WidgetRef text_;
};

// "difficulty": the new game's difficulty ("DIFF_EASY", "DIFF_NORMAL", "DIFF_HARD", described in
// "desc_txt" while the mouse is over one) and whether it plays with achievements (the check box
// "enable_achievements", ticked on each opening; a panel without it plays with them). A choice
// stores both in the profile and starts the new game, after the main menu's intro video when it
// has one. "diff_cancel" closes it and starts nothing.
class MF2DifficultyUI : public hom::HOMUIPopup {
 public:
  static constexpr const char* kName = "difficulty";
  static constexpr const char* kCancelButton = "diff_cancel";
  static constexpr const char* kDescriptionText = "desc_txt";
  static constexpr const char* kAchievementsBox = "enable_achievements";
  // The auto-arrange rule that closes the buttons up.
  static constexpr const char* kArrangeRule = "difficulty";

  std::string GetName() const override { return kName; }
  std::string GetCloseButtonName() const override { return kCancelButton; }
  void BindWidgets(ui::UIWidget* panel) override;
  // The buttons arranged, the description cleared, the box ticked; always true.
  bool CanOpen(const std::string& text, void* argument) override;
  // The description of the button under the mouse.
  void Update(float dt) override;

  // The button of that difficulty (0 easy, 1 normal, 2 hard) was released.
  void Choose(int difficulty);

 private:
  struct Button {
    const char* name;
    const char* description;
    int difficulty;
  };
  static const Button kButtons[3];

  void TickAchievementsBox();

  // The buttons found, in the order of kButtons; a missing one stays null.
  ui::WidgetRef buttons_[3];
  ui::WidgetRef description_;
  ui::WidgetRef achievementsBox_;
};
