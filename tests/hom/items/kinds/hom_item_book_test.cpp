// The book item: its start and saved page, the page searches, turns and their captures, taking a
// page's object, its cursors, its effects and the pictures its page items get.
#include "hom/items/kinds/hom_item_book.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/save/gen_string_data.h"
#include "core/log.h"
#include "core/vec.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_registry.h"
#include "hom/data/book_data.h"
#include "hom/data/item_data.h"
#include "hom/data/room_presentation_data.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_factory.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_registry.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_game_rms.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_actions.h"
#include "tests/support/recording_graphics.h"
#include "ui/input/mouse_manager.h"

namespace {

using hom::HOMItemBook;
using Lines = std::vector<std::string>;

// Page counts from one, so Page = 2 is the page that GetCurrentPage() calls 1. The quill has no
// area and answers on both halves of the book; the flower answers within its area alone, in
// fractions of the book: 0.6 to 0.8 across and 0.25 to 0.75 down.
constexpr const char* kBookTestItems = R"({
  { Name = "quill", Book = "diary", Page = 2, Action = "PROBE_NOW[took_quill]", Keyword = "quill_taken", Cursor = "grab" },
  { Name = "flower", Book = "album", Page = 2, Action = "PROBE_NOW[took_flower]", Keyword = "flower_taken", Cursor = "grab",
    AreaX = 0.6, AreaY = 0.25, AreaWidth = 0.2, AreaHeight = 0.5 },
})";

// One book for each behaviour under test. In an ItemList, "left[diary_l]" gives the room's item
// "left" the pictures diary_l001, diary_l002 and so on, numbered from one; an entry without
// brackets keeps the picture it has in the room. KeywordHide is a prefix too: "hide_2" disables
// the second page. DisableFlip lets a test change pages one after another without waiting for a
// turn to end.
constexpr const char* kBookTestBooks = R"({
  { Name = "diary", PageCount = 4, KeywordHide = "hide", ItemList = "left[diary_l], right, seal, ghost",
    FlipFX = "recording_turn", Duration = 0.5, NextCursor = "next", PrevCursor = "prev", DisabledCursor = "stop",
    ActionFirst = "PROBE_NOW[first]", ActionLast = "PROBE_NOW[last]" },
  { Name = "single", ItemList = "left[s_]", DisableFlip = true,
    ActionFirst = "PROBE_NOW[first]", ActionLast = "PROBE_NOW[last]" },
  { Name = "loop", PageCount = 4, Looping = true, KeywordHide = "off", ItemList = "left[l_]", FlipFX = "recording_turn" },
  { Name = "saved", PageCount = 3, SaveStatus = true, ItemList = "left[v_]", DisableFlip = true },
  { Name = "start0", PageCount = 3, StartPage = 0, ItemList = "left[a_]", DisableFlip = true },
  { Name = "start9", PageCount = 3, StartPage = 9, ItemList = "left[a_]", DisableFlip = true },
  { Name = "album", PageCount = 3, ItemList = "left[album_]", DisableFlip = true, NextCursor = "next", PrevCursor = "prev" },
  { Name = "fx", PageCount = 2, Effect = "spark", SingleEffectOnly = true, ItemList = "left[f_], ghost", DisableFlip = true },
})";

// An ImageSet pairs a picture with the condition in brackets, and the first pair whose condition
// holds is shown. Pages count from one here as well, so the seal's rule is for page index 1 and
// the right item's for index 2.
constexpr const char* kBookTestPageItems = R"({
  { Book = "diary", Item = "seal", Page = 2, ImageSet = "seal_broken[seal_broken], seal_whole[seal_show]" },
  { Book = "diary", Item = "right", Page = 3, KeywordHide = "right_gone" },
})";

// What the recording page turns were asked, in order.
Lines& TurnLog() {
  // The book gets its page turn from a factory, out of the test's reach, so the record is kept in
  // one shared list. The fixture empties it before each test.
  static Lines log;
  return log;
}

// A page turn that records its set-ups, captures (with the picture the watched item shows),
// starts and draws instead of drawing anything.
class RecordingPageTurn : public vfx::VFXBook {
 public:
  // Static for the same reason: the test never holds the page turn itself. The fixture points it
  // at "left" and clears it at the end, before that item goes.
  static hom::HOMItem* watched;

