#include "app/shell/win32_functions.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

#include "app/shell/game_app.h"
#include "app/shell/window_handler.h"
#include "core/disk_path.h"
#include "core/file_io.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "platform/win32/win32_error.h"
#include "platform/win32/win32_folders.h"
#include "platform/win32/win32_shell.h"

namespace {

// One level of the user folder; false (logged, the folder and the system's reason in *reason)
// when it is neither made nor there.
bool CreateSaveFolder(const std::string& folder, std::string* reason) {
  const Win32CreateResult result = Win32CreateDirectory(folder);
  if (result == Win32CreateResult::kCreated || result == Win32CreateResult::kAlreadyExists) return true;
  const std::string text = GetErrorText(Win32GetLastError());
  *reason = folder + ": " + text;
  if (result == Win32CreateResult::kPathNotFound) {
    LOG_FATAL("Unable to create path for savegame using CreateDirectory : " << folder);
    return false;
  }
  LOG_FATAL("Unable to create path for savegame: " << folder);
  LOG_ERROR(text);
  return false;
}

std::string CurrentFolder() {
  char buffer[4096];
  return getcwd(buffer, sizeof(buffer)) ? buffer : ".";
}

// The image copied into the documents folder's sub-folder (an existing copy replaced); "" when
// that cannot be done, and the image is then used where it is.
std::string CopyToDocuments(const std::string& image, const std::string& subFolder) {
  std::string folder = Win32GetDocumentsFolder();
  if (folder.empty()) return "";
  for (const std::string& piece : Tokenize(subFolder, "\\/", false)) {
    folder += "/" + piece;
    const Win32CreateResult result = Win32CreateDirectory(folder);
    if (result != Win32CreateResult::kCreated && result != Win32CreateResult::kAlreadyExists) return "";
  }
  const std::string copy = folder + image.substr(image.find_last_of('/'));
  DeleteDiskFile(copy.c_str());
  return CopyDiskFile(copy.c_str(), image.c_str()) ? copy : "";
}

}  // namespace

std::string BuildUserFolder(const std::string& subFolder, std::string* reason) {
  std::string unused;
  if (!reason) reason = &unused;
  const std::vector<std::string> pieces = Tokenize(subFolder, "\\/", false);
  // The name comes from the configuration; it must not lead out of the user folder.
  if (std::any_of(pieces.begin(), pieces.end(), [](const std::string& piece) { return piece == "." || piece == ".."; })) {
    *reason = "the folder " + subFolder + " leaves the user folder";
    LOG_FATAL("Unable to create path for savegame: " << *reason);
    return "";
  }
  const std::string appData = Win32GetAppDataFolder();
  if (appData.empty()) {
    *reason = "no application-data folder";
    LOG_FATAL("Unable to create path for savegame: " << *reason);
    return "";
  }
  std::string folder = appData + "/Kestrix/";
  if (!CreateSaveFolder(folder, reason)) return "";
  for (const std::string& piece : pieces) {
    folder += piece + "/";
    if (!CreateSaveFolder(folder, reason)) return "";
  }
  return folder;
}

bool SetDesktopWallpaper(const std::string& imagePath, std::string* error) {
  std::string path = imagePath;
  if (GameApp::Current) GameApp::Current->LocalizePath(path);
  std::replace(path.begin(), path.end(), '\\', '/');
  if (!IsSafeRelativePath(path)) {
    *error = "The image " + path + " lies outside the game folder";
    LOG_ERROR("Fail to set wallpaper: " << *error);
    return false;
  }
  std::string file = CurrentFolder() + "/" + ResolveDiskPath(path);
  WindowHandler* handler = GameApp::Current ? GameApp::Current->GetWindowHandler() : nullptr;
  const std::string subFolder = handler ? handler->GetDocumentsSubFolder() : "";
  if (!subFolder.empty()) {
    const std::string copy = CopyToDocuments(file, subFolder);
    if (!copy.empty()) file = copy;
  }
  switch (Win32SetWallpaper(file, error)) {
    case Win32WallpaperResult::kSet:
      return true;
    case Win32WallpaperResult::kNoTool:
      // A desktop without the tool is the machine's way, no fault of the game: the caller tells
      // the player.
      LOG_WARNING("Fail to get active desktop: " << *error);
      return false;
    case Win32WallpaperResult::kToolFailed:
      break;
  }
  LOG_ERROR("Fail to set wallpaper");
  LOG_FATAL("set wallpaper error: " << *error);
  return false;
}

std::string GetErrorText(int code) { return Win32GetErrorText(code); }
