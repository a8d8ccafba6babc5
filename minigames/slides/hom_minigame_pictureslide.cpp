/*
 * Runs a sliding tile puzzle on a board with one empty cell. ShuffleEntries puts the tiles home,
 * lets PickHole find or make the hole and then slides random neighbours into it. Each tile caches
 * in its correct flag whether it is home; IsSolved reads only these flags, so code that moves a
 * tile must refresh them. ShowHint moves a tile straight to its home cell, which slides alone
 * might not do, and then uses the parity test to keep the board solvable.
 */
#include "minigames/slides/hom_minigame_pictureslide.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "hom/data/minigame_data.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/rooms/hom_room.h"
#include "minigames/slides/hom_slide_pieces.h"

namespace hom {

namespace {

// The scramble makes at most 25 + 10 * 5 = 75 moves.
constexpr int kPictureSlideMoves = 25;
constexpr int kPictureSlideExtensions = 10;
constexpr int kPictureSlideExtensionMoves = 5;
// The only board whose parity the hint can judge and repair.
constexpr int kPictureSlideHintColumns = 4;
constexpr int kPictureSlideHintRows = 4;
constexpr int kPictureSlideNoHint = 0;
constexpr int kPictureSlideHintShown = 2;

// True only for a step of one cell along one axis; a diagonal neighbour and the cell itself both
// fail.
bool AreOrthogonalNeighbours(int column1, int row1, int column2, int row2) {
  const int columns = std::abs(column1 - column2);
  const int rows = std::abs(row1 - row2);
  return (columns == 1 && rows == 0) || (columns == 0 && rows == 1);
}

}  // namespace

void RegisterPictureSlideGame(HOMMinigameFactory& factory) {
  factory.Register("pictureslide", &HOMMinigameFactory::Make<HOMMinigamePictureSlide>, false);
}

HOMMinigamePictureSlide::HOMMinigamePictureSlide(HOMRoom* room) : HOMMinigameSliderBase(room) {}

HOMMinigamePictureSlide::~HOMMinigamePictureSlide() = default;

void HOMMinigamePictureSlide::Setup(const MinigameInfo* record) {
  HOMMinigameSliderBase::Setup(record);
  // A missing parameter reads as -1 and leaves the option off, as 0 does.
  randomHole_ = GetParamFloat("RandomHole", -1.0f) > 0.0f;
}

void HOMMinigamePictureSlide::InitEntries() { AddListedSlidePieces(*this, ListedGroups::kExpanded); }

// ---- cells ----

void HOMMinigamePictureSlide::GetHomeCell(const SliderEntry* entry, int* column, int* row) const {
  // A tile without an item has no home position, so its present cell stands in and IsEntryCorrect
  // finds it correct.
  const HOMItem* item = entry->item.Get();
  if (!item) {
    *column = entry->column;
    *row = entry->row;
    return;
  }
  PositionToCell(item->GetHomePosition(), column, row, true);
}

int HOMMinigamePictureSlide::HomeIndex(const SliderEntry* entry) const {
  int column = 0;
  int row = 0;
  GetHomeCell(entry, &column, &row);
  return row * GetColumns() + column;
}

// Only compares and stores nothing; callers write the result into the tile's correct flag.
bool HOMMinigamePictureSlide::IsEntryCorrect(SliderEntry* entry) {
  int column = 0;
  int row = 0;
  GetHomeCell(entry, &column, &row);
  return column == entry->column && row == entry->row;
}

// Exchanges both the places on screen and the board cells. The flags come last because
// IsEntryCorrect reads the new cells. If either tile lacks its item, nothing changes.
void HOMMinigamePictureSlide::SwapTiles(SliderEntry* a, SliderEntry* b) {
  HOMItem* itemA = a->item.Get();
  HOMItem* itemB = b->item.Get();
  if (!itemA || !itemB) return;
  const Vec2 placeA = itemA->GetPosition(Placement::kAbsolute);
  itemA->SetPosition(itemB->GetPosition(Placement::kAbsolute), Placement::kAbsolute);
  itemB->SetPosition(placeA, Placement::kAbsolute);
  std::swap(a->column, b->column);
  std::swap(a->row, b->row);
  a->correct = IsEntryCorrect(a);
  b->correct = IsEntryCorrect(b);
}

// ---- the scramble ----

bool HOMMinigamePictureSlide::PickHole(int* column, int* row) {
  const std::vector<std::unique_ptr<SliderEntry>>& tiles = GetEntries();
  // The tile's cell and item are copied out before RemoveEntry, after which taken must not be
  // used. The tile is then no longer among the entries, so neither the scramble nor the solved
  // test counts it; holeItem_ keeps hold of the item for IsSolved.
  if (randomHole_) {
    if (tiles.empty()) return false;
    const SliderEntry* taken = tiles[static_cast<size_t>(CRand()) % tiles.size()].get();
    *column = taken->column;
    *row = taken->row;
    holeHomeRow_ = taken->row;
    holeItem_ = taken->item;
    if (HOMItem* item = holeItem_.Get()) item->SetVisible(false);
    RemoveEntry(taken);
    return true;
  }
  const int columns = GetColumns();
  const int rows = GetRows();
  if (columns < 1 || rows < 1) return false;
  // Counts how many tiles cover each cell, larger tiles over their full width and height, with
  // cells off the board ignored. The first uncovered cell in row order is the hole: with 4
  // columns, cell 14 is column 2, row 3.
  std::vector<int> occupied(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
  for (const std::unique_ptr<SliderEntry>& tile : tiles) {
    for (int r = tile->row; r < tile->row + tile->height; ++r) {
      for (int c = tile->column; c < tile->column + tile->width; ++c) {
        if (c >= 0 && c < columns && r >= 0 && r < rows) ++occupied[static_cast<size_t>(r * columns + c)];
      }
    }
  }
  for (size_t cell = 0; cell < occupied.size(); ++cell) {
    if (occupied[cell] != 0) continue;
    *column = static_cast<int>(cell) % columns;
    *row = static_cast<int>(cell) / columns;
    holeHomeRow_ = *row;
    return true;
  }
  return false;
}

bool HOMMinigamePictureSlide::MoveTileIntoHole(int* holeColumn, int* holeRow) {
  std::vector<SliderEntry*> home;
  std::vector<SliderEntry*> away;
  for (const std::unique_ptr<SliderEntry>& tile : GetEntries()) {
    if (!tile->item.Get() || !AreOrthogonalNeighbours(tile->column, tile->row, *holeColumn, *holeRow)) continue;
    (tile->correct ? home : away).push_back(tile.get());
  }
  // Tiles still home go first, so that the scramble leaves few of them there.
  const std::vector<SliderEntry*>& pool = home.empty() ? away : home;
  // With no tile beside the hole the scramble ends early.
  if (pool.empty()) return false;
  SliderEntry* tile = pool[static_cast<size_t>(CRand()) % pool.size()];
  // Placed before the swaps, which overwrite the hole's cell. They give the tile the hole's cell
  // and the hole the tile's old one: a tile in column 2 beside a hole in column 3 ends in 3, with
  // the hole in 2.
  tile->item.Get()->SetPosition(CellToPosition(*holeColumn, *holeRow), Placement::kAbsolute);
  std::swap(tile->column, *holeColumn);
  std::swap(tile->row, *holeRow);
  tile->correct = IsEntryCorrect(tile);
  return true;
}

void HOMMinigamePictureSlide::ShuffleEntries() {
  // The scramble starts from the finished picture and consists only of slides into the hole, so
  // sliding back undoes it.
  for (const std::unique_ptr<SliderEntry>& tile : GetEntries()) {
    HOMItem* item = tile->item.Get();
    if (!item) continue;
    tile->correct = true;
    item->SetVisible(true);
    item->SetActive(true);
    item->SetPosition(item->GetHomePosition(), Placement::kAbsolute);
    SnapEntry(tile.get(), false);
  }
  int holeColumn = 0;
  int holeRow = 0;
  // Without a hole the tiles stay home, unscrambled.
  if (!PickHole(&holeColumn, &holeRow)) {
    const std::string name = GetInfo() ? GetInfo()->Name : std::string();
    LOG_BADDATA("Warning! Could not get a proper hole slot for minigame " << name << " !!!");
    return;
  }
  int budget = kPictureSlideMoves;
  int extensions = kPictureSlideExtensions;
  while (budget > 0 && MoveTileIntoHole(&holeColumn, &holeRow)) {
    if (--budget > 0 || extensions == 0) continue;
    size_t correct = 0;
    for (const std::unique_ptr<SliderEntry>& tile : GetEntries()) correct += tile->correct ? 1 : 0;
    // A quarter or more of the tiles still home earns five more moves. Of 15 tiles, 4 home give 16
    // >= 15 and go on, while 3 give 12 and stop.
    if (correct * 4 >= GetEntries().size()) {
      --extensions;
      budget = kPictureSlideExtensionMoves;
    }
  }
}

// ---- the end ----

bool HOMMinigamePictureSlide::IsSolved() {
  for (const std::unique_ptr<SliderEntry>& tile : GetEntries()) {
    if (!tile->correct) return false;
  }
  // Set only when PickHole took a tile out; otherwise the empty cell stays empty.
  if (HOMItem* hole = holeItem_.Get()) {
    hole->SetPosition(hole->GetHomePosition(), Placement::kAbsolute);
    hole->RunActions("SHOW_ITEM");
  }
  return true;
}

// Covers the tiles still among the entries; one taken out for the hole is brought back by IsSolved
// instead.
void HOMMinigamePictureSlide::OnWin() {
  for (const std::unique_ptr<SliderEntry>& tile : GetEntries()) {
    tile->correct = true;
    HOMItem* item = tile->item.Get();
    if (!item) continue;
    item->SetPosition(item->GetHomePosition(), Placement::kAbsolute);
    UpdateEntryCell(tile.get(), true);
  }
}

// ---- the hint ----

bool HOMMinigamePictureSlide::IsSolvable() const {
  const int columns = GetColumns();
  const int rows = GetRows();
  std::vector<const SliderEntry*> tiles;
  for (const std::unique_ptr<SliderEntry>& tile : GetEntries()) {
    if (tile->item.Get()) tiles.push_back(tile.get());
  }
  // The first term is the sum of the row numbers of all cells, 24 on a 4 by 4 board. Taking away
  // the row of each tile leaves the hole's present row. With the hole's home row and the number of
  // reversed pairs added, the total stays even through each slide: a sideways slide changes
  // nothing, and a vertical one moves the hole by one row and passes three tiles.
  int parity = columns * rows * (rows - 1) / 2 + holeHomeRow_;
  for (size_t i = 0; i < tiles.size(); ++i) {
    parity -= tiles[i]->row;
    for (size_t j = i + 1; j < tiles.size(); ++j) {
      // A pair counts when its two tiles stand in the opposite order to their home cells.
      const bool before = CellIndex(tiles[i]) < CellIndex(tiles[j]);
      const bool homeBefore = HomeIndex(tiles[i]) < HomeIndex(tiles[j]);
      if (before != homeBefore) ++parity;
    }
  }
  return parity % 2 == 0;
}

// Exchanging two tiles leaves the sum of rows alone and turns the count of reversed pairs from odd
// to even or back, so one swap is enough. The hinted tile is left out so that it stays where the
// hint put it.
void HOMMinigamePictureSlide::RepairParity(const SliderEntry* hinted) {
  const std::vector<std::unique_ptr<SliderEntry>>& tiles = GetEntries();
  SliderEntry* first = nullptr;
  SliderEntry* second = nullptr;
  bool bothIncorrect = false;
  for (size_t i = tiles.size(); i-- > 0 && !bothIncorrect;) {
    SliderEntry* a = tiles[i].get();
    if (a == hinted || !a->item.Get()) continue;
    for (size_t j = tiles.size(); j-- > 0;) {
      SliderEntry* b = tiles[j].get();
      // Neighbours here are consecutive in row order, so the end of one row and the start of the
      // next, cells 3 and 4, also count.
      if (b == a || b == hinted || !b->item.Get() || std::abs(CellIndex(a) - CellIndex(b)) != 1) continue;
      // Kept as a fallback and overwritten by later pairs; the search stops at the first pair with
      // both tiles incorrect.
      first = a;
      second = b;
      bothIncorrect = !a->correct && !b->correct;
      if (bothIncorrect) break;
    }
  }
  if (first) SwapTiles(first, second);
}

int HOMMinigamePictureSlide::ShowHint(std::unique_ptr<HOMGameItem>* /*target*/) {
  if (GetColumns() != kPictureSlideHintColumns || GetRows() != kPictureSlideHintRows || !IsSolvable()) {
    return kPictureSlideNoHint;
  }
  SliderEntry* hinted = nullptr;
  for (const std::unique_ptr<SliderEntry>& tile : GetEntries()) {
    if (tile->correct || !tile->item.Get()) continue;
    // The incorrect tile whose home comes first in row order is chosen, so hints fill the picture
    // from the top left.
    if (!hinted || HomeIndex(tile.get()) < HomeIndex(hinted)) hinted = tile.get();
  }
  if (!hinted) return kPictureSlideNoHint;
  int column = 0;
  int row = 0;
  GetHomeCell(hinted, &column, &row);
  SliderEntry* occupant = nullptr;
  for (const std::unique_ptr<SliderEntry>& tile : GetEntries()) {
    if (tile.get() != hinted && !tile->correct && tile->column == column && tile->row == row) occupant = tile.get();
  }
  if (occupant) {
    SwapTiles(hinted, occupant);
  } else {
    // No incorrect tile lies on the home cell, and no correct one can: it is the hole.
    hinted->item.Get()->SetPosition(CellToPosition(column, row), Placement::kAbsolute);
    hinted->column = column;
    hinted->row = row;
    hinted->correct = IsEntryCorrect(hinted);
  }
  if (HOMRoom* room = GetRoom()) room->ShowHintOnItems({hinted->item.Get()});
  // A swap with an occupant breaks the parity each time. A jump into the hole may do so: passing
  // over one tile in a row does, a step to the next cell does not.
  if (!IsSolvable()) {
    RepairParity(hinted);
    if (!IsSolvable()) LOG_ERROR("Seems like this algorithm is not always correct.");
  }
  // A tile moved straight into the hole was hinted as well, so the hint counts as shown.
  return kPictureSlideHintShown;
}

}  // namespace hom
