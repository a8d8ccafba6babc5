/*
 * Lays a rectangle of cells over the screen, files scene items into the cells and answers
 * questions about them. The two build functions measure the items to get offset, total and pitch,
 * size the cell array through Resize and then let AddItems file each item by position. Point
 * lookups run from PointToCell through GetCellIndex to CellAtIndex, while item lookups search the
 * cells for the item itself, so the two agree only while items stand on their cells. The geometry
 * must be set before items are filed, since a zero pitch matches no point. The item grid at the
 * end also grows the board, which re-files the cells already filled.
 */
#include "hom/familybases/hom_minigame_gridset.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

#include "core/log.h"
#include "graphics/dd_man.h"
#include "hom/items/hom_item.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "ui/fonts/font.h"
#include "ui/fonts/font_manager.h"

namespace hom {

namespace {

// Pitch components and sizes at or below this are taken as zero: dividing by them gives no cell.
constexpr float kGridSetMinExtent = 0.00001f;
// A board far larger than any puzzle; a table asking for more is bad data, not a reason to
// allocate gigabytes.
constexpr int64_t kGridSetMaxCells = 1 << 16;
constexpr uint32_t kGridSetDebugWhite = 0xFFFFFFFFu;

// Home positions let a grid be measured from the intended layout even after the items have been
// moved.
Vec2 GridSetItemPosition(HOMItem* item, HOMMinigameGridSet::ItemPositions positions) {
  return positions == HOMMinigameGridSet::ItemPositions::kDefault ? item->GetHomePosition()
                                                                   : item->GetPosition(Placement::kAbsolute);
}

std::string GridSetItemName(HOMItem* item) { return item ? item->GetName() : std::string("(null)"); }

}  // namespace

// Tags survive a reset, so callers that reuse a cell still find the old ones on it. Column and row
// also go to zero, which is why AddItems and PlaceItem write them again after filling a cell.
void HOMMinigameGridSet::GridCell::Reset() {
  item = nullptr;
  value = 0;
  data = 0;
  correct = locked = blocked = false;
  column = row = 0;
}

// ---- building ----

void HOMMinigameGridSet::CreateCells(int columns, int rows) {
  // Clearing first makes resize construct every cell anew, so no state of an earlier board is
  // carried over. The cells' stored column and row stay 0 until something is filed in them.
  cells_.clear();
  cells_.resize(static_cast<size_t>(columns) * static_cast<size_t>(rows));
}

bool HOMMinigameGridSet::BuildFromPositions(const std::vector<HOMItem*>& items, int columns, int rows,
                                            ItemPositions positions) {
  Clear();
  if (items.empty() || !Resize(columns, rows)) return false;
  // The bounds start crossed over, minimum at 1 and maximum at 0, so that positions in normalised
  // units narrow them from both sides.
  Vec2 min(1.0f, 1.0f);
  Vec2 max(0.0f, 0.0f);
  for (HOMItem* item : items) {
    if (!item) continue;
    const Vec2 position = GridSetItemPosition(item, positions);
    min = Vec2(std::min(min.x, position.x), std::min(min.y, position.y));
    max = Vec2(std::max(max.x, position.x), std::max(max.y, position.y));
  }
  const Vec2 extent = max - min;
  // Positions are cell origins, so n columns span n - 1 pitches. Items at x 0.2, 0.4 and 0.6 in 3
  // columns have an extent of 0.4 and a pitch of 0.2. The single-column case avoids a division by
  // zero.
  pitch_.x = columns > 1 ? extent.x / static_cast<float>(columns - 1) : extent.x;
  pitch_.y = rows > 1 ? extent.y / static_cast<float>(rows - 1) : extent.y;
  // The extent ends at the origin of the last cell, so one more pitch is added to take in that
  // cell itself: 0.4 + 0.2 = 0.6 in the example above.
  total_ = extent + pitch_;
  offset_ = min;
  AddItems(items, nullptr);
  return true;
}

bool HOMMinigameGridSet::Resize(int columns, int rows) {
  // Everything is checked before anything is written, so a refused size leaves the present counts
  // and cells as they were.
  if (columns < 1 || rows < 1 || !FitsCellCap(columns, rows)) return false;
  columns_ = columns;
  rows_ = rows;
  CreateCells(columns, rows);
  return true;
}

bool HOMMinigameGridSet::BuildFromBounds(const std::vector<HOMItem*>& items, int columns, int rows,
                                         ItemPositions positions) {
  Clear();
  if (items.empty()) return false;
  Vec2 min(1.0f, 1.0f);
  Vec2 max(0.0f, 0.0f);
  Vec2 largest(0.0f, 0.0f);
  for (HOMItem* item : items) {
    if (!item) continue;
    const Vec2 position = GridSetItemPosition(item, positions);
    const Vec2 size = item->GetSize();
    min = Vec2(std::min(min.x, position.x), std::min(min.y, position.y));
    // Unlike BuildFromPositions, the far corner of each item counts here, so the total already
    // includes the last column and row.
    max = Vec2(std::max(max.x, position.x + size.x), std::max(max.y, position.y + size.y));
    largest = Vec2(std::max(largest.x, size.x), std::max(largest.y, size.y));
  }
  offset_ = min;
  total_ = max - min;
  // When every item is null the bounds are still crossed and the total is -1 in both directions,
  // so this also catches a list without usable items.
  if (total_.x <= 0.0f || total_.y <= 0.0f) return false;
  // Items without a size cannot give a count: a zero divisor would make it undefined.
  if (columns < 1 && largest.x > kGridSetMinExtent) columns = static_cast<int>(total_.x / largest.x) + 1;
  // A height of 0.5 with a tallest item of 0.2 gives 2.5, truncated to 2, plus 1: 3 rows. The
  // pitch below then becomes 0.5 / 3, so the rows fill the total exactly.
  if (rows < 1 && largest.y > kGridSetMinExtent) rows = static_cast<int>(total_.y / largest.y) + 1;
  // A count that could not be derived is still below 1 here, and Resize refuses it.
  if (!Resize(columns, rows)) return false;
  pitch_ = Vec2(total_.x / static_cast<float>(columns), total_.y / static_cast<float>(rows));
  AddItems(items, nullptr);
  return true;
}

void HOMMinigameGridSet::Clear() {
  cells_.clear();
  // The counts must go to zero together with the cells: GetCellIndex checks only the counts, and
  // PlaceItem relies on them to skip GetCell on an empty board.
  columns_ = rows_ = 0;
}

void HOMMinigameGridSet::AddItems(const std::vector<HOMItem*>& items, std::vector<HOMItem*>* leftovers) {
  if (cells_.empty()) return;
  // The new items replace the old contents rather than joining them; values, locks and blocked
  // marks are lost as well.
  for (GridCell& cell : cells_) cell.Reset();
  for (HOMItem* item : items) {
    int column = 0;
    int row = 0;
    if (!item || !PointToCell(ItemPoint(item), column, row)) {
      // Null entries of the list are passed on too, so a caller that reads leftovers must expect
      // nulls in it.
      if (leftovers) leftovers->push_back(item);
      continue;
    }
    GridCell& cell = cells_[static_cast<size_t>(GetCellIndex(column, row))];
    // The first item in list order keeps the cell. A later one for the same cell is logged and
    // skipped, without going to leftovers.
    if (HOMItem* held = cell.item) {
      LOG_ERROR(" cannot add " << item->GetName() << ", item " << held->GetName() << " already exists in ("
                               << column << ", " << row << ")");
      continue;
    }
    cell.item = item;
    cell.column = column;
    cell.row = row;
  }
}

void HOMMinigameGridSet::RefreshItem(HOMItem*) {}

bool HOMMinigameGridSet::IsItemCorrect(HOMItem* item) {
  const GridCell* cell = item ? FindCell(item) : nullptr;
  return cell && cell->correct;
}

// Only cells with both an item and a non-zero value have to be correct. A board whose cells all
// hold value 0 therefore counts as solved, but a board without cells does not.
bool HOMMinigameGridSet::IsSolved() {
  if (cells_.empty()) return false;
  return std::all_of(cells_.begin(), cells_.end(),
                     [](const GridCell& cell) { return !cell.item || cell.value == 0 || cell.correct; });
}

bool HOMMinigameGridSet::CheckItem(HOMItem*) { return false; }

bool HOMMinigameGridSet::IsLockEnforced() { return false; }

// ---- geometry and lookups ----

bool HOMMinigameGridSet::PointToCell(const Vec2& point, int& column, int& row) const {
  if (pitch_.x <= kGridSetMinExtent || pitch_.y <= kGridSetMinExtent) {
    column = row = -1;
    return false;
  }
  // With an offset of 0.2 and a pitch of 0.1, x = 0.45 gives 2.5 and so column 2. Truncation also
  // takes a point less than one pitch before the offset to 0, as -0.5 becomes 0.
  const float x = std::trunc((point.x - offset_.x) / pitch_.x);
  const float y = std::trunc((point.y - offset_.y) / pitch_.y);
  // Far-off points would overflow the conversion; any such point is outside anyway.
  if (!(std::fabs(x) < 1e9f) || !(std::fabs(y) < 1e9f)) {
    // The comparisons are negated so that NaN, which fails every comparison, ends up here too.
    column = row = -1;
    return false;
  }
  column = static_cast<int>(x);
  row = static_cast<int>(y);
  // Outside the grid the outputs still hold the computed cell. PlaceItemAt depends on this to grow
  // the board towards a point beyond its right or lower edge.
  return column >= 0 && column < columns_ && row >= 0 && row < rows_;
}

// The inverse of PointToCell for a cell's corner. The point is computed even when the answer is
// false, as for a column outside the grid.
bool HOMMinigameGridSet::GetCellOrigin(Vec2& point, int column, int row) const {
  point = Vec2(offset_.x + static_cast<float>(column) * pitch_.x, offset_.y + static_cast<float>(row) * pitch_.y);
  return column >= 0 && column < columns_ && row >= 0 && row < rows_;
}

Vec2 HOMMinigameGridSet::ItemPoint(HOMItem* item) const {
  // Aiming at the middle of the cell gives an item almost half a pitch of tolerance either way, so
  // rounding cannot drop it into the neighbouring cell. With offset 0 and pitch 0.1, an item at
  // 0.19 is tested at 0.24 and lands in column 2. The item must not be null.
  return item->GetPosition(Placement::kAbsolute) + pitch_ * 0.5f;
}

bool HOMMinigameGridSet::CellAtItem(HOMItem* item, int& column, int& row) const {
  // The outputs stay untouched for a null item, unlike the failures of PointToCell.
  if (!item) return false;
  return PointToCell(ItemPoint(item), column, row);
}

HOMMinigameGridSet::GridCell* HOMMinigameGridSet::CellAtIndex(int index) {
  // The -1 that GetCellIndex returns for a cell outside the grid ends here as null, so callers can
  // chain the two without a check of their own.
  if (index < 0 || index >= static_cast<int>(cells_.size())) return nullptr;
  return &cells_[static_cast<size_t>(index)];
}

HOMMinigameGridSet::GridCell* HOMMinigameGridSet::CellAtPoint(const Vec2& point) {
  int column = 0;
  int row = 0;
  if (!PointToCell(point, column, row)) return nullptr;
  GridCell* cell = CellAtIndex(GetCellIndex(column, row));
  return cell && !cell->IsEmpty() ? cell : nullptr;
}

HOMMinigameGridSet::GridCell* HOMMinigameGridSet::GetCell(int column, int row) {
  // Asking a board without cells is treated as a programming error, not as a miss. Callers that
  // may meet such a board, like AddCellTags, test for it first.
  if (cells_.empty()) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return nullptr;
  }
  GridCell* cell = CellAtIndex(GetCellIndex(column, row));
  return cell && !cell->IsEmpty() ? cell : nullptr;
}

