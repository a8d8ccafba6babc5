/*
 * Shows a list of items, known by their data pointers, as a grid of cell widgets cloned from one
 * Sample, and scrolls that grid by queued commands, scroll bars or a touch area. Changes to the
 * items and scroll requests raise pending flags or queue commands; Update works them off in a
 * fixed order: bind, sort, measure, rebuild, move, lay out, clip. The state shared by these stages
 * is scrollPos_, a fraction of scrollRange_ on each axis, from which the first cell is derived. A
 * fixed grid keeps one window of cells and refills it with other items, while a resizable one
 * gives an item in view a cell of its own and pools the cells that leave.
 */
#include "ui/widgets/ui_scroll_list.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/log.h"
#include "core/profile_run.h"
#include "graphics/graphics.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "ui/input/keyboard_manager.h"
#include "ui/ui_manager.h"

namespace ui {

namespace {

// One tolerance for lengths in screen units, scroll fractions and quotients of lengths. A cell
// size below it counts as no size, which holds back measuring and layout.
constexpr float kEpsilon = 0.00001f;
// While a touch scroll is bound, a release farther than 0.005 screen units from its press is a
// drag, not a click.
constexpr float kClickDistanceSquared = 0.000025f;

// Load starts from an empty flag word and sets bits from these rows, so a flag without a row is
// lost at the next Load.
struct FlagKey {
  const char* key;
  uint32_t bit;
  // Taken when the table lacks the key.
  bool byDefault;
};

// SaveExtra reaches the rows by index through kSavedFlagOrder, so a row added, removed or moved
// here needs the matching change there. The indices run from 0 to 15.
constexpr FlagKey kFlagKeys[] = {
    {"CanScrollVert", UIScrollList::kCanScrollVert, false},
    {"CanScrollHorz", UIScrollList::kCanScrollHorz, false},
    {"CanSort", UIScrollList::kCanSort, true},
    {"UseMaxRowCount", UIScrollList::kUseMaxRowCount, false},
    {"SmoothScroll", UIScrollList::kSmoothScroll, true},
    {"HideControls", UIScrollList::kHideControls, true},
    {"DisableControls", UIScrollList::kDisableControls, true},
    {"AutoVisColC", UIScrollList::kAutoVisColC, false},
    {"AutoVisRowC", UIScrollList::kAutoVisRowC, false},
    {"UseMouseWheel", UIScrollList::kUseMouseWheel, true},
    {"SelectOnMouseDown", UIScrollList::kSelectOnMouseDown, false},
    {"ResizableHorz", UIScrollList::kResizableHorz, false},
    {"ResizableVert", UIScrollList::kResizableVert, false},
    {"CenterItemHorz", UIScrollList::kCenterItemHorz, false},
    {"CenterItemVert", UIScrollList::kCenterItemVert, false},
    {"Cyclic", UIScrollList::kCyclic, false},
};
// Saved files name the vertical twin of each resizable and centring flag first.
constexpr int kSavedFlagOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 11, 14, 13, 15};

// The key of each control slot and the flag without which it is neither read nor bound.
struct ControlKey {
  const char* key;
  // 0 when the slot depends on no flag.
  uint32_t gate;
};

// Indexed by slot number, so the rows must stand in the order of the slot constants.
constexpr ControlKey kControlKeys[UIScrollList::kControlCount] = {
    {"Sample", 0},
    {"HorzScrollBar", UIScrollList::kCanScrollHorz},
    {"VertScrollBar", UIScrollList::kCanScrollVert},
    {"HorzNextBtn", UIScrollList::kCanScrollHorz},
    {"HorzPrevBtn", UIScrollList::kCanScrollHorz},
    {"VertNextBtn", UIScrollList::kCanScrollVert},
    {"VertPrevBtn", UIScrollList::kCanScrollVert},
    {"TouchScroll", 0},
};

// The axes of a Vec2, to run one rule over both.
constexpr float Vec2::*kAxes[] = {&Vec2::x, &Vec2::y};

// Relies on the four button slots being neighbours, from HorzNext to VertPrev; the destructor
// walks the same range.
bool IsStepSlot(int slot) {
  return slot >= UIScrollList::kControlHorzNext && slot <= UIScrollList::kControlVertPrev;
}

// Not (count + per − 1) / per, which overflows for counts or lines near INT_MAX.
int CeilDiv(int count, int per) { return count / per + (count % per != 0 ? 1 : 0); }

// A count key of a list; a value above the limit is refused and 0 (fitted) taken.
int GetBoundedCount(const luaplus::LuaObject& table, const char* key, int limit,
                    const std::string& list) {
  // A negative value passes unchanged: MeasureGrid asks for more than 0 and so fits it just like
  // 0.
  const int value = script::GetInt(table, key, 0);
  if (value <= limit) return value;
  LOG_BADDATA("Scroll list " << list << ": \"" << key << "\" " << value << " is above " << limit
                             << "; it is fitted to the list's size");
  return 0;
}

int ClampLine(int line, int count) { return std::max(0, std::min(line, count - 1)); }

// A cyclic position wrapped into 0–1 (exactly 1 stays).
float WrapFraction(float value) {
  // 1.25 becomes 0.25.
  if (value > 1.0f) return value - std::floor(value);
  // −0.25 becomes −0.25 + 1 = 0.75.
  if (value < 0.0f) return value + std::ceil(-value);
  return value;
}

float Sum(const std::vector<float>& values) {
  float total = 0.0f;
  for (float value : values) total += value;
  return total;
}

// A line that has no measured size yet counts as 0 long instead of reading past the end.
float At(const std::vector<float>& values, int index) {
  return index >= 0 && index < static_cast<int>(values.size()) ? values[index] : 0.0f;
}

// The first line (column or row) to show so that line shows, and the direction to get there
// (0 when the choice leaves it open). last is the last line counted as wholly shown.
int FirstLineShowing(int line, int first, int visible, int count, bool scrolls, bool cyclic,
                     float* direction) {
  // On a scrolling axis the far line may be only partly visible and isn't counted: first 2 with 5
  // visible gives last 5, or 6 without scrolling. The max keeps last from falling below first when
  // a single line is visible.
  const int last = std::max(first, first + visible - (scrolls ? 2 : 1));
  if (line >= first && line <= last) return first;
  if (!cyclic) return line > last ? first + (line - last) : line;
  const int forward = line > last ? line - last : line + count - last;
  const int backward = line < first ? first - line : first + count - line;
  if (forward < backward) {
    *direction = 1.0f;
    return first + (line - last);
  }
  *direction = -1.0f;
  return line;
}

}  // namespace

// The flags given here hold until Load replaces them with those of the table.
UIScrollList::UIScrollList(UIWidget* parent, const std::string& name, uint32_t flags)
    : UIWidget(parent, name), flags_(flags) {
  SetKind(kKindScrollList);
}

// Cuts the links that lead back here from widgets the list doesn't own, then frees the data of the
// items still in it.
UIScrollList::~UIScrollList() {
  // The buttons outlive the list in a panel that keeps them: their clicks must not reach it.
  for (int slot = kControlHorzNext; slot <= kControlVertPrev; ++slot) {
    if (controls_[slot]) controls_[slot]->SetEventCallback(kEventLmbRelease, nullptr);
  }
  // Bind made this list the touch area's target; the area may live longer than the list.
  if (UIScrollListTouch* touch = Touch()) touch->SetTargetList(nullptr);
  for (const auto& item : items_) FreeData(*item);
}

// --- Widget operations -----------------------------------------------------------------------

bool UIScrollList::Init(const std::string& name, Vec2 position, Vec2 size) {
  const bool ok = UIWidget::Init(name, position, size);
  // Items added before Init are dropped here and their data is freed.
  ClearItems();
  return ok;
}

