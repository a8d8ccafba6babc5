#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/vec.h"
#include "ui/widgets/scroll_bar_value.h"
#include "ui/widgets/ui_touch_scroll.h"
#include "ui/ui_widget.h"

namespace ui {

class UIScrollList;

// A widget that shows a grid of the caller's items through cells cloned from a template child
// (the "Sample") and scrolls it. The list never looks into an item: the fill callback binds an
// item to a cell widget whenever a cell starts to show it.
//
// Fixed cells (the common mode) keep visible rows × visible columns clones of the Sample and
// rebind them while scrolling; resizable cells ("ResizableHorz"/"ResizableVert") give every
// item in view its own cell, sized by the fill callback, and recycle cells through a pool.
//
// Scrolling runs through a queue of commands (wheel, buttons, game code, insertions, autoscroll)
// that jump or move at "ScrollSpeed" screen units per second. Scroll bars, step buttons and a
// touch scroll are found by name in the list's panel on the first update.
//
// Items are opaque pointers compared by identity; an owned item is freed by the deleter given
// with it. Callbacks receive (list, cell widget, item data, user data). Main thread only.
class UIScrollList : public UIWidget, public TouchScrollTarget {
 public:
  // The flag word ("CanScrollVert" … "Cyclic" in panel files).
  enum Flag : uint32_t {
    kCanScrollVert = 0x1,
    kCanScrollHorz = 0x2,
    kCanSort = 0x4,
    kUseMaxRowCount = 0x8,  // items fill columns top to bottom
    kSmoothScroll = 0x10,
    kHideControls = 0x20,
    kDisableControls = 0x40,
    kAutoVisColC = 0x80,
    kAutoVisRowC = 0x100,
    kUseMouseWheel = 0x200,
    kSelectOnMouseDown = 0x400,
    kResizableHorz = 0x800,
    kResizableVert = 0x1000,
    kCenterItemHorz = 0x2000,
    kCenterItemVert = 0x4000,
    kCyclic = 0x8000,
  };
  // What the widget factory makes: CanScrollVert, CanSort, SmoothScroll, UseMouseWheel.
  static constexpr uint32_t kFactoryFlags = 0x215;
  // The most cells shown at once, each a clone of the Sample: "VisColC" × "VisRowC" above it
  // are refused, and a grid fitted to the list's size keeps to it.
  static constexpr int kMaxVisibleCells = 1024;
  // The most columns ("ColC") or rows ("RowC") a file may ask for.
  static constexpr int kMaxLines = 65536;

  // Control slots.
  enum Control : int {
    kControlSample = 0,
    kControlHorzScrollBar = 1,
    kControlVertScrollBar = 2,
    kControlHorzNext = 3,
    kControlHorzPrev = 4,
    kControlVertNext = 5,
    kControlVertPrev = 6,
    kControlTouchScroll = 7,
  };
  static constexpr int kControlCount = 8;

  // Callback slots; slot 3 is never fired.
  enum CallbackSlot : int {
    kCallbackFill = 0,
    kCallbackSelect = 1,
    kCallbackDeselect = 2,
    kCallbackDraggedOut = 4,
  };
  static constexpr int kCallbackCount = 5;

  using ItemCallback = void (*)(UIScrollList* list, UIWidget* cell, void* data, void* userData);
  // True when a and b must swap.
  using SortFunction = bool (*)(void* a, void* b, void* userData);
  using ItemDeleter = void (*)(void* data);

  explicit UIScrollList(UIWidget* parent = nullptr, const std::string& name = "",
                        uint32_t flags = kFactoryFlags);
  // Frees the items it owns, its cell records, pool and commands; unbinds its step buttons and
  // detaches its touch scroll.
  ~UIScrollList() override;

  // --- Widget operations -----------------------------------------------------------------------

