#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "ui/ui_sprite.h"
#include "ui/text/ui_text_box.h"
#include "ui/ui_widget.h"

namespace ui {

class ScrollBarValue;

// A widget ("list") that draws rows of cells itself, without a widget per cell: each cell has a
// text, an optional image and a state background. A "table" has rows of one or more columns
// with an optional header row (row 0, the column titles); a "grid" lays its rows out as cells in
// lines of several columns, like an icon grid. Game code adds and fills the rows; a release on a
// cell toggles the selection of its row and is reported through the click callbacks. Two sliders
// of the panel, found by name, serve as scroll bars; a bar that is destroyed is forgotten.
//
// Rows and columns count from 0 and the header row is not counted. The layout (header row,
// measured widths and heights, lines) runs lazily: every change sets it pending, and drawing,
// hit tests and the count getters lay out first. Horizontal scrolling keeps column 0 in place
// and shows the columns from the first visible one after it.
//
// Main thread only.
class UIListWidget : public UIWidget {
 public:
  enum ListType { kTable = 0, kGrid = 1 };
  // Where a cell's text lies relative to its image.
  enum TextAlignment { kTextRight = 0, kTextLeft = 1, kTextBottom = 2, kTextTop = 3 };
  // Cell states, each with its background ("ItemBgOff", "ItemBgOver", "ItemBgSelected",
  // "ItemBgDisabled").
  enum CellState { kCellNormal = 0, kCellHovered = 1, kCellSelected = 2, kCellDisabled = 3 };
  static constexpr int kCellStateCount = 4;

  // Flag bits.
  static constexpr uint32_t kCanScrollVert = 0x1;
  static constexpr uint32_t kCanScrollHorz = 0x2;
  static constexpr uint32_t kColumnHeaders = 0x4;
  static constexpr uint32_t kCanSort = 0x8;
  static constexpr uint32_t kFixedColumnWidth = 0x10;
  static constexpr uint32_t kFixedRowHeight = 0x20;
  static constexpr uint32_t kDisableText = 0x100;
  static constexpr uint32_t kMultiSelect = 0x200;
  static constexpr uint32_t kVariableHeight = 0x400;
  static constexpr uint32_t kAllowReduceWidth = 0x800;
  static constexpr uint32_t kHideControls = 0x1000;
  // What the widget factory gives: CanScrollVert and CanSort.
  static constexpr uint32_t kDefaultFlags = kCanScrollVert | kCanSort;

  struct Row;

  struct Cell {
    Cell();
    Cell(const Cell&) = delete;
    Cell& operator=(const Cell&) = delete;

    std::wstring text;
    std::string imageFile;
    UISprite image;
    // The size the image is drawn at.
    Vec2 imageSize;
    void* data = nullptr;
    uint32_t colour = 0xFFFFFFFFu;
    bool enabled = true;
    CellState state = kCellNormal;
    // −1: the column's.
    int hJust = -1;
    int vJust = -1;
    float width = 0.0f;
    Row* row = nullptr;
    UITextBox textBox;
  };

  struct Row {
    Row();
    Row(const Row&) = delete;
    Row& operator=(const Row&) = delete;

    // Column 0.
    Cell cell;
    bool header = false;
    // −1 not selected, else the selected column.
    int selected = -1;
    // Columns 1 and above (tables only).
    std::vector<std::unique_ptr<Cell>> cells;
    // With "VariableHeight".
    float height = 0.0f;
  };

  struct Column {
    // 0: automatic.
    float width = 0.0f;
    int hJust = UITextBox::kJustCentre;
    int vJust = UITextBox::kJustCentre;
    // The header cell's text whenever the header row is built.
    std::wstring title;
  };

  // Negative when a sorts before b.
  using CompareFunction = int (*)(const Row* a, const Row* b, UIListWidget* list, void* userData);
  using ClickFunction = void (*)(Cell* cell, bool selected, UIListWidget* list, void* userData);
  using ClickCallback = std::function<void(Cell* cell, bool selected, UIListWidget* list)>;
  // The row with its rectangle (screen units).
  using DrawFunction = void (*)(Row* row, Vec2 position, Vec2 size, UIListWidget* list, void* userData);
  using DrawCallback = std::function<void(Row* row, Vec2 position, Vec2 size, UIListWidget* list)>;

