/*
 * Drives a scroll list from outside, through table keys, pointer and wheel input and bound
 * controls, and checks its grid, its cells and its callbacks. A test adds the list to panel_,
 * gives it addresses from values_ as items and calls Update, which measures the grid, binds the
 * named controls, makes the cells and carries out scroll requests; most checks are therefore
 * preceded by an Update, often one of 0 s. The panel owns the lists and controls added to it, so
 * raw pointers to them hold until RemoveChild deletes them. Positions and sizes are fractions of
 * the screen, with the usual cell 0.1 wide and high.
 */
#include "ui/widgets/ui_scroll_list.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/log.h"
#include "script/scripthelper.h"
#include "tests/support/fake_scroll_controls.h"
#include "ui/widgets/ui_slider.h"
#include "ui/widgets/ui_touch_scroll.h"
#include "tests/support/log_capture.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_manager.h"

namespace {

using ui::UIScrollList;
using ui::UIWidget;

// One callback call: the cell widget and the item.
struct Call {
  // Neither pointer is owned. The cell belongs to the list and may show another item later, so a
  // test compares it before it scrolls on.
  UIWidget* cell;
  void* data;
};

// The userData given to SetCallback must be the address of a std::vector<Call>; the cast cannot
// check it.
void Record(UIScrollList* /*list*/, UIWidget* cell, void* data, void* userData) {
  static_cast<std::vector<Call>*>(userData)->push_back({cell, data});
}

// A panel (the whole screen) holding the list under test and its controls. Items are the
// addresses of values_.
class ScrollListTest : public WidgetTest {
 protected:
  ScrollListTest() {
    // At (0, 0) with size (1, 1) the panel makes the position of a child the same as its place on
    // the screen, which the pointer tests rely on.
    panel_ = std::make_unique<UIWidget>(nullptr, "panel");
    panel_->Init("panel", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
  }
  ~ScrollListTest() override {
    // The modifier state belongs to SDL, not to the fixture. Resetting it here, along with the
    // render targets, covers a test that stopped at a failed ASSERT before its own reset;
    // otherwise the next test would scroll with Ctrl held.
    SDL_SetModState(KMOD_NONE);
    graphics_.SetRenderTargetsDisabled(false);
  }

  // A list loaded from a table constructor, not yet in the panel.
  std::unique_ptr<UIScrollList> LoadList(const std::string& table) {
    // The panel is passed as the parent, but the list does not become its child until AddChild.
    // The script state is destroyed before the list is returned, so the list has to have copied
    // what it needs from the table during Load.
    auto list = std::make_unique<UIScrollList>(panel_.get());
    script::LuaState* state = script::CreateState(false);
    EXPECT_TRUE(state->DoString(("List = " + table).c_str())) << table;
    list->Load(script::GetGlobal(state, "List"));
    script::DestroyState(state);
    return list;
  }

  // A list 0.5 × 0.3 at (0.1, 0.1) with a 0.1 × 0.1 Sample child, with extra keys, in the panel.
  UIScrollList* AddList(const std::string& keys, Vec2 size = Vec2(0.5f, 0.3f), Vec2 cell = Vec2(0.1f, 0.1f)) {
    // The keys stand between two commas, so they must hold at least one field and end without a
    // comma. std::to_string writes six decimals: 0.0001 becomes 0.000100, while a size below half
    // a millionth would become 0.
    const std::string table = "{ Name = 'list', Pos = {0.1, 0.1}, Size = {" + std::to_string(size.x) + ", " +
                              std::to_string(size.y) + "}, Sample = 'sample', " + keys +
                              ", Children = { { Name = 'sample', Size = {" + std::to_string(cell.x) + ", " +
                              std::to_string(cell.y) + "} } } }";
    std::unique_ptr<UIScrollList> list = LoadList(table);
    EXPECT_TRUE(panel_->AddChild(list.get()));
    // The panel holds the list from here on, so the unique_ptr gives it up. The returned pointer
    // is for use, not for deleting.
    return list.release();
  }

  void AddItems(UIScrollList* list, int count) {
    // Counts from values_[0], so a second call on the same list would offer items it already
    // holds, and those are refused. The count may not exceed the 120 elements of values_.
    for (int i = 0; i < count; ++i) list->AddItem(&values_[i]);
  }

  FakeScrollBar* AddBar(const std::string& name, bool vertical) {
    // The kind has to fit the axis: a vertical bar is made as kKindVerSlider, a horizontal one as
    // kKindSlider.
    auto* bar = new FakeScrollBar(nullptr, name, vertical ? UIWidget::kKindVerSlider : UIWidget::kKindSlider);
    EXPECT_TRUE(panel_->AddChild(bar));
    return bar;
  }

  UIWidget* AddButton(const std::string& name) {
    auto* button = new UIWidget(nullptr, name);
    // Placed at 0.8, clear of the list's usual area of 0.1–0.6 by 0.1–0.4.
    button->Init(name, Vec2(0.8f, 0.8f), Vec2(0.05f, 0.05f));
    EXPECT_TRUE(panel_->AddChild(button));
    return button;
  }

  static void Run(UIScrollList* list, int updates, float dt) {
    // The time that passes is updates × dt. With dt = 0 the call still lets queued scroll steps be
    // carried out.
    for (int i = 0; i < updates; ++i) list->Update(dt);
  }

  // Uses the absolute position because the pointer handlers of the list take screen coordinates,
  // whereas GetPos of a cell counts from the list.
  static Vec2 CentreOf(const UIWidget* widget) { return widget->GetAbsolutePos() + widget->GetSize() * 0.5f; }

  // The cells the list made (its children other than the Sample).
  static int CellCount(const UIScrollList& list) {
    int count = 0;
    // Iterating a list visits its child widgets, not its items. The Sample is such a child too and
    // is told apart by the name AddList gives it.
    for (const UIWidget* child : list) count += child->GetName() != "sample" ? 1 : 0;
    return count;
  }

  // A press and a release on the item's cell, the release moved by nudge.
  static void Click(UIScrollList* list, int index, Vec2 nudge = Vec2()) {
    // The item must have a cell at the moment: GetItemCellWidget returns null for one out of view,
    // and CentreOf would dereference it.
    const Vec2 point = CentreOf(list->GetItemCellWidget(index));
    list->OnButtonDown(point, 0);
    list->OnButtonUp(point + nudge, 0);
  }

  std::unique_ptr<UIWidget> panel_;
  // An item is known by its address, so the array must stay in place while a list holds it. The
  // values matter just to the resizable test, which keeps heights in them.
  int values_[120] = {};
};

// --- Grid arithmetic -------------------------------------------------------------------------

struct GridCase {
  // A row holds the keys, the expected grid, one index with its column and row, and one place
  // outside the grid with the index it wraps to.
  const char* keys;
  int rows;
  int columns;
  int index;
  int col;
  int row;
  int cyclicCol;
  int cyclicRow;
  int cyclicIndex;
};

// GoogleTest finds PrintTo by argument lookup and names a failing case by its keys instead of
// dumping the bytes of the struct.
void PrintTo(const GridCase& c, std::ostream* out) { *out << c.keys; }

class ScrollListGridTest : public ScrollListTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(ScrollListGridTest, TenItemsFillTheGridByRowsOrByColumns) {
  const GridCase& c = GetParam();
  UIScrollList* list = AddList(c.keys);
  AddItems(list, 10);
  // The grid is measured in Update; the counts are checked after it for that reason.
  list->Update(0.0f);
  EXPECT_EQ(list->GetRowCount(), c.rows);
  EXPECT_EQ(list->GetColumnCount(), c.columns);
  // Started at -1, which no case expects, so an output left unwritten fails the check.
  int col = -1;
  int row = -1;
  list->IndexToColRow(c.index, &col, &row);
  EXPECT_EQ(col, c.col);
  EXPECT_EQ(row, c.row);
  // Mind the order: ColRowToIndex takes the row first, while IndexToColRow and CyclicIndex put the
  // column first. By rows of 3, index 7 is row 2, column 1 (2 × 3 + 1); by columns of 3 it is
  // column 2, row 1.
  EXPECT_EQ(list->ColRowToIndex(row, col), c.index);
  // One past the last row or column, and a negative row, give -1 instead of wrapping.
  EXPECT_EQ(list->ColRowToIndex(c.rows, 0), -1);
  EXPECT_EQ(list->ColRowToIndex(0, c.columns), -1);
  EXPECT_EQ(list->ColRowToIndex(-1, 0), -1);
  // Here places outside the grid do wrap. By rows, column 1 and row 1 give 1 × 3 + 1 = 4. By
  // columns, column 3 and row 1 give 3 × 3 + 1 = 10, although the last item is 9, so a caller has
  // to check the result against the item count.
  EXPECT_EQ(list->CyclicIndex(c.cyclicCol, c.cyclicRow), c.cyclicIndex);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ScrollListGridTest,
    ::testing::Values(
        // By rows, 3 columns: 4 rows; (−2, 5) wraps to column 1, row 1.
        GridCase{"CanScrollVert = true, ColC = 3", 4, 3, 7, 1, 2, -2, 5, 4},
        // By columns, 3 rows: 4 columns; (−1, 4) wraps to column 3, row 1 (a place past the
        // last item).
        GridCase{"CanScrollVert = true, CanScrollHorz = true, UseMaxRowCount = true, RowC = 3", 3, 4, 7, 2, 1, -1,
                 4, 10}));

TEST(ScrollListWholeSteps, CountsWholeStepsWithAToleranceForTheNextOne) {
  struct Case {
    float length;
    float step;
    int steps;
  };
  // The tolerance is for rounding, not for near misses: 0.29 / 0.1 = 2.9 stays at 2. A step of
  // about 0 gives 0 steps, which keeps the division from running away, and -0.25 / 0.1 = -2.5
  // becomes -2.
  const Case cases[] = {
      {0.3f, 0.1f, 3},        // 2.9999998 reaches 3
      {0.29f, 0.1f, 2},       {0.5f, 0.12f, 4},  {0.0f, 0.1f, 0},
      {0.5f, 0.0f, 0},        {0.5f, 0.000005f, 0},  // a step within 0.00001 of 0
      {-0.25f, 0.1f, -2},     // truncated toward zero
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UIScrollList::WholeSteps(c.length, c.step), c.steps) << c.length << " / " << c.step;
  }
}

TEST_F(ScrollListTest, AnEmptyGridHasNoCyclicIndex) {
  UIScrollList* list = AddList("CanScrollVert = true, Cyclic = true");
  list->Update(0.0f);
  // With no rows or columns there is nothing to take a remainder by, so the answer is -1, even in
  // a list marked Cyclic. IndexToColRow writes 0 and 0 in the same state.
  EXPECT_EQ(list->CyclicIndex(3, 2), -1);
  int col = -1;
  int row = -1;
  list->IndexToColRow(5, &col, &row);
  EXPECT_EQ(col, 0);
  EXPECT_EQ(row, 0);
}

// --- Measuring -------------------------------------------------------------------------------

struct MeasureCase {
  // The spacing is what the list must arrive at, whether it computes it or takes it from the keys.
  const char* keys;
  int visibleColumns;
  float spacing;
};

void PrintTo(const MeasureCase& c, std::ostream* out) { *out << c.keys; }

class ScrollListMeasureTest : public ScrollListTest, public ::testing::WithParamInterface<MeasureCase> {};

// The list is 0.5 wide and a cell 0.1. Five cells leave no room, so the spacing is 0. With VisColC
// = 4 the remaining 0.1 is shared by five gaps, the two edges included, which gives 0.02. A
// SpacingX of 0.03 is taken as given and does not lower the fitted count of five.
TEST_P(ScrollListMeasureTest, SpacingSharesTheRoomLeftByTheVisibleColumns) {
  const MeasureCase& c = GetParam();
  UIScrollList* list = AddList(std::string("CanScrollVert = true, ") + c.keys);
  AddItems(list, 20);
  list->Update(0.0f);
  EXPECT_EQ(list->GetVisibleColumnCount(), c.visibleColumns);
  EXPECT_NEAR(list->GetSpacing().x, c.spacing, 1e-5f);
  // The cells stand a spacing in from the list's edge and a cell plus a spacing apart.
  EXPECT_NEAR(list->GetItemCellWidget(0)->GetPos().x, c.spacing, 1e-5f);
  // For a spacing of 0.02 the second cell starts at 0.02 + 0.1 + 0.02 = 0.14.
  EXPECT_NEAR(list->GetItemCellWidget(1)->GetPos().x, 0.1f + 2.0f * c.spacing, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Columns, ScrollListMeasureTest,
                         ::testing::Values(MeasureCase{"SmoothScroll = false", 5, 0.0f},
                                           MeasureCase{"SmoothScroll = false, VisColC = 4", 4, 0.02f},
                                           MeasureCase{"SmoothScroll = false, SpacingX = 0.03", 5, 0.03f}));

// Counts from a damaged file once cloned the Sample for seconds (100 × 100), without end
// (65,537 × 65,536 overflowed) or overflowed the ceiling division (ColC near INT_MAX). Refused
// counts lay the list out as if the keys were absent.
TEST_F(ScrollListTest, CountsAboveTheLimitsAreRefusedAndTheListFittedToItsSize) {
  struct Case {
    // The number of lines depends on which limits are passed. 100 by 100 breaks just the limit on
    // the product and logs once; 65537 and 65536 are each above the limit for a single count and
    // log twice.
    const char* keys;
    const char* logged;
    int lines;
  };
  const Case cases[] = {
      {"VisColC = 100, VisRowC = 100", "\"VisColC\" 100 by \"VisRowC\" 100 cells are above 1024", 1},
      {"VisColC = 65537, VisRowC = 65536", "\"VisColC\" 65537 is above 1024", 2},
      {"VisRowC = 2147483647", "\"VisRowC\" 2147483647 is above 1024", 1},
      {"ColC = 2147483647", "\"ColC\" 2147483647 is above 65536", 1},
      {"UseMaxRowCount = true, RowC = 2147483646", "\"RowC\" 2147483646 is above 65536", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // RowC matters when the list is laid out by rows, and a list that scrolls vertically alone
    // drops UseMaxRowCount on loading. The case that tests RowC therefore needs both scroll
    // directions.
    const std::string flags = std::string("CanScrollVert = true, SmoothScroll = false") +
                              (std::string(c.keys).find("UseMaxRowCount") != std::string::npos
                                   ? ", CanScrollHorz = true, UseMaxRowCount = true"
                                   : "");
    LogCapture log;
    // Visible columns, columns, rows and cells of a list of 20 items; the list then goes.
    const auto layout = [this](const std::string& keys) {
      // Reads the counts first and then deletes the list, so that the next one can take the same
      // name in the panel.
      UIScrollList* list = AddList(keys);
      AddItems(list, 20);
      list->Update(0.0f);
      const std::vector<int> counts = {list->GetVisibleColumnCount(), list->GetColumnCount(),
                                       list->GetRowCount(), CellCount(*list)};
      panel_->RemoveChild(list, true);
      return counts;
    };
    // The log is checked before the second layout runs. That one has the same flags without the
    // refused counts and serves as the yardstick.
    const std::vector<int> damaged = layout(flags + ", " + c.keys);
    EXPECT_EQ(log.Count(MSG_BADDATA, "Scroll list list: "), c.lines);
    EXPECT_TRUE(log.Contains(MSG_BADDATA, c.logged));
    EXPECT_EQ(damaged, layout(flags));
  }
}

// A Sample tiny beside its list would have been cloned 5,000 × 3,000 times.
TEST_F(ScrollListTest, AGridFittedToATinySampleKeepsToTheVisibleCellLimit) {
  UIScrollList* list = AddList("CanScrollVert = true, SmoothScroll = false", Vec2(0.5f, 0.3f),
                               Vec2(0.0001f, 0.0001f));
  AddItems(list, 120);
  list->Update(0.0f);
  // The 0.5 by 0.3 list would fit 5,000 columns. The columns are cut to the cell limit first,
  // which leaves room for a single visible row.
  EXPECT_EQ(list->GetVisibleColumnCount(), UIScrollList::kMaxVisibleCells);
  EXPECT_EQ(CellCount(*list), UIScrollList::kMaxVisibleCells);
  // Cells are made for the visible grid, not per item: 120 items fill 120 columns, while the
  // number of cells stands at the limit.
  EXPECT_EQ(list->GetColumnCount(), 120);
}

TEST_F(ScrollListTest, SmoothScrollBuildsOneMoreRowAndClipsThePartlyShownCells) {
  // 0.25 / 0.1 gives two whole rows, and five columns make 10 cells. The half row left over stays
  // without cells as long as scrolling is not smooth.
  UIScrollList* rough = AddList("CanScrollVert = true, SmoothScroll = false", Vec2(0.5f, 0.25f));
  AddItems(rough, 20);
  rough->Update(0.0f);
  EXPECT_EQ(rough->GetVisibleRowCount(), 2);
  EXPECT_EQ(CellCount(*rough), 10);
  panel_->RemoveChild(rough, true);

  // SmoothScroll is on when a loaded table leaves the key out. The extra third row, 15 cells in
  // total, has to be there before a scroll brings part of it into view.
  UIScrollList* list = AddList("CanScrollVert = true", Vec2(0.5f, 0.25f));
  AddItems(list, 20);
  list->Update(0.0f);
  EXPECT_EQ(list->GetVisibleRowCount(), 3);
  EXPECT_EQ(CellCount(*list), 15);

  // Half a row down: the top row sticks out above the list, the third row below it.
  list->ScrollVertTo(0.05f / list->GetScrollExtent().y, true);
  list->Update(0.0f);
  UIWidget* top = list->GetItemCellWidget(0);
  UIWidget* middle = list->GetItemCellWidget(5);
  UIWidget* bottom = list->GetItemCellWidget(10);
  ASSERT_NE(top, nullptr);
  ASSERT_NE(bottom, nullptr);
  const float listTop = 0.1f;
  const float listBottom = 0.35f;
  // These two make sure the offset really cuts a cell at both edges. Without that the hit tests
  // below would prove nothing.
  ASSERT_LT(top->GetAbsolutePos().y, listTop);
  ASSERT_GT(bottom->GetAbsolutePos().y + 0.1f, listBottom);
  // A cell cut by an edge of the list is in cache mode, one that lies wholly inside is not. A cell
  // that is whole again has to leave the mode, as the end of the test checks.
  EXPECT_TRUE(top->GetCacheMode());
  EXPECT_TRUE(bottom->GetCacheMode());
  EXPECT_FALSE(middle->GetCacheMode());
  const float x = CentreOf(top).x;
  // Only the part inside the list answers the pointer.
  EXPECT_FALSE(top->HitTest(Vec2(x, listTop - 0.005f)));
  EXPECT_TRUE(top->HitTest(Vec2(x, listTop + 0.005f)));
  EXPECT_TRUE(bottom->HitTest(Vec2(x, listBottom - 0.005f)));
  EXPECT_FALSE(bottom->HitTest(Vec2(x, listBottom + 0.005f)));

  // Back at the top nothing is cut at the top edge.
  list->ScrollVertTo(0.0f, true);
  list->Update(0.0f);
  EXPECT_FALSE(list->GetItemCellWidget(0)->GetCacheMode());
}

// --- Scrolling -------------------------------------------------------------------------------

struct StepCase {
  // One more update than the step needs is listed, to show that the offset then stays put.
  const char* keys;
  std::vector<float> offsets;  // the scroll offset after each update of 0.1 s
};

void PrintTo(const StepCase& c, std::ostream* out) { *out << c.keys; }

class ScrollListStepTest : public ScrollListTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ScrollListStepTest, ARowStepJumpsOrMovesAtTheScrollSpeed) {
  // At 0.5 per second an update of 0.1 s moves 0.05, so a row of 0.1 takes two updates when
  // smooth. Without SmoothScroll the speed plays no part and the first update makes the whole
  // step.
  UIScrollList* list = AddList(std::string("CanScrollVert = true, ScrollSpeed = 0.5, ") + GetParam().keys);
  AddItems(list, 30);
  list->Update(0.0f);
  UIWidget* secondRow = list->GetItemCellWidget(5);
  ASSERT_NE(secondRow, nullptr);
  EXPECT_NEAR(secondRow->GetPos().y, 0.1f, 1e-5f);
  // The step is a request; the offset changes in the updates that follow.
  list->ScrollNextRow();
  for (float offset : GetParam().offsets) {
    list->Update(0.1f);
    // Item 5 heads a cell wherever it is shown; its cell moves up by the offset.
    EXPECT_NEAR(list->GetItemCellWidget(5)->GetPos().y, 0.1f - offset, 1e-4f);
  }
  EXPECT_EQ(list->GetVisibleIndices(true).front(), 5);
}

INSTANTIATE_TEST_SUITE_P(Modes, ScrollListStepTest,
                         ::testing::Values(StepCase{"SmoothScroll = true", {0.05f, 0.1f, 0.1f}},
                                           StepCase{"SmoothScroll = false", {0.1f, 0.1f}}));

TEST_F(ScrollListTest, ACyclicListScrolledPastItsLastColumnGoesOnWithTheFirst) {
  UIScrollList* list = AddList("CanScrollHorz = true, Cyclic = true, SmoothScroll = false", Vec2(0.5f, 0.1f));
  AddItems(list, 6);
  list->Update(0.0f);
  EXPECT_EQ(list->GetVisibleIndices(false), (std::vector<int>{0, 1, 2, 3, 4}));
  // An Update follows each step so that one is done before the next is asked for.
  for (int i = 0; i < 5; ++i) {
    list->ScrollNextColumn();
    list->Update(0.0f);
  }
  // Five steps bring the last of the six items to the front, with items 0 to 3 behind it. The
  // sixth completes the round and the list reads as at the start, so a full turn takes as many
  // steps as there are columns.
  EXPECT_EQ(list->GetVisibleIndices(false), (std::vector<int>{5, 0, 1, 2, 3}));
  list->ScrollNextColumn();
  list->Update(0.0f);
  EXPECT_EQ(list->GetVisibleIndices(false), (std::vector<int>{0, 1, 2, 3, 4}));
  list->ScrollPrevColumn();
  list->Update(0.0f);
  EXPECT_EQ(list->GetVisibleIndices(false), (std::vector<int>{5, 0, 1, 2, 3}));
}

struct ShortWayCase {
  // The last field is the item in the first column once the scroll has ended.
  int item;
  bool backwards;
  int firstShown;
};

void PrintTo(const ShortWayCase& c, std::ostream* out) { *out << "item " << c.item; }

class ScrollListShortWayTest : public ScrollListTest, public ::testing::WithParamInterface<ShortWayCase> {};

TEST_P(ScrollListShortWayTest, ScrollToItemTakesTheShorterWayRoundACyclicList) {
  const ShortWayCase& c = GetParam();
  UIScrollList* list = AddList("CanScrollHorz = true, Cyclic = true, ScrollSpeed = 0.1", Vec2(0.5f, 0.1f));
  AddItems(list, 10);
  list->Update(0.0f);
  list->ScrollToItem(c.item, false);
  // One update moves 0.01, too little to arrive, so the position still tells the direction. A
  // backward scroll from 0 wraps to a fraction just below 1, a forward one stays just above 0.
  list->Update(0.1f);
  const float x = list->GetScrollPosition().x;
  if (c.backwards) {
    EXPECT_GT(x, 0.9f) << "wrapped backwards past the start";
  } else {
    EXPECT_GT(x, 0.0f);
    EXPECT_LT(x, 0.1f);
  }
  // With five columns in view, item 9 is one step back or five steps forward, so the list goes
  // back and starts with 9. Item 6 needs two steps forward to enter at the right (2 to 6) against
  // four back. 60 updates allow a way of 0.6, more than either needs.
  Run(list, 60, 0.1f);
  EXPECT_EQ(list->GetVisibleIndices(false).front(), c.firstShown);
  Vec2 position;
  // A caller that does not want the size passes null for it.
  EXPECT_TRUE(list->GetItemScreenPos(&values_[c.item], false, &position, nullptr));
}

INSTANTIATE_TEST_SUITE_P(Items, ScrollListShortWayTest,
                         ::testing::Values(ShortWayCase{9, true, 9}, ShortWayCase{6, false, 2}));

TEST_F(ScrollListTest, AddingBeforeTheFirstVisibleColumnMovesTheOffsetByOneCellWidth) {
  // A fixed SpacingX makes the pitch 0.1 + 0.02 = 0.12. Three steps give an offset of 0.36, which
  // puts item 3 at 0.02 + 3 × 0.12 - 0.36 = 0.02, the first place in view.
  UIScrollList* list = AddList("CanScrollHorz = true, SmoothScroll = false, SpacingX = 0.02", Vec2(0.5f, 0.1f));
  AddItems(list, 20);
  list->Update(0.0f);
  for (int i = 0; i < 3; ++i) {
    list->ScrollNextColumn();
    list->Update(0.0f);
  }
  UIWidget* cell = list->GetCellWidgetOf(&values_[3]);
  ASSERT_NE(cell, nullptr);
  const float before = cell->GetPos().x;
  EXPECT_NEAR(before, 0.02f, 1e-5f);

  int added = 0;
  // Item 3 becomes the fifth column and stands at 0.02 + 4 × 0.12 = 0.50. The offset grows to 0.46
  // to make up for the insertion, so the cell is seen at 0.04.
  list->AddItem(&added, 0);
  list->Update(0.0f);
  // The pitch is 0.12 and the offset grew by the cell's 0.1: the item shifts by the spacing only.
  EXPECT_NEAR(list->GetCellWidgetOf(&values_[3])->GetPos().x - before, 0.02f, 1e-5f);
  // The position is a fraction of the extent; multiplied by it, it gives the offset.
  EXPECT_NEAR(list->GetScrollPosition().x * list->GetScrollExtent().x, 0.46f, 1e-5f);

  // Removing an item before the view takes the same 0.1 off the offset again. It also lets go of
  // the local variable while that still exists.
  list->RemoveItem(0);
  list->Update(0.0f);
  EXPECT_NEAR(list->GetCellWidgetOf(&values_[3])->GetPos().x, before, 1e-5f);
}

TEST_F(ScrollListTest, AWheelStepReplacesARunningScroll) {
  UIScrollList* list = AddList("CanScrollVert = true, ScrollSpeed = 0.5");
  AddItems(list, 30);
  list->Update(0.0f);
  // Six rows in a window of three give a way of 0.3, which takes 0.6 s at this speed. After 0.1 s
  // the offset is 0.05 and the list is between two rows.
  list->ScrollVertTo(1.0f, false);
  list->Update(0.1f);
  EXPECT_NEAR(list->GetItemCellWidget(5)->GetPos().y, 0.05f, 1e-4f);
  const Vec2 over = CentreOf(list);
  // A wheel value of -1 goes on by a row, +1 goes back. The row at the top is still row 0, so the
  // step ends at row 1; had the running scroll survived, item 15 would be first.
  list->OnWheel(-1, over);
  Run(list, 30, 0.1f);
  // One row from the row shown when the wheel turned, not the end of the list.
  EXPECT_EQ(list->GetVisibleIndices(true).front(), 5);
  EXPECT_NEAR(list->GetItemCellWidget(5)->GetPos().y, 0.0f, 1e-5f);
  list->OnWheel(1, over);
  Run(list, 30, 0.1f);
  EXPECT_EQ(list->GetVisibleIndices(true).front(), 0);
}

TEST_F(ScrollListTest, TheWheelScrollsHorizontallyOnlyWhileCtrlIsHeld) {
  // Ten columns through a width of five leave both axes room to move.
  UIScrollList* list = AddList("CanScrollVert = true, CanScrollHorz = true, SmoothScroll = false, ColC = 10");
  AddItems(list, 100);
  list->Update(0.0f);
  const Vec2 over = CentreOf(list);
  list->OnWheel(-1, over);
  list->Update(0.0f);
  EXPECT_EQ(list->GetVisibleIndices(true).front(), 10);
  // Row 1 is already at the top, so a step of one column makes the first item 1 × 10 + 1 = 11. Had
  // the key been ignored, it would be 20.
  SDL_SetModState(KMOD_LCTRL);
  list->OnWheel(-1, over);
  list->Update(0.0f);
  EXPECT_EQ(list->GetVisibleIndices(true).front(), 11);

  // With one axis the wheel needs no key.
  SDL_SetModState(KMOD_NONE);
  panel_->RemoveChild(list, true);
  UIScrollList* strip = AddList("CanScrollHorz = true, SmoothScroll = false", Vec2(0.5f, 0.1f));
  AddItems(strip, 10);
  strip->Update(0.0f);
  strip->OnWheel(-1, over);
  strip->Update(0.0f);
  EXPECT_EQ(strip->GetVisibleIndices(true).front(), 1);
}

TEST_F(ScrollListTest, AutoscrollStepsARowEveryTwoSecondsAndUserScrollingRestartsTheWait) {
  UIScrollList* list = AddList("CanScrollVert = true, SmoothScroll = false, AutoscrollTime = 2");
  AddItems(list, 30);
  list->Update(0.0f);
  // Asks the list anew at each call, so it follows the scrolling.
  const auto firstShown = [list] { return list->GetVisibleIndices(true).front(); };
  // Eight updates of 0.25 s make exactly 2 s, which must not yet show a step; the two after them
  // make 2.5 s, by which it must have shown.
  Run(list, 8, 0.25f);
  EXPECT_EQ(firstShown(), 0) << "not before 2 s";
  Run(list, 2, 0.25f);
  EXPECT_EQ(firstShown(), 5);

  // 1.5 s of the next wait go by before the user steps. If that step did not restart the wait, the
  // autoscroll would fall due within the eight updates that follow and item 15 would come too
  // early.
  Run(list, 6, 0.25f);
  list->ScrollNextRow();
  list->Update(0.25f);
  EXPECT_EQ(firstShown(), 10);
  Run(list, 8, 0.25f);
  EXPECT_EQ(firstShown(), 10) << "the wait started again with the user's step";
  Run(list, 2, 0.25f);
  EXPECT_EQ(firstShown(), 15);
}

// --- Controls --------------------------------------------------------------------------------

class ScrollListControlsTest : public ScrollListTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ScrollListControlsTest, ControlsShowOnlyWhereTheListCanScroll) {
  const bool hide = GetParam();
  FakeScrollBar* bar = AddBar("vbar", true);
  UIWidget* up = AddButton("up");
  UIWidget* down = AddButton("down");
  UIScrollList* list = AddList(std::string("CanScrollVert = true, SmoothScroll = false, VertScrollBar = 'vbar', ") +
                               "VertNextBtn = 'down', VertPrevBtn = 'up', HideControls = " + (hide ? "true" : "false"));
  // With HideControls the list switches visibility, without it the active state. The second lambda
  // reads the other property, which the list has to leave alone in either mode.
  const auto shown = [hide](const UIWidget* widget) { return hide ? widget->IsVisible() : widget->IsActive(); };
  const auto untouched = [hide](const UIWidget* widget) { return hide ? widget->IsActive() : widget->IsVisible(); };
  // The controls are bound and set in Update. With no items there is nowhere to scroll, so even
  // the bar is off.
  list->Update(0.0f);
  EXPECT_EQ(list->GetControl(UIScrollList::kControlVertScrollBar), bar);
  EXPECT_FALSE(shown(bar));
  EXPECT_FALSE(shown(up));
  EXPECT_FALSE(shown(down));

