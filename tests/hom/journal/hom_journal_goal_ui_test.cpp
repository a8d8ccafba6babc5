// The journal's goals tab: the group it shows and how its goals are listed, the history of
// started groups in a scroll list (newest first, filled through its callbacks) or in a list
// widget (oldest first), and panels that lack its widgets.
#include "hom/journal/hom_journal_goal_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/string_utils.h"
#include "hom/actions/hom_action_trigger_events.h"
#include "hom/checkpoints/checkpoint_manager.h"
#include "hom/data/hint_data.h"
#include "hom/story/hom_goal_manager.h"
#include "tests/hom/journal/journal_screen_fixture.h"
#include "tests/support/data_folder.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace {

using hom::GoalGroupInfo;
using hom::HOMJournalGoalsTabUI;
using Names = std::vector<std::string>;

// Groups g1 … g7 of one goal each (started by "sN", done by "dN"); the hall, whose goals start
// and finish by their own keywords; the cellar, with a goal without conditions (never started).
constexpr const char* kGoals = R"({
  { Name = "g1_a", GroupName = "g1", IncludeKeywords = "s1", ExcludeKeywords = "d1", Image = "g1.png" },
  { Name = "g2_a", GroupName = "g2", IncludeKeywords = "s2", ExcludeKeywords = "d2", Image = "g2.png" },
  { Name = "g3_a", GroupName = "g3", IncludeKeywords = "s3", ExcludeKeywords = "d3", Image = "g3.png" },
  { Name = "g4_a", GroupName = "g4", IncludeKeywords = "s4", ExcludeKeywords = "d4", Image = "g4.png" },
  { Name = "g5_a", GroupName = "g5", IncludeKeywords = "s5", ExcludeKeywords = "d5", Image = "g5.png" },
  { Name = "g6_a", GroupName = "g6", IncludeKeywords = "s6", ExcludeKeywords = "d6", Image = "g6.png" },
  { Name = "g7_a", GroupName = "g7", IncludeKeywords = "s7", ExcludeKeywords = "d7", Image = "g7.png" },
  { Name = "hall_open", GroupName = "hall", IncludeKeywords = "h_open", ExcludeKeywords = "h_opened",
    Image = "hall.png" },
  { Name = "hall_done", GroupName = "hall", IncludeKeywords = "h_done", ExcludeKeywords = "h_finished" },
  { Name = "hall_later", GroupName = "hall", IncludeKeywords = "h_later", ExcludeKeywords = "h_gone" },
  { Name = "cellar_a", GroupName = "cellar", IncludeKeywords = "c", ExcludeKeywords = "c_done", Image = "c.png" },
  { Name = "cellar_note", GroupName = "cellar" },
})";

// A goals tab that suffixes completed texts, colours complete goals and history names green and
// incomplete ones red, and has icons of image files.
class ColouredGoalsTab : public HOMJournalGoalsTabUI {
 public:
  using HOMJournalGoalsTabUI::HOMJournalGoalsTabUI;
  // The base tab leaves texts and colours alone, as the FFFFFFFF rows of the in-progress test
  // show, so the tests that use this class see the hooks switched on.
  bool SuffixesCompletedText() const override { return true; }
  bool ColoursHistory() const override { return true; }
  // These are names of image files with their extension, whereas the plain tab's icons appear in
  // the list widget test as btn_goal_complete and btn_goal_incomplete.
  std::string GetCompleteIcon() const override { return "done.png"; }
  std::string GetIncompleteIcon() const override { return "todo.png"; }
  // The top byte FF is the alpha, then red, green and blue. GoalRows prints the value with %08X,
  // so this colour is expected as "FF00FF00".
  uint32_t GetCompletedColour() const override { return 0xFF00FF00u; }
  uint32_t GetIncompleteColour() const override { return 0xFFFF0000u; }
};

// A screen with the coloured goals tab alone.
class ColouredScreen : public hom::HOMJournalUI {
 public:
  using HOMJournalUI::HOMJournalUI;
  // The goals tab is the only one added here, so it is also the last tab, which is the one
  // GoalsTab() picks.
  void CreateTabs() override { AddTab(std::make_unique<ColouredGoalsTab>(*this, GetRoot())); }
};