  void Setup(const Vec2&, const Vec2&) override { TurnLog().push_back("setup"); }
  bool CapturePageA(vfx::VFXBookObj&) override { return Capture("A"); }
  bool CapturePageB(vfx::VFXBookObj&) override { return Capture("B"); }
  // The base class is still started, so that the turn runs and ends with time. The book refuses a
  // second turn while one is running, which the tests depend on.
  void Start(float duration, Turn turn) override {
    TurnLog().push_back(turn == Turn::kForward ? "turn forward" : "turn reverse");
    VFXBook::Start(duration, turn);
  }
  void Render(const Vec2&, float) override {
    // The filtering is read at the moment of drawing, the one time at which the book's change to
    // it can be seen.
    TurnLog().push_back(Graphics::Instance()->IsLinearFiltering() ? "render linear" : "render plain");
  }

 private:
  static bool Capture(const std::string& page) {
    // The picture's name shows whether a capture came before or after the book changed the page
    // item: the old page must be captured first, then the item changed, then the new page
    // captured.
    TurnLog().push_back(page + " " + (watched ? watched->GetImage() : std::string()));
    return true;
  }
};
hom::HOMItem* RecordingPageTurn::watched = nullptr;

// An effect that draws nothing and records being told to finish.
class FinishRecordingEffect : public hom::HOMEffect {
 public:
  explicit FinishRecordingEffect(const hom::EffectInfo* record) : HOMEffect(record) {}
  void Render(Vec2, float) override {}
  // Notes the call and passes it on, so that the effect really ends and the book can delete it in
  // its next update.
  void Expire() override {
    expired = true;
    HOMEffect::Expire();
  }
  bool expired = false;
};

// The room "Study" with the page items "left", "right" and "seal" (no "ghost"), the three book
// tables, a keyword store, the probe actions and the effect "spark".
class BookItemTest : public ::testing::Test {
 protected:
  // The tables and factories are in place before the page items are made, since items may look
  // themselves up while they are set up. The log is cleared last, so that a test finds just the
  // messages its own books cause.
  BookItemTest() {
    TurnLog().clear();
    ProbeJournal().clear();
    vfx::VFXBook::GetFactory().Register(&vfx::VFXBook::Factory::Make<RecordingPageTurn>, "recording_turn", true);
    hom::HOMActionRegistry::Instance().Reset();
    RegisterProbes(hom::HOMActionFactory::Instance());
    hom::HOMEffectFactory::Instance().Register(
        "finish_recording",
        [](const hom::EffectInfo* record) { return std::make_unique<FinishRecordingEffect>(record); },
        hom::HOMEffectFactory::Present::kReplace);
    effects_ = data_.Read<hom::EffectData>(R"({ { Name = "spark", Type = "finish_recording", Duration = 10 } })");
    hom::HOMEffectManager::Instance().UseEffectTable(effects_.get());
    itemTable_ = data_.Read<hom::ItemData>("{}");
    hom::HOMItem::UseItemTable(itemTable_.get());
    room_.SetName("Study");
    room_.SetPixelSize(800, 600);
    left_ = Page("left", "room_left", 100);
    Page("right", "room_right", 400);
    seal_ = Page("seal", "room_seal", 450);
    RecordingPageTurn::watched = left_;
    log_.Clear();
  }
  // The effect manager and the item class hold plain pointers to tables that belong to this
  // fixture. They are detached here, before the members are destroyed, or they would point to
  // freed tables in the next test.
  ~BookItemTest() override {
    RecordingPageTurn::watched = nullptr;
    hom::HOMEffectManager::Instance().Reset();
    hom::HOMEffectFactory::Instance().Reset();
    hom::HOMItem::UseItemTable(nullptr);
    hom::HOMItemRegistry::Instance().Reset();
    hom::HOMActionFactory::Instance().Reset();
    hom::HOMActionRegistry::Instance().Reset();
  }