  // 30 items make six rows, three of them in view. At the top there is nothing before the view, so
  // the previous button stays off while the bar and the next button come on.
  AddItems(list, 30);
  list->Update(0.0f);
  EXPECT_TRUE(shown(bar));
  EXPECT_FALSE(shown(up));
  EXPECT_TRUE(shown(down));

  // The buttons step the list, which moves the bar.
  down->FireEvent(UIWidget::kEventLmbRelease);
  list->Update(0.0f);
  EXPECT_EQ(list->GetVisibleIndices(true).front(), 5);
  // The window can move down by three rows, so one row is a third of the bar.
  EXPECT_NEAR(bar->value, 1.0f / 3.0f, 1e-5f);
  EXPECT_TRUE(shown(up));

  // The bar moves the list, to whole rows.
  bar->value = 0.9f;
  list->Update(0.0f);
  EXPECT_EQ(list->GetVisibleIndices(true).front(), 10);
  bar->value = 1.0f;
  list->Update(0.0f);
  EXPECT_EQ(list->GetVisibleIndices(true).front(), 15);
  EXPECT_FALSE(shown(down));
  EXPECT_TRUE(shown(up));
  up->FireEvent(UIWidget::kEventLmbRelease);
  list->Update(0.0f);
  EXPECT_EQ(list->GetVisibleIndices(true).front(), 10);
  for (const UIWidget* control : {static_cast<UIWidget*>(bar), up, down}) EXPECT_TRUE(untouched(control));

