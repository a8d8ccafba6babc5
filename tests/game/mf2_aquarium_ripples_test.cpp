// The study's aquarium as a player stirs it in the running program: the pointer rests on a fish,
// presses there and lets go, and the fish swim on and disturb the water where they set off and
// arrive. However the rings spread and meet, the water only bends the tank's picture: its mesh
// never squeezes a cell of it to less than a third of its size, let alone turns one over, which
// is what breaks a fish, a stem or the sand's edge into shards.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <memory>

#include "core/vec.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "graphics/graphics.h"
#include "hom/effects/hom_water_surface.h"
#include "hom/items/hom_item_water_fx.h"
#include "hom/items/kinds/hom_item_animsprite.h"
#include "tests/game/room_player.h"
#include "tests/support/dummy_video.h"
#include "tests/support/game_player.h"
#include "tests/support/sample_game_folder.h"
#include "vfx/effects/vfx_water.h"

namespace {

// The tank's glass, in the room's pixels: the cells whose corners lie in it.
constexpr float kTankLeft = 300.0f, kTankTop = 180.0f, kTankRight = 600.0f, kTankBottom = 380.0f;
// The water's grid spans this share of the screen each way, and a wave's slope bends a corner's
// sample by this share of a column (of a row) of the water's render target.
constexpr float kGridSpan = 1.1f;
constexpr float kRefraction = 0.1f;
// Frames watched: the press held, then the rings spreading after it, the fish swimming on.
constexpr int kHeldFrames = 20;
constexpr int kWatchedFrames = 150;
// Bent, a cell keeps at least this share of its size.
constexpr float kNarrowestShare = 1.0f / 3.0f;

// The least share of its size a cell of the tank's picture keeps between two corners of the mesh,
// along its rows and along its columns; 1 for a calm surface, 0 or less for a cell turned over.
float NarrowestCell(const vfx::VFXWater& grid) {
  const Graphics* graphics = Graphics::Instance();
  const float screenWidth = static_cast<float>(graphics->GetScreenWidth());
  const float screenHeight = static_cast<float>(graphics->GetScreenHeight());
  const int columns = grid.GetColumns(), rows = grid.GetRows();
  const float cellWidth = kGridSpan / static_cast<float>(columns) * screenWidth;
  const float cellHeight = kGridSpan / static_cast<float>(rows) * screenHeight;
  // A corner's sample, moved in screen pixels by the slope across it.
  const auto bendX = [&](int c, int r) {
    return static_cast<float>(grid.GetHeight(c - 1, r) - grid.GetHeight(c + 1, r)) * kRefraction /
           static_cast<float>(columns) * static_cast<float>(grid.GetTargetWidth());
  };
  const auto bendY = [&](int c, int r) {
    return static_cast<float>(grid.GetHeight(c, r - 1) - grid.GetHeight(c, r + 1)) * kRefraction /
           static_cast<float>(rows) * static_cast<float>(grid.GetTargetHeight());
  };
  // Corner c of the mesh lies at (c - 1) cells from the grid's origin, the screen's corner.
  const int firstColumn = static_cast<int>(kTankLeft / sample::kScreenWidth * screenWidth / cellWidth) + 1;
  const int lastColumn = static_cast<int>(kTankRight / sample::kScreenWidth * screenWidth / cellWidth) + 1;
  const int firstRow = static_cast<int>(kTankTop / sample::kScreenHeight * screenHeight / cellHeight) + 1;
  const int lastRow = static_cast<int>(kTankBottom / sample::kScreenHeight * screenHeight / cellHeight) + 1;
  float narrowest = 1.0f;
  for (int r = firstRow; r <= lastRow; ++r) {
    for (int c = firstColumn; c <= lastColumn; ++c) {
      narrowest = std::min(narrowest, (cellWidth + bendX(c + 1, r) - bendX(c, r)) / cellWidth);
      narrowest = std::min(narrowest, (cellHeight + bendY(c, r + 1) - bendY(c, r)) / cellHeight);
    }
  }
  return narrowest;
}

class MF2AquariumRipplesTest : public SampleGameFixture {};

TEST_F(MF2AquariumRipplesTest, TheRipplesBendTheTanksPictureAndNeverTurnACellOver) {
  std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  GameScreen()->GoToRoom("study", -1.0f, HOMGameState::ClosePopups::kNo);
  ASSERT_TRUE(WaitForRoom(*app, "study"));
  auto* water = dynamic_cast<hom::HOMItemWaterFX*>(RoomItem("aquarium_water"));
  ASSERT_NE(water, nullptr);
  auto* surface = dynamic_cast<hom::HOMWaterSurface*>(static_cast<hom::HOMWaterObject*>(water->GetEffectObject()));
  ASSERT_NE(surface, nullptr);
  ASSERT_TRUE(surface->IsReady());
  const vfx::VFXWater& grid = *surface->GetGrid();
  auto* fish = dynamic_cast<hom::HOMItemAnimSprite*>(RoomItem("fish"));
  ASSERT_NE(fish, nullptr);
  ASSERT_FALSE(fish->GetObjects().empty());

  MoveTo(*app, fish->GetObjects()[0]->position);
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  float narrowest = 1.0f;
  int stirred = 0;
  for (int frame = 0; frame < kWatchedFrames; ++frame) {
    if (frame == kHeldFrames) PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    ASSERT_TRUE(app->Tick());
    const float now = NarrowestCell(grid);
    stirred += now < 1.0f ? 1 : 0;
    narrowest = std::min(narrowest, now);
  }
  EXPECT_GT(stirred, kWatchedFrames / 2) << "the water ripples over the tank";
  EXPECT_GE(narrowest, kNarrowestShare) << "a cell of the tank's picture is squeezed or turned over";
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
}

}  // namespace
