// The vertex grids: sizing and its limits, the strip and list index forms, vertex placement,
// colours and texture coordinates, the vertex hook, debug drawing, alpha zones (round and
// shaped) with their dirty recompute, the swirl and the vortex.
#include "vfx/effects/vfx_vertgrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/log.h"
#include "graphics/dd_man.h"
#include "graphics/graphics.h"
#include "graphics/screen.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "vfx/run_state.h"

namespace {

using vfx::VFXAlphaGrid;
using vfx::VFXSwirlGrid;
using vfx::VFXVertGrid;
using vfx::VFXVortexGrid;

// Allowance for rounding in compared distances and alphas. The swirl test also uses it as the
// radius below which a vertex counts as the centre and has no angle to compare.
constexpr float kGridNear = 1e-4f;

float GridDistance(const Vec2& a, const Vec2& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The winding value of a triangle on its pixel positions (negative for the grids' winding).
float GridWinding(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c) {
  // The cross product of the edges a to b and b to c. For a = (0, 0), b = (1, 1), c = (1, 0) it is
  // 1 × (−1) − 1 × 0 = −1, the sign that the list triangles carry with y running downwards.
  return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
}

// Sets the counter so that its progress is the value.
void SetGridProgress(math::Counter* counter, float progress) { counter->remaining = counter->duration * (1.0f - progress); }

// A screen twice as wide as high, so that vertical distances of zones count half.
class VertGridTest : public ::testing::Test {
 protected:
  // Runs after every test of the fixture, failed ones too, and before the members below are
  // destroyed, so the shared effect state is reset while the recorder and the log capture still
  // exist.
  ~VertGridTest() override { vfx::ResetVfxState(); }

  // Uses EXPECT because ASSERT needs a function that returns void. With several draws the test
  // fails but goes on with the last one. Callers finish reading the returned reference before they
  // call graphics_.Clear().
  const RecordingGraphics::Draw& OnlyDraw() const {
    EXPECT_EQ(graphics_.Draws().size(), 1u);
    return graphics_.Draws().back();
  }

  RecordingGraphics graphics_{2000, 1000};
  LogCapture log_;
};

// --- sizing ------------------------------------------------------------------------------------

TEST_F(VertGridTest, AZeroCellCountChangesNothingAndEachCellAddsAVertexPerSide) {
  VFXVertGrid grid;
  // A fresh grid has no vertices, and a zero on either axis leaves it that way. Unlike a negative
  // or oversized count, zero is not an error: the log is still empty at the end of the test.
  grid.SetGridSize(0, 5);
  EXPECT_EQ(grid.GetVertices(), nullptr);
  grid.SetGridSize(3, 2);
  ASSERT_NE(grid.GetVertices(), nullptr);
  EXPECT_EQ(grid.GetColumns(), 4u);
  EXPECT_EQ(grid.GetRows(), 3u);
  // Comparing the pointer as well as the counts shows that the refused call did not replace the
  // vertex array.
  const VFXVertGrid::VERTEX* before = grid.GetVertices();
  grid.SetGridSize(7, 0);
  EXPECT_EQ(grid.GetVertices(), before);
  EXPECT_EQ(grid.GetColumns(), 4u);
  // Row-major lattice, position, rest and texture coordinate alike, white.
  const VFXVertGrid::VERTEX& vertex = grid.GetVertices()[1 * 4 + 3];
  // Index 7 is row 1, column 3 of a lattice of 4 × 3 vertices. Positions run from 0 to 1 on both
  // axes, so it lies at (3/3, 1/2).
  EXPECT_EQ(vertex.restPosition, Vec2(1.0f, 0.5f));
  EXPECT_EQ(vertex.position, Vec2(1.0f, 0.5f));
  EXPECT_EQ(vertex.texCoord, Vec2(1.0f, 0.5f));
  EXPECT_FLOAT_EQ(vertex.colour.w, 1.0f);
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(VertGridTest, ASizeBeyondTheScratchArraysOrNegativeIsRefusedAndTheGridKept) {
  struct Case {
    int cellsX;
    int cellsY;
    const char* counts;
  };
  // A grid has (cellsX + 1) × (cellsY + 1) vertices, so 141 cells a side already need 142 × 142.
  // With INT_MAX even the + 1 does not fit an int, so the check has to come out right without
  // relying on such a sum.
  const Case cases[] = {
      {-1, 5, "-1 x 5"},
      {5, -3, "5 x -3"},
      {141, 141, "141 x 141"},     // 20,164 vertices
      {70000, 1, "70000 x 1"},     // vertex numbers past 16 bits
      {INT_MAX, INT_MAX, "2147483647 x 2147483647"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counts);
    for (int kind = 0; kind < 2; ++kind) {
      // Kind 0 is drawn as a strip and kind 1 as a triangle list, and both must refuse the same
      // sizes. The explicit unique_ptr gives both branches of the conditional one type.
      std::unique_ptr<VFXVertGrid> grid =
          kind == 0 ? std::make_unique<VFXVertGrid>() : std::unique_ptr<VFXVertGrid>(std::make_unique<VFXSwirlGrid>());
      // An accepted size comes first, so that there is a grid of 3 × 3 vertices to keep when the
      // next size is refused.
      grid->SetGridSize(2, 2);
      const VFXVertGrid::VERTEX* before = grid->GetVertices();
      // Cleared here so that the count of one message below belongs to the refused call alone.
      log_.Clear();
      grid->SetGridSize(c.cellsX, c.cellsY);
      EXPECT_EQ(grid->GetVertices(), before);
      EXPECT_EQ(grid->GetColumns(), 3u);
      EXPECT_EQ(grid->GetRows(), 3u);
      EXPECT_EQ(log_.Count(MSG_BADDATA, std::string("Vertex grid of ") + c.counts + " cells refused"), 1);
    }
  }
  // The largest square that fits.
  VFXAlphaGrid grid;
  // 141 × 141 = 19,881 vertices are accepted, while one more cell a side gives the 20,164 refused
  // above. A change to the scratch arrays' capacity has to move both cases.
  grid.SetGridSize(140, 140);
  EXPECT_EQ(grid.GetVertexCount(), 141u * 141u);
}

// --- index forms ---------------------------------------------------------------------------------

TEST_F(VertGridTest, OneCellIsTheStripZeroZeroTwoOneThreeOrTwoListTrianglesWoundAlike) {
  VFXVertGrid plain;
  plain.SetGridSize(1, 1);
  plain.SetSprite(nullptr, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
  plain.Render(Vec2(), 1.0f);
  const RecordingGraphics::Draw& strip = OnlyDraw();
  EXPECT_EQ(strip.vertices.size(), 4u);
  // Read three at a time, this gives (0, 0, 2), which has no area because of the doubled start,
  // then (0, 2, 1) and (2, 1, 3), the two halves of the cell.
  EXPECT_EQ(strip.indices, (std::vector<uint16_t>{0, 0, 2, 1, 3}));
  EXPECT_EQ(strip.primitiveKind, kPrimitiveTriangleStrip);

  graphics_.Clear();
  VFXSwirlGrid swirl;
  swirl.SetGridSize(1, 1);
  // A step of no time runs the swirl's update while its progress stays at 0, so the vertices keep
  // their lattice places.
  swirl.Update(0.0f);
  swirl.Render(Vec2(), 1.0f);
  const RecordingGraphics::Draw& list = OnlyDraw();
  EXPECT_EQ(list.primitiveKind, kPrimitiveTriangles);
  // The cell's triangles (0, 1, 3) and (0, 3, 2), each with its last two swapped.
  EXPECT_EQ(list.indices, (std::vector<uint16_t>{0, 3, 1, 0, 2, 3}));
}

// The strip, cut into its triangles with the degenerate ones dropped, covers every cell with
// exactly two triangles of that cell's corners, and nothing else.
TEST_F(VertGridTest, TheStripCoversEveryCellWithTwoTrianglesAndHasItsCount) {
  struct Case {
    int cellsX;
    int cellsY;
  };
  // Sizes with odd and even row counts, wider and taller than square, so that a slip in the step
  // from one row to the next shows. The 50 × 50 grid comes last because the final check reads the
  // last draw.
  for (const Case& c : {Case{1, 1}, Case{3, 2}, Case{2, 5}, Case{50, 50}}) {
    SCOPED_TRACE(std::to_string(c.cellsX) + "x" + std::to_string(c.cellsY));
    graphics_.Clear();
    VFXVertGrid grid;
    grid.SetGridSize(c.cellsX, c.cellsY);
    grid.Render(Vec2(), 1.0f);
    const std::vector<uint16_t>& indices = OnlyDraw().indices;
    const size_t columns = c.cellsX + 1;
    const size_t rows = c.cellsY + 1;
    // Each row of cells takes two indices per vertex column and one extra. For 3 × 2 cells that is
    // 2 × (2 × 4 + 1) = 18.
    EXPECT_EQ(indices.size(), (rows - 1) * (2 * columns + 1));
    std::vector<int> perCell(static_cast<size_t>(c.cellsX * c.cellsY), 0);
    int triangles = 0;
    // Every index after the second closes a triangle with the two before it. Writing i + 2 on the
    // left avoids subtracting from an unsigned size, which would wrap for a short list.
    for (size_t i = 0; i + 2 < indices.size(); ++i) {
      const uint16_t a = indices[i], b = indices[i + 1], d = indices[i + 2];
      // A repeated index makes a triangle without area. The strip uses these to get from row to
      // row, and they cover no cell.
      if (a == b || b == d || a == d) continue;
      ++triangles;
      // The smallest column and row among the three corners name the cell. In a grid 4 vertices
      // wide, the corners 1, 5 and 6 give column 1, row 0.
      const size_t column = std::min({a % columns, b % columns, d % columns});
      const size_t row = std::min({a / columns, b / columns, d / columns});
      for (uint16_t v : {a, b, d}) {
        // The values are unsigned, but subtracting the minimum cannot wrap. A distance above 1
        // would mean a triangle that reaches beyond its cell.
        EXPECT_LE(v % columns - column, 1u);
        EXPECT_LE(v / columns - row, 1u);
      }
      ++perCell[row * static_cast<size_t>(c.cellsX) + column];
    }
    EXPECT_EQ(triangles, 2 * c.cellsX * c.cellsY);
    EXPECT_TRUE(std::all_of(perCell.begin(), perCell.end(), [](int n) { return n == 2; }));
  }
  // 50 rows of 2 × 51 + 1 indices, from the last size in the loop.
  EXPECT_EQ(graphics_.Draws().back().indices.size(), 5150u);
}

// --- placement, colour, texture -----------------------------------------------------------------

TEST_F(VertGridTest, VerticesLandOnRoundedPixelsPlusTheDrawOffsetInTruncatedColours) {
  VFXVertGrid grid;
  grid.SetGridSize(1, 1);
  grid.SetPosition(Vec2(0.1f, 0.2f));
  grid.SetSize(Vec2(0.5f, 0.25f));
  grid.SetColour(Vec4(1.0f, 0.5f, 1.0f, 0.5f));
  // The array can be written directly. Positions in it are fractions of the grid's size, so vertex
  // 3 at 0.5003 of a width of 0.5 lies 0.25015 right of the grid's corner.
  VFXVertGrid::VERTEX* vertices = grid.GetVertices();
  vertices[3].position = Vec2(0.5003f, 0.6022f);
  vertices[3].colour = Vec4(0.5f, 1.0f, 0.25f, 1.0f);
  g_screen.drawOffsetX = 7;
  g_screen.drawOffsetY = -2;
  grid.Render(Vec2(0.05f, 0.1f), 2.0f);
  // The offset is a global that other tests share. It goes back to 0 before the checks, because a
  // failing ASSERT leaves the test at once and would skip a later reset.
  g_screen.drawOffsetX = 0;
  g_screen.drawOffsetY = 0;
  const std::vector<ScreenVertex>& drawn = OnlyDraw().vertices;
  ASSERT_EQ(drawn.size(), 4u);
  // Vertex 0: ((0.1 − 0.05) × 2 × 2000, (0.2 − 0.1) × 2 × 1000).
  EXPECT_FLOAT_EQ(drawn[0].x, 200.0f + 7.0f);
  // The draw offset is added in whole pixels after the view scale of 2, so −2 stays −2 and does
  // not become −4.
  EXPECT_FLOAT_EQ(drawn[0].y, 200.0f - 2.0f);
  // Vertex 3: x = (0.1 + 0.25015 − 0.05) × 4000 = 1200.6 → 1201; y = (0.2 + 0.15055 − 0.1) × 2000
  // = 501.1 → 501.
  EXPECT_FLOAT_EQ(drawn[3].x, 1201.0f + 7.0f);
  EXPECT_FLOAT_EQ(drawn[3].y, 501.0f - 2.0f);
  EXPECT_FLOAT_EQ(drawn[3].z, 0.0f);
  EXPECT_FLOAT_EQ(drawn[3].rhw, 1.0f);
  // Products 0.5 × 255 = 127.5 truncate to 127; blue 0.25 → 63.
  EXPECT_EQ(drawn[3].colour, 0x7F7F7F3Fu);
  // Alpha is in the top byte, then red, green and blue. Vertex 0 is still white, so it shows the
  // grid's own colour: 0.5 gives 7F and 1.0 gives FF.
  EXPECT_EQ(drawn[0].colour, 0x7FFF7FFFu);
}

TEST_F(VertGridTest, TextureCoordinatesSpanTheRectangleAndACacheMapsItThroughItsScale) {
  graphics_.AddImage("pics/floor.png", 64, 64);
  ui::UISprite sprite;
  ASSERT_TRUE(sprite.Load("pics/floor.png", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false));
  VFXVertGrid grid;
  grid.SetGridSize(2, 2);
  // A vertex's own coordinate from 0 to 1 is spread over this rectangle. The middle vertex at
  // (0.5, 0.5) gets u = 0.25 + 0.5 × 0.5 = 0.5 and v = 0.5 + 0.5 × 0.5 = 0.75.
  grid.SetSprite(&sprite, Vec2(0.25f, 0.5f), Vec2(0.75f, 1.0f));
  grid.Render(Vec2(), 1.0f);
  const RecordingGraphics::Draw& first = OnlyDraw();
  EXPECT_EQ(first.texture, "pics/floor.png");
  EXPECT_FLOAT_EQ(first.vertices[4].u, 0.5f);  // the middle vertex
  EXPECT_FLOAT_EQ(first.vertices[4].v, 0.75f);
  EXPECT_FLOAT_EQ(first.vertices[8].u, 0.75f);
  EXPECT_FLOAT_EQ(first.vertices[8].v, 1.0f);

  std::vector<std::string> calls;
  RecordingImageCache cache(&calls);
  // The scale multiplies the rectangle's corners when the cache is set, so (1, 1) is stored as
  // (0.5, 0.25) and the last vertex draws with exactly that.
  cache.SetUVScale(Vec2(0.5f, 0.25f));
  grid.SetImageCache(&cache, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
  // The bind is recorded before any Render: setting the cache does it.
  EXPECT_EQ(calls, (std::vector<std::string>{"bind 0"}));
  EXPECT_EQ(grid.GetUV1(), Vec2(0.5f, 0.25f));
  graphics_.Clear();
  grid.Render(Vec2(), 1.0f);
  EXPECT_FLOAT_EQ(OnlyDraw().vertices[8].u, 0.5f);
  EXPECT_FLOAT_EQ(OnlyDraw().vertices[8].v, 0.25f);

  // No sprite, no cache: no texture.
  grid.SetSprite(&sprite, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
  // The source set last replaces the earlier one, so a null cache also takes away the sprite set
  // just before.
  grid.SetImageCache(nullptr, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
  graphics_.Clear();
  grid.Render(Vec2(), 1.0f);
  EXPECT_EQ(OnlyDraw().texture, "");
}

// --- hook and debug drawing ---------------------------------------------------------------------

struct GridHookRecord : vfx::VertexHookData {
  // The counter belongs to the test and has to outlive the record, whose destructor writes to it.
  // That is how a test sees deletions made inside the grid.
  explicit GridHookRecord(int* deaths) : deaths(deaths) {}
  ~GridHookRecord() override { ++*deaths; }
  int* deaths;
  int calls = 0;
  int count = 0;
  bool indicesBuilt = false;
  uint32_t firstColour = 0;
};

// Notes what it saw and pushes the first vertex right by 1000 pixels.
void NoteAndPushGrid(ScreenVertex* vertices, int count, vfx::VertexHookData* data) {
  // The cast is valid only because every test here registers this hook together with a
  // GridHookRecord.
  auto* record = static_cast<GridHookRecord*>(data);
  ++record->calls;
  record->count = count;
  // The indices are not passed to the hook, so it reads them from the shared scratch array, which
  // the grid must have filled before the call.
  const uint16_t* indices = GetScratchIndices();
  // The pattern fits a grid 3 vertices wide, where vertex 3 lies below vertex 0. Only the 2 × 1
  // grid's test looks at the result.
  record->indicesBuilt = indices[0] == 0 && indices[1] == 0 && indices[2] == 3 && indices[3] == 1;
  record->firstColour = vertices[0].colour;
  vertices[0].x += 1000.0f;
}

TEST_F(VertGridTest, TheHookRunsOncePerDrawAfterTheArraysAreBuiltWithItsData) {
  // Declared before the record so that it is destroyed after it, since the record's destructor
  // still counts into it.
  int deaths = 0;
  GridHookRecord borrowed(&deaths);
  VFXVertGrid grid;
  grid.SetGridSize(2, 1);
  grid.SetColour(Vec4(1.0f, 1.0f, 1.0f, 0.5f));
  // A raw pointer lends the data: the grid passes it to the hook but does not own it. The overload
  // that takes a unique_ptr hands ownership over.
  grid.SetVertexHook(&NoteAndPushGrid, &borrowed);
  grid.Render(Vec2(), 1.0f);
  EXPECT_EQ(borrowed.calls, 1);
  EXPECT_EQ(borrowed.count, 6);
  EXPECT_TRUE(borrowed.indicesBuilt);
  EXPECT_EQ(borrowed.firstColour, 0x7FFFFFFFu);
  EXPECT_FLOAT_EQ(OnlyDraw().vertices[0].x, 1000.0f);  // drawn as the hook left it
  // The typed null selects the overload for borrowed data. Clearing the hook forgets the pointer
  // without deleting the record, and the next Render makes no call.
  grid.SetVertexHook(nullptr, static_cast<vfx::VertexHookData*>(nullptr));
  EXPECT_EQ(grid.GetHookData(), nullptr);
  grid.Render(Vec2(), 1.0f);
  EXPECT_EQ(borrowed.calls, 1);
  EXPECT_EQ(deaths, 0);  // borrowed data is never the grid's to delete
}

TEST_F(VertGridTest, OwnedHookDataGoesWhenTheHookIsReplacedAndWithTheGrid) {
  int deaths = 0;
  {
    VFXVertGrid grid;
    grid.SetGridSize(1, 1);
    grid.SetVertexHook(&NoteAndPushGrid, std::make_unique<GridHookRecord>(&deaths));
    // The function is the same, but the data is new, so the first record dies here and the second
    // one starts with no calls.
    grid.SetVertexHook(&NoteAndPushGrid, std::make_unique<GridHookRecord>(&deaths));
    EXPECT_EQ(deaths, 1);
    grid.Render(Vec2(), 1.0f);
    EXPECT_EQ(static_cast<GridHookRecord*>(grid.GetHookData())->calls, 1);
  }
  EXPECT_EQ(deaths, 2);
  {
    // Cleared after owned data: the data goes once, now, and not again with the grid.
    VFXVertGrid grid;
    grid.SetVertexHook(&NoteAndPushGrid, std::make_unique<GridHookRecord>(&deaths));
    // With a null hook the new data is not kept either. The old record and the new one both die in
    // this call, which takes the count from 2 to 4.
    grid.SetVertexHook(nullptr, std::make_unique<GridHookRecord>(&deaths));
    EXPECT_EQ(deaths, 4);
    EXPECT_EQ(grid.GetHookData(), nullptr);
  }
  EXPECT_EQ(deaths, 4);
}

TEST_F(VertGridTest, DebugDrawingPutsAGreenCrossPixelOnEveryVertex) {
  // The debug drawer is one instance for the whole program, so its lines are cleared before and
  // after the test.
  dd::DDMan& debug = dd::DDMan::Instance();
  debug.Clear();
  VFXVertGrid grid;
  grid.RenderDebug(Vec2(), 1.0f);
  EXPECT_TRUE(debug.GetLines().empty());
  grid.SetGridSize(2, 2);
  grid.SetPosition(Vec2(0.1f, 0.1f));
  grid.SetSize(Vec2(0.5f, 0.5f));
  grid.RenderDebug(Vec2(0.1f, 0.0f), 1.0f);
  ASSERT_EQ(debug.GetLines().size(), 9u);
  // Vertex 4 rests at (0.5, 0.5), so it lies at 0.1 + 0.5 × 0.5 = 0.35 on both axes. Taking off
  // the view's x of 0.1 gives (0.25, 0.35). The line runs from one pixel up and left of that to
  // one pixel down and right.
  const dd::Line2D& middle = debug.GetLines()[4];
  EXPECT_EQ(middle.colour, 0xff00ff00u);
  EXPECT_NEAR(middle.from.x, 0.25f - 1.0f / 2000.0f, 1e-6f);
  EXPECT_NEAR(middle.from.y, 0.35f - 1.0f / 1000.0f, 1e-6f);
  EXPECT_NEAR(middle.to.x, 0.25f + 1.0f / 2000.0f, 1e-6f);
  EXPECT_NEAR(middle.to.y, 0.35f + 1.0f / 1000.0f, 1e-6f);
  debug.Clear();
}

// --- without vertices ----------------------------------------------------------------------------

TEST_F(VertGridTest, AGridWithoutVerticesDrawsAndAnswersNothing) {
  VFXAlphaGrid alpha;
  VFXSwirlGrid swirl;
  VFXVortexGrid vortex;
  // Calls go through the base class, so each grid's own overrides have to cope with having no
  // vertices.
  for (VFXVertGrid* grid : std::initializer_list<VFXVertGrid*>{&alpha, &swirl, &vortex}) {
    grid->SetSprite(nullptr, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
    grid->Update(0.5f);
    grid->Render(Vec2(), 1.0f);
    grid->ResetVertices();
    // A threshold of −1 lies below every alpha, so false can only come from the missing vertices.
    EXPECT_FALSE(grid->HitTestAlpha(Vec2(0.5f, 0.5f), -1.0f));
  }
  EXPECT_TRUE(graphics_.Draws().empty());
  EXPECT_TRUE(log_.Lines().empty());
}

// --- alpha zones ---------------------------------------------------------------------------------

TEST_F(VertGridTest, ARoundZoneFadesFromItsInnerPartToItsRimAndInvertKeepsOnlyTheInside) {
  struct Case {
    const char* what;
    Vec2 point;
    bool invert;
    bool enabled;
    float alpha;
  };
  // Zone at (0.5, 0.5), radius 0.5, inner 0.5; a vertical distance counts half.
  const Case cases[] = {
      {"at three quarters of the radius", Vec2(0.875f, 0.5f), false, true, 0.5f},
      {"the same, inverted", Vec2(0.875f, 0.5f), true, true, 0.5f},
      {"three quarters, straight down", Vec2(0.5f, 1.25f), false, true, 0.5f},
      {"inside the inner part", Vec2(0.6f, 0.5f), false, true, 0.0f},
      {"inner part, inverted", Vec2(0.6f, 0.5f), true, true, 1.0f},
      {"outside every zone", Vec2(0.0f, 0.0f), false, true, 1.0f},
      {"outside, inverted", Vec2(0.0f, 0.0f), true, true, 0.0f},
      {"disabled zone", Vec2(0.6f, 0.5f), false, false, 1.0f},
      {"disabled zone, inverted", Vec2(0.6f, 0.5f), true, false, 0.0f},
  };
  // At x = 0.875 the distance is 0.375, or 0.75 of the radius. From the inner part outwards that
  // is (0.75 − 0.5) / (1 − 0.5) = 0.5. Inverting gives one minus the plain alpha in every case, so
  // a disabled zone leaves the inverted grid clear.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VFXAlphaGrid grid;
    grid.SetGridSize(1, 1);
    VFXAlphaGrid::ALPHA_ZONE* zone = grid.AddZone(Vec2(0.5f, 0.5f), 0.5f, 0.5f);
    ASSERT_NE(zone, nullptr);
    zone->enabled = c.enabled;
    grid.SetInverted(c.invert);
    grid.GetVertices()[0].position = c.point;
    // Setting the picture is what recomputes the alphas. The zone and the vertex were changed
    // before this first recompute, so the flag from AddZone covers them and SetDirty is not
    // needed.
    grid.SetSprite(nullptr, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
    EXPECT_NEAR(grid.GetVertices()[0].colour.w, c.alpha, kGridNear);
  }
}

TEST_F(VertGridTest, ZonesRefuseATinyRadiusClampTheirInnerPartAndMultiply) {
  VFXAlphaGrid grid;
  grid.SetGridSize(1, 1);
  EXPECT_EQ(grid.AddZone(Vec2(0.5f, 0.5f), 0.000009f, 0.5f), nullptr);
  EXPECT_TRUE(grid.GetZones().empty());
  VFXAlphaGrid::ALPHA_ZONE* first = grid.AddZone(Vec2(0.0f, 0.0f), 1.0f, -2.0f);
  ASSERT_NE(first, nullptr);
  EXPECT_FLOAT_EQ(first->inner, 0.0f);
  EXPECT_FLOAT_EQ(first->scale, 1.0f);
  EXPECT_TRUE(first->enabled);
  EXPECT_FLOAT_EQ(grid.AddZone(Vec2(1.0f, 0.0f), 1.0f, 3.0f)->inner, 1.0f);
  // Vertex 1 at (1, 0): half way out of the first zone, inside the second's full part.
  grid.GetVertices()[1].position = Vec2(0.5f, 0.0f);
  // The alphas of the zones multiply: 0.5 from the first and 0 from the second, which is clear up
  // to its rim because its inner part is 1.
  grid.SetSprite(nullptr, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
  EXPECT_NEAR(grid.GetVertices()[1].colour.w, 0.0f, kGridNear);
  // RemoveZone hands the zone back, and dropping the result deletes it. The pointer to the first
  // zone stays valid, since each zone is held by its own unique_ptr.
  grid.RemoveZone(grid.GetZones()[1].get());
  grid.SetSprite(nullptr, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
  EXPECT_NEAR(grid.GetVertices()[1].colour.w, 0.5f, kGridNear);
  // A larger scale reaches further.
  first->scale = 2.0f;
  // Writing a zone's field does not tell the grid, so the flag has to be set by hand. At scale 2
  // the same vertex is 0.5 / 2 = 0.25 of the way out.
  grid.SetDirty();
  grid.SetSprite(nullptr, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
  EXPECT_NEAR(grid.GetVertices()[1].colour.w, 0.25f, kGridNear);
}

// An alpha grid counting the recomputes it does.
class CountingAlphaGrid : public VFXAlphaGrid {
 public:
  int recomputes = 0;

 protected:
  void UpdateAlpha() override {
    // Must be read before the base call, which clears the flag. Calls that find the grid clean are
    // not counted.
    if (IsDirty()) ++recomputes;
    VFXAlphaGrid::UpdateAlpha();
  }
};

TEST_F(VertGridTest, AlphasAreRecomputedOnlyAfterTheDirtyFlagIsSet) {
  CountingAlphaGrid grid;
  grid.SetGridSize(2, 2);
  // An inner part of 1 leaves no fade: a vertex is clear within 0.2 and solid beyond. Only the
  // corner vertex under the zone is affected.
  VFXAlphaGrid::ALPHA_ZONE* zone = grid.AddZone(Vec2(0.0f, 0.0f), 0.2f, 1.0f);
  const Vec2 none(0.0f, 0.0f), all(1.0f, 1.0f);
  grid.SetSprite(nullptr, none, all);
  grid.SetSprite(nullptr, none, all);
  // Three setters in a row, one of them for a cache, share a single recompute, because the first
  // one clears the flag.
  grid.SetImageCache(nullptr, none, all);
  EXPECT_EQ(grid.recomputes, 1);
  EXPECT_FLOAT_EQ(grid.GetVertices()[0].colour.w, 0.0f);
  // Moved in place without a word: the old alphas stay.
  zone->position = Vec2(1.0f, 1.0f);
  grid.SetSprite(nullptr, none, all);
  EXPECT_FLOAT_EQ(grid.GetVertices()[0].colour.w, 0.0f);
  grid.SetDirty();
  grid.SetSprite(nullptr, none, all);
  EXPECT_EQ(grid.recomputes, 2);
  EXPECT_FLOAT_EQ(grid.GetVertices()[0].colour.w, 1.0f);
  EXPECT_FLOAT_EQ(grid.GetVertices()[8].colour.w, 0.0f);

  // A zone of another grid is not this one's: nothing changes.
  VFXAlphaGrid other;
  VFXAlphaGrid::ALPHA_ZONE* stranger = other.AddZone(Vec2(0.0f, 0.0f), 0.2f, 1.0f);
  // The zone still belongs to the other grid. Null comes back, and this grid is not marked dirty.
  EXPECT_EQ(grid.RemoveZone(stranger), nullptr);
  EXPECT_EQ(grid.GetZones().size(), 1u);
  EXPECT_FALSE(grid.IsDirty());
  // Ownership passes to the caller, so the old pointer can still be compared. Removal marks the
  // grid dirty by itself.
  std::unique_ptr<VFXAlphaGrid::ALPHA_ZONE> removed = grid.RemoveZone(zone);
  EXPECT_EQ(removed.get(), zone);
  EXPECT_TRUE(grid.GetZones().empty());
  grid.SetSprite(nullptr, none, all);
  EXPECT_EQ(grid.recomputes, 3);
  // Back to 1, so a recompute starts from full alpha instead of multiplying into the previous
  // result.
  EXPECT_FLOAT_EQ(grid.GetVertices()[8].colour.w, 1.0f);
}

// A 4 × 4 picture whose left half is transparent, as a shaped zone on an 8 × 8 screen.
class ShapedZoneTest : public ::testing::Test {
 protected:
  ShapedZoneTest() {
    for (int y = 0; y < 4; ++y) {
      // Columns 2 and 3 are solid and columns 0 and 1 stay transparent, so the mask accepts only
      // the right half.
      surface_.SetSolid(2, y);
      surface_.SetSolid(3, y);
    }
    graphics_.AddImage("zones/half.png", 4, 4, &surface_);
  }
  ~ShapedZoneTest() override { vfx::ResetVfxState(); }

  RecordingGraphics graphics_{8, 8};
  FakeSurface surface_{4, 4};
};

TEST_F(ShapedZoneTest, AShapedZoneClearsExactlyTheVerticesItsMaskAccepts) {
  VFXAlphaGrid grid;
  grid.SetGridSize(16, 16);
  // Once the sprite is loaded, its mask decides which vertices clear, not this radius of 0.1, and
  // there is no fade at the edge.
  VFXAlphaGrid::ALPHA_ZONE* zone = grid.AddZone(Vec2(0.5f, 0.5f), 0.1f, 0.0f);
  ASSERT_TRUE(zone->sprite.LoadByName("zones/half.png", false, true));
  grid.SetSprite(nullptr, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));

  // The same picture placed as the zone places it: native size (half the screen), centred.
  ui::UISprite oracle;
  ASSERT_TRUE(oracle.LoadByName("zones/half.png", false, true));
  oracle.SetSize(Vec2(0.5f, 0.5f));
  // Half the size is taken off the zone's centre: 0.5 − 0.25 = 0.25.
  oracle.SetPosition(Vec2(0.25f, 0.25f));
  int cleared = 0;
  int keptInside = 0;
  for (uint32_t i = 0; i < grid.GetVertexCount(); ++i) {
    const VFXVertGrid::VERTEX& vertex = grid.GetVertices()[i];
    const bool accepted = oracle.HitTestMask(vertex.position, false, 0.0f);
    EXPECT_FLOAT_EQ(vertex.colour.w, accepted ? 0.0f : 1.0f) << vertex.position.x << "," << vertex.position.y;
    cleared += accepted ? 1 : 0;
    // Counts vertices inside the picture's rectangle that the mask turns down. They are what tells
    // a zone that follows the mask from one that clears its whole rectangle.
    keptInside += !accepted && oracle.HitTestRect(vertex.position, false, 0.0f) ? 1 : 0;
  }
  // Without these two counts the loop would also pass if the mask accepted nothing and the grid
  // stayed solid.
  EXPECT_GT(cleared, 0);
  EXPECT_GT(keptInside, 0);  // the transparent half stays
}

TEST_F(VertGridTest, TheAlphaHitTestBlendsTheCellUnderThePoint) {
  VFXAlphaGrid grid;
  EXPECT_FALSE(grid.HitTestAlpha(Vec2(0.5f, 0.5f), 0.5f));
  grid.SetGridSize(4, 4);
  grid.SetPosition(Vec2(0.2f, 0.2f));
  grid.SetSize(Vec2(0.4f, 0.4f));
  // Zones use the grid's own 0 to 1 space, so this centre is (0.4, 0.4) on the screen. The next
  // vertices are 0.25 away, or 0.125 vertically after halving, both beyond 0.1, so only the middle
  // vertex is clear.
  grid.AddZone(Vec2(0.5f, 0.5f), 0.1f, 1.0f);
  grid.SetSprite(nullptr, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
  struct Case {
    Vec2 point;
    float threshold;
    bool hit;
  };
  // The point at x = 0.45 is (0.45 − 0.2) / 0.4 × 4 = 2.5 cells in, half way between columns 2 and
  // 3, and exactly on row 2. Points outside miss even with a threshold of −1.
  const Case cases[] = {
      {Vec2(0.4f, 0.4f), 0.5f, false},    // the hole's centre
      {Vec2(0.21f, 0.21f), 0.5f, true},   // a corner
      // Half way between the clear vertex and a solid one: a blend of 0.5.
      {Vec2(0.45f, 0.4f), 0.51f, false},
      {Vec2(0.45f, 0.4f), 0.49f, true},
      {Vec2(0.1f, 0.4f), -1.0f, false},   // left of the grid
      {Vec2(0.4f, 0.61f), -1.0f, false},  // below it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(grid.HitTestAlpha(c.point, c.threshold), c.hit) << c.point.x << "," << c.point.y << " " << c.threshold;
  }
  // A grid without width has no cell to look up. The point lies on its left edge, so the answer
  // does not come from being left or right of it.
  grid.SetSize(Vec2(0.0f, 0.4f));
  EXPECT_FALSE(grid.HitTestAlpha(Vec2(0.2f, 0.21f), -1.0f));
}

// --- swirl ---------------------------------------------------------------------------------------

TEST_F(VertGridTest, AnUndistortedSwirlEmitsEveryTriangleAsACBAndATwistedOneKeepsTheWinding) {
  VFXSwirlGrid swirl;
  EXPECT_FLOAT_EQ(swirl.GetMaxAngle(), 180.0f);
  EXPECT_FLOAT_EQ(swirl.GetCounter().duration, 1.0f);
  EXPECT_FLOAT_EQ(swirl.GetCounter().remaining, 1.0f);
  swirl.SetGridSize(3, 2);
  swirl.Update(0.0f);
  swirl.Render(Vec2(), 1.0f);
  const std::vector<uint16_t>& indices = OnlyDraw().indices;
  ASSERT_EQ(indices.size(), 3u * 2u * 6u);
  size_t at = 0;
  for (uint16_t row = 0; row < 2; ++row) {
    for (uint16_t column = 0; column < 3; ++column) {
      const uint16_t top = static_cast<uint16_t>(4 * row + column);
      const uint16_t bottom = static_cast<uint16_t>(top + 4);
      // Corner order a, c, b for the cell's triangles (a, b, c). For cell (0, 0) this is 0, 5, 1
      // and 0, 4, 5.
      const std::vector<uint16_t> expected = {top, static_cast<uint16_t>(bottom + 1), static_cast<uint16_t>(top + 1),
                                              top, bottom, static_cast<uint16_t>(bottom + 1)};
      EXPECT_TRUE(std::equal(expected.begin(), expected.end(), indices.begin() + static_cast<long>(at)))
          << "cell " << column << "," << row;
      at += 6;
    }
  }

  // Twisted three half-turns the cells fold over; every triangle still leaves with one winding.
  graphics_.Clear();
  VFXSwirlGrid twisted;
  twisted.SetGridSize(12, 12);
  twisted.SetMaxAngle(540.0f);
  // Progress 1 means no time remains, which turns the centre by the full 540 degrees.
  SetGridProgress(&twisted.GetCounter(), 1.0f);
  twisted.Update(0.0f);
  twisted.Render(Vec2(), 1.0f);
  const RecordingGraphics::Draw& draw = OnlyDraw();
  for (size_t i = 0; i < draw.indices.size(); i += 3) {
    // A folded triangle would change its sign if the corners kept a fixed order, so the order has
    // to follow the moved positions. The strict comparison rules out triangles without area too.
    EXPECT_LT(GridWinding(draw.vertices[draw.indices[i]], draw.vertices[draw.indices[i + 1]],
                      draw.vertices[draw.indices[i + 2]]),
              0.0f)
        << "triangle " << i / 3;
  }
}

TEST_F(VertGridTest, TheSwirlTurnsInteriorVerticesAboutTheCentreWithinTheInscribedCircle) {
  struct Case {
    float progress;
    vfx::GridDirection direction;
    float turn;  // the fraction of the maximum angle at the centre
  };
  const Case cases[] = {{0.0f, vfx::GridDirection::kForward, 0.0f},
                        {0.5f, vfx::GridDirection::kForward, 0.5f},
                        {1.0f, vfx::GridDirection::kForward, 1.0f},
                        {0.25f, vfx::GridDirection::kReverse, 0.75f},
                        {1.0f, vfx::GridDirection::kReverse, 0.0f}};
  const Vec2 centre(0.5f, 0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.progress) + (c.direction == vfx::GridDirection::kReverse ? " reversed" : ""));
    VFXSwirlGrid swirl;
    swirl.SetGridSize(10, 10);
    swirl.SetMaxAngle(90.0f);
    swirl.SetDirection(c.direction);
    SetGridProgress(&swirl.GetCounter(), c.progress);
    swirl.Update(0.0f);
    for (uint32_t row = 0; row < 11; ++row) {
      for (uint32_t column = 0; column < 11; ++column) {
        const VFXVertGrid::VERTEX& vertex = swirl.GetVertices()[row * 11 + column];
        const float distance = GridDistance(vertex.restPosition, centre);
        const bool border = row == 0 || column == 0 || row == 10 || column == 10;
        if (border) {
          // Compared exactly, not within a tolerance: the outer vertices are left alone, so the
          // picture's outline keeps its shape.
          EXPECT_EQ(vertex.position, vertex.restPosition) << column << "," << row;
          continue;
        }
        // A turn: the distance stays, the angle grows towards the centre and is none from the
        // inscribed circle outwards.
        EXPECT_NEAR(GridDistance(vertex.position, centre), distance, kGridNear);
        if (distance < kGridNear) continue;
        const float before = std::atan2(vertex.restPosition.y - 0.5f, vertex.restPosition.x - 0.5f);
        const float after = std::atan2(vertex.position.y - 0.5f, vertex.position.x - 0.5f);
        // A vertex at rest distance 0.2 has weight (0.5 − 0.2) / 0.5 = 0.6. With a maximum of 90
        // degrees at half progress it turns by 27 degrees.
        const float weight = std::max(0.0f, (0.5f - distance) / 0.5f);
        const float expected = weight * 90.0f * c.turn * 3.14159265f / 180.0f;
        // The angles from atan2 jump by a full turn at ±π. The remainder folds the difference back
        // to near 0, so a vertex that crosses the jump is not reported as wrong.
        EXPECT_NEAR(std::remainder(after - before - expected, 2.0f * 3.14159265f), 0.0f, 1e-3f) << column << "," << row;
      }
    }
  }
}

TEST_F(VertGridTest, SwirlAndVortexLeaveAGridOfThreeOrFewerVerticesASideUntouched) {
  struct Case {
    int cellsX;
    int cellsY;
    bool moves;
  };
  // Cells, not vertices: 2 cells make 3 vertices a side, which is still too few on either axis,
  // while 3 × 3 cells make 4 and move.
  const Case cases[] = {{1, 1, false}, {2, 2, false}, {2, 10, false}, {10, 2, false}, {3, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cellsX) + "x" + std::to_string(c.cellsY));
    VFXSwirlGrid swirl;
    VFXVortexGrid vortex;
    swirl.SetGridSize(c.cellsX, c.cellsY);
    vortex.SetGridSize(c.cellsX, c.cellsY);
    // Both counters stand half way, so a grid that may move has visibly moved, whichever effect it
    // is.
    SetGridProgress(&swirl.GetCounter(), 0.5f);
    SetGridProgress(&vortex.GetCounter(), 0.5f);
    swirl.Update(0.0f);
    vortex.Update(0.0f);
    for (const VFXVertGrid* grid : {static_cast<const VFXVertGrid*>(&swirl), static_cast<const VFXVertGrid*>(&vortex)}) {
      bool moved = false;
      for (uint32_t i = 0; i < grid->GetVertexCount(); ++i) {
        moved |= grid->GetVertices()[i].position != grid->GetVertices()[i].restPosition;
      }
      EXPECT_EQ(moved, c.moves);
    }
  }
}

TEST_F(VertGridTest, ASwirlWithoutAnInteriorRadiusReportsAndMovesNothing) {
  VFXSwirlGrid swirl;
  swirl.SetGridSize(4, 4);
  // With every rest position on the centre the measured radius is 0. Only the rest positions are
  // overwritten; the current positions stay on the lattice, which the last check relies on.
  for (uint32_t i = 0; i < swirl.GetVertexCount(); ++i) swirl.GetVertices()[i].restPosition = Vec2(0.5f, 0.5f);
  SetGridProgress(&swirl.GetCounter(), 1.0f);
  swirl.Update(0.0f);
  EXPECT_TRUE(log_.HasMessage(MSG_FATAL, "vfx_vertgrid", "--- PROGRAMMER ASSERT!!! ---"));
  EXPECT_TRUE(log_.Contains("(462)"));
  EXPECT_EQ(swirl.GetVertices()[6].position, Vec2(0.25f, 0.25f));  // still on the lattice
}

// --- vortex --------------------------------------------------------------------------------------

TEST_F(VertGridTest, TheVortexRestsAtTheStartAndCollapsesOntoTheCoreRimAtTheEnd) {
  const Vec2 centre(0.5f, 0.5f);
  VFXVortexGrid vortex;
  vortex.SetGridSize(16, 16);  // a lattice step of 0.0625 puts only the centre inside the core
  vortex.Start(1.0f, vfx::GridDirection::kForward, vfx::CounterStart::kRestart);
  for (uint32_t i = 0; i < vortex.GetVertexCount(); ++i) {
    EXPECT_EQ(vortex.GetVertices()[i].position, vortex.GetVertices()[i].restPosition);
  }
  // One step over the whole duration takes the progress to its end.
  vortex.Update(1.0f);
  int collapsed = 0;
  for (uint32_t row = 1; row < 16; ++row) {
    for (uint32_t column = 1; column < 16; ++column) {
      const VFXVertGrid::VERTEX& vertex = vortex.GetVertices()[row * 17 + column];
      const float rest = GridDistance(vertex.restPosition, centre);
      if (rest < 0.05f) {
        EXPECT_EQ(vertex.position, vertex.restPosition);
        continue;
      }
      // The end distance keeps a hundredth of the rest distance, so vertices stay in order instead
      // of meeting on one circle: a rest distance of 0.25 ends at 0.0525.
      EXPECT_NEAR(GridDistance(vertex.position, centre), 0.05f + 0.01f * rest, kGridNear) << column << "," << row;
      ++collapsed;
    }
  }
  // All 225 interior vertices except the centre, which lies inside the core and is left at rest.
  EXPECT_EQ(collapsed, 15 * 15 - 1);
  EXPECT_EQ(vortex.GetVertices()[0].position, Vec2(0.0f, 0.0f));  // the border stays

  // Reversed, the picture is back at rest at the end.
  vortex.Start(1.0f, vfx::GridDirection::kReverse, vfx::CounterStart::kRestart);
  vortex.Update(1.0f);
  for (uint32_t i = 0; i < vortex.GetVertexCount(); ++i) {
    EXPECT_EQ(vortex.GetVertices()[i].position, vortex.GetVertices()[i].restPosition);
  }
}

TEST_F(VertGridTest, StartingTheVortexSetsItsCounter) {
  struct Case {
    const char* what;
    float duration;
    vfx::CounterStart start;
    float expectDuration;
    float expectRemaining;
  };
  // Before each start the counter runs 2 s with 0.5 s left.
  const Case cases[] = {
      {"restart", 3.0f, vfx::CounterStart::kRestart, 3.0f, 3.0f},
      {"continue, longer", 3.0f, vfx::CounterStart::kContinue, 3.0f, 0.5f},
      {"continue, shorter", 0.25f, vfx::CounterStart::kContinue, 0.25f, 0.25f},
      {"no duration, restart", 0.0f, vfx::CounterStart::kRestart, 2.0f, 2.0f},
  };
  // Continuing keeps the time left but caps it at the new duration, so 0.5 s becomes 0.25 s in the
  // shorter case. A duration of 0 keeps the old 2 s, and the restart refills them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VFXVortexGrid vortex;
    vortex.SetGridSize(8, 8);
    vortex.GetCounter() = math::Counter(2.0f, 0.5f);
    vortex.Start(c.duration, vfx::GridDirection::kReverse, c.start);
    EXPECT_FLOAT_EQ(vortex.GetCounter().duration, c.expectDuration);
    EXPECT_FLOAT_EQ(vortex.GetCounter().remaining, c.expectRemaining);
    EXPECT_EQ(vortex.GetDirection(), vfx::GridDirection::kReverse);
  }
  // A restart updates at once: reversed from the start, the picture is fully sucked in.
  VFXVortexGrid vortex;
  vortex.SetGridSize(16, 16);
  vortex.Start(1.0f, vfx::GridDirection::kReverse, vfx::CounterStart::kRestart);
  // Row 4, column 4 rests at (0.25, 0.25), a distance of √0.125 ≈ 0.354 from the centre, so it is
  // expected at about 0.0535. No Update is called here; Start alone has to place it.
  const VFXVertGrid::VERTEX& vertex = vortex.GetVertices()[4 * 17 + 4];
  EXPECT_NEAR(GridDistance(vertex.position, Vec2(0.5f, 0.5f)), 0.05f + 0.01f * std::sqrt(0.125f), kGridNear);
}

}  // namespace
