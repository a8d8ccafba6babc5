// The tangram grid: its file read and written back, the element match test, the lattice the
// editors grow from the prototypes, the editing operations and the stored path.
#include "minigames/tangram/hom_tanagram_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/minigame/hom_minigame_base.h"
#include "minigames/minigame_editors.h"
#include "minigames/run_state.h"
#include "script/state_cache.h"
#include "tests/minigames/tangram/tangram_grid_fixture.h"
#include "ui/ui_sprite.h"

namespace {

using hom::CellToggle;
using hom::HOMTanagramCell;
using hom::HOMTanagramElement;
using hom::HOMTanagramElementBase;
using hom::HOMTanagramGrid;

// The tangram editor the grid editor opens under; it edits nothing.
class FakeOpenerParent : public hom::HOMMinigameEditor {
 public:
  void Update(float) override {}
  void Render(const Vec2&, float) override {}
  void Close() override {}
};

// The grid's content as text, for comparing two grids.
std::string Describe(const HOMTanagramGrid& grid) {
  // Bases are written by index and never by pointer, so grids that hold separate objects still
  // compare equal. The stream prints six significant digits, so differences below that vanish. The
  // stored path and the mean element size are not part of the text, which is why tests check those
  // on their own.
  std::ostringstream text;
  text << "steps " << grid.GetRotationCount() << "\n";
  for (const auto& base : grid.GetElementBases()) {
    text << "base " << base->GetIndex() << " " << base->GetImage(HOMTanagramElementBase::kShapeImage).GetFileName()
         << " " << base->GetRotationCount() << "\n";
  }
  for (const auto& element : grid.GetElements()) {
    text << "element " << element->base->GetIndex() << " " << element->rotation << " " << element->position.x << ","
         << element->position.y;
    for (const Vec2& d : element->displacements) text << " " << d.x << "," << d.y;
    text << "\n";
  }
  return text.str();
}

// GoogleTest builds a new fixture object for each test, so what a test writes to dir, log or
// graphics starts afresh. The script cache and the editor registry are process-wide instead, and
// TearDown has to reset them.
class TangramGridTest : public ::testing::Test, public TangramGridFixture {
 protected:
  // One test enables the script cache and another installs openers whose lambdas capture its
  // locals by reference. Left in place, they would reach into the next test, and the openers would
  // refer to dead variables.
  void TearDown() override {
    script::StateCache::Instance().Reset();
    minigames::MinigameEditors::Reset();
  }

  // A grid of the text, loaded (expected to succeed).
  std::unique_ptr<HOMTanagramGrid> LoadGrid(const std::string& text) {
    // Every call overwrites the same file, so a test holds only the latest text on disk. Grids
    // loaded earlier keep their own data. Log lines that name the grid's file carry this path.
    dir.Write("grids/test.lua", text);
    auto grid = std::make_unique<HOMTanagramGrid>();
    // The ASSERT macros need a function that returns void, so a failed load is only recorded here
    // and the grid is returned all the same.
    EXPECT_TRUE(grid->Load("grids/test.lua"));
    return grid;
  }
  // A grid whose lattice is built: one square base (count 2) in an 8-step grid, with the elements.
  std::unique_ptr<HOMTanagramGrid> Lattice(const std::string& elements) {
    // The elements text goes unchanged between the braces of Elements, so callers write whole Lua
    // tables separated by commas. ElementBase 0 is the square, alike after 2 of the 8 steps, and 1
    // is the triangle, which names no count of its own.
    auto grid = LoadGrid("TangramGrid = { RotationCount = 8, ElementBases = { { Image = \"shapes/square.png\", "
                         "RotationCount = 2 }, { Image = \"shapes/triangle.png\" } }, Elements = { " +
                         elements + " } }");
    // No editor is open on this grid, and Load alone leaves the lattice empty, so it has to be
    // built by hand.
    grid->BuildCells();
    return grid;
  }
  // Builds a free-standing cell that belongs to no grid's lattice. The base is a plain pointer to
  // an object the grid owns, so that grid must outlive the cell.
  static HOMTanagramCell Cell(HOMTanagramElementBase* base, Vec2 position, int rotation) {
    HOMTanagramCell cell;
    cell.base = base;
    cell.position = position;
    cell.rotation = rotation;
    return cell;
  }
  static std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream out;
    // A file that cannot be opened gives an empty string here, so the searches for expected text
    // then find nothing and the checks fail.
    out << in.rdbuf();
    return out.str();
  }
};

