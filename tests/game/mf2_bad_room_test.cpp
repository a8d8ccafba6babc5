// The sample game packed again without the study's room file and without the key's picture:
// the hall still plays (the missing picture is only logged), going to the study fails with a
// line naming its file, and the game stays responsive and quits cleanly.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/log.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item.h"
#include "platform/win32/win32_message_box.h"
#include "tests/game/room_player.h"
#include "tests/support/copy_folder.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_content/room_artwork.h"
#include "tools/sample_content/sample_content.h"

namespace {

constexpr const char* kStudyFile = "rooms/study.lua";
constexpr const char* kKeyPicture = "rooms/key.png";

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string WorkingFolder() {
  char path[4096];
  return getcwd(path, sizeof(path)) ? path : "";
}

TEST(MF2BadRoomTest, WithoutTheStudysFileAndAnItemsPictureTheHallPlaysAndTheStudyFailsCleanly) {
  SampleGameFolder game;
  if (!game.IsNamed() || Env("RVL_SAMPLE_DATA").empty() || Env("RVL_SAMPLE_MEDIA").empty()) {
    GTEST_SKIP() << "RVL_SAMPLE_GAME, RVL_SAMPLE_DATA and RVL_SAMPLE_MEDIA name no sample game (run through CTest)";
  }
  ASSERT_TRUE(game.IsReady());
  // The game's data and pictures copied, the two files taken out, and packed over the copy's
  // archive.
  TempDir sources;
  const std::string data = sources.File("data"), media = sources.File("media");
  ASSERT_TRUE(CopyFolder(Env("RVL_SAMPLE_DATA"), data));
  ASSERT_TRUE(CopyFolder(Env("RVL_SAMPLE_MEDIA"), media));
  ASSERT_EQ(std::remove((data + "/" + kStudyFile).c_str()), 0);
  ASSERT_EQ(std::remove((media + "/" + kKeyPicture).c_str()), 0);
  std::string error;
  ASSERT_TRUE(sample::PackGame(data, media, WorkingFolder(), &error)) << error;

  Win32SetMessageBoxQuiet(true);
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartToMenu();
    ASSERT_NE(app, nullptr) << "the game reaches its main menu";
    ASSERT_NO_FATAL_FAILURE(CreateProfile(*app, *MainMenu(), "Bo"));
    PressPlay(*app);
    ASSERT_TRUE(WaitForRoom(*app, "hall"));
    EXPECT_TRUE(log.Contains(kKeyPicture)) << "the sprite load names the missing picture";
    ASSERT_NO_FATAL_FAILURE(Collect(*app, "coin", sample::kCoinPlace));
    EXPECT_EQ(hom::HOMInventory::Instance().GetCount("coin"), 1) << "the hall still plays";

    MF2GameState* screen = GameScreen();
    screen->GoToRoom("study", -1.0f, HOMGameState::ClosePopups::kNo);
    TickFrames(*app, 300);
    EXPECT_FALSE(screen->IsChangePending());
    EXPECT_EQ(screen->GetRoom(), nullptr) << "no room is shown";
    EXPECT_TRUE(log.Contains(MSG_ERROR, kStudyFile)) << "the failed room change names the file";
    TickFrames(*app, 60);
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  Win32SetMessageBoxQuiet(false);
}

}  // namespace
