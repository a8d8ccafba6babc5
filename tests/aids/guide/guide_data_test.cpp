// The guide's three tables: merging repeated entries, cutting body texts into linked pieces,
// walking a chapter, and the pictures' sets with their image references.
#include "aids/guide/guide_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aids/run_state.h"
#include "core/log.h"
#include "tests/support/data_folder.h"
#include "tests/support/log_capture.h"

namespace {

using guide::GuideBodyItem;
using guide::GuideChapterData;
using guide::GuideEntry;
using guide::GuideEntryData;
using guide::GuideImageData;

// Each test writes small Lua sources through data_, builds a guide table from them and checks what
// the table made of the text. The tables are filled by their constructors, so a file has to be
// written before its table is made. ParseBody and ParsePiece are static and need no file. Most
// tests keep a table of their own on the stack; the last one goes through the shared Instance,
// which lasts until ResetAidsState, and for that reason the fixture resets the state after each
// test.
class GuideDataTest : public ::testing::Test {
 protected:
  // The body runs before data_ is destroyed, so the run's tables go while the folder object still
  // exists.
  ~GuideDataTest() override { aids::ResetAidsState(); }

  // The elements are pasted between the braces as they are, so a test can pass broken or non-table
  // elements too. A second call replaces the file's earlier content.
  void WriteEntries(const std::string& elements) const {
    data_.Write("infos/guide_entries.lua", "GuideEntries = {" + elements + "}");
  }

