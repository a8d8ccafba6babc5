/*
 * Runs the user folder and wallpaper functions against temporary folders, with the environment
 * variables they depend on pointed there. BuildUserFolder is judged by the path it returns, the
 * folders on disk, the log and the reason text. SetDesktopWallpaper is judged by what a small
 * shell script named feh was handed and by which image bytes ended up in the documents folder.
 * Variables, working folder and log capture are fixture members, so they are set before a test
 * body runs.
 */
#include "app/shell/win32_functions.h"

#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "app/shell/game_app.h"
#include "core/disk_path.h"
#include "core/log.h"
#include "tests/support/fake_game_flow.h"
#include "tests/support/log_capture.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "ui/ui_manager.h"

namespace {

// Members are built in declaration order, so data_ has to stay above dataEnv_, whose value is its
// path.
class BuildUserFolderTest : public ::testing::Test {
 protected:
  TempDir data_;
  ScopedEnv dataEnv_{"XDG_DATA_HOME", data_.Path()};
  LogCapture log_;
};

TEST_F(BuildUserFolderTest, EachLevelIsCreatedAndAnExistingOneIsNoError) {
  const std::string kestrix = data_.Path() + "/Kestrix/";
  EXPECT_EQ(BuildUserFolder("Morrowfane2_VeilOfEmbersCE"), kestrix + "Morrowfane2_VeilOfEmbersCE/");
  // The second identical call meets the folder made by the first and must return the same path
  // without logging.
  EXPECT_EQ(BuildUserFolder("Morrowfane2_VeilOfEmbersCE"), kestrix + "Morrowfane2_VeilOfEmbersCE/");
  // The literal holds two backslashes between saves and mf2. They become a single slash, and the
  // slash at the end is not doubled.
  EXPECT_EQ(BuildUserFolder("games/saves\\\\mf2/"), kestrix + "games/saves/mf2/");
  EXPECT_TRUE(IsDiskDirectory(kestrix + "games/saves/mf2"));
  EXPECT_EQ(BuildUserFolder(""), kestrix);
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(BuildUserFolderTest, AFolderThatCannotBeMadeOrLeavesTheUserFolderGivesNone) {
  std::string reason;
  EXPECT_EQ(BuildUserFolder("../../escaped", &reason), "");
  EXPECT_TRUE(log_.Contains(MSG_FATAL, "leaves the user folder"));
  EXPECT_EQ(reason, "the folder ../../escaped leaves the user folder");
  EXPECT_FALSE(IsDiskDirectory(data_.Path() + "/escaped"));
  // A plain file stands where the first level belongs. The message therefore names
  // Kestrix/blocked/, the level that failed, and not the whole of blocked/saves.
  data_.Write("Kestrix/blocked", "a file");
  EXPECT_EQ(BuildUserFolder("blocked/saves", &reason), "");
  EXPECT_TRUE(log_.Contains(MSG_FATAL, "Unable to create path for savegame: " + data_.Path() + "/Kestrix/blocked/"));
  // The player is told which folder and why, in the system's words.
  EXPECT_FALSE(GetErrorText(ENOTDIR).empty());
  EXPECT_EQ(reason, data_.Path() + "/Kestrix/blocked/: " + GetErrorText(ENOTDIR));
}

// The game's handler: its wallpapers are copied below the documents.
class DocumentsWindowHandler : public FlowWindowHandler {
 public:
  DocumentsWindowHandler() : FlowWindowHandler(1366, 768) {}
  std::string GetDocumentsSubFolder() override { return "My games\\Veil of Embers\\"; }
};

class WallpaperApp : public GameApp {
 public:
  WallpaperApp() : GameApp(std::make_unique<DocumentsWindowHandler>()) {}
  // Both lookups answer with the caller's default, so no configuration file can influence the
  // result.
  int GetConfigInt(const char*, int defaultValue) const override { return defaultValue; }
  std::string GetConfigString(const char*, const std::string& defaultValue) const override { return defaultValue; }
};

// A game folder as the working folder with one wallpaper image, a home of its own, and a $PATH
// holding only what the test puts there: a stand-in feh writes its last argument to "feh.log".
class WallpaperTest : public ::testing::Test {
 protected:
  WallpaperTest() { game_.Write("wallpapers/wall 1.png", "image bytes"); }

  void AddFeh(int exitStatus) {
    // The script records $2, so the image path has to be the second argument. printf adds no
    // newline, which lets FehPath be compared with the path as it stands.
    const std::string script = "#!/bin/sh\nprintf '%s' \"$2\" > '" + tools_.File("feh.log") + "'\nexit " +
                               std::to_string(exitStatus) + "\n";
    // A program found along $PATH runs only if its execute permission is set.
    chmod(tools_.Write("feh", script).c_str(), 0755);
  }
  std::string FehPath() const { return ReadFileBytes(tools_.File("feh.log")); }

  TempDir game_;
  TempDir home_;
  TempDir tools_;
  ScopedWorkingFolder folder_{game_.Path()};
  ScopedEnv homeEnv_{"HOME", home_.Path()};
  ScopedEnv configEnv_{"XDG_CONFIG_HOME", nullptr};
  // Replaces the search path as a whole, so a feh installed on the machine cannot be started by a
  // test.
  ScopedEnv pathEnv_{"PATH", tools_.Path()};
  ScopedEnv desktopEnv_{"XDG_CURRENT_DESKTOP", nullptr};
  LogCapture log_;
};

TEST_F(WallpaperTest, WithoutTheDesktopsToolTheAnswerIsFalseWithTheReason) {
  std::string error;
  EXPECT_FALSE(SetDesktopWallpaper("wallpapers/wall 1.png", &error));
  EXPECT_EQ(error, "No wallpaper setting tool found (feh)");
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "Fail to get active desktop: No wallpaper setting tool found (feh)"));
  EXPECT_TRUE(log_.LinesAt(MSG_FATAL).empty()) << "a missing tool is no fault of the game";
  EXPECT_TRUE(log_.LinesAt(MSG_ERROR).empty());
}

