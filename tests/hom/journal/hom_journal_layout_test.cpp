// The journal's page layouts: planting the panels the journal table names, finding each slot's
// widgets by their numbered names, showing one layout at a time, filling a slot with a page's
// text, and the layouts' life from start-up to shutdown.
#include "hom/journal/hom_journal_layout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/hom_sys_opt.h"
#include "tests/hom/journal/journal_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_manager.h"
#include "ui/ui_sprite.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"

namespace {

using hom::HOMJournalLayout;
using hom::JournalLayoutPanel;
using hom::JournalSlot;
using Lines = std::vector<std::string>;

// Pages in the layouts "news", "journal" (the journal panel itself), "gone" (no file) and
// "poster", in that order of first mention.
constexpr const char* kLayoutEntries = R"({
  { ID = 'paper', Title = 'Paper', Layout = 'news' },
  { ID = 'paper', Title = 'Loop', Layout = 'journal' },
  { ID = 'lost', Title = 'Lost', Layout = 'gone' },
  { ID = 'wall', Title = 'Wall', Layout = 'POSTER' },
  { ID = 'wall', Title = 'Wall again', Layout = 'news' },
})";

// Gives one child entry ending in a comma, so that calls can simply be added together inside
// LayoutPanel's Children.
std::string LayoutWidget(const std::string& name, const std::string& type = "Widget") {
  return "{ Name = '" + name + "', Type = '" + type + "', Pos = { 0.1, 0.1 }, Size = { 0.2, 0.1 } },";
}

// Gives the text of a whole .ui file with one panel as its root; children may be empty, as for a
// journal without its container.
std::string LayoutPanel(const std::string& name, const std::string& children) {
  return "Panel = { Name = '" + name + "', Size = { 1, 1 }, Children = { " + children + " } }";
}

// "news" numbers its body widgets 1, 2 and 4 and has one unnumbered title and one image; "poster"
// has three numbered titles and a body list, and no caption or image.
class HOMJournalLayoutTest : public WidgetTest {
 protected:
  // The table member is in place before this body runs. The body writes the panel files but loads
  // none, so a test can still replace journal.ui before it calls BuildJournal.
  HOMJournalLayoutTest() {
    dir_.Write("ui/news.ui", LayoutPanel("news", LayoutWidget("news_title") + LayoutWidget("news_body1") +
                                                     LayoutWidget("news_body2") + LayoutWidget("news_body4") +
                                                     LayoutWidget("news_image1")));
    dir_.Write("ui/poster.ui", LayoutPanel("poster", LayoutWidget("poster_title1") + LayoutWidget("poster_title2") +
                                                         LayoutWidget("poster_title3") +
                                                         LayoutWidget("poster_body", "list")));
    WriteJournal(true);
    // The image is registered with the test graphics so that the image slot test can see it really
    // loaded, not just named.
    graphics_.AddImage("compass.png", 4, 4);
  }

  // Overwrites ui/journal.ui, so it takes effect only if called before the panel is loaded.
  // Without the container the panel has just its title.
  void WriteJournal(bool withContainer) {
    dir_.Write("ui/journal.ui",
               LayoutPanel("journal", LayoutWidget("title") + (withContainer ? LayoutWidget("layouts") : "")));
  }
  ui::UIWidget* LoadJournal() { return ui::UIManager::Instance().LoadPanel("ui/journal.ui"); }
  // Loads the journal panel and builds the layouts into it.
  ui::UIWidget* BuildJournal() {
    ui::UIWidget* journal = LoadJournal();
    EXPECT_NE(journal, nullptr);
    layouts_.Build(journal);
    return journal;
  }
  // Find's result is cast without a check, and a null stays null through the cast. Tests for
  // missing layouts call Find directly.
  JournalLayoutPanel* Layout(const std::string& name) {
    return static_cast<JournalLayoutPanel*>(layouts_.Find(name));
  }
  Lines WidgetNames(const std::vector<ui::WidgetRef>& widgets) {
    Lines names;
    // A WidgetRef reads as null once its widget is deleted, and such an entry is listed as "dead"
    // rather than dropped, so the result keeps the length of the slot.
    for (ui::UIWidget* widget : widgets) names.push_back(widget ? widget->GetName() : "dead");
    return names;
  }
  // Unlike WidgetNames this dereferences the widgets unchecked, so it may be used only while the
  // journal panel is alive.
  Lines Texts(JournalLayoutPanel* layout, JournalSlot slot) {
    Lines texts;
    for (ui::UIWidget* widget : layout->GetWidgets(slot)) texts.push_back(widget->GetText());
    return texts;
  }
  // The names are those the table gave, in order of first mention, which is why the poster reads
  // "POSTER" although its panel is called "poster".
  Lines PlantedNames() {
    Lines names;
    for (const JournalLayoutPanel* layout : layouts_.GetLayouts()) names.push_back(layout->GetName());
    return names;
  }