HOMMinigameGridSet::GridCell* HOMMinigameGridSet::FindCell(HOMItem* item) {
  // Empty and blocked cells hold a null item, so a null argument would otherwise match the first
  // of them.
  if (!item) return nullptr;
  for (GridCell& cell : cells_) {
    if (cell.item == item) return &cell;
  }
  return nullptr;
}

int HOMMinigameGridSet::GetCellIndex(int column, int row) const {
  // Both coordinates are checked, not just the resulting index: in a grid of 4 columns, column 4
  // of row 0 would otherwise give index 4, which is column 0 of row 1.
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return -1;
  return column + row * columns_;
}

HOMMinigameGridSet::GridCell* HOMMinigameGridSet::GetNeighbour(int column, int row, int direction) {
  switch (direction) {
    case kUp: --row; break;
    case kRight: ++column; break;
    case kDown: ++row; break;
    case kLeft: --column; break;
    // An unknown direction leaves the coordinates alone and so yields the cell itself. A step over
    // the edge gives coordinates outside the grid, for which GetCell returns null.
    default: break;
  }
  return GetCell(column, row);
}

HOMMinigameGridSet::GridCell* HOMMinigameGridSet::GetCellNeighbour(const GridCell* cell, int direction) {
  // Relies on the column and row stored in the cell, which are valid only for a cell that has been
  // filled.
  return cell ? GetNeighbour(cell->column, cell->row, direction) : nullptr;
}

