/*
 * Drives list widgets through loading, layout, insertion order, selection, scroll bars, drawing,
 * cloning and saving. Lists are built from key text by the widget factory, filled in code, then
 * given clicks, mouse moves, updates or renders at fixed screen points. The recording renderer and
 * the fake sound bank keep what the list asked for, and the tests compare that with the list's own
 * state. Hit points rely on the fixed row geometry: rows 0.05 high with gaps of 0.01, so row n
 * starts at 0.06n. Scroll bar tests need an update between moving one side and reading the other.
 */
#include "ui/widgets/ui_list_widget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/bass_audio.h"
#include "core/log.h"
#include "tests/support/fake_audio_set.h"
#include "tests/support/log_capture.h"
#include "tests/support/fake_scroll_bar.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_manager.h"

namespace {

using ui::UIListWidget;
using ui::UIWidget;

// Lists on the 1000 × 500 recording renderer, with the audio back end playing into a bank that
// records the sounds asked for.
class UIListWidgetTest : public WidgetTest {
 protected:
  UIListWidgetTest() {
    graphics_.AddImage("ui/cell.png", 64, 32);
    audio::BassAudio& backend = audio::BassAudio::Instance();
    backend.available = true;
    bank_ = new FakeAudioSet(backend, {{"button_press", 1}});
    // The back end takes ownership here; bank_ stays behind as a plain pointer for reading the
    // played sounds.
    backend.soundBank.reset(bank_);
  }
  // The audio back end is a single shared instance, so the bank is dropped and the back end marked
  // unavailable again, or the next test would inherit both.
  ~UIListWidgetTest() override {
    audio::BassAudio& backend = audio::BassAudio::Instance();
    backend.soundBank.reset();
    backend.available = false;
  }

  // A list built by the widget factory from the keys, at (0, 0).
  std::unique_ptr<UIListWidget> MakeList(const std::string& keys, UIWidget* parent = nullptr) {
    // The keys are spliced in straight after Pos, so a non-empty string has to begin with a comma.
    std::unique_ptr<UIWidget> built = Build("{ Name = 'list', Type = 'list', Pos = { 0, 0 }" + keys + " }", parent);
    auto* list = dynamic_cast<UIListWidget*>(built.get());
    EXPECT_NE(list, nullptr);
    if (!list) return nullptr;
    // Ownership is given up only once the cast has succeeded; until then a widget of another kind
    // is still freed by built.
    built.release();
    return std::unique_ptr<UIListWidget>(list);
  }

  // The texts of the rows' own cells, in order.
  static std::vector<std::wstring> Texts(UIListWidget& list) {
    std::vector<std::wstring> texts;
    // A null cell marks the end of the rows, so the loop needs no row count and an empty list
    // gives an empty vector.
    for (int row = 0; list.GetCell(row, 0); ++row) texts.push_back(list.GetCell(row, 0)->text);
    return texts;
  }

  // Rows 0.05 high, 0.01 apart, in a table 0.5 × 0.5.
  static constexpr const char* kFixedRows =
      ", Size = { 0.5, 0.5 }, AutoRowHeight = false, RowHeight = 0.05, RowSpacing = 0.01";
  // The middle of each row of kFixedRows.
  static Vec2 RowPoint(int row) { return Vec2(0.1f, 0.025f + 0.06f * static_cast<float>(row)); }

  const std::vector<std::string>& Sounds() const { return bank_->Played(); }