// Stores settings and control names but looks up no widget. The lookup waits for the next Update
// and starts at the root, so siblings loaded after this list can still be found.
bool UIScrollList::Load(const luaplus::LuaObject& table) {
  const bool ok = UIWidget::Load(table);
  columnSetting_ = GetBoundedCount(table, "ColC", kMaxLines, GetName());
  rowSetting_ = GetBoundedCount(table, "RowC", kMaxLines, GetName());
  visibleColumnSetting_ = GetBoundedCount(table, "VisColC", kMaxVisibleCells, GetName());
  visibleRowSetting_ = GetBoundedCount(table, "VisRowC", kMaxVisibleCells, GetName());
  // Each count has passed its own limit, but the product is the number of cells to clone, and that
  // has to stay within the limit too.
  if (visibleColumnSetting_ * visibleRowSetting_ > kMaxVisibleCells) {
    LOG_BADDATA("Scroll list " << GetName() << ": \"VisColC\" " << visibleColumnSetting_
                               << " by \"VisRowC\" " << visibleRowSetting_ << " cells are above "
                               << kMaxVisibleCells << "; both are fitted to the list's size");
    visibleColumnSetting_ = visibleRowSetting_ = 0;
  }
  // Screen units per second; StepCommand divides it by the scroll range to get a fraction.
  scrollSpeed_ = script::GetFloat(table, "ScrollSpeed", 0.5f);
  wheelSpeed_ = script::GetInt(table, "MouseWheelSpeed", 1);
  // Zero or less turns autoscrolling off.
  autoscrollTime_ = script::GetFloat(table, "AutoscrollTime", -1.0f);
  spacingSetting_ = Vec2(script::GetFloat(table, "SpacingX", -1.0f), script::GetFloat(table, "SpacingY", -1.0f));
  // A missing key reads as −1 and means "fit the spacing". The test lies just below 0, so that a
  // spacing of 0 written in the table counts as given.
  spacingGivenX_ = spacingSetting_.x >= -kEpsilon;
  spacingGivenY_ = spacingSetting_.y >= -kEpsilon;
  if (spacingGivenX_) spacing_.x = spacingSetting_.x;
  if (spacingGivenY_) spacing_.y = spacingSetting_.y;

  uint32_t flags = 0;
  for (const FlagKey& flag : kFlagKeys) {
    if (script::GetBool(table, flag.key, flag.byDefault)) flags |= flag.bit;
  }
  // With a single scrolling axis that axis decides UseMaxRowCount, whatever the table says. With
  // both axes or neither, the loaded value stands.
  const uint32_t axes = flags & (kCanScrollVert | kCanScrollHorz);
  if (axes == kCanScrollVert) flags &= ~kUseMaxRowCount;
  if (axes == kCanScrollHorz) flags |= kUseMaxRowCount;
  Graphics* graphics = Graphics::Instance();
  // Without render targets the list moves by whole lines: steps become instant and FollowControls
  // rounds the values of the bars.
  if (graphics && !graphics->RenderTargetsSupported()) flags &= ~kSmoothScroll;
  SetFlags(flags);

  if (autoscrollTime_ > 0.0f) autoscroll_ = math::Counter(autoscrollTime_);
  for (int slot = 0; slot < kControlCount; ++slot) {
    const ControlKey& control = kControlKeys[slot];
    // Tests the flags set just above, so SetFlags has to run before this loop.
    if (control.gate && !HasFlag(control.gate)) continue;
    controlNames_[slot] = script::GetString(table, control.key, "");
  }
  resolvePending_ = true;
  return ok;
}

bool UIScrollList::Save(WriteLua& writer) const {
  // Cells are made from the Sample at run time: they leave the children while the base writes
  // them, and come back in their places.
  auto* self = const_cast<UIScrollList*>(this);
  // Taken before the cells leave, as it is the only record of the children's order.
  const std::vector<UIWidget*> children(begin(), end());
  for (const auto& cell : cells_) self->Remove(cell->widget, false);
  // The result is held back so that the children return even when the base fails to write.
  const bool saved = UIWidget::Save(writer);
  // Taking out the remaining children and pushing the whole snapshot back restores the old order;
  // adding only the cells would put them behind the others.
  for (UIWidget* child : children) self->Remove(child, false);
  for (UIWidget* child : children) self->PushBack(child);
  return saved;
}

// Writes the settings, not the counts and spacing MeasureGrid derived from them, so a fitted list
// is fitted anew after loading.
bool UIScrollList::SaveExtra(WriteLua& writer) const {
  writer.WriteInt("RowC", rowSetting_);
  writer.WriteInt("ColC", columnSetting_);
  writer.WriteInt("VisRowC", visibleRowSetting_);
  writer.WriteInt("VisColC", visibleColumnSetting_);
  writer.WriteFloat("ScrollSpeed", scrollSpeed_);
  writer.WriteInt("MouseWheelSpeed", wheelSpeed_);
  if (autoscrollTime_ > 0.0f) writer.WriteFloat("AutoscrollTime", autoscrollTime_);
  // A fitted spacing is left out, since its absence is what tells Load to fit it.
  if (spacingGivenX_) writer.WriteFloat("SpacingX", spacingSetting_.x);
  if (spacingGivenY_) writer.WriteFloat("SpacingY", spacingSetting_.y);
  const auto writeControl = [&](int slot) {
    // Before the controls are bound, or when one wasn't found, the loaded name is written, so
    // saving early doesn't lose it.
    writer.WriteText(kControlKeys[slot].key, controls_[slot] ? controls_[slot]->GetName() : controlNames_[slot]);
  };
  writeControl(kControlSample);
  if (HasFlag(kCanScrollVert)) {
    for (int slot : {kControlVertScrollBar, kControlVertNext, kControlVertPrev}) writeControl(slot);
  }
  if (HasFlag(kCanScrollHorz)) {
    for (int slot : {kControlHorzScrollBar, kControlHorzNext, kControlHorzPrev}) writeControl(slot);
  }
  writeControl(kControlTouchScroll);
  for (int index : kSavedFlagOrder) writer.WriteInt(kFlagKeys[index].key, HasFlag(kFlagKeys[index].bit) ? 1 : 0);
  return true;
}

// The copy gets the names of the controls, not the bound widgets, and looks them up on its first
// Update. Items are not handed over here: their data has one deleter call to come, and two lists
// would make it two.
std::unique_ptr<UIWidget> UIScrollList::Clone() const {
  auto copy = std::make_unique<UIScrollList>(GetParent(), NextCloneName(), flags_);
  CopyTo(*copy);
  copy->columnSetting_ = columnSetting_;
  copy->rowSetting_ = rowSetting_;
  copy->visibleColumnSetting_ = visibleColumnSetting_;
  copy->visibleRowSetting_ = visibleRowSetting_;
  copy->scrollSpeed_ = scrollSpeed_;
  copy->spacingSetting_ = spacingSetting_;
  for (int slot = 0; slot < kControlCount; ++slot) copy->controlNames_[slot] = controlNames_[slot];
  copy->resolvePending_ = true;
  return copy;
}

// The order of the stages matters. Sorting decides which item lies in which place, measuring sets
// the grid counts, rebuilding clones as many cells as they ask for, moving needs the measured
// range, and the layout needs the final position.
bool UIScrollList::Update(float dt) {
  util::ProfileScope profile("UIScrollList_Tick");
  // Stands before the visibility test, so a hidden list binds its controls too.
  if (resolvePending_) ResolveControls();
  // A hidden list keeps its pending flags and catches up once it is shown.
  if (!IsVisible()) return true;
  if (HasFlag(kCanSort) && sortPending_) Sort();
  if (IsResizable()) {
    for (const auto& item : items_) {
      // Item sizes must be known before MeasureGrid, which fits the columns or rows to them.
      if (item->needsMeasure) MeasureItem(*item);
    }
    if (lineSizesPending_) ComputeLineSizes();
  }
  // AddItem sets populated_, so a list that was never given an item is neither measured nor given
  // cells.
  if (measurePending_ && populated_) MeasureGrid();
  if (rebuildPending_ && populated_) RebuildCells();
  bool changed = MoveScroll(dt);
  // Layout stands on the left of the || because it must also run when the scroll position has
  // already changed.
  if (layoutPending_) changed = Layout() || changed;
  if (changed) ClipCells();
  return UIWidget::Update(dt);
}

// Cells are children, so the base reaches them; pooled cells are not.
void UIScrollList::Unload() {
  for (const auto& widget : pool_) widget->Unload();
  UIWidget::Unload();
}

// Pooled cells are reported as hidden whatever the state of the list, since they are not on
// screen.
void UIScrollList::CollectAssets(AssetCatalog& catalogue, bool hidden) const {
  for (const auto& widget : pool_) widget->CollectAssets(catalogue, true);
  UIWidget::CollectAssets(catalogue, hidden);
}

// AcquireCell hands pooled cells out again without loading anything, so their images are loaded
// along with those of the children.
void UIScrollList::LoadImages() {
  for (const auto& widget : pool_) widget->LoadImages();
  UIWidget::LoadImages();
}

// Without this a pooled cell would come back into view with the old font.
void UIScrollList::ApplyFont() {
  for (const auto& widget : pool_) widget->ApplyFont();
  UIWidget::ApplyFont();
}

// --- Pointer input ---------------------------------------------------------------------------

bool UIScrollList::OnButtonDown(Vec2 position, int button) {
  // Children see the press first. Their answer is only passed on: the list records the press
  // whether or not a child took it.
  const bool taken = UIWidget::OnButtonDown(position, button);
  if (!IsActive() || !IsVisible() || !HitTest(position)) return taken;
  pressedCell_ = HitCell(position);
  // Null when the press lands on empty space between the cells.
  hovered_ = pressedCell_ ? pressedCell_->item : nullptr;
  pressPosition_ = position;
  pressed_ = true;
  // Only the callback hears of this choice; selected_ stays as it was.
  if (HasFlag(kSelectOnMouseDown) && hovered_) Fire(kCallbackSelect, hovered_, pressedCell_->widget);
  return taken;
}

bool UIScrollList::OnMouseMove(Vec2 from, Vec2 to) {
  const bool taken = UIWidget::OnMouseMove(from, to);
  if (!IsActive() || !IsVisible()) return taken;
  const Cell* cell = HitCell(to);
  // A gap between cells gives no cell and leaves hovered_ alone. Reaching another cell ends the
  // press for the drag events below, but OnButtonUp judges a click by pressedCell_, so coming back
  // to the first cell still allows one.
  if (cell && cell->item != hovered_) {
    if (pressed_ && HasFlag(kSelectOnMouseDown) && hovered_) FireForShownItem(kCallbackDeselect, hovered_);
    pressed_ = false;
    hovered_ = cell->item;
  }
  if (pressed_ && !HitTest(to)) {
    if (hovered_) FireForShownItem(kCallbackDraggedOut, hovered_);
    UIScrollListTouch* touch = Touch();
    // The velocity is dropped only when a drag-out callback is set, so that the list doesn't glide
    // on under whatever that callback starts.
    if (touch && callbacks_[kCallbackDraggedOut].function) touch->ResetVelocity();
    pressed_ = false;
  }
  return taken;
}