  // Emptied, the list hides its controls again and goes back to the start.
  list->ClearItems();
  list->Update(0.0f);
  EXPECT_FALSE(shown(bar));
  EXPECT_FALSE(shown(down));
  EXPECT_FLOAT_EQ(bar->value, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(HideOrDisable, ScrollListControlsTest, ::testing::Bool());

TEST_F(ScrollListTest, ControlsOfTheWrongKindOrMissingAreNotBoundAndADestroyedOneIsForgotten) {
  // This bar has the right kind and name; it stays unbound because the list does not scroll
  // horizontally.
  AddBar("hbar", false);
  // A plain widget under the name of the scroll bar: finding the name is not enough, the kind has
  // to fit too.
  UIWidget* plain = AddButton("vbar");
  // The button lies in a group of the panel: the group's end takes it along.
  UIWidget* down = AddButton("down");
  // Passing false hands the button back undeleted, so that it can be put into the group.
  panel_->RemoveChild(down, false);
  auto* group = new UIWidget(nullptr, "group");
  ASSERT_TRUE(panel_->AddChild(group));
  ASSERT_TRUE(group->AddChild(down));
  // The name 'down' is used twice. Any widget will do as a button, so VertNextBtn binds it, while
  // TouchScroll needs its own kind and stays null.
  UIScrollList* list = AddList(
      "CanScrollVert = true, SmoothScroll = false, VertScrollBar = 'vbar', HorzScrollBar = 'hbar', "
      "VertNextBtn = 'down', VertPrevBtn = 'nowhere', TouchScroll = 'down'");
  AddItems(list, 30);
  list->Update(0.0f);
  EXPECT_EQ(list->GetControl(UIScrollList::kControlVertScrollBar), nullptr) << plain->GetName();
  EXPECT_EQ(list->GetControl(UIScrollList::kControlHorzScrollBar), nullptr) << "no CanScrollHorz";
  EXPECT_EQ(list->GetControl(UIScrollList::kControlVertPrev), nullptr);
  EXPECT_EQ(list->GetControl(UIScrollList::kControlTouchScroll), nullptr);
  EXPECT_EQ(list->GetControl(UIScrollList::kControlVertNext), down);
  EXPECT_NE(list->GetControl(UIScrollList::kControlSample), nullptr);

  // Deletes the group and the button inside it. The list does not own the button and has to learn
  // of its end, or its slot would keep a pointer to freed memory.
  panel_->RemoveChild(group, true);
  EXPECT_EQ(list->GetControl(UIScrollList::kControlVertNext), nullptr);
  // Scrolling by code goes on without the lost button.
  list->ScrollNextRow();
  list->Update(0.0f);
  EXPECT_EQ(list->GetVisibleIndices(true).front(), 5);
}

TEST_F(ScrollListTest, ADestroyedListLeavesItsButtonsAndTouchScrollDetached) {
  UIWidget* down = AddButton("down");
  auto* touch = new FakeTouchScroll("touch");
  ASSERT_TRUE(panel_->AddChild(touch));
  UIScrollList* list = AddList("CanScrollVert = true, VertNextBtn = 'down', TouchScroll = 'touch'");
  list->Update(0.0f);
  // Both links lead from the control to the list: the touch scroll holds it as its target, and the
  // button holds a callback for it.
  EXPECT_EQ(touch->target, list);
  EXPECT_TRUE(down->HasEventCallback(UIWidget::kEventLmbRelease));
  // The controls outlive the list here. A link left behind would call into freed memory at the
  // next click or drag.
  panel_->RemoveChild(list, true);
  EXPECT_EQ(touch->target, nullptr);
  EXPECT_FALSE(down->HasEventCallback(UIWidget::kEventLmbRelease));
}

// --- Flags -----------------------------------------------------------------------------------

TEST_F(ScrollListTest, TheFactoryMakesAVerticalSmoothSortedWheelList) {
  std::unique_ptr<UIWidget> made = ui::UIManager::Instance().CreateWidget(nullptr, "ScrollList");
  auto* list = dynamic_cast<UIScrollList*>(made.get());
  ASSERT_NE(list, nullptr);
  // The factory sets its own flags, and a list made in code keeps exactly the flags it was given.
  // Neither word is the one that loading an empty table gives.
  EXPECT_EQ(list->GetFlags(), 0x215u);
  EXPECT_EQ(list->GetType(), UIWidget::kKindScrollList);
  EXPECT_STREQ(list->GetTypeName(), "scrolllist");
  EXPECT_TRUE(list->HasFlag(UIScrollList::kCanScrollVert | UIScrollList::kUseMouseWheel));
  EXPECT_EQ(UIScrollList(nullptr, "coded", UIScrollList::kCyclic).GetFlags(), UIScrollList::kCyclic);
  // Load starts the word from nothing: an empty table gives the keys' defaults.
  EXPECT_EQ(LoadList("{ Name = 'x' }")->GetFlags(), 0x274u);
}

TEST_F(ScrollListTest, AListThatScrollsOneWayLaysOutAlongIt) {
  // With a single scroll direction the key UseMaxRowCount is overruled: horizontal alone turns it
  // on, vertical alone turns it off. Its value counts when both directions are on, and a 1 serves
  // as true.
  EXPECT_TRUE(LoadList("{ CanScrollHorz = true, UseMaxRowCount = false }")->HasFlag(UIScrollList::kUseMaxRowCount));
  EXPECT_FALSE(LoadList("{ CanScrollVert = true, UseMaxRowCount = true }")->HasFlag(UIScrollList::kUseMaxRowCount));
  EXPECT_TRUE(LoadList("{ CanScrollVert = true, CanScrollHorz = 1, UseMaxRowCount = 1 }")
                  ->HasFlag(UIScrollList::kUseMaxRowCount));

  // The list is two rows high, so laying out by columns puts item 1 straight below item 0: the
  // same x, and y greater by 0.1.
  UIScrollList* list = AddList("CanScrollHorz = true, UseMaxRowCount = false", Vec2(0.5f, 0.2f));
  AddItems(list, 10);
  list->Update(0.0f);
  const Vec2 first = list->GetItemCellWidget(0)->GetPos();
  const Vec2 second = list->GetItemCellWidget(1)->GetPos();
  EXPECT_NEAR(second.x, first.x, 1e-6f);
  EXPECT_NEAR(second.y - first.y, 0.1f, 1e-5f);
}

TEST_F(ScrollListTest, WithoutRenderTargetsTheListDoesNotScrollSmoothly) {
  // Loading decides the flag: the first list is loaded while render targets are off and loses it
  // although the key asks for it.
  graphics_.SetRenderTargetsDisabled(true);
  EXPECT_FALSE(LoadList("{ SmoothScroll = true }")->HasFlag(UIScrollList::kSmoothScroll));
  graphics_.SetRenderTargetsDisabled(false);
  EXPECT_TRUE(LoadList("{ SmoothScroll = true }")->HasFlag(UIScrollList::kSmoothScroll));
}

// A shop panel file: a list that scrolls both ways, its Sample, a scroll bar for each axis and
// a pair of step buttons for each.
constexpr const char* kShopPanel = R"(Panel = {
  Name = 'shop', Size = { 1, 1 },
  Children = {
    { Type = 'ScrollList', Name = 'goods', Pos = { 0.1, 0.1 }, Size = { 0.3, 0.3 },
      CanScrollVert = true, CanScrollHorz = true, SmoothScroll = false, ColC = 5, Sample = 'cell',
      HorzScrollBar = 'hbar', VertScrollBar = 'vbar', HorzNextBtn = 'right', HorzPrevBtn = 'left',
      VertNextBtn = 'down', VertPrevBtn = 'up',
      Children = { { Name = 'cell', Size = { 0.1, 0.1 } } } },
    { Type = 'slider', Name = 'hbar', Pos = { 0.1, 0.45 }, Size = { 0.3, 0.02 } },
    { Type = 'verslider', Name = 'vbar', Pos = { 0.45, 0.1 }, Size = { 0.02, 0.3 } },
    { Name = 'left', Pos = { 0.5, 0.1 }, Size = { 0.05, 0.05 } },
    { Name = 'right', Pos = { 0.6, 0.1 }, Size = { 0.05, 0.05 } },
    { Name = 'up', Pos = { 0.5, 0.2 }, Size = { 0.05, 0.05 } },
    { Name = 'down', Pos = { 0.6, 0.2 }, Size = { 0.05, 0.05 } },
  },
})";

// The real slider kinds serve as scroll bars and follow the list.
TEST_F(ScrollListTest, TheSliderKindsAreBoundAsScrollBars) {
  // The file has to be written before LoadPanel reads it.
  dir_.Write("ui/shop.ui", kShopPanel);
  UIWidget* panel = ui::UIManager::Instance().LoadPanel("ui/shop.ui");
  ASSERT_NE(panel, nullptr);
  auto* list = dynamic_cast<UIScrollList*>(panel->FindWidget("goods"));
  ASSERT_NE(list, nullptr);
  AddItems(list, 25);
  list->Update(0.0f);
  // The slot returns a plain widget, so the cast also checks that the bound bar is one of the real
  // sliders.
  auto* bar = dynamic_cast<ui::UISliderBase*>(list->GetControl(UIScrollList::kControlVertScrollBar));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetName(), "vbar");
  // Five rows through a window of three can scroll; the end of that way must arrive at the bar as
  // exactly 1.
  list->ScrollVertTo(1.0f, true);
  list->Update(0.0f);
  EXPECT_FLOAT_EQ(bar->GetValue(), 1.0f);
}

