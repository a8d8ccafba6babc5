// Page turns: the kinds by name, the pages taken from the image-cache pool, the hurried speed,
// the swipe, sweep and fade drawings, the curl's two polygons, and panels captured as pages.
#include "vfx/effects/vfx_book.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "graphics/screen.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using vfx::VFXBook;
using Turn = vfx::VFXBook::Turn;

// On the 1000 × 500 screen the book at (0.1, 0.2), 0.5 × 0.6 covers pixels 100–600 across and
// 100–400 down, in 512 × 512 pages.
const Vec2 kBookPosition(0.1f, 0.2f);
const Vec2 kBookSize(0.5f, 0.6f);
constexpr float kBookU = 500.0f / 512.0f;
constexpr float kBookV = 300.0f / 512.0f;

// A drawing into a page, written into the calls.
class MarkObj : public vfx::VFXBookObj {
 public:
  explicit MarkObj(std::vector<std::string>* calls) : calls_(calls) {}
  void Render(const Vec2& position) override {
    char text[48];
    std::snprintf(text, sizeof(text), "draw at %.2f,%.2f", position.x, position.y);
    calls_->push_back(text);
  }
  Vec2 GetPosition() const override { return Vec2(0.25f, 0.5f); }
  Vec2 GetSize() const override { return Vec2(0.5f, 0.25f); }

 private:
  std::vector<std::string>* calls_;
};

// The pool lends page A, then page B; binding a page names it ("page A", "page B") in the draws.
class BookTest : public WidgetTest {
 protected:
  BookTest() {
    for (RecordingImageCache* page : {&pageA_, &pageB_}) page->Create(512, 512, 32);
    pageA_.boundImage = &imageA_;
    pageB_.boundImage = &imageB_;
    auto pool = std::make_unique<FakeImageCachePool>(&calls_);
    pool_ = pool.get();
    pool_->lendFirst = {&pageA_, &pageB_};
    graphics_.SetImageCachePool(std::move(pool));
  }
  ~BookTest() override {
    VFXBook::ResetPanelManager();
    graphics_.SetImageCachePool(nullptr);
  }

  // The kind set up over the test's rectangle (on both pages unless the test queued others), its
  // turn started and run for the seconds of one.
  std::unique_ptr<VFXBook> Turned(const std::string& kind, Turn turn, float seconds) {
    if (pool_ && pool_->lendFirst.empty()) pool_->lendFirst = {&pageA_, &pageB_};
    std::unique_ptr<VFXBook> book = VFXBook::Create(kind);
    book->Setup(kBookPosition, kBookSize);
    book->Start(1.0f, turn);
    book->Update(seconds);
    calls_.clear();
    graphics_.Clear();
    return book;
  }
  std::string LastAcquire() const { return pool_->lastAcquire.substr(0, pool_->lastAcquire.rfind(' ')); }

  std::vector<std::string> calls_;
  FakeImage imageA_{"page A", 512, 512};
  FakeImage imageB_{"page B", 512, 512};
  RecordingImageCache pageA_{&calls_};
  RecordingImageCache pageB_{&calls_};
  FakeImageCachePool* pool_ = nullptr;
};

// --- kinds, pages and speed ------------------------------------------------------------------------

TEST_F(BookTest, TheKindsAreBuiltByNameAndAFreshBookHasFinished) {
  struct Case {
    const char* kind;
    const std::type_info& type;
  };
  const Case cases[] = {{"default", typeid(VFXBook)},
                        {"Book", typeid(VFXBook)},
                        {"swipe", typeid(vfx::VFXBookSwipe)},
                        {"natural_swipe", typeid(vfx::VFXBookNaturalSwipe)},
                        {"SWEEP", typeid(vfx::VFXBookSweep)},
                        {"fade", typeid(vfx::VFXBookFade)},
                        {"page_curl", typeid(VFXBook)},
                        {"", typeid(VFXBook)}};
  EXPECT_EQ(VFXBook::GetFactory().Count(), 6u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    std::unique_ptr<VFXBook> book = VFXBook::Create(c.kind);
    const VFXBook& made = *book;
    EXPECT_EQ(typeid(made), c.type);
    EXPECT_FALSE(book->IsRunning());
    EXPECT_FLOAT_EQ(book->GetProgress(Turn::kForward), 1.0f);
    EXPECT_FLOAT_EQ(book->GetMaxSpeed(), 5.0f);
    EXPECT_FLOAT_EQ(book->GetAcceleration(), 15.0f);
    EXPECT_FLOAT_EQ(book->GetDeceleration(), 10.0f);
  }

  // Without "default" an unknown kind still makes a plain book.
  VFXBook::GetFactory().Remove("default");
  std::unique_ptr<VFXBook> plain = VFXBook::Create("page_curl");
  VFXBook::GetFactory().Register(&VFXBook::Factory::Make<VFXBook>, "default");
  ASSERT_NE(plain, nullptr);
  const VFXBook& made = *plain;
  EXPECT_EQ(typeid(made), typeid(VFXBook));
}

