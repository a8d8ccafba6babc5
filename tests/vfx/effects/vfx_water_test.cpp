// The water grid: its creation and the sizes it refuses, disturbances, the ripple step and its
// cadence, the capture of the background, the refracting mesh and its colours, the mesh window
// at the far edge of the grid, debug boxes and the order of its teardown.
#include "vfx/effects/vfx_water.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/log.h"
#include "graphics/dd_man.h"
#include "graphics/graphics.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "vfx/run_state.h"

namespace {

using vfx::VFXWater;

// The messages of the captured lines of one level, in order.
std::vector<std::string> WaterMessages(const LogCapture& log, int level) {
  std::vector<std::string> messages;
  for (const LogCapture::Line& line : log.Lines()) {
    if (line.level != level) continue;
    const size_t start = line.text.find("> ");
    const size_t end = line.text.rfind("  [");
    if (start == std::string::npos || end == std::string::npos || end < start) continue;
    messages.push_back(line.text.substr(start + 2, end - start - 2));
  }
  return messages;
}

// A 1366 × 768 screen whose renderer lends one recording render target of 2048 × 1024.
class VFXWaterTest : public ::testing::Test {
 protected:
  VFXWaterTest() {
    auto pool = std::make_unique<FakeImageCachePool>(&poolCalls_);
    target_.Create(2048, 1024, 16);
    pool->lent = &target_;
    pool_ = pool.get();
    graphics_.SetImageCachePool(std::move(pool));
  }
  ~VFXWaterTest() override {
    graphics_.SetImageCachePool(nullptr);
    vfx::ResetVfxState();
  }

