#pragma once

#include <memory>
#include <string>

#include "app/game_app.h"

// The game's application object: the engine's application with the game's file names and its
// archive rule. The game cannot run without its data: a damaged "mf.arc", or no "mf.arc" and no
// loose data in the game folder, stops the start-up with a FATAL line and a message box.
class MF2App : public GameApp {
 public:
  static constexpr const char* kTitle = "Morrowfane 2: Veil of Embers Collector's Edition";
  static constexpr const char* kLogFile = "morrowfane2.log";
  static constexpr int kWindowWidth = 1366;
  static constexpr int kWindowHeight = 768;

  MF2App(std::unique_ptr<WindowHandler> windowHandler, const std::string& logPath);

  bool MountArchives() override;
  // "morrowfane2_" + the "SaveFile" setting + ".rms".
  std::string GetSaveFileName() const override;

 private:
  // Logs the reason at FATAL and shows it in a message box.
  void ReportMissingData(const std::string& text);
};

// The program: makes the window handler and the application, applies the command line's "size"
// option, opens the window and runs the game. The process's exit code: 0 after a normal run,
// non-zero when the window or the start-up failed.
int RunMorrowfane(int argc, char** argv);
