#pragma once

#include <string>

// The system's Save and Open file dialogs. The desktop's dialog helper is started with an
// argument vector ("zenity", else "kdialog"); while it runs the caller waits, as it would for a
// modal dialog. Main thread.

struct Win32FileDialogRequest {
  bool save = false;
  std::string title;
  // The folder the dialog opens in.
  std::string initialFolder = ".";
  // The file name the dialog starts with; may be empty.
  std::string initialName;
  // Appended (after a '.') to a chosen name that has no extension; "" for none.
  std::string defaultExtension;
  // One filter: its name as shown and its patterns separated by blanks.
  std::string filterName = "All Files (*.*)";
  std::string filterPatterns = "*.*";
};

enum class Win32FileDialogResult {
  kChosen,
  kCancelled,
  // Neither dialog helper is installed.
  kNoHelper,
  // The helper could not be started or failed; the text says why.
  kFailed,
};

// Shows the dialog; on kChosen *path holds the chosen path, otherwise it is emptied. Saving asks
// before replacing an existing file.
Win32FileDialogResult Win32FileDialog(const Win32FileDialogRequest& request, std::string* path,
                                      std::string* error);