TEST_F(BookTest, SetupTakesClearedPowerOfTwoPagesForTheRectanglesPixelsAndGivesBackTheOldOnes) {
  graphics_.SetScreenSize(1366, 768);
  std::unique_ptr<VFXBook> book = VFXBook::Create("default");
  EXPECT_EQ(book->GetPageA(), nullptr);
  book->Setup(Vec2(0.25f, 0.1f), Vec2(0.5f, 0.5f));
  // 683 × 384 pixels.
  EXPECT_EQ(LastAcquire(), "1024x512x32 vfx_book vfx::VFXBook::Setup");
  EXPECT_FLOAT_EQ(book->GetUVScale().x, 683.0f / 1024.0f);
  EXPECT_FLOAT_EQ(book->GetUVScale().y, 384.0f / 512.0f);
  EXPECT_EQ(calls_, (std::vector<std::string>{"Acquire", "clear 00FFFFFF", "Acquire", "clear 00FFFFFF"}));
  EXPECT_EQ(book->GetPageA(), &pageA_);
  EXPECT_EQ(book->GetPageB(), &pageB_);
  EXPECT_EQ(book->GetPosition(), Vec2(0.25f, 0.1f));

  calls_.clear();
  pool_->lendFirst = {&pageB_, &pageA_};
  MarkObj whole(&calls_);
  book->SetupFrom(whole);
  EXPECT_EQ(calls_, (std::vector<std::string>{"Release", "Release", "Acquire", "clear 00FFFFFF", "Acquire",
                                              "clear 00FFFFFF"}));
  EXPECT_EQ(LastAcquire(), "1024x256x32 vfx_book vfx::VFXBook::Setup");
  EXPECT_EQ(book->GetPosition(), Vec2(0.25f, 0.5f));
  EXPECT_EQ(book->GetPageA(), &pageB_);

  calls_.clear();
  book.reset();
  EXPECT_EQ(calls_, (std::vector<std::string>{"Release", "Release"}));
}

TEST_F(BookTest, AHurriedTurnSpeedsUpToFiveAndSlowsBackToOne) {
  VFXBook book;
  book.Start(100.0f, Turn::kForward);
  EXPECT_TRUE(book.IsRunning());
  EXPECT_FLOAT_EQ(book.GetProgress(Turn::kForward), 0.0f);
  EXPECT_FALSE(book.Hurry());
  EXPECT_TRUE(book.Hurry());  // a second click during the turn
  for (float speed : {2.5f, 4.0f, 5.0f, 5.0f}) {
    book.Update(0.1f);
    EXPECT_FLOAT_EQ(book.GetSpeed(), speed);
  }
  EXPECT_NEAR(book.GetCounter().remaining, 100.0f - 0.1f * (2.5f + 4.0f + 5.0f + 5.0f), 1e-4f);

  // Stopping ends the turn at once and the hurry with it; a turn started right away slows down.
  book.Stop();
  EXPECT_FALSE(book.IsHurried());
  EXPECT_FLOAT_EQ(book.GetProgress(Turn::kForward), 1.0f);
  book.Start(100.0f, Turn::kReverse);
  for (float speed : {4.0f, 3.0f, 2.0f, 1.0f, 1.0f}) {
    book.Update(0.1f);
    EXPECT_NEAR(book.GetSpeed(), speed, 1e-5f);
  }

  // The turn's end clears the hurry; an idle book is back at speed 1.
  book.Start(1.0f, Turn::kForward);
  book.Hurry();
  book.Update(1.0f);
  EXPECT_FALSE(book.IsRunning());
  EXPECT_FALSE(book.IsHurried());
  book.Update(0.1f);
  EXPECT_FLOAT_EQ(book.GetSpeed(), 1.0f);

  book.Start(1.0f, Turn::kForward);
  book.Stop();
  book.Update(0.01f);
  EXPECT_FALSE(book.IsRunning());
}

