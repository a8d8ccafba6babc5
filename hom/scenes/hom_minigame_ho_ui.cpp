/*
 * Shows a game's find list through one widget form and keeps it in step with items still flying
 * towards it. LoadPanel looks the widgets up, then Setup picks a form and drops the references to
 * the other forms, so later calls choose their branch by which reference is still set. SetEntries
 * fills that form from the game's own entry array, and list cells and scroll items keep raw
 * pointers into it. While transitions run, a pending flag and a set of names make flying entries
 * count as unfound; Update ends that state by calling the game's InitUI for a fresh fill.
 */
#include "hom/scenes/hom_minigame_ho_ui.h"

#include <algorithm>
#include <cstdio>

#include "core/log.h"
#include "core/meta_factory.h"
#include "core/strman.h"
#include "core/string_utils.h"
#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_ui_factory.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/transitions/hom_find_list_positions.h"
#include "hom/transitions/hom_transition_manager.h"
#include "ui/fonts/font.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace hom {

namespace {

// Brackets each coloured run in the text form: mark, three-digit colour index, the entry's text,
// mark. FillText writes this sequence.
constexpr wchar_t kHOUIColourMark = 0x00A5;
// The leave button's "down" cursor.
constexpr int kHOUILeaveCursor = 4;
// The entry's kind tells what its untyped source pointer refers to: an ItemInfo for this value, a
// GroupInfo for the next. Every cast of source has to test the kind first.
constexpr int kHOUIItemEntry = 1;
constexpr int kHOUIGroupEntry = 2;
constexpr uint32_t kHOUIListLayoutFlags =
    ui::UIListWidget::kCanScrollVert | ui::UIListWidget::kCanSort | ui::UIListWidget::kFixedRowHeight;

// Names are compared without regard to case throughout, so records and entries may differ in
// capitals and still match.
bool HOUISameName(const std::string& a, const std::string& b) { return ToLower(a) == ToLower(b); }

// An absent parameter reads as -1 and so counts as off, just like an explicit 0; only a value
// above zero switches the option on.
bool HOUIOptionOn(const HOMMinigameBase& game, const char* key) { return game.GetParamFloat(key, -1.0f) > 0.0f; }

// Puts w in the top byte, then x, y and z. Clamping keeps a component from spilling into its
// neighbour's byte, and adding 0.5 rounds: 0.5 becomes 127.5 + 0.5 = 128, so (0.5, 0.5, 0.5, 1)
// packs to 0xFF808080.
uint32_t HOUIPackColour(const Vec4& colour) {
  const auto byte = [](float value) {
    return static_cast<uint32_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  return byte(colour.w) << 24 | byte(colour.x) << 16 | byte(colour.y) << 8 | byte(colour.z);
}

// The name an entry stands for: its item's or group's record name, else its own.
std::string HOUITargetName(const HOMMinigameListEntry& entry) {
  if (entry.source && entry.kind == kHOUIItemEntry) return static_cast<const ItemInfo*>(entry.source)->Name;
  if (entry.source && entry.kind == kHOUIGroupEntry) return static_cast<const GroupInfo*>(entry.source)->name;
  return entry.name;
}

// Builds the key with which the transition manager is asked about an entry. A group is identified
// by its record's name, an item by its record pointer, which stays null when the entry has no
// source.
FindListEntry HOUIFlightKey(const HOMMinigameListEntry& entry) {
  FindListEntry key;
  key.name = entry.name;
  if (entry.kind == kHOUIGroupEntry) {
    key.kind = FindListEntryKind::kGroup;
    if (entry.source) key.group = static_cast<const GroupInfo*>(entry.source)->name;
  } else if (entry.kind == kHOUIItemEntry) {
    key.record = static_cast<const ItemInfo*>(entry.source);
  }
  return key;
}

const HOMMinigameListEntry* HOUIEntryOf(void* data) { return static_cast<const HOMMinigameListEntry*>(data); }

// The found-item flights ask the running game's UI where its entry is.
class HOUIFindListPositions : public HOMFindListPositions {
 public:
  // A game without a UI answers false and leaves the position unwritten.
  bool GetEntryPosition(HOMMinigameBase& minigame, const std::string& entryName, Vec2* position) override {
    HOMMinigameUIBase* ui = minigame.GetUI();
    return ui && ui->GetEntryPosition(entryName, position);
  }
};

}  // namespace

// The listener is registered under this object's address, and the destructor sets a null handler
// under the same address so that a later arrival does not call into a destroyed UI.
HOMHOUI::HOMHOUI(HOMRoom* room, ui::UIWidget* panel) : HOMGenUI(room, panel) {
  HOMItemTransitionManager::Instance().finished.SetListener(this, &HOMHOUI::OnTransitionArrived, nullptr);
}

HOMHOUI::~HOMHOUI() { HOMItemTransitionManager::Instance().finished.SetListener(this, nullptr, nullptr); }

// The listener pointer is the object given to SetListener. RefillList is virtual, so a variant can
// answer an arrival in its own way.
void HOMHOUI::OnTransitionArrived(HOMItemTransition* /*transition*/, void* listener, void* /*userData*/) {
  static_cast<HOMHOUI*>(listener)->RefillList();
}

// The user data is the pointer Setup hands to SetCallback, and data is the entry address given to
// AddItem, so no lookup is needed to match a cell to its entry.
void HOMHOUI::OnScrollItemCreated(ui::UIScrollList* /*list*/, ui::UIWidget* cell, void* data, void* userData) {
  static_cast<HOMHOUI*>(userData)->SetupEntryWidget(cell, HOUIEntryOf(data));
}

// The cast is unchecked: whatever is stored through SetListWidget must really be a list widget.
// The same holds for the scroll list below.
ui::UIListWidget* HOMHOUI::GetListWidget() const { return static_cast<ui::UIListWidget*>(listWidget_.Get()); }

ui::UIScrollList* HOMHOUI::GetScrollList() const { return static_cast<ui::UIScrollList*>(scrollList_.Get()); }

bool HOMHOUI::LoadPanel() {
  HOMGenUI::LoadPanel();
  ui::UIWidget* panel = GetPanel();
  HOMSysOpt* options = HOMSysOpt::Instance();
  // Without a panel or options the widget references stay as they are, and the load still reports
  // success.
  if (!panel || !options) return true;
  listWidget_ = panel->FindList(options->GetHOListName());
  scrollList_ = panel->FindScrollList(options->GetHOScrollListName());
  textWidget_ = panel->FindWidget(options->GetHOTextName());
  leaveButton_ = panel->FindWidget(options->GetHOLeaveName());
  // The panel's own font is remembered before Setup can replace it, because Release puts it back.
  if (ui::UIListWidget* list = GetListWidget()) panelListFont_ = list->GetDataFont();
  if (ui::UIWidget* leave = GetLeaveButton()) leave->SetVisible(false);
  // The entries arrive localised; the widget must not look them up again.
  if (ui::UIWidget* text = GetTextWidget()) text->GetTextBox().SetLocalise(false);
  return true;
}

void HOMHOUI::Setup() {
  HOMGenUI::Setup();
  HOMMinigameBase* game = GetMinigame();
  // The button is handled before the test for a game, so that with no game it loses its callback
  // and is hidden instead of keeping an earlier state.
  if (ui::UIWidget* leave = GetLeaveButton()) {
    const bool shown = game && game->IsFullScreenPlayArea();
    leave->SetEventCallback(ui::UIWidget::kEventLmbRelease,
                            shown ? ui::UIWidget::EventCallback([this](int, ui::UIWidget*) { OnLeaveClicked(); })
                                  : ui::UIWidget::EventCallback());
    leave->SetVisible(shown);
  }
  if (!game) return;
  HOMSysOpt* options = HOMSysOpt::Instance();
  ui::UIListWidget* list = GetListWidget();
  ui::UIScrollList* scroll = GetScrollList();
  ui::UIWidget* text = GetTextWidget();

  // The scroll list has first claim, then the text widget, and the plain list takes what is left.
  // A form whose widget is missing from the panel cannot be chosen, whatever the parameters say.
  const bool useScroll = scroll && (ForcesScrollList() || HOUIOptionOn(*game, "UseScrollList"));
  bool useText = false;
  if (useScroll) {
    scroll->SetCallback(ui::UIScrollList::kCallbackFill, &HOMHOUI::OnScrollItemCreated, this);
    rebuildPending_ = true;
  } else if (text) {
    // "UseText" decides on its own. The options' default to text applies only if the variant
    // allows text and the game has not set "UseList".
    useText = HOUIOptionOn(*game, "UseText") ||
              (options && options->DefaultsToTextList() && AllowsTextList() && !HOUIOptionOn(*game, "UseList"));
  }
  if (useText) {
    text->SetTextW(std::wstring());
    // The size is taken before a fill can stretch the widget with FitText; FillText measures
    // against it and Release restores it.
    panelTextSize_ = text->GetSize();
    rebuildPending_ = true;
    separator_ = Utf8ToWide(game->GetParamString("TextSeparator", std::string()));
    // The game's separator comes first, then the one from the options, and a comma with a space
    // when there are no options.
    if (separator_.empty()) separator_ = options ? options->GetListSeparator() : L", ";
    listFont_ = game->GetParamString("Font", std::string());
    if (!listFont_.empty() && !HOUISameName(listFont_, panelListFont_)) text->SetFont(listFont_);
  }

  // Dropping a reference is what marks a form as unused, since SetEntries and the queries test the
  // references in turn. The contents are cleared first, while the widget can still be reached.
  if (useScroll || useText || !list) {
    if (list) list->ClearRows();
    listWidget_.Reset();
    if (!useScroll) {
      if (scroll) scroll->ClearItems();
      scrollList_.Reset();
    }
  } else {
    const int defaultColumns = options ? options->GetFindListDefault() : -1;
    // "ColumnC" overrides the options' default. A result of zero or less leaves the panel's own
    // column count alone.
    const int columns = static_cast<int>(game->GetParamFloat("ColumnC", static_cast<float>(defaultColumns)));
    // The count has to be read before SetColumnCount changes it. Where the options don't ask for
    // restoring, -1 stays and Release leaves the columns alone.
    if (options && options->RestoresListColumns()) panelColumns_ = list->GetColumnCount();
    if (columns > 0) SetColumnCount(*list, columns);
    if (list->GetColumnCount() < 1) LOG_ERROR("Error!! List widget for minigame UI does not have any valid columns!!");
    listFont_ = game->GetParamString("Font", std::string());
    if (!listFont_.empty() && !HOUISameName(listFont_, panelListFont_)) list->SetDataFont(listFont_);
    rebuildPending_ = true;
    if (scroll) scroll->ClearItems();
    scrollList_.Reset();
  }
  if (!useText) {
    if (text) text->SetTextW(std::wstring());
    textWidget_.Reset();
  }
  // When the options fit the text list to its widget, "ShowFound" is not read and the flag keeps
  // its value, false from the start.
  if (!options || !options->FitsTextList()) showFound_ = HOUIOptionOn(*game, "ShowFound");
  // Zero or less means no limit. The limit is applied by the scroll list and text fills, not by
  // the column list.
  maxListed_ = static_cast<int32_t>(game->GetParamFloat("MaxItemListC", 0.0f));
}

void HOMHOUI::SetColumnCount(ui::UIListWidget& list, int columns) {
  while (list.GetColumnCount() > columns && list.GetColumnCount() > 1) list.RemoveColumn(list.GetColumnCount() - 1);
  while (list.GetColumnCount() < columns) list.AddColumn(std::wstring());
}

void HOMHOUI::Release() {
  HOMGenUI::Release();
  if (ui::UIWidget* leave = GetLeaveButton()) {
    leave->SetEventCallback(ui::UIWidget::kEventLmbRelease, nullptr);
    leave->SetVisible(false);
  }
  // Items and cells point into the game's entries, so they are emptied here, before the game may
  // let go of those entries.
  if (ui::UIScrollList* scroll = GetScrollList()) scroll->ClearItems();
  if (ui::UIListWidget* list = GetListWidget()) {
    list->ClearRows();
    if (!panelListFont_.empty() && !listFont_.empty()) list->SetDataFont(panelListFont_);
    // A negative count means none was saved. The lower bound of one in the first loop keeps the
    // first column in place even if the panel started with none.
    if (panelColumns_ >= 0) {
      while (list->GetColumnCount() > std::max(panelColumns_, 1)) list->RemoveColumn(list->GetColumnCount() - 1);
      while (list->GetColumnCount() < panelColumns_) list->AddColumn(std::wstring());
    }
  }
  if (ui::UIWidget* text = GetTextWidget()) {
    text->SetTextW(std::wstring());
    text->SetSize(panelTextSize_);
  }
  namesInFlight_.clear();
}

void HOMHOUI::Update(float dt) {
  HOMGenUI::Update(dt);
  // Waits until no transition is active, so several overlapping flights end in a single refill
  // here.
  if (refillPending_ && !HOMItemTransitionManager::Instance().HasActive()) {
    // The flag and the names are reset before InitUI because the fill it starts reads both: with
    // the flag down, CountsAsFound returns the entry's real state, and landed entries can leave
    // the list.
    refillPending_ = false;
    namesInFlight_.clear();
    if (HOMMinigameBase* game = GetMinigame()) game->InitUI();
  }
  UpdateLeaveCursor();
  UpdateReselect(dt);
}

void HOMHOUI::RefillList() {
  // This runs on each arrival, so other items may still be flying; SetEntries then raises the
  // pending flag again and their entries stay listed.
  if (UpdatesAfterTransitions() && GetMinigame()) GetMinigame()->InitUI();
}

// ---- the leave button ----

HOMMinigameBase* HOMHOUI::LeaveTarget() const {
  HOMMinigameBase* game = GetMinigame();
  HOMMinigameBase* next = game ? HOMMinigameManager::Instance().GetNext(game) : nullptr;
  if (next) {
    // Once a following game exists, this one is no longer considered: if the next is not full
    // screen or its tag is not 1, there is no target at all.
    return next->IsFullScreenPlayArea() && next->GetTag() == 1 ? next : nullptr;
  }
  if (!game || game->IsRoundSolved() || game->IsEffectRunning(false)) return nullptr;
  return game;
}

void HOMHOUI::UpdateLeaveCursor() {
  ui::UIWidget* leave = GetLeaveButton();
  if (!leave || !leave->IsVisible()) return;
  if (!leave->HitTest(ui::UIManager::Instance().GetMousePosition())) return;
  HOMInteractionManager& cursors = HOMInteractionManager::Instance();
  // A hover lock held elsewhere suppresses the cursor, even with the mouse on the button.
  if (cursors.GetInputLockCount(kLockHover) > 0) return;
  HOMMinigameBase* target = LeaveTarget();
  if (target && target->CanExit(false)) cursors.RequestCursor(kHOUILeaveCursor, false, false);
}

void HOMHOUI::OnLeaveClicked() {
  // The target is worked out anew at the click, as the game may have been solved or begun its
  // ending since the cursor was last updated.
  HOMMinigameBase* target = LeaveTarget();
  if (target && target->CanExit(true)) target->RequestSkip();
}

// ---- filling ----

bool HOMHOUI::CountsAsFound(const HOMMinigameListEntry& entry) {
  // Outside a pending refill the entry's own flag decides, and an unfound entry needs no flight
  // check.
  if (!entry.found || !refillPending_) return entry.found;
  const auto inFlight = [&entry](const std::string& name) { return HOUISameName(name, entry.name); };
  // A name once seen in flight stays unfound until the refill. With two items flying, the first
  // one's landing causes a fill while the second is still under way; without this memory the first
  // entry would vanish then, ahead of the final refill.
  if (std::any_of(namesInFlight_.begin(), namesInFlight_.end(), inFlight)) return false;
  if (HOMItemTransitionManager::Instance().IsEntryInFlight(HOUIFlightKey(entry), EntryNameMatch::kByName)) {
    // Names are recorded only here, and the test above returns first for a known one, so each name
    // is stored once.
    namesInFlight_.push_back(entry.name);
    return false;
  }
  return true;
}

bool HOMHOUI::WasSeenInFlight(const std::string& name) const {
  return std::any_of(namesInFlight_.begin(), namesInFlight_.end(),
                     [&name](const std::string& seen) { return HOUISameName(seen, name); });
}

bool HOMHOUI::IsListedNow(const HOMMinigameListEntry& entry, bool keepsMarked) {
  // The variant's filter comes first and wins over everything else, including an entry that is not
  // yet found.
  if (!IsEntryShown(entry)) return false;
  if (!CountsAsFound(entry)) return true;
  // A found entry stays if the game shows found ones, or if it is marked to be kept and the form
  // honours the mark: the scroll list does, the column list only with one column, the text not at
  // all.
  return showFound_ || (keepsMarked && entry.keepWhenFound);
}

uint32_t HOMHOUI::EntryColour(const HOMMinigameListEntry& entry, bool found) {
  // -1 stands for no colour of its own. Any other value is used as it is, found or not.
  if (entry.colour != -1) return static_cast<uint32_t>(entry.colour);
  HOMSysOpt* options = HOMSysOpt::Instance();
  const Vec4 normal = options ? options->GetNormalColor() : Vec4(1.0f, 1.0f, 1.0f, 1.0f);
  const Vec4 dim = options ? options->GetDimColor() : Vec4(0.5f, 0.5f, 0.5f, 1.0f);
  return HOUIPackColour(found ? dim : normal);
}

void HOMHOUI::SetEntries(std::vector<HOMMinigameListEntry>* entries, int count, bool scrollToTop) {
  // The flag has to be up before the fill, because CountsAsFound consults it for each found entry.
  if (UpdatesAfterTransitions() && HOMItemTransitionManager::Instance().HasActive()) refillPending_ = true;
  if (GetListWidget()) {
    FillListWidget(entries, count, scrollToTop);
  } else if (GetScrollList()) {
    FillScrollList(entries, count, scrollToTop);
  } else if (GetTextWidget()) {
    FillText(entries, count, scrollToTop);
  }
}

void HOMHOUI::FillListWidget(std::vector<HOMMinigameListEntry>* entries, int count, bool scrollToTop) {
  ui::UIListWidget* list = GetListWidget();
  if (!list) return;
  const int columns = list->GetColumnCount();
  if (columns < 1) return;
  count = entries ? std::clamp(count, 0, static_cast<int>(entries->size())) : 0;
  if (rebuildPending_) {
    const HOMMinigameBase* game = GetMinigame();
    int rows = game ? static_cast<int>(game->GetParamFloat("RowC", -1.0f)) : -1;
    // Without "RowC" the rows follow from all entries, listed or not, so hidden ones don't alter
    // the height. Seven entries in two columns give 7 / 2 = 3, and the remainder adds a fourth
    // row.
    if (rows == -1) rows = count / columns;
    if (count % columns != 0) ++rows;
    if (rows > 0) {
      list->SetFlags(kHOUIListLayoutFlags | (AllowsReduceWidth() ? ui::UIListWidget::kAllowReduceWidth : 0u));
      // Spacing is counted above, between and below the rows. A height of 100 with four rows and a
      // spacing of 4 leaves (100 - 5 * 4) / 4 = 20 for each row.
      list->SetRowHeight((list->GetSize().y - static_cast<float>(rows + 1) * list->GetRowSpacing()) /
                         static_cast<float>(rows));
    }
    rebuildPending_ = false;
  }
  list->ClearRows();
  int cell = 0;
  for (int i = 0; i < count; ++i) {
    HOMMinigameListEntry& entry = (*entries)[static_cast<size_t>(i)];
    if (!IsListedNow(entry, columns == 1)) continue;
    // The cell number advances only for listed entries, so skipped ones leave no gaps. With two
    // columns, cell 3 lands in row 1, column 1.
    const int row = cell / columns;
    const int column = cell % columns;
    // A row must exist before its cells can be set, so it is added when its first column is
    // reached.
    if (column == 0) list->AddRowW(entry.text, row);
    list->SetCellText(row, column, entry.text);
    // The cell keeps the address inside the game's vector, not a copy; IsEntryListed and
    // GetEntryPosition read it back later.
    list->SetCellData(row, column, &entry);
    list->SetCellColor(row, column, EntryColour(entry, entry.found));
    ++cell;
  }
  if (columns == 1 && scrollToTop) list->ScrollRows(0, true);
}

bool HOMHOUI::ScrollItemsPointInto(const std::vector<HOMMinigameListEntry>& entries, int count) const {
  ui::UIScrollList* scroll = GetScrollList();
  const HOMMinigameListEntry* first = entries.data();
  const HOMMinigameListEntry* end = first + count;
  for (int i = 0; i < scroll->GetItemCount(); ++i) {
    const HOMMinigameListEntry* held = HOUIEntryOf(scroll->GetItemData(i));
    // Only addresses are compared, so a held pointer to a replaced entry is not read. Equality is
    // used because ordering pointers into unrelated arrays has no guaranteed result. The caller
    // must have limited count to the vector's size.
    if (!std::any_of(first, end, [held](const HOMMinigameListEntry& entry) { return &entry == held; })) return false;
  }
  return true;
}

void HOMHOUI::FillScrollList(std::vector<HOMMinigameListEntry>* entries, int count, bool /*scrollToTop*/) {
  ui::UIScrollList* scroll = GetScrollList();
  if (!scroll) return;
  count = entries ? std::clamp(count, 0, static_cast<int>(entries->size())) : 0;
  // Items pointing at entries the game has since replaced are never read again: the list is
  // built anew from the entries given.
  if (!rebuildPending_ && entries && ScrollItemsPointInto(*entries, count)) {
    // Refreshing in place adds and removes nothing, so an entry found since the last rebuild keeps
    // its item here.
    for (int i = 0; i < scroll->GetItemCount(); ++i) scroll->RefreshItem(i);
    return;
  }
  scroll->ClearItems();
  int firstUnfound = -1;
  for (int i = 0; i < count; ++i) {
    // The limit counts items added, not entries examined, so filtered entries don't use it up.
    if (maxListed_ > 0 && scroll->GetItemCount() >= maxListed_) break;
    HOMMinigameListEntry& entry = (*entries)[static_cast<size_t>(i)];
    if (!IsListedNow(entry, true)) continue;
    if (!scroll->AddItem(&entry)) continue;
    // The item just added is the last one, hence the count minus one. The list opens at the first
    // unfound entry, past any found ones kept above it.
    if (firstUnfound < 0 && !entry.found) firstUnfound = scroll->GetItemCount() - 1;
  }
  scroll->Update(0.0f);
  if (firstUnfound >= 0) scroll->ScrollToItem(firstUnfound, false);
  rebuildPending_ = false;
}

void HOMHOUI::SetupEntryWidget(ui::UIWidget* itemWidget, const HOMMinigameListEntry* entry) {
  HOMSysOpt* options = HOMSysOpt::Instance();
  if (!itemWidget || !entry || !options) return;
  ui::UIWidget* text = itemWidget->FindWidget(options->GetHOSampleTextName());
  if (!text) return;
  text->SetTextW(entry->text);
  ui::UIScrollList* scroll = GetScrollList();
  if (scroll && scroll->HasFlag(ui::UIScrollList::kResizableHorz)) {
    text->FitText(false);
    // The item must cover the text's offset as well as its width: text starting 10 in and 120 wide
    // makes the item 130 wide. The vertical case below does the same with heights.
    const float left = text->GetAbsolutePos().x - itemWidget->GetAbsolutePos().x;
    itemWidget->SetSize(Vec2(left + text->GetSize().x, itemWidget->GetSize().y));
  } else if (scroll && scroll->HasFlag(ui::UIScrollList::kResizableVert)) {
    text->FitText(true);
    const float top = text->GetAbsolutePos().y - itemWidget->GetAbsolutePos().y;
    itemWidget->SetSize(Vec2(itemWidget->GetSize().x, top + text->GetSize().y));
  }
  // Going through CountsAsFound keeps the normal colour while the item is still flying.
  text->SetTextColorPacked(EntryColour(*entry, CountsAsFound(*entry)));
}

void HOMHOUI::FillText(std::vector<HOMMinigameListEntry>* entries, int count, bool /*scrollToTop*/) {
  ui::UIWidget* widget = GetTextWidget();
  if (!widget) return;
  HOMSysOpt* options = HOMSysOpt::Instance();
  const bool fits = options && options->FitsTextList();
  count = entries ? std::clamp(count, 0, static_cast<int>(entries->size())) : 0;
  Font* font = widget->GetTextBox().GetFont();
  std::wstring text;
  int listed = 0;
  for (int i = 0; i < count; ++i) {
    if (maxListed_ > 0 && listed >= maxListed_) break;
    const HOMMinigameListEntry& entry = (*entries)[static_cast<size_t>(i)];
    if (!IsListedNow(entry, false)) continue;
    const uint32_t colour = EntryColour(entry, CountsAsFound(entry));
    // An index below 1 means the font doesn't know the colour yet, so it is added. Without a font
    // the index is 1, which also keeps the next line from using the null pointer.
    int index = font ? font->FindColour(colour) : 1;
    if (index < 1) index = font->AddColour(colour);
    char number[16];
    // The index is padded with zeros to three digits, so 7 is written as "007".
    std::snprintf(number, sizeof(number), "%.3d", index);
    std::wstring shown = lang::StrMan::Instance().GetTextW(entry.text, std::wstring());
    // Text for which the string manager has nothing is shown unchanged.
    if (shown.empty()) shown = entry.text;
    // The separator goes in front of every piece but the first and outside the marks, so it is not
    // part of an entry's coloured run.
    std::wstring piece = listed > 0 ? separator_ : std::wstring();
    piece += kHOUIColourMark;
    piece += Utf8ToWide(number);
    piece += shown;
    piece += kHOUIColourMark;
    if (fits) {
      // Each trial starts from the panel's size, since FitText changed it in the previous round.
      // If the text with the new piece grows taller than the panel, the piece is dropped and the
      // fill ends: with a height of 100 and a third piece needing 120, two entries remain.
      widget->SetSize(panelTextSize_);
      widget->SetTextW(text + piece);
      widget->FitText(true);
      if (widget->GetSize().y > panelTextSize_.y) break;
    }
    text += piece;
    ++listed;
  }
  if (fits) widget->SetSize(panelTextSize_);
  // The widget may still hold the rejected trial text, so the accepted text is set last, after the
  // size is restored.
  widget->SetTextW(text);
}

// ---- queries ----

bool HOMHOUI::IsEntryListed(const std::string& name) const {
  if (ui::UIListWidget* list = GetListWidget()) {
    for (int row = 0; row < list->GetRowCount(); ++row) {
      for (int column = 0; column < list->GetColumnCount(); ++column) {
        const HOMMinigameListEntry* entry = HOUIEntryOf(list->GetCellData(row, column));
        if (entry && HOUISameName(entry->name, name)) return true;
      }
    }
    return false;
  }
  if (ui::UIScrollList* scroll = GetScrollList()) {
    for (int i = 0; i < scroll->GetItemCount(); ++i) {
      const HOMMinigameListEntry* entry = HOUIEntryOf(scroll->GetItemData(i));
      // A scroll item counts only while it has a cell widget; an entry merely held in the list
      // does not.
      if (entry && scroll->GetItemCellWidget(i) && HOUISameName(entry->name, name)) return true;
    }
    return false;
  }
  if (ui::UIWidget* text = GetTextWidget()) {
    // The text form keeps no pointers to entries, so the name's localised text is searched for in
    // the whole string.
    const std::wstring looked = lang::StrMan::Instance().GetText(name, std::wstring());
    return text->GetTextBox().GetText().find(looked) != std::wstring::npos;
  }
  // With no list form in use, every name counts as listed.
  return true;
}

bool HOMHOUI::GetEntryPosition(const std::string& name, Vec2* position) const {
  if (ui::UIListWidget* list = GetListWidget()) {
    const Vec2 size = list->GetSize();
    if (size.x == 0.0f && size.y == 0.0f) return false;
    // A header row, if there is one, pushes the first data row down by its height and one spacing.
    // The position must not be null: the list and text branches write through it directly.
    float top = list->HasFlag(ui::UIListWidget::kColumnHeaders) ? list->GetRowHeight(-1) + list->GetRowSpacing() : 0.0f;
    for (int row = 0; row < list->GetRowCount(); ++row) {
      float left = 0.0f;
      for (int column = 0; column < list->GetColumnCount(); ++column) {
        const HOMMinigameListEntry* entry = HOUIEntryOf(list->GetCellData(row, column));
        // The record's name is compared here, not the entry's own, because the caller may name the
        // item or group behind the entry.
        if (entry && HOUISameName(HOUITargetName(*entry), name)) {
          *position = list->GetAbsolutePos() +
                      Vec2(left + list->GetColumnWidth(column) * 0.5f, top + list->GetRowHeight(row) * 0.5f);
          return true;
        }
        // The left edge advances by width and spacing. With columns 100 wide and 10 apart, column
        // 1 starts at 110 and its centre lies at 160.
        left += list->GetColumnWidth(column) + list->GetColumnSpacing();
      }
      top += list->GetRowHeight(row) + list->GetRowSpacing();
    }
    return false;
  }
  if (ui::UIScrollList* scroll = GetScrollList()) {
    HOMMinigameBase* game = GetMinigame();
    if (!game) return false;
    std::vector<HOMMinigameListEntry>& cells = game->GetCells();
    // The search runs over the game's cells, and the address of the match is then used as the key
    // to find its scroll item.
    const auto entry = std::find_if(cells.begin(), cells.end(),
                                    [&name](const HOMMinigameListEntry& cell) { return HOUISameName(cell.name, name); });
    return entry != cells.end() && scroll->GetItemScreenPos(&*entry, true, position, nullptr);
  }
  if (ui::UIWidget* text = GetTextWidget()) {
    *position = text->GetAbsolutePos() + text->GetSize() * 0.5f;
    // Single entries can't be located inside the text, so any name gets the widget's centre.
    return true;
  }
  return false;
}

// ---- scrolling ----

void HOMHOUI::ShowEntry(const std::string& name) {
  ui::UIScrollList* scroll = GetScrollList();
  if (!scroll || name.empty()) return;
  for (int i = 0; i < scroll->GetItemCount(); ++i) {
    const HOMMinigameListEntry* entry = HOUIEntryOf(scroll->GetItemData(i));
    if (entry && HOUISameName(entry->name, name)) {
      scroll->ScrollToItem(i, false);
      return;
    }
  }
}

void HOMHOUI::OnItemFound(HOMItem* item, const std::string& group) {
  ui::UIScrollList* scroll = GetScrollList();
  if (!scroll || !item || item->GetName().empty()) return;
  for (int i = 0; i < scroll->GetItemCount(); ++i) {
    const HOMMinigameListEntry* entry = HOUIEntryOf(scroll->GetItemData(i));
    if (!entry) continue;
    // A group entry matches only by its group, and an empty group name matches none. Other entries
    // match by their record's name or their own.
    const bool matches =
        entry->kind == kHOUIGroupEntry
            ? !group.empty() && HOUISameName(HOUITargetName(*entry), group)
            : HOUISameName(HOUITargetName(*entry), item->GetName()) || HOUISameName(entry->name, item->GetName());
    if (!matches) continue;
    // An item that already has a cell widget is left where it is, so the list doesn't jump
    // needlessly.
    if (!scroll->GetItemCellWidget(i)) scroll->ScrollToItem(i, false);
    break;
  }
  // The delay starts even if no entry matched, and another find during it starts it afresh.
  reselectTimer_ = GetReselectDelay();
}

bool HOMHOUI::ScrollToUnfound(int from, int step) {
  ui::UIScrollList* scroll = GetScrollList();
  // A start outside the list ends the loop at once with false, so callers may pass the index just
  // past either end. The step must not be zero, and the scroll list must exist.
  for (int i = from; i >= 0 && i < scroll->GetItemCount(); i += step) {
    const HOMMinigameListEntry* entry = HOUIEntryOf(scroll->GetItemData(i));
    if (entry && !entry->found) {
      scroll->ScrollToItem(i, false);
      return true;
    }
  }
  return false;
}

void HOMHOUI::UpdateReselect(float dt) {
  ui::UIScrollList* scroll = GetScrollList();
  if (!scroll || reselectTimer_ <= 0.0f) return;
  reselectTimer_ -= dt;
  // The timer acts once, on the update that brings it to zero or below: 2.0 with steps of 0.5 acts
  // on the fourth. After that the test above keeps it idle until the next find.
  if (reselectTimer_ > 0.0f) return;
  std::vector<int> shown;
  for (int i = 0; i < scroll->GetItemCount(); ++i) {
    // Indices are gathered in rising order, so front and back are the ends of the visible range.
    if (scroll->GetItemCellWidget(i)) shown.push_back(i);
  }
  if (shown.empty()) return;
  const auto unfound = [scroll](int i) {
    const HOMMinigameListEntry* entry = HOUIEntryOf(scroll->GetItemData(i));
    return entry && !entry->found;
  };
  if (std::any_of(shown.begin(), shown.end(), unfound)) return;
  // Later items are tried before earlier ones. With items 3 to 5 visible out of 0 to 9, the search
  // goes 6 to 9, then 2 down to 0.
  if (!ScrollToUnfound(shown.back() + 1, 1)) ScrollToUnfound(shown.front() - 1, -1);
}

void RegisterFindListUI(HOMMinigameUIFactory& factory) {
  using HOUIMaker = num::MetaFactory2<HOMMinigameUIBase, HOMRoom*, ui::UIWidget*>;
  factory.Register("ui_ho", &HOUIMaker::Make<HOMHOUI>, false);
  // Stateless, so one for the process serves every run.
  static HOUIFindListPositions positions;
  // Only the address is handed over; static storage keeps the object alive after this function
  // returns.
  HOMFindListPositions::Install(&positions);
}

}  // namespace hom