TEST_F(TangramGridTest, AGridSavedAndLoadedAgainHoldsTheSameDataAndItsMeanElementSize) {
  HOMTanagramGrid grid;
  EXPECT_EQ(grid.GetTypeName(), "gamebase");
  ASSERT_TRUE(grid.Load("grids/two.lua"));
  EXPECT_EQ(grid.GetPath(), "grids/two.lua");
  EXPECT_EQ(grid.GetRotationCount(), 8);
  ASSERT_EQ(grid.GetElementBases().size(), 2u);
  EXPECT_EQ(grid.GetElementBases()[0]->GetRotationCount(), 2);
  EXPECT_EQ(grid.GetElementBases()[1]->GetRotationCount(), 8);
  ASSERT_EQ(grid.GetElements().size(), 3u);
  // An element points at the base object held in the grid's own list and does not keep a copy, so
  // identity is compared, not content.
  EXPECT_EQ(grid.GetElements()[1]->base, grid.GetElementBases()[1].get());
  // Both bases' (width + height × 1.25), over twice the number of bases.
  const float aspect = static_cast<float>(kScreenWidth) / kScreenHeight;
  const float expected = (SquareSize().x + SquareSize().y * aspect + TriangleSize().x + TriangleSize().y * aspect) / 4.0f;
  EXPECT_FLOAT_EQ(grid.GetMeanElementSize(), expected);
  // The lattice is the editors' only.
  EXPECT_TRUE(grid.GetCells().empty());

  std::filesystem::create_directories(dir.File("saved"));
  ASSERT_TRUE(grid.Save(dir.File("saved/two.lua")));
  const std::string text = ReadText(dir.File("saved/two.lua"));
  // The order of the keys is part of the format being checked. A first string that is missing
  // fails too, because npos is larger than any position found.
  EXPECT_LT(text.find("RotationCount = 8"), text.find("ElementBases"));
  EXPECT_LT(text.find("ElementBases"), text.find("Elements ="));
  EXPECT_NE(text.find("Pos = { 0.300000, 0.400000 }"), std::string::npos) << text;
  EXPECT_LT(text.find("x = 0.125000"), text.find("y = 0.000000")) << text;

  HOMTanagramGrid again;
  ASSERT_TRUE(again.Load("saved/two.lua"));
  EXPECT_EQ(Describe(again), Describe(grid));
  EXPECT_FLOAT_EQ(again.GetMeanElementSize(), expected);
}

