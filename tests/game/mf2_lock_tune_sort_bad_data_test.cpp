// The strongbox, the chimes and the letter rack on bad input. Packed again without the
// strongbox's combination file, the strongbox names the file it could not load and plays as a
// plain dial lock, opened at the dial's first number, 0; the study plays on. Without the rack's
// layout, the layout's failure and the missing volumes are named, no letter is ever sorted, the
// rack closes with its close button and the program quits cleanly. Without the chimes' room file,
// the chimes name the room they could not load and do not open; the tower plays on.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/log.h"
#include "game/mf2_app.h"
#include "tests/game/chapter_player.h"
#include "tests/game/lock_tune_sort_player.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/repacked_game.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/chimes_artwork.h"
#include "tools/sample_content/letter_rack_artwork.h"
#include "tools/sample_content/pane_artwork.h"
#include "tools/sample_content/strongbox_artwork.h"

namespace {

void ExpectNoFatal(const LogCapture& log) {
  for (const LogCapture::Line& line : log.Lines()) EXPECT_NE(line.level, MSG_FATAL) << line.text;
}

class MF2LockTuneSortBadDataTest : public SampleGameFixture {
 protected:
  void SetUp() override {
    SampleGameFixture::SetUp();
    if (!RepackedGame::SourcesNamed()) {
      GTEST_SKIP() << "RVL_SAMPLE_DATA and RVL_SAMPLE_MEDIA name no sample sources (run through CTest)";
    }
  }
  RepackedGame repacked_;
};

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
        ExpectPuzzleRefused(*app, log, "study_strongbox", sample::kStudyStrongboxPlace, kStrongboxGame));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  ExpectNoFatal(log);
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
  ExpectNoFatal(log);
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
  ExpectNoFatal(log);
}

}  // namespace