bool UIScrollList::OnButtonUp(Vec2 position, int button) {
  // A release always ends the press; a hidden or inactive list only stops being pressed.
  const bool onList = IsActive() && IsVisible() && HitTest(position);
  // The short circuit keeps a release outside the list from the base.
  bool taken = onList && UIWidget::OnButtonUp(position, button);
  pressed_ = false;
  if (HasFlag(kSelectOnMouseDown)) {
    // Fires wherever the release happens, to pair with the select sent on the press. The item is
    // null if it was removed in between.
    if (pressedCell_ && pressedCell_->item) Fire(kCallbackDeselect, pressedCell_->item, pressedCell_->widget);
  } else if (onList) {
    Cell* cell = HitCell(position);
    const Vec2 moved = position - pressPosition_;
    // Compares squares and so needs no root: a move of 0.004 gives 0.000016 and is a click, one of
    // 0.006 gives 0.000036 and is a drag. Without a touch area the distance doesn't count.
    const bool click = !Touch() || Vec2::Dot(moved, moved) <= kClickDistanceSquared;
    // The click that chose a cell is the list's: the widgets under the list never see it.
    if (cell && cell == pressedCell_ && cell->item && click) {
      Select(cell->item);
      taken = true;
    }
  }
  // Cleared last, as both branches above read it.
  pressedCell_ = nullptr;
  return taken;
}

bool UIScrollList::OnWheel(int step, Vec2 position) {
  const bool taken = UIWidget::OnWheel(step, position);
  if (step == 0 || !HasFlag(kUseMouseWheel) || !IsEnabledInTree()) return taken;
  // When both axes scroll, holding Ctrl turns the wheel to the horizontal one.
  const bool horizontal = HasFlag(kCanScrollHorz) && (!HasFlag(kCanScrollVert) || input::IsCtrlDown());
  if (!horizontal && !HasFlag(kCanScrollVert)) return taken;
  // A positive step goes towards the start of the list.
  const int lines = step > 0 ? -wheelSpeed_ : wheelSpeed_;
  // Dropping the queued moves lets the wheel act at once, from the cell that is first now, instead
  // of waiting behind them.
  commands_.clear();
  QueueStep(horizontal ? lines : 0, horizontal ? 0 : lines, !HasFlag(kSmoothScroll), false);
  return taken;
}

// --- Items -----------------------------------------------------------------------------------

bool UIScrollList::AddItem(void* data, int index, ItemDeleter deleter) {
  // The data pointer is the item's identity for IndexOf, so it may appear once only. A refused
  // item stays the caller's: its deleter is not kept.
  if (FindItem(data)) {
    LOG_WARNING("Trying to add an existing item! Ignored.");
    return false;
  }
  const int count = GetItemCount();
  // Out-of-range positions append.
  if (index < 0 || index > count) index = count;
  auto item = std::make_unique<Item>();
  item->data = data;
  item->deleter = deleter;
  items_.insert(items_.begin() + index, std::move(item));
  KeepViewSteady(index, 1.0f);
  measurePending_ = layoutPending_ = true;
  // In a sorted list the given index holds only until the next sort.
  if (HasFlag(kCanSort)) sortPending_ = true;
  populated_ = true;
  return true;
}

void UIScrollList::RemoveItem(int index) {
  if (index < 0 || index >= GetItemCount()) return;
  Item& item = *items_[index];
  // A resizable cell returns to the pool while the item still knows it. Fixed cells stay in the
  // window and are given another item by the next layout.
  if (IsResizable()) ReleaseCell(item);
  KeepViewSteady(index, -1.0f);
  // Must come before the item is erased: cells, hovered_ and selected_ hold plain pointers to it.
  ForgetItem(&item);
  FreeData(item);
  items_.erase(items_.begin() + index);
  measurePending_ = layoutPending_ = true;
  if (HasFlag(kCanSort)) sortPending_ = true;
}

void UIScrollList::ClearItems() {
  for (const auto& item : items_) {
    if (IsResizable()) ReleaseCell(*item);
    ForgetItem(item.get());
    FreeData(*item);
  }
  items_.clear();
  scrollPos_ = Vec2();
  // A bound scroll bar would otherwise hand its old value back on the next update.
  PushPosition();
  hovered_ = selected_ = nullptr;
  pressedCell_ = nullptr;
  pressed_ = false;
  // Queued targets refer to the grid that has just been emptied.
  commands_.clear();
  measurePending_ = layoutPending_ = true;
}

// The fill callback runs at the next layout that shows the item; one out of view keeps the mark
// until then. In a resizable list the fill also gives the item its new size.
void UIScrollList::RefreshItem(int index) {
  if (index < 0 || index >= GetItemCount()) return;
  items_[index]->needsFill = true;
  layoutPending_ = true;
  if (HasFlag(kCanSort)) sortPending_ = true;
}

void* UIScrollList::GetItemData(int index) const {
  return index >= 0 && index < GetItemCount() ? items_[index]->data : nullptr;
}

// Searches from the front, so the cost grows with the list; −1 when nothing matches.
int UIScrollList::IndexOf(const void* data) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i]->data == data) return static_cast<int>(i);
  }
  return -1;
}

// Null for an item that has no visible cell at the moment.
UIWidget* UIScrollList::GetItemCellWidget(int index) const {
  if (index < 0 || index >= GetItemCount()) return nullptr;
  const Cell* cell = FindCell(items_[index].get());
  return cell ? cell->widget : nullptr;
}

UIWidget* UIScrollList::GetCellWidgetOf(const void* data) const { return GetItemCellWidget(IndexOf(data)); }

void UIScrollList::SelectIndex(int index) {
  if (index >= 0 && index < GetItemCount()) Select(items_[index].get());
}

// Data that is not in the list clears the selection, whereas SelectIndex ignores an index out of
// range.
void UIScrollList::SelectData(const void* data) { Select(FindItem(data)); }

void* UIScrollList::GetSelectedData() const { return selected_ ? selected_->data : nullptr; }

void UIScrollList::SetCallback(int slot, ItemCallback callback, void* userData) {
  if (slot >= 0 && slot < kCallbackCount) callbacks_[slot] = Callback{callback, userData};
}

// Doesn't sort by itself: adding, removing or refreshing an item asks for the next sort.
void UIScrollList::SetSortFunction(SortFunction function, void* userData) {
  sortFunction_ = function;
  sortUserData_ = userData;
}

UIScrollList::Item* UIScrollList::FindItem(const void* data) const {
  const int index = IndexOf(data);
  return index >= 0 ? items_[index].get() : nullptr;
}

UIScrollList::Cell* UIScrollList::FindCell(const Item* item) const {
  // Needed because ForgetItem leaves cells that are still visible but hold a null item, and a null
  // argument would match one of them.
  if (!item) return nullptr;
  for (const auto& cell : cells_) {
    if (cell->visible && cell->item == item) return cell.get();
  }
  return nullptr;
}

// Disabled cells are passed over; where cells overlap, the first in cell order wins.
UIScrollList::Cell* UIScrollList::HitCell(Vec2 point) const {
  for (const auto& cell : cells_) {
    if (cell->visible && cell->widget->IsEnabledInTree() && cell->widget->HitTest(point)) return cell.get();
  }
  return nullptr;
}

// The item must not be null, as its data goes to the callback.
void UIScrollList::Fire(int slot, Item* item, UIWidget* cell) {
  const Callback& callback = callbacks_[slot];
  if (callback.function) callback.function(this, cell, item->data, callback.userData);
}

// The callback is handed a cell widget, so an item scrolled out of view gets no event.
void UIScrollList::FireForShownItem(int slot, Item* item) {
  if (Cell* cell = FindCell(item)) Fire(slot, item, cell->widget);
}

// During the deselect callback selected_ is still the old item. Selecting the same item again
// sends another select without a deselect; null only clears the selection.
void UIScrollList::Select(Item* item) {
  if (selected_ && selected_ != item) FireForShownItem(kCallbackDeselect, selected_);
  selected_ = item;
  if (item) FireForShownItem(kCallbackSelect, item);
}

// Run before an item is destroyed. A fixed cell emptied here counts as changed at the next layout,
// so it is filled anew even if the same address is used again.
void UIScrollList::ForgetItem(const Item* item) {
  if (hovered_ == item) hovered_ = nullptr;
  if (selected_ == item) selected_ = nullptr;
  for (const auto& cell : cells_) {
    if (cell->item == item) cell->item = nullptr;
  }
}

// Clearing the deleter makes a second call do nothing. Data without a deleter remains the caller's
// to free.
void UIScrollList::FreeData(Item& item) {
  if (!item.deleter) return;
  item.deleter(item.data);
  item.deleter = nullptr;
}

// Shifts the view when an item is added (+1) or removed (−1) before the first shown column or row.
// In one column with row 5 first, adding at index 2 moves the offset by a cell height, adding at
// index 7 leaves it unchanged.
void UIScrollList::KeepViewSteady(int index, float sign) {
  if (!HasCellSize()) return;
  auto [col, row] = PlaceOf(index);
  const auto [col0, row0] = FirstCell();
  Vec2 offset = ScrollOffset();
  // The offset moves by the cell alone, not the pitch: the view stays nearly where it was.
  if (col < col0) offset.x += sign * cellSize_.x;
  if (row < row0) offset.y += sign * cellSize_.y;
  // Queued as an offset, not a fraction, because MeasureGrid changes the range before the command
  // runs. An offset of 1 in a range of 4 is 0.25; once the range has grown to 5, Prepare turns it
  // into 0.2.
  QueuePosition(offset, Vec2(), true);
}

