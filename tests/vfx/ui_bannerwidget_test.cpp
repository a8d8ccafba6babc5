/*
 * Runs a banner widget against a recording renderer and a fake fade, and checks which slides
 * exist, how far they have faded in and what gets drawn. The fixture makes the fake the sole fade
 * kind and loads the widget from a table of keys; the tests step it with Update, while the fakes
 * report their making, death and drawing to a record in the fixture. A global pointer leads to
 * that record and has to stay set for as long as a fade lives, so the widgets are locals of the
 * test bodies.
 */
#include "vfx/ui_bannerwidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/random.h"
#include "graphics/abstract_camera.h"
#include "graphics/graphics.h"
#include "graphics/screen.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/widget_fixture.h"
#include "tests/support/widget_tables.h"
#include "ui/ui_manager.h"
#include "vfx/effects/fade.h"

namespace {

using ui::UIBannerWidget;
using ui::UIWidget;

// One draw of a fade: which fade, how far, where, and the texture bound at the time.
struct FadeDraw {
  int fade;
  float progress;
  Vec2 position, size, uvStart, uvEnd;
  std::string texture;
};

// The fades the banner makes, numbered from 1 in the order they were made.
struct FadeRecord {
  int made = 0;
  int alive = 0;
  std::vector<Vec2> grids;  // columns and rows of each
  std::vector<FadeDraw> draws;
};
// A global because the factory is given the plain function FakeFade::Make, which has no way to
// receive the fixture.
FadeRecord* g_fades = nullptr;

// The texture on stage 0 as the renderer last heard of it.
std::string BoundTexture() {
  const auto* graphics = static_cast<RecordingGraphics*>(Graphics::Instance());
  const std::string prefix = "texture 0 ";
  // Searched from the newest call back, since later binds replace earlier ones. The part after the
  // prefix is the file name, so "texture 0 slides/a.png" gives "slides/a.png".
  for (auto it = graphics->Calls().rbegin(); it != graphics->Calls().rend(); ++it) {
    if (it->compare(0, prefix.size(), prefix) == 0) return it->substr(prefix.size());
  }
  return "";
}

class FakeFade : public vfx::Fade {
 public:
  // The id is the count after the increment, so the first fade is 1, and ids are not reused
  // because made does not go down.
  FakeFade(int columns, int rows) : Fade(columns, rows), id_(++g_fades->made) {
    ++g_fades->alive;
    g_fades->grids.emplace_back(static_cast<float>(columns), static_cast<float>(rows));
  }
  ~FakeFade() override { --g_fades->alive; }
  void Render(float progress, Vec2 position, Vec2 size, Vec2 uvStart, Vec2 uvEnd) override {
    g_fades->draws.push_back({id_, progress, position, size, uvStart, uvEnd, BoundTexture()});
  }

  static vfx::Fade* Make(int columns, int rows) { return new FakeFade(columns, rows); }

 private:
  int id_;
};

// The screen is 1000 × 500 pixels.
class UIBannerWidgetTest : public WidgetTest {
 protected:
  UIBannerWidgetTest() {
    // Set before a widget can be loaded, because loading a list of images already makes fades.
    g_fades = &fades_;
    // The fake is the only kind, so that every random pick is one.
    vfx::FadeFactory::Instance().Clear();
    vfx::FadeFactory::Instance().Register(&FakeFade::Make, "test_fade");
    graphics_.AddImage("slides/a.png", 200, 100);
    graphics_.AddImage("slides/b.png", 200, 100);
    graphics_.AddImage("ui/child.png", 100, 50);
  }
  ~UIBannerWidgetTest() override {
    vfx::FadeFactory::Instance().Clear();
    // The factory outlives the fixture, so the library kinds are put back for later tests.
    vfx::FadeFactory::Instance().RegisterLibraryKinds();
    // The camera is a member of this fixture and must not stay with the UI manager once the
    // fixture is destroyed.
    ui::UIManager::Instance().SetCamera(nullptr);
    g_fades = nullptr;
  }

