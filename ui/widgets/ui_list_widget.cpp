/*
 * Shows cells of text and images either as a table, one record per line with optional column
 * titles, or as a grid that flows single-cell records into lines. Changes to rows, columns, texts
 * or fonts mark the layout as pending; size queries, hit tests and drawing then go through
 * EnsureLayout, which measures the cells, spreads the widths and counts the lines. Update sets the
 * cell states and exchanges the scroll position with the bound bars, and Render draws what fits.
 * Rows are held by pointer and keep their addresses when reordered, while the hover state points
 * into them raw, so code that removes rows has to clear it too.
 */
#include "ui/widgets/ui_list_widget.h"

#include <algorithm>
#include <cmath>

#include "audio/bass_audio.h"
#include "core/log.h"
#include "core/math_steps.h"
#include "core/profile_run.h"
#include "core/string_utils.h"
#include "graphics/screen.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "ui/fonts/font.h"
#include "ui/fonts/font_manager.h"
#include "ui/widgets/scroll_bar_value.h"
#include "ui/ui_manager.h"

namespace ui {

namespace {

constexpr const char* kClickSound = "button_press";
// In pixels; multiplied by the screen's inverse width or height before use, since positions and
// sizes here are fractions of the screen.
constexpr float kDefaultSpacingPixels = 5.0f;
// The narrowest text rectangle a cell draws.
constexpr float kMinTextWidth = 0.01f;

// The value side of a bound scroll bar; null for none.
ScrollBarValue* ValueOf(UIWidget* bar) { return bar ? dynamic_cast<ScrollBarValue*>(bar) : nullptr; }
// Sums of heights and widths that overshoot an edge by no more than this still fit.
constexpr float kFitTolerance = 0.00001f;
// Indexed by cell state, so the order must match the state ids that UpdateCellStates assigns.
constexpr const char* kBackgroundKeys[UIListWidget::kCellStateCount] = {
    "ItemBgOff", "ItemBgOver", "ItemBgSelected", "ItemBgDisabled"};
// Indexed by TextAlignment: ParseAlignment turns the position into the id and SaveExtra turns the
// id back into the name, so a reordering here would change what files mean.
constexpr const char* kAlignmentNames[] = {"right", "left", "bottom", "top"};

// The case of the name does not matter, and an unknown or empty name gives the bottom alignment.
UIListWidget::TextAlignment ParseAlignment(const std::string& name) {
  const std::string lower = ToLower(name);
  for (int id = 0; id < 4; ++id) {
    if (lower == kAlignmentNames[id]) return static_cast<UIListWidget::TextAlignment>(id);
  }
  return UIListWidget::kTextBottom;
}

uint32_t ReadColour(const luaplus::LuaObject& table, const char* key) {
  const Vec4 colour = script::GetVec4(table, key, Vec4(1.0f, 1.0f, 1.0f, 1.0f));
  return MakeColorARGB(colour.x, colour.y, colour.z, colour.w);
}

// The start of a span of that length placed in [start, start + room] by a justification id:
// left (top) edge, right (bottom) edge, or centred.
float Place(float start, float room, float length, int just) {
  // With start 10, room 100 and length 40 the results are 10 for left, 70 for right and 40 for
  // centred. A length above the room gives a start before the span when right-justified or
  // centred.
  if (just == UITextBox::kJustLeft) return start;
  if (just == UITextBox::kJustRight) return start + room - length;
  return start + (room - length) * 0.5f;
}

// All four edges count as inside, so a point on the border shared by two touching rectangles lies
// in both.
bool Inside(Vec2 point, Vec2 topLeft, Vec2 size) {
  return topLeft.x <= point.x && point.x <= topLeft.x + size.x && topLeft.y <= point.y &&
         point.y <= topLeft.y + size.y;
}

// Columns count from 0 in the code and from 1 in the files: column 0 of "ColumnWidth" is read and
// written as "ColumnWidth1".
std::string Numbered(const char* key, size_t column) { return key + std::to_string(column + 1); }

}  // namespace

UIListWidget::Cell::Cell() = default;
// The first column's cell is part of the row itself, so its back pointer is set here; cells of
// further columns get theirs where they are created.
UIListWidget::Row::Row() { cell.row = this; }

// Compares the first column's texts by character code, so upper and lower case sort apart. Like
// any compare function here, it returns a negative number when a belongs before b.
int UIListWidget::CompareTexts(const Row* a, const Row* b, UIListWidget* /*list*/, void* /*userData*/) {
  return a->cell.text.compare(b->cell.text);
}

// The list starts with one column, and that one is kept for its whole life: ClearAll shrinks to it
// and RemoveColumn refuses it. Code that uses columns_.front() or divides by the column count
// relies on this.
UIListWidget::UIListWidget(UIWidget* parent, const std::string& name, ListType type, uint32_t flags)
    : UIWidget(parent, name),
      type_(type),
      rowSpacing_(kDefaultSpacingPixels * g_screen.inverseHeight),
      columnSpacing_(kDefaultSpacingPixels * g_screen.inverseWidth),
      flags_(flags),
      columns_(1) {
  SetKind(kKindList);
}

UIListWidget::~UIListWidget() = default;

// --- Rows, columns and cells -------------------------------------------------------------------

template <typename Visit>
void UIListWidget::ForEachCell(Row& row, Visit visit) {
  // Column 0 is the row's own cell and column k + 1 is cells[k]; the visitor gets the column
  // number in this numbering, which also indexes columns_ in a table.
  visit(row.cell, 0);
  for (size_t k = 0; k < row.cells.size(); ++k) visit(*row.cells[k], static_cast<int>(k + 1));
}

template <typename Visit>
void UIListWidget::ForEachCell(Visit visit) {
  for (auto& row : rows_) ForEachCell(*row, visit);
}

// A column of 0 or less gives the row's own cell, so callers may pass -1 for "the row". A column
// past the last one gives null.
UIListWidget::Cell* UIListWidget::CellAt(Row& row, int column) {
  if (column <= 0) return &row.cell;
  return static_cast<size_t>(column) <= row.cells.size() ? row.cells[column - 1].get() : nullptr;
}

// Looks at the row that is really there and not at the flag: after ClearAll the flag may be on
// while the header row is not built yet, and indexes into rows_ must still come out right.
int UIListWidget::HeaderCount() const {
  return type_ == kTable && !rows_.empty() && rows_.front()->header ? 1 : 0;
}

int UIListWidget::DataRowCount() const { return static_cast<int>(rows_.size()) - HeaderCount(); }

// Takes an index that leaves the header out: with a header, row 0 is rows_[1]. Out of range gives
// null.
UIListWidget::Row* UIListWidget::DataRow(int row) const {
  if (row < 0 || row >= DataRowCount()) return nullptr;
  return rows_[static_cast<size_t>(row + HeaderCount())].get();
}

// With no font of its own for headers or data, a cell uses the widget's font; ApplyFont therefore
// passes a change of that font on to the cells.
std::string UIListWidget::CellFont(bool header) const {
  const std::string& font = header ? headerFont_ : dataFont_;
  return font.empty() ? GetFontName() : font;
}

void UIListWidget::SetUpCell(Cell& cell, bool header) {
  cell.textBox.SetFont(CellFont(header));
  cell.colour = header ? headerColour_ : dataColour_;
  cell.textBox.SetColour(cell.colour);
}

// A table row gets one cell for each column, its own included, so cells.size() is columns_.size()
// - 1. A grid row has just its own cell, whatever the column count.
std::unique_ptr<UIListWidget::Row> UIListWidget::MakeRow(bool header) {
  auto row = std::make_unique<Row>();
  row->header = header;
  SetUpCell(row->cell, header);
  if (type_ == kTable) {
    for (size_t k = 1; k < columns_.size(); ++k) {
      auto cell = std::make_unique<Cell>();
      cell->row = row.get();
      SetUpCell(*cell, header);
      row->cells.push_back(std::move(cell));
    }
  }
  return row;
}

// The text is kept twice: in the cell for comparing, copying and saving titles, and in the text
// box for measuring and drawing. Setting cell text anywhere else would let the two drift apart.
void UIListWidget::SetCellTextW(Cell& cell, const std::wstring& text) {
  cell.text = text;
  cell.textBox.SetText(text);
  layoutPending_ = true;
}

void UIListWidget::LoadCellImage(Cell& cell, const std::string& file, Vec2 size) {
  cell.imageFile = file;
  layoutPending_ = true;
  if (file.empty()) {
    cell.image.Release();
    cell.imageSize = Vec2();
    return;
  }
  cell.image.Load(file, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  // Load leaves the image's own size; a component given replaces it.
  const Vec2 native = cell.image.GetSize();
  // Each component is chosen on its own: a size of (0.1, 0) for an image of (0.2, 0.05) gives
  // (0.1, 0.05).
  cell.imageSize = Vec2(size.x > 0.0f ? size.x : native.x, size.y > 0.0f ? size.y : native.y);
}

int UIListWidget::AddTextItem(const std::string& text, int index) { return AddRowW(Utf8ToWide(text), index); }

int UIListWidget::AddRowW(const std::wstring& text, int index) { return AddRowFull(text, "", Vec2(), index); }

int UIListWidget::AddRowFull(const std::wstring& text, const std::string& imageFile, Vec2 imageSize, int index) {
  std::unique_ptr<Row> row = MakeRow(false);
  if (!text.empty()) SetCellTextW(row->cell, text);
  if (!imageFile.empty()) LoadCellImage(row->cell, imageFile, imageSize);
  // The text has to be in the row before this, because the compare function may read it to find
  // the place.
  const size_t at = PlaceFor(*row, index);
  rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), std::move(row));
  layoutPending_ = true;
  // The caller gets the index without the header, the same one that GetCell and the other row
  // methods take for a table.
  return static_cast<int>(at) - HeaderCount();
}

