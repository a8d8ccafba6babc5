// The game's window handler and settings without running the game: the user folder inside the
// maker's folder whatever "SaveFolder" says, the documents sub-folder, the window's icon, the move of an earlier
// build's save into the game's folder, and the developer profile name taken from the settings
// only.
#include "game/mf2_app.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/save/game_rms.h"
#include "app/shell/game_app.h"
#include "app/shell/run_state.h"
#include "core/disk_path.h"
#include "core/file_io.h"
#include "core/log.h"
#include "platform/win32/win32_window.h"
#include "tests/game/game_tables_fixture.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/app_fakes.h"
#include "tests/support/log_capture.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace {

// Handed to MoveEarlierSave as a plain file name. The backup's name is this one plus an
// underscore, so morrowfane2_kestrix.rms_.
constexpr const char* kFoldersTestSave = "morrowfane2_kestrix.rms";

// The game's application, whose configuration step a test may run alone.
class SettingsOnlyApp : public MF2App {
 public:
  using MF2App::LoadConfig;
  using MF2App::MF2App;
};

// Bytes answers "" both for a missing file and for an empty one, so a test must write some text
// into each file it compares.
class MF2AppFoldersTest : public GameTablesTest {
 protected:
  // The file's bytes, or "" when it is missing.
  static std::string Bytes(const std::string& path) { return DiskFileExists(path.c_str()) ? ReadFileBytes(path) : ""; }
};

TEST_F(MF2AppFoldersTest, TheUserFolderIsTheGamesFolderInTheMakersFolderWhateverTheSaveFolderSays) {
  TempDir data;
  // Set before the handler exists, so whenever it looks the folder up, it lands in the temporary
  // folder and not in the real user's data.
  ScopedEnv home("XDG_DATA_HOME", data.Path());
  MF2WindowHandler window;
  const std::string expected = data.Path() + "/Kestrix/Morrowfane2_VeilOfEmbersCE/";
  EXPECT_EQ(window.GetUserFolder(), expected);
  // The temporary folder starts without it, so finding it here shows the handler made it.
  EXPECT_TRUE(IsDiskDirectory(expected)) << "made when missing";
  window.SetSaveFolder("Elsewhere");
  EXPECT_EQ(window.GetUserFolder(), expected) << "the setting has no say";
  EXPECT_EQ(window.GetMakerFolder(), data.Path() + "/Kestrix/");
  EXPECT_EQ(window.GetDocumentsSubFolder(), "My games\\Veil of Embers");
}

TEST_F(MF2AppFoldersTest, TheWindowShowsTheGamesIconPictureBesideTheProgramOrTheSystemsOwn) {
  {
    // This handler is gone before the picture is written. The second starts fresh, so nothing here
    // asks a living handler to notice a picture that appears later.
    MF2WindowHandler window;
    EXPECT_EQ(window.GetAppIcon(), nullptr) << "no picture";
    EXPECT_EQ(window.GetSmallIcon(), nullptr);
  }
  // Four different values, so swapped rows or columns would fail the comparison; PNG is lossless,
  // so they must come back exactly.
  const std::vector<uint32_t> pixels = {0xFF3A1F5Cu, 0xFFE8C06Au, 0x80FF7A2Eu, 0x00000000u};
  Write(MF2WindowHandler::kIconFile, EncodeImage("png", 2, 2, pixels));
  MF2WindowHandler window;
  const Win32Icon* icon = window.GetAppIcon();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->width, 2);
  EXPECT_EQ(icon->pixels, pixels);
  // Compares pointers: both getters must answer the same object, not an equal copy.
  EXPECT_EQ(window.GetSmallIcon(), icon) << "one picture for both";
}

