// The journal screen: made only while the journal is on, its default tabs, opening on the pending
// or first tab, switching tabs and waiting for a busy one, closing by button or panel click, a
// panel that does not load, pages shown while it is open, and the developers' menu entry.
#include "hom/journal/hom_journal_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/hom_sys_opt.h"
#include "hom/input/hom_touch_scroll.h"
#include "hom/journal/hom_journal.h"
#include "hom/journal/hom_journal_layout.h"
#include "hom/journal/hom_journal_story_tab_flip_ui.h"
#include "hom/save/hom_profile_data.h"
#include "tests/hom/journal/journal_screen_fixture.h"
#include "tests/support/fake_journal_layouts.h"
#include "tests/support/log_capture.h"
#include "ui/dev/debug_menu.h"
#include "ui/ui_mover.h"
#include "ui/ui_widget.h"

namespace {

using hom::HOMJournalTabUI;
using hom::HOMJournalUI;
using Lines = std::vector<std::string>;
using Select = HOMJournal::Select;

constexpr float kJournalScreenFrame = 0.1f;

// A tab of a game's screen, named by a letter, that writes what it is told into a journal.
class RecordingTab : public HOMJournalTabUI {
 public:
  RecordingTab(HOMJournalUI& screen, ui::UIWidget* root, std::string letter, Lines* calls)
      : HOMJournalTabUI(screen, root), letter_(std::move(letter)), calls_(calls) {}

  void Show(const std::string& id, int page) override {
    HOMJournalTabUI::Show(id, page);
    calls_->push_back("show " + letter_ + " " + id + " " + std::to_string(page));
  }
  void OnHide(WasCurrent wasCurrent) override {
    calls_->push_back("hide " + letter_ + (wasCurrent == WasCurrent::kYes ? " current" : ""));
  }
  bool IsBusy() override { return busy; }
  std::string GetTabName() const override { return "tab_" + letter_; }
  std::string GetButtonName() const override { return "close_" + letter_; }
  std::string GetPageName() const override { return "page_" + letter_; }

  bool busy = false;

 private:
  std::string letter_;
  Lines* calls_;
};

// A game's screen with the tabs "a" and "b", telling its tab changes.
class TwoTabScreen : public HOMJournalUI {
 public:
  TwoTabScreen(hom::HOMPopupManager& popups, Lines* calls) : HOMJournalUI(popups), calls_(calls) {}

  void CreateTabs() override {
    for (const char* letter : {"a", "b"}) AddTab(std::make_unique<RecordingTab>(*this, GetRoot(), letter, calls_));
  }
  void OnTabChanged(HOMJournalTabUI* tab) override { calls_->push_back("changed to " + tab->GetTabName()); }
  RecordingTab& Tab(size_t index) const { return static_cast<RecordingTab&>(*GetTabs()[index]); }

 private:
  Lines* calls_;
};

// The panel "journal" with the widgets of the framework's tabs, of the tabs "a" and "b" and of
// the plain page.
class JournalUITest : public JournalScreenFixture {
 protected:
  JournalUITest() {
    WriteJournalPanel({"show_journal", "close_btn", "flip_bg", "show_goals", "close_btn2", "goals_bg", "tab_a",
                       "close_a", "page_a", "tab_b", "close_b", "page_b", "title", "body", "image", "caption"});
  }

  // A screen with the tabs "a" and "b" from now on.
  TwoTabScreen& UseTwoTabs() {
    options_.makeScreen = [this](hom::HOMPopupManager& popups) {
      return std::make_unique<TwoTabScreen>(popups, &calls_);
    };
    return static_cast<TwoTabScreen&>(Screen());
  }