// An index of 0 or more counts from the first data row and is cut to the end. A negative one asks
// for the sorted place, or for the top of the list when there is no compare function or sorting is
// off.
size_t UIListWidget::PlaceFor(const Row& row, int index) {
  const size_t first = static_cast<size_t>(HeaderCount());
  if (index >= 0) return std::min(first + static_cast<size_t>(index), rows_.size());
  if (!compare_ || !HasFlag(kCanSort)) return first;
  for (size_t i = first; i < rows_.size(); ++i) {
    // The strict comparison puts a new row behind its equals. With a header and the rows "a" and
    // "c", a new "b" is not below "a" but is below "c", so the place is 2 and AddRowFull returns
    // 1.
    if (compare_(&row, rows_[i].get(), this, compareData_) < 0) return i;
  }
  return rows_.size();
}

// Needs a compare function, which Resort checks beforehand. It walks past rows that are smaller or
// equal, so rows that compare equal keep their former order.
void UIListWidget::InsertSorted(std::vector<std::unique_ptr<Row>>& rows, size_t from, std::unique_ptr<Row> row) {
  size_t at = from;
  while (at < rows.size() && compare_(row.get(), rows[at].get(), this, compareData_) >= 0) ++at;
  rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), std::move(row));
}

// An insertion sort into a second vector, with the header kept at the front. The row objects stay
// where they are in memory, so the hover pointers remain valid; the number of comparisons can grow
// with the square of the row count.
void UIListWidget::Resort() {
  const size_t first = static_cast<size_t>(HeaderCount());
  if (!compare_ || !HasFlag(kCanSort) || rows_.size() < first + 2) return;
  std::vector<std::unique_ptr<Row>> sorted;
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (i < first) {
      sorted.push_back(std::move(rows_[i]));
    } else {
      InsertSorted(sorted, first, std::move(rows_[i]));
    }
  }
  rows_ = std::move(sorted);
  layoutPending_ = true;
}

// A null row clears the hover without a check; a given row clears it only if it is the hovered
// one. Rows are destroyed when erased from rows_, and a hover left on one would dangle.
void UIListWidget::ForgetHover(const Row* row) {
  if (row && hoveredRow_ != row) return;
  hoveredRow_ = nullptr;
  hoveredCell_ = nullptr;
}

// Keeps the header and the columns. The scroll position may now lie past the end; the pending
// layout clamps it.
void UIListWidget::ClearRows() {
  rows_.erase(rows_.begin() + HeaderCount(), rows_.end());
  ForgetHover(nullptr);
  layoutPending_ = true;
}

// Also removes the header row and all columns but the first, whose title and justification stay.
// If column headers are on, the next layout builds the header row again from the column records.
void UIListWidget::ClearAll() {
  rows_.clear();
  columns_.resize(1);
  firstRow_ = firstColumn_ = 0;
  ForgetHover(nullptr);
  layoutPending_ = true;
}

void UIListWidget::AddColumn(const std::string& title) { AddColumn(Utf8ToWide(title)); }

void UIListWidget::AddColumn(const std::wstring& title) {
  Column column;
  column.title = title;
  columns_.push_back(column);
  layoutPending_ = true;
  // A grid has no cell per column: there the new column changes how many cells a line holds when
  // the width is automatic.
  if (type_ != kTable) return;
  for (auto& row : rows_) {
    // Each row already present needs a cell for the new column, header included; drawing and
    // layout look up a cell for every column and do not expect gaps.
    auto cell = std::make_unique<Cell>();
    cell->row = row.get();
    SetUpCell(*cell, row->header);
    if (row->header && !title.empty()) SetCellTextW(*cell, title);
    row->cells.push_back(std::move(cell));
  }
}

void UIListWidget::RemoveColumn(int index) {
  // Column 0 cannot be removed, because its cell is a member of the row and not an entry of cells.
  if (index < 1 || static_cast<size_t>(index) >= columns_.size()) return;
  for (auto& row : rows_) {
    // Rows without a cell for this column, such as those of a grid, have nothing to erase.
    if (static_cast<size_t>(index) > row->cells.size()) continue;
    if (hoveredCell_ == row->cells[index - 1].get()) ForgetHover(nullptr);
    row->cells.erase(row->cells.begin() + (index - 1));
  }
  columns_.erase(columns_.begin() + index);
  layoutPending_ = true;
}

std::wstring UIListWidget::GetColumnTitle(int index) const {
  if (!HasHeaderRow()) return std::wstring();
  const Cell* cell = CellAt(*rows_.front(), index);
  // CellAt takes a negative column as the first one, so the index is checked here to give an empty
  // title instead.
  return cell && index >= 0 ? cell->text : std::wstring();
}

void UIListWidget::SetColumnTitle(int index, const std::wstring& title) {
  if (index < 0 || static_cast<size_t>(index) >= columns_.size()) return;
  // The title is kept in the column even without a header row, so that LayOutHeaderRow can show it
  // once headers are turned on.
  columns_[index].title = title;
  if (!HasHeaderRow()) return;
  if (Cell* cell = CellAt(*rows_.front(), index)) SetCellTextW(*cell, title);
}