  // Not owned: it is valid until the destructor resets the back end's bank.
  FakeAudioSet* bank_;
};

// --- Loading and layout --------------------------------------------------------------------------

TEST_F(UIListWidgetTest, ATableWithHeadersHasOneHeaderRowAndNoDataRows) {
  auto list = MakeList(
      ", Size = { 0.8, 0.5 }, ColumnC = 3, ColumnHeaders = true,"
      " ColumnTitle1 = 'Name', ColumnTitle2 = 'Score', ColumnTitle3 = 'Time'");
  EXPECT_EQ(list->GetRowCount(), 0);
  EXPECT_EQ(list->GetColumnCount(), 3);
  // Title keys count from 1 and column indexes from 0, so ColumnTitle1 is column 0.
  EXPECT_EQ(list->GetColumnTitle(0), L"Name");
  EXPECT_EQ(list->GetColumnTitle(1), L"Score");
  EXPECT_EQ(list->GetColumnTitle(2), L"Time");
  EXPECT_EQ(list->GetCell(0, 0), nullptr);  // the header is not a data row
  // The header row is hit only when asked for.
  EXPECT_EQ(list->HitRow(Vec2(0.1f, 0.001f), false), nullptr);
  UIListWidget::Cell* header = list->HitRow(Vec2(0.1f, 0.001f), true);
  ASSERT_NE(header, nullptr);
  EXPECT_TRUE(header->row->header);

  // Rows go below it; the header stays first.
  list->AddTextItem("first", 0);
  // The header is left out of the row count and of cell indexes, so the first data row is row 0
  // even though it is drawn second.
  EXPECT_EQ(list->GetRowCount(), 1);
  EXPECT_EQ(list->GetCell(0, 0)->text, L"first");
  EXPECT_EQ(list->GetColumnTitle(0), L"Name");
}

// "ColumnC" near INT_MAX once added columns until memory ran out.
TEST_F(UIListWidgetTest, AColumnCountAboveTheLimitIsRefusedWithOneColumnKept) {
  // The first value is one past the limit and the second is INT_MAX, so both the exact boundary
  // and the extreme are refused, each with a logged message.
  for (const int count : {UIListWidget::kMaxFileColumns + 1, 2147483647}) {
    LogCapture log;
    auto list = MakeList(", Size = { 0.8, 0.5 }, ColumnC = " + std::to_string(count));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetColumnCount(), 1) << count;
    EXPECT_TRUE(log.Contains(MSG_BADDATA, "List list: \"ColumnC\" " + std::to_string(count) + " is above 256"));
  }
  // The limit itself is still accepted.
  auto widest = MakeList(", Size = { 0.8, 0.5 }, ColumnC = " + std::to_string(UIListWidget::kMaxFileColumns));
  EXPECT_EQ(widest->GetColumnCount(), UIListWidget::kMaxFileColumns);
}

TEST_F(UIListWidgetTest, AutomaticColumnWidthsAreSpreadToFillTheWidth) {
  auto list = MakeList(", Size = { 0.8, 0.5 }, ColumnC = 3, ColumnSpacing = 0.01");
  // The text is empty so that the images set below decide the column widths.
  list->AddTextItem("", 0);
  // The natural widths add up to 0.4. Two gaps of 0.01 leave 0.78 of the 0.8 for columns, and the
  // spare width is shared in proportion, so the middle column stays twice as wide as its
  // neighbours.
  const float needed[] = {0.1f, 0.2f, 0.1f};
  for (int column = 0; column < 3; ++column) list->SetCellImage(0, column, "ui/cell.png", Vec2(needed[column], 0.05f));
  // (0.8 − 2 × 0.01) ÷ 0.4 = 1.95 times each.
  EXPECT_NEAR(list->GetColumnWidth(0), 0.195f, 1e-5f);
  EXPECT_NEAR(list->GetColumnWidth(1), 0.39f, 1e-5f);
  EXPECT_NEAR(list->GetColumnWidth(2), 0.195f, 1e-5f);
  // Columns that fill the width exactly are all shown.
  EXPECT_EQ(list->GetVisibleColumnCount(0), 3);
  // Counting starts at the given column, so from column 1 only columns 1 and 2 are left.
  EXPECT_EQ(list->GetVisibleColumnCount(1), 2);
}

TEST_F(UIListWidgetTest, AGridWithFixedCellWidthsFitsColumnsPerLine) {
  auto list = MakeList(
      ", Size = { 0.5, 0.5 }, ListType = 'Grid', AutoColumnWidth = false, ColumnWidth = 0.1,"
      " ColumnSpacing = 0.02");
  ASSERT_EQ(list->GetListType(), UIListWidget::kGrid);
  // An index past the end appends, which keeps the cells in counting order.
  for (int cell = 0; cell < 9; ++cell) list->AddTextItem(std::to_string(cell), 1000);
  // Four cells take 4 × 0.1 + 3 × 0.02 = 0.46 of the 0.5 width; a fifth would need 0.58. Nine
  // cells then fill two lines and start a third.
  EXPECT_EQ(list->GetColumnsPerLine(), 4);
  EXPECT_EQ(list->GetRowCount(), 3);
  // Line 2 holds cell 8 only.
  ASSERT_NE(list->GetCell(2, 0), nullptr);
  EXPECT_EQ(list->GetCell(2, 0)->text, L"8");
  EXPECT_EQ(list->GetCell(2, 1), nullptr);
  EXPECT_EQ(list->GetCell(5, -1)->text, L"5");  // a negative column counts cells
}