TEST_F(ScrollListTest, APanelFileListBindsItsSampleBarsAndButtons) {
  // The two slider kinds are remade as fakes before the panel is loaded, since loading creates the
  // widgets. The static_cast to FakeScrollBar further down depends on this.
  ScopedWidgetKinds kinds;
  ASSERT_TRUE(kinds.Register(UIWidget::kKindSlider, &FakeScrollBar::MakeHorizontal));
  ASSERT_TRUE(kinds.Register(UIWidget::kKindVerSlider, &FakeScrollBar::MakeVertical));
  dir_.Write("ui/shop.ui", kShopPanel);
  UIWidget* panel = ui::UIManager::Instance().LoadPanel("ui/shop.ui");
  ASSERT_NE(panel, nullptr);
  auto* list = dynamic_cast<UIScrollList*>(panel->FindWidget("goods"));
  ASSERT_NE(list, nullptr);
  // Nothing has been measured yet, so there are no columns although the file says ColC = 5.
  EXPECT_EQ(list->GetColumnCount(), 0);
  AddItems(list, 25);
  list->Update(0.0f);

  // The order of the names is the order of the control slots, starting at 0; a change in the slots
  // has to be made here too.
  const char* const bound[] = {"cell", "hbar", "vbar", "right", "left", "down", "up"};
  for (int slot = 0; slot < 7; ++slot) {
    ASSERT_NE(list->GetControl(slot), nullptr) << bound[slot];
    EXPECT_EQ(list->GetControl(slot)->GetName(), bound[slot]);
  }
  // 25 items in 5 columns through a 3 × 3 window: each button steps its axis.
  EXPECT_EQ(list->GetRowCount(), 5);
  EXPECT_EQ(list->GetVisibleIndices(true).front(), 0);
  // Both buttons fire before a single Update, so the two axes must be able to move in the same
  // pass. One row and one column on, the first item is 1 × 5 + 1 = 6.
  panel->FindWidget("down")->FireEvent(UIWidget::kEventLmbRelease);
  panel->FindWidget("right")->FireEvent(UIWidget::kEventLmbRelease);
  list->Update(0.0f);
  EXPECT_EQ(list->GetVisibleIndices(true).front(), 6);
  EXPECT_NEAR(static_cast<FakeScrollBar*>(panel->FindWidget("vbar"))->value, list->GetScrollPosition().y, 1e-6f);
  EXPECT_GT(list->GetScrollPosition().x, 0.0f);
}

