#pragma once

#include <string>

#include "hom/save/hom_game_rms.h"

// The game's save store: the framework's, where a new player starts with the first map area
// open and travelled to, the main menu shows the player chosen or added, sounds start at 75 and
// the HUD follows a change of profile mode. Saves written before two of the sample's mini-game
// rooms took their games' names ("cabinet" became "cabinet_scene", "cardtable" "card_memory")
// keep their progress in those rooms. Main thread only.
class MF2GameRMS : public HOMGameRMS {
 public:
  // Called while the main menu is the current state after a profile was added or selected, so
  // that its player name and achievements button follow. The main menu installs it; the game's
  // run reset takes it out.
  using MainMenuRefresh = void (*)();

  MF2GameRMS(const std::string& userFolder, const std::string& saveFileName);
  MF2GameRMS(const std::string& userFolder, const std::string& saveFileName, const KeywordData& table);

  static void SetMainMenuRefresh(MainMenuRefresh refresh) { mainMenuRefresh_ = refresh; }

  // The framework's; when it took the profile, the first map area is open and visited for it and
  // the map may be opened from the start (the HUD's map button shows).
  bool OnProfileAdded(int index) override;
  void OnProfileSelected(int index) override;
  float GetDefaultMusicVolume() override { return 75.0f; }
  float GetDefaultSoundVolume() override { return 75.0f; }
  float GetDefaultVoiceVolume() override { return 75.0f; }
  // The HUD enters again, so that its panels, counters and buttons follow the new mode.
  void OnModeChanged(HOMProfileData::ProfileMode* oldMode, HOMProfileData::ProfileMode* newMode) override;

 private:
  static void RefreshMainMenu();
  void InstallRoomRenames();

  inline static MainMenuRefresh mainMenuRefresh_ = nullptr;
};

// The values of this program run go back to 0 in every one of the seven slots, whether it holds
// a player or not; the application calls it right after the store is loaded.
void ResetRunProfileValues(GameRMS& store);
