// The overlay animations of mini-game overlays: the flying, zooming, fading picture of
// "gamestart" and "gameend", its properties and its capture into an image cache.
#include "hom/minigame/hom_minigame_overlayanim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/popups/hom_overlay_minigame.h"
#include "tests/support/fake_bounded_room.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/fake_minigame_holder.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/log_capture.h"
#include "tests/support/quad_bounds.h"
#include "tests/support/recording_graphics.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using hom::HOMOverlayGameAnim;
using Direction = hom::HOMOverlayGameAnim::Direction;

// Sizes of the fake back buffer. Positions in these tests are normalised, so they are multiplied
// by these to compare with drawn pixels: x 0.5 is pixel 683.
constexpr float kBackWidth = 1366.0f;
constexpr float kBackHeight = 768.0f;

// A mini-game overlay that notes where it was asked to draw and says when its content changed.
class ProbeMinigameOverlay : public hom::HOMOverlayMinigame {
 public:
  explicit ProbeMinigameOverlay(std::unique_ptr<GameHolder> holder) : HOMOverlayMinigame(std::move(holder)) {}
  // Notes the call instead of drawing, so the number of entries is the number of captures made of
  // this overlay.
  void Render(const Vec2& origin, float scale) override { renders.push_back({origin, scale}); }
  bool IsContentChanged() const override { return contentChanged; }

  struct Drawn {
    Vec2 origin;
    float scale;
  };
  std::vector<Drawn> renders;
  bool contentChanged = false;
};

// An overlay of another type.
class OverlayAnimPlainOverlay : public hom::HOMOverlay {
 public:
  // Derives from the plain overlay base and not from the mini-game one, which is what makes Start
  // refuse it in the last test.
  OverlayAnimPlainOverlay() : HOMOverlay("plain", nullptr) {}
  void Render(const Vec2&, float) override {}
};

// A mini-game whose rectangle runs from (0.2, 0.1) to (0.8, 0.7), its overlay, and a recording
// renderer whose pool lends one fixed cache. Tests change room_, pool_->lent or cache_ to steer an
// animation into a failure.
class OverlayAnimTest : public ::testing::Test {
 protected:
  OverlayAnimTest() {
    // The property registry is a single instance shared by the tests of the process, so this call
    // is paired with the Reset in the destructor.
    hom::HOMOverlayAnimProperties::RegisterAll();
    auto pool = std::make_unique<FakeImageCachePool>(&poolCalls_);
    // The raw pointer is taken before the pool is moved into graphics_; it serves until the
    // destructor replaces the pool.
    pool_ = pool.get();
    pool_->lent = &cache_;
    graphics_.SetImageCachePool(std::move(pool));
    room_.scrollMin = Vec2(0.2f, 0.1f);
    room_.scrollMax = Vec2(0.8f, 0.7f);
    game_ = std::make_unique<FakeMinigame>("puzzle", &trace_, &room_);
    auto holder = std::make_unique<GameHolder>();
    holder->game = game_.get();
    holder_ = holder.get();
    overlay_ = std::make_unique<ProbeMinigameOverlay>(std::move(holder));
  }
  ~OverlayAnimTest() override {
    hom::HOMOverlayAnimProperties::Instance().Reset();
    // Members are destroyed in reverse order, so cache_ goes before graphics_. Removing the pool
    // here keeps it from outliving the cache it lends.
    graphics_.SetImageCachePool(nullptr);
  }

  // A started animation of that name over the probe overlay, its first update run.
  std::unique_ptr<HOMOverlayGameAnim> Started(const std::string& name) {
    // The animation gets a plain pointer, so the overlay stays owned by the fixture and must
    // outlive the animation.
    std::unique_ptr<HOMOverlayGameAnim> anim = HOMOverlayGameAnim::Create(name, overlay_.get());
    EXPECT_NE(anim, nullptr) << name;
    if (!anim) return nullptr;
    anim->Start();
    // A step of zero leaves the animation at its first moment, yet afterwards the overlay has been
    // captured once, so the picture can be drawn at time zero.
    anim->Update(0.0f);
    return anim;
  }

