// The journal's entries and pages: adding entries and page ranges, the listeners and the updated
// flag, leafing over the book and its group filter, entry kinds, and a page put on screen in its
// layout or in the plain widgets.
#include "hom/journal/hom_journal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "tests/hom/journal/journal_fixture.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_journal_layouts.h"
#include "tests/support/log_capture.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_widget.h"

namespace {

using Select = HOMJournal::Select;
using States = std::vector<int32_t>;
using Lines = std::vector<std::string>;

// A journal of the tests' table, with the journal switched off: no screen is made.
class JournalTest : public ::testing::Test {
 protected:
  // The page states of the entry of that ID; empty when it is not in the journal.
  States StatesOf(const std::string& id) const {
    // Goes from ID to table record to entry. An entry that is not there gives an empty list, so a
    // comparison with expected states fails instead of crashing.
    const HOMJournalEntry* entry = journal_.FindEntry(table_.Find(id));
    return entry ? entry->GetPageStates() : States();
  }
  // Adds each entry with its page list and unselected, expecting each to be found.
  void Add(const std::vector<std::pair<std::string, std::string>>& entries) {
    // A failed ASSERT leaves this helper, not the test that called it; the ID in the message tells
    // which entry was refused.
    for (const auto& [id, pages] : entries) ASSERT_NE(journal_.AddEntry(id, pages, Select::kNo), nullptr) << id;
  }
  // Each listener call as "listener:ID".
  static void Record(const hom::JournalInfo& info, void* userData) {
    // The void pointer must lead to exactly this pair: the list to write to and the label to
    // write. It points at the test's own variables, so they have to live as long as calls can
    // come.
    auto* named = static_cast<std::pair<Lines*, std::string>*>(userData);
    named->first->push_back(named->second + ":" + info.id);
  }

