#pragma once

#include <string>

#include "app/flow/game_flow_services.h"

class GameApp;

// The debug console (ui/dev/console.h) as the game flow sees it: its timed commands run through
// the console's Execute. Main thread only.
class GameConsoleService : public gameflow::ConsoleService {
 public:
  static GameConsoleService& Instance();
  void Execute(const std::string& command) override;
};

// The application's start-up of the console, once the log, the keyboard manager and the fonts
// exist: the toggle key becomes the configuration's "RemapConsole" when that is not 0, the
// console runs "scripts/console.lua" and draws in "verdana", and the game flow's console
// service is installed.
void StartGameConsole(const GameApp& app);
// The application's shutdown of the console, after the font manager's: the service is
// uninstalled, the console shut down and "Console shutdown" logged. The console itself lives
// on until exit, running lines through its command handlers only.
void StopGameConsole();
