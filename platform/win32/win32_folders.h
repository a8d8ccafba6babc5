#pragma once

#include <string>

// The user's folders in the shape the Windows folder queries give them, after the freedesktop.org
// conventions, and folder creation with the reasons Windows distinguishes.

// The application-data folder: $XDG_DATA_HOME when it holds an absolute path, else
// $HOME/.local/share; created (with its parents) when missing. "" when there is no home or the
// folder cannot be made. No trailing '/'.
std::string Win32GetAppDataFolder();

// The documents folder: the XDG_DOCUMENTS_DIR entry of "user-dirs.dirs" in $XDG_CONFIG_HOME
// (or ~/.config), else $HOME/Documents; created when missing. "" when there is no home or the
// folder cannot be made. No trailing '/'.
std::string Win32GetDocumentsFolder();

enum class Win32CreateResult {
  kCreated,
  kAlreadyExists,
  // A folder on the way does not exist.
  kPathNotFound,
  // Anything else, also a file standing where the folder should be; Win32GetLastError says why.
  kFailed,
};

// Creates one folder (not its parents).
Win32CreateResult Win32CreateDirectory(const std::string& path);

// Whether files can be made, replaced and removed in the folder by this process: false for a
// folder without write rights or on a read-only file system (Win32GetLastError says why). Only
// asks; nothing in the folder changes.
bool Win32CanWriteFolder(const std::string& path);
