// The hall's tapestry, a picture swap played in the running program by a player's mouse. First
// start: a new player in the hall opens it over the hall with nine squares, not all home; two
// clicked squares exchange places, each flying to the other's; the selected square clicked again
// turns a quarter; the half-done tapestry is closed. Second start: the tapestry is dealt anew (the
// game keeps no swap puzzle in its save); the test reads the squares and clicks the exchanges
// and turns that set it right; the squares keep their own pictures until the win and then all
// show their finished ones together; the loom shuttle comes from the reward popup and the
// tapestry no longer opens. Third start: it still refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/log.h"
#include "core/vec.h"
#include "game/mf2_app.h"
#include "graphics/graphics.h"
#include "hom/familybases/hom_minigame_swap_savedata.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item.h"
#include "minigames/swaps/hom_minigame_pictureswap.h"
#include "tests/game/chapter_player.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/tapestry_artwork.h"

namespace {

constexpr const wchar_t* kSetRightName = L"A tapestry, its picture whole again";

// How far, in fractions of the screen, a flown square may end from the place it flew to.
constexpr float kSwapReach = 0.002f;

// Each square's slot and turn, in list order.
using Deal = std::vector<std::pair<int, int>>;

Deal CurrentDeal() {
  Deal deal;
  for (const hom::HOMSwapPiece* square : TapestrySquares()) deal.emplace_back(square->slot, square->rotationStep);
  return deal;
}

bool ShowsFinished(const hom::HOMSwapPiece& square) {
  const hom::HOMItem* item = square.item.Get();
  const std::string& image = item ? item->GetImage() : std::string();
  const std::string suffix = sample::kTapestryDoneSuffix;
  return image.size() > suffix.size() && image.compare(image.size() - suffix.size(), suffix.size(), suffix) == 0;
}

int FinishedSquares() {
  const std::vector<hom::HOMSwapPiece*> squares = TapestrySquares();
  return static_cast<int>(std::count_if(squares.begin(), squares.end(), [](const hom::HOMSwapPiece* square) { return ShowsFinished(*square); }));
}

// A point on the gold binding a finished square shows along its left edge, at the middle of the
// slot: it lies on an edge however the square is turned.
Vec2 BindingPoint(int slot) {
  const sample::ItemPlace place = sample::TapestryTilePlace(slot);
  return RoomPixel(static_cast<float>(place.x) + sample::kTapestryBinding * 0.5f,
                   static_cast<float>(place.y) + place.height * 0.5f);
}

void OpenTheTapestry(GameApp& app) {
  ASSERT_NO_FATAL_FAILURE(OpenPuzzle(app, "hall_tapestry", sample::kHallTapestryPlace, kTapestryGame));
  ASSERT_EQ(TapestrySquares().size(), 9u) << "nine squares";
}

// Two squares exchanged: each flies to the other's place and slot. Then the first, selected,
// turns a quarter when clicked again.
void SwapAndTurn(GameApp& app) {
  const std::vector<hom::HOMSwapPiece*> squares = TapestrySquares();
  hom::HOMSwapPiece& first = *squares[0];
  hom::HOMSwapPiece& second = *squares[4];
  const Vec2 firstPlace = first.item.Get()->GetPosition(hom::Placement::kAbsolute);
  const Vec2 secondPlace = second.item.Get()->GetPosition(hom::Placement::kAbsolute);
  const int firstSlot = first.slot, secondSlot = second.slot;
  ASSERT_NO_FATAL_FAILURE(ClickSquare(app, first));
  EXPECT_EQ(Tapestry()->GetSelected(), &first) << "the first click selects";
  ASSERT_NO_FATAL_FAILURE(ClickSquare(app, second));
  EXPECT_EQ(first.slot, secondSlot);
  EXPECT_EQ(second.slot, firstSlot);
  const Vec2 firstNow = first.item.Get()->GetPosition(hom::Placement::kAbsolute);
  const Vec2 secondNow = second.item.Get()->GetPosition(hom::Placement::kAbsolute);
  EXPECT_NEAR(firstNow.x, secondPlace.x, kSwapReach);
  EXPECT_NEAR(firstNow.y, secondPlace.y, kSwapReach);
  EXPECT_NEAR(secondNow.x, firstPlace.x, kSwapReach);
  EXPECT_NEAR(secondNow.y, firstPlace.y, kSwapReach);
  EXPECT_EQ(Tapestry()->GetSelected(), nullptr) << "an exchange ends the selection";

  const int turn = first.rotationStep;
  ASSERT_NO_FATAL_FAILURE(ClickSquare(app, first));
  ASSERT_NO_FATAL_FAILURE(ClickSquare(app, first));
  EXPECT_EQ(first.rotationStep, (turn + 1) % 4) << "the selected square turns a quarter";
  EXPECT_NEAR(first.item.Get()->GetRotation(), 90.0f * static_cast<float>(first.rotationStep), 0.5f);
}

void LeaveItHalfDone(Deal* left) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenTheTapestry(*app));
    const std::vector<hom::HOMSwapPiece*> squares = TapestrySquares();
    EXPECT_FALSE(std::all_of(squares.begin(), squares.end(), [](const hom::HOMSwapPiece* square) { return TapestrySquareHome(*square); }))
        << "the squares are dealt out of order";
    EXPECT_EQ(FinishedSquares(), 0);
    ASSERT_NO_FATAL_FAILURE(SwapAndTurn(*app));
    *left = CurrentDeal();
    ASSERT_NO_FATAL_FAILURE(ClosePuzzle(*app, kTapestryGame));
    EXPECT_FALSE(Holds("tapestry_done"));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  EXPECT_TRUE(log.Contains(MSG_ERROR, kFreshSaveLine));
  ExpectNoErrors(log);
}

