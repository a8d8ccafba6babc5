// The magnifier: its targets at powers of two with their extents, the lens composed with the
// mask into alpha and the source into colour, drawn at its display position, and the lens
// distortion hook on texture coordinates.
#include "vfx/effects/vfx_zoom.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "graphics/vertex.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/recording_graphics.h"
#include "vfx/run_state.h"

namespace {

using vfx::VFXZoom;

// Drives a VFXZoom against recording graphics and a fake target pool, so nothing needs a real
// device. Setup borrows a source and a lens target from the pool, Update composes mask and source
// into the lens target, and Render puts that target on the screen; the tests clear the recorded
// calls between these steps to see one step at a time. Sizes are fractions of a 1366 x 768 screen,
// cut to whole pixels. The later tests call the lens distortion hook directly on texture
// coordinates, then through a vertex grid.
constexpr const char* kZoomMask = "lens_mask.png";
constexpr int kColourWriteKind = 10;

// The pool is handed over to graphics_, and pool_ stays behind as a plain pointer for steering and
// inspecting it. Declaration order matters: the targets write into targetCalls_, so that list is
// declared before them.
class ZoomTest : public ::testing::Test {
 protected:
  ZoomTest() {
    graphics_.AddImage(kZoomMask, 64, 64);
    auto pool = std::make_unique<FakeImageCachePool>(&poolCalls_);
    pool_ = pool.get();
    // The first request gets source_ and the second lens_, which is how the tests can tell the two
    // targets apart.
    pool_->lendFirst = {&source_, &lens_};
    graphics_.SetImageCachePool(std::move(pool));
  }
  ~ZoomTest() override {
    // The pool refers to poolCalls_ and both targets, while graphics_, declared first, is
    // destroyed after them. Dropping the pool here ends its life while they still exist. A test's
    // own zoom is a local and is gone by now.
    graphics_.SetImageCachePool(nullptr);
    vfx::ResetVfxState();
  }

  // The colour-write states set, in order.
  std::vector<int> ColourWrites() const {
    std::vector<int> masks;
    // The trailing space keeps kind 10 from matching a longer number such as 100. For "state 10 8"
    // the part after the prefix gives 8.
    const std::string prefix = "state " + std::to_string(kColourWriteKind) + " ";
    for (const std::string& call : graphics_.Calls()) {
      if (call.rfind(prefix, 0) == 0) masks.push_back(std::stoi(call.substr(prefix.size())));
    }
    return masks;
  }