  // The base Init, then ClearItems.
  bool Init(const std::string& name, Vec2 position, Vec2 size) override;
  // The base keys, then the list's: the flag word starts from 0; a list that scrolls only one
  // way lays out along it; SmoothScroll is cleared when the renderer has no render targets.
  // Counts above kMaxLines or kMaxVisibleCells are refused with a BADDATA line (0: fitted).
  bool Load(const luaplus::LuaObject& table) override;
  // The cells are never written.
  bool Save(WriteLua& writer) const override;
  // Resolves the controls, then (while visible) sorts, measures, rebuilds, scrolls, lays out and
  // clips what is pending; then the base update. True while hidden.
  bool Update(float dt) override;
  void Unload() override;
  void CollectAssets(AssetCatalog& catalogue, bool hidden) const override;
  void LoadImages() override;
  void ApplyFont() override;
  bool OnMouseMove(Vec2 from, Vec2 to) override;
  bool OnButtonDown(Vec2 position, int button) override;
  bool OnButtonUp(Vec2 position, int button) override;
  bool OnWheel(int step, Vec2 position) override;
  // The settings and control names (resolved again from the clone's own panel); no items,
  // callbacks, sort function or autoscroll; spacing computed; wheel speed 1.
  std::unique_ptr<UIWidget> Clone() const override;
  // The list's keys; the base's "Tip" is not written.
  bool SaveExtra(WriteLua& writer) const override;

  // --- Items -----------------------------------------------------------------------------------

  // Inserts at index (appended when negative or past the end). With a deleter the list owns the
  // data and frees it with the deleter when it removes the item. Data already listed is
  // refused with a warning: false, nothing changes.
  bool AddItem(void* data, int index = -1, ItemDeleter deleter = nullptr);
  // AddItem of owned data, freed as a T. A refused duplicate is freed on return.
  template <typename T>
  bool AddOwnedItem(std::unique_ptr<T> data, int index = -1) {
    if (!AddItem(data.get(), index, [](void* owned) { delete static_cast<T*>(owned); })) return false;
    data.release();
    return true;
  }
  // Nothing for an index out of range; owned data is freed.
  void RemoveItem(int index);
  // Removes every item (freeing owned data), scrolls to the start, forgets hovered, selected and
  // pressed items and pending commands. Fixed cells stay, showing nothing.
  void ClearItems();
  // The item is filled again (and the list sorted again with CanSort).
  void RefreshItem(int index);
  int GetItemCount() const { return static_cast<int>(items_.size()); }
  // Null out of range.
  void* GetItemData(int index) const;
  // -1 when absent.
  int IndexOf(const void* data) const;
  // The cell widget showing the item, or null.
  UIWidget* GetItemCellWidget(int index) const;
  UIWidget* GetCellWidgetOf(const void* data) const;
  // Out of range is ignored.
  void SelectIndex(int index);
  // Data not in the list selects nothing, which deselects the current item.
  void SelectData(const void* data);
  // The selected item's data, or null.
  void* GetSelectedData() const;

  // Slots 0 to 4; a null function clears the slot.
  void SetCallback(int slot, ItemCallback callback, void* userData);
  void SetSortFunction(SortFunction function, void* userData);

  // --- Scrolling -------------------------------------------------------------------------------

  // Scrolls so that the item shows: the shorter way round in a cyclic list. Pending commands
  // are dropped. Instant when asked or without SmoothScroll.
  void ScrollToItem(int index, bool instant);
  void ScrollToData(const void* data, bool instant);
  // Targets that fraction (clamped to 0–1) on one axis and 0 on the other.
  void ScrollHorzTo(float fraction, bool instant);
  void ScrollVertTo(float fraction, bool instant);
  // One row or column; instant unless SmoothScroll. The step buttons call these.
  void ScrollNextRow();
  void ScrollPrevRow();
  void ScrollNextColumn();
  void ScrollPrevColumn();
  // Moves count columns (rows) on from the first visible one, back for a negative count.
  void QueueScrollColumns(int count, bool instant);
  void QueueScrollRows(int count, bool instant);
  // Scroll position, 0–1 per axis of the scroll range.
  Vec2 GetScrollPosition() const { return scrollPos_; }
  // The scroll position in columns across and rows down; 0 without cells.
  float GetScrollColumn() const;
  float GetScrollRow() const;
  float GetScrollSpeed() const override { return scrollSpeed_; }