  // The text order of the rows' own cells (wide-string comparison): the default compare.
  static int CompareTexts(const Row* a, const Row* b, UIListWidget* list, void* userData);

  // The most columns a file may ask for: more than any screen could show side by side.
  static constexpr int kMaxFileColumns = 256;

  // One column, row spacing 5 pixels of the screen height, column spacing 5 of its width.
  explicit UIListWidget(UIWidget* parent = nullptr, const std::string& name = "",
                        ListType type = kTable, uint32_t flags = kDefaultFlags);
  ~UIListWidget() override;

  // The base Init, then ClearAll and a layout.
  bool Init(const std::string& name, Vec2 position, Vec2 size) override;
  // The base keys, then the list's (the flag word is cleared first), then a layout. A
  // "ColumnC" above kMaxFileColumns is refused with a BADDATA line and one column kept.
  bool Load(const luaplus::LuaObject& table) override;
  // Resolves the scroll bars when asked, runs the base update (false stops it), sets the cell
  // states, animates the images and follows the scroll bars.
  bool Update(float dt) override;
  // The base drawing, then the rows from the top: a header row first, then the rows (lines)
  // from the first visible one, as many as fit.
  bool Render(bool force) override;
  // The hovered cell follows the pointer.
  bool OnMouseMove(Vec2 from, Vec2 to) override;
  bool OnButtonDown(Vec2 position, int button) override;
  // A release on an enabled cell toggles its row's selection (without multi-select every other
  // row is deselected first) and calls the click callbacks, with the sound "button_press" when
  // one is set.
  bool OnButtonUp(Vec2 position, int button) override;
  void RefreshText() override;
  // Settings, columns, callbacks, scroll state and every row with its cells.
  std::unique_ptr<UIWidget> Clone() const override;
  void LoadImages() override;
  void ApplyFont() override;
  // The list's keys (the base's "Tip" is not written).
  bool SaveExtra(WriteLua& writer) const override;

  // --- Rows and columns ----------------------------------------------------------------------

  // AddRowFull with the text and no image.
  int AddTextItem(const std::string& text, int index);
  int AddRowW(const std::wstring& text, int index);
  // A new row: at that index (after the header; appended beyond the end), or for a negative
  // index before the first row it sorts before (with a compare function and "CanSort"), else at
  // the top. The image is loaded at the size given (its own size where a component is 0). The
  // new row's index.
  int AddRowFull(const std::wstring& text, const std::string& imageFile, Vec2 imageSize, int index);
  // Every row but the header row.
  void ClearRows();
  // Every row, every column but the first, and the scroll position.
  void ClearAll();
  // A column, with an empty cell in every table row; the title is the header cell's text.
  void AddColumn(const std::string& title);
  void AddColumn(const std::wstring& title);
  // Columns from 1 (column 0 stays).
  void RemoveColumn(int index);
  // The header cell's text; empty without a header row.
  std::wstring GetColumnTitle(int index) const;
  void SetColumnTitle(int index, const std::wstring& title);

  // Grid: a negative column takes row as the cell number, else row × columns per line + column.
  // Table: the row's own cell for column 0 (or negative), else that column's cell. Null out of
  // range.
  Cell* GetCell(int row, int column);
  void SetCellText(int row, int column, const std::string& text);
  void SetCellText(int row, int column, const std::wstring& text);
  void SetCellImage(int row, int column, const std::string& file, Vec2 size);
  UISprite* GetCellImage(int row, int column);
  void SetCellData(int row, int column, void* data);
  void* GetCellData(int row, int column);
  void SetCellColor(int row, int column, uint32_t argb);

  // Re-applies the font to every cell that is not a header cell.
  void SetDataFont(const std::string& name);
  // Every non-header cell whose colour is the old data colour (every one when forced) takes the
  // new one; nothing when unchanged and not forced.
  void SetDataColor(uint32_t argb, bool force);