TEST_F(UIListWidgetTest, RowsOutOfRangeAreIgnored) {
  auto list = MakeList(kFixedRows);
  list->AddTextItem("only", 0);
  // Writes to missing rows, past the end or negative, change nothing; the text check at the end
  // shows that no row was added or altered.
  list->SetCellText(3, 0, "nowhere");
  list->SetCellColor(-2, 0, 0xFF00FF00u);
  list->SetSelected(1, 0, true);
  // Reads outside the table give null, or a width of 0, so callers have to check a cell before
  // using it.
  EXPECT_EQ(list->GetCell(0, 5), nullptr);
  EXPECT_EQ(list->GetCellData(7, 0), nullptr);
  EXPECT_EQ(list->GetCellImage(1, 0), nullptr);
  EXPECT_EQ(list->GetColumnWidth(4), 0.0f);
  list->RemoveColumn(0);  // column 0 stays
  EXPECT_EQ(list->GetColumnCount(), 1);
  EXPECT_EQ(Texts(*list), std::vector<std::wstring>{L"only"});
}

// --- Order -------------------------------------------------------------------------------------------

TEST_F(UIListWidgetTest, NegativeIndexesInsertSortedWithCanSortAndAtTheTopWithout) {
  for (const bool sort : {true, false}) {
    SCOPED_TRACE(sort);
    // Sorting is on unless the keys turn it off, so only the unsorted case adds a key.
    auto list = MakeList(std::string(kFixedRows) + (sort ? "" : ", CanSort = false"));
    for (const char* text : {"b", "a", "c"}) list->AddTextItem(text, -1);
    // Without sorting each item goes in at the top: b, then a b, then c a b. With it the same
    // three calls end as a b c, whatever order they came in.
    const std::vector<std::wstring> expected =
        sort ? std::vector<std::wstring>{L"a", L"b", L"c"} : std::vector<std::wstring>{L"c", L"a", L"b"};
    EXPECT_EQ(Texts(*list), expected);
  }
}

// --- Selection ------------------------------------------------------------------------------------------

struct SelectionCase {
  // Whether several rows may be selected at once; without it, selecting one row clears the
  // previous one.
  bool multi;
  // Rows the button is released over, in this order.
  std::vector<int> clicks;
  std::vector<bool> selected;  // rows 0 to 2 afterwards
};

TEST_F(UIListWidgetTest, AReleaseTogglesTheRowsSelection) {
  const SelectionCase cases[] = {
      {false, {0}, {true, false, false}},
      {false, {0, 0}, {true, false, false}},  // a second click leaves it selected
      {false, {0, 2}, {false, false, true}},
      {true, {0, 2}, {true, false, true}},
      {true, {0, 2, 0}, {false, false, true}},  // with multi-select a click deselects
  };
  for (const SelectionCase& c : cases) {
    auto list = MakeList(std::string(kFixedRows) + (c.multi ? ", EnableMultiSelect = true" : ""));
    for (const char* text : {"a", "b", "c"}) list->AddTextItem(text, 1000);
    // A release over an enabled row returns true even when it changes nothing, as the second click
    // on row 0 does in single selection.
    for (int row : c.clicks) EXPECT_TRUE(list->OnButtonUp(RowPoint(row), 0));
    for (int row = 0; row < 3; ++row) EXPECT_EQ(list->IsRowSelected(row), c.selected[row]) << row;
  }
}

// One call of the click callback, kept so that its arguments can be checked after the event.
struct Click {
  UIListWidget::Cell* cell;
  bool selected;
  void* userData;
};