HOMMinigameGridSet::GridCell* HOMMinigameGridSet::GetItemNeighbour(HOMItem* item, int direction) {
  return GetCellNeighbour(FindCell(item), direction);
}

int HOMMinigameGridSet::GetOppositeDirection(int direction) {
  switch (direction) {
    case kDown: return kUp;
    case kRight: return kLeft;
    case kLeft: return kRight;
    // Takes kUp as well as any value outside the four directions.
    default: return kDown;
  }
}

int HOMMinigameGridSet::GetDataAtPoint(const Vec2& point) {
  const GridCell* cell = CellAtPoint(point);
  // A result of 0 can mean either no filled cell or a cell whose data is 0; callers that must tell
  // them apart need CellAtPoint.
  return cell ? cell->data : 0;
}

int HOMMinigameGridSet::GetNeighbourData(HOMItem* item, int direction) {
  const GridCell* cell = GetItemNeighbour(item, direction);
  return cell ? cell->data : 0;
}

// ---- cell state ----

bool HOMMinigameGridSet::SetCellValue(int value, HOMItem* item, CellLock lock) {
  GridCell* cell = FindCell(item);
  if (!cell) return false;
  const bool locked = lock == CellLock::kLocked;
  // Setting a new value together with kLocked passes even on a locked cell under enforcement.
  if (cell->locked && !locked && IsLockEnforced()) return false;
  cell->value = value;
  cell->locked = locked;
  return true;
}

