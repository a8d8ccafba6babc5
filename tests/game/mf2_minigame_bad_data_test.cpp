// The sample's mini-games on bad input. Packed again without the cabinet's room file, the cabinet
// in the study names the failure and opens nothing, and the study plays on. A save cut short in
// its mini-game section after two finds in the scene is handled by the store's damaged-file path:
// the damaged file is kept aside, the backup loads with its player, and the game plays and quits.
#include <gtest/gtest.h>


#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/save/game_rms.h"
#include "core/log.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "platform/win32/win32_message_box.h"
#include "tests/game/repacked_game.h"
#include "tests/game/room_player.h"
#include "tests/game/save_files.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/cabinet_artwork.h"
#include "tools/sample_content/room_artwork.h"

namespace {

constexpr const char* kCabinetRoomFile = "rooms/cabinet.lua";
constexpr const char* kCabinetSceneName = "cabinet_scene";
// Frames a refused opening is given to show anything.
constexpr int kRefusalFrames = 60;

// A new player in the study clicks the cabinet.
void ClickTheCabinet(GameApp& app) {
  GameScreen()->GoToRoom("study", -1.0f, HOMGameState::ClosePopups::kNo);
  ASSERT_TRUE(WaitForRoom(app, "study"));
  const Vec2 cabinet = PlaceCentre(sample::kStudyCabinetPlace);
  ASSERT_TRUE(HoverOver(app, "study_cabinet", cabinet));
  ClickAt(app, cabinet);
}

class MF2MinigameBadDataTest : public SampleGameFixture {};

TEST_F(MF2MinigameBadDataTest, WithoutTheCabinetsRoomFileTheSceneFailsCleanlyAndTheStudyPlaysOn) {
  if (!RepackedGame::SourcesNamed()) {
    GTEST_SKIP() << "RVL_SAMPLE_DATA and RVL_SAMPLE_MEDIA name no sample sources (run through CTest)";
  }
  RepackedGame repacked;
  std::string error;
  ASSERT_TRUE(repacked.PackWithout({kCabinetRoomFile}, &error)) << error;

  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickTheCabinet(*app));
    TickFrames(*app, kRefusalFrames);
    EXPECT_TRUE(log.Contains(MSG_BADDATA, "Could not load room for minigame cabinet_scene !!!"));
    EXPECT_TRUE(log.Contains(MSG_COMMENT, "Start minigame failed"));
    EXPECT_EQ(hom::HOMMinigameManager::Instance().FindByName(kCabinetSceneName), nullptr);
    // The study still plays: its door takes the player to the hall.
    const Vec2 door = PlaceCentre(sample::kHallDoorPlace);
    ASSERT_TRUE(HoverOver(*app, "hall_door", door)) << "the study takes input";
    ClickAt(*app, door);
    ASSERT_TRUE(WaitForRoom(*app, "hall"));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  EXPECT_EQ(log.LinesAt(MSG_FATAL), std::vector<std::string>());
}

// A first start finds one thing in the scene and closes it; the save then holds the scene's
// progress, and the backup the save before it.
void FindOneThing(std::string* save, std::string* backup) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    *save = GameRMS::Instance()->GetSavePath();
    *backup = GameRMS::Instance()->GetBackupName();
    ASSERT_NO_FATAL_FAILURE(ClickTheCabinet(*app));
    ASSERT_TRUE(TickUntilSettled(*app, MF2GameState::kName));
    for (int frame = 0; frame < kRefusalFrames * 10 && !hom::HOMMinigameManager::Instance().FindByName(kCabinetSceneName);
         ++frame) {
      ASSERT_TRUE(app->Tick());
    }
    ASSERT_NE(hom::HOMMinigameManager::Instance().FindByName(kCabinetSceneName), nullptr) << "the scene opens";
    const sample::CabinetThing& thing = sample::kCabinetFinds[0];
    ClickAt(*app, PlaceCentre(thing.place));
    ASSERT_TRUE(WaitForFlights(*app));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  ExpectNoErrors(log);
}

TEST_F(MF2MinigameBadDataTest, ASaveCutShortInItsMinigameSectionLoadsTheBackupAndKeepsTheDamagedFile) {
  std::string savePath, backupPath;
  ASSERT_NO_FATAL_FAILURE(FindOneThing(&savePath, &backupPath));
  const std::string good = ReadFileBytes(savePath);
  const size_t scene = good.find(kCabinetSceneName);
  ASSERT_NE(scene, std::string::npos) << "the save holds the scene's record";
  // The cut falls right after the scene's name; resealed, so that only the records show it.
  std::string damaged = good.substr(0, scene + std::string(kCabinetSceneName).size());
  ResealSave(damaged);
  ASSERT_TRUE(WriteSaveFile(savePath, damaged));

  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartToMenu();
    ASSERT_NE(app, nullptr) << "the game starts";
    EXPECT_FALSE(GameRMS::Instance()->WasRecreated()) << "the backup loaded";
    EXPECT_EQ(GameRMS::Instance()->GetCurrentProfileName(), "Ada") << "with its player";
    PressPlay(*app);
    ASSERT_TRUE(TickUntilSettled(*app, MF2GameState::kName));
    ASSERT_NE(GameScreen()->GetRoom(), nullptr) << "the game plays";
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  const std::string keptAs = DamagedSaveName(savePath);
  EXPECT_TRUE(log.Contains(MSG_ERROR, "Unable to load savegame chunks! Trying to restore from backup"));
  EXPECT_TRUE(log.Contains(MSG_ERROR, "Savegame kept as " + keptAs));
  EXPECT_EQ(log.LinesAt(MSG_FATAL), std::vector<std::string>());
  EXPECT_EQ(ReadFileBytes(keptAs), damaged) << "the damaged file is kept as it was";
  std::remove(keptAs.c_str());
}

}  // namespace