  DataFolder data_;
};

// A null entry becomes the text "null", so it shows up as a readable mismatch instead of being
// dereferenced.
std::vector<std::string> Names(const std::vector<GuideEntry*>& entries) {
  std::vector<std::string> names;
  for (const GuideEntry* entry : entries) names.push_back(entry ? entry->name : "null");
  return names;
}

// An empty kind together with an empty target stands for a piece without a link.
void ExpectItem(const GuideBodyItem& item, const std::string& text, const std::string& kind,
                const std::string& target) {
  EXPECT_EQ(item.text, text);
  EXPECT_EQ(item.linkKind, kind);
  EXPECT_EQ(item.linkTarget, target);
}

// 'A' and 'a' count as one name. The repeat's text is joined with '|', a mark ParseBody cuts at,
// so "x|y" gives two body items. The repeat's title, chapter and layout are dropped, which keeps
// 'other' out of the layout names. The second 'B' has neither chapter nor layout and still adds
// its text, so a repeat needs only its name; joined to an empty text it gets no leading '|'.
TEST_F(GuideDataTest, ARepeatedNameAddsItsTextToTheFirstEntryOnly) {
  WriteEntries(R"(
    { Name = 'A', Chapter = 'one', Layout = 'plain', Title = 'First', Text = 'x' },
    { Name = 'a', Chapter = 'two', Layout = 'other', Title = 'Second', Text = 'y' },
    { Name = 'B', Chapter = 'one', Layout = 'plain', Text = '' },
    { Name = 'B', Text = 'only' },
  )");
  const GuideEntryData table;
  ASSERT_EQ(Names(table.GetEntries()), (std::vector<std::string>{"A", "B"}));
  const GuideEntry* a = table.Find("A");
  EXPECT_EQ(a->text, "x|y");
  EXPECT_EQ(a->title, "First");
  EXPECT_EQ(a->chapter, "one");
  ASSERT_EQ(a->bodyItems.size(), 2u);
  ExpectItem(a->bodyItems[0], "x", "", "");
  ExpectItem(a->bodyItems[1], "y", "", "");
  EXPECT_EQ(table.Find("b")->text, "only");
  EXPECT_EQ(table.GetLayoutNames(), std::vector<std::string>{"plain"});
}

// 'two_pictures' of entry C matches 'Two_Pictures' of entry A, so the layout is listed once, in
// the spelling met first.
TEST_F(GuideDataTest, EveryFieldIsReadAndLayoutsAreCollectedOnceWithoutCase) {
  WriteEntries(R"(
    { Name = 'A', Chapter = 'c', Layout = 'Two_Pictures', Title = 't', Text = 'x', Image = 'a.png, b.png',
      Caption = 'cap', Thumbnails = 'maps', LocationInfo = 'hall', LocationData = 'k', CustomData = 'cd',
      AppData = 'ad' },
    { Name = 'B', Chapter = 'c', Layout = 'text_only' },
    { Name = 'C', Chapter = 'c', Layout = 'two_pictures' },
  )");
  const GuideEntryData table;
  const GuideEntry* a = table.Find("A");
  ASSERT_NE(a, nullptr);
  // The image field stays one string, "a.png, b.png"; the table doesn't split it into names.
  const std::vector<std::string> fields = {a->layout, a->title, a->image, a->caption, a->thumbnails,
                                           a->locationInfo, a->locationData, a->customData, a->appData};
  EXPECT_EQ(fields, (std::vector<std::string>{"Two_Pictures", "t", "a.png, b.png", "cap", "maps", "hall", "k",
                                              "cd", "ad"}));
  EXPECT_EQ(table.GetLayoutNames(), (std::vector<std::string>{"Two_Pictures", "text_only"}));
}

// The capture has to exist before the table, because the warnings are logged while the table is
// being constructed.
TEST_F(GuideDataTest, EntriesWithoutChapterOrLayoutAreDroppedWithAWarning) {
  LogCapture log;
  WriteEntries(R"(
    { Name = 'NoChapter', Layout = 'plain' },
    { Name = 'NoLayout', Chapter = 'one' },
    { Chapter = 'one', Layout = 'plain' },
    'not a table',
    { Name = 'Kept', Chapter = 'one', Layout = 'plain' },
  )");
  const GuideEntryData table;
  EXPECT_EQ(Names(table.GetEntries()), std::vector<std::string>{"Kept"});
  for (const char* name : {"NoChapter", "NoLayout"}) {
    EXPECT_TRUE(log.HasMessage(MSG_WARNING, "guide_data",
                               std::string("Invalid guide entry data ") + name +
                                   ": contains empty name, chapter or layout!!"))
        << name;
  }
  // Four elements are dropped but two are reported: the nameless entry and the plain string go
  // without this warning.
  EXPECT_EQ(log.Count("Invalid guide entry data"), 2);
}

// Every inner vector needs exactly three strings, because the test reads indexes 0 to 2 of each.
struct BodyCase {
  const char* text;
  std::vector<std::vector<std::string>> items;  // text, kind, target
};

// Pieces end at ',', ';' or '|', and blank ones vanish, so " a ; ;b|" yields just a and b. Spaces
// around a piece, a kind and a target are trimmed, but the one before '[' stays, as in "c ". A
// third part after the target is ignored. The link closes at the last ']', which keeps
// "maps[cellar]" whole. A piece that is nothing but a link shows its full source as text, and
// brackets in the wrong order are plain text.
TEST_F(GuideDataTest, BodyTextsAreCutIntoPiecesWithTheirLinks) {
  const BodyCase cases[] = {
      {"intro_1[page:caves_2], intro_2", {{"intro_1", "page", "caves_2"}, {"intro_2", "", ""}}},
      {"[page:caves_2]", {{"[page:caves_2]", "page", "caves_2"}}},
      {"note[set:maps[cellar]]", {{"note", "set", "maps[cellar]"}}},
      {" a ; ;b| c [ page : x : ignored ] ", {{"a", "", ""}, {"b", "", ""}, {"c ", "page", "x"}}},
      {"only[:target]", {{"only", "", "target"}}},
      {"odd]text[", {{"odd]text[", "", ""}}},
      {"", {}},
  };
  for (const BodyCase& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<GuideBodyItem> items = GuideEntryData::ParseBody(c.text);
    // This must stop the test on a wrong size, since the loop below indexes the expected items by
    // the parsed count.
    ASSERT_EQ(items.size(), c.items.size());
    for (size_t i = 0; i < items.size(); ++i) ExpectItem(items[i], c.items[i][0], c.items[i][1], c.items[i][2]);
  }
  // A target alone makes a link; the kind is empty here.
  EXPECT_TRUE(GuideEntryData::ParsePiece("only[:target]").HasLink());
  EXPECT_FALSE(GuideEntryData::ParsePiece("plain").HasLink());
}

// With crossing allowed, B's next is C in chapter 2. Both ends of the table still answer null, as
// do a null entry and one that isn't in the table.
TEST_F(GuideDataTest, NeighboursStayInTheirChapterUnlessAskedToCross) {
  WriteEntries(R"(
    { Name = 'A', Chapter = '1', Layout = 'l' },
    { Name = 'B', Chapter = '1', Layout = 'l' },
    { Name = 'C', Chapter = '2', Layout = 'l' },
  )");
  const GuideEntryData table;
  GuideEntry* a = table.Find("A");
  GuideEntry* b = table.Find("B");
  GuideEntry* c = table.Find("C");
  EXPECT_EQ(table.GetNextInChapter(a, false), b);
  EXPECT_EQ(table.GetNextInChapter(b, false), nullptr);
  EXPECT_EQ(table.GetNextInChapter(b, true), c);
  EXPECT_EQ(table.GetNextInChapter(c, true), nullptr);
  EXPECT_EQ(table.GetPrevInChapter(c, false), nullptr);
  EXPECT_EQ(table.GetPrevInChapter(b, false), a);
  EXPECT_EQ(table.GetPrevInChapter(a, true), nullptr);
  EXPECT_EQ(table.GetNextInChapter(nullptr, true), nullptr);
  GuideEntry stranger;
  EXPECT_EQ(table.GetNextInChapter(&stranger, true), nullptr);

  // An empty chapter name matches the table's first entry, while an unknown one gives null.
  EXPECT_EQ(table.GetFirstOfChapter(""), a);
  EXPECT_EQ(table.GetFirstOfChapter("2"), c);
  EXPECT_EQ(table.GetFirstOfChapter("3"), nullptr);
}

// Unlike entries, chapters of the same name aren't merged: both stay listed and Find returns the
// first. A chapter without a name is skipped.
TEST_F(GuideDataTest, ChaptersKeepTheirFileOrderAndARepeatedNameIsListedTwice) {
  data_.Write("infos/guide_chapters.lua", R"(GuideChapters = {
    { Name = 'Hall', Image = 'hall.png' },
    { Image = 'nameless.png' },
    { Name = 'hall', Image = 'again.png' },
    { Name = 'Tower' },
  })");
  const GuideChapterData table;
  std::vector<std::string> listed;
  for (const guide::GuideChapter* chapter : table.GetChapters()) listed.push_back(chapter->name);
  EXPECT_EQ(listed, (std::vector<std::string>{"Hall", "hall", "Tower"}));
  EXPECT_EQ(table.Find("HALL")->image, "hall.png");
}