// An earlier build kept the save, its backup and the loading count in the maker's folder itself.
TEST_F(MF2AppFoldersTest, AnEarlierBuildsSaveMovesIntoTheGamesFolderOnceAndNeverOverAnything) {
  // The moved list is compared in order: save, backup, count. A save or a backup already in the
  // game's folder holds back the whole move, while a count there holds back only the count: {save,
  // count} against {count} moves {save}. A count alone never moves.
  struct Case {
    const char* what;
    std::vector<std::string> inMaker;
    std::vector<std::string> inGame;
    std::vector<std::string> moved;
  };
  const std::string save = kFoldersTestSave;
  const std::string backup = save + "_";
  const std::string count = "loading.lua";
  const Case cases[] = {
      {"all three", {save, backup, count}, {}, {save, backup, count}},
      {"the backup an interrupted save left", {backup}, {}, {backup}},
      {"the game's own count stays", {save, count}, {count}, {save}},
      {"the game's folder has a save", {save, backup, count}, {save}, {}},
      {"the game's folder has a backup", {save}, {backup}, {}},
      {"only a count", {count}, {}, {}},
      {"nothing", {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string maker = dir.Path() + "/Kestrix/";
    const std::string game = maker + MF2WindowHandler::kSubFolder + "/";
    ASSERT_TRUE(std::filesystem::create_directories(game)) << "the window handler makes it";
    // The text tells which folder a file came from: a moved save reads "old
    // morrowfane2_kestrix.rms" in the game's folder, one that was already there reads "new ...".
    for (const std::string& name : c.inMaker) dir.Write("Kestrix/" + name, "old " + name);
    for (const std::string& name : c.inGame) dir.Write(std::string("Kestrix/") + MF2WindowHandler::kSubFolder + "/" + name, "new " + name);
    LogCapture log;
    EXPECT_EQ(MoveEarlierSave(maker, game, save), c.moved);
    for (const std::string& name : c.moved) {
      EXPECT_EQ(Bytes(game + name), "old " + name) << name;
      EXPECT_FALSE(DiskFileExists((maker + name).c_str())) << name;
    }
    for (const std::string& name : c.inGame) EXPECT_EQ(Bytes(game + name), "new " + name) << "never replaced: " << name;
    EXPECT_EQ(log.Contains(MSG_INIT, "Moved the files of an earlier version"), !c.moved.empty());
    for (const std::string& name : c.moved) EXPECT_TRUE(log.Contains(MSG_INIT, name)) << "named: " << name;
    // Must come after the checks above. Where a save moved, it now lies in the game's folder and
    // itself holds back the second call.
    EXPECT_TRUE(MoveEarlierSave(maker, game, save).empty()) << "a second start moves nothing";
  }
}

TEST_F(MF2AppFoldersTest, ASaveNameThatIsNoPlainFileNameMovesNothing) {
  TempDir dir;
  const std::string maker = dir.Path() + "/Kestrix/";
  const std::string game = maker + MF2WindowHandler::kSubFolder + "/";
  // From the maker's folder, "../outside.rms" leads to exactly this file, so an empty answer means
  // the name was refused, not that nothing was found.
  dir.Write("outside.rms", "not the game's");
  ASSERT_TRUE(std::filesystem::create_directories(game));
  for (const std::string& name : {std::string("../outside.rms"), std::string("..\\outside.rms"), std::string()}) {
    EXPECT_TRUE(MoveEarlierSave(maker, game, name).empty()) << name;
  }
  EXPECT_TRUE(MoveEarlierSave("", game, kFoldersTestSave).empty());
  EXPECT_TRUE(DiskFileExists(dir.File("outside.rms").c_str()));
}

// Only the setting makes developer profiles: the game ships no name of its own.
TEST_F(MF2AppFoldersTest, ADeveloperProfileIsOnlyOneNamedByTheSetting) {
  // Names match whatever their case: 'abc' makes ABC a developer. A missing setting and an empty
  // one both answer "", which makes no player a developer.
  struct Case {
    const char* config;
    const char* name;  // the game's answer
    const char* player;
    bool developer;
  };
  const Case cases[] = {
      {"Config = { }", "", "q7rmk2wd8tz", false},
      {"Config = { }", "", "Q7RMK2WD8TZ", false},
      {"Config = { CheatProfileName = '' }", "", "q7rmk2wd8tz", false},
      {"Config = { CheatProfileName = 'abc' }", "abc", "ABC", true},
      {"Config = { CheatProfileName = 'abc' }", "abc", "abc", true},
      {"Config = { CheatProfileName = 'abc' }", "abc", "q7rmk2wd8tz", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.config) + " " + c.player);
    TempDir user;
    Write(GameApp::kConfigFile, c.config);
    // The application takes ownership below; this pointer only serves to set the user folder
    // first, so each case's save store begins in an empty folder.
    auto* window = new FakeWindowHandler(800, 600, 800, 600);
    window->userFolder = user.Path() + "/";
    {
      SettingsOnlyApp app(std::unique_ptr<WindowHandler>(window), "");
      app.LoadConfig(GameApp::kConfigFile);
      EXPECT_EQ(app.GetCheatProfileName(), c.name);
      GameRMS* store = app.GetGameRMS();
      ASSERT_NE(store, nullptr);
      ASSERT_TRUE(store->AddProfile(c.player, "english", ""));
      EXPECT_EQ(store->IsCheatProfile(), c.developer);
    }
    // Runs after the inner scope has destroyed the application, so the next case inherits no run
    // state.
    app::ResetRunState();
  }
}

}  // namespace
