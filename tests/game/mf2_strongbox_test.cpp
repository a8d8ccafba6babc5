// The study's strongbox, a combination lock dialled like a safe in the running program by a
// player's mouse. A new player walks from the hall into the study and opens the strongbox over
// it: the dial points at a number other than its solution's 0, the first digit window shows that
// number and the other two are blank. Left clicks turn the dial up to 3 (a screenshot shows the
// 3 lit in the first window), right clicks down past it; a turn back at 8, where the combination
// does not go on, empties the windows. Dialled again, 3, the other way round to 7 and back to 1
// fill the windows 3, 7, 1 and open the box; the silver bell comes from the reward popup and the
// strongbox no longer opens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "game/mf2_app.h"
#include "graphics/graphics.h"
#include "hom/items/hom_item.h"
#include "tests/game/chapter_player.h"
#include "tests/game/lock_tune_sort_player.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/room_artwork.h"
#include "tools/sample_content/strongbox_artwork.h"

namespace {

using Windows = std::vector<std::string>;
const std::string kBlank = "strongbox_num_blank";

std::string Num(int number) { return "strongbox_num" + std::to_string(number); }

void OpenTheStrongbox(GameApp& app) {
  ASSERT_TRUE(HoverOver(app, "study_door", PlaceCentre(sample::kStudyDoorPlace)));
  ClickAt(app, PlaceCentre(sample::kStudyDoorPlace));
  ASSERT_TRUE(WaitForRoom(app, "study"));
  ASSERT_NO_FATAL_FAILURE(OpenPuzzle(app, "study_strongbox", sample::kStudyStrongboxPlace, kStrongboxGame));
  const int start = DialNumber();
  EXPECT_GE(start, 1) << "the dial starts away from its solution";
  EXPECT_LT(start, sample::kStrongboxPositions);
  const hom::HOMItem* dial = PuzzleItem(kStrongboxGame, "strongbox_dial_001");
  ASSERT_NE(dial, nullptr);
  EXPECT_EQ(dial->GetImage(), sample::StrongboxDialImage(start)) << "the dial's picture shows its number";
  EXPECT_EQ(DigitImages(), (Windows{Num(start), kBlank, kBlank})) << "the first window follows the dial";
}

// The first window's middle lies on the 3's middle segment; the blank third window shows its
// dark glass there.
void ExpectThreeLit(GameApp& app) {
  std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(app);
  ASSERT_NE(shot, nullptr);
  const Vec2 first = PlaceCentre(sample::kStrongboxDigitPlaces[0]);
  const Vec2 third = PlaceCentre(sample::kStrongboxDigitPlaces[2]);
  EXPECT_TRUE(CloseTo(PixelAt(*shot, first), sample::StrongboxDigitColour()))
      << "the 3 lit in the first window: 0x" << std::hex << PixelAt(*shot, first);
  EXPECT_TRUE(CloseTo(PixelAt(*shot, third), sample::StrongboxWindowColour()))
      << "the third window blank: 0x" << std::hex << PixelAt(*shot, third);
}

void TurnBackAtTheWrongNumber(GameApp& app) {
  ASSERT_NO_FATAL_FAILURE(TurnDialTo(app, DialHand::kLeft, 3));
  EXPECT_EQ(DigitImages(), (Windows{Num(3), kBlank, kBlank}));
  ASSERT_NO_FATAL_FAILURE(ExpectThreeLit(app));
  ASSERT_NO_FATAL_FAILURE(TurnDialTo(app, DialHand::kRight, 8));
  EXPECT_EQ(DigitImages(), (Windows{Num(3), Num(8), kBlank})) << "the second window follows the dial";
  ASSERT_NO_FATAL_FAILURE(TurnDial(app, DialHand::kLeft));
  EXPECT_EQ(DialNumber(), 9);
  EXPECT_EQ(DigitImages(), (Windows{Num(9), kBlank, kBlank})) << "a turn back at 8 empties the windows";
}

void DialTheCombination(GameApp& app) {
  ASSERT_NO_FATAL_FAILURE(TurnDialTo(app, DialHand::kLeft, 3));
  EXPECT_EQ(DigitImages(), (Windows{Num(3), kBlank, kBlank}));
  ASSERT_NO_FATAL_FAILURE(TurnDialTo(app, DialHand::kRight, 7));
  EXPECT_EQ(DigitImages(), (Windows{Num(3), Num(7), kBlank}));
  ASSERT_NO_FATAL_FAILURE(TurnDialTo(app, DialHand::kLeft, 0));
  EXPECT_EQ(DigitImages(), (Windows{Num(3), Num(7), Num(0)})) << "the third window follows the dial";
  EXPECT_EQ(TurnDialToOpen(app, DialHand::kLeft, 1), (Windows{Num(3), Num(7), Num(1)}))
      << "the windows show the combination";
  ASSERT_NO_FATAL_FAILURE(TakePuzzleReward(app, "silver_bell"));
  EXPECT_EQ(Strongbox(), nullptr) << "the opened strongbox has closed";
  EXPECT_TRUE(Holds("strongbox_done"));
}

class MF2StrongboxTest : public SampleGameFixture {};

TEST_F(MF2StrongboxTest, AWrongTurnBackEmptiesTheWindowsAndThreeSevenOneOpensTheBox) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenTheStrongbox(*app));
    ASSERT_NO_FATAL_FAILURE(TurnBackAtTheWrongNumber(*app));
    ASSERT_NO_FATAL_FAILURE(DialTheCombination(*app));
    ASSERT_NO_FATAL_FAILURE(
        ExpectSolvedLook(*app, log, "study_strongbox", "study_strongbox_done",
                         L"An iron strongbox, standing open and empty", sample::kStudyStrongboxPlace, kStrongboxGame));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  EXPECT_TRUE(log.Contains(MSG_ERROR, kFreshSaveLine));
  ExpectNoErrors(log);
}

}  // namespace