  Lines calls_;
  LogCapture log_;
};

TEST_F(JournalUITest, TheScreenIsMadeOnceAndOnlyWhileTheJournalIsOn) {
  HOMJournal::SetEnabled(false);
  EXPECT_EQ(HOMJournalUI::Instance(), nullptr);
  EXPECT_EQ(HOMJournal::GetCurrent(), nullptr);
  EXPECT_EQ(options_.screensMade, 0);

  HOMJournal::SetEnabled(true);
  HOMJournalUI* screen = HOMJournalUI::Instance();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(HOMJournalUI::Instance(), screen);
  EXPECT_EQ(options_.screensMade, 1);
  EXPECT_NE(screen->GetRoot(), nullptr);
  EXPECT_TRUE(screen->ClosesOnPanelClick());
}

TEST_F(JournalUITest, TheDefaultTabsAreTheStoryAndTheGoalsWhenTheGameHasThem) {
  struct Case {
    bool goalsTab;
    bool flipsPages;
    Lines pages;
  };
  const Case cases[] = {{false, false, {"flip_bg"}}, {true, false, {"flip_bg", "goals_bg"}}, {false, true, {"flip_bg"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.goalsTab << c.flipsPages);
    options_.goalsTab = c.goalsTab;
    options_.flipsPages = c.flipsPages;
    HOMJournalUI::ResetInstance();
    Lines pages;
    for (const auto& tab : Screen().GetTabs()) pages.push_back(tab->GetPage() ? tab->GetPage()->GetName() : "none");
    EXPECT_EQ(pages, c.pages);
    // A game whose journal turns its pages as a book does gets the story tab that flips them.
    const bool flipping = dynamic_cast<hom::HOMJournalStoryTabFlipUI*>(Screen().GetTabs()[0].get()) != nullptr;
    EXPECT_EQ(flipping, c.flipsPages);
  }
  options_.flipsPages = false;
  options_.goalsTab = true;
  HOMJournalUI::ResetInstance();
  EXPECT_EQ(Screen().GetTabs()[0]->GetTabButton(), Widget("show_journal"));
  EXPECT_EQ(Screen().GetTabs()[1]->GetCloseButton(), Widget("close_btn2"));
}

TEST_F(JournalUITest, OpeningShowsThePendingTabOrElseTheFirst) {
  options_.goalsTab = true;
  HOMJournalUI& screen = Screen();
  HOMJournalTabUI* story = screen.GetTabs()[0].get();
  HOMJournalTabUI* goals = screen.GetTabs()[1].get();
  OpenNow();
  ASSERT_TRUE(screen.IsPanelVisible());
  EXPECT_EQ(screen.GetCurrentTab(), story);
  EXPECT_TRUE(Visible("flip_bg"));
  EXPECT_FALSE(Visible("goals_bg"));
  EXPECT_FALSE(Visible("show_journal"));
  EXPECT_TRUE(Visible("show_goals"));

  // The current tab's button selects nothing; the other's takes effect at the next update.
  Click("show_journal");
  EXPECT_EQ(screen.GetPendingTab(), nullptr);
  Click("show_goals");
  EXPECT_EQ(screen.GetCurrentTab(), story);
  screen.Update(kJournalScreenFrame);
  EXPECT_EQ(screen.GetCurrentTab(), goals);
  EXPECT_EQ(screen.GetPendingTab(), nullptr);
  EXPECT_TRUE(Visible("goals_bg"));
  EXPECT_FALSE(Visible("flip_bg"));
  EXPECT_TRUE(Visible("show_journal"));

  // Closed on the goals, it opens on the first tab again.
  CloseNow();
  EXPECT_FALSE(screen.IsPanelVisible());
  EXPECT_EQ(screen.GetCurrentTab(), goals);
  OpenNow();
  EXPECT_EQ(screen.GetCurrentTab(), story);

  // A tab selected while the journal is closed is the one it opens on.
  CloseNow();
  Click("show_goals");
  screen.Update(kJournalScreenFrame);
  EXPECT_EQ(screen.GetCurrentTab(), story);
  OpenNow();
  EXPECT_EQ(screen.GetCurrentTab(), goals);
  EXPECT_EQ(screen.GetPendingTab(), nullptr);
}

TEST_F(JournalUITest, ABusyTabHoldsTabSwitchesAndItsCloseButtonBack) {
  TwoTabScreen& screen = UseTwoTabs();
  OpenNow();
  EXPECT_EQ(calls_, (Lines{"show a  -1", "hide b current"}));
  calls_.clear();

  screen.Tab(0).busy = true;
  Click("tab_b");
  screen.Update(kJournalScreenFrame);
  EXPECT_EQ(screen.GetCurrentTab(), &screen.Tab(0));
  Click("close_a");
  Frame();
  EXPECT_TRUE(screen.IsPanelVisible());
  EXPECT_TRUE(calls_.empty());

  screen.Tab(0).busy = false;
  screen.Update(kJournalScreenFrame);
  EXPECT_EQ(screen.GetCurrentTab(), &screen.Tab(1));
  EXPECT_EQ(calls_, (Lines{"hide a current", "show b  -1", "changed to tab_b"}));
  calls_.clear();

  Click("close_b");
  Frame();
  EXPECT_FALSE(screen.IsPanelVisible());
  EXPECT_EQ(calls_, (Lines{"hide a", "hide b current"}));
}

TEST_F(JournalUITest, AClickOnThePanelClosesItOnceItHasStoppedMoving) {
  TwoTabScreen& screen = UseTwoTabs();
  OpenNow();
  ui::UIWidget* root = screen.GetRoot();
  const Vec2 positions[2] = {Vec2(0.1f, 0.1f), Vec2(0.2f, 0.2f)};
  ui::UIMove::Create(positions, root, 10.0f, 1.0f);  // queued on the panel
  root->FireEvent(ui::UIWidget::kEventLmbRelease);
  Frame();
  EXPECT_TRUE(screen.IsPanelVisible());

  // Through the current tab's close button: a busy tab keeps it open.
  root->ClearMovers();
  screen.Tab(0).busy = true;
  root->FireEvent(ui::UIWidget::kEventLmbRelease);
  Frame();
  EXPECT_TRUE(screen.IsPanelVisible());
  screen.Tab(0).busy = false;
  root->FireEvent(ui::UIWidget::kEventLmbRelease);
  Frame();
  EXPECT_FALSE(screen.IsPanelVisible());
}

// The back key closes the journal only while it is the popup in front and still, through its
// tabs as a click on the panel does; a busy tab keeps it open but takes the key.
TEST_F(JournalUITest, TheBackKeyClosesTheJournalInFrontThroughItsTabs) {
  TwoTabScreen& screen = UseTwoTabs();
  EXPECT_FALSE(screen.HandleBack()) << "a closed journal leaves the key";
  OpenNow();
  calls_.clear();

  shell_.ShowPopup("pause", nullptr, gameflow::PopupTiming::kAnimated, gameflow::PopupLayer::kTopmost);
  Frame();
  EXPECT_FALSE(screen.HandleBack()) << "a popup over the journal takes the key first";
  shell_.HidePopup("pause", nullptr, gameflow::PopupTiming::kAnimated);
  Frame();

  ui::UIWidget* root = screen.GetRoot();
  const Vec2 positions[2] = {Vec2(0.1f, 0.1f), Vec2(0.2f, 0.2f)};
  ui::UIMove::Create(positions, root, 10.0f, 1.0f);
  EXPECT_FALSE(screen.HandleBack()) << "a journal still moving in leaves the key";
  root->ClearMovers();

  screen.Tab(0).busy = true;
  EXPECT_TRUE(screen.HandleBack());
  Frame();
  EXPECT_TRUE(screen.IsPanelVisible()) << "a busy tab keeps the journal open";
  screen.Tab(0).busy = false;

  EXPECT_TRUE(screen.HandleBack());
  Frame();
  EXPECT_FALSE(screen.IsPanelVisible());
  EXPECT_EQ(calls_, (Lines{"hide a current", "hide b"})) << "the tabs are told, as by their close buttons";
}

TEST_F(JournalUITest, APanelThatDoesNotLoadLeavesTheScreenInert) {
  ASSERT_EQ(std::remove((dir_.Path() + "/ui/journal.ui").c_str()), 0);
  FakeJournalLayouts layouts({"news"});
  HOMJournalUI& screen = Screen();
  EXPECT_EQ(screen.GetRoot(), nullptr);
  EXPECT_TRUE(screen.GetTabs().empty());
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Journal panel ui/journal.ui did not load"));
  EXPECT_TRUE(layouts.calls.empty());

  screen.Open("letter", 0);
  Frame();
  screen.Update(kJournalScreenFrame);
  screen.Render(Vec2(0.0f, 0.0f), 1.0f);
  screen.Close();
  EXPECT_FALSE(screen.IsPanelVisible());
  EXPECT_EQ(manager_.visiblePopups, 0);
  // The journal goes on without a page to show.
  EXPECT_NE(HOMJournal::GetCurrent()->AddEntry("letter", "", Select::kYes), nullptr);
}

TEST_F(JournalUITest, OpeningReadsEveryPageAndPagesAddedWhileOpenShowAtOnce) {
  FakeJournalLayouts layouts({"news"});
  HOMJournal* journal = HOMJournal::GetCurrent();
  ASSERT_NE(journal, nullptr);
  journal->AddEntry("letter", "1", Select::kYes);
  EXPECT_EQ(layouts.calls, (Lines{"build journal"}));
  EXPECT_EQ(Text("title"), "");
  ASSERT_TRUE(journal->HasNewPages(HOMJournal::InGroup::kAny));

  OpenNow();
  EXPECT_FALSE(journal->HasNewPages(HOMJournal::InGroup::kAny));
  journal->AddEntry("letter", "2", Select::kYes);
  EXPECT_EQ(Text("title"), "Letter, again");
  EXPECT_TRUE(journal->IsUpdated());
  journal->AddEntry("map", "", Select::kNo);
  EXPECT_EQ(Text("body"), "North");
  EXPECT_EQ(journal->GetCurrentEntryIndex(), 0);

  // The letter's first page again, then the map's last page: in its layout.
  journal->Display("letter", 0);
  EXPECT_EQ(Text("title"), "Letter");
  layouts.calls.clear();
  journal->Display("map", 2);
  EXPECT_EQ(journal->GetCurrentEntryIndex(), 1);
  EXPECT_EQ(layouts.calls.front(), "show news");
  EXPECT_EQ(Text("title"), "");
  // A page the player does not have leaves the entry on its page.
  journal->Display("letter", 1);
  journal->Display("map", 5);
  EXPECT_EQ(journal->GetCurrentEntry()->GetCurrentPage(), 2);
}

// With the real layouts: a page with a "Layout" shows in the layout planted in the journal panel
// and empties the plain widgets; a page without one, or with a layout that has no panel, shows in
// the plain widgets with every layout hidden.
TEST_F(JournalUITest, PagesShowInTheLayoutsPlantedInTheJournalPanel) {
  ScopedJournalTable table(dir_, R"({
    { ID = 'letter', Title = 'Letter', Body = 'Dear friend' },
    { ID = 'map', Title = 'Map', Body = 'North;South', Layout = 'news' },
    { ID = 'diary', Title = 'Diary', Body = 'Secret', Layout = 'ghost' },
  })");
  WriteJournalPanel({"show_journal", "close_btn", "flip_bg", "title", "body", "image", "caption"},
                    Child("layouts"));
  WritePanel("news", Child("news_title") + Child("news_body1") + Child("news_body2"));
  hom::HOMJournalLayout layouts;
  hom::HOMJournalLayouts::Install(&layouts);
  HOMJournal* journal = HOMJournal::GetCurrent();
  ASSERT_NE(journal, nullptr);
  for (const char* id : {"letter", "map", "diary"}) journal->AddEntry(id, "", Select::kNo);
  OpenNow();
  ASSERT_NE(Widget("news"), nullptr);
  EXPECT_EQ(Widget("news")->GetParent(), Widget("layouts"));

  journal->Display("map", 0);
  EXPECT_TRUE(Visible("news"));
  EXPECT_EQ((Lines{Text("news_title"), Text("news_body1"), Text("news_body2")}), (Lines{"Map", "North", "South"}));
  EXPECT_EQ((Lines{Text("title"), Text("body")}), (Lines{"", ""}));
  for (const char* id : {"letter", "diary"}) {
    SCOPED_TRACE(id);
    journal->Display("map", 0);
    journal->Display(id, 0);
    EXPECT_FALSE(Visible("news"));
    EXPECT_EQ(Text("title"), id == std::string("letter") ? "Letter" : "Diary");
  }
  hom::HOMJournalLayouts::Install(nullptr);
  // The journal's entries refer to this test's table: they go before it.
  hom::HOMJournalUI::ResetInstance();
  HOMProfileData::Instance().Clear();
}

TEST_F(JournalUITest, DevelopersGetAMenuEntryThatAddsEveryEntryWhileTheJournalIsOpen) {
  options_.developer = true;
  dd::DebugMenu& menu = dd::DebugMenu::Instance();
  auto find = [&menu]() -> const dd::DebugMenu::Item* {
    for (const auto& item : menu.GetItems()) {
      if (item->label == "Add all entries" && item->category == "Journal") return item.get();
    }
    return nullptr;
  };
  OpenNow();
  const dd::DebugMenu::Item* item = find();
  ASSERT_NE(item, nullptr);
  item->action(item->argument1, item->argument2);
  Frame();
  std::vector<std::string> ids;
  for (const auto& entry : HOMJournal::GetCurrent()->GetEntries()) ids.push_back(entry->GetId());
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<std::string>{"diary", "letter", "map"}));
  EXPECT_TRUE(Screen().IsPanelVisible());

  CloseNow();
  EXPECT_EQ(find(), nullptr);
}

