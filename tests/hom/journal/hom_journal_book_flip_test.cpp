// The journal's page flips over page turns: the factory's five kinds, the swipe's inverted
// direction, a flip without its book, and drawing without linear filtering.
#include "hom/journal/hom_journal_book_flip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "tests/support/graphics_fakes.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_widget.h"
#include "vfx/effects/vfx_book.h"

namespace {

using hom::HOMJournalBookFlip;
using hom::HOMJournalPageFlip;
using Direction = hom::HOMJournalPageFlip::Direction;
using Turn = vfx::VFXBook::Turn;

// The renderer's pool lends one recording cache.
class JournalBookFlipTest : public WidgetTest {
 protected:
  // The renderer takes ownership of the pool, while the pool merely points at cache_, which stays
  // with the fixture. The pointer is set before the move, as the local pool is empty afterwards.
  JournalBookFlipTest() {
    cache_.Create(128, 128, 32);
    auto pool = std::make_unique<FakeImageCachePool>(&calls_);
    pool->lent = &cache_;
    graphics_.SetImageCachePool(std::move(pool));
  }
  // The shared panel manager and the pool are dropped while cache_ is still alive; the base class
  // outlives it and would otherwise keep a pool pointing at a destroyed cache.
  ~JournalBookFlipTest() override {
    vfx::VFXBook::ResetPanelManager();
    graphics_.SetImageCachePool(nullptr);
  }

  // The kind made, its book created.
  static std::unique_ptr<HOMJournalBookFlip> Make(const std::string& kind) {
    // The factory's raw pointer is owned from the start, so a flip of another class is deleted
    // when the cast fails. An unknown kind gives null, which passes through the cast to the same
    // null result.
    std::unique_ptr<HOMJournalPageFlip> flip(HOMJournalPageFlip::GetFactory().Create(kind, nullptr));
    auto* bookFlip = dynamic_cast<HOMJournalBookFlip*>(flip.get());
    if (!bookFlip) return nullptr;
    flip.release();
    bookFlip->CreateBook();
    return std::unique_ptr<HOMJournalBookFlip>(bookFlip);
  }