// The goal tables read from the test's folder, a keyword store, and the process's goal manager
// made over them by the system options; the journal screen has the goals tab.
class GoalsTabTest : public JournalScreenFixture {
 protected:
  // The order matters: the tracker is built over the checkpoint and chapter tables, so both must
  // be read first, and it is recomputed before the goal manager can be made over it.
  GoalsTabTest() {
    options_.goalsTab = true;
    goals_ = WriteAndReadTable<hom::GoalData>(dir_, kGoals);
    // The chapter and checkpoint tables are empty, so what the tests see comes from kGoals and the
    // keywords they set.
    chapters_ = WriteAndReadTable<hom::ChapterData>(dir_, "{}");
    checkpoints_ = WriteAndReadTable<hom::CheckpointManager>(dir_, "{}");
    tracker_ = std::make_unique<hom::HOMActionTriggerEvents>(*checkpoints_, *chapters_);
    tracker_->Recompute(hom::ReachedSource::kProfile);
    // The lambda captures only the fixture pointer and dereferences the tables and the tracker
    // when it runs, so they must be filled by then and still exist.
    options_.makeGoalManager = [this] {
      return std::make_unique<HOMGoalManager>(*goals_, *chapters_, *tracker_);
    };
  }


  // The panel with the tab's widgets, its goal list a list widget, and the history as given.
  void WriteGoalsPanel(const std::string& history) {
    // The history text is appended as it is after the goal list, so it has to be complete child
    // entries that end in a comma. An empty string gives a panel without any history widget.
    WriteJournalPanel({"show_journal", "close_btn", "flip_bg", "show_goals", "close_btn2", "goals_bg", "goal_title",
                       "goal_image", "goal_complete"},
                      List("goal_list") + history);
  }
  // The trailing comma lets the result be joined to other entries. The name goes between single
  // quotes unescaped, so it must hold no quote itself.
  static std::string List(const std::string& name) {
    return "{ Type = 'list', Name = '" + name + "', Pos = { 0.1, 0.1 }, Size = { 0.3, 0.3 } },";
  }
  // Has the same widget name as the list widget history, goal_history_list; the type alone decides
  // whether GetHistoryScrollList or GetHistoryList returns it. The cell named by Sample carries
  // the icon, name and cross-out children that the scroll list test looks up in the item cells.
  static std::string ScrollList() {
    return "{ Type = 'scrolllist', Name = 'goal_history_list', Pos = { 0.5, 0.1 }, Size = { 0.2, 0.6 }, "
           "CanScrollVert = true, SmoothScroll = false, Sample = 'cell', Children = { { Name = 'cell', "
           "Size = { 0.2, 0.1 }, Children = { " +
           Child("goal_icon") + Child("goal_name") + Child("goal_history_xout") + " } } } },";
  }

  // The keywords set, the manager reset, the goals tab shown.
  HOMJournalGoalsTabUI& ShowWith(const std::string& keywords) {
    // An empty string skips the call, so the store keeps what it had; that is how a test runs with
    // no group started.
    if (!keywords.empty()) store_.Set(keywords);
    // The reset comes after the keywords are set and before the tab is shown, so the manager works
    // from the new keywords by the time the tab asks it for a group.
    HOMGoalManager::Instance()->Reset();
    HOMJournalGoalsTabUI& tab = GoalsTab();
    tab.Show("", -1);
    return tab;
  }
  // The cast is unchecked and relies on the goals tab being the last one of the screen, which has
  // to stay true of any screen a test installs through makeScreen.
  HOMJournalGoalsTabUI& GoalsTab() { return static_cast<HOMJournalGoalsTabUI&>(*Screen().GetTabs().back()); }
  // The goal list's rows: text, and colour when asked.
  Names GoalRows(bool withColour = false) {
    // Column 0 is read row by row until GetCell gives null, which marks the end of the list. A
    // panel without a goal list gives a null list and so no rows.
    Names rows;
    ui::UIListWidget* list = GoalsTab().GetGoalList();
    for (int row = 0; list && list->GetCell(row, 0); ++row) {
      const ui::UIListWidget::Cell* cell = list->GetCell(row, 0);
      std::string text = WideToUtf8(cell->text);
      // With colour, a row reads like "hall_open_longdesc FFFF0000": the text, a space and eight
      // upper-case hex digits.
      if (withColour) text += " " + FormatString("%08X", cell->colour);
      rows.push_back(text);
    }
    return rows;
  }
  std::string ImageOf(const std::string& widget, int state = 0) {
    return ui::UIWidget::GetImageName(Widget(widget)->GetImage(state));
  }

