/*
 * Writes help entries and panel files into a test folder, builds a help screen over them and
 * checks which page its widgets show. Entries pass from a Lua string through the table reader into
 * the screen, which groups them into pages by title. The fixture's helpers then read the widgets
 * back by name or fire click events on them. Popup counts are read only after the shell and then
 * the popup manager have been updated. One test makes the screen through the system options
 * instead and resets that instance before it ends.
 */
#include "hom/popups/hom_help_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hom/data/reading_data.h"
#include "hom/hom_sys_opt.h"
#include "tests/hom/popups/popup_fixture.h"
#include "tests/support/data_folder.h"
#include "ui/ui_layouts.h"
#include "ui/ui_widget.h"

namespace {

using hom::HOMHelpScreen;

constexpr float kHelpFrame = 0.1f;

// The help panel with its six widgets and a "Layouts" holder, the layout "columns" with the
// numbered widgets "text1", "text2" and "image1", and the help entries the test writes, read
// into a table of the test's own.
class HOMHelpScreenTest : public PopupFixture {
 protected:
  HOMHelpScreenTest() {
    WritePanel("help", Child("rightarrow") + Child("leftarrow") + Child("close_button") + Child("title") +
                           Child("text") + Child("image") + Child("Layouts"));
    // The layout has two text widgets but a single picture widget, so a page of two entries can
    // have more pictures than the layout has places for.
    dir_.Write("ui/columns.ui", Panel("columns", Child("text1") + Child("text2") + Child("image1")));
  }

  // Four entries make three pages: the two 'Basics' entries are not neighbours, yet they share
  // page 0, which leaves 'Hints' as page 1 and 'Map' as page 2.
  static constexpr const char* kThreePages =
      "{ Title = 'Basics', Text = 'Click things' }, { Title = 'Hints', Text = 'Wait for it' }, "
      "{ Title = 'Basics', Text = 'More clicking' }, { Title = 'Map', Text = 'Travel' }";

  // The table of the entries (Lua table constructors, one per entry).
  void ReadTable(const std::string& entries) {
    // The file has to be written before the read below. An empty string gives an empty Lua table,
    // which is how a test gets a screen without pages.
    dir_.Write("infos/help.lua", "Help = { " + entries + " }");
    table_ = DataFolder::Read<hom::HelpData>();
  }
  // A loaded screen over the entries.
  HOMHelpScreen& Load(const std::string& entries) {
    // The table comes first because the screen's constructor call dereferences table_.
    ReadTable(entries);
    screen_ = std::make_unique<HOMHelpScreen>(manager_, *table_);
    screen_->Load();
    screen_->ResetPages();
    return *screen_;
  }
  HOMHelpScreen& LoadThreePages() { return Load(kThreePages); }

  // Searches from the screen's root. The three helpers below use the result without a null check,
  // so they need a name that the panel has; layout widgets are looked up through GetLayouts()
  // instead.
  ui::UIWidget* Widget(const std::string& name) const { return screen_->GetRoot()->FindWidget(name); }
  std::string Text(const std::string& name) const { return Widget(name)->GetText(); }
  bool Active(const std::string& name) const { return Widget(name)->IsActive(); }
  // Sends the release event straight to the widget without looking at its active state, so a test
  // can also click an arrow that is switched off.
  void Click(const std::string& name) const { Widget(name)->FireEvent(ui::UIWidget::kEventLmbRelease); }