  // The order of these members matters: the table is built from the folder and the journal is used
  // with the table, and destruction runs the other way round. The log capture comes last, so it
  // does not see the setup of the others.
  DataFolder folder_;
  ScopedJournalTable table_{folder_};
  HOMJournal journal_;
  LogCapture log_;
};

// An empty list means the whole record for a new entry, here all three pages of the map. For an
// entry already added it unlocks nothing: the same pointer comes back, no second entry appears and
// no listener is called.
TEST_F(JournalTest, AnEmptyPageListUnlocksANewEntryWholeAndChangesNothingOfAnAddedOne) {
  Lines calls;
  std::pair<Lines*, std::string> listener{&calls, "hud"};
  HOMJournal::AddListener("hud", &Record, &listener, HOMJournal::ListenerReplace::kKeep);

  HOMJournalEntry* map = journal_.AddEntry("map", "", Select::kNo);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(StatesOf("map"), (States{kPageNew, kPageNew, kPageNew}));
  EXPECT_TRUE(journal_.IsUpdated());
  EXPECT_EQ(calls, (Lines{"hud:map"}));

  EXPECT_EQ(journal_.AddEntry("map", "", Select::kYes), map);
  EXPECT_EQ(journal_.GetEntries().size(), 1u);
  EXPECT_FALSE(journal_.IsUpdated());
  EXPECT_EQ(calls.size(), 1u);
}

// Page lists count from 1, indices from 0. "2-3" is cut to page 2 of the letter, index 1. With
// kYes the letter becomes current on that page; with kNo the book stays on the map and the
// letter's own page stays 0, although that page is locked.
TEST_F(JournalTest, APageRangeUnlocksOnlyPagesOfTheRecordAndSelectsTheLowest) {
  struct Case {
    const char* name;
    Select select;
    int currentEntry;
    int currentPage;
  };
  const Case cases[] = {{"selected", Select::kYes, 1, 1}, {"not selected", Select::kNo, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh journal for each case, so the pages unlocked and the selection made in the first do
    // not reach the second.
    HOMJournal journal;
    // The map goes in first and takes index 0, so selecting the letter shows as a change to index
    // 1.
    ASSERT_NE(journal.AddEntry("map", "1", Select::kNo), nullptr);
    // The letter has two pages: "3" lies outside it.
    HOMJournalEntry* letter = journal.AddEntry("letter", "2-3", c.select);
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->GetPageStates(), (States{kPageLocked, kPageNew}));
    EXPECT_EQ(journal.GetCurrentEntryIndex(), c.currentEntry);
    EXPECT_EQ(letter->GetCurrentPage(), c.currentPage);
  }
}

TEST_F(JournalTest, PagesAlreadyUnlockedNeitherSelectNorNotify) {
  Add({{"letter", ""}, {"map", "1-2"}});
  Lines calls;
  std::pair<Lines*, std::string> listener{&calls, "hud"};
  // Registered after the setup, so the two entries added there are not in the list.
  HOMJournal::AddListener("hud", &Record, &listener, HOMJournal::ListenerReplace::kKeep);

  // A list may be in any order and have spaces. Both pages are already unlocked, so kYes has no
  // effect and the letter stays current.
  HOMJournalEntry* map = journal_.AddEntry("map", "2, 1", Select::kYes);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(journal_.GetCurrentEntryIndex(), 0);
  // The flag speaks for the latest AddEntry alone: the setup unlocked pages, yet after a call that
  // unlocks none it reads false.
  EXPECT_FALSE(journal_.IsUpdated());
  EXPECT_TRUE(calls.empty());

  // One new page among them is enough to select and tell.
  EXPECT_EQ(journal_.AddEntry("map", "1-3", Select::kYes), map);
  EXPECT_EQ(journal_.GetCurrentEntryIndex(), 1);
  // The page chosen is the lowest of the range asked for, not the lowest newly unlocked: page 3 is
  // the new one, but the map opens at index 0.
  EXPECT_EQ(map->GetCurrentPage(), 0);
  EXPECT_EQ(StatesOf("map"), (States{kPageNew, kPageNew, kPageNew}));
  EXPECT_TRUE(journal_.IsUpdated());
  EXPECT_EQ(calls, (Lines{"hud:map"}));
}

// Names are compared without case, so "ZED" with kKeep leaves the first listener in place, and an
// empty name is not registered even with kReplace. Either would show as "other" in the calls. The
// result "zed, amy" is the order of registration; sorting by name would give the reverse.
TEST_F(JournalTest, ListenersRunInRegistrationOrderAndANameIsReplacedOnlyWhenAsked) {
  Lines calls;
  std::pair<Lines*, std::string> zed{&calls, "zed"};
  std::pair<Lines*, std::string> amy{&calls, "amy"};
  std::pair<Lines*, std::string> other{&calls, "other"};
  HOMJournal::AddListener("zed", &Record, &zed, HOMJournal::ListenerReplace::kKeep);
  HOMJournal::AddListener("amy", &Record, &amy, HOMJournal::ListenerReplace::kKeep);
  HOMJournal::AddListener("ZED", &Record, &other, HOMJournal::ListenerReplace::kKeep);
  HOMJournal::AddListener("", &Record, &other, HOMJournal::ListenerReplace::kReplace);
  Add({{"letter", ""}});
  EXPECT_EQ(calls, (Lines{"zed:letter", "amy:letter"}));

  calls.clear();
  HOMJournal::AddListener("Amy", &Record, &other, HOMJournal::ListenerReplace::kReplace);
  // A different entry is needed here: adding the letter again would unlock nothing and so call no
  // listener.
  Add({{"diary", ""}});
  EXPECT_EQ(calls, (Lines{"zed:diary", "other:diary"}));
}

TEST_F(JournalTest, UnknownEntriesAreRefusedWithTheirIDLogged) {
  Add({{"letter", ""}});
  EXPECT_EQ(journal_.AddEntry("postcard", "", Select::kYes), nullptr);
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Could not find journal entry postcard to add!!!"));
  // False although the letter was added just before: a refused entry also leaves the flag down.
  EXPECT_FALSE(journal_.IsUpdated());
  EXPECT_EQ(journal_.GetEntries().size(), 1u);
}

TEST_F(JournalTest, PageRangesStartingOutsideTheEntrysPagesAreRefusedWithALogLine) {
  // The map has pages 1 to 3, and refused counts the list items that start outside them: "0, 4"
  // gives two, one on each side. An item is judged by its lower end and cut at the last page, so
  // "2-2147483647" unlocks 2 and 3, and the reversed "99999999999-3" starts at 3 and unlocks that
  // page. A refused item does not spoil its neighbours: "1, -2147483648" still unlocks page 1.
  const struct {
    std::string pages;
    States states;
    int refused;
  } cases[] = {
      // The lowest int once overflowed on its way to a page index.
      {"-2147483648", {kPageLocked, kPageLocked, kPageLocked}, 1},
      {"-2147483648-2", {kPageLocked, kPageLocked, kPageLocked}, 1},
      {"2147483647", {kPageLocked, kPageLocked, kPageLocked}, 1},
      {std::string(1 << 16, '9'), {kPageLocked, kPageLocked, kPageLocked}, 1},
      {"0, 4", {kPageLocked, kPageLocked, kPageLocked}, 2},
      {"nan, inf", {kPageLocked, kPageLocked, kPageLocked}, 2},
      {"1, -2147483648", {kPageNew, kPageLocked, kPageLocked}, 1},
      {"2-2147483647", {kPageLocked, kPageNew, kPageNew}, 0},
      {"99999999999-3", {kPageLocked, kPageLocked, kPageNew}, 0},
  };
  for (const auto& c : cases) {
    // One case is 65536 digits long; twenty characters are enough to tell the cases apart in a
    // failure message.
    SCOPED_TRACE(c.pages.substr(0, 20));
    HOMJournal journal;
    // The capture runs through all cases, so it is emptied for the count to be that of this case.
    log_.Clear();
    // The entry itself is added even when all of its ranges are refused; it then simply has no
    // unlocked page.
    ASSERT_NE(journal.AddEntry("map", c.pages, Select::kYes), nullptr);
    const HOMJournalEntry* map = journal.FindEntry(table_.Find("map"));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetPageStates(), c.states);
    // The selection must not take over a refused number as its page: the index stays zero or above
    // even when nothing was unlocked.
    EXPECT_GE(map->GetCurrentPage(), 0);
    EXPECT_EQ(log_.Count(MSG_BADDATA, "Journal entry map: page range"), c.refused);
  }
}

