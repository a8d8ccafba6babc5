#pragma once

#include "hom/hom_game_settings.h"

// The game's settings screens: the framework's, with the delete question naming the player it
// deletes ("CONFIRM_DELETE_PROFILE" holds the name's place). The settings screen offers the
// credits only from the main menu and the language only when there is a choice, and the buttons
// left close up; a new player's Cancel leads back to the players' list. Main thread only.
class MF2GameSettings : public hom::HOMGameSettings {
 public:
  // The auto-arrange group of the settings screen's optional buttons.
  static constexpr const char* kArrangeGroup = "settings";

  using HOMGameSettings::HOMGameSettings;

  bool NamesProfileInDeleteQuestion() override { return true; }
  // Only while the current state is "mainmenu" (any case).
  bool ShowsCreditsButton() override;
  bool HidesLanguageButtonForOneLanguage() override { return true; }
  // The engine's binding between grouping "Credits" and "Language" (those the panel has) and
  // arranging them by what the binding left shown.
  void InitSettingsScreen(gameflow::UIPopup* popup, bool bind) override;
  // The engine's test, then the room sound "button_press".
  void PlaySoundTest(int event, ui::UIWidget* widget) override;
  // The engine's panel, whose Cancel, once there are players, goes back to the players' list the
  // new player was asked for from.
  void InitCreateProfileScreen(gameflow::UIPopup* popup, bool bind) override;
};