void UIScrollList::Sort() {
  sortPending_ = false;
  const size_t count = items_.size();
  if (!sortFunction_ || count < 2) return;
  // A bubble sort: neighbours are swapped when the function returns true for them, and each pass
  // brings one more item to its final place at the end. The loop bounds alone end it, so a
  // function that contradicts itself gives an odd order but no endless run, where std::sort would
  // be undefined. 100 items take 4950 calls.
  for (size_t pass = 0; pass + 1 < count; ++pass) {
    for (size_t j = 0; j + 1 < count - pass; ++j) {
      if (sortFunction_(items_[j]->data, items_[j + 1]->data, sortUserData_)) std::swap(items_[j], items_[j + 1]);
    }
  }
  layoutPending_ = true;
  // Column widths and row heights depend on which items share a line.
  if (IsResizable()) measurePending_ = true;
}

// --- Flags and controls ----------------------------------------------------------------------

void UIScrollList::SetFlags(uint32_t flags) {
  // Setting the same flags again must not cost a rebuild of the cells.
  if (flags == flags_) return;
  flags_ = flags;
  rebuildPending_ = measurePending_ = true;
}

void UIScrollList::SetFlag(uint32_t bits) { SetFlags(flags_ | bits); }

void UIScrollList::ClearFlag(uint32_t bits) { SetFlags(flags_ & ~bits); }

UIWidget* UIScrollList::GetControl(int slot) const {
  return slot >= 0 && slot < kControlCount ? controls_[slot] : nullptr;
}

// Runs once for each time resolvePending_ is raised. A name that isn't found leaves the slot as it
// was and is not tried again on later updates.
void UIScrollList::ResolveControls() {
  resolvePending_ = false;
  UIWidget* root = GetRoot();
  for (int slot = 0; slot < kControlCount; ++slot) {
    const std::string& name = controlNames_[slot];
    const uint32_t gate = kControlKeys[slot].gate;
    if (name.empty() || (gate && !HasFlag(gate))) continue;
    UIWidget* found = nullptr;
    switch (slot) {
      case kControlHorzScrollBar: found = root->FindSlider(name); break;
      case kControlVertScrollBar: found = root->FindVerSlider(name); break;
      case kControlTouchScroll: found = root->FindWidgetOfKind(name, kKindTouchScroll); break;
      default: found = root->FindWidget(name); break;
    }
    if (found) Bind(slot, found);
  }
}

void UIScrollList::Bind(int slot, UIWidget* widget) {
  const bool bar = slot == kControlHorzScrollBar || slot == kControlVertScrollBar;
  // A widget of the wrong type is refused and the earlier binding stays.
  if (bar && !dynamic_cast<ScrollBarValue*>(widget)) return;
  UIScrollListTouch* touch = slot == kControlTouchScroll ? dynamic_cast<UIScrollListTouch*>(widget) : nullptr;
  if (slot == kControlTouchScroll && !touch) return;
  UIWidget* previous = controls_[slot];
  if (IsStepSlot(slot)) {
    // Cleared before the new callback is set, so binding the same button twice leaves it working.
    if (previous) previous->SetEventCallback(kEventLmbRelease, nullptr);
    // The button keeps a pointer to this list, which is why the destructor takes the callback off
    // again.
    widget->SetEventCallback(kEventLmbRelease, [this, slot](int, UIWidget*) { StepForSlot(slot); });
  }
  if (touch) {
    // Touch reads controls_, so the old area must be fetched before the slot is overwritten below.
    UIScrollListTouch* old = Touch();
    if (old && old != touch) old->SetTargetList(nullptr);
    touch->SetTargetList(this);
  }
  controls_[slot] = widget;
  if (slot == kControlSample) BindSample(widget);
}

void UIScrollList::BindSample(UIWidget* sample) {
  cellSize_ = sample->GetSize();
  // A separate copy for MeasureItem to fill and resize, so that measuring disturbs neither the
  // Sample nor a shown cell.
  measuringClone_ = sample->CloneTree();
  measurePending_ = true;
}

void UIScrollList::StepForSlot(int slot) {
  switch (slot) {
    case kControlHorzNext: ScrollNextColumn(); break;
    case kControlHorzPrev: ScrollPrevColumn(); break;
    case kControlVertNext: ScrollNextRow(); break;
    case kControlVertPrev: ScrollPrevRow(); break;
    default: break;
  }
}

ScrollBarValue* UIScrollList::Bar(int slot) const {
  UIWidget* widget = controls_[slot];
  return widget ? dynamic_cast<ScrollBarValue*>(widget) : nullptr;
}

// Null without a bound touch area. With one, ScrollOffset and MoveScroll let the position it
// reports run past the ends of the list.
UIScrollListTouch* UIScrollList::Touch() const {
  UIWidget* widget = controls_[kControlTouchScroll];
  return widget ? dynamic_cast<UIScrollListTouch*>(widget) : nullptr;
}

void UIScrollList::ShowControls() {
  const bool hide = HasFlag(kHideControls);
  // Without either flag the controls belong to the game code and are left alone.
  if (!hide && !HasFlag(kDisableControls)) return;
  // Hiding wins when both flags are set. The state is compared first, so a setter is called only
  // on a change.
  const auto apply = [hide](UIWidget* widget, bool on) {
    if (!widget) return;
    if (hide) {
      if (widget->IsVisible() != on) widget->SetVisible(on);
    } else if (widget->IsActive() != on) {
      widget->SetActive(on);
    }
  };
  struct AxisControls {
    float Vec2::*axis;
    int bar;
    int next;
    int previous;
  };
  const AxisControls axes[] = {
      {&Vec2::x, kControlHorzScrollBar, kControlHorzNext, kControlHorzPrev},
      {&Vec2::y, kControlVertScrollBar, kControlVertNext, kControlVertPrev},
  };
  for (const AxisControls& axis : axes) {
    // A range of zero means that the content fits. Otherwise the previous button goes off at
    // position 0 and the next button at position 1, each within the tolerance.
    const bool scrolls = scrollRange_.*axis.axis > kEpsilon;
    const float position = scrollPos_.*axis.axis;
    apply(controls_[axis.bar], scrolls);
    apply(controls_[axis.previous], scrolls && position > kEpsilon);
    apply(controls_[axis.next], scrolls && position < 1.0f - kEpsilon);
  }
}

// --- Grid arithmetic -------------------------------------------------------------------------

int UIScrollList::ColRowToIndex(int row, int col) const {
  // Note the order of the arguments: row first.
  if (row < 0 || col < 0 || col >= columns_ || row >= rows_) return -1;
  // With 3 columns filled by rows, row 2 and column 1 give 2 · 3 + 1 = 7. In an unfinished last
  // line the result can exceed the last item: 5 items in 3 columns give 5 for row 1, column 2.
  // Callers that read items_ have to check it.
  return ByRows() ? row * columns_ + col : col * rows_ + row;
}

// Undoes ColRowToIndex: 7 in 3 columns filled by rows is row 2, column 1. An empty grid gives 0, 0
// instead of dividing by zero.
void UIScrollList::IndexToColRow(int index, int* col, int* row) const {
  *col = *row = 0;
  if (rows_ == 0 || columns_ == 0) return;
  if (ByRows()) {
    *row = index / columns_;
    *col = index % columns_;
  } else {
    *col = index / rows_;
    *row = index % rows_;
  }
}

int UIScrollList::CyclicIndex(int col, int row) const {
  // An empty grid has nothing to wrap into.
  if (rows_ <= 0 || columns_ <= 0) return -1;
  // The remainder keeps the sign of the column: −1 % 4 is −1, and adding 4 gives column 3.
  col %= columns_;
  if (col < 0) col += columns_;
  row %= rows_;
  if (row < 0) row += rows_;
  return ColRowToIndex(row, col);
}

int UIScrollList::WholeSteps(float length, float step) {
  // A zero pitch would otherwise divide by zero.
  if (std::fabs(step) <= kEpsilon) return 0;
  const float quotient = length / step;
  const float up = std::ceil(quotient);
  // Rounding errors must not cost a line: a quotient of 2.999995 is within the tolerance of 3 and
  // gives 3, where cutting it off would give 2.
  if (std::fabs(quotient - up) <= kEpsilon) return math::TruncateToInt(up);
  return math::TruncateToInt(quotient);
}

bool UIScrollList::HasCellSize() const { return cellSize_.x >= kEpsilon && cellSize_.y >= kEpsilon; }

bool UIScrollList::HasCells() const {
  // Resizable cells come and go with the layout; a grid with items is enough there.
  return IsResizable() ? HasCellSize() && !items_.empty() : !cells_.empty();
}

// Turns the fraction into screen units: 0.25 of a range of 4 is 1. Negative offsets survive only
// with a touch area, which can pull the content past the start.
Vec2 UIScrollList::ScrollOffset() const {
  Vec2 offset = scrollRange_ * scrollPos_;
  if (!Touch()) {
    offset.x = std::max(0.0f, offset.x);
    offset.y = std::max(0.0f, offset.y);
  }
  return offset;
}

