// The three book tables: books with their clamped start page, sounds and page items, the
// collectable objects a book collects by page, and the page items' visibility and pictures.
#include "hom/data/book_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/bounded_number.h"
#include "core/log.h"
#include "core/vec.h"
#include "tests/hom/data/data_table_fixture.h"
#include "tests/support/keyword_store.h"

namespace {

// Four complete objects and two faulty ones: no_action lacks its Action, and page_zero fails
// because pages count from 1. "feather" and "second" compete for page 2 of the diary, and "stamp"
// spells its book in capitals.
constexpr const char* kBookItemsText = R"({
  { Name = "feather", Book = "diary", Page = 2, Action = "GIVE[feather]", Keyword = "took_feather", Cursor = "grab" },
  { Name = "stamp", Book = "DIARY", Page = 4, Action = "GIVE[stamp]", Keyword = "took_stamp" },
  { Name = "second", Book = "diary", Page = 2, Action = "GIVE[x]", Keyword = "took_x" },
  { Name = "atlas_pin", Book = "atlas", Page = 1, Action = "GIVE[pin]", Keyword = "took_pin" },
  { Name = "no_action", Book = "diary", Page = 3, Keyword = "k" },
  { Name = "page_zero", Book = "diary", Page = 0, Action = "a", Keyword = "k" },
})";

class BookDataTest : public DataTableTest {
 protected:
  // Read before each test body runs, so the log already holds the lines about the two faulty
  // objects. Tests that count log lines clear it first.
  std::unique_ptr<hom::BookItemData> items_ = data_.Read<hom::BookItemData>(kBookItemsText);
};

TEST_F(BookDataTest, ObjectsNeedNameBookActionKeywordAndAPageAndKeepTheirFileOrder) {
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Book item data no_action contains invalid information!!"));
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Book item data page_zero contains invalid information!!"));
  // The competing "second" is kept here; only a book, when it collects its objects, has to choose
  // one for a page.
  ASSERT_EQ(items_->InFileOrder().size(), 4u);
  EXPECT_EQ(items_->InFileOrder()[2]->Name, "second");
  const hom::BookItemInfo* feather = items_->Find("FEATHER");
  ASSERT_NE(feather, nullptr);
  EXPECT_EQ(feather->Cursor, "grab");
  EXPECT_EQ(feather->Page, 2);
}

TEST_F(BookDataTest, BooksTakeTheirDefaultsClampTheStartPageAndCollectTheirObjects) {
  log_.Clear();
  // The objects are handed to the reading of the books, which fills pageItems from them, so they
  // must be read first.
  const auto books = data_.Read<hom::BookData>(R"({
    { Name = "diary", PageCount = 4, StartPage = 9, FlipSound = "rustle", FlipLeftSound = "ignored",
      ItemList = "left_page[diary_l], right_page, seal", Looping = true },
    { Name = "atlas", StartPage = 0, FlipSound = "_NIL", FlipLeftSound = "back", FlipRightSound = "fore" },
    { PageCount = 3 },
  })", items_.get());
  EXPECT_EQ(books->Count(), 2) << "the nameless book is dropped";

  const hom::BookInfo* diary = books->Find("Diary");
  ASSERT_NE(diary, nullptr);
  // A start page of 9 is past the end of a book of 4 pages and is held to the last one.
  EXPECT_EQ(diary->StartPage, 4);
  // A common FlipSound serves both directions and wins over the FlipLeftSound given beside it.
  EXPECT_EQ(diary->FlipLeftSound, "rustle");
  EXPECT_EQ(diary->FlipRightSound, "rustle");
  EXPECT_TRUE(diary->Looping);
  ASSERT_EQ(diary->ItemList.Count(), 3u);
  // "left_page[diary_l]" is split into the name left_page and the parameter diary_l.
  EXPECT_EQ(diary->ItemList.Entries()[0].param, "diary_l");
  EXPECT_EQ(diary->ItemList.Entries()[1].name, "right_page");
  // Page 2 keeps its first object; the book's name matches without case.
  ASSERT_EQ(diary->pageItems.size(), 2u);
  // The map is keyed by the page number as written in the file, counted from 1.
  EXPECT_EQ(diary->pageItems.at(2)->Name, "feather");
  EXPECT_EQ(diary->pageItems.at(4)->Name, "stamp");
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Book diary already has an item in page 2 !!"));

  const hom::BookInfo* atlas = books->Find("atlas");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->StartPage, 1);
  // No PageCount is given, so the book has one page, and the StartPage of 0 is raised to 1.
  EXPECT_EQ(atlas->PageCount, 1);
  EXPECT_EQ(atlas->FlipFX, "book");
  EXPECT_FLOAT_EQ(atlas->Duration, 1.0f);
  // "_NIL" counts as no common sound, so each direction keeps its own.
  EXPECT_EQ(atlas->FlipLeftSound, "back");
  EXPECT_EQ(atlas->FlipRightSound, "fore");
  EXPECT_FALSE(atlas->SaveStatus);
  EXPECT_FALSE(atlas->DisableFlip);
  EXPECT_TRUE(atlas->ItemList.IsEmpty());
  EXPECT_EQ(atlas->pageItems.at(1)->Name, "atlas_pin");
}