  // A grid of 10 × 10 cells of 0.1 over the screen's top-left unit square, created.
  std::unique_ptr<VFXWater> MakeSmall() {
    auto water = std::make_unique<VFXWater>(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
    EXPECT_TRUE(water->Create(10, 10, "pond.png"));
    return water;
  }
  void Capture(VFXWater& water) {
    ASSERT_TRUE(water.BeginCapture(Vec2(), 1.0f));
    water.EndCapture();
  }

  std::vector<std::string> poolCalls_;
  std::vector<std::string> targetCalls_;
  RecordingImageCache target_{&targetCalls_};
  RecordingGraphics graphics_{1366, 768};
  FakeImageCachePool* pool_ = nullptr;
  LogCapture log_;
};

TEST_F(VFXWaterTest, CreateTakesAPowerOfTwoTargetAndLogsEachStep) {
  VFXWater water(Vec2(0.0f, 0.0f), Vec2(1.1f, 1.1f));
  ASSERT_TRUE(water.Create(60, 60, "pond.png"));
  EXPECT_TRUE(water.IsReady());
  EXPECT_EQ(water.GetTargetWidth(), 2048);
  EXPECT_EQ(water.GetTargetHeight(), 1024);
  EXPECT_EQ(pool_->lastAcquire.substr(0, 10), "2048x1024x");
  EXPECT_NE(pool_->lastAcquire.find("x16 "), std::string::npos);
  EXPECT_NE(pool_->lastAcquire.find("vfx::VFXWater::Create"), std::string::npos);
  EXPECT_EQ(targetCalls_, std::vector<std::string>{"clear 00FF00FF"});
  const std::vector<std::string> expected = {
      "    Grid reset",           "    Ground Cleared",
      "    Background texture pond.png", "    cache Cleared",
      "    Extents calculated : 58x58", "    Index buffer setup",
  };
  EXPECT_EQ(WaterMessages(log_, MSG_COMMENT), expected);
}

TEST_F(VFXWaterTest, CreateFailsWithoutATargetOrForAGridOutOfRange) {
  graphics_.AddImage("pond.png", 64, 64);
  const struct {
    int columns, rows;
    bool lendTarget;
    const char* error;  // null: created
  } cases[] = {
      {60, 60, false, "Failed to create a Render Target that's 2048 x 1024"},
      {2, 60, true, "Water grid 2 x 60 is out of range"},
      {60, -4, true, "Water grid 60 x -4 is out of range"},
      // A 298 × 298 window passes the 16-bit vertex numbers; 198 × 198 stays inside them.
      {300, 300, true, "Water grid 300 x 300 is out of range"},
      {200, 200, true, nullptr},
      {3, 3, true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
    log_.Clear();
    pool_->lent = c.lendTarget ? &target_ : nullptr;
    VFXWater water(Vec2(0.0f, 0.0f), Vec2(1.1f, 1.1f));
    EXPECT_EQ(water.Create(c.columns, c.rows, "pond.png"), c.error == nullptr);
    EXPECT_EQ(water.IsReady(), c.error == nullptr);
    if (c.error) {
      EXPECT_EQ(WaterMessages(log_, MSG_ERROR), std::vector<std::string>{c.error});
    } else {
      EXPECT_TRUE(WaterMessages(log_, MSG_ERROR).empty());
    }
    // A grid that never came to be neither steps nor draws.
    water.Disturb(Vec2(0.5f, 0.5f), 50.0f);
    water.Update(1.0f, Vec2());
    water.Render(Vec2(), 1.0f);
  }
  EXPECT_TRUE(graphics_.Draws().empty());
}

TEST_F(VFXWaterTest, DisturbSetsTheCellUnderThePointCappedAndNeverOnBorderGroundOrOutside) {
  const struct {
    Vec2 point;
    float strength;
    int stored;  // at cell (5, 5)
  } cases[] = {
      {{0.5f, 0.5f}, 200.0f, 75},  {{0.5f, 0.5f}, -5.0f, 0}, {{0.5f, 0.5f}, 3.9f, 3},
      {{0.46f, 0.54f}, 20.0f, 20},  // rounds to the nearest cell
      {{0.0f, 0.5f}, 20.0f, 1},     // border column: nothing, (5, 5) keeps its 1
      {{0.5f, 0.9f}, 20.0f, 1},     // border row
      {{3.0f, 0.5f}, 20.0f, 1},     // outside the water
      {{-1e30f, 0.5f}, 20.0f, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.point.x) + " " + std::to_string(c.strength));
    auto water = MakeSmall();
    water->Disturb(Vec2(0.5f, 0.5f), 1.0f);
    water->Disturb(c.point, c.strength);
    EXPECT_EQ(water->GetHeight(5, 5), c.stored);
    EXPECT_EQ(water->GetHeight(0, 5), 0);
    EXPECT_EQ(water->GetHeight(5, 9), 0);
  }
  auto water = MakeSmall();
  water->SetGround(5, 5, true);
  water->Disturb(Vec2(0.5f, 0.5f), 50.0f);
  EXPECT_EQ(water->GetHeight(5, 5), 0);
}

TEST_F(VFXWaterTest, ARaisedCellSpreadsToItsFourNeighboursOneStepPerThirtiethOfASecond) {
  auto water = MakeSmall();
  water->Disturb(Vec2(0.5f, 0.5f), 75.0f);
  water->Update(0.02f, Vec2());
  EXPECT_EQ(water->GetHeight(4, 5), 0);
  water->Update(0.02f, Vec2());
  for (const auto& [x, y] : {std::pair{4, 5}, {6, 5}, {5, 4}, {5, 6}}) EXPECT_EQ(water->GetHeight(x, y), 37);
  EXPECT_EQ(water->GetHeight(5, 5), 0);
  EXPECT_EQ(water->GetHeight(3, 5), 0);
  // The timer starts again from 0: the next 0.02 s does not step.
  water->Update(0.02f, Vec2());
  EXPECT_EQ(water->GetHeight(3, 5), 0);
  // A long frame steps once; the time beyond is dropped.
  water->Update(1.0f, Vec2());
  EXPECT_EQ(water->GetHeight(3, 5), 18);
  water->Update(0.02f, Vec2());
  EXPECT_EQ(water->GetHeight(3, 5), 18);
}

TEST_F(VFXWaterTest, RenderWaitsForACompletedCapture) {
  auto water = MakeSmall();
  water->Render(Vec2(), 1.0f);
  ASSERT_TRUE(water->BeginCapture(Vec2(), 1.0f));
  water->Render(Vec2(), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
  water->EndCapture();
  water->Render(Vec2(), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  EXPECT_EQ(graphics_.Draws()[0].primitiveKind, kPrimitiveTriangles);
  EXPECT_EQ(targetCalls_.back(), "bind 0");
  // A capture that cannot open its target fails and leaves nothing to draw.
  target_.beginSucceeds = false;
  EXPECT_FALSE(water->BeginCapture(Vec2(), 1.0f));
  graphics_.Clear();
  water->Render(Vec2(), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
}

TEST_F(VFXWaterTest, CaptureDrawsTheBackgroundOverTheTargetWithoutBlending) {
  graphics_.AddImage("pond.png", 683, 384);
  auto water = MakeSmall();
  targetCalls_.clear();
  graphics_.SetRenderState(kRenderAlphaBlend, 1);
  ASSERT_TRUE(water->BeginCapture(Vec2(0.1f, 0.2f), 1.0f));
  water->EndCapture();
  EXPECT_EQ(targetCalls_, (std::vector<std::string>{"clear 00000000", "begin", "end"}));
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  const RecordingGraphics::Draw& quad = graphics_.Draws()[0];
  EXPECT_EQ(quad.texture, "pond.png");
  EXPECT_EQ(quad.alphaBlend, 0);
  EXPECT_EQ(graphics_.RenderState(kRenderAlphaBlend), 1);
  ASSERT_EQ(quad.vertices.size(), 6u);
  auto corner = [&](bool far) {
    return *std::min_element(quad.vertices.begin(), quad.vertices.end(), [far](const ScreenVertex& a, const ScreenVertex& b) {
      return far ? a.x + a.y > b.x + b.y : a.x + a.y < b.x + b.y;
    });
  };
  // s = (1366 / 683, 768 / 384) = (2, 2) and o = s × view = (0.2, 0.4).
  EXPECT_NEAR(corner(false).u, 0.2f, 1e-5f);
  EXPECT_NEAR(corner(false).v, 0.4f, 1e-5f);
  EXPECT_NEAR(corner(true).u, -2.2f, 1e-5f);
  EXPECT_NEAR(corner(true).v, -2.4f, 1e-5f);
  for (const ScreenVertex& vertex : quad.vertices) EXPECT_EQ(vertex.colour, 0xFFFFFFFFu);
}

TEST_F(VFXWaterTest, AFlatSurfaceShadesWaterInItsBasesAndGroundTransparent) {
  auto water = MakeSmall();
  water->SetGround(3, 4, true);
  Capture(*water);
  water->Render(Vec2(), 1.0f);
  water->SetShading(vfx::WaterShading::kOff);
  water->Render(Vec2(), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 2u);
  const RecordingGraphics::Draw& shaded = graphics_.Draws()[0];
  // The window runs over columns and rows 1 to 8, row after row.
  ASSERT_EQ(shaded.vertices.size(), 64u);
  ASSERT_EQ(shaded.indices.size(), 7u * 7u * 6u);
  const size_t groundVertex = (4 - 1) * 8 + (3 - 1);
  for (size_t i = 0; i < shaded.vertices.size(); ++i) {
    EXPECT_EQ(shaded.vertices[i].colour, i == groundVertex ? 0u : 0xFFC8C8C8u) << i;
  }
  // The vertex of cell (2, 3) sits one cell up and left of it, in pixels.
  const ScreenVertex& vertex = shaded.vertices[(3 - 1) * 8 + (2 - 1)];
  EXPECT_NEAR(vertex.x, 0.1f * 1366.0f, 1e-3f);
  EXPECT_NEAR(vertex.y, 0.2f * 768.0f, 1e-3f);
  EXPECT_NEAR(vertex.u, 0.1f * 1366.0f / 2048.0f, 1e-5f);
  EXPECT_NEAR(vertex.v, 0.2f * 768.0f / 1024.0f, 1e-5f);
  // The top-left vertex sits on the screen's corner; its sample stays one texel inside the target.
  EXPECT_NEAR(shaded.vertices[0].u, 1.0f / 2048.0f, 1e-7f);
  for (const ScreenVertex& plain : graphics_.Draws()[1].vertices) EXPECT_EQ(plain.colour, 0xFFFFFFFFu);
}

TEST_F(VFXWaterTest, ASlopeBendsTheSampleAndLightsAllChannels) {
  auto water = MakeSmall();
  water->SetColourBases(250.0f, 100.0f, 0.0f);
  water->Disturb(Vec2(0.3f, 0.5f), 40.0f);
  Capture(*water);
  water->Render(Vec2(), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  // Cell (4, 5) has the raised cell on its left: hx = 40.
  const ScreenVertex& vertex = graphics_.Draws()[0].vertices[(5 - 1) * 8 + (4 - 1)];
  EXPECT_EQ(vertex.colour, 0xFFFF8C28u);
  EXPECT_NEAR(vertex.u, 40.0f * 0.1f / 10.0f + 0.3f * 1366.0f / 2048.0f, 1e-5f);
  // Cell (2, 5) has it on its right: hx = −40, below the blue base.
  EXPECT_EQ(graphics_.Draws()[0].vertices[(5 - 1) * 8 + (2 - 1)].colour, 0xFFD23C00u);
}

// The cells of the small grid's window (column, row) whose triangles the draw holds, found by
// where each triangle's top-left corner lies: cells are 0.1 of the screen, 136.6 × 76.8 pixels.
std::set<std::pair<int, int>> DrawnCells(const RecordingGraphics::Draw& draw) {
  std::set<std::pair<int, int>> cells;
  for (size_t i = 0; i + 2 < draw.indices.size(); i += 3) {
    float left = 1e9f;
    float top = 1e9f;
    for (size_t k = i; k < i + 3; ++k) {
      const ScreenVertex& corner = draw.vertices[draw.indices[k]];
      left = std::min(left, corner.x);
      top = std::min(top, corner.y);
    }
    cells.insert({static_cast<int>(std::lround(left / 136.6f)), static_cast<int>(std::lround(top / 76.8f))});
  }
  return cells;
}

std::set<std::pair<int, int>> CellBlock(int firstColumn, int lastColumn, int firstRow, int lastRow) {
  std::set<std::pair<int, int>> cells;
  for (int column = firstColumn; column <= lastColumn; ++column) {
    for (int row = firstRow; row <= lastRow; ++row) cells.insert({column, row});
  }
  return cells;
}

TEST_F(VFXWaterTest, WithoutABackgroundOnlyCellsThatCanSampleTheCapturedAreaAreDrawn) {
  auto water = MakeSmall();  // "pond.png" is not there: the capture holds only what the owner drew
  ASSERT_FALSE(water->HasBackground());
  ASSERT_TRUE(water->BeginCapture(Vec2(), 1.0f));
  water->LimitToCapturedArea(Vec2(0.3f, 0.3f), Vec2(0.5f, 0.5f));
  water->EndCapture();
  water->Render(Vec2(), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  // Window cell (i, j) spans 0.1 i to 0.1 (i + 1) of the flat surface: those touching the area.
  EXPECT_EQ(DrawnCells(graphics_.Draws()[0]), CellBlock(2, 5, 2, 5));
  EXPECT_EQ(graphics_.Draws()[0].vertices.size(), 25u) << "the block's vertices alone";

  // A ripple bends the samples of the cells around it towards the area: they are drawn too.
  water->Disturb(Vec2(0.8f, 0.4f), 75.0f);
  water->Render(Vec2(), 1.0f);
  EXPECT_GT(DrawnCells(graphics_.Draws()[1]).size(), 16u);

  // Every cell for the comparison, and after a capture without a limit.
  water->SetMesh(vfx::WaterMesh::kEveryCell);
  water->Render(Vec2(), 1.0f);
  EXPECT_EQ(DrawnCells(graphics_.Draws()[2]).size(), 49u);
  water->SetMesh(vfx::WaterMesh::kCellsThatShow);
  Capture(*water);
  water->Render(Vec2(), 1.0f);
  EXPECT_EQ(DrawnCells(graphics_.Draws()[3]).size(), 49u);
}

TEST_F(VFXWaterTest, ABackgroundFillsTheCaptureSoALimitLeavesEveryCell) {
  graphics_.AddImage("pond.png", 683, 384);
  auto water = MakeSmall();
  ASSERT_TRUE(water->HasBackground());
  ASSERT_TRUE(water->BeginCapture(Vec2(), 1.0f));
  water->LimitToCapturedArea(Vec2(0.3f, 0.3f), Vec2(0.5f, 0.5f));
  water->EndCapture();
  graphics_.Clear();
  water->Render(Vec2(), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  EXPECT_EQ(DrawnCells(graphics_.Draws()[0]).size(), 49u);
}

TEST_F(VFXWaterTest, DrawnIntoASmallerTargetOnlyTheCellsInsideItAreDrawn) {
  auto water = MakeSmall();
  Capture(*water);
  std::vector<std::string> lensCalls;
  RecordingImageCache lens(&lensCalls);
  lens.Create(256, 256, 32);
  ASSERT_TRUE(lens.BeginRender());
  water->Render(Vec2(), 1.0f);
  lens.EndRender();
  water->Render(Vec2(), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 2u);
  // Cells are 136.6 × 76.8 pixels: two columns and four rows reach into 256 × 256.
  EXPECT_EQ(DrawnCells(graphics_.Draws()[0]), CellBlock(0, 1, 0, 3));
  EXPECT_EQ(DrawnCells(graphics_.Draws()[1]).size(), 49u) << "on the screen again, every cell";
}

TEST_F(VFXWaterTest, TheMeshWindowStaysWholeInsideTheGridAtItsFarEdge) {
  // Cells of 0.125: the view shows a window of 8 × 8 of the 20 × 20 grid.
  VFXWater water(Vec2(0.0f, 0.0f), Vec2(2.5f, 2.5f));
  ASSERT_TRUE(water.Create(20, 20, "pond.png"));
  ASSERT_EQ(water.GetWindowColumns(), 8);
  Capture(water);
  water.Render(Vec2(2.0f, 2.0f), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  const RecordingGraphics::Draw& draw = graphics_.Draws()[0];
  ASSERT_EQ(draw.vertices.size(), 64u);
  EXPECT_LT(*std::max_element(draw.indices.begin(), draw.indices.end()), 64);
  // The window begins at column and row 11, so that it ends on the last inner cell.
  EXPECT_NEAR(draw.vertices[0].x, (10.0f * 0.125f - 2.0f) * 1366.0f, 1e-2f);
  EXPECT_NEAR(draw.vertices[0].y, (10.0f * 0.125f - 2.0f) * 768.0f, 1e-2f);
}

TEST_F(VFXWaterTest, DebugBoxesCoverTheWindowCellsGroundInRed) {
  dd::DDMan& debug = dd::DDMan::Instance();
  debug.Clear();
  auto water = MakeSmall();
  water->SetGround(1, 2, true);
  water->RenderDebug(Vec2(0.05f, 0.0f), 1.0f);
  ASSERT_EQ(debug.GetBoxes().size(), 49u);
  int red = 0;
  for (const dd::Box2D& box : debug.GetBoxes()) {
    if (box.colour != 0xFF0000FFu) {
      EXPECT_EQ(box.colour, 0xFFFFFFFFu);
      continue;
    }
    ++red;
    EXPECT_NEAR(box.a.x, 0.05f, 1e-6f);
    EXPECT_NEAR(box.a.y, 0.2f, 1e-6f);
    EXPECT_NEAR(box.b.x, 0.15f, 1e-6f);
    EXPECT_NEAR(box.b.y, 0.3f, 1e-6f);
  }
  EXPECT_EQ(red, 1);
  debug.Clear();
}

TEST_F(VFXWaterTest, DestructionLogsItsStepsInOrderAndReturnsTheTarget) {
  auto water = MakeSmall();
  log_.Clear();
  poolCalls_.clear();
  water.reset();
  const std::vector<std::string> expected = {"   Erasing grid",        "   Erasing last grid",
                                             "   Erasing Ground-definition", "   Erasing Index Array",
                                             "   Erasing Vertex Array",  "   Erasing Texture Cache"};
  EXPECT_EQ(WaterMessages(log_, MSG_COMMENT), expected);
  EXPECT_EQ(poolCalls_, std::vector<std::string>{"Release"});
}

}  // namespace