UIScrollList::Place UIScrollList::FirstCell() const {
  const Vec2 offset = ScrollOffset();
  const Vec2 pitch = Pitch();
  return Place{WholeSteps(offset.x, pitch.x), WholeSteps(offset.y, pitch.y)};
}

UIScrollList::Place UIScrollList::PlaceOf(int index) const {
  Place place;
  IndexToColRow(index, &place.col, &place.row);
  return place;
}

Vec2 UIScrollList::ItemOffset(int index) const {
  // An index outside the grid, such as the −1 of an empty one, maps to the start of the list.
  if (index < 0 || index >= rows_ * columns_) return Vec2();
  auto [col, row] = PlaceOf(index);
  const Vec2 pitch = Pitch();
  return Vec2(static_cast<float>(col) * pitch.x, static_cast<float>(row) * pitch.y);
}

std::vector<int> UIScrollList::GetVisibleIndices(bool onlyValid) const {
  std::vector<int> indices;
  if (IsResizable()) {
    // The resizable layout marks items rather than window places, so there are no empty entries
    // and onlyValid makes no difference.
    for (size_t i = 0; i < items_.size(); ++i) {
      if (items_[i]->inView) indices.push_back(static_cast<int>(i));
    }
    return indices;
  }
  for (const auto& cell : cells_) {
    // Without onlyValid a hidden or empty cell is reported as −1, which keeps the result aligned
    // with the cells.
    const int index = cell->visible && cell->item ? IndexOf(cell->item->data) : -1;
    if (index >= 0 || !onlyValid) indices.push_back(index);
  }
  return indices;
}

// Appends to out without clearing it; the result counts only the entries added here.
int UIScrollList::CollectVisibleItems(std::vector<void*>& out) const {
  int count = 0;
  for (const auto& cell : cells_) {
    if (!cell->visible || !cell->item) continue;
    out.push_back(cell->item->data);
    ++count;
  }
  return count;
}

bool UIScrollList::GetItemScreenPos(const void* data, bool centre, Vec2* position, Vec2* cellSize) const {
  // On this path the outputs stay untouched.
  if (cells_.empty() || IsResizable()) return false;
  const int index = data ? IndexOf(data) : -1;
  // Unknown data gives the centre of the list and false.
  if (index < 0) {
    *position = GetAbsolutePos() + GetSize() * 0.5f;
    return false;
  }
  auto [col, row] = PlaceOf(index);
  const auto [col0, row0] = FirstCell();
  const bool smooth = HasFlag(kSmoothScroll);
  // The extra line that smooth scrolling adds is only partly shown and so doesn't count as inside.
  // The max keeps the bounds in order, which std::clamp below requires.
  const int lastCol = std::max(col0, col0 + visibleColumns_ - 1 -
                                         (smooth && HasFlag(kCanScrollHorz) && visibleColumns_ < columns_ ? 1 : 0));
  const int lastRow = std::max(row0, row0 + visibleRows_ - 1 -
                                         (smooth && HasFlag(kCanScrollVert) && visibleRows_ < rows_ ? 1 : 0));
  // Judged before the clamping that follows: an item out of view returns false, but with the
  // position of the nearest cell.
  const bool inside = col >= col0 && col <= lastCol && row >= row0 && row <= lastRow;
  col = std::clamp(col, col0, lastCol);
  row = std::clamp(row, row0, lastRow);
  // Cells are stored column by column, as LayoutFixed walks them: with 4 visible rows, the cell
  // one column and two rows from the first is 1 · 4 + 2 = 6.
  const size_t cell = static_cast<size_t>((col - col0) * visibleRows_ + (row - row0));
  if (cell >= cells_.size()) return false;
  *position = cells_[cell]->widget->GetAbsolutePos();
  if (centre) *position += cellSize_ * 0.5f;
  // position must be given, cellSize may be null.
  if (cellSize) *cellSize = cellSize_;
  return inside;
}

void UIScrollList::SnapToNearestItem(Vec2 velocity) {
  // The item in the first cell is the starting point; without one there is nothing to snap to.
  if (cells_.empty() || !cells_.front()->item) return;
  auto [col, row] = PlaceOf(IndexOf(cells_.front()->item->data));
  if (velocity.x > 0.0f) ++col;
  if (velocity.y > 0.0f) ++row;
  const int index = HasFlag(kCyclic) ? CyclicIndex(col, row)
                                     : ColRowToIndex(ClampLine(row, rows_), ClampLine(col, columns_));
  ScrollToItem(index, false);
}

// --- Measuring -------------------------------------------------------------------------------

void UIScrollList::MeasureItem(Item& item) {
  const Callback& fill = callbacks_[kCallbackFill];
  if (measuringClone_ && fill.function) {
    // The previous item's fill may have resized the clone, so it goes back to the cell size first.
    measuringClone_->SetSize(cellSize_);
    // The ordinary fill callback runs here on a widget that isn't a shown cell, so it must not
    // rely on finding that widget in the list.
    fill.function(this, measuringClone_.get(), item.data, fill.userData);
    item.size = measuringClone_->GetSize();
  } else {
    item.size = cellSize_;
  }
  item.needsMeasure = false;
  lineSizesPending_ = true;
}

// A column becomes as wide as its widest item and a row as high as its tallest. Needs current grid
// counts, since PlaceOf depends on them.
void UIScrollList::ComputeLineSizes() {
  lineSizesPending_ = false;
  columnWidths_.assign(static_cast<size_t>(std::max(columns_, 0)), 0.0f);
  rowHeights_.assign(static_cast<size_t>(std::max(rows_, 0)), 0.0f);
  for (int k = 0; k < GetItemCount(); ++k) {
    auto [col, row] = PlaceOf(k);
    // Counts from an older measure may not cover items added since.
    if (col >= columns_ || row >= rows_) continue;
    columnWidths_[col] = std::max(columnWidths_[col], items_[k]->size.x);
    rowHeights_[row] = std::max(rowHeights_[row], items_[k]->size.y);
  }
  ComputeContentSize();
}

// There is a gap before, between and after the lines, hence one more gap than lines: 4 columns of
// 0.2 with a spacing of 0.05 take 0.8 + 0.25 = 1.05. A list 0.8 wide then scrolls over 0.25.
void UIScrollList::ComputeContentSize() {
  const float columns = static_cast<float>(columns_);
  const float rows = static_cast<float>(rows_);
  if (IsResizable()) {
    contentSize_ = Vec2(Sum(columnWidths_) + (columns + 1.0f) * spacing_.x, Sum(rowHeights_) + (rows + 1.0f) * spacing_.y);
  } else {
    contentSize_ = Vec2(columns * cellSize_.x + (columns + 1.0f) * spacing_.x,
                        rows * cellSize_.y + (rows + 1.0f) * spacing_.y);
  }
  if (HasFlag(kCyclic)) {
    // A cyclic list wraps instead of stopping with its last line at the edge, so it scrolls
    // through the whole content.
    scrollRange_ = contentSize_;
  } else {
    const Vec2 size = GetSize();
    scrollRange_ = Vec2(std::max(0.0f, contentSize_.x - size.x), std::max(0.0f, contentSize_.y - size.y));
  }
}

// Finds how many resizable items go side by side. Sizes 3, 3, 3, 5, 2 in a space of 10: the first
// three take 9, so the trial starts at 3; there the columns need 5 + 3 + 3 = 11, too much. With 2
// they need 5 + 5 = 10, and 2 is returned. Spacing is not counted.
int UIScrollList::FitResizableCount() {
  const bool byRows = ByRows();
  const auto primary = [byRows](const Item& item) { return byRows ? item.size.x : item.size.y; };
  const float available = byRows ? GetSize().x : GetSize().y;
  const int count = GetItemCount();
  // The first line alone sets the upper bound, because a count that it can't hold fails anyway.
  int fitting = 0;
  float leading = 0.0f;
  for (const auto& item : items_) {
    if (leading + primary(*item) >= available + kEpsilon) break;
    leading += primary(*item);
    ++fitting;
  }
  // Sizes met in a wider trial stay as lower bounds of the narrower ones.
  std::vector<float> sizes;
  for (int per = std::max(1, fitting); per > 1; --per) {
    if (static_cast<int>(sizes.size()) < per) sizes.resize(static_cast<size_t>(per), 0.0f);
    for (int k = 0; k < count; ++k) sizes[k % per] = std::max(sizes[k % per], primary(*items_[k]));
    bool fits = true;
    for (int first = 0; first < count && fits; first += per) {
      float running = 0.0f;
      for (int k = first; k < std::min(count, first + per); ++k) running += sizes[k - first];
      fits = running <= available + kEpsilon;
    }
    if (fits) return per;
  }
  // One item for each line is accepted even if it is larger than the list.
  return 1;
}