TEST_F(BookDataTest, PagesAndPageItemsFollowTheLevelsOfTheirKeywords) {
  const auto books = data_.Read<hom::BookData>(
      R"({ { Name = "diary", PageCount = 3, KeywordShow = "open", KeywordHide = "torn" }, { Name = "plain" } })",
      items_.get());
  log_.Clear();
  const auto pages = data_.Read<hom::BookPageItemData>(R"({
    { Book = "diary", Item = "seal", Page = 2, KeywordShow = "seal_show", KeywordHide = "seal_hide",
      ImageSet = "seal_broken.png[seal_broken], seal_whole.png[seal_show]" },
    { Book = "diary", Page = 1 },
    { Book = "diary", Item = "seal", Page = 0 },
  })");
  // The entry without an Item and the one for page 0 are both refused, with one line each under
  // the book's name.
  EXPECT_EQ(pages->Count(), 1);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Book page data diary contains invalid information!!"), 2);
  const hom::BookInfo& diary = *books->Find("diary");
  const hom::BookInfo& plain = *books->Find("plain");

  // Without a save store everything shows and no picture is chosen.
  EXPECT_TRUE(diary.IsPageEnabled(1));
  // Lookups take an index from 0, so the entry written for Page 2 is asked for as 1.
  EXPECT_TRUE(pages->IsItemVisible("diary", "seal", 1));
  EXPECT_EQ(pages->GetItemImage("diary", "seal", 1), "");

  ScopedKeywordStore keywords;
  // A page's keyword is the book's keyword with "_" and the page number from 1. Page 1 has none
  // set and is enabled; torn_2 alone hides page 2. On page 3 open_3 stands at level 2 against
  // torn_3, set without a level, so showing wins.
  keywords.Set("torn_2, open_3[2], torn_3, seal_hide");
  const struct {
    int page;
    bool enabled;
  } cases[] = {{0, true}, {1, false}, {2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    EXPECT_EQ(diary.IsPageEnabled(c.page), c.enabled);
    EXPECT_TRUE(plain.IsPageEnabled(c.page)) << "a book without page keywords";
  }
  // The rule is for page 2 (index 1) alone.
  EXPECT_FALSE(pages->IsItemVisible("diary", "seal", 1));
  EXPECT_TRUE(pages->IsItemVisible("diary", "seal", 0));
  // An item without an entry of its own is visible.
  EXPECT_TRUE(pages->IsItemVisible("diary", "ribbon", 1));
  // Neither picture's condition is set yet, so no picture is chosen.
  EXPECT_EQ(pages->GetItemImage("diary", "seal", 1), "");
  keywords.Set("seal_show");
  // seal_hide is still set; with both keywords set alike, showing wins.
  EXPECT_TRUE(pages->IsItemVisible("diary", "seal", 1));
  EXPECT_EQ(pages->GetItemImage("diary", "seal", 1), "seal_whole.png");
  // seal_show still holds too, but seal_broken.png stands earlier in ImageSet.
  keywords.Set("seal_broken");
  EXPECT_EQ(pages->GetItemImage("diary", "seal", 1), "seal_broken.png") << "the first condition that holds";
}