  // Declared before cache_, which holds its address, so it is built first and destroyed last.
  std::vector<std::string> calls_;
  RecordingImageCache cache_{&calls_};
};

TEST_F(JournalBookFlipTest, TheFactoryHoldsTheFiveKindsEachOverItsPageTurn) {
  struct Case {
    const char* kind;
    // A reference will do, because type_info objects live until the program ends.
    const std::type_info& book;
    Direction direction;
    Turn turn;
  };
  // Six rows for five kinds: "swipe" and "Swipe" are the same one, as names ignore case. In those
  // two rows the turn runs against the requested direction, forward giving kReverse; in the others
  // it follows it.
  const Case cases[] = {{"default", typeid(vfx::VFXBook), Direction::kForward, Turn::kForward},
                        {"book", typeid(vfx::VFXBook), Direction::kBackward, Turn::kReverse},
                        {"swipe", typeid(vfx::VFXBookNaturalSwipe), Direction::kForward, Turn::kReverse},
                        {"Swipe", typeid(vfx::VFXBookNaturalSwipe), Direction::kBackward, Turn::kForward},
                        {"sweep", typeid(vfx::VFXBookSweep), Direction::kForward, Turn::kForward},
                        {"fade", typeid(vfx::VFXBookFade), Direction::kBackward, Turn::kReverse}};
  EXPECT_EQ(HOMJournalPageFlip::GetFactory().Count(), 5u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    std::unique_ptr<HOMJournalBookFlip> flip = Make(c.kind);
    ASSERT_NE(flip, nullptr);
    ASSERT_NE(flip->GetBook(), nullptr);
    const vfx::VFXBook& book = *flip->GetBook();
    // typeid on a reference yields the class of the object itself, so a plain VFXBook in place of
    // one of its subclasses would fail.
    EXPECT_EQ(typeid(book), c.book);
    EXPECT_FALSE(flip->IsRunning());
    EXPECT_TRUE(flip->Start(c.direction, 0.5f));
    EXPECT_TRUE(flip->IsRunning());
    EXPECT_EQ(book.GetTurn(), c.turn);
    EXPECT_FLOAT_EQ(book.GetCounter().duration, 0.5f);
    flip->Hurry();
    EXPECT_TRUE(book.IsHurried());
    // Covers the full duration in one step, so the flip ends here however much hurrying shortens
    // it.
    flip->Update(0.5f);
    EXPECT_FALSE(flip->IsRunning());
  }
  EXPECT_EQ(HOMJournalPageFlip::GetFactory().Create("curl", nullptr), nullptr);
}

TEST_F(JournalBookFlipTest, SetRectSetsTheBookUpOverTheArea) {
  std::unique_ptr<HOMJournalBookFlip> flip = Make("book");
  flip->SetRect(Vec2(0.2f, 0.1f), Vec2(0.3f, 0.4f));
  EXPECT_EQ(flip->GetPosition(), Vec2(0.2f, 0.1f));
  EXPECT_EQ(flip->GetBook()->GetPosition(), Vec2(0.2f, 0.1f));
  EXPECT_EQ(flip->GetBook()->GetSize(), Vec2(0.3f, 0.4f));
  // Setting the rectangle is also what fetches the pages: page A is now the cache lent by the
  // pool.
  EXPECT_EQ(flip->GetBook()->GetPageA(), &cache_);
}

TEST_F(JournalBookFlipTest, EveryOperationBeforeCreateBookIsHarmless) {
  // Built directly, because the fixture's Make would create the book.
  HOMJournalBookFlip flip(nullptr, "book", HOMJournalBookFlip::StartTurn::kAsGiven);
  ui::UIWidget panel(nullptr, "journal");
  EXPECT_FALSE(flip.CaptureA(&panel, "flip_bg"));
  EXPECT_FALSE(flip.CaptureB(&panel, "flip_bg"));
  EXPECT_FALSE(flip.Start(Direction::kForward, 1.0f));
  EXPECT_FALSE(flip.IsRunning());
  flip.Hurry();
  flip.Update(0.1f);
  flip.Render(Vec2(0.0f, 0.0f), 1.0f);
  flip.SetRect(Vec2(0.2f, 0.1f), Vec2(0.3f, 0.4f));
  EXPECT_EQ(flip.GetBook(), nullptr);
  // The rectangle is remembered even without a book to pass it on to.
  EXPECT_EQ(flip.GetSize(), Vec2(0.3f, 0.4f));
  EXPECT_TRUE(graphics_.Draws().empty());
  EXPECT_TRUE(calls_.empty());  // no page was taken

  // With a book, a capture needs a panel widget.
  flip.CreateBook();
  // Here the refusal comes from the null panel, whereas the captures above failed for want of a
  // book.
  EXPECT_FALSE(flip.CaptureA(nullptr, "flip_bg"));
}

TEST_F(JournalBookFlipTest, ACaptureTakesTheJournalsPanelAsItStandsNotACopyFromItsFile) {
  // The journal's panel on show, with no panel file behind it: a copy loaded afresh would be
  // missing (and would lack the entry's texts besides).
  std::unique_ptr<ui::UIWidget> panel =
      Build("{ Name = 'journal', Pos = { 0.2, 0.1 }, Size = { 0.6, 0.8 },"
            "  Children = { { Name = 'flip_bg', Pos = { 0, 0 }, Size = { 0.6, 0.8 } } } }");
  ASSERT_NE(panel, nullptr);
  std::unique_ptr<HOMJournalBookFlip> flip = Make("book");
  flip->SetRect(Vec2(0.2f, 0.1f), Vec2(0.6f, 0.8f));
  // Forgets the calls made while the book was set up, so the list holds one capture alone.
  calls_.clear();
  EXPECT_TRUE(flip->CaptureA(panel.get(), "flip_bg"));
  // One begin, clear and end means the page was drawn exactly once. Page B gives the same list
  // because the pool lends the same cache for both.
  EXPECT_EQ(calls_, (std::vector<std::string>{"begin", "clear 00FFFFFF", "end"})) << "page A is drawn";
  calls_.clear();
  EXPECT_TRUE(flip->CaptureB(panel.get(), "flip_bg"));
  EXPECT_EQ(calls_, (std::vector<std::string>{"begin", "clear 00FFFFFF", "end"})) << "page B is drawn";
  EXPECT_EQ(panel->GetAbsolutePos(), Vec2(0.2f, 0.1f)) << "the panel stays where it was";
  // A page widget the panel lacks gives no picture.
  calls_.clear();
  // The earlier captures succeeded on this same panel, so the missing page name is what keeps the
  // cache untouched.
  flip->CaptureA(panel.get(), "no_such_page");
  EXPECT_TRUE(calls_.empty());
}

TEST_F(JournalBookFlipTest, RenderDrawsWithoutLinearFilteringAndLeavesTheFlagAsItWas) {
  // Both starting values are needed: with one alone, a Render that left the flag at a fixed value
  // could pass for one that restores it.
  for (bool filtering : {true, false}) {
    SCOPED_TRACE(filtering);
    std::unique_ptr<HOMJournalBookFlip> flip = Make("fade");
    flip->SetRect(Vec2(0.2f, 0.1f), Vec2(0.3f, 0.4f));
    flip->Start(Direction::kForward, 1.0f);
    graphics_.SetLinearFiltering(filtering);
    // Discards earlier draws, so the single one counted below belongs to this Render.
    graphics_.Clear();
    flip->Render(Vec2(0.0f, 0.0f), 1.0f);
    ASSERT_EQ(graphics_.Draws().size(), 1u);
    // The recorded draw keeps the flag as it stood at that moment, which separates the state
    // during drawing from the one left behind.
    EXPECT_FALSE(graphics_.Draws()[0].linearFiltering);
    EXPECT_EQ(graphics_.IsLinearFiltering(), filtering);
  }
}

}  // namespace