  // For the touch scroll: screen units.
  Vec2 GetContentSize() const override { return contentSize_; }
  Vec2 GetScrollExtent() const override { return scrollRange_; }
  Vec2 GetViewSize() const override { return GetSize(); }
  bool IsCyclic() const override { return (flags_ & kCyclic) != 0; }
  // From the item of the first cell, one column on for a positive x velocity and one row on for
  // a positive y velocity (wrapping when cyclic, else clamped), scrolled to smoothly.
  void SnapToNearestItem(Vec2 velocity) override;

  // --- Flags and controls ----------------------------------------------------------------------

  uint32_t GetFlags() const { return flags_; }
  bool HasFlag(uint32_t bits) const { return (flags_ & bits) != 0; }
  // A change rebuilds the cells and measures the grid again.
  void SetFlag(uint32_t bits);
  void ClearFlag(uint32_t bits);
  // The widget bound to the slot, or null.
  UIWidget* GetControl(int slot) const;

  // --- Grid ------------------------------------------------------------------------------------

  // Item indices of the cells from the first visible one, column by column and row by row within
  // a column; -1 for a cell without an item unless onlyValid leaves those out.
  std::vector<int> GetVisibleIndices(bool onlyValid) const;
  // Appends the data of every shown item; the number appended.
  int CollectVisibleItems(std::vector<void*>& out) const;
  // Fixed cells: the screen position of the cell that shows the item (its centre with centre)
  // and whether the item lies wholly in view. An item out of view gives the nearest cell in view;
  // null or unknown data the list's centre. False without cells (position untouched).
  bool GetItemScreenPos(const void* data, bool centre, Vec2* position, Vec2* cellSize) const;

  // The counts of the last measure.
  int GetRowCount() const { return rows_; }
  int GetColumnCount() const { return columns_; }
  int GetVisibleRowCount() const { return visibleRows_; }
  int GetVisibleColumnCount() const { return visibleColumns_; }
  // The gap in use between cells and at the edges.
  Vec2 GetSpacing() const { return spacing_; }
  Vec2 GetCellSize() const { return cellSize_; }

  // -1 outside the grid; otherwise the index at that place (which may lie past the last item).
  int ColRowToIndex(int row, int col) const;
  // (0, 0) for an empty grid.
  void IndexToColRow(int index, int* col, int* row) const;
  // The index at a place wrapped into the grid; -1 for an empty grid.
  int CyclicIndex(int col, int row) const;
  // How many whole steps fit in the length (a quotient within 0.00001 of the next integer counts
  // as reaching it); 0 for a step of (nearly) 0.
  static int WholeSteps(float length, float step);

 private:
  struct Cell;
  struct Item {
    void* data = nullptr;
    ItemDeleter deleter = nullptr;  // set when the list owns the data
    bool needsFill = true;
    bool needsMeasure = true;
    Vec2 size;
    Vec2 pos;
    bool inView = false;
    Cell* cell = nullptr;  // resizable mode
  };
  struct Cell {
    UIWidget* widget = nullptr;  // a child of the list
    bool visible = false;
    Item* item = nullptr;
  };
  struct Command {
    int columnStep = 0;
    int rowStep = 0;
    Vec2 targetFraction;
    Vec2 targetOffset;
    Vec2 direction;  // per axis +1 or -1; 0 counts as +1 once prepared
    bool prepared = false;
    bool instant = false;
    bool autoscroll = false;
  };
  struct Callback {
    ItemCallback function = nullptr;
    void* userData = nullptr;
  };

  bool IsResizable() const { return HasFlag(kResizableHorz | kResizableVert); }
  bool ByRows() const { return !HasFlag(kUseMaxRowCount); }
  bool HasCellSize() const;
  bool HasCells() const;
  Vec2 Pitch() const { return cellSize_ + spacing_; }
  Vec2 ScrollOffset() const;
  // A place in the grid.
  struct Place {
    int col = 0;
    int row = 0;
  };
  // The place of the first visible cell.
  Place FirstCell() const;
  Place PlaceOf(int index) const;
  Vec2 ItemOffset(int index) const;
  void SetFlags(uint32_t flags);

