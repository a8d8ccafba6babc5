// The strongbox, the chimes and the letter rack on bad input. Packed again without the
// strongbox's combination file, the strongbox names the file it could not load and plays as a
// plain dial lock, opened at the dial's first number, 0; the study plays on. Without the rack's
// layout, the layout's failure and the missing volumes are named, no letter is ever sorted, the
// rack closes with its close button and the program quits cleanly. Without the chimes' room file,
// the chimes name the room they could not load and do not open; the tower plays on. A save cut
// short in its mini-game section right after the opened strongbox's name is handled by the
// store's damaged-file path: the damaged file is kept aside, the backup loads with its player,
// and the game plays and quits.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/save/game_rms.h"
#include "core/log.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "tests/game/chapter_player.h"
#include "tests/game/lock_tune_sort_player.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/repacked_game.h"
#include "tests/game/room_player.h"
#include "tests/game/save_files.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_content/chimes_artwork.h"
#include "tools/sample_content/letter_rack_artwork.h"
#include "tools/sample_content/pane_artwork.h"
#include "tools/sample_content/strongbox_artwork.h"

namespace {

constexpr const char* kStrongboxName = "strongbox";

// Where the strongbox's own name ends in the save, apart from the names it begins
// ("strongbox_done", "study_strongbox" ends with it but is longer before); npos for none.
size_t EndOfStrongboxName(const std::string& save) {
  const std::string name = kStrongboxName;
  for (size_t at = save.find(name); at != std::string::npos; at = save.find(name, at + 1)) {
    const size_t end = at + name.size();
    const bool alone = (at == 0 || !(std::isalnum(static_cast<unsigned char>(save[at - 1])) || save[at - 1] == '_')) &&
                       (end >= save.size() || !(std::isalnum(static_cast<unsigned char>(save[end])) || save[end] == '_'));
    if (alone) return end;
  }
  return std::string::npos;
}

// A first start opens the strongbox; the save then holds its finished record, and the backup the
// save before it.
void OpenTheStrongboxAndQuit(std::string* save, std::string* backup) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    *save = GameRMS::Instance()->GetSavePath();
    *backup = GameRMS::Instance()->GetBackupName();
    ASSERT_NO_FATAL_FAILURE(GoStraightTo(*app, "study"));
    ASSERT_NO_FATAL_FAILURE(OpenPuzzle(*app, "study_strongbox", sample::kStudyStrongboxPlace, kStrongboxGame));
    ASSERT_NO_FATAL_FAILURE(TurnDialTo(*app, DialHand::kLeft, sample::kStrongboxCombination[0]));
    ASSERT_NO_FATAL_FAILURE(TurnDialTo(*app, DialHand::kRight, sample::kStrongboxCombination[1]));
    ASSERT_NO_FATAL_FAILURE(TurnDialTo(*app, DialHand::kLeft, sample::kStrongboxCombination[2]));
    ASSERT_NO_FATAL_FAILURE(TakePuzzleReward(*app, "silver_bell"));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  ExpectNoErrors(log);
}

class MF2LockTuneSortSaveTest : public SampleGameFixture {};