  std::unique_ptr<UIBannerWidget> Make(const std::string& keys) {
    auto widget = std::make_unique<UIBannerWidget>();
    // The widget covers 0.1 to 0.5 across and 0.2 to 0.5 down. Empty keys leave a trailing comma,
    // which a Lua table allows.
    EXPECT_TRUE(LoadWidgetTable(*widget, "{ Name = 'banner', Pos = { 0.1, 0.2 }, Size = { 0.4, 0.3 }, " +
                                             keys + " }"));
    return widget;
  }

  // With dt = 0.25, exact in binary floating point, sums such as 20 × 0.25 = 5 meet the interval
  // without rounding.
  static void Run(UIBannerWidget& widget, int updates, float dt) {
    for (int i = 0; i < updates; ++i) widget.Update(dt);
  }

  FadeRecord fades_;
  camera::FbCamera camera_{Vec3(0, 0, -1), Vec3(0, 0, 0), Vec3(0, 1, 0), 0.1f, 100.0f, 45.0f, 2.0f};
};

TEST_F(UIBannerWidgetTest, OneImageIsShownCompleteAndNeverChanges) {
  std::unique_ptr<UIBannerWidget> widget = Make("Images = { 'slides/a.png' }");
  ASSERT_EQ(widget->GetSlides().size(), 1u);
  EXPECT_FLOAT_EQ(widget->GetSlides()[0]->progress.GetProgress(), 1.0f);
  Run(*widget, 100, 0.25f);  // 25 seconds: five switches due
  EXPECT_EQ(widget->GetSlides().size(), 1u);
  EXPECT_EQ(widget->GetCurrentIndex(), 0);
  EXPECT_EQ(fades_.made, 1);
}

TEST_F(UIBannerWidgetTest, EveryFiveSecondsTheNextImageFadesInForOneSecondOnAnEightBySixGrid) {
  std::unique_ptr<UIBannerWidget> widget = Make("Images = { 'slides/a.png', 'slides/b.png' }");
  // The first image complete, the second starting to fade in over it.
  ASSERT_EQ(widget->GetSlides().size(), 2u);
  EXPECT_EQ(widget->GetCurrentIndex(), 1);
  EXPECT_FLOAT_EQ(widget->GetSlides()[0]->progress.GetProgress(), 1.0f);
  EXPECT_FLOAT_EQ(widget->GetSlides()[1]->progress.GetProgress(), 0.0f);
  EXPECT_FLOAT_EQ(widget->GetSlides()[1]->progress.duration, 1.0f);
  EXPECT_EQ(fades_.grids, std::vector<Vec2>(2, Vec2(8.0f, 6.0f)));

  Run(*widget, 2, 0.25f);
  EXPECT_FLOAT_EQ(widget->GetSlides()[1]->progress.GetProgress(), 0.5f);
  // 2 + 18 updates make exactly 5.0 s and the switch needs more than that, so it comes at the 21st
  // update, at 5.25 s.
  Run(*widget, 18, 0.25f);  // 5 s since the switch: the interval has not yet run out
  EXPECT_EQ(widget->GetSlides().size(), 2u);
  EXPECT_EQ(fades_.made, 2);
  Run(*widget, 1, 0.25f);
  EXPECT_EQ(widget->GetCurrentIndex(), 0);
  EXPECT_EQ(fades_.made, 3);
  // Both earlier slides are still held when the third joins; the switch itself drops none.
  EXPECT_EQ(widget->GetSlides().size(), 3u);
  // The next update drops the oldest slide, whose fade had ended, with its fade.
  Run(*widget, 1, 0.25f);
  ASSERT_EQ(widget->GetSlides().size(), 2u);
  EXPECT_EQ(fades_.alive, 2);
  EXPECT_EQ(widget->GetSlides()[1]->image.GetFileName(), "slides/a.png");
  // These make 20 updates since the switch, again 5.0 s. Had the 0.25 s overshoot been carried
  // over, the total would be 5.25 s and the index would already be 1.
  Run(*widget, 19, 0.25f);
  EXPECT_EQ(widget->GetCurrentIndex(), 0);
  Run(*widget, 1, 0.25f);
  EXPECT_EQ(widget->GetCurrentIndex(), 1);
}

TEST_F(UIBannerWidgetTest, SlidesAreDrawnOldestFirstThroughTheirFadesOverTheWidget) {
  std::unique_ptr<UIBannerWidget> widget = Make(
      "Images = { 'slides/a.png', 'slides/b.png' }, UV1 = { 0, 0.5 }, UV2 = { 1, 1 },"
      " Children = { { Name = 'child', MouseOff = 'ui/child.png' } }");
  widget->Update(0.25f);
  widget->SetRenderOrigin(Vec2(0.3f, 0.3f), 2.0f);  // not applied to the slides
  ASSERT_TRUE(widget->Render(false));
  ASSERT_EQ(fades_.draws.size(), 2u);
  const FadeDraw& old = fades_.draws[0];
  const FadeDraw& incoming = fades_.draws[1];
  EXPECT_EQ(old.fade, 1);
  EXPECT_EQ(old.texture, "slides/a.png");
  EXPECT_FLOAT_EQ(old.progress, 1.0f);
  EXPECT_EQ(incoming.fade, 2);
  EXPECT_EQ(incoming.texture, "slides/b.png");
  EXPECT_FLOAT_EQ(incoming.progress, 0.25f);
  EXPECT_EQ(incoming.position, Vec2(0.1f, 0.2f));
  EXPECT_EQ(incoming.size, Vec2(0.4f, 0.3f));
  EXPECT_EQ(incoming.uvStart, Vec2(0.0f, 0.5f));
  EXPECT_EQ(incoming.uvEnd, Vec2(1.0f, 1.0f));
  // The fake fade records instead of drawing, so the renderer sees the child alone.
  EXPECT_EQ(DrawnTextures(), std::vector<std::string>{"ui/child.png"});
}

TEST_F(UIBannerWidgetTest, ForceOnTopDrawsTheSlidesInTheOverlayPassOnlyWithACamera) {
  std::unique_ptr<UIBannerWidget> widget = Make("Images = { 'slides/a.png' }, ForceOnTop = true");
  // Without a camera neither pass draws: the normal pass leaves the slides to the overlay pass,
  // and that one needs the camera.
  widget->Render(false);
  widget->RenderOverlay();
  EXPECT_TRUE(fades_.draws.empty());

  ui::UIManager::Instance().SetCamera(&camera_);
  widget->Render(false);
  EXPECT_TRUE(fades_.draws.empty());
  widget->RenderOverlay();
  EXPECT_EQ(fades_.draws.size(), 1u);

  widget->SetVisible(false);
  widget->RenderOverlay();
  EXPECT_FALSE(widget->Render(true));
  EXPECT_EQ(fades_.draws.size(), 1u);

  // Without ForceOnTop the normal pass draws, camera or not, and the overlay pass does not.
  ui::UIManager::Instance().SetCamera(nullptr);
  std::unique_ptr<UIBannerWidget> plain = Make("Images = { 'slides/a.png' }");
  plain->Render(false);
  plain->RenderOverlay();
  // One draw from the overlay pass above and one from this widget's normal pass; both widgets
  // share the record.
  EXPECT_EQ(fades_.draws.size(), 2u);
}

TEST_F(UIBannerWidgetTest, ANonStringImageGivesASlideWithoutPictureAndNoImagesShowNothing) {
  std::unique_ptr<UIBannerWidget> widget = Make("Images = { 42 }");
  ASSERT_EQ(widget->GetSlides().size(), 1u);
  EXPECT_FALSE(widget->GetSlides()[0]->image.HasImage());
  widget->Render(false);
  ASSERT_EQ(fades_.draws.size(), 1u);
  EXPECT_EQ(fades_.draws[0].texture, "");

  // A missing key, an empty list and a string in place of a list all leave the banner without
  // entries.
  for (const char* keys : {"", "Images = { }", "Images = 'slides/a.png'"}) {
    SCOPED_TRACE(keys);
    std::unique_ptr<UIBannerWidget> empty = Make(keys);
    EXPECT_EQ(empty->GetCurrentIndex(), -1);
    // 7.5 s is past the 5 s interval, so a switch that falls due with nothing to show is covered
    // too.
    Run(*empty, 30, 0.25f);
    EXPECT_TRUE(empty->GetSlides().empty());
    EXPECT_EQ(empty->ShowSlide(0, true), -1);
  }
}

TEST_F(UIBannerWidgetTest, TheShowGoesOnWhileHidden) {
  std::unique_ptr<UIBannerWidget> widget = Make("Images = { 'slides/a.png', 'slides/b.png' }, Visible = 0");
  EXPECT_TRUE(widget->Update(0.5f));
  EXPECT_FLOAT_EQ(widget->GetSlides()[1]->progress.GetProgress(), 0.5f);
}

TEST_F(UIBannerWidgetTest, NothingOfABannerIsSavedAndAClonesHasNoSlides) {
  std::unique_ptr<UIBannerWidget> widget =
      Make("Images = { 'slides/a.png', 'slides/b.png' }, ForceOnTop = true, Tip = 'hint'");
  const std::string saved = SaveWidgetText(*widget, dir_.File("banner.lua"));
  for (const char* key : {"Images", "ForceOnTop", "Tip", "slides/"}) {
    EXPECT_EQ(saved.find(key), std::string::npos) << key << "\n" << saved;
  }

  std::unique_ptr<UIWidget> clone = widget->Clone();
  auto* copy = dynamic_cast<UIBannerWidget*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetType(), UIWidget::kKindBanner);
  EXPECT_TRUE(copy->GetEntries().empty());
  EXPECT_TRUE(copy->GetSlides().empty());
  EXPECT_FALSE(copy->IsForceOnTop());