  FakeItem* Page(const std::string& name, const std::string& image, int x) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, image, x, 100, 300, 400, 5, "");
    FakeItem* raw = item.get();
    room_.AddItem(std::move(item));
    return raw;
  }
  // The book over the whole screen, set up by its first update.
  HOMItemBook* Book(const std::string& name) {
    // The tables are handed over before the first update, because that update looks the book up by
    // the name given as Init's last argument. It runs with a time step of zero, so nothing has
    // moved on when the test starts.
    auto item = std::make_unique<HOMItemBook>(&room_);
    item->Init("book_" + name, "", 0, 0, 800, 600, 4, name);
    item->UseTables(books_.get(), pages_.get());
    HOMItemBook* raw = item.get();
    room_.AddItem(std::move(item));
    raw->Update(0.0f);
    return raw;
  }
  // A tenth of the screen beside the centre. The book fills the screen, so this point is at 0.6
  // and the one in the left half at 0.4.
  static Vec2 RightHalf(HOMItemBook& book) { return book.GetCenter(hom::Placement::kAbsolute) + Vec2(0.1f, 0.0f); }
  static Vec2 LeftHalf(HOMItemBook& book) { return book.GetCenter(hom::Placement::kAbsolute) - Vec2(0.1f, 0.0f); }
  static Lines TakeTurnLog() { return std::exchange(TurnLog(), Lines{}); }

  RecordingGraphics graphics_{800, 600};
  DataFolder data_;
  LogCapture log_;
  RecordingItemStore store_;
  ScopedKeywordStore keywords_;
  // The order of the members matters: the books are read with the page objects at hand, so these
  // come first, and the tables precede the room, so they are destroyed after it and outlive the
  // book items that point to them.
  std::unique_ptr<hom::BookItemData> items_ = data_.Read<hom::BookItemData>(kBookTestItems);
  std::unique_ptr<hom::BookData> books_ = data_.Read<hom::BookData>(kBookTestBooks, items_.get());
  std::unique_ptr<hom::BookPageItemData> pages_ = data_.Read<hom::BookPageItemData>(kBookTestPageItems);
  std::unique_ptr<hom::EffectData> effects_;
  std::unique_ptr<hom::ItemData> itemTable_;
  hom::HOMRoom room_;
  // Not owned: the room holds both items, and these pointers spare the tests a search.
  FakeItem* left_ = nullptr;
  FakeItem* seal_ = nullptr;
};

TEST_F(BookItemTest, TheStartPageIsClampedAndASavedPageIsTakenOnceAndKeptAgain) {
  // StartPage = 0 and StartPage = 9 are both outside the three pages. They end at the indices 0
  // and 2, whose pictures carry the numbers 001 and 003.
  EXPECT_EQ(Book("start0")->GetCurrentPage(), 0);
  EXPECT_EQ(left_->GetImage(), "a_001");
  EXPECT_EQ(Book("start9")->GetCurrentPage(), 2);
  EXPECT_EQ(left_->GetImage(), "a_003");

  GenStringData& strings = keywords_.Store().GetStringData();
  // The page is stored as text under the book's name and counts from zero, unlike the pictures:
  // "1" goes with v_002.
  strings.SetString(HOMItemBook::kSaveSet, "saved", "7");
  HOMItemBook* saved = Book("saved");
  EXPECT_EQ(saved->GetCurrentPage(), 2) << "a saved page above the last shows the last";
  std::string value;
  ASSERT_TRUE(strings.GetString(HOMItemBook::kSaveSet, "saved", value, nullptr, nullptr, 2));
  EXPECT_EQ(value, "2") << "the saved value was removed and stored again by ShowPage";
  saved->PrevPage();
  EXPECT_EQ(saved->GetCurrentPage(), 1);
  ASSERT_TRUE(strings.GetString(HOMItemBook::kSaveSet, "saved", value, nullptr, nullptr, 2));
  EXPECT_EQ(value, "1");
  EXPECT_EQ(left_->GetImage(), "v_002");
}