// A caller that keeps the place and comes back to it later reads it in lines and steps there.
TEST_F(ScrollListTest, ThePositionReadsInColumnsAndRowsAndQueuedLinesStepThereFromTheStart) {
  dir_.Write("ui/shop.ui", kShopPanel);
  UIWidget* panel = ui::UIManager::Instance().LoadPanel("ui/shop.ui");
  ASSERT_NE(panel, nullptr);
  auto* list = dynamic_cast<UIScrollList*>(panel->FindWidget("goods"));
  ASSERT_NE(list, nullptr);
  AddItems(list, 25);
  list->Update(0.0f);
  EXPECT_FLOAT_EQ(list->GetScrollColumn(), 0.0f);
  // Three requests wait in the queue, and three updates see them carried out. The last asks for 0
  // rows and must leave the row as it is.
  list->QueueScrollColumns(2, true);
  list->QueueScrollRows(1, true);
  list->QueueScrollRows(0, true);
  Run(list, 3, 0.0f);
  // Row 1 and column 2 give 1 × 5 + 2 = 7.
  EXPECT_EQ(list->GetVisibleIndices(true).front(), 7) << "row 1, column 2 of five columns";
  EXPECT_NEAR(list->GetScrollColumn(), 2.0f, 1e-4f);
  EXPECT_NEAR(list->GetScrollRow(), 1.0f, 1e-4f);
  // The number is a distance from the present column, not a column to go to: 2 - 1 = 1.
  list->QueueScrollColumns(-1, true);
  Run(list, 2, 0.0f);
  EXPECT_NEAR(list->GetScrollColumn(), 1.0f, 1e-4f);
  list->ClearItems();
  // Read without an Update in between, so the position has to be valid as soon as the items are
  // gone.
  EXPECT_FLOAT_EQ(list->GetScrollRow(), 0.0f);
}

