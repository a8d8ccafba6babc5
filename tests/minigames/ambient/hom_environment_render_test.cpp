// The ambient environment on the real renderer: a room's environment item plants a solid block,
// frames of the simulation move it, and its pixels are where the simulation puts it until it has
// left the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "hom/data/item_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/kinds/hom_environment.h"
#include "hom/rooms/hom_room.h"
#include "minigames/ambient/hom_environment.h"
#include "minigames/ambient/hom_environment_critters.h"
#include "minigames/run_state.h"
#include "tests/graphics/dx9_fixture.h"
#include "tests/minigames/ambient/ambient_room.h"
#include "tests/support/image_fixtures.h"
#include "ui/run_state.h"

namespace {

constexpr uint32_t kAmbientBackground = 0xFF000000u;
constexpr uint32_t kAmbientBlock = 0xFF00FF00u;
// The block is 8 × 8 pixels of the 64 × 64 screen.
constexpr int kAmbientBlockSide = 8;

class HOMEnvironmentRenderTest : public Dx9Fixture {
 protected:
  void SetUp() override {
    // The UI's reset also forgets the resource manager's loaders, which the renderer registers.
    ui::ResetUIState();
    Dx9Fixture::SetUp();
    // A skip or fatal failure inside the base SetUp returns only from that function, so it is
    // checked here before anything relies on a renderer that may not be there.
    if (IsSkipped() || HasFatalFailure()) return;
    WriteAmbientTables(folder_);
    folder_.Write("block.png", EncodeImage("png", kAmbientBlockSide, kAmbientBlockSide,
                                           std::vector<uint32_t>(kAmbientBlockSide * kAmbientBlockSide, kAmbientBlock)));
    folder_.Write("infos/items.lua", "Items = { }");
    items_ = std::make_unique<hom::ItemData>();
    items_->Read();
    // The item table is passed as a raw pointer, so TearDown has to withdraw it while items_ still
    // exists.
    hom::HOMItem::UseItemTable(items_.get());
    hom::HOMEnvironmentEngine::Install(&hom::HOMEnvironmentRegistry::Instance());
    hom::RegisterEnvironmentCritterKinds(hom::HOMEnvironmentCritterFactory::Instance());
    // With the room as large as the render target, a critter position is a fraction of the screen:
    // 0.5 of 64 is pixel 32.
    room_.SetPixelSize(kFixtureSize, kFixtureSize);
  }
  void TearDown() override {
    // The layer goes first, while the item table, the critter factory and the environment engine
    // it was built with are still in place.
    layer_.reset();
    hom::HOMItem::UseItemTable(nullptr);
    hom::HOMEnvironmentCritterFactory::Instance().Reset();
    hom::HOMEnvironmentEngine::Install(nullptr);
    minigames::ResetMinigamesState();
    ui::ResetUIState();
    Dx9Fixture::TearDown();
  }

  // One fixed step of the room's environment, then its drawing; the frame read back.
  std::vector<uint32_t> Frame() {
    layer_->Update(kAmbientStep);
    BeginFrame(kAmbientBackground);
    layer_->Draw(Vec2(), Vec2(), 1.0f);
    std::vector<uint32_t> frame = ReadFrame();
    graphics_->EndScene();
    return frame;
  }
  static int CountBlockPixels(const std::vector<uint32_t>& frame) {
    int count = 0;
    // Alpha is forced to opaque on the pixel read back, so the comparison depends on red, green
    // and blue alone.
    for (uint32_t pixel : frame) count += (pixel | 0xFF000000u) == kAmbientBlock ? 1 : 0;
    return count;
  }

  static constexpr float kAmbientStep = 0.1f;

  LogCapture log_;
  hom::HOMSysOpt options_;
  std::unique_ptr<hom::ItemData> items_;
  hom::HOMRoom room_;
  std::unique_ptr<hom::HOMItemEnvironment> layer_;
};

TEST_F(HOMEnvironmentRenderTest, TheCrittersPixelsFollowTheSimulationUntilItHasLeft) {
  layer_ = std::make_unique<hom::HOMItemEnvironment>(&room_);
  layer_->Init("pixels", "", 0, 0, kFixtureSize, kFixtureSize, 1, "pixels");
  ASSERT_NE(layer_->GetSimulation(), nullptr);
  // A reference, not a copy: the size and positions read below follow each call of Frame(). The
  // cast throws if the simulation is of another type.
  const auto& critters = dynamic_cast<hom::HOMEnvironment&>(*layer_->GetSimulation()).GetCritters();
  for (int frame = 1; frame <= 6; ++frame) {
    SCOPED_TRACE(frame);
    const std::vector<uint32_t> pixels = Frame();
    ASSERT_EQ(critters.size(), 1u);
    const Vec2 at = critters[0].critter->GetPosition();
    const int x = static_cast<int>(std::lround(at.x * kFixtureSize));
    const int y = static_cast<int>(std::lround(at.y * kFixtureSize));
    // Keeps the samples at x - 6 and x + 6 inside the frame: x runs from 8 to 55, so they fall
    // between 2 and 61.
    ASSERT_TRUE(x >= kAmbientBlockSide && x < kFixtureSize - kAmbientBlockSide);
    EXPECT_EQ(At(pixels, x, y) | 0xFF000000u, kAmbientBlock);
    EXPECT_EQ(At(pixels, x - 2, y + 2) | 0xFF000000u, kAmbientBlock);
    EXPECT_EQ(At(pixels, x + 2, y - 2) | 0xFF000000u, kAmbientBlock);
    // The block reaches 4 pixels from its centre, so a sample 2 away lies inside and one 6 away
    // outside, each with 2 pixels to spare for rounding.
    EXPECT_EQ(At(pixels, x - 6, y) | 0xFF000000u, kAmbientBackground);
    EXPECT_EQ(At(pixels, x + 6, y) | 0xFF000000u, kAmbientBackground);
    // 64 pixels, give or take 16: a row or column of the block is 8 pixels, so a position between
    // pixels may gain or lose two of them.
    EXPECT_NEAR(CountBlockPixels(pixels), kAmbientBlockSide * kAmbientBlockSide, 2 * kAmbientBlockSide);
  }
  int frames = 0;
  // The cap of 200 steps, 20 seconds of simulation, turns a critter that never leaves into a
  // failed assertion instead of an endless loop.
  while (!critters.empty() && frames < 200) {
    Frame();
    ++frames;
  }
  ASSERT_TRUE(critters.empty());
  EXPECT_EQ(CountBlockPixels(Frame()), 0);
}

}  // namespace