// The searches return an index from zero, or -1 when there is no other page to go to. For example,
// with off_1 and off_2 set, the looping book goes forward from index 3 past the disabled 0 and 1
// to 2, which counts as a wrap. With off_2 to off_4 set, index 0 is the one page left, so both
// searches give -1 and no wrap.
TEST_F(BookItemTest, PageSearchesSkipDisabledPagesAndWrapOnlyWhenLooping) {
  const struct {
    const char* book;
    const char* keywords;
    int page;
    int next;
    bool nextWrapped;
    int prev;
    bool prevWrapped;
  } cases[] = {
      {"diary", "", 0, 1, false, -1, false},
      {"diary", "hide_2", 0, 2, false, -1, false},
      {"diary", "hide_2", 2, 3, false, 0, false},
      {"diary", "hide_4", 2, -1, false, 1, false},
      {"loop", "", 3, 0, true, 2, false},
      {"loop", "", 0, 1, false, 3, true},
      {"loop", "off_1, off_2", 3, 2, true, 2, false},
      {"loop", "off_2, off_3, off_4", 0, -1, false, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.book) + " [" + c.keywords + "] page " + std::to_string(c.page));
    // The keywords of the case before would otherwise still disable pages in this one.
    keywords_.Clear();
    keywords_.Set(c.keywords);
    HOMItemBook* book = Book(c.book);
    // Starts as true, so that a false afterwards proves the search wrote its answer, also when it
    // found no page.
    bool wrapped = true;
    EXPECT_EQ(book->FindNextPage(c.page, &wrapped), c.next);
    EXPECT_EQ(wrapped, c.nextWrapped);
    wrapped = true;
    EXPECT_EQ(book->FindPrevPage(c.page, &wrapped), c.prev);
    EXPECT_EQ(wrapped, c.prevWrapped);
  }
}

TEST_F(BookItemTest, WithoutAReachablePageAClickRunsTheEndActionsAndThePageStays) {
  HOMItemBook* book = Book("single");
  // The right half asks for the next page and the left half for the previous one. With a single
  // page both fail, so the clicks run ActionLast and then ActionFirst.
  book->OnUse(RightHalf(*book));
  book->OnUse(LeftHalf(*book));
  EXPECT_EQ(TakeExecutedProbes(), (Lines{"last", "first"}));
  EXPECT_EQ(book->GetCurrentPage(), 0);

  keywords_.Set("off_2, off_3, off_4");
  HOMItemBook* loop = Book("loop");
  ProbeJournal().clear();
  loop->NextPage();
  EXPECT_EQ(loop->GetCurrentPage(), 0) << "the search came back to the page: no turn";
}

TEST_F(BookItemTest, ATurnCapturesTheLowerPageFirstAndAWrapTurnsBackward) {
  HOMItemBook* loop = Book("loop");
  // Setting up the book captures the opening page into both images, before there has been any
  // turn.
  EXPECT_EQ(TakeTurnLog(), (Lines{"setup", "A l_001", "B l_001"}));
  // Image A takes the page with the lower number and B the higher one, whichever of them is the
  // old page. Going from index 0 back to 3 therefore captures the old page into A, the new one
  // into B, and turns forward.
  loop->PrevPage();  // from the first page back to the last: a wrap
  EXPECT_EQ(loop->GetCurrentPage(), 3);
  EXPECT_EQ(TakeTurnLog(), (Lines{"setup", "A l_001", "B l_004", "turn forward"}))
      << "a backward wrap turns forward from the first page image";
  loop->NextPage();
  EXPECT_EQ(loop->GetCurrentPage(), 3) << "no turn while one is running";
  // Two seconds are more than the turn needs, so the next call is accepted again.
  loop->Update(2.0f);
  loop->NextPage();  // from the last page forward to the first: a wrap
  EXPECT_EQ(loop->GetCurrentPage(), 0);
  EXPECT_EQ(TakeTurnLog(), (Lines{"setup", "B l_004", "A l_001", "turn reverse"}))
      << "the old page goes into the second image and the turn runs backward";

  // Drawing the turn switches linear filtering off for the draw alone.
  graphics_.SetLinearFiltering(true);
  loop->Draw(Vec2(), Vec2(), 1.0f);
  EXPECT_EQ(TakeTurnLog(), Lines{"render plain"});
  EXPECT_TRUE(graphics_.IsLinearFiltering());
}

