// The game in a window smaller than its own 1366 x 768 screen, which draws it scaled down: the
// pictures of rooms captured for a slide between them show at their full size, meeting with no
// band between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "graphics/graphics.h"
#include "hom/rooms/hom_room.h"
#include "hom/transitions/hom_room_transition_pan.h"
#include "tests/game/kept_shots.h"
#include "tests/game/room_player.h"
#include "tests/game/window_size_fixture.h"
#include "tests/support/game_player.h"
#include "tools/sample_content/room_artwork.h"

namespace {

uint32_t ShotAt(const ScreenshotRequest& shot, int x, int y) {
  const auto* pixels = reinterpret_cast<const uint32_t*>(shot.pixels.get());
  return pixels[static_cast<size_t>(y) * static_cast<size_t>(shot.width) + static_cast<size_t>(x)] & 0x00FFFFFFu;
}

bool Black(uint32_t rgb) { return ((rgb >> 16) & 0xFFu) + ((rgb >> 8) & 0xFFu) + (rgb & 0xFFu) < 12u; }

class MF2SmallWindowTest : public SampleGameAtSizeFixture {};

// The slide from the tower to the study, once half way.
const hom::HOMGameTransitionPan* SlideHalfWay() {
  MF2GameState* game = GameScreen();
  if (!game || game->GetFromTransition() || !game->GetRoom() || game->GetRoom()->GetName() != "study") return nullptr;
  const auto* slide = dynamic_cast<const hom::HOMGameTransitionPan*>(game->GetToTransition());
  return slide && slide->GetProgress() < 0.5f ? slide : nullptr;
}

// The longest run of black pixels along the shot's row.
int LongestBlackRun(const ScreenshotRequest& shot, int y) {
  int longest = 0, run = 0;
  for (int x = 0; x < shot.width; ++x) {
    run = Black(ShotAt(shot, x, y)) ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

TEST_P(MF2SmallWindowTest, TheRoomsOfASlideMeetWithNoBandBetweenThem) {
  std::unique_ptr<MF2App> app = StartPlayingAtSize(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  GameScreen()->GoToRoom("tower", -1.0f, HOMGameState::ClosePopups::kNo);
  ASSERT_TRUE(WaitForRoom(*app, "tower"));
  GameScreen()->GoToRoom("study", -1.0f, HOMGameState::ClosePopups::kNo);
  for (int frame = 0; frame < 2000 && !SlideHalfWay(); ++frame) ASSERT_TRUE(app->Tick());
  ASSERT_NE(SlideHalfWay(), nullptr) << "the study slides in";
  const std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(*app);
  ASSERT_NE(shot, nullptr);
  KeptShots("small_window", SizeName()).Keep(*shot, "tower_to_study");
  // Across the rooms' walls, above the bar: the tower's right edge meets the study's left one. A
  // window of the screen's shape shows the whole screen scaled, with no bars.
  for (const float roomY : {100.0f, 300.0f, 500.0f}) {
    const int y = static_cast<int>(roomY * static_cast<float>(shot->height) / sample::kScreenHeight);
    EXPECT_LE(LongestBlackRun(*shot, y), 3) << "a black band across the slide at the room's row " << roomY;
  }
  ASSERT_TRUE(WaitForRoom(*app, "study"));
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
}

// A window of the screen's shape, smaller than it (the smallest the game keeps as asked).
constexpr WindowSize kSmallerSizes[] = {{1280, 720}};
INSTANTIATE_TEST_SUITE_P(Window, MF2SmallWindowTest, ::testing::ValuesIn(kSmallerSizes), WindowSizeName);

}  // namespace