TEST_F(WallpaperTest, TheImageIsCopiedBelowTheDocumentsAndHandedToTheTool) {
  AddFeh(0);
  WallpaperApp app;
  // An older file already has the target's name. The byte comparison at the end shows that it was
  // overwritten and not kept.
  home_.Write("Documents/My games/Veil of Embers/wall 1.png", "an older copy");
  std::string error;
  EXPECT_TRUE(SetDesktopWallpaper("wallpapers\\wall 1.png", &error)) << error;
  const std::string copy = home_.Path() + "/Documents/My games/Veil of Embers/wall 1.png";
  EXPECT_EQ(FehPath(), copy);
  EXPECT_EQ(ReadFileBytes(copy), "image bytes");
}

TEST_F(WallpaperTest, WithoutADocumentsFolderTheGamesOwnImageIsUsedInItsLanguage) {
  AddFeh(0);
  game_.Write("wallpapers_german/wall 1.png", "german image");
  ui::UIManager::Instance().SetLanguage("German");
  WallpaperApp app;
  std::string error;
  // No home: no documents folder to copy into.
  ScopedEnv noHome("HOME", nullptr);
  const bool set = SetDesktopWallpaper("wallpapers/wall 1.png", &error);
  // The UIManager is shared by the whole process, so the language is put back before any check;
  // the result waits in set until then.
  ui::UIManager::Instance().SetLanguage("English");
  EXPECT_TRUE(set) << error;
  // The tool gets an absolute path, and wallpapers/ has become wallpapers_german/ because that
  // folder holds the same file name.
  EXPECT_EQ(FehPath(), game_.Path() + "/wallpapers_german/wall 1.png");
}

TEST_F(WallpaperTest, AFailingToolOrAPathOutsideTheGameIsReported) {
  AddFeh(1);
  std::string error;
  EXPECT_FALSE(SetDesktopWallpaper("wallpapers/wall 1.png", &error));
  EXPECT_EQ(error, "feh failed with exit status 1");
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Fail to set wallpaper"));
  EXPECT_TRUE(log_.Contains(MSG_FATAL, "set wallpaper error: feh failed with exit status 1"));
  EXPECT_FALSE(SetDesktopWallpaper("../outside.png", &error));
  EXPECT_EQ(error, "The image ../outside.png lies outside the game folder");
}

}  // namespace