  RecordingGraphics graphics_;
  std::vector<std::string> poolCalls_;
  std::vector<std::string> targetCalls_;
  RecordingImageCache source_{&targetCalls_};
  RecordingImageCache lens_{&targetCalls_};
  FakeImageCachePool* pool_ = nullptr;
};

TEST_F(ZoomTest, ALensOfAFifthOfTheScreenTakesTargetsAtPowersOfTwoWithItsExtents) {
  VFXZoom zoom;
  zoom.Setup(Vec2(0.0f, 0.0f), Vec2(0.1f, 0.1f), Vec2(0.3f, 0.4f), Vec2(0.2f, 0.2f), "");
  ASSERT_EQ(zoom.GetSourceTarget(), &source_);
  ASSERT_EQ(zoom.GetLensTarget(), &lens_);
  // 0.2 x 1366 = 273.2 and 0.2 x 768 = 153.6, both cut down rather than rounded. The next powers
  // of two are 512 and 256, so only 273/512 by 153/256 of the target holds picture.
  EXPECT_EQ(zoom.GetLensWidth(), 273);
  EXPECT_EQ(zoom.GetLensHeight(), 153);
  // The lens is requested last, so the pool's last request shows the lens size and not the 256 x
  // 128 of the source.
  EXPECT_EQ(pool_->lastAcquire.rfind("512x256x32 ", 0), 0u) << pool_->lastAcquire;
  EXPECT_NE(pool_->lastAcquire.find("vfx::VFXZoom::Setup"), std::string::npos);
  EXPECT_FLOAT_EQ(zoom.GetLensExtent().x, 273.0f / 512.0f);
  EXPECT_FLOAT_EQ(zoom.GetLensExtent().y, 153.0f / 256.0f);
  EXPECT_EQ(zoom.GetSourceWidth(), 136);
  EXPECT_EQ(zoom.GetSourceHeight(), 76);
  EXPECT_FLOAT_EQ(zoom.GetSourceExtent().x, 136.0f / 256.0f);
  EXPECT_FLOAT_EQ(zoom.GetSourceExtent().y, 76.0f / 128.0f);

  // Setting up again gives the old targets back first, the lens before the source.
  poolCalls_.clear();
  // Both releases must come before the first new request, so that a repeated Setup never holds
  // four targets at once.
  pool_->lendFirst = {&source_, &lens_};
  zoom.Setup(Vec2(0.0f, 0.0f), Vec2(0.1f, 0.1f), Vec2(0.3f, 0.4f), Vec2(0.2f, 0.2f), "");
  EXPECT_EQ(poolCalls_, (std::vector<std::string>{"Release", "Release", "Acquire", "Acquire"}));
}

TEST_F(ZoomTest, TheMaskGoesIntoAlphaAndTheSourceIntoColourThenAllChannelsOpenAgain) {
  VFXZoom zoom;
  zoom.Setup(Vec2(0.0f, 0.0f), Vec2(0.1f, 0.1f), Vec2(0.3f, 0.4f), Vec2(0.2f, 0.2f), kZoomMask);
  ASSERT_TRUE(zoom.GetMask().HasImage());
  // Drops whatever Setup recorded, leaving just the calls made by Update.
  graphics_.Clear();
  zoom.Update(0.016f);
  // 8 is the alpha bit and 7 the three colour bits. They share no bit, so the source drawn second
  // cannot overwrite the mask's alpha. The final 255 reopens the channels, as later drawing would
  // otherwise lose its alpha.
  EXPECT_EQ(ColourWrites(), (std::vector<int>{8, 7, 255}));
  ASSERT_EQ(graphics_.Draws().size(), 2u) << "the mask, then the source";
  EXPECT_EQ(graphics_.Draws()[0].texture, kZoomMask);
  EXPECT_EQ(graphics_.Draws()[0].colourWrite, 8);
  EXPECT_EQ(graphics_.Draws()[1].colourWrite, 7);
  // Both draws share a single begin and end on the lens target, and the target is closed again
  // afterwards.
  EXPECT_EQ(lens_.GetBeginCount(), 1);
  EXPECT_EQ(lens_.GetEndCount(), 1);
}

TEST_F(ZoomTest, WithoutAMaskTheSourceFillsAllChannelsAndTheLensDrawsAtItsDisplayPosition) {
  VFXZoom zoom;
  zoom.Setup(Vec2(0.0f, 0.0f), Vec2(0.1f, 0.1f), Vec2(0.25f, 0.5f), Vec2(0.2f, 0.2f), "");
  graphics_.Clear();
  zoom.Update(0.016f);
  EXPECT_TRUE(ColourWrites().empty());
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  // The source's part of its target stretched over the lens's part of the lens target.
  const std::vector<ScreenVertex>& source = graphics_.Draws()[0].vertices;
  // The largest u and x belong to the far edge of the quad. A u beyond 136/256 would sample the
  // unused rest of the source target.
  float maxU = 0.0f, maxX = 0.0f;
  for (const ScreenVertex& vertex : source) {
    maxU = std::max(maxU, vertex.u);
    maxX = std::max(maxX, vertex.x);
  }
  EXPECT_FLOAT_EQ(maxU, 136.0f / 256.0f);
  EXPECT_NEAR(maxX, 0.2f * 1366.0f, 1.0f);

  graphics_.Clear();
  // An origin of 0.5 would push the left edge from 341.5 to 1024.5 pixels if Render added it, so
  // the check on minX below would fail.
  zoom.Render(Vec2(0.5f, 0.5f), 3.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  float minX = 1e9f, minY = 1e9f, lensU = 0.0f;
  for (const ScreenVertex& vertex : graphics_.Draws()[0].vertices) {
    minX = std::min(minX, vertex.x);
    minY = std::min(minY, vertex.y);
    lensU = std::max(lensU, vertex.u);
  }
  EXPECT_NEAR(minX, 0.25f * 1366.0f, 1.0f) << "the lens keeps its own place whatever the origin";
  EXPECT_NEAR(minY, 0.5f * 768.0f, 1.0f);
  EXPECT_FLOAT_EQ(lensU, 273.0f / 512.0f);
}

TEST_F(ZoomTest, WithoutATargetTheLensNeitherComposesNorDraws) {
  // With one target to lend, the second request fails. Setup keeps both targets or neither, so
  // Update and Render have just one incomplete state to handle.
  pool_->lendFirst = {&source_};  // the lens target is refused
  VFXZoom zoom;
  zoom.Setup(Vec2(0.0f, 0.0f), Vec2(0.1f, 0.1f), Vec2(0.3f, 0.4f), Vec2(0.2f, 0.2f), kZoomMask);
  EXPECT_EQ(zoom.GetSourceTarget(), nullptr) << "the source target went back";
  EXPECT_EQ(zoom.GetLensTarget(), nullptr);
  graphics_.Clear();
  zoom.Update(0.016f);
  zoom.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
  // The mask is set in this test, yet the colour-write state must stay untouched too, not merely
  // the draws.
  EXPECT_TRUE(ColourWrites().empty());
}

// --- the distortion hook ----------------------------------------------------------------------

// A square lattice of texture coordinates over 0..1, `cells` cells a side.
std::vector<ScreenVertex> Lattice(int cells) {
  std::vector<ScreenVertex> vertices;
  // Both loops include the last index, giving (cells + 1) squared vertices, row by row. Lattice(2)
  // has 9: the centre is index 4 and the corners are 0, 2, 6 and 8.
  for (int row = 0; row <= cells; ++row) {
    for (int column = 0; column <= cells; ++column) {
      ScreenVertex vertex{};
      vertex.u = static_cast<float>(column) / static_cast<float>(cells);
      vertex.v = static_cast<float>(row) / static_cast<float>(cells);
      vertices.push_back(vertex);
    }
  }
  return vertices;
}

TEST(ZoomDistortionTest, TheHookBendsInnerCoordinatesAndKeepsTheCentreAndTheCorners) {
  struct Case {
    float strength;
    ScreenVertex probe;  // an extra vertex, with the expected texture coordinate after the hook
    float expectedU, expectedV;
  };
  // The lattice's middle is (0.5, 0.5), half its diagonal c = √0.5; a point halfway to the
  // corner (0, 0) has f = 0.5 and, at strength 0.5, k = 0.0625, so it moves to 0.0625 × c from
  // the middle on its side.
  const float towardsCorner = 0.5f - 0.0625f * 0.5f;
  // Strength 0 must leave the probe where it was. At 0.5 the first probe goes from 0.25 to 0.46875
  // on both axes, and the mirrored one ends at u = 0.53125, which shows that the side of the
  // middle is kept.
  const Case cases[] = {
      {0.0f, ScreenVertex{0, 0, 0, 1, 0, 0.25f, 0.25f}, 0.25f, 0.25f},
      {0.5f, ScreenVertex{0, 0, 0, 1, 0, 0.25f, 0.25f}, towardsCorner, towardsCorner},
      {0.5f, ScreenVertex{0, 0, 0, 1, 0, 0.75f, 0.25f}, 1.0f - towardsCorner, towardsCorner},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.strength);
    std::vector<ScreenVertex> vertices = Lattice(2);
    // The probe lies inside the lattice's range, so adding it changes neither the middle nor the
    // diagonal. Being last, it is read back with back().
    vertices.push_back(test.probe);
    // The hook changes the vertices in place, so the corners need a copy to be compared with.
    const std::vector<ScreenVertex> before = vertices;
    VFXZoom::LensDistortion distortion(test.strength);
    VFXZoom::LensDistortionHook(vertices.data(), static_cast<int>(vertices.size()), &distortion);
    EXPECT_NEAR(vertices.back().u, test.expectedU, 1e-5f);
    EXPECT_NEAR(vertices.back().v, test.expectedV, 1e-5f);
    EXPECT_FLOAT_EQ(vertices[4].u, 0.5f) << "the centre vertex stays";
    EXPECT_FLOAT_EQ(vertices[4].v, 0.5f);
    for (const size_t corner : {size_t{0}, size_t{2}, size_t{6}, size_t{8}}) {
      EXPECT_NEAR(vertices[corner].u, before[corner].u, 1e-6f) << corner;
      EXPECT_NEAR(vertices[corner].v, before[corner].v, 1e-6f) << corner;
    }
  }
}

TEST(ZoomDistortionTest, WithoutDataOrVerticesTheHookDoesNothing) {
  std::vector<ScreenVertex> vertices = Lattice(1);
  // Moves one vertex off its regular place so that the final check looks for a value the lattice
  // itself would not produce.
  vertices[0].u = 0.3f;
  VFXZoom::LensDistortionHook(vertices.data(), static_cast<int>(vertices.size()), nullptr);
  VFXZoom::LensDistortion distortion(0.5f);
  VFXZoom::LensDistortionHook(vertices.data(), 0, &distortion);
  // A null array with a count of 4 must be turned away before any vertex is read.
  VFXZoom::LensDistortionHook(nullptr, 4, &distortion);
  EXPECT_FLOAT_EQ(vertices[0].u, 0.3f);
}

TEST_F(ZoomTest, TheSourceDrawnThroughAFiveByFiveGridKeepsTheLensCornersAndBendsItsInside) {
  VFXZoom zoom;
  zoom.Setup(Vec2(0.0f, 0.0f), Vec2(0.1f, 0.1f), Vec2(0.3f, 0.4f), Vec2(0.2f, 0.2f), "");
  auto grid = std::make_unique<vfx::VFXVertGrid>();
  // The grid takes ownership of the distortion data along with the hook, so the data lives as long
  // as the grid that passes it on.
  grid->SetVertexHook(&VFXZoom::LensDistortionHook, std::make_unique<VFXZoom::LensDistortion>(0.5f));
  zoom.SetGrid(std::move(grid), VFXZoom::GridLayout::kResize, 5, 5);
  ASSERT_NE(zoom.GetGrid(), nullptr);
  // 5 x 5 cells need 6 x 6 corner points.
  EXPECT_EQ(zoom.GetGrid()->GetVertexCount(), 36u);
  graphics_.Clear();
  zoom.Update(0.016f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  const std::vector<ScreenVertex>& drawn = graphics_.Draws()[0].vertices;
  ASSERT_EQ(drawn.size(), 36u);
  const float extentU = 136.0f / 256.0f, extentV = 76.0f / 128.0f;
  // Row-major 6 × 6: the corners span the source's part of its target exactly.
  EXPECT_NEAR(drawn[0].u, 0.0f, 1e-5f);
  EXPECT_NEAR(drawn[5].u, extentU, 1e-5f);
  EXPECT_NEAR(drawn[35].u, extentU, 1e-5f);
  EXPECT_NEAR(drawn[35].v, extentV, 1e-5f);
  // An inner vertex (1, 1) at f = 0.6 of the way to the corner, pulled towards the middle:
  // k = 0.5 × 0.216 + 0.6 − 0.5 = 0.208.
  const float k = 0.5f * 0.216f + 0.6f - 0.5f;
  // Index 7 is row 1, column 1, which lies 0.2 of the way across, or 0.3/0.5 = 0.6 of the way out
  // from the middle. Without the hook u would be 0.106; with it, 0.2656 x (1 - 0.208) = 0.210. The
  // middle is that of the used extent, not of the whole target.
  EXPECT_NEAR(drawn[7].u, extentU * 0.5f - extentU * 0.5f * k, 1e-4f);
  EXPECT_NEAR(drawn[7].v, extentV * 0.5f - extentV * 0.5f * k, 1e-4f);
}

}  // namespace