TEST_F(BookItemTest, APagesObjectTakesTheClickAndItsCursorUntilItIsTaken) {
  HOMItemBook* book = Book("diary");
  input::MouseManager& mouse = input::MouseManager::Instance();
  // The cursor follows the half of the book under the pointer, so the pointer is moved before each
  // question.
  mouse.MouseMove(0, RightHalf(*book));
  EXPECT_EQ(book->GetCursor(), "next");
  mouse.MouseMove(0, LeftHalf(*book));
  EXPECT_EQ(book->GetCursor(), "stop") << "no page before the first";

  // The first page has no object, so this click turns the page. The same point on the next page
  // takes the quill instead.
  book->OnUse(RightHalf(*book));
  ASSERT_EQ(book->GetCurrentPage(), 1);
  EXPECT_EQ(left_->GetImage(), "diary_l002");
  TakeTurnLog();
  // The pointer is still over the left half from above. The object's cursor comes before "prev"
  // and "next" for as long as the object is there.
  EXPECT_EQ(book->GetCursor(), "grab");

  // The turn still runs: the object is taken, the page neither turns nor is captured again.
  book->OnUse(RightHalf(*book));
  EXPECT_EQ(TakeExecutedProbes(), Lines{"took_quill"});
  EXPECT_TRUE(keywords_.Store().TestKeywords("quill_taken", HOMGameRMS::KeywordMatch::All, nullptr));
  EXPECT_EQ(book->GetCurrentPage(), 1);
  // The page's picture gets the ending "_empty" once its object is taken, in place of a separate
  // picture of the object.
  EXPECT_EQ(left_->GetImage(), "diary_l002_empty");
  EXPECT_TRUE(TakeTurnLog().empty());
  EXPECT_EQ(book->GetCursor(), "prev");
  mouse.MouseMove(0, RightHalf(*book));
  EXPECT_EQ(book->GetCursor(), "next");
  // The mouse manager is shared by the whole process, so the pointer is put back for the tests
  // that follow.
  mouse.MouseMove(0, Vec2());
}

// Away from its object a page turns, even while the object is still there; only a click on the
// object takes it.
TEST_F(BookItemTest, OnlyAClickOnThePagesObjectTakesItElsewhereThePageTurns) {
  HOMItemBook* book = Book("album");
  const Vec2 corner = book->GetPosition(hom::Placement::kAbsolute);
  const Vec2 size = book->GetSize();
  // Turns fractions of the book into a screen point, the same measure that the flower's area is
  // given in.
  const auto at = [&](float x, float y) { return corner + Vec2(x * size.x, y * size.y); };
  const Vec2 topRight = at(0.95f, 0.05f), onFlower = at(0.7f, 0.5f), leftEdge = at(0.1f, 0.5f);
  book->OnUse(topRight);
  ASSERT_EQ(book->GetCurrentPage(), 1) << "the flower's page";
  input::MouseManager& mouse = input::MouseManager::Instance();
  const struct {
    Vec2 point;
    const char* cursor;
  } cursors[] = {{onFlower, "grab"}, {topRight, "next"}, {leftEdge, "prev"}, {at(0.59f, 0.5f), "next"}};
  for (const auto& c : cursors) {
    mouse.MouseMove(0, c.point);
    EXPECT_EQ(book->GetCursor(), c.cursor) << c.point.x << ", " << c.point.y;
  }
  mouse.MouseMove(0, Vec2());

  // The top-right corner and the left edge turn the page and leave the flower.
  book->OnUse(topRight);
  EXPECT_EQ(book->GetCurrentPage(), 2);
  EXPECT_EQ(left_->GetImage(), "album_003");
  book->OnUse(leftEdge);
  EXPECT_EQ(book->GetCurrentPage(), 1);
  EXPECT_EQ(left_->GetImage(), "album_002");
  EXPECT_TRUE(TakeExecutedProbes().empty());
  EXPECT_FALSE(keywords_.Store().TestKeywords("flower_taken", HOMGameRMS::KeywordMatch::All, nullptr));

  // The flower itself is taken, and the page stays.
  book->OnUse(onFlower);
  EXPECT_EQ(TakeExecutedProbes(), Lines{"took_flower"});
  EXPECT_TRUE(keywords_.Store().TestKeywords("flower_taken", HOMGameRMS::KeywordMatch::All, nullptr));
  EXPECT_EQ(book->GetCurrentPage(), 1);
  EXPECT_EQ(left_->GetImage(), "album_002_empty");
  // Once taken, its place turns the page like the rest of it.
  book->OnUse(onFlower);
  EXPECT_EQ(book->GetCurrentPage(), 2);
  EXPECT_TRUE(TakeExecutedProbes().empty());
}