  // The quad the animation draws now, in pixels.
  QuadBox Drawn(HOMOverlayGameAnim& anim) {
    // Drops earlier draws, so that the one draw expected below belongs to this Render.
    graphics_.Clear();
    anim.Render(Vec2(0.0f, 0.0f), 1.0f);
    EXPECT_EQ(graphics_.Draws().size(), 1u);
    // EXPECT_EQ does not leave the function, so an empty list must be caught before its first
    // entry is read.
    if (graphics_.Draws().empty()) return QuadBox{0, 0, 0, 0};
    return QuadBoundsOf(graphics_.Draws()[0].vertices, 0, false);
  }
  // Reads the top byte of the first vertex's colour from the last recorded draw, so Drawn must be
  // called first; with no draw recorded, at() throws.
  uint32_t DrawnAlpha() const { return graphics_.Draws().at(0).vertices.at(0).colour >> 24; }

  // The quad of a picture of that size (normalised) around the centre, in pixels.
  static void ExpectBox(const QuadBox& box, const Vec2& centre, const Vec2& size) {
    // Goes from centre and size to edges in pixels. The game's own rectangle, centre (0.5, 0.4)
    // and size (0.6, 0.6), gives 273.2 to 1092.8 across and 76.8 to 537.6 down. The last argument
    // allows 0.6 of a pixel of difference.
    ExpectQuadBox(box, (centre.x - size.x / 2) * kBackWidth, (centre.y - size.y / 2) * kBackHeight,
                  (centre.x + size.x / 2) * kBackWidth, (centre.y + size.y / 2) * kBackHeight, 0.6f);
  }

  LogCapture log_;
  // Both call lists are declared before graphics_ and cache_, because the pool and the cache keep
  // pointers to them and must be destroyed first.
  std::vector<std::string> poolCalls_;
  std::vector<std::string> cacheCalls_;
  RecordingGraphics graphics_{static_cast<int>(kBackWidth), static_cast<int>(kBackHeight)};
  RecordingImageCache cache_{&cacheCalls_};
  FakeImageCachePool* pool_ = nullptr;
  MinigameTrace trace_;
  BoundedRoom room_;
  // Declared after trace_ and room_, whose addresses it is given, and before overlay_, whose
  // holder points at it.
  std::unique_ptr<FakeMinigame> game_;
  // Not owned: the holder belongs to the overlay it was moved into.
  GameHolder* holder_ = nullptr;
  std::unique_ptr<ProbeMinigameOverlay> overlay_;
  // The game's rectangle and its centre.
  const Vec2 kRectPos{0.2f, 0.1f};
  // Must agree with the scroll limits set in the constructor: 0.8 - 0.2 and 0.7 - 0.1. The centre
  // follows as 0.2 + 0.3 and 0.1 + 0.3.
  const Vec2 kRectSize{0.6f, 0.6f};
  const Vec2 kRectCentre{0.5f, 0.4f};
};

// A name is split at its bracket: "GameStart[nofade]" gives the kind, matched without regard to
// case, and the parameter text "nofade". A name of neither kind gives null and no animation.
TEST_F(OverlayAnimTest, OnlyTheTwoGameNamesMakeTheKindWithTheirDirectionAndParameters) {
  std::unique_ptr<HOMOverlayGameAnim> start = HOMOverlayGameAnim::Create("GameStart[nofade]", overlay_.get());
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(start->IsOpening());
  EXPECT_EQ(start->GetParameters(), "nofade");
  std::unique_ptr<HOMOverlayGameAnim> end = HOMOverlayGameAnim::Create("gameend", overlay_.get());
  ASSERT_NE(end, nullptr);
  EXPECT_FALSE(end->IsOpening());
  EXPECT_EQ(HOMOverlayGameAnim::Create("fadein", overlay_.get()), nullptr);
  // Half a second is the duration when no time property is given, and the steps of 0.25 and 0.5 in
  // other tests count on it.
  EXPECT_FLOAT_EQ(end->GetTimer().duration, 0.5f);
}