TEST_F(BookDataTest, AHostilePageCountIsHeldToTheBoundsWithOneLine) {
  // One less than the smallest int would overflow; a huge count walks hidden pages one by one.
  const struct {
    const char* count;
    // Counts below 1 become 1 and those above the limit become kMaxPages, even 1e300, which no int
    // can hold.
    int pages;
  } cases[] = {{"-2147483648", 1}, {"2147483647", num::kMaxPages}, {"0", 1}, {"1e300", num::kMaxPages}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    // Cleared for each case, so the single line expected below belongs to this count alone.
    log_.Clear();
    const auto books = data_.Read<hom::BookData>(std::string("{ { Name = 'tome', StartPage = 2, PageCount = ") +
                                                     c.count + " } }",
                                                 items_.get());
    const hom::BookInfo* tome = books->Find("tome");
    ASSERT_NE(tome, nullptr);
    EXPECT_EQ(tome->PageCount, c.pages);
    // The start page is held to the corrected count: 2 stays 2 in a huge book but becomes 1 in a
    // book of one page.
    EXPECT_EQ(tome->StartPage, std::min(2, c.pages));
    EXPECT_EQ(log_.Count(MSG_BADDATA, "infos/book.lua: book tome: \"PageCount\""), 1);
  }
}

TEST_F(BookDataTest, AnObjectCoversTheWholeBookUnlessItsAreaIsGivenAndHeldInsideTheBook) {
  const hom::BookItemInfo* feather = items_->Find("feather");
  ASSERT_NE(feather, nullptr);
  // Position and size are shares of the book, from 0 to 1, not pixels.
  EXPECT_EQ(feather->AreaPosition, Vec2(0.0f, 0.0f));
  EXPECT_EQ(feather->AreaSize, Vec2(1.0f, 1.0f));
  log_.Clear();
  const auto placed = data_.Read<hom::BookItemData>(R"({
  { Name = "pin", Book = "atlas", Page = 1, Action = "a", Keyword = "k", AreaX = 0.5, AreaY = 0.25, AreaHeight = 0.5 },
  { Name = "wide", Book = "atlas", Page = 2, Action = "a", Keyword = "k", AreaX = 0.75, AreaY = -3, AreaWidth = 2 },
})");
  const hom::BookItemInfo* pin = placed->Find("pin");
  ASSERT_NE(pin, nullptr);
  EXPECT_EQ(pin->AreaPosition, Vec2(0.5f, 0.25f));
  // The width is what remains beside AreaX: 1 - 0.5 = 0.5.
  EXPECT_EQ(pin->AreaSize, Vec2(0.5f, 0.5f)) << "a missing width reaches the book's right edge";
  // Leaving out a width is normal and logs nothing; only values that had to be corrected do.
  EXPECT_EQ(log_.Count(MSG_BADDATA, "book item pin"), 0);
  // Shares outside the book are held to it, each with one line.
  const hom::BookItemInfo* wide = placed->Find("wide");
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->AreaPosition, Vec2(0.75f, 0.0f));
  // The width of 2 is cut to the 0.25 left beside 0.75. The missing height is measured from the
  // corrected top, 1 - 0 = 1, not from -3.
  EXPECT_EQ(wide->AreaSize, Vec2(0.25f, 1.0f));
  EXPECT_EQ(log_.Count(MSG_BADDATA, "infos/bookitems.lua: book item wide: \"AreaY\""), 1);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "infos/bookitems.lua: book item wide: \"AreaWidth\""), 1);
}

}  // namespace
