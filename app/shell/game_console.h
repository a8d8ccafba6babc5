#pragma once

class GameApp;

// The application's start-up of the console, once the log, the keyboard manager and the fonts
// exist: the toggle key becomes the configuration's "RemapConsole" when that is not 0, and the
// console runs "scripts/console.lua" and draws in "verdana".
void StartGameConsole(const GameApp& app);
// The application's shutdown of the console, after the font manager's: the console is shut down
// and "Console shutdown" logged. The console itself lives on until exit, running lines through
// its command handlers only.
void StopGameConsole();