// In a grid a column of 0 or more means line and position, while a negative column makes row a
// plain cell index. With 4 cells per line, (2, 1) and (9, -1) both give cell 9. In a table a
// negative column gives the row's first cell.
UIListWidget::Cell* UIListWidget::GetCell(int row, int column) {
  if (type_ == kGrid) {
    int index = row;
    if (column >= 0) {
      // The number of cells per line comes from the layout, so a pending one has to run before the
      // index is worked out.
      EnsureLayout();
      index = row * columnsPerLine_ + column;
    }
    return index >= 0 && static_cast<size_t>(index) < rows_.size() ? &rows_[index]->cell : nullptr;
  }
  Row* record = DataRow(row);
  return record ? CellAt(*record, column) : nullptr;
}

void UIListWidget::SetCellText(int row, int column, const std::string& text) {
  SetCellText(row, column, Utf8ToWide(text));
}

void UIListWidget::SetCellText(int row, int column, const std::wstring& text) {
  if (Cell* cell = GetCell(row, column)) SetCellTextW(*cell, text);
}

void UIListWidget::SetCellImage(int row, int column, const std::string& file, Vec2 size) {
  if (Cell* cell = GetCell(row, column)) LoadCellImage(*cell, file, size);
}

UISprite* UIListWidget::GetCellImage(int row, int column) {
  Cell* cell = GetCell(row, column);
  return cell ? &cell->image : nullptr;
}

void UIListWidget::SetCellData(int row, int column, void* data) {
  // The list stores the pointer as it is, and Clone hands the same pointer to the copy, so the
  // data has to outlive both or be cleared in them.
  if (Cell* cell = GetCell(row, column)) cell->data = data;
}

void* UIListWidget::GetCellData(int row, int column) {
  Cell* cell = GetCell(row, column);
  return cell ? cell->data : nullptr;
}

void UIListWidget::SetCellColor(int row, int column, uint32_t argb) {
  Cell* cell = GetCell(row, column);
  if (!cell) return;
  cell->colour = argb;
  cell->textBox.SetColour(argb);
}

void UIListWidget::SetDataFont(const std::string& name) {
  dataFont_ = name;
  ApplyCellFonts();
}

// Cells that still have the old data colour follow the new one; a cell given another colour
// through SetCellColor keeps it unless force is set. Header cells are left alone.
void UIListWidget::SetDataColor(uint32_t argb, bool force) {
  if (argb == dataColour_ && !force) return;
  const uint32_t old = dataColour_;
  dataColour_ = argb;
  ForEachCell([&](Cell& cell, int) {
    if (cell.row->header || (!force && cell.colour != old)) return;
    cell.colour = argb;
    cell.textBox.SetColour(argb);
  });
}

void UIListWidget::SetSelected(int row, int column, bool on) {
  Cell* cell = GetCell(row, column);
  if (!cell) return;
  // A value of 0 or more means selected and -1 means not; the list tests only the sign. Other rows
  // stay as they are, even when multiple selection is off: that rule is applied to clicks.
  cell->row->selected = on ? (type_ == kGrid ? 0 : std::max(column, 0)) : -1;
}

void UIListWidget::ClearSelection() {
  for (auto& row : rows_) row->selected = -1;
}

bool UIListWidget::IsRowSelected(int row) const {
  // A grid row here is a cell index and not a line, unlike GetRowCount, which counts lines for a
  // grid.
  const Row* record = type_ == kGrid ? (row >= 0 && static_cast<size_t>(row) < rows_.size() ? rows_[row].get() : nullptr)
                                     : DataRow(row);
  return record && record->selected >= 0;
}

// --- Counts and scrolling ----------------------------------------------------------------------

int UIListWidget::GetRowCount() {
  EnsureLayout();
  return lines_;
}

int UIListWidget::GetColumnCount() {
  EnsureLayout();
  return static_cast<int>(columns_.size());
}

int UIListWidget::GetColumnsPerLine() {
  EnsureLayout();
  return columnsPerLine_;
}

float UIListWidget::GetRowHeight(int row) {
  EnsureLayout();
  if (type_ == kTable && HasFlag(kVariableHeight)) {
    const Row* record = DataRow(row);
    return record ? record->height : 0.0f;
  }
  return rowHeight_;
}

float UIListWidget::GetColumnWidth(int column) {
  EnsureLayout();
  return column >= 0 && static_cast<size_t>(column) < columns_.size() ? columns_[column].width : 0.0f;
}

int UIListWidget::GetVisibleRowCount(int first) {
  EnsureLayout();
  const float height = GetSize().y;
  if (type_ == kTable && HasFlag(kVariableHeight)) {
    int count = 0;
    float used = 0.0f;
    for (size_t i = static_cast<size_t>(HeaderCount() + std::max(first, 0)); i < rows_.size(); ++i) {
      used += rows_[i]->height + rowSpacing_;
      if (used > height) break;
      ++count;
    }
    return count;
  }
  float rowHeight = rowHeight_;
  // A list with no measured height, for example an empty one, still answers with an estimate from
  // the line height of the data font.
  if (rowHeight <= 0.0f) {
    const Font* font = FontManager::Instance().GetFont(CellFont(false));
    rowHeight = font ? font->GetLineHeight() : 0.0f;
  }
  return math::WholeSteps(height, rowHeight + rowSpacing_);
}

int UIListWidget::GetVisibleColumnCount(int first) {
  EnsureLayout();
  const float width = GetSize().x;
  int count = 0;
  float used = 0.0f;
  // The spacing lies between columns: the last one shown needs none after it, as in drawing
  // (otherwise columns spread to fill the width exactly would never all count as shown).
  for (size_t k = static_cast<size_t>(std::max(first, 0)); k < columns_.size(); ++k) {
    // Columns of 0.3 each with a spacing of 0.05 in a width of 1.0 reach 0.3, 0.65 and 1.0, so all
    // three count. The tolerance covers rounding in such sums.
    used += columns_[k].width;
    if (used > width + kFitTolerance) break;
    ++count;
    used += columnSpacing_;
  }
  return count;
}

// Moves by count lines, or to line count when absolute. Just the lower end is clamped here; the
// upper end is clamped by Layout when it next runs.
void UIListWidget::ScrollRows(int count, bool absolute) {
  if (!HasFlag(kCanScrollVert)) return;
  firstRow_ = std::max(0, absolute ? count : firstRow_ + count);
}

void UIListWidget::ScrollToEnd() {
  if (!HasFlag(kCanScrollVert)) return;
  EnsureLayout();
  const int header = HeaderCount();
  // The header takes a band of its own: at least the header and one row count as shown.
  int first = lines_;
  while (first > 0) {
    const int shown = std::max(GetVisibleRowCount(first - 1), 1 + header) - header;
    if (lines_ - (first - 1) > shown) break;
    --first;
  }
  // Keeps the last line as the start when nothing more fits, and gives 0 for an empty list.
  firstRow_ = std::min(first, std::max(lines_ - 1, 0));
}

// Replaces the whole flag set, not single bits. The layout runs at once, so a header row has
// appeared or gone when this returns.
void UIListWidget::SetFlags(uint32_t flags) {
  flags_ = flags;
  Layout();
}

void UIListWidget::SetRowHeight(float height) {
  // Measured heights would overwrite the value in the next layout, so it is taken only when the
  // row height is fixed and common to all rows.
  if (!HasFlag(kFixedRowHeight) || HasFlag(kVariableHeight)) return;
  rowHeight_ = height;
  layoutPending_ = true;
}