// The picture grows from nothing at the screen's centre to the game's place and size, fading in.
TEST_F(OverlayAnimTest, GameStartGrowsFromTheScreenCentreToTheGameWhileFadingIn) {
  std::unique_ptr<HOMOverlayGameAnim> anim = Started("gamestart");
  ASSERT_NE(anim->GetCache(), nullptr);
  ExpectBox(Drawn(*anim), Vec2(0.5f, 0.5f), Vec2(0.0f, 0.0f));
  EXPECT_EQ(DrawnAlpha(), 0u);
  anim->Update(0.25f);
  // Half of the 0.5 seconds has passed: the centre is half way from y 0.5 to 0.4, which is 0.45,
  // and the size is half of 0.6.
  ExpectBox(Drawn(*anim), Vec2(0.5f, 0.45f), kRectSize * 0.5f);
  // Half of 255 is 127.5, so rounding either way is accepted.
  EXPECT_NEAR(DrawnAlpha(), 128u, 1u);
  anim->Update(0.25f);
  // The time has run out exactly, with nothing remaining, and the picture is still drawn at its
  // final place.
  ExpectBox(Drawn(*anim), kRectCentre, kRectSize);
  EXPECT_EQ(DrawnAlpha(), 255u);
  // The picture is the cache's, drawn from its used part.
  EXPECT_EQ(cacheCalls_.back(), "bind 0");
  const QuadBox uv = QuadBoundsOf(graphics_.Draws()[0].vertices, 0, true);
  ExpectQuadBox(uv, 0.0f, 0.0f, anim->GetTextureEnd().x, anim->GetTextureEnd().y, 1e-5f);
  // An opening animation leaves its overlay open when it ends.
  anim->Update(0.01f);
  // An animation is over when its remaining time falls below zero, not when it reaches it, hence
  // the extra small step.
  EXPECT_LT(anim->GetTimer().remaining, 0.0f);
  EXPECT_FALSE(overlay_->IsClosed());
}

// The cache is the power of two over the rectangle in back-buffer pixels: 0.6 × 1366 = 819.6 and
// 0.6 × 768 = 460.8 pixels.
TEST_F(OverlayAnimTest, TheCacheCoversTheRectangleInBackBufferPixelsAndOnlyItsUsedPartIsMapped) {
  std::unique_ptr<HOMOverlayGameAnim> anim = Started("gamestart");
  // The record starts with the size asked for, up to the first space: 819.6 is rounded up to 1024
  // and 460.8 to 512.
  EXPECT_EQ(pool_->lastAcquire.substr(0, pool_->lastAcquire.find(' ')), "1024x512x32");
  EXPECT_NE(pool_->lastAcquire.find("hom::HOMMinigameOverlayAnim::Start"), std::string::npos);
  // The used share of the cache, about 0.8 across and 0.9 down. Mapping the whole texture would
  // squeeze the game and show the unused border.
  EXPECT_NEAR(anim->GetTextureEnd().x, 819.6f / 1024.0f, 1e-5f);
  EXPECT_NEAR(anim->GetTextureEnd().y, 460.8f / 512.0f, 1e-5f);
  // Destroying the animation must hand the cache back to the pool.
  anim.reset();
  EXPECT_EQ(poolCalls_.back(), "Release");
}

TEST_F(OverlayAnimTest, TheOverlayIsCapturedOnceAtTheRectanglesCornerAndAgainOnlyWhileItsContentChanges) {
  std::unique_ptr<HOMOverlayGameAnim> anim = Started("gamestart");
  // The clear comes before the overlay is drawn and has zero alpha, so whatever the overlay leaves
  // uncovered stays transparent.
  EXPECT_EQ(cacheCalls_, (std::vector<std::string>{"begin", "clear 00000000", "end"}));
  ASSERT_EQ(overlay_->renders.size(), 1u);
  // The origin is the rectangle's corner, so that this corner lands on the cache's top left and
  // not at its place on the screen.
  EXPECT_FLOAT_EQ(overlay_->renders[0].origin.x, kRectPos.x);
  EXPECT_FLOAT_EQ(overlay_->renders[0].origin.y, kRectPos.y);
  EXPECT_FLOAT_EQ(overlay_->renders[0].scale, 1.0f);
  EXPECT_FALSE(anim->IsCapturing());
  anim->Update(0.1f);
  EXPECT_EQ(overlay_->renders.size(), 1u);
  // With the flag unset the update above made no new capture; while it is set, an update captures
  // again.
  overlay_->contentChanged = true;
  anim->Update(0.1f);
  EXPECT_EQ(overlay_->renders.size(), 2u);

  // A render target that cannot be switched to captures nothing, and nothing is drawn.
  cacheCalls_.clear();
  // The pool lends this same cache to the next animation, so the picture left from the first one
  // is marked invalid.
  cache_.SetContentValid(false);
  cache_.beginSucceeds = false;
  std::unique_ptr<HOMOverlayGameAnim> failed = Started("gamestart");
  // After a failed begin there must be neither a clear nor an end, as the cache is not the render
  // target then.
  EXPECT_EQ(cacheCalls_, std::vector<std::string>{"begin"});
  EXPECT_EQ(overlay_->renders.size(), 2u);
  graphics_.Clear();
  failed->Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
}