  // Controls.
  void ResolveControls();
  void Bind(int slot, UIWidget* widget);
  void BindSample(UIWidget* sample);
  void StepForSlot(int slot);
  ScrollBarValue* Bar(int slot) const;
  UIScrollListTouch* Touch() const;
  void ShowControls();

  // Items and cells.
  Item* FindItem(const void* data) const;
  Cell* FindCell(const Item* item) const;
  Cell* HitCell(Vec2 point) const;
  void Fire(int slot, Item* item, UIWidget* cell);
  void FireForShownItem(int slot, Item* item);
  void Select(Item* item);
  void ForgetItem(const Item* item);
  static void FreeData(Item& item);
  // Keeps the view on the same items when an item appears or disappears at index.
  void KeepViewSteady(int index, float sign);
  void Sort();

  // Measuring, cells and layout.
  void MeasureItem(Item& item);
  void ComputeLineSizes();
  void ComputeContentSize();
  int FitResizableCount();
  void MeasureGrid();
  void DestroyCell(size_t index);
  void RebuildCells();
  void ReleaseCell(Item& item);
  Cell* AcquireCell(Item& item);
  bool Layout();
  void LayoutFixed();
  void LayoutResizable();
  void PlaceResizableItems();
  void FillResizableCell(Item& item);
  void ClipCells();

  // Commands.
  void QueueStep(int columnStep, int rowStep, bool instant, bool autoscroll);
  void QueuePosition(Vec2 targetOffset, Vec2 direction, bool instant);
  void QueueFraction(Vec2 fraction, bool instant);
  bool Prepare(Command& command) const;
  void StepCommand(float dt);
  void FollowControls();
  void UpdateAutoscroll(float dt);
  bool MoveScroll(float dt);
  void PushPosition();

  uint32_t flags_;
  int columnSetting_ = 0;   // "ColC"
  int rowSetting_ = 0;      // "RowC"
  int visibleColumnSetting_ = 0;
  int visibleRowSetting_ = 0;
  float scrollSpeed_ = 0.2f;
  int wheelSpeed_ = 1;
  float autoscrollTime_ = -1.0f;
  Vec2 spacingSetting_{-1.0f, -1.0f};
  bool spacingGivenX_ = false;
  bool spacingGivenY_ = false;

  std::string controlNames_[kControlCount];
  // Other widgets of the panel: one that dies reads null.
  WidgetRef controls_[kControlCount];

  std::vector<std::unique_ptr<Item>> items_;
  std::vector<std::unique_ptr<Cell>> cells_;
  std::vector<std::unique_ptr<UIWidget>> pool_;  // detached resizable cell widgets
  std::unique_ptr<UIWidget> measuringClone_;
  std::deque<Command> commands_;
  Callback callbacks_[kCallbackCount];
  SortFunction sortFunction_ = nullptr;
  void* sortUserData_ = nullptr;

  Vec2 scrollPos_;
  int rows_ = 0;
  int columns_ = 0;
  int visibleRows_ = 0;
  int visibleColumns_ = 0;
  Vec2 cellSize_;
  Vec2 contentSize_;
  Vec2 scrollRange_;
  Vec2 spacing_;
  std::vector<float> columnWidths_;
  std::vector<float> rowHeights_;

  Item* hovered_ = nullptr;
  Item* selected_ = nullptr;
  Cell* pressedCell_ = nullptr;
  bool pressed_ = false;
  Vec2 pressPosition_;
  math::Counter autoscroll_{0.0f, -1.0f};

  bool rebuildPending_ = true;
  bool layoutPending_ = true;
  bool measurePending_ = false;
  bool lineSizesPending_ = false;
  bool sortPending_ = false;
  bool resolvePending_ = false;
  bool populated_ = false;
};

}  // namespace ui
