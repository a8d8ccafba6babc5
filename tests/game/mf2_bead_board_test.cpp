// The study's bead board, a node infection played in the running program by a player's mouse. A
// new player walks from the hall into the study and opens the board over it: seven beads in
// their start colours, each lever's count at 1, each lever marked as the bead it floods. Pulled
// in the wrong order (the second lever, the first, then the amber one) the levers leave no move:
// the prompt says so with its two texts and its OK, and confirming sets the beads and the counts
// back. In the right order each pull floods
// the beads of its node's colour one distance step at a time, the thread joining beads of one
// colour while it spreads (its pixels between two beads mid-flood), the counts fall, and the board
// is won; the amber bead comes from the reward popup and the board no longer opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/ui_popup.h"
#include "core/log.h"
#include "core/vec.h"
#include "game/mf2_app.h"
#include "graphics/graphics.h"
#include "hom/items/hom_item.h"
#include "minigames/nodepath/hom_minigame_nodeinfect.h"
#include "tests/game/chapter_player.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/bead_artwork.h"

namespace {

using Beads = std::vector<int>;
const Beads kStartBeads = {1, 0, 1, 1, 1, 1, 0};
constexpr const char* kPrompt = "Prompt";

// A point on the groove halfway between the beads on two neighbouring nodes.
Vec2 BetweenBeads(int uid) {
  return RoomPixel(static_cast<float>(sample::BeadCentreX(uid) + sample::kBeadSpacing / 2),
                   static_cast<float>(sample::kBeadRowY));
}

// The thread's pale linen, far from the board's dark wood and from every bead.
bool ThreadShows(const ScreenshotRequest& shot, const Vec2& point) {
  return CloseTo(PixelAt(shot, point), sample::ThreadColour());
}

void OpenTheBoard(GameApp& app) {
  ASSERT_TRUE(HoverOver(app, "study_door", PlaceCentre(sample::kStudyDoorPlace)));
  ClickAt(app, PlaceCentre(sample::kStudyDoorPlace));
  ASSERT_TRUE(WaitForRoom(app, "study"));
  ASSERT_NO_FATAL_FAILURE(OpenPuzzle(app, "study_bead_board", sample::kStudyBeadBoardPlace, kBeadGame));
  EXPECT_EQ(BeadValues(), kStartBeads) << "the board is set the same on every start";
  for (int lever = 1; lever <= sample::kLeverCount; ++lever) EXPECT_EQ(LeverCount(lever), L"1") << lever;
}

// Each lever and the bead it floods show the same mark: the lever's enamel on its plate and under
// that bead's socket, the lever read from the game's infector and its bead from the node it
// floods.
void ExpectEachLeverMarkedWithItsBead(GameApp& app) {
  hom::HOMMinigameNodeInfect* board = BeadBoard();
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->GetInfectors().size(), static_cast<size_t>(sample::kLeverCount));
  const std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(app);
  ASSERT_NE(shot, nullptr);
  std::vector<uint32_t> marks;
  for (const auto& infector : board->GetInfectors()) {
    const hom::HOMItem* item = infector->item.Get();
    ASSERT_NE(item, nullptr);
    const std::string name = item->GetName();
    const int lever = name.back() - '0';
    SCOPED_TRACE(name);
    ASSERT_TRUE(lever >= 1 && lever <= sample::kLeverCount);
    const sample::ItemPlace& place = sample::kBeadLeverPlaces[lever - 1];
    const Vec2 onLever = RoomPixel(static_cast<float>(place.x + sample::kLeverMarkX), static_cast<float>(place.y + sample::kLeverMarkY));
    const Vec2 onBoard = RoomPixel(static_cast<float>(sample::BeadCentreX(infector->uid)),
                                   static_cast<float>(sample::kBeadRowY + sample::kBeadMarkDrop));
    const sample::Colour mark = sample::LeverMarkColour(lever);
    EXPECT_TRUE(CloseTo(PixelAt(*shot, onLever), mark)) << "the lever's mark: 0x" << std::hex << PixelAt(*shot, onLever);
    EXPECT_TRUE(CloseTo(PixelAt(*shot, onBoard), mark))
        << "the same mark under bead " << infector->uid << ": 0x" << std::hex << PixelAt(*shot, onBoard);
    marks.push_back(PixelAt(*shot, onLever));
  }
  std::sort(marks.begin(), marks.end());
  EXPECT_EQ(std::unique(marks.begin(), marks.end()), marks.end()) << "each lever a mark of its own";
}

std::string WidgetText(const char* widget) {
  const ui::UIWidget* shown = PopupWidget(kPrompt, widget);
  return shown ? shown->GetText() : std::string("(none)");
}