TEST_F(UIListWidgetTest, AClickReportsTheCellWithTheSoundAndADisabledCellDoesNothing) {
  auto list = MakeList(kFixedRows);
  for (const char* text : {"a", "b"}) list->AddTextItem(text, 1000);
  // Without a callback there is no sound.
  EXPECT_TRUE(list->OnButtonUp(RowPoint(0), 0));
  EXPECT_TRUE(Sounds().empty());

  std::vector<Click> clicks;
  // The lambda captures nothing and finds the vector through the data pointer, which the list
  // hands back with each call.
  list->SetClickFunction(
      [](UIListWidget::Cell* cell, bool selected, UIListWidget*, void* data) {
        static_cast<std::vector<Click>*>(data)->push_back({cell, selected, data});
      },
      &clicks);
  // Row 0 is still selected from the first click. A release on the disabled row must leave that
  // selection alone as well as stay silent and unreported.
  list->GetCell(1, 0)->enabled = false;
  EXPECT_FALSE(list->OnButtonUp(RowPoint(1), 0));
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(Sounds().empty());
  EXPECT_TRUE(list->IsRowSelected(0));
  EXPECT_FALSE(list->IsRowSelected(1));

  // Row 0 is already selected, yet the click is reported again, with selected true, and the sound
  // plays.
  EXPECT_TRUE(list->OnButtonUp(RowPoint(0), 0));
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].cell, list->GetCell(0, 0));
  EXPECT_TRUE(clicks[0].selected);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"button_press"});

  // Below the rows, outside the widget, or hidden: nothing.
  EXPECT_FALSE(list->OnButtonUp(Vec2(0.1f, 0.3f), 0));
  EXPECT_FALSE(list->OnButtonUp(Vec2(0.7f, 0.1f), 0));
  list->SetVisible(false);
  EXPECT_FALSE(list->OnButtonUp(RowPoint(0), 0));
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UIListWidgetTest, CellStatesFollowDisabledSelectedAndHovered) {
  auto list = MakeList(std::string(kFixedRows) + ", ColumnC = 2, EnableMultiSelect = true");
  for (const char* text : {"a", "b", "c", "d"}) list->AddTextItem(text, 1000);
  // Row 3 is both disabled and selected, and the disabled state has to win.
  list->GetCell(3, 0)->enabled = false;
  list->SetSelected(3, 0, true);
  // Selected through column 0 but checked in column 1, because selection belongs to the whole row.
  list->SetSelected(1, 0, true);
  list->OnMouseMove(Vec2(0.0f, 0.0f), RowPoint(2));
  // The states are read after an update, once selection, hover and enabling have all been set.
  list->Update(0.02f);
  EXPECT_EQ(list->GetCell(0, 0)->state, UIListWidget::kCellNormal);
  EXPECT_EQ(list->GetCell(1, 1)->state, UIListWidget::kCellSelected);
  EXPECT_EQ(list->GetCell(2, 1)->state, UIListWidget::kCellHovered);  // any cell of the row
  EXPECT_EQ(list->GetCell(3, 0)->state, UIListWidget::kCellDisabled);
}

// --- Scroll bars ---------------------------------------------------------------------------------------

// A panel holding a vertical bar "vbar" and a list of 10 fixed rows naming it; 8 rows fit.
class UIListScrollBarTest : public UIListWidgetTest {
 protected:
  UIListScrollBarTest() {
    panel_ = std::make_unique<UIWidget>(nullptr, "panel");
    bar_ = new FakeScrollBar(panel_.get(), "vbar", UIWidget::kKindVerSlider);
    panel_->AddChild(bar_);
    // The list leaves its unique_ptr because the panel takes it as a child on the next line; bar_
    // and list_ are then plain pointers into the panel's tree.
    list_ = MakeList(std::string(kFixedRows) + ", VertScrollBar = 'vbar'", panel_.get()).release();
    panel_->AddChild(list_);
    for (int row = 0; row < 10; ++row) list_->AddTextItem(std::to_string(row), 1000);
  }

  // Holds the bar and the list, so it has to outlive every use of the two pointers below.
  std::unique_ptr<UIWidget> panel_;
  FakeScrollBar* bar_;
  UIListWidget* list_;
};

TEST_F(UIListScrollBarTest, TheListAndItsBarFollowEachOther) {
  // Eight rows need 8 × 0.05 + 7 × 0.01 = 0.47 of the 0.5 height and a ninth would need 0.53. With
  // ten rows the first visible row can therefore go from 0 to 2.
  EXPECT_EQ(list_->GetVisibleRowCount(0), 8);
  list_->ScrollRows(1, true);
  // This value must be lost: on the first update the list's position goes to the bar, not the
  // other way round.
  bar_->value = 0.3f;
  list_->Update(0.02f);
  EXPECT_EQ(list_->GetVertScrollBar(), bar_);
  EXPECT_NEAR(bar_->value, 0.5f, 1e-6f);  // the first update sets the bar: row 1 of a range of 2

  // From now on the bar leads: 1.0 of a range of 2 makes row 2 the first visible one.
  bar_->value = 1.0f;
  list_->Update(0.02f);
  EXPECT_EQ(list_->GetFirstVisibleRow(), 2);
  // Hit testing follows the scrolling, so the topmost point finds data row 2 rather than row 0.
  EXPECT_EQ(list_->HitRow(RowPoint(0), false)->text, L"2");
}