bool HOMMinigameGridSet::AddItemTags(HOMItem* item, const std::string& text) {
  GridCell* cell = FindCell(item);
  if (!cell || (cell->locked && IsLockEnforced())) return false;
  // Marks the list of tag names as stale; the next uniqueness check rebuilds it before use.
  tagsDirty_ = true;
  cell->tags.Parse(text);
  return true;
}

bool HOMMinigameGridSet::AddCellTags(int column, int row, const std::string& text) {
  // GetCell finds only filled cells, so tags cannot be put on an empty one this way.
  GridCell* cell = cells_.empty() ? nullptr : GetCell(column, row);
  if (!cell || (cell->locked && IsLockEnforced())) return false;
  tagsDirty_ = true;
  cell->tags.Parse(text);
  return true;
}

// ---- uniqueness ----

void HOMMinigameGridSet::RebuildTagNames() {
  tagNames_.clear();
  for (const GridCell& cell : cells_) {
    for (const num::HashedValue& tag : cell.tags) {
      const int32_t hash = tag.name.GetHash();
      // Names are told apart by hash alone, so each tag is listed once however many cells carry
      // it.
      const bool listed = std::any_of(tagNames_.begin(), tagNames_.end(),
                                      [hash](const TagName& entry) { return entry.hash == hash; });
      if (!listed) tagNames_.push_back({hash, tag.name.GetName()});
    }
  }
  tagsDirty_ = false;
}