TEST_F(BookTest, APageIsClearedAndDrawnOnlyWhenBothPagesExistAndItsTargetBegins) {
  MarkObj mark(&calls_);
  std::unique_ptr<VFXBook> book = VFXBook::Create("default");
  EXPECT_FALSE(book->CapturePageA(mark));  // no pages before Setup
  book->Setup(kBookPosition, kBookSize);
  calls_.clear();
  EXPECT_TRUE(book->CapturePageB(mark));
  EXPECT_EQ(calls_, (std::vector<std::string>{"begin", "clear 00FFFFFF", "draw at 0.10,0.20", "end"}));

  // A target that cannot begin keeps what it holds.
  calls_.clear();
  pageA_.beginSucceeds = false;
  EXPECT_FALSE(book->CapturePageA(mark));
  EXPECT_EQ(calls_, (std::vector<std::string>{"begin"}));

  // With one page only, neither is drawn into.
  pool_->lendFirst = {&pageA_};
  pageA_.beginSucceeds = true;
  book->Setup(kBookPosition, kBookSize);
  calls_.clear();
  EXPECT_FALSE(book->CapturePageA(mark));
  EXPECT_TRUE(calls_.empty());
}

// --- the flat kinds ------------------------------------------------------------------------------

// A quad's left and right edges in pixels and its texture's left and right u.
struct QuadSpan {
  std::string page;
  float left;
  float right;
  float uLeft;
  float uRight;
};

QuadSpan SpanOf(const RecordingGraphics::Draw& draw) {
  QuadSpan span{draw.texture, 1e9f, -1e9f, 1e9f, -1e9f};
  for (const ScreenVertex& v : draw.vertices) {
    if (v.x < span.left) {
      span.left = v.x;
      span.uLeft = v.u;
    }
    if (v.x > span.right) {
      span.right = v.x;
      span.uRight = v.u;
    }
  }
  return span;
}

