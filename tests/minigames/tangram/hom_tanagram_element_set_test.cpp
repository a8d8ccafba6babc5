// Tangram pieces and the layout: the snap of a dropped piece onto the layout's cells, overlaps and
// completion, the turn of a piece, its bounds and picture, and its entry read and written back.
#include "minigames/tangram/hom_tanagram_element_set.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/log.h"
#include "minigames/tangram/hom_tanagram_layout.h"
#include "script/scripthelper.h"
#include "script/state_cache.h"
#include "script/write_lua.h"
#include "tests/minigames/tangram/tangram_grid_fixture.h"

namespace {

using hom::HOMTanagramCell;
using hom::HOMTanagramElementBase;
using hom::HOMTanagramGrid;
using hom::HOMTanagramLayout;
using hom::HOMTanagramPiece;
using hom::Placement;

// Fixture for pieces and layouts on the grid of grids/two.lua, where base 0 is the square and base
// 1 the triangle. A test describes a piece as Lua text; Piece() turns that into a file, a script
// state and a read piece, and LayoutOf() makes the target cells from such pieces. The pieces point
// to grid_, so they have to be locals of the test body, which go before the fixture does.
class TangramSetTest : public ::testing::Test, public TangramGridFixture {
 protected:
  // EXPECT, because googletest's ASSERT macros cannot be used in a constructor. A grid that does
  // not load is reported, yet the test body still runs.
  TangramSetTest() { EXPECT_TRUE(grid_.Load("grids/two.lua")); }
  ~TangramSetTest() override {
    // Gives back each state that Entry() took before the cache itself is reset. This runs before
    // the members are destroyed, so states_ is still whole.
    for (script::LuaState* state : states_) script::StateCache::Instance().Release(state);
    script::StateCache::Instance().Reset();
  }

  // Looked up at each call, not stored: after a test loads another grid, this is the first base of
  // that grid. The grid owns the base.
  HOMTanagramElementBase* Square() const { return grid_.GetElementBases()[0].get(); }
  HOMTanagramElementBase* Triangle() const { return grid_.GetElementBases()[1].get(); }

