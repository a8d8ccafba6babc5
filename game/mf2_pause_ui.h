#pragma once

#include <string>

#include "hom/popups/hom_popup_container.h"
#include "ui/widget_ref.h"

// The in-game menu "pause" (panel "ui/pause.ui", closed by "close_btn"), opened by the HUD's
// menu button and by Escape when no popup is left to close. Its buttons: "button1" resumes,
// "button2" opens the settings screen, "button3" the help screen, "button4" leaves for the main
// menu (the game screen saves and tears down through its own leave request) and "button5", shown
// only while the profile plays with achievements, the achievements list. The buttons close up
// through the auto-arrange rule "pause". Registered with the popup container by the game's
// system options, which own it. Main thread only.
class MF2PauseUI : public hom::HOMUIPopup {
 public:
  static constexpr const char* kName = "pause";
  // The button that opens the help screen.
  static constexpr const char* kHelpButton = "button3";

  std::string GetName() const override { return kName; }
  // Lowest level, dropped rather than kept waiting behind another popup, and closed by the
  // back key; the achievements button follows the profile, then the buttons close up. Always
  // true.
  bool CanOpen(const std::string& text, void* argument) override;
  void BindWidgets(ui::UIWidget* panel) override;

 private:
  void OpenSettings();
  void OpenHelp();
  void LeaveToMainMenu();
  void OpenAchievements();

  ui::WidgetRef achievementsButton_;
};