// --- Callbacks ---------------------------------------------------------------------------------

void UIListWidget::SetCompareFunction(CompareFunction compare, void* userData) {
  compare_ = compare;
  compareData_ = userData;
}

void UIListWidget::SetClickFunction(ClickFunction click, void* userData) {
  click_ = click;
  clickData_ = userData;
}

void UIListWidget::SetBeforeDrawFunction(DrawFunction draw, void* userData) {
  beforeDraw_ = draw;
  beforeDrawData_ = userData;
}

void UIListWidget::SetAfterDrawFunction(DrawFunction draw, void* userData) {
  afterDraw_ = draw;
  afterDrawData_ = userData;
}

// --- Layout ------------------------------------------------------------------------------------

void UIListWidget::EnsureLayout() {
  // Lets a run of changes, such as adding many rows, cost one layout instead of one for each
  // change.
  if (layoutPending_) Layout();
}

// The steps build on each other: the header row must exist before measuring, widths must be
// measured before they are spread and final before the cells copy them, and lines are counted from
// the final widths before scrolling is clamped to them.
void UIListWidget::Layout() {
  layoutPending_ = false;
  if (type_ == kTable) LayOutHeaderRow();
  // Measuring can only enlarge a size, so automatic ones start from 0; otherwise a column would
  // stay wide after its longest text is gone.
  if (!HasFlag(kFixedRowHeight)) rowHeight_ = 0.0f;
  if (!HasFlag(kFixedColumnWidth)) {
    for (Column& column : columns_) column.width = 0.0f;
  }
  if (HasFlag(kVariableHeight)) {
    for (auto& row : rows_) row->height = 0.0f;
  }
  MeasureCells();
  if (!HasFlag(kFixedColumnWidth)) SpreadColumnWidths();
  ForEachCell([this](Cell& cell, int column) {
    // A grid has one width and one justification for all its cells, those of column 0.
    const Column& record = columns_[type_ == kGrid ? 0 : column];
    cell.width = record.width;
    // A cell's own justification wins when it is set; a negative value means that the column
    // decides.
    cell.textBox.SetHJust(UITextBox::GetHJustName(cell.hJust >= 0 ? cell.hJust : record.hJust));
    cell.textBox.SetVJust(UITextBox::GetVJustName(cell.vJust >= 0 ? cell.vJust : record.vJust));
  });
  CountLines();
  firstRow_ = std::clamp(firstRow_, 0, std::max(lines_ - 1, 0));
  firstColumn_ = std::clamp(firstColumn_, 0, std::max(static_cast<int>(columns_.size()) - 1, 0));
}

// Makes the row at the front agree with the header flag. The titles live in the columns, so
// removing the row loses nothing and turning headers on again brings them back.
void UIListWidget::LayOutHeaderRow() {
  if (HasFlag(kColumnHeaders)) {
    if (HasHeaderRow()) return;
    std::unique_ptr<Row> header = MakeRow(true);
    ForEachCell(*header, [this](Cell& cell, int column) {
      if (!columns_[column].title.empty()) SetCellTextW(cell, columns_[column].title);
    });
    rows_.insert(rows_.begin(), std::move(header));
  } else if (!rows_.empty() && rows_.front()->header) {
    // The hover must be dropped while the row still exists to be compared with.
    ForgetHover(rows_.front().get());
    rows_.erase(rows_.begin());
  }
}

void UIListWidget::MeasureCells() {
  const bool fixedWidths = HasFlag(kFixedColumnWidth);
  const bool fixedHeight = HasFlag(kFixedRowHeight);
  const bool ownHeights = type_ == kTable && HasFlag(kVariableHeight);
  for (auto& row : rows_) {
    // With variable heights each row collects its own height; otherwise all rows share rowHeight_,
    // which ends up as the tallest cell's need.
    float& height = ownHeights ? row->height : rowHeight_;
    ForEachCell(*row, [&](Cell& cell, int column) {
      Column& record = columns_[type_ == kGrid ? 0 : column];
      const Vec2 needed = MeasureCell(cell, record.width, height);
      // A fixed width of 0 counts as not given: the first cell that needs room sets it, and later
      // cells no longer widen it. The height below follows the same rule.
      if (!fixedWidths || record.width <= 0.0f) record.width = std::max(record.width, needed.x);
      if (ownHeights || !fixedHeight || height <= 0.0f) height = std::max(height, needed.y);
    });
  }
}

Vec2 UIListWidget::MeasureCell(Cell& cell, float width, float height) {
  const Vec2 image = cell.image.HasImage() ? cell.imageSize : Vec2();
  const bool sideBySide = textAlignment_ == kTextRight || textAlignment_ == kTextLeft;
  Vec2 text;
  float lineHeight = 0.0f;
  if (!(type_ == kGrid && HasFlag(kDisableText))) {
    // A size not known yet is replaced by the whole list's, so the text is measured against the
    // widest room it could get.
    Vec2 box(width > 0.0f ? width : GetSize().x, height > 0.0f ? height : GetSize().y);
    // The text shares the box with the image.
    if (sideBySide) {
      box.x = std::max(0.0f, box.x - image.x);
    } else {
      box.y = std::max(0.0f, box.y - image.y);
    }
    cell.textBox.SetRect(Vec2(), box);
    cell.textBox.Refresh();
    text = cell.textBox.GetTextSize() + cell.textBox.GetMargins() * 2.0f;
    // One line of the font is the least height of a cell with text enabled, so rows with empty
    // texts do not collapse.
    if (const Font* font = cell.textBox.GetFont()) lineHeight = font->GetLineHeight() * cell.textBox.GetFontScale();
  }
  if (sideBySide) return Vec2(image.x + text.x, std::max({image.y, text.y, lineHeight}));
  return Vec2(std::max(image.x, text.x), image.y + std::max(text.y, lineHeight));
}

void UIListWidget::SpreadColumnWidths() {
  const float width = GetSize().x;
  const auto count = static_cast<float>(columns_.size());
  const float spacing = columnSpacing_ * (count - 1.0f);
  if (type_ == kGrid) {
    // Equal shares: a width of 1.0 with 4 columns and a spacing of 0.02 gives (1.0 - 0.06) / 4 =
    // 0.235 each.
    for (Column& column : columns_) column.width = (width - spacing) / count;
    return;
  }
  float sum = 0.0f;
  for (const Column& column : columns_) sum += column.width;
  // With no measured width there is nothing to scale, and the division below would be by 0.
  // Columns that already reach the list's width are left alone unless shrinking is allowed.
  if (sum <= 0.0f || (!HasFlag(kAllowReduceWidth) && sum >= width)) return;
  // One factor for all columns keeps their proportions: 0.2 and 0.3 in a list of 1.02 with a
  // spacing of 0.02 are doubled to 0.4 and 0.6.
  const float factor = (width - spacing) / sum;
  for (Column& column : columns_) column.width *= factor;
}

// For cells of 0.2, a spacing of 0.05 and a list of 1.0, room / step is 3.2, which gives 3 further
// columns and 4 in all, ending at 0.95. In a list of exactly 0.95 the last one would leave no
// space above 0, so the result is 3.
int UIListWidget::FitColumnsPerLine() const {
  const float width = columns_.front().width;
  const float step = width + columnSpacing_;
  const float room = GetSize().x - width;
  // Every further step that leaves space above 0 holds one more column; a step of no width would
  // hold them without end, so it holds none.
  if (!(step > 0.0f) || !(room > 0.0f)) return 1;
  // k further steps fit while room − k × step > 0 (capped far beyond any screen's width).
  const float more = std::ceil(std::min(room / step, 1.0e6f)) - 1.0f;
  return 1 + static_cast<int>(std::max(more, 0.0f));
}