  // Built from the base fixture's folder and declared before layouts_, so the journal table
  // outlives the layouts at the end of a test.
  ScopedJournalTable table_{dir_, kLayoutEntries};
  LogCapture log_;
  HOMJournalLayout layouts_;
};

TEST_F(HOMJournalLayoutTest, BuildPlantsTheNamedLayoutsHiddenInTheLayoutsChildOnce) {
  ui::UIWidget* journal = BuildJournal();
  ASSERT_TRUE(layouts_.IsBuilt());
  // Of the five table entries, "news" is planted once though named twice, "journal" is refused
  // with the logged message because it would go into itself, and "gone" has no file to load. That
  // leaves two layouts.
  EXPECT_EQ(PlantedNames(), (Lines{"news", "POSTER"}));
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Bad circular panel insertion is bad!!"), 1);
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "hom_journal_layout", "Bad circular panel insertion is bad!!"));
  ui::UIWidget* container = journal->FindChild("layouts");
  for (const char* name : {"news", "poster"}) {
    SCOPED_TRACE(name);
    ui::UIWidget* panel = Layout(name)->GetPanel();
    ASSERT_NE(panel, nullptr);
    // Planting reparents the panel: it moves under the container, starts hidden and can no longer
    // be found as a top-level panel.
    EXPECT_EQ(panel->GetParent(), container);
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_EQ(ui::UIManager::Instance().FindPanel(name), nullptr) << "taken out of the top-level panels";
  }
  EXPECT_EQ(layouts_.Find("gone"), nullptr);
  EXPECT_EQ(layouts_.Find("journal"), nullptr);
  // Lookup ignores case, so the table's spelling and the caller's need not agree.
  EXPECT_EQ(Layout("Poster"), Layout("POSTER"));

  // A second Build, even into another panel, does nothing.
  auto other = std::make_unique<ui::UIWidget>(nullptr, "other");
  // The target is a different widget, so anything planted by a second pass would show up under it.
  // The unchanged message count below also shows that the circular entry was not tried again.
  layouts_.Build(other.get());
  EXPECT_EQ(PlantedNames(), (Lines{"news", "POSTER"}));
  EXPECT_EQ(other->FindWidget("news"), nullptr);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Bad circular panel insertion is bad!!"), 1);

  // Cleared, the records go and the panels stay with the journal panel.
  layouts_.Clear();
  // Clear drops only the records. The planted panels belong to the widget tree by now, so "news"
  // is still found under the container afterwards.
  EXPECT_FALSE(layouts_.IsBuilt());
  EXPECT_EQ(layouts_.Find("news"), nullptr);
  EXPECT_TRUE(layouts_.GetLayouts().empty());
  EXPECT_NE(container->FindChild("news"), nullptr);
}

TEST_F(HOMJournalLayoutTest, WithoutALayoutsChildTheJournalPanelHoldsThemAndALoadedPanelIsTaken) {
  // Replaces the file written by the constructor, before anything has loaded it.
  WriteJournal(false);
  ui::UIWidget* loaded = ui::UIManager::Instance().LoadPanel("ui/news.ui");
  ASSERT_NE(loaded, nullptr);
  ui::UIWidget* journal = BuildJournal();
  // Compares addresses: loading a second copy of news.ui would give an equal-looking panel but a
  // different pointer.
  EXPECT_EQ(Layout("news")->GetPanel(), loaded) << "the panel already loaded is planted";
  EXPECT_EQ(loaded->GetParent(), journal);
  EXPECT_EQ(Layout("poster")->GetPanel()->GetParent(), journal);
}