// Entries A (both pages) and B (page 2 of 3), the current one B on its page 2.
TEST_F(JournalTest, LeafingRunsOverTheUnlockedPagesOfTheWholeBook) {
  Add({{"letter", "1-2"}});
  HOMJournalEntry* map = journal_.AddEntry("map", "2", Select::kYes);
  ASSERT_NE(map, nullptr);
  ASSERT_EQ(journal_.GetCurrentEntryIndex(), 1);
  ASSERT_EQ(map->GetCurrentPage(), 1);

  int page = 0;
  int total = 0;
  // Just unlocked pages count: two of the letter and one of the map make three, and the map's page
  // 2 is the third.
  journal_.GetPageNumbers(&page, &total);
  EXPECT_EQ(page, 3);
  EXPECT_EQ(total, 3);
  EXPECT_TRUE(journal_.IsAtLastPage());
  EXPECT_FALSE(journal_.CanGoForward());
  EXPECT_TRUE(journal_.CanGoBack());

  // At the last page this changes neither the entry nor its page.
  journal_.NextPage();
  EXPECT_EQ(journal_.GetCurrentEntryIndex(), 1);
  EXPECT_EQ(map->GetCurrentPage(), 1);

  journal_.PreviousPage();
  EXPECT_EQ(journal_.GetCurrentEntryIndex(), 0);
  // Going back into an entry lands on its last page, index 1 here, not on its first.
  EXPECT_EQ(journal_.GetCurrentEntry()->GetCurrentPage(), 1);
  // Leafing to a page marks it read. The letter's first page has not been reached yet, so it is
  // still new.
  EXPECT_EQ(StatesOf("letter"), (States{kPageNew, kPageRead}));
  journal_.GetPageNumbers(&page, nullptr);
  EXPECT_EQ(page, 2);

  journal_.PreviousPage();
  EXPECT_EQ(StatesOf("letter"), (States{kPageRead, kPageRead}));
  EXPECT_TRUE(journal_.IsAtFirstPage());
  EXPECT_FALSE(journal_.CanGoBack());
  // Another step back at the start of the book stays where it is.
  journal_.PreviousPage();
  EXPECT_EQ(journal_.GetCurrentEntry()->GetCurrentPage(), 0);

  // Forward again: into the map on its first unlocked page.
  journal_.NextPage();
  journal_.NextPage();
  EXPECT_EQ(journal_.GetCurrentEntryIndex(), 1);
  EXPECT_EQ(map->GetCurrentPage(), 1);
  EXPECT_EQ(StatesOf("map"), (States{kPageLocked, kPageRead, kPageLocked}));
}

// With no pages the book counts as being at its first and last page at once, so neither direction
// is open and turning leaves no current entry.
TEST_F(JournalTest, AnEmptyJournalIsAtBothEndsAndGoesNowhere) {
  EXPECT_TRUE(journal_.IsAtFirstPage());
  EXPECT_TRUE(journal_.IsAtLastPage());
  EXPECT_FALSE(journal_.CanGoBack());
  EXPECT_FALSE(journal_.CanGoForward());
  EXPECT_FALSE(journal_.HasNewPages(HOMJournal::InGroup::kAny));
  // Starting from -1 shows that both numbers are really written, as zero, and not left alone.
  int page = -1;
  int total = -1;
  journal_.GetPageNumbers(&page, &total);
  EXPECT_EQ(page, 0);
  EXPECT_EQ(total, 0);
  journal_.NextPage();
  journal_.PreviousPage();
  EXPECT_EQ(journal_.GetCurrentEntry(), nullptr);
}