void UIListWidget::CountLines() {
  if (type_ == kTable) {
    columnsPerLine_ = 1;
    lines_ = DataRowCount();
    return;
  }
  columnsPerLine_ = HasFlag(kFixedColumnWidth) ? FitColumnsPerLine() : static_cast<int>(columns_.size());
  const int cells = static_cast<int>(rows_.size());
  // Rounds up, so a partly filled last line counts: 10 cells at 4 per line make 3 lines. The
  // divisor is at least 1 on both paths above.
  lines_ = (cells + columnsPerLine_ - 1) / columnsPerLine_;
}

float UIListWidget::HeightOf(const Row& row) const {
  return type_ == kTable && HasFlag(kVariableHeight) ? row.height : rowHeight_;
}

// Column 0 stays in view while the others scroll: with 4 columns and firstColumn_ at 2 the result
// is 0, 2, 3. A firstColumn_ of 0 or 1 shows them all.
std::vector<int> UIListWidget::ShownColumns() const {
  std::vector<int> shown{0};
  for (int k = std::max(firstColumn_, 1); k < static_cast<int>(columns_.size()); ++k) shown.push_back(k);
  return shown;
}

// For tables: visits the header, then the data rows from firstRow_ on, with the top and height of
// each. It does not check the bottom edge itself; the visitor returns false to stop, as DrawTable
// does at the first row that does not fit.
template <typename Visit>
void UIListWidget::ForEachShownRow(Visit visit) {
  float y = GetAbsolutePos().y;
  const auto step = [&](Row& row) {
    const float height = HeightOf(row);
    if (!visit(row, y, height)) return false;
    y += height + rowSpacing_;
    return true;
  };
  if (HasHeaderRow() && !step(*rows_.front())) return;
  for (size_t i = static_cast<size_t>(HeaderCount() + firstRow_); i < rows_.size(); ++i) {
    if (!step(*rows_[i])) return;
  }
}

// --- Hit tests ---------------------------------------------------------------------------------

UIListWidget::Cell* UIListWidget::HitRow(Vec2 point, bool includeHeader) {
  // Points outside the list are turned away before the layout is brought up to date, so mouse
  // moves elsewhere cost little.
  if (!Inside(point, GetAbsolutePos(), GetSize())) return nullptr;
  EnsureLayout();
  const Vec2 topLeft = GetAbsolutePos();
  if (type_ == kGrid) {
    const float width = columns_.front().width;
    for (int line = firstRow_; line < lines_; ++line) {
      const float y = topLeft.y + static_cast<float>(line - firstRow_) * (rowHeight_ + rowSpacing_);
      // In a grid the spacing between lines and between cells belongs to no cell, so a point there
      // hits nothing.
      if (point.y < y || point.y > y + rowHeight_) continue;
      for (int k = 0; k < columnsPerLine_; ++k) {
        const size_t index = static_cast<size_t>(line * columnsPerLine_ + k);
        const float x = topLeft.x + static_cast<float>(k) * (width + columnSpacing_);
        if (index < rows_.size() && x <= point.x && point.x <= x + width) return &rows_[index]->cell;
      }
    }
    return nullptr;
  }
  Cell* hit = nullptr;
  ForEachShownRow([&](Row& row, float y, float height) {
    // In a table the spacing below a row belongs to that row, so moving the mouse down the list
    // leaves no gaps in the hover. The result is the row's first cell, whatever column lies under
    // the point.
    if (point.y < y || point.y >= y + height + rowSpacing_) return true;
    if (!row.header || includeHeader) hit = &row.cell;
    return false;
  });
  return hit;
}

// Refines the row found by HitRow to a column, walking the shown columns in drawing order. The
// spacing after a column counts to it, and a point right of the last column gives the last cell.
UIListWidget::Cell* UIListWidget::HitCell(Vec2 point, bool includeHeader) {
  Cell* own = HitRow(point, includeHeader);
  if (!own || type_ == kGrid) return own;
  Row& row = *own->row;
  float x = GetAbsolutePos().x;
  Cell* cell = own;
  for (int column : ShownColumns()) {
    cell = CellAt(row, column);
    x += columns_[column].width + columnSpacing_;
    if (point.x < x) break;
  }
  return cell;
}

// --- Loading and saving ------------------------------------------------------------------------