// --- Callbacks -------------------------------------------------------------------------------

TEST_F(ScrollListTest, TheFillCallbackRunsWhenACellStartsToShowAnItemOrTheItemIsRefreshed) {
  UIScrollList* list = AddList("CanScrollVert = true, SmoothScroll = false");
  std::vector<Call> fills;
  // Set before the first Update, since that is when the cells are filled for the first time.
  list->SetCallback(UIScrollList::kCallbackFill, &Record, &fills);
  AddItems(list, 30);
  list->Update(0.0f);
  // Five columns by three rows: the 15 items in view are filled once, and the other 15 wait until
  // they are scrolled in.
  ASSERT_EQ(fills.size(), 15u);
  for (const Call& call : fills) {
    // The callback gets an address; IndexOf turns it back into an index, and the cell of that
    // index must be the one that was filled.
    const int index = list->IndexOf(call.data);
    EXPECT_EQ(call.cell, list->GetItemCellWidget(index)) << index;
  }
  fills.clear();
  // An Update with nothing changed fills nothing, so a costly callback does not run every frame.
  list->Update(0.0f);
  EXPECT_TRUE(fills.empty());
  // Marks the item; the callback runs in the next Update, for this item alone.
  list->RefreshItem(7);
  list->Update(0.0f);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].data, &values_[7]);
}

TEST_F(ScrollListTest, AClickOnACellSelectsItsItemAndDeselectsThePreviousOne) {
  UIScrollList* list = AddList("CanScrollVert = true");
  std::vector<Call> selects;
  std::vector<Call> deselects;
  list->SetCallback(UIScrollList::kCallbackSelect, &Record, &selects);
  list->SetCallback(UIScrollList::kCallbackDeselect, &Record, &deselects);
  AddItems(list, 10);
  list->Update(0.0f);
  const Vec2 third = CentreOf(list->GetItemCellWidget(3));
  // The selection waits for the release. OnButtonUp reports by its result whether the release was
  // used up by a cell.
  list->OnButtonDown(third, 0);
  EXPECT_TRUE(list->OnButtonUp(third, 0)) << "the click that chooses a cell goes no further";
  ASSERT_EQ(selects.size(), 1u);
  EXPECT_EQ(selects[0].data, &values_[3]);
  EXPECT_EQ(selects[0].cell, list->GetItemCellWidget(3));
  EXPECT_TRUE(deselects.empty());
  // Selecting item 4 first lets item 3 go, so one click causes one call of each callback.
  Click(list, 4);
  ASSERT_EQ(deselects.size(), 1u);
  EXPECT_EQ(deselects[0].data, &values_[3]);
  EXPECT_EQ(selects.back().data, &values_[4]);
  EXPECT_EQ(list->GetSelectedData(), &values_[4]);

  // A press on one cell and a release on another is no click.
  list->OnButtonDown(CentreOf(list->GetItemCellWidget(0)), 0);
  EXPECT_FALSE(list->OnButtonUp(CentreOf(list->GetItemCellWidget(1)), 0));
  EXPECT_EQ(selects.size(), 2u);

  // An index outside the list leaves the selection alone. Data the list does not hold, as below,
  // clears it and reports the deselection.
  list->SelectIndex(99);
  EXPECT_EQ(list->GetSelectedData(), &values_[4]);
  int stranger = 0;
  list->SelectData(&stranger);
  EXPECT_EQ(deselects.back().data, &values_[4]);
  EXPECT_EQ(list->GetSelectedData(), nullptr);
}

TEST_F(ScrollListTest, SelectOnMouseDownSelectsOnThePressAndDeselectsOnTheRelease) {
  UIScrollList* list = AddList("CanScrollVert = true, SelectOnMouseDown = true");
  std::vector<Call> selects;
  std::vector<Call> deselects;
  list->SetCallback(UIScrollList::kCallbackSelect, &Record, &selects);
  list->SetCallback(UIScrollList::kCallbackDeselect, &Record, &deselects);
  AddItems(list, 10);
  list->Update(0.0f);
  const Vec2 point = CentreOf(list->GetItemCellWidget(2));
  // In this mode the selection lasts as long as the press: the select callback has run before any
  // release comes.
  list->OnButtonDown(point, 0);
  ASSERT_EQ(selects.size(), 1u);
  EXPECT_EQ(selects[0].data, &values_[2]);
  EXPECT_TRUE(deselects.empty());
  list->OnButtonUp(point, 0);
  ASSERT_EQ(deselects.size(), 1u);
  EXPECT_EQ(deselects[0].data, &values_[2]);
  EXPECT_EQ(selects.size(), 1u);

  // Moving to another item while pressed lets the first go.
  list->OnButtonDown(point, 0);
  const Vec2 next = CentreOf(list->GetItemCellWidget(3));
  // The move is given as the old and the new point. Item 2 loses its selection as soon as the
  // pointer is over item 3, without waiting for the release.
  list->OnMouseMove(point, next);
  EXPECT_EQ(deselects.size(), 2u);
}