// The closing picture keeps its size and fades out while flying to the lamp, then closes the overlay.
TEST_F(OverlayAnimTest, GameEndWithPropertiesFliesToTheItemKeepingItsSizeAndClosesTheOverlay) {
  hom::HOMRoom itemRoom;
  FakeItem lamp(&itemRoom);
  lamp.Init("lamp", std::string(), 0, 0, 10, 10, 0, std::string());
  // Position and size, so the centre is 0.8 + 0.05 and 0.8 + 0.02, the lampCentre expected below.
  lamp.SetHomeRect(Vec2(0.8f, 0.8f), Vec2(0.1f, 0.04f));
  // Properties are separated by bars and carry their values in nested brackets.
  std::unique_ptr<HOMOverlayGameAnim> anim = Started("gameend[time[1.5]|nozoom|item[lamp]]");
  EXPECT_FLOAT_EQ(anim->GetTimer().duration, 1.5f);
  const Vec2 lampCentre(0.85f, 0.82f);
  ExpectBox(Drawn(*anim), kRectCentre, kRectSize);
  EXPECT_EQ(DrawnAlpha(), 255u);
  anim->Update(0.75f);
  // Half of 1.5 seconds puts the centre at (0.675, 0.61), while nozoom keeps the size whole.
  ExpectBox(Drawn(*anim), (kRectCentre + lampCentre) * 0.5f, kRectSize);
  anim->Update(0.75f);
  ExpectBox(Drawn(*anim), lampCentre, kRectSize);
  EXPECT_EQ(DrawnAlpha(), 0u);
  // At exactly zero remaining the overlay is still open; the next update takes the time below zero
  // and closes it.
  EXPECT_FALSE(overlay_->IsClosed());
  anim->Update(0.01f);
  EXPECT_TRUE(overlay_->IsClosed());
}

// The first visible item of a list gives the centre; else the last one looked up.
TEST_F(OverlayAnimTest, TheItemPropertyTakesTheFirstVisibleItemElseTheLastFound) {
  hom::HOMRoom itemRoom;
  FakeItem hidden(&itemRoom);
  hidden.Init("vase", std::string(), 0, 0, 10, 10, 0, std::string());
  // The centres differ in x to tell the items apart: the vase is at 0.2, the cup at 0.7, and the
  // default at 0.5.
  hidden.SetHomeRect(Vec2(0.1f, 0.1f), Vec2(0.2f, 0.2f));
  hidden.SetVisible(false);
  FakeItem shown(&itemRoom);
  shown.Init("cup", std::string(), 0, 0, 10, 10, 0, std::string());
  shown.SetHomeRect(Vec2(0.6f, 0.6f), Vec2(0.2f, 0.2f));
  EXPECT_NEAR(Started("gamestart[item[vase|cup]]")->GetStartCentre().x, 0.7f, 1e-5f);
  // The lookup ends on the missing ghost, which discards the hidden vase found before it: the
  // default centre stays and the whole list is logged as not found. In the reverse order below,
  // the vase comes last and is used though hidden.
  EXPECT_NEAR(Started("gamestart[item[vase,ghost]]")->GetStartCentre().x, 0.5f, 1e-5f);
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Could not find item vase,ghost !!!"));
  EXPECT_NEAR(Started("gamestart[item[ghost,vase]]")->GetStartCentre().x, 0.2f, 1e-5f);
}