TEST_F(UIListScrollBarTest, ADestroyedScrollBarIsForgotten) {
  list_->Update(0.02f);
  ASSERT_EQ(list_->GetVertScrollBar(), bar_);
  panel_->RemoveChild(bar_, true);
  // The link is gone at once, without waiting for an update, since a pointer kept until then would
  // dangle.
  EXPECT_EQ(list_->GetVertScrollBar(), nullptr);
  // Updating and drawing must both work with the bar gone.
  list_->Update(0.02f);
  graphics_.Clear();
  list_->Render(false);
  // The stored name is still saved.
  EXPECT_NE(SaveText(*list_).find("VertScrollBar = \"vbar\""), std::string::npos);
}

TEST_F(UIListScrollBarTest, AVerticalBarMustBeAVerticalSlider) {
  auto panel = std::make_unique<UIWidget>(nullptr, "other");
  // The name matches the list's key, so only the kind of slider can be the reason for refusing it.
  panel->AddChild(new FakeScrollBar(panel.get(), "hbar", UIWidget::kKindSlider));
  UIListWidget* list = MakeList(std::string(kFixedRows) + ", VertScrollBar = 'hbar'", panel.get()).release();
  panel->AddChild(list);
  list->Update(0.02f);
  EXPECT_EQ(list->GetVertScrollBar(), nullptr);
}

TEST_F(UIListScrollBarTest, ABarSetInCodeIsFollowedAndSavedByName) {
  auto panel = std::make_unique<UIWidget>(nullptr, "built");
  auto* bar = new FakeScrollBar(panel.get(), "vbar", UIWidget::kKindVerSlider);
  auto* flat = new FakeScrollBar(panel.get(), "flat", UIWidget::kKindSlider);
  UIListWidget* list = MakeList(kFixedRows, panel.get()).release();
  for (UIWidget* child : std::vector<UIWidget*>{bar, flat, list}) ASSERT_TRUE(panel->AddChild(child));
  for (int row = 0; row < 10; ++row) list->AddTextItem(std::to_string(row), 1000);
  // Only a vertical slider serves; anything else leaves the list without a bar.
  list->SetVertScrollBar(flat);
  EXPECT_EQ(list->GetVertScrollBar(), nullptr);
  list->SetVertScrollBar(panel.get());
  EXPECT_EQ(list->GetVertScrollBar(), nullptr);

  list->SetVertScrollBar(bar);
  EXPECT_EQ(list->GetVertScrollBar(), bar);
  list->ScrollRows(2, true);
  list->Update(0.02f);
  EXPECT_NEAR(bar->value, 1.0f, 1e-6f);  // set from the list first: row 2 of a range of 2
  bar->value = 0.5f;
  // Once the list has set the bar, the bar's value is read back: 0.5 of a range of 2 is row 1.
  list->Update(0.02f);
  EXPECT_EQ(list->GetFirstVisibleRow(), 1);
  EXPECT_NE(SaveText(*list).find("VertScrollBar = \"vbar\""), std::string::npos);

  // Clearing the bar in code also clears the saved name, whereas destroying the bar keeps it.
  list->SetVertScrollBar(nullptr);
  EXPECT_EQ(list->GetVertScrollBar(), nullptr);
  EXPECT_NE(SaveText(*list).find("VertScrollBar = \"\""), std::string::npos);
}

// --- Drawing -------------------------------------------------------------------------------------------

struct DrawnRow {
  std::wstring text;
  Vec2 position;
  Vec2 size;
};