TEST_F(TangramGridTest, MatchTakesTheBasesSymmetryAndIsStrictAtTheTolerance) {
  HOMTanagramGrid grid;
  ASSERT_TRUE(grid.Load("grids/two.lua"));
  HOMTanagramElementBase* square = grid.GetElementBases()[0].get();
  HOMTanagramElementBase* triangle = grid.GetElementBases()[1].get();
  const Vec2 size = square->GetSize();
  const HOMTanagramCell placed = Cell(square, Vec2(0.0f, 0.0f), 0);
  // The rows follow one rule: the second cell's rotation plus the offset must differ from the
  // placed cell's rotation by a multiple of the base's count, here 2. Rotation 7 with offset 1
  // gives 8, and 8 - 0 is a multiple of 2, so it matches; rotation 3 with offset 0 does not. The
  // distance on each axis must be strictly less than the tolerance times the shape's size on that
  // axis, so exactly half a width fails at 0.5 while 0.4 passes on either side.
  const struct {
    const char* what;
    HOMTanagramElementBase* base;
    Vec2 at;
    int rotation;
    int offset;
    float tolerance;
    bool matches;
  } cases[] = {
      {"same rotation", square, Vec2(), 0, 0, 0.1f, true},
      {"two steps", square, Vec2(), 2, 0, 0.1f, true},
      {"four steps", square, Vec2(), 4, 0, 0.1f, true},
      {"six steps", square, Vec2(), 6, 0, 0.1f, true},
      {"one step", square, Vec2(), 1, 0, 0.1f, false},
      {"three steps", square, Vec2(), 3, 0, 0.1f, false},
      {"seven steps", square, Vec2(), 7, 0, 0.1f, false},
      {"one step on a set turned by one", square, Vec2(), 1, 1, 0.1f, true},
      {"seven steps on a set turned by one: a full turn", square, Vec2(), 7, 1, 0.1f, true},
      {"another base", triangle, Vec2(), 0, 0, 0.1f, false},
      {"half a width away at 0.5", square, Vec2(0.5f * size.x, 0.0f), 0, 0, 0.5f, false},
      {"0.4 of a width away at 0.5", square, Vec2(0.4f * size.x, 0.0f), 0, 0, 0.5f, true},
      {"0.4 of a width to the left", square, Vec2(-0.4f * size.x, 0.0f), 0, 0, 0.5f, true},
      {"half a height away at 0.5", square, Vec2(0.0f, 0.5f * size.y), 0, 0, 0.5f, false},
      {"0.4 of a height away at 0.5", square, Vec2(0.0f, 0.4f * size.y), 0, 0, 0.5f, true},
      {"0.4 of a width away at 0.1", square, Vec2(0.4f * size.x, 0.0f), 0, 0, 0.1f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(HOMTanagramCell::Match(placed, Cell(c.base, c.at, c.rotation), c.offset, c.tolerance), c.matches);
  }
  // The triangle's own symmetry is the full turn: only the same rotation is alike.
  const HOMTanagramCell triangleAt = Cell(triangle, Vec2(), 3);
  // With a count of 8 the three checks work out as 3 + 0 against 3, then 1 + 2 against 3, both a
  // difference of 0, and last 7 + 0 against 3, a difference of 4, which is no multiple of 8.
  EXPECT_TRUE(HOMTanagramCell::Match(triangleAt, Cell(triangle, Vec2(), 3), 0, 0.1f));
  EXPECT_TRUE(HOMTanagramCell::Match(triangleAt, Cell(triangle, Vec2(), 1), 2, 0.1f));
  EXPECT_FALSE(HOMTanagramCell::Match(triangleAt, Cell(triangle, Vec2(), 7), 0, 0.1f));
  // Rotations at the ends of the int range do not overflow the sum.
  EXPECT_TRUE(HOMTanagramCell::Match(Cell(square, Vec2(), 1), Cell(square, Vec2(), 2147483647), 2147483646, 0.1f));
}

TEST_F(TangramGridTest, AGridWithoutRotationCountHasOneStepAndEveryRotationMatches) {
  const std::unique_ptr<HOMTanagramGrid> grid =
      LoadGrid("TangramGrid = { ElementBases = { { Image = \"shapes/square.png\" } }, Elements = { } }");
  // The missing count falls back to 1, for the grid and for its base. Any difference of rotations
  // is a multiple of 1, so the loops below expect all sixteen pairs to match.
  EXPECT_EQ(grid->GetRotationCount(), 1);
  HOMTanagramElementBase* square = grid->GetElementBases()[0].get();
  EXPECT_EQ(square->GetRotationCount(), 1);
  for (int a = 0; a < 4; ++a) {
    for (int b = 0; b < 4; ++b) {
      SCOPED_TRACE(std::to_string(a) + " against " + std::to_string(b));
      EXPECT_TRUE(HOMTanagramCell::Match(Cell(square, Vec2(), a), Cell(square, Vec2(), b), 0, 0.1f));
    }
  }
}

TEST_F(TangramGridTest, TheLatticeStaysInsideTheAreaEdgesIncluded) {
  // 0.73 → 0.77 → 0.81: the last lies outside, and nothing grows from it.
  std::unique_ptr<HOMTanagramGrid> grid =
      Lattice("{ ElementBase = 0, Pos = { 0.73, 0.5 }, Displacements = { { x = 0.04, y = 0 } } }");
  // The prototype itself is cell 0 and the grown cell at 0.77 is cell 1. Building also leaves the
  // grid clean, so a later Update has nothing to rebuild.
  ASSERT_EQ(grid->GetCells().size(), 2u);
  EXPECT_FLOAT_EQ(grid->GetCells()[1]->position.x, 0.77f);
  EXPECT_FALSE(grid->IsDirty());

  // A step that lands exactly on the far corner of the area, and one that passes it by a hair.
  const Vec2 max = HOMTanagramGrid::GetAreaMax();
  const Vec2 toCorner(max.x - 0.5f, max.y - 0.5f);
  // The two cases below mean something only if adding the step to 0.5 gives the edge exactly in
  // float arithmetic. These checks stop the test if rounding ever moves the landing point off the
  // corner.
  ASSERT_EQ(0.5f + toCorner.x, max.x);
  ASSERT_EQ(0.5f + toCorner.y, max.y);
  for (const bool past : {false, true}) {
    SCOPED_TRACE(past ? "past the corner" : "on the corner");
    // Floats between 0.5 and 1 are about 6e-8 apart, so 1e-6 is some seventeen representable
    // steps: tiny, yet large enough not to be rounded away when it is added to 0.5.
    const float x = past ? toCorner.x + 1e-6f : toCorner.x;
    std::ostringstream element;
    // Nine significant digits are enough to bring any float back unchanged from text. The default
    // of six would shift the step and blur the difference between on the corner and past it.
    element.precision(9);
    element << "{ ElementBase = 0, Pos = { 0.5, 0.5 }, Displacements = { { x = " << x << ", y = " << toCorner.y
            << " } } }";
    grid = Lattice(element.str());
    EXPECT_EQ(grid->GetCells().size(), past ? 1u : 2u);
  }
}

TEST_F(TangramGridTest, CellsWithinATenthOfAnExistingCellOfTheSameShapeAreNotGeneratedAgain) {
  const Vec2 size = SquareSize();
  // A single chain is the seed at 0.25 plus 0.35, 0.45, 0.55, 0.65 and 0.75, since 0.85 lies
  // outside. When the second seed is alike, its steps fall on cells that already exist, giving 2
  // seeds + 5 = 7. When it is not alike, both chains grow in full: 2 × 6 = 12. Rotation 2 is alike
  // because the square's count is 2, and 0.09 and 0.11 widths lie on either side of the tenth.
  const struct {
    const char* what;
    // The second prototype: its base, offset from the first one in image widths, and rotation.
    int base;
    float widths;
    int rotation;
    size_t cells;
  } cases[] = {
      // Two seeds on one point stay, and the five lattice points from 0.35 to 0.75 appear once.
      {"coinciding seeds", 0, 0.0f, 0, 7},
      {"an equivalent rotation", 0, 0.0f, 2, 7},
      {"0.09 widths apart", 0, 0.09f, 0, 7},
      {"0.11 widths apart", 0, 0.11f, 0, 12},
      {"a rotation that is not alike", 0, 0.0f, 1, 12},
      {"another base", 1, 0.0f, 0, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ostringstream elements;
    elements.precision(9);
    elements << "{ ElementBase = 0, Pos = { 0.25, 0.5 }, Displacements = { { x = 0.1, y = 0 } } }, "
             << "{ ElementBase = " << c.base << ", Rotation = " << c.rotation << ", Pos = { "
             << 0.25f + c.widths * size.x << ", 0.5 }, Displacements = { { x = 0.1, y = 0 } } }";
    const std::unique_ptr<HOMTanagramGrid> grid = Lattice(elements.str());
    EXPECT_EQ(grid->GetCells().size(), c.cells);
    EXPECT_EQ(grid->GetCellEntries().size(), c.cells);
    // Both seeds come first, each entry with its own cell.
    ASSERT_GE(grid->GetCellEntries().size(), 2u);
    EXPECT_EQ(grid->GetCellEntries()[1]->source, grid->GetElements()[1].get());
    // Entries and cells are two lists in the same order, so position at in one belongs to position
    // at in the other. An entry adds the element its cell came from.
    for (size_t at = 0; at < c.cells; ++at) EXPECT_EQ(grid->GetCellEntries()[at]->cell, grid->GetCells()[at].get());
  }
}

TEST_F(TangramGridTest, TheLatticeWalkStopsAfterEntryIndex10000) {
  // A dot a ten-thousandth of the screen wide, stepped by a quarter of its width: the area holds
  // 24000 such steps. Entries 0 to 10000 each add one, the last one added grows nothing.
  const std::unique_ptr<HOMTanagramGrid> grid = LoadGrid(
      "TangramGrid = { RotationCount = 1, ElementBases = { { Image = \"shapes/dot.png\" } }, Elements = { "
      "{ ElementBase = 0, Pos = { 0.2, 0.5 }, Displacements = { { x = 0.000025, y = 0 } } } } }");
  grid->BuildCells();
  // The seed makes one entry, and the 10001 entries with index 0 to 10000 add one each, so 10002
  // in all, which is the limit plus 2. The quarter-width step matters: it is more than the tenth
  // within which cells count as the same, so no step is dropped as a repeat.
  EXPECT_EQ(grid->GetCellEntries().size(), static_cast<size_t>(HOMTanagramGrid::kMaxCellEntryIndex) + 2u);
}

TEST_F(TangramGridTest, TheGridBuildsItsLatticeOnlyWhileAGridEditorIsOpen) {
  HOMTanagramGrid grid;
  ASSERT_TRUE(grid.Load("grids/two.lua"));
  FakeOpenerParent parent;
  // Without an opener nothing opens, and no lattice is made.
  grid.OpenEditor(parent);
  EXPECT_FALSE(grid.IsEditorOpen());
  // Update is called on a grid without an editor to show that it builds nothing in that state,
  // however often the game calls it.
  grid.Update();
  EXPECT_TRUE(grid.GetCells().empty());

  std::vector<const HOMTanagramGrid*> opened;
  // The opener stands in for the real grid editor. Its result tells the grid whether an editor is
  // now open, and the references it is given must be the very grid and parent passed to
  // OpenEditor.
  minigames::MinigameEditors::InstallTangramGridEditorOpener(
      [&](HOMTanagramGrid& on, hom::HOMMinigameEditor& editor) {
        EXPECT_EQ(&editor, &parent);
        opened.push_back(&on);
        return true;
      });
  grid.OpenEditor(parent);
  EXPECT_EQ(opened, std::vector<const HOMTanagramGrid*>{&grid});
  EXPECT_TRUE(grid.IsEditorOpen());
  // Opening marks the grid dirty, and the next Update does the building and clears the mark.
  // OpenEditor itself builds no lattice.
  EXPECT_TRUE(grid.IsDirty());
  grid.Update();
  EXPECT_FALSE(grid.IsDirty());
  EXPECT_GT(grid.GetCells().size(), grid.GetElements().size());
  // A load while the editor is open builds the lattice at once.
  const size_t cells = grid.GetCells().size();
  ASSERT_TRUE(grid.Load("grids/two.lua"));
  EXPECT_EQ(grid.GetCells().size(), cells);

  grid.DetachEditor();
  EXPECT_FALSE(grid.IsEditorOpen());
  // The move marks the grid dirty, but with the editor detached Update leaves the mark standing.
  // The work is put off until an editor is open again.
  grid.SetElementPos(grid.GetElements()[0].get(), Vec2(0.4f, 0.4f));
  grid.Update();
  EXPECT_TRUE(grid.IsDirty());

  // Opening again while one is open: the parent closes the old editor, which detaches, as it
  // takes the new one; the grid ends with an editor open.
  grid.OpenEditor(parent);
  // DetachEditor runs inside the opener, before OpenEditor has finished. The grid must therefore
  // set its open state from the opener's result after the call returns; set beforehand, it would
  // be wiped by the old editor's detaching.
  minigames::MinigameEditors::InstallTangramGridEditorOpener([](HOMTanagramGrid& on, hom::HOMMinigameEditor&) {
    on.DetachEditor();
    return true;
  });
  grid.OpenEditor(parent);
  EXPECT_TRUE(grid.IsEditorOpen());
  // An opener that fails after closing the old editor leaves none open.
  minigames::MinigameEditors::InstallTangramGridEditorOpener([](HOMTanagramGrid& on, hom::HOMMinigameEditor&) {
    on.DetachEditor();
    return false;
  });
  grid.OpenEditor(parent);
  EXPECT_FALSE(grid.IsEditorOpen());

  // The run reset forgets the opener with the editor makers.
  minigames::MinigameEditors::InstallTangramGridEditorOpener([](HOMTanagramGrid&, hom::HOMMinigameEditor&) { return true; });
  minigames::ResetMinigamesState();
  grid.OpenEditor(parent);
  EXPECT_FALSE(grid.IsEditorOpen());
}

TEST_F(TangramGridTest, ToggleCellsAtFlipsTheCellsUnderThePoint) {
  // Two squares on one point and one elsewhere.
  const std::unique_ptr<HOMTanagramGrid> grid =
      Lattice("{ ElementBase = 0, Pos = { 0.3, 0.3 }, Displacements = { } }, "
              "{ ElementBase = 0, Pos = { 0.3, 0.3 }, Displacements = { } }, "
              "{ ElementBase = 0, Pos = { 0.5, 0.5 }, Displacements = { } }");
  const auto& entries = grid->GetCellEntries();
  ASSERT_EQ(entries.size(), 3u);
  // Selection is kept both on the entry and on its cell. The string has one character per entry, S
  // or -, and a ? where the two flags disagree, so each comparison below also checks that they
  // stay in step.
  auto selected = [&] {
    std::string flags;
    for (const auto& entry : entries) flags += entry->selected ? (entry->cell->selected ? 'S' : '?') : (entry->cell->selected ? '?' : '-');
    return flags;
  };
  // With kFirstHit one cell is flipped and the rest keep their state: the cell at 0.5 stays
  // selected while the first of the two coinciding cells is added, giving S-S.
  grid->ToggleCellsAt(Vec2(0.5f, 0.5f), CellToggle::kFirstHit);
  EXPECT_EQ(selected(), "--S");
  grid->ToggleCellsAt(Vec2(0.3f, 0.3f), CellToggle::kFirstHit);
  EXPECT_EQ(selected(), "S-S");
  // With kExclusive, entry 0 goes from selected to not and entry 1 the other way, while entry 2,
  // which is not under the point, is cleared. A point that hits nothing therefore clears
  // everything, as the call at (-1, -1) uses.
  grid->ToggleCellsAt(Vec2(0.3f, 0.3f), CellToggle::kExclusive);
  EXPECT_EQ(selected(), "-S-");
  std::vector<HOMTanagramCell*> cells;
  grid->CollectSelectedCells(cells);
  EXPECT_EQ(cells, std::vector<HOMTanagramCell*>{entries[1]->cell});
  // The tangram's way to deselect everything.
  grid->ToggleCellsAt(Vec2(-1.0f, -1.0f), CellToggle::kExclusive);
  EXPECT_EQ(selected(), "---");

  // Selected cells draw with the "on" tint, the others with the "off" tint.
  grid->ToggleCellsAt(Vec2(0.5f, 0.5f), CellToggle::kFirstHit);
  // Earlier draws are dropped so that the count covers DrawCells alone. Draws follow the order of
  // the entries, so draw 2 is the selected cell at 0.5.
  graphics.Clear();
  grid->DrawCells(Vec2(), 1.0f);
  ASSERT_EQ(graphics.Draws().size(), 3u);
  EXPECT_EQ(graphics.Draws()[0].vertices[0].colour, HOMTanagramElementBase::FallbackColour(HOMTanagramElementBase::kOffImage));
  EXPECT_EQ(graphics.Draws()[2].vertices[0].colour, HOMTanagramElementBase::FallbackColour(HOMTanagramElementBase::kOnImage));
}

TEST_F(TangramGridTest, SetRotationCountTakesOnlyOneToTwelveAndLowersRotationsAtOrAboveIt) {
  HOMTanagramGrid grid;
  ASSERT_TRUE(grid.Load("grids/two.lua"));
  const auto& elements = grid.GetElements();
  // Values outside 1 to 12 are refused outright and not moved to the nearest limit: neither the
  // count nor any rotation changes.
  for (const int refused : {13, 0, -4}) {
    SCOPED_TRACE(refused);
    grid.SetRotationCount(refused);
    EXPECT_EQ(grid.GetRotationCount(), 8);
    EXPECT_EQ(elements[1]->rotation, 6);
  }
  grid.SetRotationCount(4);
  EXPECT_EQ(grid.GetRotationCount(), 4);
  EXPECT_EQ(elements[0]->rotation, 1);
  // Element 1 stood at 6 and is lowered to the new count itself, 4. It is not wrapped, which would
  // give 6 - 4 = 2. Rotations below the count are untouched.
  EXPECT_EQ(elements[1]->rotation, 4);
  EXPECT_EQ(elements[2]->rotation, 2);
  EXPECT_TRUE(grid.IsDirty());
}

TEST_F(TangramGridTest, RotateElementWrapsAndCountsTheWholeTurns) {
  HOMTanagramGrid grid;
  ASSERT_TRUE(grid.Load("grids/two.lua"));
  HOMTanagramElement* element = grid.GetElements()[1].get();  // at 6 of 8
  // The result starts from 1, not 0. Going from 6 to 7 stays within the turn and gives 1; 7 + 1 =
  // 8 wraps to 0 and gives 2; 0 - 1 wraps to 7 and gives 0. A null element also gives 0, so that
  // value alone does not prove a backward wrap.
  EXPECT_EQ(grid.RotateElement(element, 1), 1);
  EXPECT_EQ(element->rotation, 7);
  EXPECT_EQ(grid.RotateElement(element, 1), 2);
  EXPECT_EQ(element->rotation, 0);
  EXPECT_EQ(grid.RotateElement(element, -1), 0);
  EXPECT_EQ(element->rotation, 7);
  EXPECT_EQ(grid.RotateElement(nullptr, 1), 0);
}

TEST_F(TangramGridTest, DisplacementsAreReadAppendedAndReplacedByIndex) {
  HOMTanagramGrid grid;
  ASSERT_TRUE(grid.Load("grids/two.lua"));
  HOMTanagramElement* element = grid.GetElements()[0].get();
  EXPECT_FLOAT_EQ(grid.GetDisplacement(element, 0).x, 0.125f);
  EXPECT_FLOAT_EQ(grid.GetDisplacement(element, 1).y, -0.25f);
  for (const int outside : {-1, 2, 100}) {
    SCOPED_TRACE(outside);
    EXPECT_EQ(grid.GetDisplacement(element, outside).x, 0.0f);
    EXPECT_EQ(grid.GetDisplacement(element, outside).y, 0.0f);
  }
  // Index -1 appends and answers the new position, here 2 after positions 0 and 1. An existing
  // index is replaced and answered back. Index 3 is one past the end of the three entries, and it
  // is refused with -1 instead of appending, as is a null element.
  EXPECT_EQ(grid.SetDisplacement(element, Vec2(0.1f, 0.2f), -1), 2);
  EXPECT_EQ(grid.SetDisplacement(element, Vec2(0.3f, 0.4f), 0), 0);
  EXPECT_EQ(grid.SetDisplacement(element, Vec2(0.5f, 0.6f), 3), -1);
  EXPECT_EQ(grid.SetDisplacement(nullptr, Vec2(0.5f, 0.6f), -1), -1);
  ASSERT_EQ(element->displacements.size(), 3u);
  EXPECT_FLOAT_EQ(element->displacements[0].x, 0.3f);
  EXPECT_FLOAT_EQ(element->displacements[2].y, 0.2f);
  grid.ClearDisplacements(element);
  EXPECT_TRUE(element->displacements.empty());
}

TEST_F(TangramGridTest, AddElementTakesTheLastBaseOfTheSpritesFileOrMakesOne) {
  HOMTanagramGrid grid;
  ASSERT_TRUE(grid.Load("grids/two.lua"));
  ui::UISprite triangle;
  ASSERT_TRUE(triangle.Load("shapes/triangle.png", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false));
  // The base is looked up by the sprite's file name, so the triangle's existing base is shared.
  // The new element is placed one shape size in from the area's minimum corner on both axes and
  // starts without displacements.
  HOMTanagramElement* added = grid.AddElement(triangle, 3);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->base, grid.GetElementBases()[1].get());
  EXPECT_EQ(added->rotation, 3);
  EXPECT_TRUE(added->displacements.empty());
  EXPECT_FLOAT_EQ(added->position.x, HOMTanagramGrid::GetAreaMin().x + TriangleSize().x);
  EXPECT_FLOAT_EQ(added->position.y, HOMTanagramGrid::GetAreaMin().y + TriangleSize().y);

  ui::UISprite dot;
  ASSERT_TRUE(dot.Load("shapes/dot.png", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false));
  // No base uses this file yet, so one is appended at index 2. Its count is the grid's 8, which
  // makes only a full turn count as alike until someone sets a smaller symmetry.
  added = grid.AddElement(dot, 0);
  ASSERT_EQ(grid.GetElementBases().size(), 3u);
  HOMTanagramElementBase* made = grid.GetElementBases()[2].get();
  EXPECT_EQ(added->base, made);
  EXPECT_EQ(made->GetIndex(), 2);
  EXPECT_EQ(made->GetRotationCount(), 8);
  EXPECT_EQ(made->GetImage(HOMTanagramElementBase::kShapeImage).GetFileName(), "shapes/dot.png");
  EXPECT_EQ(grid.GetElements().back().get(), added);
}

TEST_F(TangramGridTest, RemovingTheOnlyElementOfTheFirstBaseRenumbersTheOthers) {
  std::unique_ptr<HOMTanagramGrid> grid = LoadGrid(
      "TangramGrid = { RotationCount = 4, ElementBases = { { Image = \"shapes/square.png\" }, "
      "{ Image = \"shapes/triangle.png\" }, { Image = \"shapes/dot.png\" } }, Elements = { "
      "{ ElementBase = 2, Pos = { 0.5, 0.5 }, Displacements = { } }, "
      "{ ElementBase = 0, Pos = { 0.3, 0.3 }, Displacements = { } }, "
      "{ ElementBase = 1, Pos = { 0.4, 0.4 }, Displacements = { } } } }");
  // Element 1 was the square's only user, so the square's base goes with it. The triangle moves
  // from index 1 to 0 and the dot from 2 to 1. The indices must follow the list, because the file
  // refers to bases by index.
  grid->RemoveElement(grid->GetElements()[1].get());
  ASSERT_EQ(grid->GetElementBases().size(), 2u);
  EXPECT_EQ(grid->GetElementBases()[0]->GetIndex(), 0);
  EXPECT_EQ(grid->GetElementBases()[1]->GetIndex(), 1);
  EXPECT_EQ(grid->GetElementBases()[0]->GetImage(HOMTanagramElementBase::kShapeImage).GetFileName(),
            "shapes/triangle.png");

  ASSERT_TRUE(grid->Save("grids/removed.lua"));
  const std::string text = ReadText(dir.File("grids/removed.lua"));
  EXPECT_NE(text.find("ElementBase = 1"), std::string::npos) << text;
  // The dot's element still comes first in the list and now carries index 1, and the triangle's
  // carries 0. Stale indices would make the reloaded elements point at the wrong shapes.
  EXPECT_LT(text.find("ElementBase = 1"), text.find("ElementBase = 0")) << text;
  HOMTanagramGrid again;
  ASSERT_TRUE(again.Load("grids/removed.lua"));
  ASSERT_EQ(again.GetElements().size(), 2u);
  EXPECT_EQ(again.GetElements()[0]->base->GetImage(HOMTanagramElementBase::kShapeImage).GetFileName(), "shapes/dot.png");
  EXPECT_EQ(again.GetElements()[1]->base->GetImage(HOMTanagramElementBase::kShapeImage).GetFileName(),
            "shapes/triangle.png");

  // A base another element still uses stays.
  grid->RemoveElement(grid->GetElements()[0].get());
  EXPECT_EQ(grid->GetElementBases().size(), 1u);
  grid->AddElement(grid->GetElementBases()[0]->GetImage(HOMTanagramElementBase::kShapeImage), 0);
  grid->RemoveElement(grid->GetElements()[0].get());
  EXPECT_EQ(grid->GetElementBases().size(), 1u);
}

TEST_F(TangramGridTest, SaveStoresTheFoldersNameAndTheFileNameWhicheverSeparator) {
  HOMTanagramGrid grid;
  ASSERT_TRUE(grid.Load("grids/two.lua"));
  std::filesystem::create_directories(dir.File("data/tangram"));
  ASSERT_TRUE(grid.Save(dir.File("data/tangram/hex.lua")));
  // Only the last folder and the file name are kept, whatever comes before them and whichever
  // slash is used. A bare file name is stored as it is.
  EXPECT_EQ(grid.GetPath(), "tangram/hex.lua");
  ASSERT_TRUE(grid.Save("data\\tangram\\hex.lua"));
  EXPECT_EQ(grid.GetPath(), "tangram/hex.lua");
  ASSERT_TRUE(grid.Save("hex.lua"));
  EXPECT_EQ(grid.GetPath(), "hex.lua");

  // A folder where the file would go: nothing written, the path kept.
  dir.Write("blocked", "a file, not a folder");
  // Since blocked is a regular file, no file can be created beneath it. The stored path changes
  // only once writing succeeds, so it still names the last good save.
  EXPECT_FALSE(grid.Save("blocked/hex.lua"));
  EXPECT_TRUE(log.Contains(MSG_ERROR, "Unable to open file!"));
  EXPECT_EQ(grid.GetPath(), "hex.lua");
}

TEST_F(TangramGridTest, ALoadAfterASaveReadsTheNewTextThroughTheScriptCache) {
  script::StateCache::Instance().Enable();
  HOMTanagramGrid grid;
  ASSERT_TRUE(grid.Load("grids/two.lua"));
  grid.SetRotationCount(4);
  // The file is saved under the very path already loaded with the cache on. If the cached result
  // of the old text were used again, the second grid would report 8 steps instead of 4.
  ASSERT_TRUE(grid.Save("grids/two.lua"));
  HOMTanagramGrid again;
  ASSERT_TRUE(again.Load("grids/two.lua"));
  EXPECT_EQ(again.GetRotationCount(), 4);
}

TEST_F(TangramGridTest, BadGridFilesAnswerFalseOrLoseOnlyTheirBadEntries) {
  HOMTanagramGrid grid;
  ASSERT_TRUE(grid.Load("grids/two.lua"));
  // Taken before the failing loads, so that the comparison shows none of them changed part of the
  // grid before giving up.
  const std::string loaded = Describe(grid);
  // A file that does not run, or is missing, leaves the grid as it was.
  for (const char* text : std::vector<const char*>{"TangramGrid = { RotationCount = ", nullptr}) {
    SCOPED_TRACE(text ? "broken" : "missing");
    if (text) dir.Write("grids/bad.lua", text);
    EXPECT_FALSE(grid.Load(text ? "grids/bad.lua" : "grids/none.lua"));
    EXPECT_EQ(Describe(grid), loaded);
    EXPECT_EQ(grid.GetPath(), "grids/two.lua");
  }
  // Files without a base are not loaded.
  const char* baseless[] = {
      "TangramGrid = 7",
      "Other = { }",
      "TangramGrid = { RotationCount = 4 }",
      "TangramGrid = { ElementBases = { 1, \"two\" } }",
      "TangramGrid = { ElementBases = 5 }",
  };
  // The fourth text does have a list of bases, but its entries are not tables. They are dropped,
  // which leaves no base, and the load is refused like the others.
  for (const char* text : baseless) {
    SCOPED_TRACE(text);
    dir.Write("grids/bad.lua", text);
    EXPECT_FALSE(grid.Load("grids/bad.lua"));
    EXPECT_EQ(grid.GetPath(), "grids/two.lua");
  }

  // The entry 7 is dropped before bases are numbered, so the square is 0, /tmp/x.png is 1 and the
  // last is 2; ElementBase 3 is then out of range. Elements lacking a valid base or a
  // Displacements table are dropped whole. The two that survive lose only their bad values: 2.5 is
  // cut to base 2, and the lone number in Pos is not used, leaving x at 0.
  const std::unique_ptr<HOMTanagramGrid> read = LoadGrid(R"(TangramGrid = {
    RotationCount = -3,
    ElementBases = { 7, { Image = "shapes/square.png", RotationCount = -1 }, { Image = "/tmp/x.png" },
                     { Image = "../shapes/square.png" } },
    Elements = {
      { ElementBase = 3, Displacements = { } },
      { ElementBase = -1, Displacements = { } },
      { Displacements = { } },
      { ElementBase = 0 },
      { ElementBase = 0, Displacements = 4 },
      "element",
      { ElementBase = 1, Rotation = "two", Pos = { 0.5 }, Displacements = { 3, { x = "a", y = 0.5 }, { 1, 2 } } },
      { ElementBase = 2.5, Pos = "here", Displacements = { } },
    },
  })");
  EXPECT_EQ(read->GetRotationCount(), 1);
  ASSERT_EQ(read->GetElementBases().size(), 3u);
  EXPECT_EQ(read->GetElementBases()[0]->GetRotationCount(), 1);
  EXPECT_EQ(read->GetElementBases()[2]->GetIndex(), 2);
  // Paths out of the game folder are refused like every data path.
  EXPECT_FALSE(read->GetElementBases()[1]->GetImage(HOMTanagramElementBase::kShapeImage).HasImage());
  EXPECT_FALSE(read->GetElementBases()[2]->GetImage(HOMTanagramElementBase::kShapeImage).HasImage());
  EXPECT_TRUE(log.Contains(MSG_ERROR, "Tangram cannot load image/tmp/x.png"));
  EXPECT_TRUE(log.Contains(MSG_ERROR, "Tangram cannot load image../shapes/square.png"));
  ASSERT_EQ(read->GetElements().size(), 2u);
  const HOMTanagramElement& first = *read->GetElements()[0];
  EXPECT_EQ(first.base, read->GetElementBases()[1].get());
  EXPECT_EQ(first.rotation, 0);
  EXPECT_EQ(first.position.x, 0.0f);
  // The bare 3 is dropped, leaving two. In the first, the text given for x becomes 0 while y keeps
  // 0.5. In { 1, 2 } the numbers have no x key, so x is 0 as well.
  ASSERT_EQ(first.displacements.size(), 2u);
  EXPECT_EQ(first.displacements[0].x, 0.0f);
  EXPECT_EQ(first.displacements[0].y, 0.5f);
  EXPECT_EQ(first.displacements[1].x, 0.0f);
  EXPECT_EQ(read->GetElements()[1]->base, read->GetElementBases()[2].get());
  EXPECT_EQ(read->GetElements()[1]->position.y, 0.0f);
  // The refused shapes have no size to tell their copies apart by: the lattice builds without
  // them, one line for each.
  log.Clear();
  read->BuildCells();
  EXPECT_TRUE(read->GetCells().empty());
  EXPECT_EQ(log.Count(MSG_BADDATA, "has no picture to give its size; left out of the lattice"), 2);
}