TEST_F(BookTest, TheSwipeSlidesPageAOutToTheLeftAsPageBFollows) {
  struct Case {
    const char* kind;
    Turn turn;
    float seconds;
    std::vector<QuadSpan> quads;  // edges half a pixel back, as quads are drawn
  };
  const Case cases[] = {
      {"swipe", Turn::kForward, 0.0f, {{"page A", 99.5f, 599.5f, 0.0f, kBookU}}},
      {"swipe", Turn::kForward, 1.0f, {{"page B", 99.5f, 599.5f, 0.0f, kBookU}}},
      {"swipe",
       Turn::kForward,
       0.25f,
       {{"page A", 99.5f, 474.5f, 0.25f * kBookU, kBookU}, {"page B", 474.5f, 599.5f, 0.0f, 0.25f * kBookU}}},
      {"swipe",
       Turn::kReverse,
       0.25f,
       {{"page A", 99.5f, 224.5f, 0.75f * kBookU, kBookU}, {"page B", 224.5f, 599.5f, 0.0f, 0.75f * kBookU}}},
      {"natural_swipe", Turn::kForward, 0.0f, {{"page A", 99.5f, 599.5f, 0.0f, kBookU}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " after " + std::to_string(c.seconds));
    std::unique_ptr<VFXBook> book = Turned(c.kind, c.turn, c.seconds);
    book->Render(Vec2(0.0f, 0.0f), 1.0f);
    ASSERT_EQ(graphics_.Draws().size(), c.quads.size());
    for (size_t i = 0; i < c.quads.size(); ++i) {
      const QuadSpan span = SpanOf(graphics_.Draws()[i]);
      EXPECT_EQ(span.page, c.quads[i].page);
      EXPECT_NEAR(span.left, c.quads[i].left, 0.01f);
      EXPECT_NEAR(span.right, c.quads[i].right, 0.01f);
      EXPECT_NEAR(span.uLeft, c.quads[i].uLeft, 1e-5f);
      EXPECT_NEAR(span.uRight, c.quads[i].uRight, 1e-5f);
    }
  }
}

TEST_F(BookTest, TheNaturalSwipeEasesItsProgress) {
  const float eased = std::sin(0.7f * 0.7f * 1.570795f);
  std::unique_ptr<VFXBook> book = Turned("natural_swipe", Turn::kForward, 0.3f);
  EXPECT_NEAR(book->GetProgress(Turn::kForward), 1.0f - eased, 1e-5f);
  EXPECT_NEAR(book->GetProgress(Turn::kReverse), eased, 1e-5f);
  // Past the middle of the time it is three quarters there.
  book->Update(0.3f);
  EXPECT_GT(book->GetProgress(Turn::kForward), 0.75f);
}

TEST_F(BookTest, TheSweepWipesThePageOnTopWithAGradientAcrossSixVertices) {
  struct Case {
    Turn turn;
    const char* under;
    const char* over;
    float middleX;
    uint32_t alphas[3];
  };
  // A quarter of the way.
  const Case cases[] = {{Turn::kForward, "page A", "page B", 225.0f, {0, 191, 255}},
                        {Turn::kReverse, "page B", "page A", 475.0f, {255, 191, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.over);
    std::unique_ptr<VFXBook> book = Turned("sweep", c.turn, 0.25f);
    book->Render(Vec2(0.0f, 0.0f), 1.0f);
    ASSERT_EQ(graphics_.Draws().size(), 2u);
    EXPECT_EQ(graphics_.Draws()[0].texture, c.under);
    const RecordingGraphics::Draw& gradient = graphics_.Draws()[1];
    EXPECT_EQ(gradient.texture, c.over);
    EXPECT_EQ(gradient.indices, (std::vector<uint16_t>{0, 1, 4, 0, 4, 3, 1, 2, 5, 1, 5, 4}));
    ASSERT_EQ(gradient.vertices.size(), 6u);
    for (int row = 0; row < 2; ++row) {
      const ScreenVertex* v = &gradient.vertices[row * 3];
      EXPECT_FLOAT_EQ(v[0].x, 100.0f);
      EXPECT_NEAR(v[1].x, c.middleX, 0.01f);
      EXPECT_FLOAT_EQ(v[2].x, 600.0f);
      EXPECT_FLOAT_EQ(v[0].y, row == 0 ? 100.0f : 400.0f);
      EXPECT_NEAR(v[1].u, (c.middleX - 100.0f) / 500.0f * kBookU, 1e-5f);
      EXPECT_NEAR(v[2].v, row * kBookV, 1e-5f);
      for (int column = 0; column < 3; ++column) EXPECT_EQ(v[column].colour >> 24, c.alphas[column]);
    }
  }
}

TEST_F(BookTest, TheFadeFadesOnePageOutAndEndsOnNothing) {
  struct Case {
    Turn turn;
    float seconds;
    const char* page;  // null: nothing drawn
    uint32_t alpha;
  };
  const Case cases[] = {{Turn::kForward, 0.25f, "page B", 191},
                        {Turn::kReverse, 0.25f, "page A", 191},
                        {Turn::kForward, 1.0f, nullptr, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    std::unique_ptr<VFXBook> book = Turned("fade", c.turn, c.seconds);
    book->Render(Vec2(0.0f, 0.0f), 1.0f);
    if (!c.page) {
      EXPECT_TRUE(graphics_.Draws().empty());
      continue;
    }
    ASSERT_EQ(graphics_.Draws().size(), 1u);
    EXPECT_EQ(graphics_.Draws()[0].texture, c.page);
    EXPECT_EQ(graphics_.Draws()[0].vertices[0].colour, c.alpha << 24 | 0x00FFFFFFu);
  }
}

TEST_F(BookTest, MissingPagesDrawOnlyWhatExists) {
  // One page: the swipe shows it, the sweep and the curl need both.
  for (const char* kind : {"swipe", "sweep", "default"}) {
    SCOPED_TRACE(kind);
    pool_->lendFirst = {&pageA_};
    std::unique_ptr<VFXBook> book = Turned(kind, Turn::kForward, 0.25f);
    book->Render(Vec2(0.0f, 0.0f), 1.0f);
    const size_t expected = std::string(kind) == "swipe" ? 1u : 0u;
    ASSERT_EQ(graphics_.Draws().size(), expected);
    if (expected == 1u) {
      EXPECT_EQ(graphics_.Draws()[0].texture, "page A");
    }
  }
  // No pool: no pages, no captures, nothing drawn.
  graphics_.SetImageCachePool(nullptr);
  pool_ = nullptr;
  for (const char* kind : {"swipe", "natural_swipe", "sweep", "fade", "book"}) {
    SCOPED_TRACE(kind);
    std::unique_ptr<VFXBook> book = Turned(kind, Turn::kForward, 0.25f);
    MarkObj mark(&calls_);
    EXPECT_FALSE(book->CapturePageA(mark));
    book->Render(Vec2(0.0f, 0.0f), 1.0f);
    EXPECT_TRUE(graphics_.Draws().empty());
    EXPECT_TRUE(calls_.empty());
  }
}

// --- the curl ------------------------------------------------------------------------------------

// The points of a fan drawn as a triangle list: the first triangle's three, then each next
// triangle's last.
std::vector<Vec2> FanPoints(const RecordingGraphics::Draw& draw) {
  std::vector<Vec2> points;
  for (size_t i = 0; i < draw.vertices.size(); ++i) {
    if (i < 3 || i % 3 == 2) points.emplace_back(draw.vertices[i].x, draw.vertices[i].y);
  }
  return points;
}

// Book points (normalised, on the 1000 × 500 screen) as drawn: half a pixel back.
std::vector<Vec2> Pixels(const std::vector<Vec2>& points) {
  std::vector<Vec2> pixels;
  for (const Vec2& p : points) pixels.emplace_back(p.x * 1000.0f - 0.5f, p.y * 500.0f - 0.5f);
  return pixels;
}

void ExpectPoints(const std::vector<Vec2>& drawn, const std::vector<Vec2>& expected) {
  ASSERT_EQ(drawn.size(), expected.size());
  for (size_t i = 0; i < drawn.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(drawn[i].x, expected[i].x, 0.5f);
    EXPECT_NEAR(drawn[i].y, expected[i].y, 0.5f);
  }
}

TEST_F(BookTest, TheCurlFoldsTheTurningPageIntoAFlatAndAFoldedPolygon) {
  // The whole screen as the book: spine at x 0.5, 1024 × 512 pages.
  const float s = 1000.0f / 1024.0f;
  const Vec2 spineTop(0.5f, 0.0f);
  const Vec2 spineBottom(0.5f, 1.0f);
  struct Case {
    const char* name;
    Turn turn;
    float seconds;
    std::vector<Vec2> flat;
    std::vector<Vec2> folded;
    float topCutU;  // the folded page's u where the fold crosses the top edge
  };
  const Case cases[] = {
      // Corner at (0.5, 0.1): the fold crosses the top edge at 0.74 and the bottom at 0.94.
      {"across top and bottom",
       Turn::kForward,
       0.5f,
       {spineTop, Vec2(0.74f, 0.0f), Vec2(0.94f, 1.0f), spineBottom},
       {Vec2(0.5f, 0.1f), Vec2(0.74f, 0.0f), Vec2(0.94f, 1.0f), Vec2(0.8812f, 1.0118f)},
       0.26f * s},
      // Corner at (0.9, 0.031): the fold cuts the top edge at 0.945 and the outer edge at 0.177.
      {"the top outer corner only",
       Turn::kForward,
       0.9f,
       {spineTop, Vec2(0.9452f, 0.0f), Vec2(1.0f, 0.1766f), Vec2(1.0f, 1.0f), spineBottom},
       {Vec2(0.9f, 0.0310f), Vec2(0.9452f, 0.0f), Vec2(1.0f, 0.1766f)},
       0.0548f * s},
      // Mirrored: the corner leaves the left edge.
      {"reverse, across top and bottom",
       Turn::kReverse,
       0.5f,
       {spineTop, Vec2(0.26f, 0.0f), Vec2(0.06f, 1.0f), spineBottom},
       {Vec2(0.5f, 0.1f), Vec2(0.26f, 0.0f), Vec2(0.06f, 1.0f), Vec2(0.1188f, 1.0118f)},
       0.74f * s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pool_->lendFirst = {&pageA_, &pageB_};
    std::unique_ptr<VFXBook> book = VFXBook::Create("book");
    book->Setup(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
    book->Start(1.0f, c.turn);
    book->Update(c.seconds);
    graphics_.Clear();
    book->Render(Vec2(0.0f, 0.0f), 1.0f);
    const bool reverse = c.turn == Turn::kReverse;
    ASSERT_EQ(graphics_.Draws().size(), 3u);
    // The uncovered half: page B's right half forward, page A's left half in reverse.
    const QuadSpan uncovered = SpanOf(graphics_.Draws()[0]);
    EXPECT_EQ(uncovered.page, reverse ? "page A" : "page B");
    EXPECT_NEAR(uncovered.left, reverse ? -0.5f : 499.5f, 0.01f);
    EXPECT_NEAR(uncovered.uLeft, reverse ? 0.0f : s / 2.0f, 1e-5f);

    const RecordingGraphics::Draw& flat = graphics_.Draws()[1];
    const RecordingGraphics::Draw& folded = graphics_.Draws()[2];
    EXPECT_EQ(flat.texture, reverse ? "page B" : "page A");
    EXPECT_EQ(folded.texture, reverse ? "page A" : "page B");
    ExpectPoints(FanPoints(flat), Pixels(c.flat));
    ExpectPoints(FanPoints(folded), Pixels(c.folded));
    // The flat part shows its page where it lies; the folded one starts at the corner.
    EXPECT_NEAR(flat.vertices[1].u, c.flat[1].x * s, 1e-3f);
    EXPECT_NEAR(folded.vertices[0].u, reverse ? s : 0.0f, 1e-5f);
    EXPECT_NEAR(folded.vertices[1].u, c.topCutU, 1e-3f);

    // Culling is off for a reverse turn's fans only.
    std::vector<std::string> culling;
    for (const std::string& call : graphics_.Calls()) {
      if (call.rfind("state 8 ", 0) == 0) culling.push_back(call);
    }
    EXPECT_EQ(culling, reverse ? (std::vector<std::string>{"state 8 0", "state 8 1"}) : std::vector<std::string>{});
  }
}

TEST_F(BookTest, RenderMovesAndScalesTheBookForOneDrawOnly) {
  std::unique_ptr<VFXBook> book = Turned("swipe", Turn::kForward, 0.0f);
  book->Render(Vec2(0.1f, 0.1f), 2.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  const QuadSpan span = SpanOf(graphics_.Draws()[0]);
  EXPECT_NEAR(span.left, -0.5f, 0.01f);
  EXPECT_NEAR(span.right, 999.5f, 0.01f);
  EXPECT_EQ(book->GetPosition(), kBookPosition);
  EXPECT_EQ(book->GetSize(), kBookSize);
}

// --- panels as pages -----------------------------------------------------------------------------

class BookPanelTest : public BookTest {
 protected:
  BookPanelTest() {
    AddTestFont();
    graphics_.AddImage("ui/paper.png", 64, 64);
    graphics_.AddImage("ui/leaf.png", 64, 64);
    dir_.Write("ui/pages.ui",
               "Panel = { Name = 'pages', Pos = { 0.2, 0.1 }, Size = { 0.6, 0.8 }, MouseOff = 'ui/paper.png',"
               "  Children = { { Name = 'leaf', Pos = { 0.1, 0.2 }, Size = { 0.2, 0.2 }, Visible = 0,"
               "                 MouseOff = 'ui/leaf.png', Font = 'Test', Text = 'ab' } } }");
  }
};

TEST_F(BookPanelTest, AHiddenWidgetIsDrawnVisibleIntoThePageAndLeftAsItWas) {
  vfx::VFXBookUIObj leaf("pages", "leaf");
  ASSERT_TRUE(leaf.IsLoaded());
  // The panel is the books' own, not one of the screen's.
  EXPECT_EQ(ui::UIManager::Instance().FindPanel("pages"), nullptr);
  EXPECT_EQ(leaf.GetPosition(), Vec2(0.3f, 0.3f));
  EXPECT_EQ(leaf.GetSize(), Vec2(0.2f, 0.2f));

  ui::UIWidget* widget = VFXBook::GetPanelManager().FindWidget("leaf");
  ASSERT_NE(widget, nullptr);
  leaf.Render(Vec2(0.3f, 0.3f));
  std::vector<std::string> textures = DrawnTextures();
  ASSERT_FALSE(textures.empty());
  EXPECT_EQ(textures.front(), "ui/leaf.png");
  EXPECT_EQ(std::count(textures.begin(), textures.end(), "ui/paper.png"), 0);
  // The widget's part at the position lands at the page's corner.
  EXPECT_NEAR(graphics_.Draws()[0].vertices[1].x, -0.5f, 0.01f);
  EXPECT_NEAR(graphics_.Draws()[0].vertices[1].y, -0.5f, 0.01f);
  // Text drawn into a page keeps the page's alpha.
  const bool glyphsIntoTexture = std::any_of(graphics_.Draws().begin(), graphics_.Draws().end(),
                                             [](const RecordingGraphics::Draw& draw) { return draw.colourWrite == 7; });
  EXPECT_TRUE(glyphsIntoTexture);
  EXPECT_FALSE(g_screen.renderingToCache);
  EXPECT_FALSE(widget->IsVisible());
  EXPECT_EQ(widget->GetParent()->GetAbsolutePos(), Vec2(0.2f, 0.1f));
}

TEST_F(BookPanelTest, APanelOnShowIsDrawnAsItStandsNotLoadedAgain) {
  ui::UIWidget* shown = ui::UIManager::Instance().LoadPanel("ui/pages.ui");
  ASSERT_NE(shown, nullptr);
  ui::UIWidget* widget = shown->FindWidget("leaf");
  ASSERT_NE(widget, nullptr);
  // What its owner changed since loading shows in the page.
  widget->LoadStateImage(0, "ui/paper.png");
  vfx::VFXBookUIObj leaf(*shown, "leaf");
  ASSERT_TRUE(leaf.IsLoaded());
  EXPECT_EQ(leaf.GetPosition(), Vec2(0.3f, 0.3f));
  leaf.Render(Vec2(0.3f, 0.3f));
  const std::vector<std::string> textures = DrawnTextures();
  ASSERT_FALSE(textures.empty());
  EXPECT_EQ(textures.front(), "ui/paper.png");
  EXPECT_EQ(VFXBook::GetPanelManager().FindPanel("pages"), nullptr) << "the books' own manager loads no copy";
  EXPECT_FALSE(widget->IsVisible());
  EXPECT_EQ(shown->GetAbsolutePos(), Vec2(0.2f, 0.1f));
  EXPECT_FALSE(vfx::VFXBookUIObj(*shown, "no_such_widget").IsLoaded());
}

TEST_F(BookPanelTest, APanelCaptureDrawsIntoThePageAndABadPanelCapturesNothing) {
  std::unique_ptr<VFXBook> book = VFXBook::Create("book");
  book->Setup(Vec2(0.2f, 0.1f), Vec2(0.6f, 0.8f));
  calls_.clear();
  graphics_.Clear();
  EXPECT_TRUE(book->CapturePanelA("pages", ""));
  EXPECT_EQ(calls_, (std::vector<std::string>{"begin", "clear 00FFFFFF", "end"}));
  EXPECT_EQ(DrawnTextures().front(), "ui/paper.png");  // the whole panel, at the page's corner
  EXPECT_NEAR(graphics_.Draws()[0].vertices[1].x, -0.5f, 0.01f);

  calls_.clear();
  for (const char* panel : {"missing", "../pages", "/pages"}) {
    SCOPED_TRACE(panel);
    EXPECT_FALSE(book->CapturePanelB(panel, ""));
  }
  EXPECT_FALSE(book->CapturePanelB("pages", "no_such_widget"));
  EXPECT_TRUE(calls_.empty());
}

}  // namespace