// A full turn from the base angle to upright; turning about the centre, the picture's top-left
// corner lies a half height left of and a half width below the centre at a quarter turn.
TEST_F(OverlayAnimTest, RotateTurnsFromTheBaseAngleToUprightAndNegativeTurnsGoTheOtherWay) {
  // The first vertex is the corner that is top left while the picture is upright, so it shows the
  // angle, which a bounding box would not.
  const auto cornerOf = [this](HOMOverlayGameAnim& anim) {
    graphics_.Clear();
    anim.Render(Vec2(0.0f, 0.0f), 1.0f);
    return graphics_.Draws().at(0).vertices.at(0);
  };
  const float halfWidth = kRectSize.x * kBackWidth / 2;
  const float halfHeight = kRectSize.y * kBackHeight / 2;
  const float centreX = kRectCentre.x * kBackWidth;
  const float centreY = kRectCentre.y * kBackHeight;

  // The nozoom and pos properties keep the picture at full size and in place, so nothing but the
  // angle moves the corner. Upright it lies 409.8 left of and 230.4 above the centre (683, 307.2);
  // at the 90 degree base it is expected at (452.6, 717).
  std::unique_ptr<HOMOverlayGameAnim> quarter = Started("gamestart[rotate|rot_base[90]|nozoom|pos[0.5,0.4]]");
  ScreenVertex corner = cornerOf(*quarter);
  EXPECT_NEAR(corner.x, centreX - halfHeight, 0.6f);
  EXPECT_NEAR(corner.y, centreY + halfWidth, 0.6f);
  quarter->Update(0.5f);
  ExpectBox(Drawn(*quarter), kRectCentre, kRectSize);

  // A quarter of a turn the other way has the corner on the other side.
  std::unique_ptr<HOMOverlayGameAnim> back = Started("gamestart[rotate[-1]|nozoom|pos[0.5,0.4]]");
  // An eighth of a second is a quarter of the duration, so a quarter of the single backward turn
  // is done.
  back->Update(0.125f);
  corner = cornerOf(*back);
  EXPECT_NEAR(corner.x, centreX + halfHeight, 0.6f);
  EXPECT_NEAR(corner.y, centreY - halfWidth, 0.6f);
}