TEST_F(BookItemTest, PageItemsKeepTheirRoomPictureUnlessAPageRuleNamesOneOrHidesThem) {
  // The condition for the whole seal holds from the start, yet the first page has no rule for the
  // seal, so the room's picture stays until page index 1 is shown.
  keywords_.Set("seal_show");
  HOMItemBook* book = Book("diary");
  hom::HOMItem* right = room_.FindItem("right", hom::NeighbourSearch::kThisRoom);
  EXPECT_EQ(seal_->GetImage(), "room_seal");
  book->NextPage();
  // Both conditions hold from here on. The whole seal remains as long as the turn runs; after that
  // the refresh picks the broken one, which stands first in the ImageSet.
  keywords_.Set("seal_broken");
  book->OnKeywordsRefreshed();  // ignored while the page turns
  EXPECT_EQ(seal_->GetImage(), "seal_whole");
  book->Update(2.0f);
  book->OnKeywordsRefreshed();
  EXPECT_EQ(seal_->GetImage(), "seal_broken") << "the first condition that holds";
  // Leaving the page undoes its rule, so the room's own picture returns although the keywords are
  // still set.
  book->ShowPage(0);
  EXPECT_EQ(seal_->GetImage(), "room_seal");
  EXPECT_EQ(right->GetImage(), "room_right");

  keywords_.Set("right_gone");
  book->ShowPage(2);
  EXPECT_TRUE(right->IsHidden());
  // The keyword is still set, but the rule belongs to page index 2 alone, so the item is shown
  // again on index 3.
  book->ShowPage(3);
  EXPECT_FALSE(right->IsHidden());
}

TEST_F(BookItemTest, ASingleEffectPassFinishesEveryRunningEffectOfTheBook) {
  HOMItemBook* book = Book("fx");
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Cannot find item ghost in the room."));
  // The missing "ghost" is logged and still keeps its place in the list, which is why one pass
  // starts two effects and the two passes below make four.
  ASSERT_EQ(book->GetPageItems().size(), 2u);
  book->ApplyEffect("spark", HOMItemBook::EffectPass::kAlongside);
  book->ApplyEffect("spark", HOMItemBook::EffectPass::kAlongside);
  ASSERT_EQ(book->GetRunningEffectCount(), 4u);
  EXPECT_EQ(book->GetRunningEffect(0)->GetOwnerItem(), left_);
  EXPECT_EQ(book->GetRunningEffect(1)->GetOwnerItem(), book) << "the missing item's effect is the book's";

  // The new pass adds two effects to the four, which makes six. The earlier four have been told to
  // finish but are still counted until the next update removes them.
  book->NextPage();  // Effect with SingleEffectOnly finishes both earlier passes
  ASSERT_EQ(book->GetRunningEffectCount(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    const auto* effect = static_cast<const FinishRecordingEffect*>(book->GetRunningEffect(i));
    EXPECT_EQ(effect->expired, i < 4) << i;
  }
  book->Update(0.01f);
  EXPECT_EQ(book->GetRunningEffectCount(), 2u) << "finished effects are deleted";
  // A name missing from the effect table starts nothing, so the count remains at two.
  book->ApplyEffect("unknown", HOMItemBook::EffectPass::kSingle);
  EXPECT_EQ(book->GetRunningEffectCount(), 2u);
}

TEST_F(BookItemTest, ABookMissingFromTheTableIgnoresClicksAndShowsTheBaseCursor) {
  HOMItemBook* book = Book("nope");
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Cannot find \"nope\" entry in infos/book.lua"));
  EXPECT_EQ(book->GetBookInfo(), nullptr);
  book->OnUse(RightHalf(*book));
  EXPECT_TRUE(ProbeJournal().empty());
  // The qualified call asks the base class directly, so this compares the book's answer with that
  // of a plain item.
  EXPECT_EQ(book->GetCursor(), book->HOMItem::GetCursor());
  EXPECT_EQ(book->GetEffectObject(), nullptr);
  EXPECT_EQ(book->GetTypeName(), "book");

  hom::HOMItemFactory factory;
  hom::RegisterBookItemKind(factory);
  EXPECT_TRUE(factory.HasKind("book"));
}

}  // namespace
