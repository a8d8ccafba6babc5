#pragma once

#include <string>

// The platform services the window handler offers: the user folder, the desktop wallpaper and
// the system's error texts. Main thread only.

// Builds the user folder, creating each missing level: the application-data folder, then
// "Kestrix", then the sub-folder (split at '\' and '/', empty pieces skipped). Answers it ending
// in '/', or "" (logged) when a level cannot be made or the sub-folder would leave the user
// folder; then *reason, when given, says why in words for the player (the folder and the
// system's reason).
std::string BuildUserFolder(const std::string& subFolder, std::string* reason = nullptr);

// Makes an image of the game (a path relative to the game folder, localised) the desktop
// wallpaper. When the window handler names a documents sub-folder the image is copied there
// first, so the wallpaper outlives the game folder. False (logged) with the reason in *error.
bool SetDesktopWallpaper(const std::string& imagePath, std::string* error);

// The system's text for an error code.
std::string GetErrorText(int code);