void UIScrollList::MeasureGrid() {
  // measurePending_ stays set, so the grid is measured once a Sample has given the cell size.
  if (!HasCellSize()) return;
  measurePending_ = false;
  layoutPending_ = true;
  const int count = GetItemCount();
  if (count == 0) {
    rows_ = columns_ = 0;
    // An empty list has nothing to scroll: its controls hide.
    contentSize_ = scrollRange_ = Vec2();
    return;
  }
  const Vec2 size = GetSize();
  // Without a setting, as many whole cells as fit, but at least one: a width of 1.0 with cells of
  // 0.3 gives 3.
  int visibleColumns = visibleColumnSetting_ > 0 ? visibleColumnSetting_ : std::max(1, WholeSteps(size.x, cellSize_.x));
  int visibleRows = visibleRowSetting_ > 0 ? visibleRowSetting_ : std::max(1, WholeSteps(size.y, cellSize_.y));
  // A Sample tiny beside the list would otherwise be cloned without end.
  visibleColumns = std::min(visibleColumns, kMaxVisibleCells);
  // visibleColumns is now between 1 and the limit, so the quotient is at least 1 and the product
  // of both counts stays within the limit.
  visibleRows = std::min(visibleRows, kMaxVisibleCells / visibleColumns);
  const bool byRows = ByRows();
  const int setting = byRows ? columnSetting_ : rowSetting_;
  // The number of items in one line, along the direction in which the grid is filled.
  int lines = setting > 0 ? setting : (byRows ? visibleColumns : visibleRows);
  if (IsResizable() && setting <= 0) {
    lines = FitResizableCount();
    (byRows ? visibleColumns : visibleRows) = lines;
  }
  // 10 items with 4 to a line need 3 lines, the last holding 2.
  const int across = CeilDiv(count, lines);
  lines = std::min(lines, count);
  columns_ = byRows ? lines : across;
  rows_ = byRows ? across : lines;
  // Fewer columns than would fit then share the free width, as the spacing below is divided by the
  // visible count.
  if (HasFlag(kAutoVisColC)) visibleColumns = std::min(visibleColumns, columns_);
  if (HasFlag(kAutoVisRowC)) visibleRows = std::min(visibleRows, rows_);

  // Stands after columns_ and rows_ are set, and before the spacing, which needs the sums of the
  // line sizes.
  if (IsResizable()) ComputeLineSizes();
  // Spreads the free width over the gaps: 3 cells of 0.3 in a width of 1.0 leave 0.1 for 4 gaps,
  // 0.025 each. More visible columns than fit make it negative: 4 such cells give −0.2 / 5 =
  // −0.04, and they overlap.
  if (!spacingGivenX_) {
    const float used = IsResizable() ? Sum(columnWidths_) : static_cast<float>(visibleColumns) * cellSize_.x;
    spacing_.x = HasFlag(kResizableHorz) && !byRows ? 0.0f : (size.x - used) / static_cast<float>(visibleColumns + 1);
  }
  if (!spacingGivenY_) {
    const float used = IsResizable() ? Sum(rowHeights_) : static_cast<float>(visibleRows) * cellSize_.y;
    spacing_.y = HasFlag(kResizableVert) && byRows ? 0.0f : (size.y - used) / static_cast<float>(visibleRows + 1);
  }
  // Added after the spacing is worked out, so that the extra line doesn't squeeze the gaps.
  if (HasFlag(kSmoothScroll)) {
    // The partly shown line at the far edge.
    if (HasFlag(kCanScrollHorz) && visibleColumns < columns_) ++visibleColumns;
    if (HasFlag(kCanScrollVert) && visibleRows < rows_) ++visibleRows;
  }
  // Needs the final spacing; the size computed along with the line sizes above still used the
  // earlier one.
  ComputeContentSize();
  // Cells are cloned again only when the window changes its shape; other changes just lay the old
  // cells out again.
  if (visibleColumns != visibleColumns_ || visibleRows != visibleRows_) rebuildPending_ = true;
  visibleColumns_ = visibleColumns;
  visibleRows_ = visibleRows;
}

// --- Cells and layout ------------------------------------------------------------------------

void UIScrollList::DestroyCell(size_t index) {
  Cell* cell = cells_[index].get();
  // The pointers to the cell go first, before it is erased. An item's back link is cleared only if
  // it leads to this very cell, since fixed cells set none.
  if (pressedCell_ == cell) pressedCell_ = nullptr;
  if (cell->item && cell->item->cell == cell) cell->item->cell = nullptr;
  RemoveChild(cell->widget, true);
  cells_.erase(cells_.begin() + static_cast<std::ptrdiff_t>(index));
}

void UIScrollList::RebuildCells() {
  rebuildPending_ = false;
  layoutPending_ = true;
  UIWidget* sample = controls_[kControlSample];
  // The Sample is only the pattern for the cells and isn't shown itself.
  if (sample) sample->SetVisible(false);
  // Resizable cells are made one by one during the layout, so none are cloned here.
  if (IsResizable()) {
    // Fixed cells left from before a flag change belong to no item.
    for (size_t i = cells_.size(); i-- > 0;) {
      // Walked from the end, because DestroyCell erases the entry it is given.
      const Cell* cell = cells_[i].get();
      if (!cell->item || cell->item->cell != cell) DestroyCell(i);
    }
    return;
  }
  while (!cells_.empty()) DestroyCell(cells_.size() - 1);
  if (!sample) return;
  const int count = visibleRows_ * visibleColumns_;
  for (int k = 0; k < count; ++k) {
    std::unique_ptr<UIWidget> widget = sample->CloneTree();
    // Hidden until the layout gives the cell an item.
    widget->SetVisible(false);
    // If the child is refused, the unique_ptr still owns the clone and destroys it.
    if (!AddChild(widget.get())) continue;
    auto cell = std::make_unique<Cell>();
    // Ownership passes to the widget tree only after AddChild has succeeded; the cell keeps a
    // plain pointer.
    cell->widget = widget.release();
    cells_.push_back(std::move(cell));
  }
}

// Takes a cell off its item and keeps the widget for AcquireCell, which spares a clone when
// another item scrolls into view.
void UIScrollList::ReleaseCell(Item& item) {
  Cell* cell = item.cell;
  if (!cell) return;
  item.cell = nullptr;
  if (pressedCell_ == cell) pressedCell_ = nullptr;
  const auto it = std::find_if(cells_.begin(), cells_.end(), [cell](const auto& entry) { return entry.get() == cell; });
  if (it == cells_.end()) return;
  // The pool takes ownership only if the tree has really let go of the widget; otherwise it would
  // have two owners.
  if (RemoveChild(cell->widget, false)) pool_.emplace_back(cell->widget);
  cells_.erase(it);
}

// Prefers a pooled widget to a new clone. A pooled one still shows its former item, so the caller
// has to fill it. Null without a Sample or when the child is refused.
UIScrollList::Cell* UIScrollList::AcquireCell(Item& item) {
  std::unique_ptr<UIWidget> widget;
  if (!pool_.empty()) {
    widget = std::move(pool_.back());
    pool_.pop_back();
  } else if (UIWidget* sample = controls_[kControlSample]) {
    widget = sample->CloneTree();
  }
  if (!widget || !AddChild(widget.get())) return nullptr;
  auto cell = std::make_unique<Cell>();
  cell->widget = widget.release();
  cell->item = &item;
  // Cell and item now point at each other; ReleaseCell and DestroyCell must undo both sides.
  item.cell = cell.get();
  cells_.push_back(std::move(cell));
  return item.cell;
}

// False means that nothing could be laid out yet; layoutPending_ then stays set and the next
// Update tries again.
bool UIScrollList::Layout() {
  if (!HasCellSize()) return false;
  if (IsResizable()) {
    LayoutResizable();
  } else if (cells_.empty()) {
    return false;
  } else {
    LayoutFixed();
  }
  layoutPending_ = false;
  return true;
}

void UIScrollList::LayoutFixed() {
  const Vec2 pitch = Pitch();
  const Vec2 offset = ScrollOffset();
  const auto [col0, row0] = FirstCell();
  // Shifts the first cell back by the part already scrolled out: with a pitch of 0.1 and an offset
  // of 0.25, column 2 starts at 0.2 − 0.25 = −0.05, plus the spacing.
  const Vec2 origin(static_cast<float>(col0) * pitch.x - offset.x + spacing_.x,
                    static_cast<float>(row0) * pitch.y - offset.y + spacing_.y);
  const Vec2 size = GetSize();
  const bool cyclic = HasFlag(kCyclic);
  size_t k = 0;
  // Column by column; GetItemScreenPos counts on this order of the cells.
  for (int i = 0; i < visibleColumns_; ++i) {
    for (int j = 0; j < visibleRows_ && k < cells_.size(); ++j) {
      Cell& cell = *cells_[k++];
      const int index = cyclic ? CyclicIndex(col0 + i, row0 + j) : ColRowToIndex(row0 + j, col0 + i);
      const Vec2 position = origin + Vec2(static_cast<float>(i) * pitch.x, static_cast<float>(j) * pitch.y);
      // A cell wholly outside the list gets no item and is hidden, so nothing is filled for it.
      const bool outside = position.x + cellSize_.x < kEpsilon || position.x > size.x - kEpsilon ||
                           position.y + cellSize_.y < kEpsilon || position.y > size.y - kEpsilon;
      // The index is −1 past the grid, or too high in an unfinished last line; both leave the cell
      // empty.
      Item* item = !outside && index >= 0 && index < GetItemCount() ? items_[index].get() : nullptr;
      const bool changed = item != cell.item;
      cell.item = item;
      cell.visible = item != nullptr;
      if (cell.widget->IsVisible() != cell.visible) cell.widget->SetVisible(cell.visible);
      cell.widget->SetPos(position);
      // The callback runs only for a new or refreshed item, so scrolling within one line just
      // moves the widgets.
      if (item && (changed || item->needsFill)) {
        // Cleared before the callback, so that a refresh requested inside it stays marked.
        item->needsFill = false;
        Fire(kCallbackFill, item, cell.widget);
      }
    }
  }
}

