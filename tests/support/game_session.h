#pragma once

#include <string>

class GameApp;

// Frames of a started game (Init done) until its main menu "MainMenu" shows: current, with no
// state pending and no screen transition running. False when the game quit first or maxFrames
// passed. Shared by the game's whole-program test and the main-menu benchmark (no gtest here).
bool RunToMainMenu(GameApp& app, int maxFrames);

// Copies a folder with everything below it; false when it could not.
bool CopyFolder(const std::string& from, const std::string& to);