// Each property sets the start centre of an opening and the end centre of a closing animation.
TEST_F(OverlayAnimTest, ThePropertiesSetTheCentreTheirDirectionNames) {
  // The mouse manager and the UI manager are shared by the whole process, so the pointer and the
  // panel are put back at the end of the test.
  input::MouseManager::Instance().GetPointer(0)->position = Vec2(0.3f, 0.6f);
  auto panel = std::make_unique<ui::UIWidget>(nullptr, "hud");
  auto bag = std::make_unique<ui::UIWidget>(nullptr, "bag");
  // Together with the size below this puts the widget's centre at (0.95, 0.1), the value the
  // widget cases expect.
  bag->SetAbsolutePos(Vec2(0.9f, 0.0f));
  bag->SetSize(Vec2(0.1f, 0.2f));
  ASSERT_TRUE(panel->AddChild(bag.release()));
  ui::UIWidget* hud = ui::UIManager::Instance().AddPanel(std::move(panel));
  struct Case {
    const char* name;
    Vec2 start;
    Vec2 end;
  };
  // The pixel pair 683, 384 is half of 1366 by 768, thus (0.5, 0.5). A move counts from the game's
  // centre: (0.5 + 0.1, 0.4 - 0.2) is (0.6, 0.2). List values may be split by a comma or a bar.
  const Case cases[] = {
      {"gamestart[px[683,384]]", {0.5f, 0.5f}, {0.5f, 0.4f}},
      {"gamestart[pos[0.1,0.2]]", {0.1f, 0.2f}, {0.5f, 0.4f}},
      {"gameend[pos[0.1,0.2]]", {0.5f, 0.4f}, {0.1f, 0.2f}},
      {"gamestart[mouse]", {0.3f, 0.6f}, {0.5f, 0.4f}},
      {"gameend[mouse]", {0.5f, 0.4f}, {0.3f, 0.6f}},
      {"gamestart[self]", {0.5f, 0.4f}, {0.5f, 0.4f}},
      {"gamestart[widget[hud,bag]]", {0.95f, 0.1f}, {0.5f, 0.4f}},
      {"gameend[widget[hud|bag]]", {0.5f, 0.4f}, {0.95f, 0.1f}},
      {"gamestart[move[0.1,-0.2]]", {0.6f, 0.2f}, {0.5f, 0.4f}},
      {"gameend[move[0.1,-0.2]]", {0.5f, 0.4f}, {0.6f, 0.2f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<HOMOverlayGameAnim> anim = Started(c.name);
    // Both ends are compared, so a property that moved the wrong one would be noticed: the other
    // end must keep its default.
    EXPECT_NEAR(anim->GetStartCentre().x, c.start.x, 1e-5f);
    EXPECT_NEAR(anim->GetStartCentre().y, c.start.y, 1e-5f);
    EXPECT_NEAR(anim->GetEndCentre().x, c.end.x, 1e-5f);
    EXPECT_NEAR(anim->GetEndCentre().y, c.end.y, 1e-5f);
  }
  // The log is not cleared between the cases, so these two counts cover all of them.
  EXPECT_EQ(log_.Count(MSG_BADDATA, ""), 0);
  EXPECT_EQ(log_.Count(MSG_ERROR, "Could not find"), 0);
  ui::UIManager::Instance().RemovePanel(hud, ui::PanelRemoval::kDelete);
  input::MouseManager::Instance().GetPointer(0)->position = Vec2(0.0f, 0.0f);
}

TEST_F(OverlayAnimTest, NamesIgnoreCaseAndTheZoomBaseIsClamped) {
  // Without zoom the picture has its full size from the start.
  ExpectBox(Drawn(*Started("gamestart[NoZoom|pos[0.5,0.4]]")), kRectCentre, kRectSize);
  // A base of 2 is clamped to 1, which starts the picture at its full size and no larger.
  ExpectBox(Drawn(*Started("gamestart[zoom_base[2]|pos[0.5,0.4]]")), kRectCentre, kRectSize);
  ExpectBox(Drawn(*Started("gamestart[zoom_base[0.5]|pos[0.5,0.4]]")), kRectCentre, kRectSize * 0.5f);
  // For a closing animation the base is the size reached at the end. With no place given it flies
  // to the screen's centre.
  std::unique_ptr<HOMOverlayGameAnim> shrinking = Started("gameend[zoom_base[0.5]|nofade]");
  shrinking->Update(0.5f);
  ExpectBox(Drawn(*shrinking), Vec2(0.5f, 0.5f), kRectSize * 0.5f);
  EXPECT_EQ(DrawnAlpha(), 255u);
  // The first handler of a name stays.
  EXPECT_FALSE(hom::HOMOverlayAnimProperties::Instance().Register(
      "NOZOOM", [](hom::HOMMinigameOverlayAnim*, const std::string&, void*) {}, nullptr));
}

TEST_F(OverlayAnimTest, BadPropertyValuesAreLoggedAndLeaveTheirDefaults) {
  struct Case {
    const char* name;
    int level;
    const char* line;  // empty: nothing is logged
  };
  // A time of zero or one that is not a number falls back to the default silently, while a missing
  // value is logged. The animation starts in either case.
  const Case cases[] = {
      {"gamestart[time[0]]", 0, ""},
      {"gamestart[time[abc]]", 0, ""},
      {"gamestart[time]", MSG_BADDATA, "Property 'time' requires a valid floating point number!!!"},
      {"gamestart[bogus[1]]", MSG_BADDATA, "Unrecognized parameter bogus !!!"},
      {"gamestart[pos[0.1]]", MSG_BADDATA, "Property 'pos' requires two numbers!!!"},
      {"gamestart[px[3]]", MSG_BADDATA, "Property 'px' requires two numbers!!!"},
      {"gamestart[item[ghost]]", MSG_ERROR, "Could not find item ghost !!!"},
      {"gamestart[widget[nopanel,bag]]", MSG_ERROR, "Could not find panel and widget nopanel,bag !!!"},
      {"gamestart[widget[hud]]", MSG_ERROR, "Could not find panel and widget hud !!!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared before the start, so that the count of one below belongs to this case alone.
    log_.Clear();
    std::unique_ptr<HOMOverlayGameAnim> anim = Started(c.name);
    EXPECT_FLOAT_EQ(anim->GetTimer().duration, 0.5f);
    EXPECT_NEAR(anim->GetStartCentre().x, 0.5f, 1e-6f);
    EXPECT_NEAR(anim->GetStartCentre().y, 0.5f, 1e-6f);
    if (c.line[0] == '\0') {
      EXPECT_EQ(log_.Count(MSG_BADDATA, ""), 0);
    } else {
      EXPECT_EQ(log_.Count(c.level, c.line), 1);
    }
  }
}

TEST_F(OverlayAnimTest, TheFastFlagRunsTheTimeThreeTimesFaster) {
  std::unique_ptr<HOMOverlayGameAnim> anim = Started("gameend");
  anim->SetFast(true);
  // Three times 0.16 is 0.48, still short of the 0.5 seconds; the next 0.01 adds 0.03 and passes
  // the end.
  anim->Update(0.16f);
  EXPECT_FALSE(overlay_->IsClosed());
  anim->Update(0.01f);
  EXPECT_TRUE(overlay_->IsClosed());
}

// Every failed start drops the animation at its first update: the game opens or closes at once.
TEST_F(OverlayAnimTest, AFailedStartIsLoggedAndTheFirstUpdateFinishesTheAnimation) {
  struct Case {
    const char* name;
    int level;
    const char* line;
    // A plain function pointer, so the lambdas capture nothing and get the objects they spoil as
    // arguments.
    void (*arrange)(GameHolder& holder, BoundedRoom& room, FakeImageCachePool& pool);
  };
  const Case cases[] = {
      {"no game", MSG_WARNING, "Could not get minigame from overlay!!!",
       [](GameHolder& holder, BoundedRoom&, FakeImageCachePool&) { holder.game = nullptr; }},
      {"no width", MSG_WARNING, "Invalid minigame size!!!",
       [](GameHolder&, BoundedRoom& room, FakeImageCachePool&) { room.scrollMax.x = room.scrollMin.x; }},
      {"no height", MSG_WARNING, "Invalid minigame size!!!",
       [](GameHolder&, BoundedRoom& room, FakeImageCachePool&) { room.scrollMax.y = room.scrollMin.y; }},
      {"no cache", MSG_FATAL, "Error creating ImageCache!!!",
       [](GameHolder&, BoundedRoom&, FakeImageCachePool& pool) { pool.lent = nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new holder and overlay for each case, as the previous overlay has been closed and its
    // holder may have lost its game.
    auto holder = std::make_unique<GameHolder>();
    holder->game = game_.get();
    // Points at the holder the local overlay is about to own, so that arrange changes the one this
    // animation reads. It is valid until the end of the loop body.
    holder_ = holder.get();
    ProbeMinigameOverlay overlay(std::move(holder));
    // Undoes what an earlier case did to the shared room and pool; otherwise the empty width would
    // still be there when the cache failure is tried.
    room_.scrollMax = Vec2(0.8f, 0.7f);
    pool_->lent = &cache_;
    c.arrange(*holder_, room_, *pool_);
    log_.Clear();
    // Built directly, without Create, and declared after the overlay so that it is destroyed
    // before it.
    HOMOverlayGameAnim closing(&overlay, std::string(), Direction::kClosing);
    closing.Start();
    EXPECT_EQ(log_.Count(c.level, c.line), 1);
    // A failed start sets the time below zero, which already counts as over, so even a step of
    // zero finishes the animation.
    EXPECT_FLOAT_EQ(closing.GetTimer().remaining, -1.0f);
    EXPECT_EQ(closing.GetCache(), nullptr);
    closing.Update(0.0f);
    EXPECT_TRUE(overlay.IsClosed());
  }

  OverlayAnimPlainOverlay plain;
  HOMOverlayGameAnim opening(&plain, std::string(), Direction::kOpening);
  opening.Start();
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "Overlay is not the correct type!!! Expecting minigame overlay!!!"));
  opening.Update(0.0f);
  EXPECT_LT(opening.GetTimer().remaining, 0.0f);
  // A failed opening ends without closing its overlay, just as a completed one does.
  EXPECT_FALSE(plain.IsClosed());
}

}  // namespace
