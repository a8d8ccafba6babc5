#pragma once

#include <string>

// What the Windows shell does for the program: opening documents and addresses, and setting the
// desktop wallpaper. Programs are started with an argument vector, never through a command
// shell, so no character of a path or address can change what runs.

// Opens a document or an address with the desktop's handler ("xdg-open" with the target as its
// one argument); does not wait for it. False when xdg-open is not found or cannot be started.
bool Win32ShellOpen(const std::string& target);

enum class Win32WallpaperResult {
  kSet,
  // The running desktop's setting tool is not installed.
  kNoTool,
  // The tool could not be started or reported a failure.
  kToolFailed,
};

// Sets the desktop wallpaper to the image (an absolute path), stretched where the desktop can,
// with the running desktop's own setting tool ($XDG_CURRENT_DESKTOP: GNOME and its relatives,
// Cinnamon and MATE through gsettings, KDE Plasma through plasma-apply-wallpaperimage; any
// other desktop through feh), waiting for it. On failure *error says what went wrong.
Win32WallpaperResult Win32SetWallpaper(const std::string& imagePath, std::string* error);