TEST_F(UIListWidgetTest, RowsAreDrawnFromTheHeaderAndTheFirstVisibleRowWhileTheyFit) {
  auto list = MakeList(std::string(kFixedRows) + ", ColumnHeaders = true, ColumnTitle1 = 'Title', ItemBgOff = 'ui/cell.png'");
  for (int row = 0; row < 10; ++row) list->AddTextItem(std::to_string(row), 1000);
  std::vector<DrawnRow> before;
  int after = 0;
  // Called for the header too, so the first entry is the title row and the data rows follow.
  list->SetBeforeDrawCallback([&](UIListWidget::Row* row, Vec2 position, Vec2 size, UIListWidget*) {
    before.push_back({row->cell.text, position, size});
  });
  list->SetAfterDrawCallback([&](UIListWidget::Row*, Vec2, Vec2, UIListWidget*) { ++after; });
  list->ScrollRows(2, true);
  // Leaves only this render's draws for the background count below.
  graphics_.Clear();
  ASSERT_TRUE(list->Render(false));

  // The header at the top, then rows 2 to 8: a ninth row would end below 0.5.
  ASSERT_EQ(before.size(), 8u);
  EXPECT_EQ(after, 8);
  EXPECT_EQ(before[0].text, L"Title");
  // Slot 0 is the header, so slot k shows data row k + 1 after scrolling by two: slot 1 holds row
  // 2 and slot 7 holds row 8, which ends at 0.42 + 0.05 = 0.47.
  for (size_t k = 1; k < before.size(); ++k) {
    EXPECT_EQ(before[k].text, std::to_wstring(k + 1));
    EXPECT_NEAR(before[k].position.y, 0.06f * static_cast<float>(k), 1e-5f);
    EXPECT_NEAR(before[k].size.x, 0.5f, 1e-6f);
    EXPECT_NEAR(before[k].size.y, 0.05f, 1e-6f);
  }
  // Each drawn cell has its background.
  EXPECT_EQ(DrawnTextures(), std::vector<std::string>(8, "ui/cell.png"));

  // A hidden list draws nothing.
  list->SetVisible(false);
  before.clear();
  EXPECT_FALSE(list->Render(false));
  EXPECT_TRUE(before.empty());
}

// --- Copies and saving -----------------------------------------------------------------------------------

TEST_F(UIListWidgetTest, AClonedListKeepsItsRowsAndSettings) {
  auto list = MakeList(std::string(kFixedRows) + ", ColumnC = 2, ColumnHeaders = true, ColumnTitle2 = 'Score'");
  list->AddTextItem("a", 0);
  list->SetCellText(0, 1, "12");
  list->SetSelected(0, 0, true);
  std::unique_ptr<UIWidget> clone = list->Clone();
  // Just a typed view; clone still owns the copy.
  auto* copy = dynamic_cast<UIListWidget*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetType(), UIWidget::kKindList);
  // The header is copied as a header, not turned into a data row, so the count stays at 1.
  EXPECT_EQ(copy->GetRowCount(), 1);
  EXPECT_EQ(copy->GetColumnTitle(1), L"Score");
  EXPECT_EQ(copy->GetCell(0, 1)->text, L"12");
  EXPECT_TRUE(copy->IsRowSelected(0));
  EXPECT_EQ(copy->GetFlags(), list->GetFlags());
}

TEST_F(UIListWidgetTest, SavedKeysLoadBackToTheSameList) {
  auto list = MakeList(
      ", Size = { 0.5, 0.5 }, ListType = 'grid', TextAlignmentType = 'LEFT', AutoColumnWidth = false,"
      " ColumnWidth = 0.1, DisableText = 1, HideControls = true, ItemBgOver = 'ui/cell.png', Tip = 'hint'");
  const std::string saved = SaveText(*list);
  // The list does not write its Tip key, so a tip given in a panel file is missing from the saved
  // text.
  EXPECT_EQ(saved.find("Tip"), std::string::npos) << saved;
  auto reloaded = std::make_unique<UIListWidget>();
  // The saved text has something before its table, and loading takes the table alone, so
  // everything ahead of the first brace is cut off.
  ASSERT_TRUE(LoadInto(*reloaded, saved.substr(saved.find('{'))));
  EXPECT_EQ(reloaded->GetListType(), UIListWidget::kGrid);
  EXPECT_EQ(reloaded->GetTextAlignment(), UIListWidget::kTextLeft);
  EXPECT_EQ(reloaded->GetFlags(), list->GetFlags());
  EXPECT_NEAR(reloaded->GetColumnWidth(0), 0.1f, 1e-6f);
  // Saving a second time has to give identical text, which also covers the keys not checked one by
  // one above.
  EXPECT_EQ(SaveText(*reloaded), saved);
}

}  // namespace