// Values are checked first, then each tag name known on the whole board. Values 3, 0, 5 pass
// because 0 is ignored, while 3, 5, 3 fail at the second 3. The indices are used unchecked, so
// callers must pass cells that exist.
bool HOMMinigameGridSet::IsLineUnique(const std::vector<int>& indices) {
  std::set<int> values;
  for (int index : indices) {
    const GridCell& cell = cells_[static_cast<size_t>(index)];
    if (!cell.item || cell.value == 0) continue;
    if (!values.insert(cell.value).second) return false;
  }
  // A line without any value is not unique by itself. As soon as any cell of the board has a tag,
  // though, such a line passes unless a tag value repeats.
  bool result = !values.empty();
  if (tagsDirty_) RebuildTagNames();
  if (!tagNames_.empty()) result = true;
  for (const TagName& tagName : tagNames_) {
    std::set<int> tagValues;
    for (int index : indices) {
      for (const num::HashedValue& tag : cells_[static_cast<size_t>(index)].tags) {
        if (tag.name.GetHash() != tagName.hash) continue;
        if (!tagValues.insert(tag.value).second) result = false;
        // Only the first tag of this name in a cell takes part, so a cell cannot clash with
        // itself.
        break;
      }
    }
  }
  return result;
}

bool HOMMinigameGridSet::IsColumnUnique(int column) {
  if (cells_.empty() || column < 0 || column >= columns_) return false;
  std::vector<int> indices;
  // In a grid of 3 columns and 3 rows, column 1 gives the indices 1, 4 and 7.
  for (int row = 0; row < rows_; ++row) indices.push_back(GetCellIndex(column, row));
  return IsLineUnique(indices);
}

bool HOMMinigameGridSet::IsRowUnique(int row) {
  if (cells_.empty() || row < 0 || row >= rows_) return false;
  std::vector<int> indices;
  for (int column = 0; column < columns_; ++column) indices.push_back(GetCellIndex(column, row));
  return IsLineUnique(indices);
}

bool HOMMinigameGridSet::IsAllUnique() {
  for (int column = 0; column < columns_; ++column) {
    if (!IsColumnUnique(column)) return false;
  }
  for (int row = 0; row < rows_; ++row) {
    if (!IsRowUnique(row)) return false;
  }
  return true;
}

bool HOMMinigameGridSet::AreLinesUnique(int column, int row) { return IsColumnUnique(column) && IsRowUnique(row); }

bool HOMMinigameGridSet::IsItemLineUnique(HOMItem* item) {
  const GridCell* cell = FindCell(item);
  return cell && AreLinesUnique(cell->column, cell->row);
}

// ---- swap and layout ----

bool HOMMinigameGridSet::SwapItems(HOMItem* itemA, HOMItem* itemB) {
  GridCell* cellA = FindCell(itemA);
  GridCell* cellB = FindCell(itemB);
  // Swapping an item with itself changes nothing and is refused quietly; only a missing cell is
  // logged.
  if (cellA && cellA == cellB) return false;
  if (!cellA || !cellB || GetCellIndex(cellA->column, cellA->row) < 0 ||
      GetCellIndex(cellB->column, cellB->row) < 0) {
    LOG_ERROR("Itemgrid cannot swap items: " << GridSetItemName(itemA) << " and " << GridSetItemName(itemB));
    return false;
  }
  // The whole cells change places, including value, data, tags and lock. The two swaps below then
  // give each cell its own coordinates back, which neighbour lookups and LayoutItems depend on.
  // Until LayoutItems runs, searching by item and searching by position give different cells.
  std::swap(*cellA, *cellB);
  std::swap(cellA->column, cellB->column);
  std::swap(cellA->row, cellB->row);
  return true;
}

void HOMMinigameGridSet::LayoutItems() {
  for (GridCell& cell : cells_) {
    HOMItem* item = cell.item;
    if (!item) continue;
    Vec2 origin;
    GetCellOrigin(origin, cell.column, cell.row);
    item->SetPosition(origin, Placement::kAbsolute);
  }
}