void PullIntoNoMoves(GameApp& app) {
  ASSERT_NO_FATAL_FAILURE(PullLever(app, 2));
  EXPECT_EQ(BeadValues(), (Beads{1, 0, 1, 1, 1, 1, 1}));
  EXPECT_EQ(LeverCount(2), L"0");
  ASSERT_NO_FATAL_FAILURE(PullLever(app, 1));
  EXPECT_EQ(BeadValues(), (Beads{1, 0, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(PopupVisible(kPrompt)) << "the amber lever still has a move";
  ASSERT_NO_FATAL_FAILURE(PullLever(app, 3));
  EXPECT_EQ(BeadValues(), (Beads{1, 2, 2, 2, 2, 2, 2}));
  ASSERT_TRUE(TickUntilPuzzle(app, [] {
    const gameflow::UIPopup* popup = gameflow::UIPopupManager::Instance().FindPopup(kPrompt);
    return popup && PopupVisible(kPrompt) && !popup->IsAnimating();
  })) << "the no-moves prompt shows";
  EXPECT_EQ(WidgetText("namebox"), "No moves left");
  EXPECT_EQ(WidgetText("messagebox"), "The levers can change no more beads. The board will be set back as it was.");
  EXPECT_EQ(WidgetText("btn_ok"), "OK");
  Click(app, PopupWidget(kPrompt, "btn_ok"));
  ASSERT_TRUE(TickUntilPuzzle(app, [] { return !PopupVisible(kPrompt); }));
  EXPECT_EQ(BeadValues(), kStartBeads) << "confirming sets the beads back";
  for (int lever = 1; lever <= sample::kLeverCount; ++lever) EXPECT_EQ(LeverCount(lever), L"1") << lever;
}

// The first lever floods the green run of beads 3 … 6 red from bead 6 outward, one bead a step;
// halfway the thread joins bead 6 to bead 7, which was red already.
void FloodWithTheThreadShowing(GameApp& app) {
  std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(app);
  ASSERT_NE(shot, nullptr);
  EXPECT_FALSE(ThreadShows(*shot, BetweenBeads(6))) << "no thread before the flood";
  ClickAt(app, PlaceCentre(sample::kBeadLeverPlaces[0]));
  hom::HOMMinigameNodeInfect* board = BeadBoard();
  ASSERT_NE(board, nullptr);
  std::vector<int> order;
  Beads before = kStartBeads;
  // The beads changed since the last look, in uid order, each noted once.
  const auto note = [&order, &before] {
    const Beads now = BeadValues();
    int changed = 0;
    for (size_t i = 0; i < now.size(); ++i) {
      if (now[i] == before[i]) continue;
      order.push_back(static_cast<int>(i) + 1);
      ++changed;
    }
    before = now;
    return changed;
  };
  bool midFloodShot = false;
  ASSERT_TRUE(TickUntilPuzzle(app, [&] {
    EXPECT_LE(note(), 1) << "one bead a step";
    if (order.size() == 2 && !midFloodShot) {
      midFloodShot = true;
      shot = TakeScreenshot(app);
      EXPECT_LE(note(), 1) << "one bead a step";
    }
    return board->GetInfectionValue() < 0;
  })) << "the flood ends";
  EXPECT_EQ(order, (std::vector<int>{6, 5, 4, 3})) << "outward from the lever's node";
  ASSERT_TRUE(midFloodShot);
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(ThreadShows(*shot, BetweenBeads(6)))
      << "the thread joins beads 6 and 7 mid-flood: 0x" << std::hex << PixelAt(*shot, BetweenBeads(6));
  EXPECT_EQ(BeadValues(), (Beads{1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(LeverCount(1), L"0");
}

void SolveInTheRightOrder(GameApp& app) {
  ASSERT_NO_FATAL_FAILURE(FloodWithTheThreadShowing(app));
  ASSERT_NO_FATAL_FAILURE(PullLever(app, 2));
  EXPECT_EQ(BeadValues(), (Beads{1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(LeverCount(2), L"0");
  ASSERT_NO_FATAL_FAILURE(PullLever(app, 3));
  EXPECT_EQ(BeadValues(), (Beads{2, 2, 2, 2, 2, 2, 2})) << "every bead amber";
  EXPECT_EQ(LeverCount(3), L"0");
  ASSERT_NO_FATAL_FAILURE(TakePuzzleReward(app, "amber_bead"));
  EXPECT_EQ(BeadBoard(), nullptr) << "the won board has closed";
  EXPECT_TRUE(Holds("beads_done"));
}

class MF2BeadBoardTest : public SampleGameFixture {};

TEST_F(MF2BeadBoardTest, TheWrongOrderLeavesNoMovesAndTheRightOneFloodsTheBoardToItsWin) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenTheBoard(*app));
    ASSERT_NO_FATAL_FAILURE(ExpectEachLeverMarkedWithItsBead(*app));
    ASSERT_NO_FATAL_FAILURE(PullIntoNoMoves(*app));
    ASSERT_NO_FATAL_FAILURE(SolveInTheRightOrder(*app));
    ASSERT_NO_FATAL_FAILURE(ExpectSolvedLook(*app, log, "study_bead_board", "study_bead_board_done", L"A bead board, every bead one colour",
                                             sample::kStudyBeadBoardPlace, kBeadGame));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  EXPECT_TRUE(log.Contains(MSG_ERROR, kFreshSaveLine));
  ExpectNoErrors(log);
}

}  // namespace