  widget.reset();
  // The clone is still alive here, so a count of zero also shows that it holds no fade.
  EXPECT_EQ(fades_.alive, 0);
}

TEST_F(UIBannerWidgetTest, WithoutFadeKindsTheSlidesRunButDrawNothing) {
  // Removed before loading, since the slides get their fades while the images are loaded. The
  // factory is then empty.
  vfx::FadeFactory::Instance().Remove("test_fade");
  std::unique_ptr<UIBannerWidget> widget = Make("Images = { 'slides/a.png', 'slides/b.png' }");
  ASSERT_EQ(widget->GetSlides().size(), 2u);
  EXPECT_EQ(widget->GetSlides()[1]->fade, nullptr);
  Run(*widget, 4, 0.25f);
  EXPECT_TRUE(widget->Render(false));
  EXPECT_TRUE(fades_.draws.empty());
}

TEST_F(UIBannerWidgetTest, ANamedFadeIsMadeByNameAndRandomOrAnUnknownNamePicksOne) {
  vfx::FadeFactory::Instance().RegisterLibraryKinds();
  std::unique_ptr<UIBannerWidget> widget = Make("");
  widget->SetImages({{"slides/a.png", "test_fade"}, {"slides/b.png", "SlideLeft"}});
  ASSERT_EQ(widget->GetSlides().size(), 2u);
  EXPECT_NE(dynamic_cast<vfx::SlideFade*>(widget->GetSlides()[1]->fade.get()), nullptr);
  EXPECT_EQ(fades_.made, 1);

  // The real fade draws: half way in, a wipe from the right edge covers the right half.
  Run(*widget, 1, 0.25f);
  graphics_.Clear();
  widget->Render(false);
  // The fake under the first slide draws nothing through the renderer, so the one draw is the
  // library fade's.
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  float left = 1.0e9f;
  for (const ScreenVertex& vertex : graphics_.Draws()[0].vertices) left = std::min(left, vertex.x);
  // The left edge 0.1 plus half the width of 0.4 is 0.3, or pixel 300 on a screen 1000 wide.
  EXPECT_NEAR(left, (0.1f + 0.2f) * static_cast<float>(g_screen.width), 1.0f);

  // "Random" in any case, and a name no kind has, pick by the random source.
  for (const char* name : {"random", "NoSuchFade"}) {
    SCOPED_TRACE(name);
    const int before = fades_.made;
    int picked = 0;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
      CRandSeed(seed);
      widget->SetImages({{"slides/a.png", name}});
      ASSERT_NE(widget->GetSlides().back()->fade, nullptr);
      // One image makes one fade, so made grows by one just when the fake is picked, and it equals
      // before + picked ahead of each pass. With before = 1 and picked = 0, a fake raises made to
      // 2, and 2 > 1 counts it; a library pick next compares 2 > 2 and adds nothing.
      picked += fades_.made > before + picked ? 1 : 0;
    }
    // Among the 38 library kinds and the fake, the fake is picked now and then, not always.
    EXPECT_GT(picked, 0);
    EXPECT_LT(picked, 100);
  }
}

}  // namespace