// ---- data ----

bool HOMMinigameGridSet::Load(const luaplus::LuaObject& table) {
  if (!table.IsTable()) return false;
  // A value that is no table leaves the present board alone, but from here on the old cells are
  // gone even if the new size is refused.
  Clear();
  const int columns = script::GetInt(table, "Width", 0);
  const int rows = script::GetInt(table, "Height", 0);
  offset_ = script::GetVec2(table, "Offset", Vec2());
  spacing_ = script::GetVec2(table, "Spacing", Vec2());
  // The pitch is not touched here, so until it is set, point lookups still work with the earlier
  // one.
  return columns >= 1 && rows >= 1 && Resize(columns, rows);
}

bool HOMMinigameGridSet::Save(WriteLua& writer) const {
  writer.WriteInt("Width", columns_);
  writer.WriteInt("Height", rows_);
  writer.WriteVec2("Offset", offset_);
  writer.WriteVec2("Spacing", spacing_);
  return true;
}

// ---- debug drawing ----

void HOMMinigameGridSet::RenderDebug() {
  dd::DDMan& dd = dd::DDMan::Instance();
  dd.AddBox2D(offset_, offset_ + total_, kGridSetDebugWhite, false);
  // One line more than there are columns, to close the right edge: 3 columns take 4 lines. The
  // rows below work the same way.
  for (int j = 0; j <= columns_; ++j) {
    const float x = offset_.x + static_cast<float>(j) * pitch_.x;
    dd.AddLine2D(Vec2(x, offset_.y), Vec2(x, offset_.y + total_.y), kGridSetDebugWhite, false);
  }
  for (int i = 0; i <= rows_; ++i) {
    const float y = offset_.y + static_cast<float>(i) * pitch_.y;
    dd.AddLine2D(Vec2(offset_.x, y), Vec2(offset_.x + total_.x, y), kGridSetDebugWhite, false);
  }
  FontManager& fonts = FontManager::Instance();
  const Font* font = fonts.GetDefaultFont();
  // Without a font the step is 0 and the tags are printed over each other instead of below the
  // cell's text.
  const float step = font ? font->GetLineHeight() * 0.5f : 0.0f;
  for (const GridCell& cell : cells_) {
    HOMItem* item = cell.item;
    Vec2 at = item ? item->GetPosition(Placement::kAbsolute) : Vec2();
    fonts.Print(at, "(%i, %i) val = %i %s", cell.column, cell.row, cell.value, cell.correct ? "yes" : "no");
    for (const num::HashedValue& tag : cell.tags) {
      at.y += step;
      fonts.Print(at, "%s=%i\n", tag.name.GetName().c_str(), tag.value);
    }
  }
}

// ---- item grid ----

bool HOMMinigameItemGrid::PlaceItemAt(HOMItem* item, const Vec2& point, int data) {
  int column = 0;
  int row = 0;
  // The result is ignored because a point outside the grid is allowed. Its column and row let
  // PlaceItem grow the board, and the -1 written for an unusable pitch is refused there.
  PointToCell(point, column, row);
  return PlaceItem(item, column, row, data);
}

bool HOMMinigameItemGrid::PlaceItem(HOMItem* item, int column, int row, int data) {
  // The board grows only to the right and downwards, so cells before the offset cannot be made.
  if (column < 0 || row < 0) return false;
  // The range test comes first so that GetCell is not asked on a board without cells.
  if (column < columns_ && row < rows_ && GetCell(column, row)) return false;
  // Counted wide: a column from data may be the largest int, whose successor would wrap.
  const int64_t columns = std::max<int64_t>(columns_, static_cast<int64_t>(column) + 1);
  // Each count grows just far enough: column 5, row 1 on a board of 4 x 3 gives 6 x 3.
  const int64_t rows = std::max<int64_t>(rows_, static_cast<int64_t>(row) + 1);
  // Must precede the casts below, which are exact only for counts within the cap.
  if (!FitsCellCap(columns, rows)) return false;
  Grow(static_cast<int>(columns), static_cast<int>(rows));
  GridCell* cell = CellAtIndex(GetCellIndex(column, row));
  if (!cell) return false;
  cell->Reset();
  cell->item = item;
  cell->column = column;
  cell->row = row;
  cell->data = data;
  if (item) {
    Vec2 origin;
    GetCellOrigin(origin, column, row);
    item->SetPosition(origin, Placement::kAbsolute);
  } else {
    cell->blocked = true;
  }
  return true;
}