TEST_F(JournalTest, TheGroupFilterLimitsTheBookToItsEntries) {
  Add({{"letter", ""}, {"map", "1"}});
  // Added last and selected, so the book stands on the diary at index 2 when the filter is tried.
  ASSERT_NE(journal_.AddEntry("diary", "", Select::kYes), nullptr);
  struct Case {
    const char* filter;
    int total;
    bool newPages;
  };
  // The map's groups are "story" and "Places", matched without case.
  const Case cases[] = {{"", 4, true}, {"places", 1, true}, {"STORY", 3, true}, {"attic", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    journal_.SetGroupFilter(c.filter);
    int total = -1;
    journal_.GetPageNumbers(nullptr, &total);
    EXPECT_EQ(total, c.total);
    EXPECT_EQ(journal_.HasNewPages(HOMJournal::InGroup::kFiltered), c.newPages);
    // kAny looks past the filter, so it still finds new pages when the filter matches no entry at
    // all.
    EXPECT_TRUE(journal_.HasNewPages(HOMJournal::InGroup::kAny));
  }

  // Leafing back from the diary stops at the map: the letter lies outside the places.
  journal_.SetGroupFilter("places");
  // The current entry may lie outside the filter. Setting a filter does not move the book; the
  // next step back goes to the nearest entry that matches.
  ASSERT_EQ(journal_.GetCurrentEntryIndex(), 2);
  journal_.PreviousPage();
  EXPECT_EQ(journal_.GetCurrentEntryIndex(), 1);
  journal_.PreviousPage();
  EXPECT_EQ(journal_.GetCurrentEntryIndex(), 1);
  EXPECT_FALSE(journal_.CanGoBack());

  // Reading all pages ignores the filter: the letter is outside "places" and is marked read as
  // well.
  journal_.SetAllRead();
  EXPECT_FALSE(journal_.HasNewPages(HOMJournal::InGroup::kAny));
  EXPECT_EQ(StatesOf("letter"), (States{kPageRead, kPageRead}));
}

// A kind of entry the game registers for its Type.
class StampEntry : public HOMJournalEntry {
 public:
  using HOMJournalEntry::HOMJournalEntry;
};

TEST(JournalEntryKindTest, ATypeMakesItsKindAndAnUnknownTypeAPlainEntryWithAWarning) {
  DataFolder folder;
  ScopedJournalTable table(folder, R"({
    { ID = 'stamp', Type = 'Stamp', Title = 'Stamp' },
    { ID = 'coin', Type = 'coin', Title = 'Coin' },
    { ID = 'note', Title = 'Note' },
  })");
  // Registered before the first entry is made, as the kind is chosen in AddEntry. The name is
  // matched without case: "stamp" here serves the Type 'Stamp' of the table.
  HOMJournal::GetEntryFactory().Register(&HOMJournal::EntryFactory::Make<StampEntry>, "stamp");
  LogCapture log;
  HOMJournal journal;

  EXPECT_NE(dynamic_cast<StampEntry*>(journal.AddEntry("stamp", "", Select::kNo)), nullptr);
  EXPECT_EQ(log.Count(MSG_WARNING, "Invalid journal entry type"), 0);
  HOMJournalEntry* coin = journal.AddEntry("coin", "", Select::kNo);
  ASSERT_NE(coin, nullptr);
  // An unknown Type does not refuse the entry; a plain one is made and the warning names the type.
  EXPECT_EQ(dynamic_cast<StampEntry*>(coin), nullptr);
  EXPECT_TRUE(log.Contains(MSG_WARNING, "Warning: Invalid journal entry type coin !!!"));
  EXPECT_NE(journal.AddEntry("note", "", Select::kNo), nullptr);
  // Still the one warning about the coin: a record with no Type at all is a plain entry and
  // nothing is logged for it.
  EXPECT_EQ(log.Count(MSG_WARNING, "Invalid journal entry type"), 1);
}