// Places the whole list before filling, so cells of items that left the view are in the pool by
// the time new ones are needed.
void UIScrollList::LayoutResizable() {
  PlaceResizableItems();
  for (const auto& item : items_) {
    if (item->inView) FillResizableCell(*item);
  }
}

void UIScrollList::PlaceResizableItems() {
  const int count = GetItemCount();
  if (count == 0 || rows_ == 0 || columns_ == 0) return;
  const Vec2 offset = ScrollOffset();
  const Vec2 size = GetSize();
  const bool byRows = ByRows();
  const bool cyclic = HasFlag(kCyclic);
  float x = spacing_.x;
  float y = spacing_.y;
  int k = 0;
  // The bound ends the walk even if a cyclic list never meets an item already in view.
  for (int placed = 0; placed <= 2 * count; ++placed) {
    Item& item = *items_[k];
    // A cyclic list goes round once more to fill the far edge, up to an item already shown.
    if (placed >= count && item.inView) break;
    auto [col, row] = PlaceOf(k);
    // In the first round k equals placed and each new line starts at the edge. In the repeat round
    // a scrolling axis runs on instead, so the repeated items follow the last ones.
    if (col == 0 && (k == placed || !HasFlag(kCanScrollHorz))) x = spacing_.x;
    if (row == 0 && (k == placed || !HasFlag(kCanScrollVert))) y = spacing_.y;
    const float width = At(columnWidths_, col);
    const float height = At(rowHeights_, row);
    item.pos = Vec2(x - offset.x, y - offset.y);
    // Tested with the item's own size and before centring moves it within its line.
    item.inView = !(item.pos.x + item.size.x < -kEpsilon || item.pos.x > size.x + kEpsilon ||
                    item.pos.y + item.size.y < -kEpsilon || item.pos.y > size.y + kEpsilon);
    // An item 0.2 wide in a column of 0.3 moves right by 0.05.
    if (HasFlag(kResizableHorz) && HasFlag(kCenterItemHorz)) item.pos.x += (width - item.size.x) * 0.5f;
    if (HasFlag(kResizableVert) && HasFlag(kCenterItemVert)) item.pos.y += (height - item.size.y) * 0.5f;
    if (!item.inView) ReleaseCell(item);
    if (byRows) {
      x += width + spacing_.x;
      if (col == columns_ - 1) y += height + spacing_.y;
    } else {
      y += height + spacing_.y;
      if (row == rows_ - 1) x += width + spacing_.x;
    }
    // A list that isn't cyclic ends after one round.
    if (++k == count) {
      if (!cyclic) break;
      k = 0;
    }
  }
}

void UIScrollList::FillResizableCell(Item& item) {
  if (!item.cell) {
    if (!AcquireCell(item)) return;
    // The widget is new or still shows another item.
    item.needsFill = true;
  }
  Cell& cell = *item.cell;
  cell.visible = true;
  cell.widget->SetPos(item.pos);
  if (!cell.widget->IsVisible()) cell.widget->SetVisible(true);
  if (!item.needsFill) return;
  // The size that measuring assumed. If the filled cell turns out different, the grid no longer
  // fits, and the flags below make the next Update measure again; this layout keeps the old
  // places.
  const Vec2 before = item.size;
  Fire(kCallbackFill, &item, cell.widget);
  item.size = cell.widget->GetSize();
  item.needsFill = false;
  const bool wider = std::fabs(item.size.x - before.x) > kEpsilon;
  const bool taller = std::fabs(item.size.y - before.y) > kEpsilon;
  if (taller || (wider && HasFlag(kResizableVert))) measurePending_ = true;
  // A change along one axis only, where the other isn't resizable, also renews the sums of the
  // line sizes.
  if ((wider && !taller && !HasFlag(kResizableVert)) || (taller && !wider && !HasFlag(kResizableHorz))) {
    lineSizesPending_ = true;
  }
}

void UIScrollList::ClipCells() {
  // Without smooth scrolling the list rests on whole lines, so there are no partly shown cells to
  // cut.
  if (!HasFlag(kSmoothScroll)) return;
  const Vec2 listMin = GetAbsolutePos();
  const Vec2 listMax = listMin + GetSize();
  // An edge is inside when it lies strictly between the list's edges widened by a hair.
  const auto inside = [](float edge, float min, float max) { return edge > min - kEpsilon && edge < max + kEpsilon; };
  for (const auto& cell : cells_) {
    if (!cell->visible) continue;
    UIWidget* widget = cell->widget;
    const Vec2 size = IsResizable() ? widget->GetSize() : cellSize_;
    const Vec2 min = widget->GetAbsolutePos();
    const Vec2 max = min + size;
    Vec2 start(0.0f, 0.0f);
    Vec2 end(1.0f, 1.0f);
    bool clipped = false;
    for (float Vec2::*axis : kAxes) {
      // Spares a division by zero; such an axis has nothing to cut.
      if (size.*axis < kEpsilon) continue;
      if (!inside(min.*axis, listMin.*axis, listMax.*axis)) {
        // The hidden share at the near side: a list starting at 0.2 and a cell from 0.1 to 0.3
        // give (0.2 − 0.1) / 0.2 = 0.5, so the cell shows from its middle on.
        start.*axis = std::clamp((listMin.*axis - min.*axis) / size.*axis, 0.0f, 1.0f);
        clipped = true;
      }
      if (!inside(max.*axis, listMin.*axis, listMax.*axis)) {
        // The same at the far side: a cell of size 0.2 ending at 0.9 in a list ending at 0.8 gives
        // 1 − 0.1 / 0.2 = 0.5.
        end.*axis = std::clamp(1.0f - (max.*axis - listMax.*axis) / size.*axis, 0.0f, 1.0f);
        clipped = true;
      }
    }
    // Also called for unclipped cells, to end the cache mode of an earlier clip.
    widget->SetCacheMode(clipped);
    if (clipped) widget->SetCacheRect(start, end);
  }
}

// --- Scrolling -------------------------------------------------------------------------------

void UIScrollList::ScrollToItem(int index, bool instant) {
  if (index < 0 || index >= GetItemCount()) return;
  // Measured now rather than in the next Update, so that an item added just before already has its
  // place in the grid.
  if (measurePending_ && populated_) MeasureGrid();
  auto [col, row] = PlaceOf(index);
  const auto [col0, row0] = FirstCell();
  const bool cyclic = HasFlag(kCyclic);
  Vec2 direction;
  // Each axis moves only as far as the item needs. A direction left at 0 is chosen later by
  // Prepare.
  const int firstCol = FirstLineShowing(col, col0, visibleColumns_, columns_, HasFlag(kCanScrollHorz), cyclic, &direction.x);
  const int firstRow = FirstLineShowing(row, row0, visibleRows_, rows_, HasFlag(kCanScrollVert), cyclic, &direction.y);
  const int target = cyclic ? CyclicIndex(firstCol, firstRow) : ColRowToIndex(firstRow, firstCol);
  // The new target replaces moves still queued.
  commands_.clear();
  QueuePosition(ItemOffset(target), direction, instant || !HasFlag(kSmoothScroll));
}

void UIScrollList::ScrollToData(const void* data, bool instant) { ScrollToItem(IndexOf(data), instant); }

void UIScrollList::ScrollHorzTo(float fraction, bool instant) { QueueFraction(Vec2(fraction, 0.0f), instant); }

void UIScrollList::ScrollVertTo(float fraction, bool instant) { QueueFraction(Vec2(0.0f, fraction), instant); }

// Added behind moves still queued, so quick clicks run one after another, each counted from the
// cell that is first when its turn comes.
void UIScrollList::ScrollNextRow() { QueueStep(0, 1, !HasFlag(kSmoothScroll), false); }

void UIScrollList::ScrollPrevRow() { QueueStep(0, -1, !HasFlag(kSmoothScroll), false); }

void UIScrollList::ScrollNextColumn() { QueueStep(1, 0, !HasFlag(kSmoothScroll), false); }

void UIScrollList::ScrollPrevColumn() { QueueStep(-1, 0, !HasFlag(kSmoothScroll), false); }

void UIScrollList::QueueScrollColumns(int count, bool instant) {
  // Zero must not be queued: Prepare would take a command without steps for a move to
  // targetOffset.
  if (count != 0) QueueStep(count, 0, instant, false);
}

void UIScrollList::QueueScrollRows(int count, bool instant) {
  if (count != 0) QueueStep(0, count, instant, false);
}

// Fractional while between two columns: an offset of 0.25 with a pitch of 0.1 gives 2.5.
float UIScrollList::GetScrollColumn() const {
  const float pitch = Pitch().x;
  return pitch > 0.0f ? ScrollOffset().x / pitch : 0.0f;
}

float UIScrollList::GetScrollRow() const {
  const float pitch = Pitch().y;
  return pitch > 0.0f ? ScrollOffset().y / pitch : 0.0f;
}

// Holds only the steps; Prepare works out the target when the command reaches the front of the
// queue.
void UIScrollList::QueueStep(int columnStep, int rowStep, bool instant, bool autoscroll) {
  Command command;
  command.columnStep = columnStep;
  command.rowStep = rowStep;
  command.instant = instant;
  command.autoscroll = autoscroll;
  commands_.push_back(command);
}

void UIScrollList::QueuePosition(Vec2 targetOffset, Vec2 direction, bool instant) {
  Command command;
  command.targetOffset = targetOffset;
  command.direction = direction;
  command.instant = instant;
  commands_.push_back(command);
}