bool HOMMinigameGridSet::FitsCellCap(int64_t columns, int64_t rows) {
  // Each count is tested before the product, which keeps the multiplication within 64 bits. 256 x
  // 256 is exactly 65536 cells and fits; 257 x 256 is refused.
  if (columns > kGridSetMaxCells || rows > kGridSetMaxCells || columns * rows > kGridSetMaxCells) {
    LOG_BADDATA("Item grid of " << columns << " x " << rows << " cells refused: too large");
    return false;
  }
  return true;
}

// Cells cannot simply be kept in place, because an index depends on the column count: column 0 of
// row 1 moves from index 4 to 6 when 4 columns become 6. The pitch must already be usable, as
// items are re-filed by position.
void HOMMinigameGridSet::Grow(int columns, int rows) {
  if (columns <= columns_ && rows <= rows_ && !cells_.empty()) return;
  if (!FitsCellCap(columns, rows)) return;
  std::vector<GridCell> old;
  // The old cells are moved out first, since CreateCells clears the array.
  old.swap(cells_);
  columns_ = columns;
  rows_ = rows;
  CreateCells(columns, rows);
  // The board's extent follows its new size (debug drawing and the families read it).
  UpdateTotal();
  for (GridCell& cell : old) {
    if (cell.IsEmpty()) continue;
    // A blocked cell has no item to place it by: it keeps its stored column and row.
    if (HOMItem* item = cell.item) CellAtItem(item, cell.column, cell.row);
    // An item is filed where it stands now, not where it was stored. If that is outside the board,
    // the index is -1 and the cell is not carried over.
    GridCell* target = CellAtIndex(GetCellIndex(cell.column, cell.row));
    if (target) *target = cell;
  }
}

bool HOMMinigameItemGrid::ClearCellAt(const Vec2& point) {
  // Finds blocked cells too, so this is also how a block is lifted. An empty cell gives false.
  GridCell* cell = CellAtPoint(point);
  if (!cell) return false;
  cell->Reset();
  return true;
}

bool HOMMinigameItemGrid::RemoveItem(HOMItem* item) {
  if (!item) return false;
  // Clears the cell under the item's present position, so the item must still stand on the cell
  // that holds it.
  return ClearCellAt(ItemPoint(item));
}

void HOMMinigameItemGrid::SetOffset(const Vec2& offset) {
  offset_ = offset;
  LayoutItems();
}

void HOMMinigameItemGrid::SetCellSize(const Vec2& size) {
  // One component that is too small rejects the whole size, and the earlier pitch and layout stay
  // in force.
  if (size.x < kGridSetMinExtent || size.y < kGridSetMinExtent) return;
  cellSize_ = size;
  ApplyCellPitch();
}

void HOMMinigameItemGrid::SetSpacing(const Vec2& spacing) {
  if (spacing.x < kGridSetMinExtent || spacing.y < kGridSetMinExtent) return;
  spacing_ = spacing;
  ApplyCellPitch();
}

void HOMMinigameGridSet::UpdateTotal() {
  total_ = Vec2(static_cast<float>(columns_) * pitch_.x, static_cast<float>(rows_) * pitch_.y);
}

void HOMMinigameGridSet::ApplyCellPitch() {
  // The pitch comes first because both calls below read it. A cell size of 0.08 with a spacing of
  // 0.02 gives 0.1, so 5 columns make a total of 0.5, including the gap after the last one.
  pitch_ = cellSize_ + spacing_;
  UpdateTotal();
  LayoutItems();
}

}  // namespace hom