void UIListWidget::LoadBackground(int state, const std::string& file) {
  // The name is kept beside the image, because saving, copying and reloading all work from it.
  backgroundNames_[state] = file;
  if (file.empty()) {
    backgrounds_[state].Release();
  } else {
    backgrounds_[state].Load(file, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  }
}

bool UIListWidget::Init(const std::string& name, Vec2 position, Vec2 size) {
  const bool done = UIWidget::Init(name, position, size);
  ClearAll();
  Layout();
  return done;
}

bool UIListWidget::Load(const luaplus::LuaObject& table) {
  const bool loaded = UIWidget::Load(table);
  // Decided first, since later steps read different keys for tables and grids. Any value but
  // "grid" makes a table.
  type_ = ToLower(script::GetString(table, "ListType", "table")) == "grid" ? kGrid : kTable;
  textAlignment_ = ParseAlignment(script::GetString(table, "TextAlignmentType", "bottom"));
  for (int state = 0; state < kCellStateCount; ++state) {
    LoadBackground(state, script::GetString(table, kBackgroundKeys[state], ""));
  }
  rowSpacing_ = script::GetFloat(table, "RowSpacing", kDefaultSpacingPixels * g_screen.inverseHeight);
  columnSpacing_ = script::GetFloat(table, "ColumnSpacing", kDefaultSpacingPixels * g_screen.inverseWidth);
  dataFont_ = script::GetString(table, "DataFont", "");
  dataColour_ = ReadColour(table, "DataColor");

  flags_ = 0;
  // The bit is set when the key's value equals setWhen. The "Auto" keys are stored the other way
  // round: a missing "AutoRowHeight" counts as true, so kFixedRowHeight stays off.
  const auto flag = [&](const char* key, bool defaultValue, uint32_t bit, bool setWhen) {
    if (script::GetBool(table, key, defaultValue) == setWhen) flags_ |= bit;
  };
  flag("CanScrollVert", true, kCanScrollVert, true);
  flag("CanSort", true, kCanSort, true);
  flag("AutoRowHeight", true, kFixedRowHeight, false);
  flag("AutoColumnWidth", true, kFixedColumnWidth, false);
  flag("EnableMultiSelect", false, kMultiSelect, true);
  flag("HideControls", false, kHideControls, true);
  if (type_ == kGrid) flag("DisableText", false, kDisableText, true);
  // A grid with a fixed cell width works out its cells per line from the width, so the column
  // count is not read for it.
  if (type_ == kTable || !HasFlag(kFixedColumnWidth)) {
    int count = script::GetInt(table, "ColumnC", 1);
    // Limits how many columns a file can ask for, as each one also adds a cell to every table row.
    if (count > kMaxFileColumns) {
      LOG_BADDATA("List " << GetName() << ": \"ColumnC\" " << count << " is above "
                          << kMaxFileColumns << "; 1 taken");
      count = 1;
    }
    while (static_cast<int>(columns_.size()) < count) AddColumn(std::wstring());
  }
  if (type_ == kTable) {
    headerFont_ = script::GetString(table, "ColumnFont", "");
    headerColour_ = ReadColour(table, "ColumnColor");
    flag("ColumnHeaders", false, kColumnHeaders, true);
    flag("CanScrollHorz", false, kCanScrollHorz, true);
    flag("VariableHeight", false, kVariableHeight, true);
    flag("AllowReduceWidth", false, kAllowReduceWidth, true);
  }
  if (HasFlag(kCanScrollVert)) vertBarName_ = script::GetString(table, "VertScrollBar", "");
  if (HasFlag(kCanScrollHorz)) horzBarName_ = script::GetString(table, "HorzScrollBar", "");
  // Just the names are taken here; the next Update looks the bars up under the root widget.
  resolveBars_ = true;
  if (HasFlag(kFixedRowHeight)) rowHeight_ = script::GetFloat(table, "RowHeight", 0.0f);

  const auto readJustification = [&](Column& column, const std::string& hKey, const std::string& vKey) {
    const std::string h = script::GetString(table, hKey.c_str(), "");
    const std::string v = script::GetString(table, vKey.c_str(), "");
    // An absent key leaves the justification the column already has.
    if (!h.empty()) column.hJust = UITextBox::ParseHJust(h);
    if (!v.empty()) column.vJust = UITextBox::ParseVJust(v);
  };
  if (type_ == kGrid) {
    if (HasFlag(kFixedColumnWidth)) columns_.front().width = script::GetFloat(table, "ColumnWidth", 0.0f);
    readJustification(columns_.front(), "ColumnAlignH", "ColumnAlignV");
  } else {
    for (size_t k = 0; k < columns_.size(); ++k) {
      Column& column = columns_[k];
      if (HasFlag(kFixedColumnWidth)) column.width = script::GetFloat(table, Numbered("ColumnWidth", k).c_str(), 0.0f);
      readJustification(column, Numbered("ColumnAlignH", k), Numbered("ColumnAlignV", k));
      if (HasFlag(kColumnHeaders)) {
        // The title goes into the column record, from which the layout at the end fills a newly
        // made header row.
        column.title = Utf8ToWide(script::GetString(table, Numbered("ColumnTitle", k).c_str(), ""));
      }
    }
  }
  ApplyCellFonts();
  Layout();
  return loaded;
}

bool UIListWidget::SaveExtra(WriteLua& writer) const {
  const auto flag = [&](const char* key, bool on) { writer.WriteInt(key, on ? 1 : 0); };
  writer.WriteText("ListType", type_ == kGrid ? "grid" : "table");
  writer.WriteText("TextAlignmentType", kAlignmentNames[textAlignment_]);
  for (int state = 0; state < kCellStateCount; ++state) writer.WriteString(kBackgroundKeys[state], backgroundNames_[state]);
  writer.WriteFloat("RowSpacing", rowSpacing_);
  writer.WriteFloat("ColumnSpacing", columnSpacing_);
  if (!dataFont_.empty()) writer.WriteText("DataFont", dataFont_);
  writer.WriteVec4("DataColor", SavedColour(dataColour_));
  flag("CanScrollVert", HasFlag(kCanScrollVert));
  flag("CanSort", HasFlag(kCanSort));
  // Written the other way round from the flag, to mirror the reading in Load.
  flag("AutoRowHeight", !HasFlag(kFixedRowHeight));
  flag("EnableMultiSelect", HasFlag(kMultiSelect));
  flag("HideControls", HasFlag(kHideControls));
  if (type_ == kGrid) {
    flag("DisableText", HasFlag(kDisableText));
    // Load reads it for grids too: without it a grid's fixed cell width would not load back.
    flag("AutoColumnWidth", !HasFlag(kFixedColumnWidth));
  } else {
    if (!headerFont_.empty()) writer.WriteText("ColumnFont", headerFont_);
    writer.WriteVec4("ColumnColor", SavedColour(headerColour_));
    flag("ColumnHeaders", HasFlag(kColumnHeaders));
    flag("CanScrollHorz", HasFlag(kCanScrollHorz));
    flag("AutoColumnWidth", !HasFlag(kFixedColumnWidth));
    flag("VariableHeight", HasFlag(kVariableHeight));
    flag("AllowReduceWidth", HasFlag(kAllowReduceWidth));
  }
  writer.WriteInt("ColumnC", static_cast<int>(columns_.size()));
  // A bar that is bound gives its current name; otherwise the name from loading is written back,
  // so a bar that was not found is not lost on saving.
  if (HasFlag(kCanScrollVert)) writer.WriteText("VertScrollBar", vertBar_ ? vertBar_->GetName() : vertBarName_);
  if (HasFlag(kCanScrollHorz)) writer.WriteText("HorzScrollBar", horzBar_ ? horzBar_->GetName() : horzBarName_);
  if (HasFlag(kFixedRowHeight)) writer.WriteFloat("RowHeight", rowHeight_);
  const auto justification = [&](const Column& column, const std::string& hKey, const std::string& vKey) {
    writer.WriteText(hKey, UITextBox::GetHJustName(column.hJust));
    writer.WriteText(vKey, UITextBox::GetVJustName(column.vJust));
  };
  if (type_ == kGrid) {
    if (HasFlag(kFixedColumnWidth)) writer.WriteFloat("ColumnWidth", columns_.front().width);
    justification(columns_.front(), "ColumnAlignH", "ColumnAlignV");
    return true;
  }
  for (size_t k = 0; k < columns_.size(); ++k) {
    if (HasFlag(kColumnHeaders)) writer.WriteText(Numbered("ColumnTitle", k), WideToUtf8(GetColumnTitle(static_cast<int>(k))));
    if (HasFlag(kFixedColumnWidth)) writer.WriteFloat(Numbered("ColumnWidth", k), columns_[k].width);
    justification(columns_[k], Numbered("ColumnAlignH", k), Numbered("ColumnAlignV", k));
  }
  return true;
}

// --- Copies and refreshes ----------------------------------------------------------------------

std::unique_ptr<UIWidget> UIListWidget::Clone() const {
  auto copy = std::make_unique<UIListWidget>(GetParent(), NextCloneName(), type_, flags_);
  CopyTo(*copy);
  copy->textAlignment_ = textAlignment_;
  for (int state = 0; state < kCellStateCount; ++state) copy->LoadBackground(state, backgroundNames_[state]);
  copy->rowSpacing_ = rowSpacing_;
  copy->columnSpacing_ = columnSpacing_;
  copy->dataFont_ = dataFont_;
  copy->headerFont_ = headerFont_;
  copy->dataColour_ = dataColour_;
  copy->headerColour_ = headerColour_;
  copy->rowHeight_ = rowHeight_;
  copy->firstRow_ = firstRow_;
  copy->firstColumn_ = firstColumn_;
  copy->vertBarName_ = vertBarName_;
  copy->horzBarName_ = horzBarName_;
  copy->resolveBars_ = true;
  // Must come before the rows are copied: MakeRow creates as many cells as there are columns, and
  // the loop below pairs them with the source's cells by column.
  copy->columns_ = columns_;
  copy->compare_ = compare_;
  copy->compareData_ = compareData_;
  copy->click_ = click_;
  copy->clickData_ = clickData_;
  copy->beforeDraw_ = beforeDraw_;
  copy->beforeDrawData_ = beforeDrawData_;
  copy->afterDraw_ = afterDraw_;
  copy->afterDrawData_ = afterDrawData_;
  copy->clickCallback_ = clickCallback_;
  copy->beforeDrawCallback_ = beforeDrawCallback_;
  copy->afterDrawCallback_ = afterDrawCallback_;
  for (const auto& row : rows_) {
    // The rows are appended directly, header included, and not through AddRowFull, which would
    // sort them again and could change their order.
    std::unique_ptr<Row> rowCopy = copy->MakeRow(row->header);
    rowCopy->selected = row->selected;
    rowCopy->height = row->height;
    ForEachCell(*rowCopy, [&](Cell& target, int column) {
      const Cell& source = *CellAt(*row, column);
      copy->SetCellTextW(target, source.text);
      // Passing the size keeps one that was set by hand instead of going back to the image's own.
      copy->LoadCellImage(target, source.imageFile, source.imageSize);
      target.data = source.data;
      target.colour = source.colour;
      target.textBox.SetColour(source.colour);
      target.enabled = source.enabled;
      target.hJust = source.hJust;
      target.vJust = source.vJust;
      target.width = source.width;
    });
    copy->rows_.push_back(std::move(rowCopy));
  }
  copy->layoutPending_ = true;
  return copy;
}

void UIListWidget::ApplyCellFonts() {
  ForEachCell([this](Cell& cell, int) { cell.textBox.SetFont(CellFont(cell.row->header)); });
  layoutPending_ = true;
}

void UIListWidget::RefreshText() {
  UIWidget::RefreshText();
  ForEachCell([](Cell& cell, int) { cell.textBox.Refresh(); });
  layoutPending_ = true;
}

void UIListWidget::LoadImages() {
  UIWidget::LoadImages();
  for (int state = 0; state < kCellStateCount; ++state) LoadBackground(state, backgroundNames_[state]);
  // The current size is passed along, so an image reloaded from its file keeps the size it was
  // shown in.
  ForEachCell([this](Cell& cell, int) { LoadCellImage(cell, cell.imageFile, cell.imageSize); });
}

void UIListWidget::ApplyFont() {
  UIWidget::ApplyFont();
  ApplyCellFonts();
}

// --- Update ------------------------------------------------------------------------------------

bool UIListWidget::Update(float dt) {
  util::ProfileScope profile("UIListWidget_Tick");
  // Done before the bars are followed below, so a bar named in the file is bound and set in the
  // same update.
  if (resolveBars_) ResolveBars();
  if (!UIWidget::Update(dt)) return false;
  UpdateCellStates();
  for (UISprite& background : backgrounds_) background.UpdateFrame(dt);
  ForEachCell([dt](Cell& cell, int) { cell.image.UpdateFrame(dt); });
  FollowVertBar();
  FollowHorzBar();
  return true;
}

void UIListWidget::ResolveBars() {
  // Cleared first, so a name that is not found is not searched for again at every update.
  resolveBars_ = false;
  UIWidget* root = GetRoot();
  const auto bind = [](UIWidget* found, WidgetRef* bar) {
    *bar = ValueOf(found) ? found : nullptr;
  };
  if (HasFlag(kCanScrollHorz) && !horzBarName_.empty()) bind(root->FindSlider(horzBarName_), &horzBar_);
  if (HasFlag(kCanScrollVert) && !vertBarName_.empty()) bind(root->FindVerSlider(vertBarName_), &vertBar_);
  // The value -1 marks a bar as not yet set from the list; the next follow then moves the bar to
  // the list's position instead of scrolling the list.
  lastVert_ = lastHorz_ = -1.0f;
}

void UIListWidget::SetVertScrollBar(UIWidget* bar) {
  // Anything but a vertical slider that offers a value unbinds the bar, and the name is cleared
  // with it so that saving does not bring the old one back.
  const bool usable = bar && bar->GetType() == kKindVerSlider && ValueOf(bar);
  vertBar_ = usable ? bar : nullptr;
  vertBarName_ = usable ? bar->GetName() : std::string();
  // The next update sets the bar from the list.
  lastVert_ = -1.0f;
}

void UIListWidget::UpdateCellStates() {
  for (auto& row : rows_) {
    ForEachCell(*row, [&](Cell& cell, int) {
      // In a table the whole row lights up together; in a grid just the cell under the mouse does.
      const bool hovered = type_ == kTable ? row.get() == hoveredRow_ : &cell == hoveredCell_;
      // The order decides which state wins: disabled over selected, selected over hovered.
      if (!cell.enabled) {
        cell.state = kCellDisabled;
      } else if (row->selected >= 0) {
        cell.state = kCellSelected;
      } else {
        cell.state = hovered ? kCellHovered : kCellNormal;
      }
    });
  }
}

void UIListWidget::FollowVertBar() {
  ScrollBarValue* bar = ValueOf(vertBar_);
  if (!HasFlag(kCanScrollVert) || !bar) return;
  const float value = bar->GetValue();
  // The list follows a bar only when the bar has moved, so a position set by ScrollRows or
  // ScrollToEnd stands until then.
  if (value == lastVert_) return;
  // The number of steps the list can scroll. The visible count includes the header's band, so it
  // is added back: 20 rows with 6 bands visible and a header give 20 - 6 + 1 = 15.
  const int range = GetRowCount() - GetVisibleRowCount(firstRow_) + HeaderCount();
  if (lastVert_ == -1.0f) {
    bar->SetValue(range > 0 ? static_cast<float>(firstRow_) / static_cast<float>(range) : 0.0f);
  } else {
    // The bar picks a line (a grid's lines hold several cells each).
    ScrollRows(static_cast<int>(std::floor(value * static_cast<float>(range) + 0.5f)), true);
  }
  // This is the value read before the bar was set above. If setting it changed it, the next update
  // reads the new value and rounds it back to a line.
  lastVert_ = value;
}

void UIListWidget::FollowHorzBar() {
  ScrollBarValue* bar = ValueOf(horzBar_);
  if (type_ != kTable || !HasFlag(kCanScrollHorz) || !bar) return;
  const float value = bar->GetValue();
  if (value == lastHorz_) return;
  const int range = GetColumnCount() - GetVisibleColumnCount(firstColumn_);
  if (lastHorz_ == -1.0f) {
    bar->SetValue(range > 0 ? static_cast<float>(firstColumn_) / static_cast<float>(range) : 0.0f);
  } else {
    // Rounded as for lines: a value of 0.6 over a range of 2 gives column 1. The lower end is
    // clamped here because a negative range can occur.
    firstColumn_ = std::max(0, static_cast<int>(std::floor(value * static_cast<float>(range) + 0.5f)));
  }
  lastHorz_ = value;
}

// --- Input -------------------------------------------------------------------------------------

bool UIListWidget::OnMouseMove(Vec2 from, Vec2 to) {
  const bool handled = UIWidget::OnMouseMove(from, to);
  // The header is left out, so it never shows as hovered. A point that hits no row clears the
  // hover.
  hoveredCell_ = HitRow(to, false);
  hoveredRow_ = hoveredCell_ ? hoveredCell_->row : nullptr;
  return handled;
}

bool UIListWidget::OnButtonDown(Vec2 position, int button) {
  const bool handled = UIWidget::OnButtonDown(position, button);
  if (button == 0) {
    // Found again at the press, so the hover is right even when no mouse move came before it.
    hoveredCell_ = HitRow(position, false);
    hoveredRow_ = hoveredCell_ ? hoveredCell_->row : nullptr;
  }
  return handled;
}

bool UIListWidget::OnButtonUp(Vec2 position, int button) {
  if (!IsActive() || !IsVisible()) return false;
  const bool handled = UIWidget::OnButtonUp(position, button);
  Cell* cell = HitCell(position, false);
  if (!cell) return handled;
  // A disabled cell reports the click as not handled and changes no selection.
  if (!cell->enabled) return false;
  // Clearing first means that, without multiple selection, the toggle below ends with the clicked
  // row selected, even if it was selected before. With multiple selection a second click deselects
  // it.
  if (!HasFlag(kMultiSelect)) ClearSelection();
  Row& row = *cell->row;
  row.selected = row.selected < 0 ? 0 : -1;
  const bool selected = row.selected >= 0;
  if (click_ || clickCallback_) audio::BassAudio::Instance().PlaySound(kClickSound, 1.0f);
  // Both handlers receive the same cell, so when both are set the first one must leave that row in
  // the list.
  if (click_) click_(cell, selected, this, clickData_);
  if (clickCallback_) clickCallback_(cell, selected, this);
  return true;
}

// --- Drawing -----------------------------------------------------------------------------------

Vec2 UIListWidget::ToScreen(Vec2 point) const { return (point - GetRenderOrigin()) * GetRenderScale(); }

bool UIListWidget::Render(bool force) {
  util::ProfileScope profile("UIListWidget_Render");
  if (!UIWidget::Render(force)) return false;
  // Drawing uses the widths stored in the cells and the line count, which changes since the last
  // frame may have outdated.
  EnsureLayout();
  bool cutBelow = false;
  bool cutRight = false;
  if (type_ == kGrid) {
    DrawGrid(&cutBelow, &cutRight);
  } else {
    DrawTable(&cutBelow, &cutRight);
  }
  if (HasFlag(kHideControls)) ShowBars(cutBelow, cutRight);
  return true;
}

void UIListWidget::DrawTable(bool* cutBelow, bool* cutRight) {
  const Vec2 topLeft = GetAbsolutePos();
  const Vec2 size = GetSize();
  const std::vector<int> shown = ShownColumns();
  ForEachShownRow([&](Row& row, float y, float height) {
    // A row that would stick out at the bottom is left out completely and ends the drawing; the
    // flag tells ShowBars that something is hidden.
    if (y + height > topLeft.y + size.y + kFitTolerance) {
      *cutBelow = true;
      return false;
    }
    // The table's callbacks run once per row, around all its cells and with the list's full width;
    // a grid calls them for each cell with that cell's size.
    CallDrawCallbacks(true, row, Vec2(topLeft.x, y), Vec2(size.x, height));
    float x = topLeft.x;
    for (int column : shown) {
      Cell& cell = *CellAt(row, column);
      if (x + cell.width > topLeft.x + size.x + kFitTolerance) {
        *cutRight = true;
        break;
      }
      DrawCell(cell, Vec2(x, y), Vec2(cell.width, height));
      x += cell.width + columnSpacing_;
    }
    CallDrawCallbacks(false, row, Vec2(topLeft.x, y), Vec2(size.x, height));
    return true;
  });
}

void UIListWidget::DrawGrid(bool* cutBelow, bool* cutRight) {
  const Vec2 topLeft = GetAbsolutePos();
  const Vec2 size = GetSize();
  const float width = columns_.front().width;
  for (int line = firstRow_; line < lines_; ++line) {
    const float y = topLeft.y + static_cast<float>(line - firstRow_) * (rowHeight_ + rowSpacing_);
    if (y + rowHeight_ > topLeft.y + size.y + kFitTolerance) {
      *cutBelow = true;
      return;
    }
    for (int k = 0; k < columnsPerLine_; ++k) {
      const size_t index = static_cast<size_t>(line * columnsPerLine_ + k);
      // The last line may be partly filled.
      if (index >= rows_.size()) break;
      const Vec2 position(topLeft.x + static_cast<float>(k) * (width + columnSpacing_), y);
      if (position.x + width > topLeft.x + size.x + kFitTolerance) {
        *cutRight = true;
        break;
      }
      Row& row = *rows_[index];
      CallDrawCallbacks(true, row, position, Vec2(width, rowHeight_));
      DrawCell(row.cell, position, Vec2(width, rowHeight_));
      CallDrawCallbacks(false, row, position, Vec2(width, rowHeight_));
    }
  }
}

void UIListWidget::CallDrawCallbacks(bool before, Row& row, Vec2 position, Vec2 size) {
  const DrawFunction function = before ? beforeDraw_ : afterDraw_;
  const DrawCallback& callback = before ? beforeDrawCallback_ : afterDrawCallback_;
  // The plain function runs before the callback object, each if it is set, and both get the same
  // row and rectangle.
  if (function) function(&row, position, size, this, before ? beforeDrawData_ : afterDrawData_);
  if (callback) callback(&row, position, size, this);
}

void UIListWidget::DrawCell(Cell& cell, Vec2 position, Vec2 size) {
  const float scale = GetRenderScale();
  const Vec2 border = cell.textBox.GetMargins();
  UISprite& background = backgrounds_[cell.state];
  if (background.HasImage()) {
    // The background reaches beyond the cell by the text margins on every side, so it is enlarged
    // by twice the margin and moved back by one.
    background.SetTransform(ToScreen(position - border), (size + border * 2.0f) * scale, 0.0f, GetColor());
    background.Render();
  }
  Vec2 textPosition = position;
  Vec2 textSize = size;
  if (cell.image.HasImage()) {
    const Vec2 image = cell.imageSize;
    const int hJust = cell.textBox.GetHJust();
    const int vJust = cell.textBox.GetVJust();
    Vec2 at;
    // The image takes its strip of the cell and the text gets the rest. In a cell of 0.3 by 0.1
    // with an image of 0.08 by 0.06 and the text on the right, centred vertically, the image sits
    // 0.02 down and the text starts at 0.08 with a width of 0.22.
    switch (textAlignment_) {
      case kTextRight:  // the text right of the image
        at = Vec2(position.x, Place(position.y, size.y, image.y, vJust));
        textPosition.x += image.x;
        textSize.x -= image.x;
        break;
      case kTextLeft:
        at = Vec2(position.x + size.x - image.x, Place(position.y, size.y, image.y, vJust));
        textSize.x -= image.x;
        break;
      case kTextBottom:  // the text below the image
        at = Vec2(Place(position.x, size.x, image.x, hJust), position.y);
        textPosition.y += image.y;
        textSize.y -= image.y;
        break;
      case kTextTop:
        at = Vec2(Place(position.x, size.x, image.x, hJust), position.y + size.y - image.y);
        textSize.y -= image.y;
        break;
    }
    cell.image.SetTransform(ToScreen(at), image * scale, 0.0f, GetColor());
    cell.image.Render();
  }
  if (type_ == kGrid && HasFlag(kDisableText)) return;
  // An image as wide as the cell would leave the text a width of 0 or less.
  textSize.x = std::max(textSize.x, kMinTextWidth);
  // Taken from the cell at each draw, so a colour set by a callback before drawing shows in the
  // same frame.
  cell.textBox.SetColour(cell.colour);
  cell.textBox.SetRect(textPosition, textSize);
  cell.textBox.Render(GetRenderOrigin(), scale);
}

void UIListWidget::ShowBars(bool cutBelow, bool cutRight) {
  // A scrolled list keeps its bar even when nothing is cut off at the end; without it there would
  // be no way back by the bar.
  if (vertBar_) vertBar_->SetVisible(cutBelow || firstRow_ > 0);
  if (horzBar_) horzBar_->SetVisible(cutRight || firstColumn_ > 0);
}

}  // namespace ui