  // The global "Entry" of the Lua text (kept alive until the test ends).
  script::LuaObject Entry(const std::string& text) {
    // states_ grows by one with each call, so the names run entries/e0.lua, entries/e1.lua and so
    // on, and no two entries of a test share a file or a state name.
    const std::string name = "entries/e" + std::to_string(states_.size()) + ".lua";
    dir.Write(name, "Entry = " + text);
    script::LuaState* state = script::StateCache::Instance().GetState(name);
    EXPECT_NE(state, nullptr) << text;
    states_.push_back(state);
    return script::GetGlobal(state, "Entry");
  }
  std::unique_ptr<HOMTanagramPiece> Piece(const std::string& text) {
    auto piece = std::make_unique<HOMTanagramPiece>(nullptr, &grid_);
    // The two names come back as the start of the bad-data lines, "entries: piece: ...", which the
    // clamping test matches.
    piece->Read(Entry(text), {"entries", "piece"});
    return piece;
  }
  // A layout whose cells are the given pieces' elements where they lie now.
  std::unique_ptr<HOMTanagramLayout> LayoutOf(const std::vector<const HOMTanagramPiece*>& pieces) {
    auto layout = std::make_unique<HOMTanagramLayout>(nullptr, &grid_);
    for (const HOMTanagramPiece* piece : pieces) {
      // The layout takes an element equal to a cell it already has only once, so pieces that share
      // a spot can give fewer cells than they have elements.
      for (int e = 0; e < piece->GetElementCount(); ++e) layout->AddElement(*piece->GetElement(e));
    }
    // Has to follow the last AddElement: it moves the centre to suit the cells and measures their
    // offsets from there.
    layout->UpdateBounds();
    return layout;
  }
  // What Write gives for the set, as text.
  std::string Written(const hom::HOMTanagramElementSet& set) {
    const std::string path = dir.File("written.lua");
    WriteLua file;
    EXPECT_TRUE(file.Open(path));
    file.BeginTable("Entry");
    EXPECT_TRUE(set.Write(&file));
    file.EndTable(false);
    // Closed before the file is read back, so that all the text has reached it. Each call writes
    // over the same written.lua, so only the returned string keeps an earlier result.
    EXPECT_TRUE(file.Close());
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Reads and sets the place in the same absolute frame; the shift is a fraction of the screen,
  // not pixels.
  static void MoveBy(HOMTanagramPiece& piece, Vec2 by) {
    piece.SetPosition(piece.GetPosition(Placement::kAbsolute) + by, Placement::kAbsolute);
  }
  // A piece vector in screen pixels.
  static Vec2 Pixels(Vec2 v) { return Vec2(v.x * kScreenWidth, v.y * kScreenHeight); }

  HOMTanagramGrid grid_;
  std::vector<script::LuaState*> states_;
};

// The element lies at offset zero from the piece, so its position is the piece's own, (0.5, 0.5).
constexpr const char* kOneSquare = "{ Pos = { 0.5, 0.5 }, Elements = { { Pos = { 0, 0 }, Rotation = 0, Idx = 0 } } }";
// A square and, right of it, a triangle turned two steps.
constexpr const char* kSquareAndTriangle =
    "{ Pos = { 0.5, 0.5 }, Elements = { { Pos = { 0, 0 }, Idx = 0 }, { Pos = { 0.01, 0.002 }, Rotation = 2, Idx = 1 } } }";

// Two rules of the snap: the distance must be less than half the shape's size on each axis, and
// the rotation must look the same as the cell's. With a RotationCount of 2 in an 8-step grid the
// tile repeats every 8 / 2 = 4 steps, so step 4 matches step 0 and step 1 does not.
TEST_F(TangramSetTest, AOneElementPieceSnapsWithinHalfACellOfAnEquivalentRotation) {
  // A tile of 625 pixels is 1/16 of the width and 5/64 of the height: every position below is
  // exact, so half a tile is exactly the tolerance.
  graphics.AddImage("shapes/tile.png", 625, 625);
  dir.Write("grids/tile.lua", "TangramGrid = { RotationCount = 8, ElementBases = { { Image = \"shapes/tile.png\", "
                              "RotationCount = 2 } } }");
  // Loaded before any piece is made, since pieces and Square() take their bases from the grid as
  // it is then.
  ASSERT_TRUE(grid_.Load("grids/tile.lua"));
  const Vec2 tile = Square()->GetSize();
  ASSERT_EQ(tile, Vec2(0.0625f, 0.078125f));
  const std::unique_ptr<HOMTanagramPiece> home = Piece(kOneSquare);
  const std::unique_ptr<HOMTanagramLayout> layout = LayoutOf({home.get()});
  ASSERT_EQ(layout->GetElementCount(), 1);
  const Vec2 cell = layout->GetCell(0)->position;
  ASSERT_EQ(cell, Vec2(0.5f, 0.5f));
  const Vec2 width(tile.x, 0.0f);
  const Vec2 height(0.0f, tile.y);
  struct Case {
    Vec2 off;
    bool snaps;
  };
  // 0.4 of the width is 0.025, under the half tile of 0.03125, and snaps. 0.5 is exactly 0.03125
  // and does not, so the limit itself is outside; likewise 0.0390625 for the height.
  const Case cases[] = {
      {width * 0.4f, true}, {width * -0.4f, true}, {height * 0.4f, true}, {width * 0.5f, false}, {height * -0.5f, false},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<HOMTanagramPiece> piece = Piece(kOneSquare);
    // Half a turn: the tile looks the same.
    piece->SetRotation(4);
    MoveBy(*piece, c.off);
    const Vec2 dropped = piece->GetPosition(Placement::kAbsolute);
    EXPECT_EQ(layout->TryPlace(*piece), c.snaps) << c.off.x << "," << c.off.y;
    if (c.snaps) {
      // Compared exactly: a snap puts the element on the cell's position, not merely near it.
      EXPECT_EQ(piece->GetElement(0)->position, cell);
      EXPECT_EQ(layout->GetCell(0)->pieceElements.size(), 1u);
      // The layout outlives the piece of this pass, and the next case needs an empty cell, so the
      // piece is taken off before it is destroyed.
      layout->RemovePiece(*piece);
    } else {
      EXPECT_EQ(piece->GetPosition(Placement::kAbsolute), dropped);
    }
    EXPECT_TRUE(layout->GetCell(0)->pieceElements.empty());
  }
  // One step is another rotation for the tile.
  const std::unique_ptr<HOMTanagramPiece> turned = Piece(kOneSquare);
  // Not moved from the cell, so the distance is zero and the rotation alone can refuse it.
  turned->SetRotation(1);
  EXPECT_FALSE(layout->TryPlace(*turned));
}

// Placing is all or nothing: one element without a matching cell undoes the whole drop, even where
// the others fit.
TEST_F(TangramSetTest, APieceWhoseSecondElementMissesGoesBackToWhereItWasDropped) {
  const std::unique_ptr<HOMTanagramPiece> home = Piece(kSquareAndTriangle);
  const std::unique_ptr<HOMTanagramLayout> layout = LayoutOf({home.get()});
  ASSERT_EQ(layout->GetElementCount(), 2);
  // The triangle turned another way: the square fits, the triangle does not.
  const std::unique_ptr<HOMTanagramPiece> piece =
      Piece("{ Pos = { 0.5, 0.5 }, Elements = { { Pos = { 0, 0 }, Idx = 0 }, { Pos = { 0.01, 0.002 }, Rotation = 3, Idx = 1 } } }");
  // 0.3 of the width and 0.2 of the height are both within half a square, so the square alone
  // would snap and the refusal comes from the triangle.
  MoveBy(*piece, Vec2(SquareSize().x * 0.3f, SquareSize().y * -0.2f));
  const Vec2 dropped = piece->GetPosition(Placement::kAbsolute);
  const Vec2 square = piece->GetElement(0)->position;
  EXPECT_FALSE(layout->TryPlace(*piece));
  EXPECT_EQ(piece->GetPosition(Placement::kAbsolute), dropped);
  // The piece's place must come back exactly; the element's position is allowed a rounding error.
  EXPECT_NEAR(piece->GetElement(0)->position.x, square.x, 1e-7f);
  EXPECT_NEAR(piece->GetElement(0)->position.y, square.y, 1e-7f);
  // The cell that the square did fit must not keep it either, or the layout would count a piece
  // that is not there.
  for (int c = 0; c < layout->GetElementCount(); ++c) EXPECT_TRUE(layout->GetCell(c)->pieceElements.empty());

  // The same drop of the right piece snaps both elements.
  const std::unique_ptr<HOMTanagramPiece> right = Piece(kSquareAndTriangle);
  MoveBy(*right, Vec2(SquareSize().x * 0.3f, SquareSize().y * -0.2f));
  EXPECT_TRUE(layout->TryPlace(*right));
  EXPECT_TRUE(layout->IsComplete());
  // The snap shifts the piece as a whole, so its centre lands on that of the piece the cells were
  // made from.
  EXPECT_NEAR(right->GetCentre().x, home->GetCentre().x, 1e-6f);
}

TEST_F(TangramSetTest, TwoPiecesOnTheSameCellsOverlapDrawTheOverlayAndKeepTheLayoutIncomplete) {
  const std::unique_ptr<HOMTanagramPiece> home = Piece(kSquareAndTriangle);
  const std::unique_ptr<HOMTanagramLayout> layout = LayoutOf({home.get()});
  const std::unique_ptr<HOMTanagramPiece> first = Piece(kSquareAndTriangle);
  const std::unique_ptr<HOMTanagramPiece> second = Piece(kSquareAndTriangle);
  EXPECT_TRUE(layout->TryPlace(*first));
  EXPECT_TRUE(layout->IsComplete());
  // A cell already covered does not refuse another piece. The overlap shows only in the cell's
  // list and in IsComplete, which wants exactly one element on each cell.
  EXPECT_TRUE(layout->TryPlace(*second));
  EXPECT_EQ(layout->GetCell(0)->pieceElements.size(), 2u);
  EXPECT_EQ(layout->GetCell(1)->pieceElements.size(), 2u);
  EXPECT_FALSE(layout->IsComplete());

  graphics.Clear();
  layout->DrawOverlaps(Vec2(), 1.0f);
  // One overlay for each cell with more than one element: both cells here.
  ASSERT_EQ(graphics.Draws().size(), 2u);
  for (const auto& draw : graphics.Draws()) {
    ASSERT_FALSE(draw.vertices.empty());
    // The overlay has no image of its own in this grid, so the shape is drawn in the tint of that
    // image index, and the colour tells which image was asked for.
    EXPECT_EQ(draw.vertices[0].colour, HOMTanagramElementBase::FallbackColour(HOMTanagramElementBase::kOverlayImage));
  }
  // Takes off only the second piece's elements; the first piece's stay, so each cell is back to
  // one.
  layout->RemovePiece(*second);
  EXPECT_TRUE(layout->IsComplete());
  graphics.Clear();
  layout->DrawOverlaps(Vec2(), 1.0f);
  EXPECT_TRUE(graphics.Draws().empty());

  // Cells covered by a piece draw "on", the others "off".
  layout->RemovePiece(*first);
  const std::unique_ptr<HOMTanagramPiece> squareOnly = Piece(kOneSquare);
  EXPECT_TRUE(layout->TryPlace(*squareOnly));
  graphics.Clear();
  layout->Draw(Vec2(), Vec2(), 1.0f);
  ASSERT_EQ(graphics.Draws().size(), 2u);
  // Cells draw in their own order: cell 0 under the square is "on", cell 1 of the triangle is
  // "off".
  EXPECT_EQ(graphics.Draws()[0].vertices[0].colour, HOMTanagramElementBase::FallbackColour(HOMTanagramElementBase::kOnImage));
  EXPECT_EQ(graphics.Draws()[1].vertices[0].colour, HOMTanagramElementBase::FallbackColour(HOMTanagramElementBase::kOffImage));

  // A layout without cells is complete.
  EXPECT_TRUE(HOMTanagramLayout(nullptr, &grid_).IsComplete());
}

TEST_F(TangramSetTest, OneStepOfAnEightStepGridTurnsEveryElementByFortyFiveDegreesOnScreen) {
  const std::unique_ptr<HOMTanagramPiece> piece = Piece(kSquareAndTriangle);
  std::vector<Vec2> before;
  std::vector<Vec2> offsets;
  for (int e = 0; e < piece->GetElementCount(); ++e) {
    // Taken from the centre, the point the piece turns about, so that length and angle can be
    // compared after the turn.
    before.push_back(Pixels(piece->GetElement(e)->position - piece->GetCentre()));
    offsets.push_back(piece->GetElement(e)->offset);
  }
  piece->RotateNext();
  EXPECT_EQ(piece->GetRotationStep(), 1);
  EXPECT_FLOAT_EQ(piece->GetRotation(), 45.0f);
  for (int e = 0; e < piece->GetElementCount(); ++e) {
    const Vec2 after = Pixels(piece->GetElement(e)->position - piece->GetCentre());
    EXPECT_NEAR(std::hypot(after.x, after.y), std::hypot(before[e].x, before[e].y), 1e-2f);
    // The difference of two atan2 results can be a full turn out: from 170 to -145 degrees gives
    // -315, which the remainder below folds to 45. The absolute value leaves the direction of the
    // turn unchecked.
    const float turned = std::atan2(after.y, after.x) - std::atan2(before[e].y, before[e].x);
    EXPECT_NEAR(std::fabs(std::remainder(turned, 2.0f * 3.14159265f)), 3.14159265f / 4.0f, 1e-4f) << e;
    // Offsets stay unturned; only the positions follow the rotation.
    EXPECT_EQ(piece->GetElement(e)->offset, offsets[e]);
  }
  // Eight steps come round.
  for (int i = 0; i < 7; ++i) piece->RotateNext();
  EXPECT_EQ(piece->GetRotationStep(), 0);
  // A negative step wraps into 0 to 7: -1 + 8 = 7.
  piece->SetRotation(-1);
  EXPECT_EQ(piece->GetRotationStep(), 7);
}

TEST_F(TangramSetTest, APieceThatLosesAnElementIsDrawnElementByElementButKeepsItsImage) {
  const std::unique_ptr<HOMTanagramPiece> piece = Piece(
      "{ Image = \"shapes/square.png\", Pos = { 0.5, 0.5 }, Elements = { { Pos = { 0, 0 }, Idx = 0 }, "
      "{ Pos = { 0.01, 0.002 }, Rotation = 2, Idx = 1 } } }");
  ASSERT_TRUE(piece->HasPicture());
  graphics.Clear();
  piece->Draw(Vec2(), Vec2(), 1.0f);
  // With its picture whole, the piece draws once in untinted white, not once for each of its two
  // elements.
  ASSERT_EQ(graphics.Draws().size(), 1u);
  EXPECT_EQ(graphics.Draws()[0].vertices[0].colour, 0xFFFFFFFFu);
  // The picture decides hits: its middle hits, the triangle beside it does not.
  EXPECT_TRUE(piece->HitTest(piece->GetCentre()));
  EXPECT_FALSE(piece->HitTest(piece->GetElement(1)->position));

  // The argument is the set's own element. Afterwards the triangle moves up to index 0, which the
  // lines below rely on.
  piece->RemoveElement(*piece->GetElement(0));
  EXPECT_EQ(piece->GetElementCount(), 1);
  EXPECT_FALSE(piece->HasPicture());
  graphics.Clear();
  piece->Draw(Vec2(), Vec2(), 1.0f);
  ASSERT_EQ(graphics.Draws().size(), 1u);
  EXPECT_EQ(graphics.Draws()[0].vertices[0].colour, HOMTanagramElementBase::FallbackColour(0));
  EXPECT_TRUE(piece->HitTest(piece->GetElement(0)->position));
  // The image name outlives the picture, so saving a piece that lost an element still writes it.
  EXPECT_NE(Written(*piece).find("Image = \"shapes/square.png\""), std::string::npos) << Written(*piece);
  // An element not in the set removes nothing.
  HOMTanagramCell stranger;
  stranger.base = Square();
  piece->RemoveElement(stranger);
  EXPECT_EQ(piece->GetElementCount(), 1);
}

TEST_F(TangramSetTest, TheLayoutsBoundsMoveItsCentreButNotItsPicture) {
  auto layout = std::make_unique<HOMTanagramLayout>(nullptr, &grid_);
  layout->Read(Entry("{ Image = \"shapes/square.png\", Pos = { 0.3, 0.3 }, SpriteOffset = { 0.02, -0.01 }, "
                     "Elements = { { Pos = { 0, 0 }, Idx = 0 } } }"),
               {"entries", "layout"});
  // The layout reads only its picture and place; its cells come from the pieces.
  EXPECT_EQ(layout->GetElementCount(), 0);
  // Where the picture lies before the cells come in. When the bounds move the centre by some
  // amount, the sprite offset must change by the opposite amount to keep this sum.
  const Vec2 picture = layout->GetCentre() + layout->GetSpriteOffset();
  const std::unique_ptr<HOMTanagramPiece> piece = Piece(kSquareAndTriangle);
  for (int e = 0; e < piece->GetElementCount(); ++e) layout->AddElement(*piece->GetElement(e));
  // Equal cells are added once.
  EXPECT_EQ(layout->AddElement(*piece->GetElement(0)), nullptr);
  layout->UpdateBounds();
  // The centre was read near 0.3 and the cells lie around 0.5, so passing 0.45 shows that it
  // really moved.
  EXPECT_GT(layout->GetCentre().x, 0.45f);
  EXPECT_NEAR(layout->GetCentre().x + layout->GetSpriteOffset().x, picture.x, 1e-6f);
  EXPECT_NEAR(layout->GetCentre().y + layout->GetSpriteOffset().y, picture.y, 1e-6f);
  // The cells stay where they are; their offsets are now from the new centre.
  EXPECT_EQ(layout->GetCell(0)->position, piece->GetElement(0)->position);
  EXPECT_EQ(layout->GetCell(0)->offset, piece->GetElement(0)->position - layout->GetCentre());
}

TEST_F(TangramSetTest, APieceReadAndWrittenGivesTheSameEntryAndSkipsElementsOfNoBase) {
  const std::unique_ptr<HOMTanagramPiece> piece = Piece(
      "{ Image = \"shapes/square.png\", Pos = { 0.5, 0.4 }, SpriteOffset = { 0.001, 0.002 }, Elements = { "
      "{ Pos = { -0.01, 0 }, Rotation = 3, Idx = 1 }, { Pos = { 0.01, 0.005 }, Idx = 0 }, { Pos = { 0, 0 }, Idx = 7 } } }");
  // The grid has no base 7, so the third element is dropped and the other two are kept.
  EXPECT_EQ(piece->GetElementCount(), 2);
  const std::string first = Written(*piece);
  EXPECT_LT(first.find("Image"), first.find("Pos"));
  EXPECT_LT(first.find("SpriteOffset"), first.find("Elements"));
  EXPECT_EQ(first.find("Idx = 7"), std::string::npos);
  // The written text already starts with the name Entry, and Entry() adds it again, so only the
  // part from the first brace is passed on.
  const std::unique_ptr<HOMTanagramPiece> again = Piece(first.substr(first.find('{')));
  // Text is compared with text, so key order and number format must survive the round trip as well
  // as the values.
  EXPECT_EQ(Written(*again), first);

  // The layout writes its picture and place only; without writer it is a broken invariant.
  auto layout = std::make_unique<HOMTanagramLayout>(nullptr, &grid_);
  layout->Read(Entry("{ Image = \"shapes/square.png\", Pos = { 0.3, 0.3 } }"), {"entries", "layout"});
  const std::string text = Written(*layout);
  EXPECT_NE(text.find("SpriteOffset"), std::string::npos);
  EXPECT_EQ(text.find("Elements"), std::string::npos);
  // Without a writer, Write returns false and logs the broken invariant, and the test carries on.
  EXPECT_FALSE(layout->Write(nullptr));
  EXPECT_TRUE(log.Contains(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"));
}

TEST_F(TangramSetTest, APieceFarOffTheScreenOrTurnedPastTheGridIsClampedWithOneLineEach) {
  // Values out of range are replaced, not refused, so the element is still there each time. In Lua
  // -1/0 is minus infinity; that offset becomes 0 and leaves the element at (0.5, 0.5). The lines
  // count elements from 1, while GetElement counts from 0.
  const struct {
    const char* entry;
    Vec2 position;
    int rotation;
    const char* line;
  } cases[] = {
      // Its item is made in whole pixels of the piece's place.
      {"{ Pos = { 1e30, 0.5 }, Elements = { { Pos = { 0, 0 }, Idx = 0 } } }", Vec2(1000.0f, 0.5f), 0,
       "entries: piece: \"Pos\" (1e+30, 0.5) is outside -1000 to 1000; using (1000, 0.5)"},
      {"{ Pos = { 0.5, 0.5 }, Elements = { { Pos = { 0, -1/0 }, Idx = 0 } } }", Vec2(0.5f, 0.5f), 0,
       "entries: piece element 1: \"Pos\""},
      {"{ Pos = { 0.5, 0.5 }, Elements = { { Pos = { 0, 0 }, Rotation = -2147483648, Idx = 0 } } }",
       Vec2(0.5f, 0.5f), 0, "entries: piece element 1: \"Rotation\" -2147483648 is outside 0 to 12; using 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    log.Clear();
    const std::unique_ptr<HOMTanagramPiece> piece = Piece(c.entry);
    // Together the two counts say that the expected line appears once and that no other bad-data
    // line comes with it.
    EXPECT_EQ(log.Count(MSG_BADDATA, ""), 1);
    EXPECT_EQ(log.Count(MSG_BADDATA, c.line), 1);
    ASSERT_EQ(piece->GetElementCount(), 1);
    EXPECT_EQ(piece->GetElement(0)->position, c.position);
    EXPECT_EQ(piece->GetElement(0)->rotation, c.rotation);
  }
}

TEST_F(TangramSetTest, TheEditorTogglesTheElementsUnderThePointAndMovesOnlyAPicture) {
  // Two squares on the same spot and a triangle beside them.
  const std::unique_ptr<HOMTanagramPiece> piece = Piece(
      "{ Pos = { 0.5, 0.5 }, Elements = { { Idx = 0 }, { Idx = 0, Rotation = 1 }, { Pos = { 0.01, 0 }, Idx = 1 } } }");
  ASSERT_EQ(piece->GetElementCount(), 3);
  const Vec2 squares = piece->GetElement(0)->position;
  // Both squares lie under the point; kFirstHit changes only the first in element order.
  piece->ToggleElementsAt(squares, hom::CellToggle::kFirstHit);
  EXPECT_TRUE(piece->GetElement(0)->selected);
  EXPECT_FALSE(piece->GetElement(1)->selected);
  piece->GetElement(2)->selected = true;
  // Element 0 is already selected, so the choice passes to the next square under the point. All
  // the others are unselected, even the triangle, which the point does not touch.
  piece->ToggleElementsAt(squares, hom::CellToggle::kExclusive);
  EXPECT_FALSE(piece->GetElement(0)->selected);
  EXPECT_TRUE(piece->GetElement(1)->selected);
  EXPECT_FALSE(piece->GetElement(2)->selected);

  // Without a picture the move is ignored. The offset after the second move is 0.01 and not 0.02,
  // so nothing of this one is kept for later.
  piece->MoveSprite(Vec2(0.01f, 0.0f));
  EXPECT_EQ(piece->GetSpriteOffset(), Vec2());
  piece->SetImage("shapes/square.png");
  piece->MoveSprite(Vec2(0.01f, 0.0f));
  EXPECT_EQ(piece->GetSpriteOffset(), Vec2(0.01f, 0.0f));
}

TEST_F(TangramSetTest, ASetWithoutGridOrWithABrokenPictureStaysHarmless) {
  HOMTanagramPiece loose(nullptr, nullptr);
  EXPECT_TRUE(log.Contains(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"));
  // Elements find their base through the grid, so without one none is added, and the rotation
  // count falls back to 1.
  loose.Read(Entry(kOneSquare), {"entries", "piece"});
  EXPECT_EQ(loose.GetElementCount(), 0);
  EXPECT_EQ(loose.GetRotationCount(), 1);
  graphics.Clear();
  loose.Draw(Vec2(), Vec2(), 1.0f);
  EXPECT_TRUE(graphics.Draws().empty());

  const std::unique_ptr<HOMTanagramPiece> piece =
      Piece("{ Image = \"shapes/missing.png\", Pos = { 0.5, 0.5 }, Elements = { { Idx = 0 } } }");
  EXPECT_TRUE(log.Contains(MSG_ERROR, "Cannot load imageshapes/missing.png"));
  EXPECT_FALSE(piece->HasPicture());
  // A picture that does not load costs the piece neither its image name nor its elements.
  EXPECT_EQ(piece->GetImageName(), "shapes/missing.png");
  EXPECT_EQ(piece->GetElementCount(), 1);

  // Clear leaves an empty set in the middle of the screen.
  piece->Clear();
  EXPECT_EQ(piece->GetElementCount(), 0);
  EXPECT_NEAR(piece->GetCentre().x, 0.45f, 1e-6f);
  EXPECT_NEAR(piece->GetCentre().y, 0.45f, 1e-6f);
}

}  // namespace