TEST_F(ScrollListTest, DraggingAPressedItemOutOfTheListReportsItAndEndsThePress) {
  auto* touch = new FakeTouchScroll("touch");
  ASSERT_TRUE(panel_->AddChild(touch));
  UIScrollList* list = AddList("CanScrollVert = true, TouchScroll = 'touch'");
  std::vector<Call> draggedOut;
  std::vector<Call> selects;
  list->SetCallback(UIScrollList::kCallbackDraggedOut, &Record, &draggedOut);
  list->SetCallback(UIScrollList::kCallbackSelect, &Record, &selects);
  AddItems(list, 10);
  list->Update(0.0f);
  const Vec2 point = CentreOf(list->GetItemCellWidget(6));
  list->OnButtonDown(point, 0);
  // (0.9, 0.05) lies right of and above the list's area of 0.1–0.6 by 0.1–0.4.
  list->OnMouseMove(point, Vec2(0.9f, 0.05f));
  ASSERT_EQ(draggedOut.size(), 1u);
  EXPECT_EQ(draggedOut[0].data, &values_[6]);
  EXPECT_EQ(draggedOut[0].cell, list->GetItemCellWidget(6));
  // The touch scroll is told once to drop its speed, as the pointer is now carrying an item and
  // not dragging the list.
  EXPECT_EQ(touch->velocityResets, 1);
  // The press ended when the item left the list, so moving on reports nothing more, and the
  // release after it selects nothing.
  list->OnMouseMove(Vec2(0.9f, 0.05f), Vec2(0.95f, 0.05f));
  EXPECT_EQ(draggedOut.size(), 1u);
  list->OnButtonUp(Vec2(0.9f, 0.05f), 0);
  EXPECT_TRUE(selects.empty());
}

// The real touch-scroll widget takes the list as its drag target and leaves it when the list goes.
TEST_F(ScrollListTest, TheTouchScrollWidgetDragsTheListThatNamesIt) {
  auto* touch = new ui::UITouchScroll(nullptr, "touch");
  ASSERT_TRUE(panel_->AddChild(touch));
  UIScrollList* list = AddList("CanScrollVert = true, SmoothScroll = false, TouchScroll = 'touch'");
  std::vector<Call> selects;
  list->SetCallback(UIScrollList::kCallbackSelect, &Record, &selects);
  AddItems(list, 40);  // eight rows of five through a window of three
  list->Update(0.0f);
  // The touch scroll knows the list by its TouchScrollTarget base; the cast makes both sides the
  // same pointer type.
  EXPECT_EQ(touch->GetTargetList(), static_cast<ui::TouchScrollTarget*>(list));
  // Moved by 0.01 the release counts as a drag, by 0.004 as a click. The limit lies between the
  // two.
  Click(list, 1, Vec2(0.01f, 0.0f));
  EXPECT_TRUE(selects.empty());
  Click(list, 1, Vec2(0.004f, 0.0f));
  EXPECT_EQ(selects.size(), 1u);
  // A frame: the overlay measures the list's range, then the list scrolls it along.
  list->ScrollVertTo(1.0f, true);
  // The touch scroll is a child of the panel, so this updates it first. The order matters: the
  // fraction can be handed over once the overlay knows the range.
  panel_->Update(0.0f);
  list->Update(0.0f);
  EXPECT_FLOAT_EQ(touch->GetScrollFraction().y, 1.0f);
  panel_->RemoveChild(list, true);
  EXPECT_EQ(touch->GetTargetList(), nullptr);
}

TEST_F(ScrollListTest, WithATouchScrollOnlyAStillReleaseIsAClick) {
  auto* touch = new FakeTouchScroll("touch");
  ASSERT_TRUE(panel_->AddChild(touch));
  UIScrollList* list = AddList("CanScrollVert = true, TouchScroll = 'touch'");
  std::vector<Call> selects;
  list->SetCallback(UIScrollList::kCallbackSelect, &Record, &selects);
  AddItems(list, 10);
  list->Update(0.0f);
  // The same two distances as with the real widget, here against a fake that has no behaviour of
  // its own to hide a fault in the list's check.
  Click(list, 1, Vec2(0.01f, 0.0f));
  EXPECT_TRUE(selects.empty());
  Click(list, 1, Vec2(0.004f, 0.0f));
  ASSERT_EQ(selects.size(), 1u);
  EXPECT_EQ(selects[0].data, &values_[1]);
}

TEST_F(ScrollListTest, TheTouchScrollFollowsTheListAndTheListFollowsTheTouchScroll) {
  auto* touch = new FakeTouchScroll("touch");
  ASSERT_TRUE(panel_->AddChild(touch));
  UIScrollList* list = AddList("CanScrollVert = true, SmoothScroll = false, TouchScroll = 'touch'");
  AddItems(list, 30);
  list->Update(0.0f);
  list->ScrollNextRow();
  list->Update(0.0f);
  // One row out of a way of three rows, passed from the list to the touch scroll.
  EXPECT_NEAR(touch->fraction.y, 1.0f / 3.0f, 1e-5f);
  // The other direction: the list sees that the fraction differs from its own position and takes
  // it over.
  touch->fraction = Vec2(0.0f, 0.5f);
  list->Update(0.0f);
  EXPECT_NEAR(list->GetScrollPosition().y, 0.5f, 1e-6f);
  // Half way down the 0.3 range: row 1 is at the top, 0.05 out.
  EXPECT_NEAR(list->GetItemCellWidget(5)->GetPos().y, -0.05f, 1e-5f);
  // Six rows of 0.1 make the content 0.6 high; less the 0.3 in view, 0.3 is left to scroll.
  EXPECT_NEAR(list->GetContentSize().y, 0.6f, 1e-5f);
  EXPECT_NEAR(list->GetScrollExtent().y, 0.3f, 1e-5f);
}

// --- Persistence -----------------------------------------------------------------------------

TEST_F(ScrollListTest, SaveWritesTheListKeysButNeitherCellsNorTip) {
  UIScrollList* list = AddList(
      "CanScrollVert = true, ColC = 2, RowC = 0, VisColC = 2, ScrollSpeed = 0.75, MouseWheelSpeed = 3, "
      "AutoscrollTime = 4, SpacingX = 0.01, VertScrollBar = 'vbar', VertNextBtn = 'down', Cyclic = true, "
      "Tip = 'hint', TouchScroll = 'touch'");
  AddItems(list, 10);
  // Makes the cells, so that their absence from the saved text means something.
  list->Update(0.0f);
  ASSERT_GT(CellCount(*list), 0);
  const std::string saved = SaveText(*list);
  const std::vector<std::string> keys = SavedTopLevelKeys(saved);
  // Takes the run of keys from RowC to Cyclic and leaves out those that come before and after.
  // Both ends must have been found before to + 1 may be formed.
  const auto from = std::find(keys.begin(), keys.end(), "RowC");
  const auto to = std::find(keys.begin(), keys.end(), "Cyclic");
  ASSERT_NE(from, keys.end());
  ASSERT_NE(to, keys.end());
  const std::vector<std::string> listKeys(from, to + 1);
  // VertPrevBtn is written although the table leaves it out, while no Horz control appears. RowC
  // is kept even at 0, and SpacingY, which was not given, is missing.
  EXPECT_EQ(listKeys, (std::vector<std::string>{
                          "RowC", "ColC", "VisRowC", "VisColC", "ScrollSpeed", "MouseWheelSpeed", "AutoscrollTime",
                          "SpacingX", "Sample", "VertScrollBar", "VertNextBtn", "VertPrevBtn", "TouchScroll",
                          "CanScrollVert", "CanScrollHorz", "CanSort", "UseMaxRowCount", "SmoothScroll",
                          "HideControls", "DisableControls", "AutoVisColC", "AutoVisRowC", "UseMouseWheel",
                          "SelectOnMouseDown", "ResizableVert", "ResizableHorz", "CenterItemVert",
                          "CenterItemHorz", "Cyclic"}));
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "Tip"), 0);
  EXPECT_NE(saved.find("VertScrollBar = \"vbar\""), std::string::npos);
  EXPECT_NE(saved.find("Cyclic = 1"), std::string::npos);
  EXPECT_EQ(saved.find("Clone_"), std::string::npos) << "cells are not saved";
  EXPECT_NE(saved.find("\"sample\""), std::string::npos);
  // Saving must leave the list as it was: its cells plus the Sample.
  EXPECT_EQ(static_cast<int>(list->Count()), CellCount(*list) + 1) << "the cells are back";

  // Loaded again, the list saves the same text.
  const std::string prefix = "Panel = \n";
  // SaveText puts this prefix before the table. LoadList adds its own assignment, so the prefix
  // has to come off first.
  ASSERT_EQ(saved.compare(0, prefix.size(), prefix), 0);
  std::unique_ptr<UIScrollList> again = LoadList(saved.substr(prefix.size()));
  EXPECT_EQ(SaveText(*again), saved);
}