TEST_F(HOMJournalLayoutTest, EachSlotTakesItsNumberedWidgetsUpToTheFirstGapElseTheUnnumberedOne) {
  BuildJournal();
  EXPECT_EQ(WidgetNames(Layout("news")->GetWidgets(JournalSlot::kTitle)), Lines{"news_title"});
  // Numbers are tried from 1 and the search ends at the first one missing. With 1, 2 and 4 present
  // the body gets two widgets, and news_body4 is never reached.
  EXPECT_EQ(WidgetNames(Layout("news")->GetWidgets(JournalSlot::kBody)), (Lines{"news_body1", "news_body2"}));
  EXPECT_TRUE(Layout("news")->GetWidgets(JournalSlot::kCaption).empty());
  EXPECT_EQ(WidgetNames(Layout("news")->GetWidgets(JournalSlot::kImage)), Lines{"news_image1"});
  // The widgets are found although the table spells this layout's name "POSTER" and the widget
  // names are in lower case.
  EXPECT_EQ(WidgetNames(Layout("poster")->GetWidgets(JournalSlot::kTitle)),
            (Lines{"poster_title1", "poster_title2", "poster_title3"}));
  // With no poster_body1 the unnumbered widget is taken, here a list, which Fill treats
  // differently from plain widgets.
  EXPECT_EQ(WidgetNames(Layout("poster")->GetWidgets(JournalSlot::kBody)), Lines{"poster_body"});
  EXPECT_TRUE(Layout("poster")->GetWidgets(JournalSlot::kImage).empty());
}