TEST_F(JournalUITest, WithTouchScrollingTheRoomsScrollerIsFrozenWhileTheJournalIsUp) {
  hom::HOMTouchScroll* scroll = hom::HOMTouchScroll::Instance();
  ASSERT_NE(scroll, nullptr);
  OpenNow();
  CloseNow();
  EXPECT_FALSE(scroll->IsFrozen()) << "without touch scrolling the scroller is left alone";

  options_.touchScroll = true;
  OpenNow();
  EXPECT_TRUE(scroll->IsFrozen());
  CloseNow();
  EXPECT_FALSE(scroll->IsFrozen());
  hom::HOMTouchScroll::ResetInstance();
}

TEST_F(JournalUITest, TheSystemOptionsShutdownTakesTheJournalAndItsScreenDown) {
  FakeJournalLayouts layouts({"news"});
  ui::UIWidget* root = Screen().GetRoot();
  ASSERT_NE(root, nullptr);
  options_.OnShutdown();
  EXPECT_FALSE(HOMJournal::IsEnabled());
  EXPECT_EQ(HOMJournalUI::Instance(), nullptr);
  EXPECT_EQ(hom::HOMJournalLayouts::Installed(), nullptr);
  EXPECT_EQ(options_.screensMade, 1);
  // The panel outlives the screen: its clicks reach no one.
  root->FireEvent(ui::UIWidget::kEventLmbRelease);
  root->FindWidget("show_journal")->FireEvent(ui::UIWidget::kEventLmbRelease);
  root->FindWidget("close_btn")->FireEvent(ui::UIWidget::kEventLmbRelease);
}

}  // namespace