  // Declared before screen_ and so destroyed after it: the table outlives the screen built over
  // it.
  std::unique_ptr<hom::HelpData> table_;
  std::unique_ptr<HOMHelpScreen> screen_;
};

TEST_F(HOMHelpScreenTest, EntriesOfOneTitleMakeOnePageAndShowPageClampsItsIndex) {
  HOMHelpScreen& screen = LoadThreePages();
  ASSERT_EQ(screen.GetPageCount(), 3u);
  const struct {
    int asked;
    int shown;
    const char* title;
    // Of three pages the last index is 2, so 99 becomes 2 and -1 becomes 0. The order last, first,
    // middle makes each step change the page. 'Basics' shows the text of its first entry, not
    // 'More clicking'.
    const char* text;
  } cases[] = {{99, 2, "Map", "Travel"}, {-1, 0, "Basics", "Click things"}, {1, 1, "Hints", "Wait for it"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    screen.ShowPage(c.asked);
    EXPECT_EQ(screen.GetCurrentIndex(), c.shown);
    EXPECT_EQ(Text("title"), c.title);
    EXPECT_EQ(Text("text"), c.text);
  }
  // By title or record; a title without a page keeps the current page.
  screen.ShowPageNamed("MAP");
  // 'MAP' finds the page titled 'Map', so the title is matched without regard to case.
  EXPECT_EQ(screen.GetCurrentIndex(), 2);
  screen.ShowPageOf(*table_->Find("Basics"));
  EXPECT_EQ(screen.GetCurrentIndex(), 0);
  screen.ShowPageNamed("Nothing");
  EXPECT_EQ(screen.GetCurrentIndex(), 0);
}

TEST_F(HOMHelpScreenTest, TheArrowsStopAtTheEndsUnlessTheWrapSwitchIsOn) {
  HOMHelpScreen& screen = LoadThreePages();
  EXPECT_FALSE(screen.GetWrap());
  screen.ShowFirst();
  EXPECT_FALSE(Active("leftarrow"));
  EXPECT_TRUE(Active("rightarrow"));
  // The arrow is inactive here but the event is fired all the same, so the step back itself has to
  // stop at page 0.
  Click("leftarrow");
  EXPECT_EQ(screen.GetCurrentIndex(), 0);

  Click("rightarrow");
  Click("rightarrow");
  EXPECT_EQ(screen.GetCurrentIndex(), 2);
  EXPECT_TRUE(Active("leftarrow"));
  EXPECT_FALSE(Active("rightarrow"));
  // The same check at the other end: index 2 is the last of three pages and stays.
  Click("rightarrow");
  EXPECT_EQ(screen.GetCurrentIndex(), 2);
  EXPECT_EQ(Text("title"), "Map");

  // With wrap on, next turns to the first page; previous still stops there.
  screen.SetWrap(true);
  // Shows page 2 again so that the arrows are set under the new wrap value; the right one was
  // inactive on this last page before.
  screen.ShowCurrent();
  EXPECT_TRUE(Active("rightarrow"));
  Click("rightarrow");
  EXPECT_EQ(screen.GetCurrentIndex(), 0);
  EXPECT_EQ(Text("title"), "Basics");
  EXPECT_TRUE(Active("leftarrow"));
  Click("leftarrow");
  EXPECT_EQ(screen.GetCurrentIndex(), 0);
}

TEST_F(HOMHelpScreenTest, ALayoutPageFillsItsNumberedWidgetsAndLeavesThePlainTextEmpty) {
  // Only the first entry names a layout, and it serves the whole page: entry one fills text1 and
  // entry two fills text2. The second picture has no image2 widget to go to, and the page is
  // filled all the same.
  HOMHelpScreen& screen = Load(
      "{ Title = 'Tools', Layout = 'columns', Text = 'Use the lamp', Image = 'lamp.png' }, "
      "{ Title = 'Tools', Text = 'Use the key', Image = 'key.png' }");
  ASSERT_NE(screen.GetLayouts(), nullptr);
  screen.ShowFirst();
  ui::UILayouts& layouts = *screen.GetLayouts();
  ASSERT_NE(layouts.FindWidget("text1"), nullptr);
  EXPECT_EQ(layouts.FindWidget("text1")->GetText(), "Use the lamp");
  EXPECT_EQ(layouts.FindWidget("text2")->GetText(), "Use the key");
  EXPECT_EQ(Text("text"), "");
  EXPECT_EQ(Text("title"), "Tools");
}

TEST_F(HOMHelpScreenTest, WithoutLayoutsThePlainWidgetsShowThePage) {
  HOMHelpScreen& screen = Load("{ Title = 'Tools', Text = 'Use the lamp' }, { Title = 'Tools', Text = 'Use the key' }");
  // The panel file does have a 'Layouts' child, but no entry names a layout, so the screen has no
  // layouts object.
  EXPECT_EQ(screen.GetLayouts(), nullptr);
  screen.ShowFirst();
  // The plain widget shows the first entry's text alone; the second entry of the page is not
  // appended.
  EXPECT_EQ(Text("text"), "Use the lamp");
}

TEST_F(HOMHelpScreenTest, ThePopupIsBlockingAndCountedAndItsCloseButtonClosesIt) {
  HOMHelpScreen& screen = LoadThreePages();
  screen.ShowFirst();
  // The counts are read after this pair of updates, shell first and then manager, both here and
  // after the click on the close button.
  shell_.Update(0.0f);
  manager_.Update(kHelpFrame);
  EXPECT_EQ(manager_.visiblePopups, 1);
  EXPECT_EQ(manager_.blockingPopups, 1);

  Click("close_button");
  shell_.Update(0.0f);
  manager_.Update(kHelpFrame);
  EXPECT_EQ(manager_.visiblePopups, 0);
  EXPECT_EQ(manager_.blockingPopups, 0);
}

TEST_F(HOMHelpScreenTest, WithoutEntriesShowPageOpensThePopupAndFillsNothing) {
  HOMHelpScreen& screen = Load("");
  // A marker text: if any call below filled the widget, even with an empty string, the later
  // comparison would fail.
  Widget("text")->SetText("left alone");
  // With no pages there is no last index to clamp to, so zero, a positive and a negative index all
  // end as 0.
  for (int index : {0, 5, -3}) {
    screen.ShowPage(index);
    EXPECT_EQ(screen.GetCurrentIndex(), 0);
  }
  screen.NextPage();
  screen.PreviousPage();
  EXPECT_EQ(Text("text"), "left alone");
  shell_.Update(0.0f);
  manager_.Update(kHelpFrame);
  // ShowPage ran three times, yet a single popup is counted, so showing a page of an open screen
  // does not open another.
  EXPECT_EQ(manager_.visiblePopups, 1);
}

// The process's screen comes from the system options, loaded, and the shutdown deletes it.
TEST_F(HOMHelpScreenTest, TheProcessScreenIsMadeOnceThroughTheOptions) {
  // The table must exist before the options object below is built, as that dereferences table_.
  ReadTable(kThreePages);
  struct Options : hom::HOMSysOpt {
    Options(hom::HOMPopupManager& popups, const hom::HelpData& table) : popups_(popups), table_(table) {}
    std::unique_ptr<HOMHelpScreen> CreateHelpScreen() override {
      ++made;
      return std::make_unique<HOMHelpScreen>(popups_, table_);
    }
    hom::HOMPopupManager& popups_;
    const hom::HelpData& table_;
    int made = 0;
  } options(manager_, *table_);
  HOMHelpScreen* screen = HOMHelpScreen::Instance();
  ASSERT_NE(screen, nullptr);
  // The second call gives back the same object and leaves made at 1, so the factory method runs
  // for the first call only.
  EXPECT_EQ(HOMHelpScreen::Instance(), screen);
  EXPECT_EQ(options.made, 1);
  EXPECT_NE(screen->GetRoot(), nullptr);
  EXPECT_EQ(screen->GetPageCount(), 3u);
  // The shared screen was built over manager_ and table_, which end with this test, so it has to
  // be deleted while they still exist.
  HOMHelpScreen::ResetInstance();
}

}  // namespace