void SetItRight(const Deal& left) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kSaved, "hall");
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenTheTapestry(*app));
    EXPECT_NE(CurrentDeal(), left) << "the half-done tapestry is dealt anew";
    std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(*app);
    ASSERT_NE(shot, nullptr);
    for (int slot : {0, 8}) {
      EXPECT_FALSE(CloseTo(PixelAt(*shot, BindingPoint(slot)), sample::TapestryBindingColour()))
          << "slot " << slot << " shows no binding before the win";
    }
    ASSERT_NO_FATAL_FAILURE(SetTheTapestryRight(*app));
    ASSERT_NE(Tapestry(), nullptr) << "the won tapestry stays up while it shows its finished picture";
    ASSERT_TRUE(TickUntilPuzzle(*app, [] { return !Tapestry() || FinishedSquares() == 9; }));
    ASSERT_NE(Tapestry(), nullptr);
    EXPECT_EQ(FinishedSquares(), 9) << "every square shows its finished picture together";
    shot = TakeScreenshot(*app);
    ASSERT_NE(shot, nullptr);
    for (int slot : {0, 8}) {
      EXPECT_TRUE(CloseTo(PixelAt(*shot, BindingPoint(slot)), sample::TapestryBindingColour()))
          << "slot " << slot << " shows its binding: 0x" << std::hex << PixelAt(*shot, BindingPoint(slot));
    }
    ASSERT_NO_FATAL_FAILURE(TakePuzzleReward(*app, "loom_shuttle"));
    EXPECT_EQ(Tapestry(), nullptr) << "the won tapestry has closed";
    EXPECT_TRUE(Holds("tapestry_done"));
    ASSERT_NO_FATAL_FAILURE(ExpectSolvedLook(*app, log, "hall_tapestry", "hall_tapestry_done", kSetRightName,
                                             sample::kHallTapestryPlace, kTapestryGame));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  ExpectNoErrors(log);
}

void FindItStillFinished() {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kSaved, "hall");
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(hom::HOMInventory::Instance().GetCount("loom_shuttle"), 1);
    ASSERT_NO_FATAL_FAILURE(ExpectSolvedLook(*app, log, "hall_tapestry", "hall_tapestry_done", kSetRightName,
                                             sample::kHallTapestryPlace, kTapestryGame));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  ExpectNoErrors(log);
}

class MF2TapestryTest : public SampleGameFixture {};

TEST_F(MF2TapestryTest, AHalfDoneTapestryIsDealtAnewAfterARestartAndOnceSetRightStaysFinished) {
  Deal left;
  ASSERT_NO_FATAL_FAILURE(LeaveItHalfDone(&left));
  ASSERT_NO_FATAL_FAILURE(SetItRight(left));
  ASSERT_NO_FATAL_FAILURE(FindItStillFinished());
}

}  // namespace
