// The mini-games that open over a room as a player sees them in the running program: the chimes
// hang before a board of their own and the pane's pieces lie on a ground of its own, so that
// nothing of the tower (its lantern, its signal board, its pane) shows among them; the study's
// scale stands on an opaque panel.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/ui_popup.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "graphics/graphics.h"
#include "tests/game/kept_shots.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/room_player.h"
#include "tests/game/scales_clockwork_player.h"
#include "tests/game/window_size_fixture.h"
#include "tests/support/game_player.h"
#include "tools/sample_content/chimes_artwork.h"
#include "tools/sample_content/pane_artwork.h"
#include "tools/sample_content/scales_artwork.h"

namespace {

struct BackedPoint {
  float x, y;
};

// What filtering may change of a backing's colour in the shot, per channel; a see-through
// backing lets more of the room through.
constexpr int kLooseSlack = 24;
// Tight enough to tell a panel that lets a twelfth of the room through.
constexpr int kTightSlack = 6;

bool Within(uint32_t rgb, uint32_t expected, int slack) {
  for (int shift : {16, 8, 0}) {
    const int value = static_cast<int>(rgb >> shift & 0xFFu);
    if (std::abs(value - static_cast<int>(expected >> shift & 0xFFu)) > slack) return false;
  }
  return true;
}

// Of the points (in the room's pixels, none of them covered by the game's own things), how many
// the shot shows in the colour the backing's picture has there.
int PointsShowingTheBacking(const ScreenshotRequest& shot, const char* picture, const sample::ItemPlace& place,
                            const std::vector<BackedPoint>& points, int slack = kLooseSlack) {
  GamePicture backing;
  if (!ReadGamePicture(picture, &backing)) return -1;
  int shown = 0;
  for (const BackedPoint& point : points) {
    const int px = static_cast<int>(point.x) - place.x, py = static_cast<int>(point.y) - place.y;
    if (px < 0 || py < 0 || px >= backing.width || py >= backing.height) continue;
    if (Within(PixelAt(shot, RoomPixel(point.x + 0.5f, point.y + 0.5f)), backing.At(px, py), slack)) ++shown;
  }
  return shown;
}

class MF2MinigameBackingTest : public SampleGameAtSizeFixture {};

TEST_P(MF2MinigameBackingTest, TheScaleStandsOnAPanelThatHidesTheStudy) {
  std::unique_ptr<MF2App> app = StartPlayingAtSize(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  ASSERT_NO_FATAL_FAILURE(OpenTheScales(*app));
  // The panel's ground in its corners, above the pivot and below the pans, which no tilt of the
  // beam and no pan it lifts or lowers reaches.
  const std::vector<BackedPoint> ground = {{405, 115}, {683, 110}, {961, 115}, {405, 570},
                                           {961, 570}, {560, 575}, {683, 575}, {820, 575}};
  const std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(*app);
  ASSERT_NE(shot, nullptr);
  KeptShots("backing", SizeName()).Keep(*shot, "scale");
  EXPECT_GE(PointsShowingTheBacking(*shot, "rooms/scales_stand.png", sample::kScalesStandPlace, ground, kTightSlack),
            static_cast<int>(ground.size()) - 1)
      << "the study shows through the scale's panel";
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
}

TEST_P(MF2MinigameBackingTest, TheChimesAndThePaneLieOnBackingsOfTheirOwnOverTheTower) {
  std::unique_ptr<MF2App> app = StartPlayingAtSize(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  GameScreen()->GoToRoom("tower", -1.0f, HOMGameState::ClosePopups::kNo);
  ASSERT_TRUE(WaitForRoom(*app, "tower"));
  KeptShots shots("backing", SizeName());

  ASSERT_NO_FATAL_FAILURE(OpenPuzzle(*app, "tower_pane", sample::kTowerPanePlace, "pane_jigsaw"));
  {
    // The ground's open middle rows beside the frame, away from where the pieces lie.
    const std::vector<BackedPoint> ground = {{120, 140}, {300, 140}, {460, 300}, {1000, 140}, {1200, 140},
                                             {900, 300}, {120, 300}, {1240, 300}};
    const std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(*app);
    ASSERT_NE(shot, nullptr);
    shots.Keep(*shot, "pane");
    EXPECT_GE(PointsShowingTheBacking(*shot, "rooms/pane_floor.png", sample::kPaneFloorPlace, ground),
              static_cast<int>(ground.size()) - 1)
        << "the tower shows through the pane's ground";
  }
  ASSERT_NO_FATAL_FAILURE(ClosePuzzle(*app, "pane_jigsaw"));
  ASSERT_NO_FATAL_FAILURE(OpenPuzzle(*app, "tower_chimes", sample::kTowerChimesPlace, "chimes"));
  {
    // Between the chimes and below them, clear of the instructions' box in the middle.
    const std::vector<BackedPoint> between = {{300, 200}, {300, 400}, {300, 560}, {500, 200}, {680, 200},
                                              {860, 200}, {1060, 250}, {1060, 540}, {860, 560}, {500, 560}};
    const std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(*app);
    ASSERT_NE(shot, nullptr);
    shots.Keep(*shot, "chimes");
    EXPECT_EQ(PointsShowingTheBacking(*shot, "rooms/chimes_back.png", sample::kChimesBackPlace, between),
              static_cast<int>(between.size()))
        << "the tower shows between the chimes";
  }
  Click(*app, PopupWidget(gameflow::UIPopupManager::kPromptName, "btn_ok"));

  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
}

RVL_AT_EACH_WINDOW_SIZE(MF2MinigameBackingTest);

}  // namespace