  ScopedKeywordStore store_;
  LogCapture log_;
  // Members are destroyed in reverse order of declaration, so the tracker goes before the
  // checkpoints and chapters it was built over. Keep it declared after them.
  std::unique_ptr<hom::GoalData> goals_;
  std::unique_ptr<hom::ChapterData> chapters_;
  std::unique_ptr<hom::CheckpointManager> checkpoints_;
  std::unique_ptr<hom::HOMActionTriggerEvents> tracker_;
};

TEST_F(GoalsTabTest, WithNoGroupStartedTheViewIsLeftAsItWasAndTheHistoryIsEmpty) {
  WriteGoalsPanel(ScrollList());
  // The title and the badge are set before the tab is shown. If showing it without a started group
  // cleared the view, one of these two marks would be lost.
  Widget("goal_title")->SetText("as it was");
  Widget("goal_complete")->SetVisible(true);
  HOMJournalGoalsTabUI& tab = ShowWith("");
  EXPECT_EQ(Text("goal_title"), "as it was");
  EXPECT_TRUE(Visible("goal_complete"));
  EXPECT_TRUE(GoalRows().empty());
  // The scroll list must be found and empty; the null check keeps a missing widget from passing
  // for an empty history.
  ASSERT_NE(tab.GetHistoryScrollList(), nullptr);
  EXPECT_EQ(tab.GetHistoryScrollList()->GetItemCount(), 0);
}

TEST_F(GoalsTabTest, AGroupInProgressListsItsStartedAndCompletedGoalsAndACompleteGroupAllOfThem) {
  WriteGoalsPanel(ScrollList());
  // In the first case hall_open is running, hall_done is finished and hall_later has not started,
  // so two rows appear and no badge. In the second neither listed goal has an Image, so before.png
  // stays. In the third c_done finishes cellar_a, which completes the cellar although cellar_note
  // never starts, and both goals are listed with the badge.
  const struct {
    const char* keywords;
    const char* title;
    Names rows;
    const char* image;
    bool badge;
  } cases[] = {
      {"h_open, h_done, h_finished", "hall", {"hall_open_longdesc FFFFFFFF", "hall_done_longdesc FFFFFFFF"},
       "hall.png", false},
      {"h_done, h_finished, h_later", "hall", {"hall_done_longdesc FFFFFFFF", "hall_later_longdesc FFFFFFFF"},
       "before.png", false},
      {"c, c_done", "cellar", {"cellar_a_longdesc FFFFFFFF", "cellar_note_longdesc FFFFFFFF"}, "c.png", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keywords);
    // The cases share one panel and one store. Without the clearing, hall keywords could leak into
    // the cellar case, and without before.png the second case would still see hall.png from the
    // first.
    store_.Clear();
    Widget("goal_image")->LoadStateImage(0, "before.png");
    ShowWith(c.keywords);
    EXPECT_EQ(Text("goal_title"), c.title);
    EXPECT_EQ(GoalRows(true), c.rows);
    EXPECT_EQ(ImageOf("goal_image"), c.image);
    EXPECT_EQ(Visible("goal_complete"), c.badge);
  }
}

TEST_F(GoalsTabTest, AGameCanSuffixCompletedTextsAndColourTheRows) {
  WriteGoalsPanel("");
  // This has to be set before ShowWith, which asks for the screen through GoalsTab().
  options_.makeScreen = [](hom::HOMPopupManager& popups) { return std::make_unique<ColouredScreen>(popups); };
  ShowWith("h_open, h_done, h_finished");
  // hall_open is still in progress, so it stays unsuffixed and red; hall_done has its finishing
  // keyword, so it gains "_complete" and green.
  EXPECT_EQ(GoalRows(true), (Names{"hall_open_longdesc FFFF0000", "hall_done_longdesc_complete FF00FF00"}));
  // The row carries its goal.
  EXPECT_EQ(GoalsTab().GetGoalList()->GetCellData(1, 0), goals_->FindGoal("hall_done"));
}