  // The cell's row is selected at the cell's column, or deselected.
  void SetSelected(int row, int column, bool on);
  void ClearSelection();
  bool IsRowSelected(int row) const;

  // Lines in a grid, rows in a table.
  int GetRowCount();
  int GetColumnCount();
  // The rows (lines) that fit the widget's height from the first one given.
  int GetVisibleRowCount(int first);
  // The columns that fit the widget's width from the first one given.
  int GetVisibleColumnCount(int first);
  float GetRowHeight(int row);
  float GetColumnWidth(int column);
  int GetColumnsPerLine();

  // With "CanScrollVert": the first visible row becomes count (absolute) or moves by count, at
  // least 0.
  void ScrollRows(int count, bool absolute);
  // With "CanScrollVert": the smallest first row from which all the remaining rows are visible.
  void ScrollToEnd();
  // Inserts every row again as a negative index does (the header stays first); only with a
  // compare function, "CanSort" and at least two rows.
  void Resort();
  int GetFirstVisibleRow() const { return firstRow_; }
  int GetFirstVisibleColumn() const { return firstColumn_; }

  // All the bits are set.
  bool HasFlag(uint32_t bits) const { return (flags_ & bits) == bits; }
  uint32_t GetFlags() const { return flags_; }
  // Lays out at once.
  void SetFlags(uint32_t flags);
  // Only with a fixed row height and without "VariableHeight".
  void SetRowHeight(float height);

  // The row's own cell (in a grid: the cell) under the point, from the first visible row; the
  // header's only when asked. Null outside the widget.
  Cell* HitRow(Vec2 point, bool includeHeader);
  // The cell of the row under the point whose column band holds the point's x (the last drawn
  // one beyond them).
  Cell* HitCell(Vec2 point, bool includeHeader);

  // --- Callbacks (each optional; null or empty removes it) -----------------------------------

  void SetCompareFunction(CompareFunction compare, void* userData);
  void SetClickFunction(ClickFunction click, void* userData);
  void SetClickCallback(ClickCallback click) { clickCallback_ = std::move(click); }
  void SetBeforeDrawFunction(DrawFunction draw, void* userData);
  void SetAfterDrawFunction(DrawFunction draw, void* userData);
  void SetBeforeDrawCallback(DrawCallback draw) { beforeDrawCallback_ = std::move(draw); }
  void SetAfterDrawCallback(DrawCallback draw) { afterDrawCallback_ = std::move(draw); }

  // --- Settings ------------------------------------------------------------------------------

  ListType GetListType() const { return type_; }
  TextAlignment GetTextAlignment() const { return textAlignment_; }
  float GetRowSpacing() const { return rowSpacing_; }
  float GetColumnSpacing() const { return columnSpacing_; }
  // Empty: the widget's font.
  const std::string& GetDataFont() const { return dataFont_; }
  const std::string& GetHeaderFont() const { return headerFont_; }
  uint32_t GetDataColor() const { return dataColour_; }
  uint32_t GetHeaderColor() const { return headerColour_; }
  UIWidget* GetVertScrollBar() const { return vertBar_; }
  // A vertical slider of the same panel becomes the scroll bar, as "VertScrollBar" names one (its
  // name is kept for saving and cloning); null, or a widget that is no vertical slider, leaves
  // the list without one. Needs "CanScrollVert" to scroll.
  void SetVertScrollBar(UIWidget* bar);
  UIWidget* GetHorzScrollBar() const { return horzBar_; }
  Cell* GetHoveredCell() const { return hoveredCell_; }
  const Column& GetColumn(int index) const { return columns_[index]; }

 private:
  int HeaderCount() const;
  bool HasHeaderRow() const { return HeaderCount() > 0; }
  // The row record of a data row, or null.
  Row* DataRow(int row) const;
  int DataRowCount() const;
  // Calls visit(cell, column) for every cell of a row, column 0 first.
  template <typename Visit>
  static void ForEachCell(Row& row, Visit visit);
  // The same for every row.
  template <typename Visit>
  void ForEachCell(Visit visit);
  // Calls visit(row, top, height) for each table row drawn from the top (the header row, then
  // the rows from the first visible one) until visit answers false.
  template <typename Visit>
  void ForEachShownRow(Visit visit);
  // The cell of a row at a column (the own cell for 0), or null.
  static Cell* CellAt(Row& row, int column);