// Both 'hall.png' elements become pictures of their own. Find by image answers the first, "The
// hall", while the set 'extra' holds the second, "Again". The element without an image is left out
// of 'maps', which therefore has two pictures and not three.
TEST_F(GuideDataTest, PicturesJoinEverySetTheyNameAndAreReferencedByPosition) {
  data_.Write("infos/guide_images.lua", R"(GuideImages = {
    { Image = 'hall.png', Sets = 'maps; cellar', Caption = 'The hall' },
    { Image = 'tower.png', Sets = 'maps' },
    { Image = 'lost.png' },
    { Sets = 'maps' },
    { Image = 'hall.png', Sets = 'extra', Caption = 'Again' },
  })");
  const GuideImageData table;
  const guide::GuideImageSet* maps = table.FindSet("MAPS");
  const guide::GuideImageSet* cellar = table.FindSet("cellar");
  ASSERT_NE(maps, nullptr);
  ASSERT_NE(cellar, nullptr);
  ASSERT_EQ(maps->pictures.size(), 2u);
  // Comparing the pointers shows that one picture record is shared by the sets it names, not
  // copied into each.
  EXPECT_EQ(cellar->pictures.front(), maps->pictures.front());
  EXPECT_EQ(table.Find("hall.png")->caption, "The hall");
  EXPECT_EQ(table.FindSet("extra")->pictures.front()->caption, "Again");
  EXPECT_EQ(table.FindSet("lost"), nullptr);

  // The second argument is what comes back when the picture isn't in the set, hence -1 here and 7
  // below.
  EXPECT_EQ(maps->IndexOf(maps->pictures[1], -1), 1);
  EXPECT_EQ(cellar->IndexOf(maps->pictures[1], -1), -1);
  EXPECT_EQ(maps->IndexOfName("TOWER.PNG", -1), 1);
  EXPECT_EQ(maps->IndexOfName("none.png", 7), 7);

  // Only an index inside the set is written in brackets. With two pictures, 1 is valid, while 5
  // and -1 leave the bare set name.
  EXPECT_EQ(guide::MakeImageRef(maps, 1), "maps[1]");
  EXPECT_EQ(guide::MakeImageRef(maps, 5), "maps");
  EXPECT_EQ(guide::MakeImageRef(maps, -1), "maps");
  EXPECT_EQ(guide::MakeImageRef(nullptr, 0), "");
}

// Four ways to have no data: no file, a file that doesn't parse, a global that isn't a table, and
// a file that never sets the expected global.
TEST_F(GuideDataTest, MissingOrBrokenFilesLeaveTheTablesEmpty) {
  const GuideEntryData missing;
  EXPECT_TRUE(missing.GetEntries().empty());
  EXPECT_EQ(missing.GetFirstOfChapter(""), nullptr);

  data_.Write("infos/guide_entries.lua", "GuideEntries = { { Name = 'A', ");
  data_.Write("infos/guide_chapters.lua", "GuideChapters = 'not a table'");
  data_.Write("infos/guide_images.lua", "Elsewhere = {}");
  EXPECT_TRUE(GuideEntryData().GetEntries().empty());
  EXPECT_TRUE(GuideChapterData().GetChapters().empty());
  EXPECT_EQ(GuideImageData().Records().Count(), 0u);
}

// The file has to be written before the first Instance call, which reads it.
TEST_F(GuideDataTest, TheRunsTablesAreReadOnFirstUseAndMadeAgainAfterTheRunReset) {
  WriteEntries("{ Name = 'First', Chapter = 'c', Layout = 'l' }");
  EXPECT_NE(GuideEntryData::Instance().Find("First"), nullptr);
  WriteEntries("{ Name = 'Second', Chapter = 'c', Layout = 'l' }");
  // Never read again within a run...
  EXPECT_EQ(GuideEntryData::Instance().Find("Second"), nullptr);
  // Instance is asked again after this, because a reference taken earlier would mean the old run's
  // table.
  aids::ResetAidsState();
  // ...but a new run reads the file afresh.
  EXPECT_EQ(Names(GuideEntryData::Instance().GetEntries()), std::vector<std::string>{"Second"});
}

}  // namespace
