/*
 * Runs a desktop helper program as the file dialog and reads the chosen path from its output. The
 * helper writes into a pipe, which is read to its end before the exit status is collected; status
 * and text together then decide between chosen, cancelled and failed. The caller is blocked
 * throughout.
 */
#include "platform/win32/win32_file_dialog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/win32/win32_spawn.h"

namespace {

using Arguments = std::vector<std::string>;

std::string StartPath(const Win32FileDialogRequest& request) {
  // The slash is added even when there is no initial name, so the path still denotes a folder:
  // "saves" gives "saves/", and with "a.sav" it gives "saves/a.sav".
  std::string folder = request.initialFolder.empty() ? "." : request.initialFolder;
  if (folder.back() != '/') folder += '/';
  return win32::NotAnOption(folder + request.initialName);
}

// Values are joined to their options with '=', so that one starting with '-' stays a value.
Arguments ZenityArguments(const Win32FileDialogRequest& request) {
  Arguments arguments = {"zenity", "--file-selection", "--title=" + request.title,
                         "--filename=" + StartPath(request),
                         "--file-filter=" + request.filterName + " | " + request.filterPatterns};
  if (request.save) {
    arguments.push_back("--save");
    arguments.push_back("--confirm-overwrite");
  }
  return arguments;
}

Arguments KdialogArguments(const Win32FileDialogRequest& request) {
  return {"kdialog", "--title=" + request.title,
          request.save ? "--getsavefilename" : "--getopenfilename", StartPath(request),
          request.filterPatterns + "|" + request.filterName};
}

// Reads until the writer closes its end.
std::string ReadAll(int descriptor) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t count = read(descriptor, buffer, sizeof(buffer));
    if (count > 0) {
      text.append(buffer, static_cast<size_t>(count));
    } else if (count == 0 || errno != EINTR) {
      // Only an interrupted read is retried; any other error returns the text gathered so far,
      // just as the end of the data does.
      return text;
    }
  }
}

void AddDefaultExtension(const std::string& extension, std::string* path) {
  const size_t slash = path->find_last_of('/');
  const std::string name = slash == std::string::npos ? *path : path->substr(slash + 1);
  // Only the part after the last slash is searched, so a dot in a folder name does not count: with
  // "sav", "/my.dir/game" becomes "/my.dir/game.sav".
  if (!extension.empty() && name.find('.') == std::string::npos) *path += "." + extension;
}

}  // namespace

Win32FileDialogResult Win32FileDialog(const Win32FileDialogRequest& request, std::string* path,
                                      std::string* error) {
  path->clear();
  std::string program = win32::FindProgram("zenity");
  Arguments arguments = ZenityArguments(request);
  if (program.empty()) {
    program = win32::FindProgram("kdialog");
    arguments = KdialogArguments(request);
  }
  if (program.empty()) {
    *error = "No file dialog helper found (zenity, kdialog)";
    return Win32FileDialogResult::kNoHelper;
  }
  int descriptors[2];
  if (pipe2(descriptors, O_CLOEXEC) != 0) {
    *error = std::string("Unable to make a pipe: ") + std::strerror(errno);
    return Win32FileDialogResult::kFailed;
  }
  const pid_t pid = win32::SpawnProgram(program, arguments, descriptors[1]);
  // Saved at once, because the close calls below may change errno.
  const int spawnError = errno;
  // This process must give up its own write end, or ReadAll would never see the end of the data.
  close(descriptors[1]);
  if (pid == 0) {
    close(descriptors[0]);
    *error = "Unable to start " + arguments[0] + ": " + std::strerror(spawnError);
    return Win32FileDialogResult::kFailed;
  }
  // Reading comes before waiting: a helper blocked on a full pipe could never exit.
  std::string output = ReadAll(descriptors[0]);
  close(descriptors[0]);
  const int status = win32::WaitForProgram(pid);
  // The helpers answer 1 for Cancel and for a closed dialog.
  if (status == 1) return Win32FileDialogResult::kCancelled;
  if (status != 0) {
    *error = arguments[0] + " failed with exit status " + std::to_string(status);
    return Win32FileDialogResult::kFailed;
  }
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
  // Success without any text counts as a cancel, so kChosen never comes with an empty path.
  if (output.empty()) return Win32FileDialogResult::kCancelled;
  AddDefaultExtension(request.defaultExtension, &output);
  *path = output;
  return Win32FileDialogResult::kChosen;
}
