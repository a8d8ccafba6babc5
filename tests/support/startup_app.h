#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/shell/game_app.h"
#include "tests/support/app_fakes.h"
#include "tests/support/fake_game_flow.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

// An application whose own configuration, save store and start-up run for real, over a
// FakeWindowHandler. The game's parts write "game <what>" into the trace: "game mount archives",
// "game audio", "game fonts", "game console", "game loading state". Its save store lies in the
// handler's user folder and takes the preset language once loaded (when one is given).
class TracedGameApp : public GameApp {
 public:
  TracedGameApp(FakeWindowHandler* handler, FlowTrace* trace, const std::string& logPath = "")
      : GameApp(std::unique_ptr<WindowHandler>(handler), logPath), trace_(trace) {}

  FakeWindowHandler& Handler() const { return *static_cast<FakeWindowHandler*>(GetWindowHandler()); }

  using GameApp::LoadConfig;
  using GameApp::SetLoadingFramesOff;
  using GameApp::SetupEditionTags;

  bool MountArchives() override;
  void InitAudio() override;
  void InitFonts() override;
  void EnableConsole() override;
  void CreateLoadingState() override;
  bool StartsFullscreen() const override { return startsFullscreen; }
  bool AllowsFullscreen() const override { return allowsFullscreen; }
  bool IsDeluxeEdition() const override { return deluxe; }
  bool UsesPlatformTags() const override { return platformTags; }
  bool ReportsMissingSound() const override { return reportsMissingSound; }
  bool UsesDefaultMenu() const override { return defaultMenu; }

  std::string storedLanguage;
  bool startsFullscreen = false;
  bool allowsFullscreen = true;
  bool deluxe = false;
  bool platformTags = true;
  bool reportsMissingSound = false;
  bool defaultMenu = true;

 protected:
  std::unique_ptr<GameRMS> CreateRMS() override;

 private:
  FlowTrace* trace_;
};

// A game folder for one test, made the working folder, with the panels of the prompt and yes/no
// boxes (tests/support/popup_boxes.h); afterwards the renderer is shut down and the run's
// process-wide state reset (app::ResetRunState). The language list is scanned again on the way
// in.
class GameFolderTest : public ::testing::Test {
 protected:
  GameFolderTest();
  ~GameFolderTest() override;

  // A string table "localization/<language>.bin" holding the entries.
  void AddLanguage(const std::string& language,
                   const std::vector<std::pair<std::string, std::wstring>>& entries);
  // A file of the game folder.
  void AddFile(const std::string& name, const std::string& text) { folder_.Write(name, text); }
  // Scans the language packs of the game folder again.
  void RescanLanguages();
  // A handler over a 1920 x 1080 desktop with a window of 1366 x 768 whose user folder lies in
  // the game folder.
  FakeWindowHandler* MakeHandler(int desktopWidth = 1920, int desktopHeight = 1080);
  // Whether the trace holds the line, and the position of its first copy (-1 when absent).
  int IndexOf(const std::string& line) const;

  TempDir folder_;
  ScopedWorkingFolder workingFolder_{folder_.Path()};
  LogCapture log_;
  FlowTrace trace_;
};
