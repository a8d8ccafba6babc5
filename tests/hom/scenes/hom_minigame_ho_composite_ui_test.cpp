// The composite find-list UI: one row per entry still to find in "ho_list2", with the number
// left, never more rows than the list had columns when the fill began.
#include "hom/scenes/hom_minigame_ho_composite_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hom/data/minigame_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "tests/support/fake_bounded_room.h"
#include "tests/support/log_capture.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"

namespace {

using hom::HOMHOCompositeUI;
using hom::HOMMinigameListEntry;
using ui::UIListWidget;

// Drives the composite find-list UI through a bare game whose cells the tests write by hand, then
// reads the rows back from the list widget. Start parses the parameters, links game and UI to each
// other and sets both up. SetCells replaces the game's entries, and InitUI hands them to the UI as
// one fill, so changed cells need another InitUI before the rows can be checked.
class CompositeProbeGame : public hom::HOMMinigameBase {
 public:
  using HOMMinigameBase::HOMMinigameBase;
  // Start runs the game's Setup before SetUI, so the UI can still be null here; the fill is then
  // skipped.
  void InitUI() override {
    if (GetUI()) GetUI()->SetEntries(&GetCells(), GetCellCount(), false);
  }
};

// A panel with "ho_list2" of three columns, "ho_leave2", and the find-list UI's own list
// "ho_list" that this UI leaves alone.
class HOCompositeUITest : public WidgetTest {
 protected:
  HOCompositeUITest() {
    record_.Name = "composite_ho";
    game_ = std::make_unique<CompositeProbeGame>(&room_);
    panel_ = std::make_unique<ui::UIWidget>(nullptr, "composite_panel");
    panel_->Init("composite_panel", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
    for (const char* name : {"ho_list2", "ho_list"}) {
      auto* list = new UIListWidget(nullptr, name);
      list->Init(name, Vec2(0.1f, 0.6f), Vec2(0.3f, 0.3f));
      list->AddColumn(std::wstring());
      list->AddColumn(std::wstring());
      // Rows in the order given.
      list->SetFlags(UIListWidget::kCanScrollVert);
      panel_->AddChild(list);
    }
    auto* leave = new ui::UIWidget(nullptr, "ho_leave2");
    leave->Init("ho_leave2", Vec2(0.9f, 0.9f), Vec2(0.05f, 0.05f));
    panel_->AddChild(leave);
  }
  ~HOCompositeUITest() override {
    // Release runs while game and panel still exist, and the game's pointer to the UI is cleared
    // before the UI is deleted.
    if (ui_) ui_->Release();
    game_->SetUI(nullptr);
    ui_.reset();
    game_.reset();
    hom::HOMMinigameManager::Instance().Reset();
  }

  HOMHOCompositeUI& Start(const std::string& parameters) {
    record_.Parameters.Parse(parameters, true);
    game_->Setup(&record_);
    ui_ = std::make_unique<HOMHOCompositeUI>(&room_, panel_.get());
    ui_->SetMinigame(game_.get());
    game_->SetUI(ui_.get());
    ui_->LoadPanel();
    ui_->Setup();
    return *ui_;
  }

  // Entries "g0".. with these numbers left; 0 left is found.
  void SetCells(const std::vector<int>& remaining) {
    // This is the game's own vector and rows carry the addresses of its entries, so after a
    // rewrite the rows need a new fill before their data is read.
    std::vector<HOMMinigameListEntry>& cells = game_->GetCells();
    cells.clear();
    for (size_t i = 0; i < remaining.size(); ++i) {
      HOMMinigameListEntry entry;
      entry.name = "g" + std::to_string(i);
      entry.remaining = remaining[i];
      entry.found = remaining[i] == 0;
      cells.push_back(entry);
    }
  }

  static std::vector<std::wstring> Rows(UIListWidget& list) {
    std::vector<std::wstring> rows;
    for (int row = 0; row < list.GetRowCount(); ++row) rows.push_back(list.GetCell(row, 0)->text);
    return rows;
  }

  UIListWidget& List2() { return *static_cast<UIListWidget*>(panel_->FindList("ho_list2")); }

  LogCapture log_;
  hom::HOMSysOpt options_;
  BoundedRoom room_;
  hom::MinigameInfo record_;
  std::unique_ptr<CompositeProbeGame> game_;
  std::unique_ptr<ui::UIWidget> panel_;
  std::unique_ptr<HOMHOCompositeUI> ui_;
};

TEST_F(HOCompositeUITest, OneRowPerEntryLeftWithItsCountUpToTheStartingColumns) {
  struct Case {
    const char* parameters;
    std::vector<int> remaining;
    std::vector<std::wstring> rows;
  };
  // With three columns and {3, 0, 1, 2}, g1 has none left and is skipped, giving 3, 1, 2.
  // "ShowFound" keeps g1 as "x 0", which pushes g3 past the third row. {0, 0} gives no rows only
  // if the empty parameters replaced the "ShowFound" of the case before. "ColumnC[2]" cuts four
  // entries to two rows.
  const Case cases[] = {
      {"", {3, 0, 1, 2}, {L"x 3", L"x 1", L"x 2"}},
      {"ShowFound", {3, 0, 1, 2}, {L"x 3", L"x 0", L"x 1"}},
      {"", {0, 0}, {}},
      {"ColumnC[2]", {1, 1, 1, 1}, {L"x 1", L"x 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameters);
    HOMHOCompositeUI& ui = Start(c.parameters);
    ASSERT_EQ(ui.GetListWidget(), &List2());
    SetCells(c.remaining);
    game_->InitUI();
    EXPECT_EQ(Rows(List2()), c.rows);
    if (!c.rows.empty()) {
      EXPECT_EQ(List2().GetCellData(0, 0), &game_->GetCells()[0]);
      Vec2 position;
      EXPECT_TRUE(ui.GetEntryPosition("g0", &position));
    }
    EXPECT_EQ(static_cast<UIListWidget*>(panel_->FindList("ho_list"))->GetRowCount(), 0);
    ui.Release();
    ui_.reset();
    game_->SetUI(nullptr);
  }
}

TEST_F(HOCompositeUITest, ColumnCountChangesApplyToTheNextFill) {
  HOMHOCompositeUI& ui = Start("");
  ASSERT_EQ(List2().GetColumnCount(), 3);
  record_.Parameters.Parse("ColumnC[5]", true);
  game_->Setup(&record_);
  SetCells({1, 1, 1, 1, 1, 1});
  game_->InitUI();
  EXPECT_EQ(List2().GetColumnCount(), 5);
  // Six entries are left, but this fill is held to the 3 columns it started with, although the
  // list has 5 by its end. The next fill starts from 5 and shows five of the six.
  EXPECT_EQ(List2().GetRowCount(), 3) << "the columns the fill began with";
  game_->InitUI();
  EXPECT_EQ(List2().GetRowCount(), 5);
  EXPECT_NE(ui.GetLeaveButton(), nullptr);
}

TEST_F(HOCompositeUITest, APanelWithoutTheListShowsNothing) {
  // The panel is swapped before Start, while no UI points at the old one. List2() must not be used
  // in this test, as it dereferences the lookup without a null check.
  panel_ = std::make_unique<ui::UIWidget>(nullptr, "bare");
  panel_->Init("bare", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
  HOMHOCompositeUI& ui = Start("");
  SetCells({2});
  game_->InitUI();
  EXPECT_EQ(ui.GetListWidget(), nullptr);
  EXPECT_EQ(ui.GetLeaveButton(), nullptr);
}

}  // namespace