// A page put on screen: the widgets of a journal panel, and a picture for the map's last page.
class JournalPageTest : public WidgetTest {
 protected:
  JournalPageTest() {
    // The panel spells it 'Title' while the tests ask for "title": widget names are found without
    // case. The widgets lie one level down, inside 'book'.
    panel_ = Build(
        "{ Name = 'journal', Size = { 1, 1 }, Children = {"
        " { Name = 'book', Size = { 1, 1 }, Children = {"
        "  { Name = 'Title', Size = { 0.5, 0.1 } }, { Name = 'body', Size = { 0.5, 0.1 } },"
        "  { Name = 'image', Size = { 0.5, 0.1 } }, { Name = 'caption', Size = { 0.5, 0.1 } } } } } }");
    // The picture is there before any page is shown, so the image widget has something to find
    // under that name.
    graphics_.AddImage("compass.png", 4, 4);
    map_ = journal_.AddEntry("map", "", Select::kNo);
    map_->BindWidgets(panel_.get());
  }

  std::string Text(const char* name) { return panel_->FindWidget(name)->GetText(); }
  // The name of the picture the image widget shows; empty when it shows none.
  std::string Image() {
    // HasImage is asked first, so the name is taken just from a sprite that has a picture.
    const ui::UISprite& image = panel_->FindWidget("image")->GetImage(0);
    return image.HasImage() ? ui::UIWidget::GetImageName(image) : std::string();
  }
  // The texts of title, body and caption and the picture's name.
  Lines Shown() { return {Text("title"), Text("body"), Text("caption"), Image()}; }

  ScopedJournalTable table_{dir_};
  HOMJournal journal_;
  std::unique_ptr<ui::UIWidget> panel_;
  HOMJournalEntry* map_ = nullptr;
};

TEST_F(JournalPageTest, APageInALayoutFillsItsSlotsAndEmptiesThePlainWidgets) {
  // Zero-based, so this is the map's third page, the one with a caption, a picture and a layout.
  map_->SetCurrentPage(2);
  map_->ShowPage();
  // Fills the plain widgets while no layouts are installed; otherwise their being empty later
  // would prove nothing.
  ASSERT_EQ(Shown(), (Lines{"Map 3", "East", "found", "compass.png"}));

  FakeJournalLayouts layouts({"poster", "news"});
  map_->ShowPage();
  ASSERT_NE(map_->GetLayout(), nullptr);
  // The page asks for "news", not for the first layout on offer. The numbers are slots: 0 title, 1
  // body, 2 caption, 3 picture, with the picture filled before the caption.
  EXPECT_EQ(layouts.calls, (Lines{"show news", "fill news 0 Map 3", "fill news 1 East", "fill news 3 compass.png",
                                  "fill news 2 found"}));
  EXPECT_EQ(Shown(), (Lines{"", "", "", ""}));

  layouts.calls.clear();
  // The first page has no layout, so the registry is told to show none and the plain widgets take
  // over again. It has no caption or picture either, and those two stay empty.
  map_->SetCurrentPage(0);
  map_->ShowPage();
  EXPECT_EQ(map_->GetLayout(), nullptr);
  EXPECT_EQ(layouts.calls, (Lines{"show none"}));
  EXPECT_EQ(Shown(), (Lines{"Map 1", "North", "", ""}));
}

TEST_F(JournalPageTest, APageWithoutAKnownLayoutShowsInThePlainWidgets) {
  struct Case {
    const char* name;
    std::vector<std::string> layouts;
    bool installed;
  };
  const Case cases[] = {{"no registry", {}, false}, {"a registry without news", {"poster"}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<FakeJournalLayouts> layouts;
    // Held by a pointer local to the loop, so each case's registry is gone before the next one
    // begins.
    if (c.installed) layouts = std::make_unique<FakeJournalLayouts>(c.layouts);
    map_->SetCurrentPage(2);
    map_->ShowPage();
    EXPECT_EQ(map_->GetLayout(), nullptr);
    EXPECT_EQ(Shown(), (Lines{"Map 3", "East", "found", "compass.png"}));
    if (layouts) {
      // A registry without the layout asked for is still called, to show none, so that a layout
      // from an earlier page does not stay on screen.
      EXPECT_EQ(layouts->calls, (Lines{"show none"}));
    }
  }
}

TEST_F(JournalPageTest, APageOutsideTheRecordShowsNothing) {
  FakeJournalLayouts layouts({"news"});
  // One below and one above the valid indices 0 to 2. For neither is the registry called, not even
  // to show none, and the widgets keep the empty state they were built with.
  for (int page : {-1, 3}) {
    map_->SetCurrentPage(page);
    map_->ShowPage();
  }
  EXPECT_TRUE(layouts.calls.empty());
  EXPECT_EQ(Shown(), (Lines{"", "", "", ""}));
}

}  // namespace
