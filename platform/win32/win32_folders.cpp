#include "platform/win32/win32_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace {

std::string AbsoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && value[0] == '/' ? value : "";
}

bool IsDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Creates the folder and its missing parents, as the system's folder query does for its own
// folders.
bool MakeFolders(const std::string& path) {
  if (path.empty()) return false;
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    const std::string parent = path.substr(0, slash);
    if (mkdir(parent.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return IsDirectory(path);
}

std::string Home() { return AbsoluteEnv("HOME"); }

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The XDG_DOCUMENTS_DIR line of the user-dirs file: a quoted path, absolute or "$HOME/...".
std::string UserDirsDocuments(const std::string& home) {
  std::string config = AbsoluteEnv("XDG_CONFIG_HOME");
  if (config.empty()) config = home + "/.config";
  std::ifstream file(config + "/user-dirs.dirs");
  const std::string key = "XDG_DOCUMENTS_DIR=\"";
  std::string line;
  while (std::getline(file, line)) {
    if (line.compare(0, key.size(), key) != 0) continue;
    const size_t end = line.find('"', key.size());
    if (end == std::string::npos) return "";
    std::string value = line.substr(key.size(), end - key.size());
    if (value.compare(0, 6, "$HOME/") == 0) value = home + value.substr(5);
    // "$HOME/" alone means the documents are the home itself, which the game must not fill.
    return value.size() > 1 && value[0] == '/' && WithoutTrailingSlash(value) != home ? value : "";
  }
  return "";
}

}  // namespace

std::string Win32GetAppDataFolder() {
  std::string folder = AbsoluteEnv("XDG_DATA_HOME");
  if (folder.empty()) {
    const std::string home = Home();
    if (home.empty()) return "";
    folder = home + "/.local/share";
  }
  folder = WithoutTrailingSlash(folder);
  return MakeFolders(folder) ? folder : "";
}

std::string Win32GetDocumentsFolder() {
  const std::string home = WithoutTrailingSlash(Home());
  if (home.empty()) return "";
  std::string folder = UserDirsDocuments(home);
  if (folder.empty()) folder = home + "/Documents";
  folder = WithoutTrailingSlash(folder);
  return MakeFolders(folder) ? folder : "";
}

Win32CreateResult Win32CreateDirectory(const std::string& path) {
  if (mkdir(path.c_str(), 0700) == 0) return Win32CreateResult::kCreated;
  if (errno == ENOENT) return Win32CreateResult::kPathNotFound;
  if (errno != EEXIST) return Win32CreateResult::kFailed;
  // Windows says "already exists" for a file of that name too; a folder is what the caller needs.
  if (IsDirectory(path)) return Win32CreateResult::kAlreadyExists;
  errno = ENOTDIR;
  return Win32CreateResult::kFailed;
}

bool Win32CanWriteFolder(const std::string& path) { return access(path.c_str(), W_OK | X_OK) == 0; }