TEST_F(ScrollListTest, ACloneCopiesTheSettingsAndBindsItsOwnControls) {
  UIWidget* down = AddButton("down");
  UIScrollList* list = AddList(
      "CanScrollVert = true, SmoothScroll = false, ColC = 5, ScrollSpeed = 0.75, MouseWheelSpeed = 3, "
      "AutoscrollTime = 4, SpacingX = 0.0, VertNextBtn = 'down'");
  AddItems(list, 30);
  // The original binds the button and makes its cells before it is cloned.
  list->Update(0.0f);

  std::unique_ptr<UIWidget> copy = list->Clone();
  auto* clone = dynamic_cast<UIScrollList*>(copy.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetName().rfind("Clone_", 0), 0u);
  EXPECT_EQ(clone->GetFlags(), list->GetFlags());
  // The clone knows the panel as its parent but is not yet among its children; AddChild below
  // completes that. The items are not copied, so it starts empty.
  EXPECT_EQ(clone->GetParent(), panel_.get());
  EXPECT_EQ(clone->GetItemCount(), 0);
  EXPECT_FLOAT_EQ(clone->GetScrollSpeed(), 0.75f);
  const std::string saved = SaveText(*clone);
  // Not every setting is taken over: the scroll speed and ColC are, while the wheel speed is back
  // at 1 and the autoscroll time is gone.
  EXPECT_NE(saved.find("MouseWheelSpeed = 1"), std::string::npos);
  EXPECT_NE(saved.find("ColC = 5"), std::string::npos);
  EXPECT_EQ(saved.find("AutoscrollTime"), std::string::npos);
  EXPECT_EQ(saved.find("SpacingX"), std::string::npos) << "a clone computes its spacing";

  // The panel takes the widget over, and the raw pointer stays valid. Both lists may hold the same
  // addresses, since an item must be unique within a list and not beyond it.
  ASSERT_TRUE(panel_->AddChild(copy.release()));
  AddItems(clone, 30);
  clone->Update(0.0f);
  EXPECT_EQ(clone->GetControl(UIScrollList::kControlVertNext), down);
  // Both lists name this button, but the clone bound it last, so the click steps the clone and
  // leaves the original where it is.
  down->FireEvent(UIWidget::kEventLmbRelease);
  clone->Update(0.0f);
  list->Update(0.0f);
  EXPECT_EQ(clone->GetVisibleIndices(true).front(), 5);
  EXPECT_EQ(list->GetVisibleIndices(true).front(), 0);
}

// --- Bad input -------------------------------------------------------------------------------

TEST_F(ScrollListTest, AddingAnItemTwiceLogsAWarningAndChangesNothing) {
  LogCapture log;
  UIScrollList* list = AddList("CanScrollVert = true");
  AddItems(list, 3);
  // The position 0 is ignored along with the item: it keeps index 1 and is not moved to the front.
  EXPECT_FALSE(list->AddItem(&values_[1], 0));
  EXPECT_EQ(log.Count(MSG_WARNING, "Trying to add an existing item! Ignored."), 1);
  EXPECT_EQ(list->GetItemCount(), 3);
  EXPECT_EQ(list->IndexOf(&values_[1]), 1);
  EXPECT_EQ(list->GetItemData(0), &values_[0]);
}

TEST_F(ScrollListTest, OutOfRangeIndicesAreIgnored) {
  UIScrollList* list = AddList("CanScrollVert = true");
  AddItems(list, 3);
  list->Update(0.0f);
  // Just below the range, just past the end of three items, and far outside.
  for (int index : {-1, 3, 99}) {
    list->RemoveItem(index);
    list->RefreshItem(index);
    list->SelectIndex(index);
    list->ScrollToItem(index, true);
    EXPECT_EQ(list->GetItemData(index), nullptr);
    EXPECT_EQ(list->GetItemCellWidget(index), nullptr);
  }
  list->Update(0.0f);
  EXPECT_EQ(list->GetItemCount(), 3);
  EXPECT_EQ(list->GetSelectedData(), nullptr);
  EXPECT_EQ(list->IndexOf(&values_[50]), -1);
  // A slot number past the controls gives null as well.
  EXPECT_EQ(list->GetControl(8), nullptr);
}

// Counts its destructions, so that a test can tell it was freed as itself.
struct Owned {
  // The counter belongs to the test and has to outlive the item, whose destructor writes to it.
  explicit Owned(int* counter) : counter(counter) {}
  ~Owned() { ++*counter; }
  int* counter;
  // 64 characters are too long for the small-string buffers in common use, so the string owns heap
  // memory. Freeing the item without its destructor would leak that.
  std::string payload = std::string(64, 'x');
};

TEST_F(ScrollListTest, OwnedItemsAreFreedThroughTheirDeleter) {
  int freed = 0;
  {
    UIScrollList* list = AddList("CanScrollVert = true");
    EXPECT_TRUE(list->AddOwnedItem(std::make_unique<Owned>(&freed)));
    EXPECT_TRUE(list->AddOwnedItem(std::make_unique<Owned>(&freed)));
    EXPECT_TRUE(list->AddOwnedItem(std::make_unique<Owned>(&freed)));
    // An item the list does not own, put among the owned ones. It is an element of an array, so
    // deleting it would be an error.
    list->AddItem(&values_[0]);
    // Removing frees the first owned item at once. Clearing then frees the other two, which makes
    // 3, and passes over the borrowed one.
    list->RemoveItem(0);
    EXPECT_EQ(freed, 1);
    list->ClearItems();
    EXPECT_EQ(freed, 3);
    EXPECT_TRUE(list->AddOwnedItem(std::make_unique<Owned>(&freed)));
    // The fourth item is still in the list and has to be freed along with it.
    panel_->RemoveChild(list, true);
  }
  EXPECT_EQ(freed, 4);
}

// --- Resizable cells -------------------------------------------------------------------------

// The fill callback sizes each cell to its item's height (hundredths of the screen).
void FillToHeight(UIScrollList* /*list*/, UIWidget* cell, void* data, void* /*userData*/) {
  // The list reads the size back after the fill, so a value of 12 gives a cell 0.12 high. The item
  // must point to an int.
  cell->SetSize(Vec2(0.5f, static_cast<float>(*static_cast<int*>(data)) / 100.0f));
}

TEST_F(ScrollListTest, ResizableCellsTakeTheSizeTheFillGivesThemAndOnlyItemsInViewHaveOne) {
  UIScrollList* list = AddList("CanScrollVert = true, SmoothScroll = false, ColC = 1, ResizableVert = true",
                               Vec2(0.5f, 0.3f), Vec2(0.5f, 0.1f));
  // Has to be set before the first Update, because the heights of the cells come from this
  // callback.
  list->SetCallback(UIScrollList::kCallbackFill, &FillToHeight, nullptr);
  const int heights[] = {5, 10, 8, 12, 15};
  for (int i = 0; i < 5; ++i) {
    values_[i] = heights[i];
    list->AddItem(&values_[i]);
  }
  list->Update(0.0f);
  EXPECT_FLOAT_EQ(list->GetSpacing().y, 0.0f);
  // The heights add up to 50 hundredths, item 4 included although it gets no cell, so the list
  // measures items out of view too. Less the window of 0.3 this leaves 0.2 to scroll.
  EXPECT_NEAR(list->GetContentSize().y, 0.5f, 1e-5f);
  EXPECT_NEAR(list->GetScrollExtent().y, 0.2f, 1e-5f);
  // Running sums of the heights: 5, 5 + 10 and 5 + 10 + 8 hundredths. Item 4 would start at 0.35,
  // below the 0.3 of the window, so four cells are enough.
  const float tops[] = {0.0f, 0.05f, 0.15f, 0.23f};
  for (int i = 0; i < 4; ++i) {
    UIWidget* cell = list->GetItemCellWidget(i);
    ASSERT_NE(cell, nullptr) << i;
    EXPECT_NEAR(cell->GetPos().y, tops[i], 1e-5f) << i;
    EXPECT_NEAR(cell->GetSize().y, heights[i] / 100.0f, 1e-6f) << i;
  }
  EXPECT_EQ(list->GetItemCellWidget(4), nullptr);
  EXPECT_EQ(CellCount(*list), 4);

  // At the end the first two leave the view and their cells serve the last item.
  list->ScrollVertTo(1.0f, true);
  list->Update(0.0f);
  EXPECT_EQ(list->GetItemCellWidget(0), nullptr);
  EXPECT_EQ(list->GetItemCellWidget(1), nullptr);
  ASSERT_NE(list->GetItemCellWidget(4), nullptr);
  EXPECT_NEAR(list->GetItemCellWidget(4)->GetPos().y, 0.15f, 1e-5f);
  EXPECT_EQ(CellCount(*list), 3);
}

}  // namespace
