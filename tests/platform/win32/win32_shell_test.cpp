#include "platform/win32/win32_shell.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace {

// A folder that is the whole $PATH, in which tests put stand-ins of the desktop's tools: each
// writes its arguments, one per line, to "<tool>.log" beside it (appending), and exits with
// the status the test gives.
class Win32ShellTest : public ::testing::Test {
 protected:
  void AddTool(const std::string& name, int exitStatus = 0) {
    // The record is appended in one write, so tools started together do not interleave theirs.
    const std::string script = "#!/bin/sh\n"
                               "record=$(for a in \"$@\"; do printf '%s\\n' \"$a\"; done; echo ---)\n"
                               "printf '%s\\n' \"$record\" >> '" + tools_.File(name + ".log") + "'\n"
                               "exit " + std::to_string(exitStatus) + "\n";
    const std::string path = tools_.Write(name, script);
    chmod(path.c_str(), 0755);
  }
  std::string ToolLog(const std::string& name) const { return ReadFileBytes(tools_.File(name + ".log")); }

  TempDir tools_;
  ScopedEnv path_{"PATH", tools_.Path()};
  ScopedEnv desktop_{"XDG_CURRENT_DESKTOP", nullptr};
};

// A path no shell could take apart unharmed.
const std::string kAwkwardImage = "/tmp/wall papers/it's $(touch x); `y` & z.png";

TEST_F(Win32ShellTest, WithoutTheDesktopsToolTheWallpaperIsNotSet) {
  std::string error;
  EXPECT_EQ(Win32SetWallpaper(kAwkwardImage, &error), Win32WallpaperResult::kNoTool);
  EXPECT_EQ(error, "No wallpaper setting tool found (feh)");
  ScopedEnv desktop("XDG_CURRENT_DESKTOP", "KDE");
  EXPECT_EQ(Win32SetWallpaper(kAwkwardImage, &error), Win32WallpaperResult::kNoTool);
  EXPECT_EQ(error, "No wallpaper setting tool found (plasma-apply-wallpaperimage)");
}

TEST_F(Win32ShellTest, TheToolGetsThePathAsOneArgument) {
  AddTool("feh");
  std::string error;
  EXPECT_EQ(Win32SetWallpaper(kAwkwardImage, &error), Win32WallpaperResult::kSet) << error;
  EXPECT_EQ(ToolLog("feh"), "--bg-scale\n" + kAwkwardImage + "\n---\n");
}

TEST_F(Win32ShellTest, GnomeGetsAFileAddressAndStretching) {
  ScopedEnv desktop("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
  // Older GNOME has no dark picture key; that step may fail.
  const std::string script = "#!/bin/sh\nprintf '%s|' \"$@\" >> '" + tools_.File("gsettings.log") +
                             "'\necho >> '" + tools_.File("gsettings.log") + "'\n"
                             "[ \"$4\" = picture-uri-dark ] && exit 1\nexit 0\n";
  chmod(tools_.Write("gsettings", script).c_str(), 0755);
  std::string error;
  EXPECT_EQ(Win32SetWallpaper("/home/me/wall paper#1.png", &error), Win32WallpaperResult::kSet) << error;
  EXPECT_EQ(ToolLog("gsettings"),
            "set|org.gnome.desktop.background|picture-uri|file:///home/me/wall%20paper%231.png|\n"
            "set|org.gnome.desktop.background|picture-options|stretched|\n"
            "set|org.gnome.desktop.background|picture-uri-dark|file:///home/me/wall%20paper%231.png|\n");
}

TEST_F(Win32ShellTest, AFailingToolIsReported) {
  ScopedEnv desktop("XDG_CURRENT_DESKTOP", "MATE");
  AddTool("gsettings", 3);
  std::string error;
  EXPECT_EQ(Win32SetWallpaper("/w.png", &error), Win32WallpaperResult::kToolFailed);
  EXPECT_EQ(error, "gsettings failed with exit status 3");
  EXPECT_EQ(ToolLog("gsettings"), "set\norg.mate.background\npicture-filename\n/w.png\n---\n");
}

TEST_F(Win32ShellTest, OpeningStartsXdgOpenWithTheTargetAlone) {
  EXPECT_FALSE(Win32ShellOpen("https://example.org/"));
  AddTool("xdg-open");
  const std::string address = "https://example.org/?a=1&b=$(reboot)";
  ASSERT_TRUE(Win32ShellOpen(address));
  ASSERT_TRUE(Win32ShellOpen("-manual"));
  // xdg-open is not waited for; its record appears when it has run.
  std::string log;
  for (int i = 0; i < 500; ++i) {
    log = ToolLog("xdg-open");
    if (log.find(address + "\n---\n") != std::string::npos && log.find("./-manual\n---\n") != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_NE(log.find(address + "\n---\n"), std::string::npos) << log;
  // A target that looks like an option is passed as a path.
  EXPECT_NE(log.find("./-manual\n---\n"), std::string::npos) << log;
}

}  // namespace
