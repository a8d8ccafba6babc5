/*
 * Checks the tables behind journal, help and story summary texts, in which several entries of one
 * key, compared without case, form one record. The first entry sets the fields of the record
 * itself, and later ones contribute pages or texts in file order. Journal and help tables also
 * gather the layout names they use, each once.
 */
#include "hom/data/reading_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/hom/data/data_table_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class ReadingDataTest : public DataTableTest {};

TEST_F(ReadingDataTest, JournalEntriesOfOneIdBecomePagesOfTheFirst) {
  const auto table = data_.Read<hom::JournalData>(R"({
    {ID = "diary", Type = "letter", Group = "family", Title = "one", Layout = "Page_Wide"},
    {ID = "other", Body = "x", Layout = "page_small"},
    {ID = "DIARY", Type = "photo", Group = "friends", Title = "two", Image = "i.png",
     Caption = "c", CustomData = "d", Layout = "PAGE_WIDE"},
    {Title = "no id", Layout = "orphan"},
    {ID = "diary", Title = "three", Layout = "page_small"} })");
  EXPECT_EQ(table->Count(), 2);
  const hom::JournalInfo* diary = table->Find("Diary");
  ASSERT_NE(diary, nullptr);
  EXPECT_EQ(diary->id, "diary");
  // Type and group come from the first entry; the "photo" and "friends" of the second are not
  // taken over.
  EXPECT_EQ(diary->type, "letter");
  EXPECT_EQ(diary->group, "family");
  // The first entry is a page as well, so three entries of the id give three pages.
  ASSERT_EQ(diary->pages.size(), 3u);
  Strings titles;
  for (const hom::JournalPageInfo& page : diary->pages) titles.push_back(page.title);
  EXPECT_EQ(titles, (Strings{"one", "two", "three"}));
  const hom::JournalPageInfo& second = diary->pages[1];
  // The page keeps its own spelling of the layout, while the list of names below shows the first
  // one seen.
  EXPECT_EQ((Strings{second.image, second.caption, second.customData, second.layout}),
            (Strings{"i.png", "c", "d", "PAGE_WIDE"}));
  // A skipped entry adds no layout; the others once each, spelled as first seen.
  EXPECT_EQ(table->LayoutNames(), (Strings{"Page_Wide", "page_small"}));
  EXPECT_EQ(FaultLines(), 0);
}

TEST_F(ReadingDataTest, HelpTopicsCollectTheirPagesWithTheirPositionsInTheFile) {
  const auto table = data_.Read<hom::HelpData>(R"({
    {Title = "Basics", Text = "t0", Layout = "help_wide"},
    {Title = "Map", Layout = "HELP_WIDE", Image = "map.png"},
    {Title = "basics", Text = "t2", Layout = "help_other"},
    "not a table",
    {Text = "no title"},
    {Title = "BASICS", Text = "t5", Image = "p.png"},
    {Title = "Tools", Layout = "help_tall"} })");
  const std::vector<const hom::HelpInfo*> topics = table->Topics();
  ASSERT_EQ(topics.size(), 3u);
  EXPECT_EQ((Strings{topics[0]->title, topics[1]->title, topics[2]->title}),
            (Strings{"Basics", "Map", "Tools"}));
  const hom::HelpInfo* basics = table->Find("basics");
  // The lookup and the topic list share one record, so the checks that follow hold for both.
  ASSERT_EQ(basics, topics[0]);
  EXPECT_EQ(basics->kind, hom::HelpKind::kTopic);
  // Positions count every element of the file, also the plain string at 3 and the untitled entry
  // at 4. That is why the pages of Basics have 2 and 5 and Tools has 6.
  EXPECT_EQ(basics->position, 0);
  EXPECT_EQ(basics->text, "t0");
  EXPECT_EQ(basics->layout, "help_wide");
  // Unlike a journal, the topic itself carries the first entry, and pages holds just the two later
  // ones.
  ASSERT_EQ(basics->pages.size(), 2u);
  const struct {
    int position;
    const char* title;
    const char* text;
    const char* image;
  } pages[] = {{2, "basics", "t2", ""}, {5, "BASICS", "t5", "p.png"}};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(basics->pages[i].kind, hom::HelpKind::kPage);
    EXPECT_EQ(basics->pages[i].position, pages[i].position);
    EXPECT_EQ(basics->pages[i].title, pages[i].title);
    EXPECT_EQ(basics->pages[i].text, pages[i].text);
    EXPECT_EQ(basics->pages[i].image, pages[i].image);
  }
  EXPECT_EQ(topics[1]->position, 1);
  EXPECT_EQ(topics[1]->image, "map.png");
  EXPECT_EQ(topics[2]->position, 6);
  // The later "help_other" of a known Title is ignored.
  EXPECT_EQ(table->LayoutNames(), (Strings{"help_wide", "help_tall"}));
}

TEST_F(ReadingDataTest, AMissingHelpFileLeavesTopicsAndLayoutsEmpty) {
  // Without a file Read leaves a table that can still be queried and gives empty lists.
  hom::HelpData table;
  table.Read();
  EXPECT_TRUE(table.Topics().empty());
  EXPECT_TRUE(table.LayoutNames().empty());
  EXPECT_EQ(table.Count(), 0);
}

TEST_F(ReadingDataTest, StorySummaryGivesOneTextPerEntryOfItsName) {
  const auto table = data_.Read<hom::StorySummaryData>(R"({
    {Name = "ch1", Image = "first.png", Title = "Chapter one"},
    {Name = "CH1", Text = "It began.", Image = "second.png", Title = "ignored"},
    {Text = "nameless"},
    {Name = "ch2", Text = "Then."} })");
  EXPECT_EQ(table->Count(), 2);
  const hom::StorySummaryInfo* ch1 = table->Find("ch1");
  ASSERT_NE(ch1, nullptr);
  // The first entry has no Text but still adds an empty string, so the index in texts matches the
  // entry's place among those of its name.
  EXPECT_EQ(ch1->texts, (Strings{"", "It began."}));
  EXPECT_EQ(ch1->image, "first.png");
  EXPECT_EQ(ch1->title, "Chapter one");
  ASSERT_NE(table->Find("ch2"), nullptr);
  EXPECT_EQ(table->Find("ch2")->texts, (Strings{"Then."}));
}

}  // namespace