// The target is already a fraction, so the command is marked as prepared and doesn't need any
// cells.
void UIScrollList::QueueFraction(Vec2 fraction, bool instant) {
  Command command;
  command.targetFraction = Vec2(std::clamp(fraction.x, 0.0f, 1.0f), std::clamp(fraction.y, 0.0f, 1.0f));
  for (float Vec2::*axis : kAxes) {
    command.direction.*axis = command.targetFraction.*axis >= scrollPos_.*axis ? 1.0f : -1.0f;
  }
  command.instant = instant;
  command.prepared = true;
  commands_.push_back(command);
}

bool UIScrollList::Prepare(Command& command) const {
  // The default target is the present position, so an axis with no range stays where it is.
  command.targetFraction = scrollPos_;
  if (!HasCells()) return false;
  if (command.columnStep == 0 && command.rowStep == 0) {
    for (float Vec2::*axis : kAxes) {
      if (command.direction.*axis != 0.0f) continue;
      const float range = scrollRange_.*axis;
      // A zero range counts as forward and is tested first, so nothing is divided by it.
      const bool forward = range <= 0.0f || scrollPos_.*axis < command.targetOffset.*axis / range;
      command.direction.*axis = forward ? 1.0f : -1.0f;
    }
  } else {
    const auto [col0, row0] = FirstCell();
    const int col = col0 + command.columnStep;
    const int row = row0 + command.rowStep;
    const bool cyclic = HasFlag(kCyclic);
    const int index = cyclic ? CyclicIndex(col, row) : ColRowToIndex(ClampLine(row, rows_), ClampLine(col, columns_));
    command.direction = Vec2(command.columnStep < 0 ? -1.0f : 1.0f, command.rowStep < 0 ? -1.0f : 1.0f);
    command.targetOffset = ItemOffset(index);
    // A step past the last line goes to the very end: in 10 columns with 8 first, a step of 3 asks
    // for 11, is clamped to 9 and then aims at the full range.
    if (!cyclic && command.columnStep > 0 && col > columns_ - 1) command.targetOffset.x = scrollRange_.x;
    if (!cyclic && command.rowStep > 0 && row > rows_ - 1) command.targetOffset.y = scrollRange_.y;
  }
  for (float Vec2::*axis : kAxes) {
    const float range = scrollRange_.*axis;
    // The last lines start beyond the range, because the list stops with its end at the edge. An
    // offset of 0.9 in a range of 0.6 is therefore cut from 1.5 to 1.
    if (range > 0.0f) command.targetFraction.*axis = std::clamp(command.targetOffset.*axis / range, 0.0f, 1.0f);
  }
  command.prepared = true;
  return true;
}

void UIScrollList::StepCommand(float dt) {
  // The share of the range covered in this tick: a speed of 0.5 over a range of 2 with dt 0.1
  // gives 0.025. An axis without range gets a tiny step, to avoid dividing by zero.
  const Vec2 step(scrollRange_.x > 0.0f ? scrollSpeed_ / scrollRange_.x * dt : kEpsilon * dt,
                  scrollRange_.y > 0.0f ? scrollSpeed_ / scrollRange_.y * dt : kEpsilon * dt);
  const bool cyclic = HasFlag(kCyclic);
  // Instant commands are worked off in one tick up to the first smooth one, which takes its step
  // and ends the loop.
  while (!commands_.empty()) {
    Command& command = commands_.front();
    // Copied, because pop_front destroys the command while this is still needed below.
    const bool instant = command.instant;
    // Without cells there is nowhere to go: the command ends where it is.
    if (!command.prepared && !Prepare(command)) {
      commands_.pop_front();
      if (instant) continue;
      break;
    }
    bool finished = true;
    for (float Vec2::*axis : kAxes) {
      const float position = scrollPos_.*axis;
      const float target = command.targetFraction.*axis;
      const bool forward = command.direction.*axis >= 0.0f;
      float candidate = forward ? position + step.*axis : position - step.*axis;
      // Lets a cyclic move cross the seam: 0.98 + 0.05 = 1.03 goes on at 0.03.
      if (cyclic) candidate = WrapFraction(candidate);
      // Requires the start to lie before the target. A forward move from 0.9 to 0.1 thus isn't
      // done at once: it wraps first and stops when it crosses 0.1.
      const bool passed = forward ? position <= target && candidate >= target : position >= target && candidate <= target;
      if (instant || passed || std::fabs(position - target) <= step.*axis) {
        scrollPos_.*axis = target;
      } else {
        scrollPos_.*axis = candidate;
        finished = false;
      }
    }
    if (finished) commands_.pop_front();
    // Bars and touch area must hear of the move, or FollowControls would read their old value once
    // the queue is empty and pull the list back.
    PushPosition();
    layoutPending_ = true;
    if (!instant) break;
  }
}

void UIScrollList::FollowControls() {
  bool changed = false;
  bool byBar = false;
  const Vec2 pitch = Pitch();
  struct AxisBar {
    float Vec2::*axis;
    int slot;
    uint32_t flag;
  };
  const AxisBar bars[] = {{&Vec2::y, kControlVertScrollBar, kCanScrollVert}, {&Vec2::x, kControlHorzScrollBar, kCanScrollHorz}};
  for (const AxisBar& bar : bars) {
    ScrollBarValue* control = Bar(bar.slot);
    if (!control || !HasFlag(bar.flag)) continue;
    float value = control->GetValue();
    // A control still holding the value the list gave it isn't a user's move.
    if (std::fabs(value - scrollPos_.*bar.axis) <= kEpsilon) continue;
    const float range = scrollRange_.*bar.axis;
    if (!HasFlag(kSmoothScroll) && range > 0.0f) {
      // Without smooth scrolling the list shows whole lines only.
      value = static_cast<float>(WholeSteps(range * value, pitch.*bar.axis)) * pitch.*bar.axis / range;
    }
    // Rounding may land on the line already shown, and then nothing has changed.
    if (value == scrollPos_.*bar.axis) continue;
    scrollPos_.*bar.axis = value;
    changed = byBar = true;
  }
  if (UIScrollListTouch* touch = Touch()) {
    // The area learns of the bar's move before it is read below; otherwise its old fraction would
    // undo that move.
    if (byBar) touch->SetScrollFraction(scrollPos_);
    const Vec2 fraction = touch->GetScrollFraction();
    for (const AxisBar& bar : bars) {
      if (!HasFlag(bar.flag) || std::fabs(fraction.*bar.axis - scrollPos_.*bar.axis) <= kEpsilon) continue;
      scrollPos_.*bar.axis = fraction.*bar.axis;
      // Keeps the bar in step, so that it doesn't count as moved on the next tick.
      if (ScrollBarValue* control = Bar(bar.slot)) control->SetValue(fraction.*bar.axis);
      changed = true;
    }
  }
  if (changed) layoutPending_ = true;
}

void UIScrollList::UpdateAutoscroll(float dt) {
  if (autoscrollTime_ <= 0.0f) return;
  // The list's own step doesn't restart the wait, so the interval runs on while it moves.
  const bool stepping = !commands_.empty() && commands_.front().autoscroll;
  // A pending layout is the sign that something has moved in this tick.
  if (!layoutPending_ || stepping) {
    autoscroll_.Update(dt);
  } else {
    // Any other movement starts the wait again.
    autoscroll_.remaining = autoscroll_.duration;
  }
  // No new step while the list still has a layout to do.
  if (layoutPending_ || !autoscroll_.IsDone()) return;
  autoscroll_.remaining = autoscroll_.duration;
  const bool instant = !HasFlag(kSmoothScroll);
  // When both axes can scroll, only the vertical one does so by itself.
  if (HasFlag(kCanScrollVert)) {
    QueueStep(0, 1, instant, true);
  } else if (HasFlag(kCanScrollHorz)) {
    QueueStep(1, 0, instant, true);
  }
}

bool UIScrollList::MoveScroll(float dt) {
  // Recorded before the clamp, so pulling an overshoot back also counts as a change and the cells
  // are clipped again.
  const Vec2 before = scrollPos_;
  for (float Vec2::*axis : kAxes) scrollPos_.*axis = std::clamp(scrollPos_.*axis, 0.0f, 1.0f);
  // Commands win: until the queue is empty, bars and touch area are not read.
  if (!commands_.empty()) {
    StepCommand(dt);
  } else {
    FollowControls();
  }
  UpdateAutoscroll(dt);
  // With a touch area a cyclic list wraps here, while any other may stay past its ends until the
  // next tick.
  if (!Touch()) {
    for (float Vec2::*axis : kAxes) scrollPos_.*axis = std::clamp(scrollPos_.*axis, 0.0f, 1.0f);
  } else if (HasFlag(kCyclic)) {
    for (float Vec2::*axis : kAxes) scrollPos_.*axis = WrapFraction(scrollPos_.*axis);
  }
  ShowControls();
  return scrollPos_.x != before.x || scrollPos_.y != before.y;
}

void UIScrollList::PushPosition() {
  if (ScrollBarValue* bar = Bar(kControlHorzScrollBar)) bar->SetValue(scrollPos_.x);
  if (ScrollBarValue* bar = Bar(kControlVertScrollBar)) bar->SetValue(scrollPos_.y);
  if (UIScrollListTouch* touch = Touch()) touch->SetScrollFraction(scrollPos_);
}

}  // namespace ui