TEST_F(TangramGridTest, AnElementWithoutASizeOrFarOffTheScreenIsLeftOutOrClampedWithOneLine) {
  // Eight displacements of a shape whose picture did not load built 72,000 cells over seconds.
  std::string displacements;
  for (int step = 0; step < 8; ++step) {
    // The eight steps are offsets of -0.01, 0 or 0.01 on each axis, starting at (-0.01, -0.01).
    // Step 4 is (0, 0), which lands on the cell it grows from. For a shape of size 0 the strict
    // match would be 0 < 0, so not even such a copy would be recognised and the lattice would keep
    // growing up to its limit.
    displacements += "{ x = " + std::to_string(0.01 * (step % 3 - 1)) + ", y = " +
                     std::to_string(0.01 * (step / 3 - 1)) + " }, ";
  }
  // In the expected lines elements are counted from 1 but shapes from 0, so element 1 is the only
  // element and shape 1 is the missing picture. The limit for Rotation is 12, the largest step
  // count allowed, and not this grid's own 8. A seeds value of 0 means the element gets no cell at
  // all.
  const struct {
    const char* element;
    Vec2 position;
    int rotation;
    size_t seeds;
    const char* line;
  } cases[] = {
      {"ElementBase = 1, Pos = { 0.5, 0.5 }", Vec2(0.5f, 0.5f), 0, 0,
       "grids/test.lua: element 1: its shape 1 has no picture to give its size; left out of the lattice"},
      {"ElementBase = 0, Pos = { 1e30, -1e30 }", Vec2(1000.0f, -1000.0f), 0, 1,
       "grids/test.lua: element 1: \"Pos\" (1e+30, -1e+30) is outside -1000 to 1000"},
      {"ElementBase = 0, Pos = { 0.5, 0.5 }, Rotation = 2147483647", Vec2(0.5f, 0.5f), 12, 1,
       "\"Rotation\" 2147483647 is outside 0 to 12; using 12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.element);
    log.Clear();
    const std::unique_ptr<HOMTanagramGrid> grid = LoadGrid(
        "TangramGrid = { RotationCount = 8, ElementBases = { { Image = \"shapes/square.png\" }, "
        "{ Image = \"shapes/missing.png\" } }, Elements = { { " + std::string(c.element) +
        ", Displacements = { " + displacements + "} } } }");
    ASSERT_EQ(grid->GetElements().size(), 1u);
    EXPECT_EQ(grid->GetElements()[0]->position, c.position);
    EXPECT_EQ(grid->GetElements()[0]->rotation, c.rotation);
    grid->BuildCells();
    // The empty text counts all lines of this kind from both the load and the build, so there is
    // exactly one, and the next check shows that it is the expected one.
    EXPECT_EQ(log.Count(MSG_BADDATA, ""), 1);
    EXPECT_EQ(log.Count(MSG_BADDATA, c.line), 1);
    if (c.seeds == 0) {
      EXPECT_TRUE(grid->GetCells().empty());
    } else {
      // The seed is kept even at (1000, -1000), far outside the area; only grown cells are held to
      // the edges.
      EXPECT_GE(grid->GetCells().size(), c.seeds);
      // At most 10001 cells means that the walk ran out of new places by itself and was not cut
      // off while still growing.
      EXPECT_LE(grid->GetCells().size(), static_cast<size_t>(HOMTanagramGrid::kMaxCellEntryIndex) + 1);
    }
  }
}

}  // namespace
