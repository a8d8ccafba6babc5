/*
 * Opens documents through xdg-open and sets the wallpaper through the desktop's own tool, both
 * started with the helpers of win32_spawn. Opening returns once the child has started, while
 * setting the wallpaper runs its steps in order and waits for each. ToolForDesktop describes those
 * steps with placeholders, which Win32SetWallpaper fills in just before each start.
 */
#include "platform/win32/win32_shell.h"

#include <strings.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/win32/win32_spawn.h"

namespace {

using Arguments = std::vector<std::string>;
using win32::NotAnOption;

std::string FileUri(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  // Unsigned, because std::isalnum must not get a negative value and the shift below must index
  // kHex within 0 to 15.
  for (const unsigned char c : path) {
    if (std::isalnum(c) || std::strchr("/-._~", c)) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

// One run of a setting tool; "{path}" and "{uri}" arguments stand for the image. A step that
// may fail is for a key older desktops do not have.
struct Step {
  Arguments arguments;
  bool mayFail;
};

struct WallpaperTool {
  const char* program;
  std::vector<Step> steps;
};

WallpaperTool Gsettings(const char* schema, const char* key, const char* value) {
  return {"gsettings",
          {{{"gsettings", "set", schema, key, value}, false},
           {{"gsettings", "set", schema, "picture-options", "stretched"}, false}}};
}

// The setting tool of the desktop named by $XDG_CURRENT_DESKTOP (a list separated by ':').
WallpaperTool ToolForDesktop() {
  const char* desktops = std::getenv("XDG_CURRENT_DESKTOP");
  std::string list = desktops ? desktops : "";
  size_t start = 0;
  // The first known name in the list wins, ignoring case. For "ubuntu:GNOME", "ubuntu" matches
  // nothing, start moves to 7 and "GNOME" picks gsettings. An unset or empty list goes straight to
  // feh.
  while (start < list.size()) {
    size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    const std::string name = list.substr(start, end - start);
    const auto is = [&name](const char* desktop) { return strcasecmp(name.c_str(), desktop) == 0; };
    if (is("GNOME") || is("Unity") || is("Budgie") || is("Pantheon") || is("GNOME-Flashback")) {
      WallpaperTool tool = Gsettings("org.gnome.desktop.background", "picture-uri", "{uri}");
      // The dark style has its own key; the step is optional, so a schema without that key does
      // not spoil the result.
      tool.steps.push_back({{"gsettings", "set", "org.gnome.desktop.background", "picture-uri-dark", "{uri}"}, true});
      return tool;
    }
    if (is("X-Cinnamon") || is("Cinnamon")) {
      return Gsettings("org.cinnamon.desktop.background", "picture-uri", "{uri}");
    }
    if (is("MATE")) return Gsettings("org.mate.background", "picture-filename", "{path}");
    if (is("KDE")) return {"plasma-apply-wallpaperimage", {{{"plasma-apply-wallpaperimage", "{path}"}, false}}};
    start = end + 1;
  }
  return {"feh", {{{"feh", "--bg-scale", "{path}"}, false}}};
}

}  // namespace

bool Win32ShellOpen(const std::string& target) {
  const std::string program = win32::FindProgram("xdg-open");
  if (program.empty()) return false;
  // The returned pid is a child that must be waited for, or it would remain as a zombie after it
  // ends.
  const pid_t pid = win32::SpawnProgram(program, {"xdg-open", NotAnOption(target)});
  if (pid == 0) return false;
  // xdg-open may stay with the program it started; it is reaped aside, so the game never waits.
  std::thread([pid] { win32::WaitForProgram(pid); }).detach();
  return true;
}

Win32WallpaperResult Win32SetWallpaper(const std::string& imagePath, std::string* error) {
  const WallpaperTool tool = ToolForDesktop();
  const std::string program = win32::FindProgram(tool.program);
  if (program.empty()) {
    *error = std::string("No wallpaper setting tool found (") + tool.program + ")";
    return Win32WallpaperResult::kNoTool;
  }
  // Steps are not undone: if a later one fails, the settings made by earlier ones stay.
  for (const Step& step : tool.steps) {
    // A copy, since the placeholders are replaced in place and the tool is const.
    Arguments arguments = step.arguments;
    for (std::string& argument : arguments) {
      if (argument == "{path}") argument = NotAnOption(imagePath);
      if (argument == "{uri}") argument = FileUri(imagePath);
    }
    const pid_t pid = win32::SpawnProgram(program, arguments);
    // mayFail does not cover this case: a program that cannot be started ends the whole attempt,
    // even on an optional step.
    if (pid == 0) {
      *error = std::string("Unable to start ") + tool.program + ": " + std::strerror(errno);
      return Win32WallpaperResult::kToolFailed;
    }
    const int status = win32::WaitForProgram(pid);
    if (status != 0 && !step.mayFail) {
      *error = std::string(tool.program) + " failed with exit status " + std::to_string(status);
      return Win32WallpaperResult::kToolFailed;
    }
  }
  return Win32WallpaperResult::kSet;
}
