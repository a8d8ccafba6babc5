// The colour drop on the tower's signal board, played in the running program by a player's mouse
// and across a restart. A new player walks the walkthrough's way to the tower and opens the board:
// each lamp shows its white glass. A pot, then a lamp, gives
// the lamp the pot's colour (a screenshot shows it inside the lamp): the first lamp made right,
// the second given a wrong colour other than the one it showed. The program quits and starts
// again on the same player: the board opens with the first lamp still right and the others as
// they were left. The rest made right win the board, which then no longer opens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "game/mf2_app.h"
#include "graphics/graphics.h"
#include "minigames/drops/hom_minigame_colordropper.h"
#include "tests/game/chapter_player.h"
#include "tests/game/peaks_tangram_signal_player.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/signal_artwork.h"

namespace {

using LampColours = std::vector<std::string>;

LampColours AllLampColours() {
  LampColours colours;
  for (int lamp = 0; lamp < sample::kSignalCount; ++lamp) colours.push_back(LampColour(lamp));
  return colours;
}

// A colour of the pots that is neither the lamp's own nor the one it shows.
std::string OtherWrongColour(int lamp) {
  for (const char* colour : sample::kSignalPotColours) {
    if (colour != LampColour(lamp) && std::string(colour) != sample::kSignalLampNeeds[lamp]) return colour;
  }
  return std::string();
}

void OpenTheSignalBoard(GameApp& app) {
  ASSERT_NO_FATAL_FAILURE(OpenPuzzle(app, "tower_signal", sample::kTowerSignalPlace, kSignalGame));
  ASSERT_NE(SignalBoard(), nullptr);
}

void ExpectLampShows(GameApp& app, int lamp, const std::string& colour) {
  MoveTo(app, RoomPixel(683.0f, 560.0f));
  std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(app);
  ASSERT_NE(shot, nullptr);
  const uint32_t pixel = PixelAt(*shot, LampCentre(lamp));
  EXPECT_TRUE(CloseTo(pixel, sample::SignalPaintColour(colour)))
      << "lamp " << lamp + 1 << " shows " << colour << ": 0x" << std::hex << pixel;
}

void MakeTheFirstRightAndTheSecondOtherwiseWrong(GameApp& app, LampColours* left) {
  ASSERT_NO_FATAL_FAILURE(OpenTheSignalBoard(app));
  for (int lamp = 0; lamp < sample::kSignalCount; ++lamp) {
    EXPECT_EQ(LampColour(lamp), "white") << "lamp " << lamp + 1 << " starts white, as the README tells";
  }
  ASSERT_NO_FATAL_FAILURE(ExpectLampShows(app, 2, "white"));
  ASSERT_NO_FATAL_FAILURE(PaintLamp(app, 0, sample::kSignalLampNeeds[0]));
  EXPECT_EQ(LampColour(0), sample::kSignalLampNeeds[0]);
  const std::string wrong = OtherWrongColour(1);
  ASSERT_FALSE(wrong.empty());
  ASSERT_NO_FATAL_FAILURE(PaintLamp(app, 1, wrong));
  EXPECT_EQ(LampColour(1), wrong);
  ASSERT_NO_FATAL_FAILURE(ExpectLampShows(app, 0, sample::kSignalLampNeeds[0]));
  ASSERT_NO_FATAL_FAILURE(ExpectLampShows(app, 1, wrong));
  *left = AllLampColours();
  ASSERT_NO_FATAL_FAILURE(ClosePuzzle(app, kSignalGame));
}

void FinishTheBoard(GameApp& app, const LampColours& left, const LogCapture& log) {
  ASSERT_NO_FATAL_FAILURE(OpenTheSignalBoard(app));
  EXPECT_EQ(AllLampColours(), left) << "the lamps as they were left";
  for (int lamp = 1; lamp < sample::kSignalCount; ++lamp) {
    ASSERT_NO_FATAL_FAILURE(PaintLamp(app, lamp, sample::kSignalLampNeeds[lamp]));
  }
  ASSERT_TRUE(TickUntilPuzzle(app, [] { return SignalBoard() == nullptr; })) << "the right board closes";
  EXPECT_TRUE(Holds("signal_done"));
  ASSERT_NO_FATAL_FAILURE(ExpectSolvedLook(app, log, "tower_signal", "tower_signal_done", L"A signal board, its lamps burning",
                                           sample::kTowerSignalPlace, kSignalGame));
}

class MF2SignalTest : public SampleGameFixture {};

TEST_F(MF2SignalTest, ThePaintedLampsKeepTheirColoursAcrossARestartAndTheRightBoardCloses) {
  LampColours left;
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(WalkFromTheHallToTheTower(*app));
    ASSERT_NO_FATAL_FAILURE(MakeTheFirstRightAndTheSecondOtherwiseWrong(*app, &left));
    EXPECT_FALSE(Holds("signal_done"));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kSaved, "tower");
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(FinishTheBoard(*app, left, log));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  EXPECT_TRUE(log.Contains(MSG_ERROR, kFreshSaveLine));
  ExpectNoErrors(log);
}

}  // namespace