TEST_F(GoalsTabTest, AScrollListHistoryShowsTheFiveMostRecentGroupsNewestFirst) {
  WriteGoalsPanel(ScrollList());
  options_.makeScreen = [](hom::HOMPopupManager& popups) { return std::make_unique<ColouredScreen>(popups); };
  // Seven groups start but the history holds five, so g1 and g2 drop out. d3 and d7 complete g3
  // and g7; the title therefore skips g7, the newest, and falls to g6.
  HOMJournalGoalsTabUI& tab = ShowWith("s1, s2, s3, s4, s5, s6, s7, d3, d7");
  EXPECT_EQ(Text("goal_title"), "g6");  // the most recent group still in progress
  ui::UIScrollList* list = tab.GetHistoryScrollList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(tab.GetHistoryList(), nullptr);
  Names groups;
  Names shown;
  for (int i = 0; i < list->GetItemCount(); ++i) {
    // The item data is cast unchecked, so it has to be the GoalGroupInfo of the group the item
    // stands for.
    groups.push_back(static_cast<GoalGroupInfo*>(list->GetItemData(i))->name);
    ui::UIWidget* cell = list->GetItemCellWidget(i);
    ASSERT_NE(cell, nullptr);
    const bool crossed = cell->FindWidget("goal_history_xout")->IsVisible();
    ui::UIWidget* icon = cell->FindWidget("goal_icon");
    ui::UIWidget* name = cell->FindWidget("goal_name");
    // Joins what one cell shows into a line: name, "x" when crossed out or "-" when not, the
    // icon's images for states 0 and 2, and the name's colour. A completed g7 gives "g7 x done.png
    // done.png FF00FF00".
    shown.push_back(name->GetText() + (crossed ? " x " : " - ") + ui::UIWidget::GetImageName(icon->GetImage(0)) + " " +
                    ui::UIWidget::GetImageName(icon->GetImage(2)) + " " +
                    FormatString("%08X", name->GetTextBox().GetColour()));
  }
  EXPECT_EQ(groups, (Names{"g7", "g6", "g5", "g4", "g3"}));
  EXPECT_EQ(shown, (Names{"g7 x done.png done.png FF00FF00", "g6 - todo.png todo.png FFFF0000",
                          "g5 - todo.png todo.png FFFF0000", "g4 - todo.png todo.png FFFF0000",
                          "g3 x done.png done.png FF00FF00"}));

  // Picking an item shows its group.
  list->SelectIndex(4);
  // Index 4 is the fifth and oldest item, g3. Since it is complete, its only goal carries the
  // suffix and the badge shows, unlike g6 before it.
  EXPECT_EQ(Text("goal_title"), "g3");
  EXPECT_EQ(GoalRows(), Names{"g3_a_longdesc_complete"});
  EXPECT_TRUE(Visible("goal_complete"));
}

TEST_F(GoalsTabTest, AListWidgetHistoryShowsTheFiveMostRecentGroupsOldestFirst) {
  WriteGoalsPanel(List("goal_history_list"));
  HOMJournalGoalsTabUI& tab = ShowWith("s1, s2, s3, s4, s5, s6, s7, d3");
  ui::UIListWidget* list = tab.GetHistoryList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(tab.GetHistoryScrollList(), nullptr);
  Names rows;
  for (int row = 0; list->GetCell(row, 0); ++row) {
    const auto* group = static_cast<GoalGroupInfo*>(list->GetCellData(row, 0));
    // Column 0 holds the icon and the group as cell data, column 1 the group's name. The group
    // pointer is checked so that a row without one reads "none" instead of crashing the test.
    rows.push_back(WideToUtf8(list->GetCell(row, 1)->text) + " " + list->GetCell(row, 0)->imageFile + " " +
                   (group ? group->name : "none"));
  }
  EXPECT_EQ(rows, (Names{"g3 btn_goal_complete g3", "g4 btn_goal_incomplete g4", "g5 btn_goal_incomplete g5",
                         "g6 btn_goal_incomplete g6", "g7 btn_goal_incomplete g7"}));
  // The selection starts on the first row, g3, while the title shows g7, the newest group still in
  // progress; in this list the selected row and the shown group are separate.
  EXPECT_TRUE(list->IsRowSelected(0));
  EXPECT_FALSE(list->IsRowSelected(1));
  EXPECT_EQ(Text("goal_title"), "g7");
}

TEST_F(GoalsTabTest, APanelWithoutTheTabsWidgetsIsLeftAlone) {
  WriteJournalPanel({"show_goals", "close_btn2", "goals_bg"});
  HOMJournalGoalsTabUI& tab = ShowWith("s1, h_open");
  EXPECT_EQ(tab.GetTitle(), nullptr);
  EXPECT_EQ(tab.GetGoalList(), nullptr);
  EXPECT_EQ(tab.GetHistoryList(), nullptr);
  EXPECT_EQ(tab.GetHistoryScrollList(), nullptr);
  // The hall has a started goal, so there is something to show, yet title, list, image and history
  // are all absent. The call has to get through without touching a null widget.
  tab.ShowGroup(goals_->Find("hall"));
  EXPECT_TRUE(Visible("goals_bg"));
}

}  // namespace