TEST_F(HOMJournalLayoutTest, FillGivesEachWidgetItsPartOfTheText) {
  BuildJournal();
  JournalLayoutPanel* news = Layout("news");
  JournalLayoutPanel* poster = Layout("poster");
  struct Case {
    const char* what;
    JournalLayoutPanel* layout;
    JournalSlot slot;
    const char* text;
    Lines texts;
  };
  // The cases run in order over the same widgets and build on each other. "only" comes right after
  // "a;b:c", so the two blanks show that old texts are cleared, and the empty body text has "a"
  // and "b" from the first case to remove. Comma, semicolon, colon and bar all split the text.
  const Case cases[] = {
      {"more parts than widgets", news, JournalSlot::kBody, "a,b,c,d", {"a", "b"}},
      {"the single title takes the first part", news, JournalSlot::kTitle, "Extra|late", {"Extra"}},
      {"one widget for each part", poster, JournalSlot::kTitle, "a;b:c", {"a", "b", "c"}},
      {"fewer parts empty the rest", poster, JournalSlot::kTitle, "only", {"only", "", ""}},
      {"no text empties them all", news, JournalSlot::kBody, "", {"", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    layouts_.Fill(c.layout, c.slot, c.text);
    EXPECT_EQ(Texts(c.layout, c.slot), c.texts);
  }
  // The fourth body widget is no slot's.
  layouts_.Fill(news, JournalSlot::kBody, "a,b,c,d");
  // Four parts are given and the fourth would suit news_body4 by its number, but the gap at 3
  // keeps that widget out of the slot.
  EXPECT_EQ(news->GetPanel()->FindWidget("news_body4")->GetText(), "");
}

TEST_F(HOMJournalLayoutTest, AListTakesEveryPartAsARow) {
  BuildJournal();
  auto* list = dynamic_cast<ui::UIListWidget*>(Layout("poster")->GetPanel()->FindWidget("poster_body"));
  ASSERT_NE(list, nullptr);
  // A row left from before: Fill must replace the rows, so three are expected below and not four.
  list->AddTextItem("stale", 0);
  layouts_.Fill(Layout("poster"), JournalSlot::kBody, "a;b:c");
  ASSERT_EQ(list->GetRowCount(), 3);
  // Picks the row's letter from "abc" and makes a one-letter wide string of it, so row 0 must hold
  // "a", row 1 "b" and row 2 "c".
  for (int row = 0; row < 3; ++row) EXPECT_EQ(list->GetCell(row, 0)->text, std::wstring(1, L"abc"[row])) << row;
  // The parts become rows only; the list's own text, which a plain widget would have received,
  // stays empty.
  EXPECT_EQ(list->GetText(), "");
}

TEST_F(HOMJournalLayoutTest, TheImageSlotLoadsItsPartAsTheNormalImage) {
  BuildJournal();
  ui::UIWidget* image = Layout("news")->GetPanel()->FindWidget("news_image1");
  layouts_.Fill(Layout("news"), JournalSlot::kImage, "compass.png");
  EXPECT_EQ(ui::UIWidget::GetImageName(image->GetImage(ui::UIWidget::kImageOff)), "compass.png");
  EXPECT_TRUE(image->GetImage(ui::UIWidget::kImageOff).HasImage());
  // The file name goes to the image alone and must not appear as text on the widget.
  EXPECT_EQ(image->GetText(), "");
  // An empty text takes the image off again instead of leaving the previous page's picture.
  layouts_.Fill(Layout("news"), JournalSlot::kImage, "");
  EXPECT_FALSE(image->GetImage(ui::UIWidget::kImageOff).HasImage());
}

TEST_F(HOMJournalLayoutTest, ASlotWithoutWidgetsOrNoLayoutIsLeftAlone) {
  BuildJournal();
  // Three fills with nowhere to go: news has no caption widget, poster has no image widget, and
  // the last has no layout at all. The titles checked below must still be empty, so nothing
  // spilled into another slot.
  layouts_.Fill(Layout("news"), JournalSlot::kCaption, "ignored");
  layouts_.Fill(Layout("poster"), JournalSlot::kImage, "compass.png");
  layouts_.Fill(nullptr, JournalSlot::kTitle, "ignored");
  EXPECT_EQ(Texts(Layout("news"), JournalSlot::kTitle), Lines{""});
  EXPECT_EQ(Texts(Layout("poster"), JournalSlot::kTitle), (Lines{"", "", ""}));
}

TEST_F(HOMJournalLayoutTest, ShowOnlyShowsOneLayoutOrNone) {
  BuildJournal();
  ui::UIWidget* news = Layout("news")->GetPanel();
  ui::UIWidget* poster = Layout("poster")->GetPanel();
  // Both layouts start hidden after Build. Each switch has to hide the one shown before, and null
  // hides whatever is left.
  layouts_.ShowOnly(Layout("poster"));
  EXPECT_FALSE(news->IsVisible());
  EXPECT_TRUE(poster->IsVisible());
  layouts_.ShowOnly(Layout("news"));
  EXPECT_TRUE(news->IsVisible());
  EXPECT_FALSE(poster->IsVisible());
  layouts_.ShowOnly(nullptr);
  EXPECT_FALSE(news->IsVisible());
  EXPECT_FALSE(poster->IsVisible());
}

// The journal panel deleted, the records read its widgets as gone and change nothing.
TEST_F(HOMJournalLayoutTest, AJournalPanelThatDiesTakesTheLayoutsWidgetsWithIt) {
  ui::UIWidget* journal = BuildJournal();
  JournalLayoutPanel* news = Layout("news");
  // The layouts were planted under the journal panel, so deleting it deletes their widgets too.
  // The records live on in layouts_, which keeps the news pointer valid.
  ASSERT_TRUE(ui::UIManager::Instance().RemovePanel(journal, ui::PanelRemoval::kDelete));
  EXPECT_EQ(news->GetPanel(), nullptr);
  // The slot still has its two entries, but both references now read null.
  EXPECT_EQ(WidgetNames(news->GetWidgets(JournalSlot::kBody)), (Lines{"dead", "dead"}));
  // Nothing is checked after these calls; the test passes if they cope with a null panel and null
  // widgets for both the text and the image slot.
  layouts_.ShowOnly(news);
  layouts_.Fill(news, JournalSlot::kBody, "a,b");
  layouts_.Fill(news, JournalSlot::kImage, "compass.png");
}

// The process's layouts are the journal's from start-up until the shutdown, which clears them.
TEST_F(HOMJournalLayoutTest, TheSystemOptionsInstallTheProcesssLayoutsUntilShutdown) {
  hom::HOMSysOpt options;
  options.OnStartUp1();
  HOMJournalLayout& process = HOMJournalLayout::Instance();
  EXPECT_EQ(hom::HOMJournalLayouts::Installed(), &process);
  // This is the process-wide object, not the fixture's layouts_, but it reads the same table and
  // so also ends up with two layouts.
  process.Build(LoadJournal());
  EXPECT_EQ(process.GetLayouts().size(), 2u);
  // Shutdown both uninstalls the layouts and clears them. The object itself remains, so the
  // reference can still be read below.
  options.OnShutdown();
  EXPECT_EQ(hom::HOMJournalLayouts::Installed(), nullptr);
  EXPECT_TRUE(process.GetLayouts().empty());
  EXPECT_EQ(process.Find("news"), nullptr);
  EXPECT_FALSE(process.IsBuilt());
}

}  // namespace