TEST_F(MF2LockTuneSortSaveTest, ASaveCutShortAfterTheStrongboxLoadsTheBackupAndKeepsTheDamagedFile) {
  std::string savePath, backupPath;
  ASSERT_NO_FATAL_FAILURE(OpenTheStrongboxAndQuit(&savePath, &backupPath));
  const std::string good = ReadFileBytes(savePath);
  const size_t end = EndOfStrongboxName(good);
  ASSERT_NE(end, std::string::npos) << "the save holds the strongbox's record";
  // Resealed, so that only the records show the cut.
  std::string damaged = good.substr(0, end);
  ResealSave(damaged);
  ASSERT_TRUE(WriteSaveFile(savePath, damaged));

  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartToMenu();
    ASSERT_NE(app, nullptr) << "the game starts";
    EXPECT_FALSE(GameRMS::Instance()->WasRecreated()) << "the backup loaded";
    EXPECT_EQ(GameRMS::Instance()->GetCurrentProfileName(), "Ada") << "with its player";
    Click(*app, MainMenu()->FindWidget("PLAY_GAME"));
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

class MF2LockTuneSortBadDataTest : public RepackedGameTest {};

TEST_F(MF2LockTuneSortBadDataTest, WithoutItsCombinationTheStrongboxIsAPlainDialLockOpenAtZero) {
  std::string error;
  ASSERT_TRUE(repacked_.PackWithout({"infos/strongbox_combination.lua"}, &error)) << error;
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(GoStraightTo(*app, "study"));
    ASSERT_NO_FATAL_FAILURE(OpenPuzzle(*app, "study_strongbox", sample::kStudyStrongboxPlace, kStrongboxGame));
    EXPECT_TRUE(log.Contains(MSG_BADDATA,
                             "Warning!! Minigame strongbox unable to load combination infos/strongbox_combination.lua !!"));
    ASSERT_NO_FATAL_FAILURE(TurnDialTo(*app, DialHand::kLeft, 0));
    ASSERT_NO_FATAL_FAILURE(TakePuzzleReward(*app, "silver_bell"));
    EXPECT_TRUE(Holds("strongbox_done")) << "the plain lock opens at 0";
    // The study still plays: the opened strongbox refuses to open again.
    ASSERT_NO_FATAL_FAILURE(
        ExpectSolvedLook(*app, log, "study_strongbox", "study_strongbox_done",
                         L"An iron strongbox, standing open and empty", sample::kStudyStrongboxPlace, kStrongboxGame));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  EXPECT_EQ(log.LinesAt(MSG_FATAL), std::vector<std::string>());
}

TEST_F(MF2LockTuneSortBadDataTest, WithoutTheRacksLayoutNoLetterIsSortedAndTheRackStillCloses) {
  std::string error;
  ASSERT_TRUE(repacked_.PackWithout({"layouts/letterrack.lua"}, &error)) << error;
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenPuzzle(*app, "hall_letter_rack", sample::kHallLetterRackPlace, kLetterGame));
    EXPECT_TRUE(log.Contains(MSG_BADDATA, "Failed to load layout letterrack for minigame!!!"));
    EXPECT_TRUE(log.Contains(MSG_BADDATA, "No volumes found in minigame 'letter_sort' !!"));
    const std::string red = sample::LetterName(0);
    ASSERT_NO_FATAL_FAILURE(DragLetter(*app, red, SortedLetterCentre(0)));
    EXPECT_FALSE(LetterPlaced(red)) << "no hole takes a letter";
    ASSERT_NO_FATAL_FAILURE(ClosePuzzle(*app, kLetterGame));
    EXPECT_FALSE(Holds("letters_done"));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  EXPECT_EQ(log.LinesAt(MSG_FATAL), std::vector<std::string>());
}

TEST_F(MF2LockTuneSortBadDataTest, WithoutTheChimesRoomTheChimesDoNotOpenAndTheTowerPlaysOn) {
  std::string error;
  ASSERT_TRUE(repacked_.PackWithout({"rooms/chimes.lua"}, &error)) << error;
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(GoStraightTo(*app, "tower"));
    ASSERT_TRUE(HoverOver(*app, "tower_chimes", PlaceCentre(sample::kTowerChimesPlace)));
    ClickAt(*app, PlaceCentre(sample::kTowerChimesPlace));
    TickFrames(*app, 30);
    EXPECT_TRUE(log.Contains(MSG_BADDATA, "Could not load room for minigame chimes !!!"));
    EXPECT_EQ(Chimes(), nullptr) << "the chimes do not open";
    // The tower still plays: its pane opens and closes.
    ASSERT_NO_FATAL_FAILURE(OpenPuzzle(*app, "tower_pane", sample::kTowerPanePlace, kPaneGame));
    ASSERT_NO_FATAL_FAILURE(ClosePuzzle(*app, kPaneGame));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  EXPECT_EQ(log.LinesAt(MSG_FATAL), std::vector<std::string>());
}

}  // namespace