  std::unique_ptr<Row> MakeRow(bool header);
  // The font name of header or data cells (the widget's when none was given).
  std::string CellFont(bool header) const;
  // A new cell's font and colour.
  void SetUpCell(Cell& cell, bool header);
  // Every cell's font again.
  void ApplyCellFonts();
  void SetCellTextW(Cell& cell, const std::wstring& text);
  void LoadCellImage(Cell& cell, const std::string& file, Vec2 size);
  // Where a new row goes (in rows_) for the index AddRowFull was given.
  size_t PlaceFor(const Row& row, int index);
  void InsertSorted(std::vector<std::unique_ptr<Row>>& rows, size_t from, std::unique_ptr<Row> row);
  void ForgetHover(const Row* row);
  void LoadBackground(int state, const std::string& file);

  // --- Layout ---
  void EnsureLayout();
  void Layout();
  void LayOutHeaderRow();
  void MeasureCells();
  // The size a cell needs for its image and text in a box of that width and height (0: the
  // widget's).
  Vec2 MeasureCell(Cell& cell, float width, float height);
  void SpreadColumnWidths();
  void CountLines();
  int FitColumnsPerLine() const;
  // The height a drawn row takes (the row's own with "VariableHeight").
  float HeightOf(const Row& row) const;
  // The columns a table row shows, in drawing order: 0, then the first visible one (at least 1)
  // onwards.
  std::vector<int> ShownColumns() const;

  // --- Update ---
  void ResolveBars();
  void UpdateCellStates();
  void FollowVertBar();
  void FollowHorzBar();

  // --- Drawing ---
  void DrawCell(Cell& cell, Vec2 position, Vec2 size);
  void CallDrawCallbacks(bool before, Row& row, Vec2 position, Vec2 size);
  // Whether rows were cut off below and columns on the right.
  void DrawTable(bool* cutBelow, bool* cutRight);
  void DrawGrid(bool* cutBelow, bool* cutRight);
  void ShowBars(bool cutBelow, bool cutRight);
  Vec2 ToScreen(Vec2 point) const;

  ListType type_;
  TextAlignment textAlignment_ = kTextBottom;
  std::string backgroundNames_[kCellStateCount];
  UISprite backgrounds_[kCellStateCount];
  float rowSpacing_;
  float columnSpacing_;
  std::string dataFont_;
  std::string headerFont_;
  uint32_t dataColour_ = 0xFFFFFFFFu;
  uint32_t headerColour_ = 0xFFFFFFFFu;
  uint32_t flags_;
  float rowHeight_ = 0.0f;
  int columnsPerLine_ = 1;
  int lines_ = 0;
  int firstRow_ = 0;
  int firstColumn_ = 0;
  Cell* hoveredCell_ = nullptr;
  Row* hoveredRow_ = nullptr;
  std::string vertBarName_;
  std::string horzBarName_;
  // Sliders of the panel (with a ScrollBarValue): one that dies reads null.
  WidgetRef vertBar_;
  WidgetRef horzBar_;
  // −1: set the bar from the list on the next update.
  float lastVert_ = -1.0f;
  float lastHorz_ = -1.0f;
  bool resolveBars_ = false;
  bool layoutPending_ = true;
  std::vector<Column> columns_;
  std::vector<std::unique_ptr<Row>> rows_;
  CompareFunction compare_ = &CompareTexts;
  void* compareData_ = nullptr;
  ClickFunction click_ = nullptr;
  void* clickData_ = nullptr;
  DrawFunction beforeDraw_ = nullptr;
  void* beforeDrawData_ = nullptr;
  DrawFunction afterDraw_ = nullptr;
  void* afterDrawData_ = nullptr;
  ClickCallback clickCallback_;
  DrawCallback beforeDrawCallback_;
  DrawCallback afterDrawCallback_;
};

}  // namespace ui
