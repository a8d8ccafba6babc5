/*
 * Covers UI sprites from loading to hit testing, for image files and for entries of the shared
 * sprite set. A recording graphics object stands in for the device: tests register images, load
 * and place a sprite, draw it, then read vertices, textures and state changes back from the
 * record. Positions and sizes are fractions of the screen while vertices are in pixels, so helpers
 * convert between the two and pair corners by their texture coordinates. The sprite set, language,
 * loading suspension and screen settings are shared state, so the fixture resets the UI around
 * each test.
 */
#include "ui/ui_sprite.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/log.h"
#include "graphics/alpha_mask_cache.h"
#include "graphics/image.h"
#include "graphics/screen.h"
#include "graphics/texture_loading.h"
#include "graphics/vertex.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/sprite_fixtures.h"
#include "ui/run_state.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"

namespace {

using ui::SpriteDesc;
using ui::SpriteInstance;
using ui::SpriteSet;
using ui::UISprite;

// The screen size the expected pixels are computed with. Fractions rarely fall on whole pixels
// here, 0.1 × 1366 = 136.6 for instance, which lets the snapping test tell a snapped edge from an
// unsnapped one.
constexpr float kW = 1366.0f;
constexpr float kH = 768.0f;

struct Box {
  float left, top, right, bottom;
};

// The bounds of six vertices starting at first: in pixels, or with uv in texture space.
Box BoundsOf(const std::vector<ScreenVertex>& vertices, size_t first = 0, bool uv = false) {
  // Starts inside out so the first vertex sets all four sides. The vector must hold at least six
  // vertices from first on, as the indexing is unchecked.
  Box box{1e9f, 1e9f, -1e9f, -1e9f};
  for (size_t i = first; i < first + 6; ++i) {
    const float x = uv ? vertices[i].u : vertices[i].x;
    const float y = uv ? vertices[i].v : vertices[i].y;
    box.left = std::min(box.left, x);
    box.top = std::min(box.top, y);
    box.right = std::max(box.right, x);
    box.bottom = std::max(box.bottom, y);
  }
  return box;
}

Box UVBoundsOf(const std::vector<ScreenVertex>& vertices, size_t first = 0) {
  return BoundsOf(vertices, first, true);
}

void ExpectBox(const Box& actual, const Box& expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.left, expected.left, tolerance) << what;
  EXPECT_NEAR(actual.top, expected.top, tolerance) << what;
  EXPECT_NEAR(actual.right, expected.right, tolerance) << what;
  EXPECT_NEAR(actual.bottom, expected.bottom, tolerance) << what;
}

// The vertex carrying the texture coordinate, or null.
const ScreenVertex* VertexWithUV(const std::vector<ScreenVertex>& vertices, float u, float v) {
  // The two triangles of a quad repeat the corners of their shared edge at the same place, so the
  // first match is as good as the second.
  for (const ScreenVertex& vertex : vertices) {
    if (std::fabs(vertex.u - u) < 1e-4f && std::fabs(vertex.v - v) < 1e-4f) return &vertex;
  }
  return nullptr;
}

// Every texture corner of a lands within tolerance pixels of the same corner of b.
void ExpectSameCorners(const std::vector<ScreenVertex>& a, const std::vector<ScreenVertex>& b,
                       float tolerance, const std::string& what) {
  for (const ScreenVertex& vertex : a) {
    const ScreenVertex* match = VertexWithUV(b, vertex.u, vertex.v);
    // Stops before a null match is read. ASSERT leaves this helper alone, so the calling test
    // carries on.
    ASSERT_NE(match, nullptr) << what << " uv " << vertex.u << "," << vertex.v;
    EXPECT_NEAR(vertex.x, match->x, tolerance) << what;
    EXPECT_NEAR(vertex.y, match->y, tolerance) << what;
  }
}

// Rounds to thousandths of a pixel so that float noise does not count as a new value. An
// axis-aligned quad gives 2, a turned one up to 4.
size_t DistinctXs(const std::vector<ScreenVertex>& vertices) {
  std::set<long> xs;
  for (const ScreenVertex& vertex : vertices) xs.insert(std::lround(vertex.x * 1000.0f));
  return xs.size();
}

// The pixel bounds a plain quad over a normalised rectangle is drawn with.
Box Drawn(float left, float top, float right, float bottom) {
  // Plain quads are drawn half a pixel up and to the left, so 0.1 of the width lands at 136.6 −
  // 0.5 = 136.1. Quads drawn about a centre lack this shift, and their tests compare without it.
  return Box{left * kW - 0.5f, top * kH - 0.5f, right * kW - 0.5f, bottom * kH - 0.5f};
}

// The normalised point at pixel (x, y) from a sprite's top-left corner.
Vec2 PixelPoint(Vec2 topLeft, float x, float y) { return topLeft + Vec2(x / kW, y / kH); }

class UISpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::ResetUIState();
    graphics_.AddImage("ui/box.png", 200, 100);
  }
  // Runs while the fixture's graphics object still exists, because members are destroyed after
  // TearDown.
  void TearDown() override { ui::ResetUIState(); }

  // The box image at its native size, placed at (0.1, 0.1).
  void LoadBox(UISprite* sprite) {
    // The two vectors are the texture corners and the last argument is the additive flag. Loading
    // also sets the size to the native 200 × 100 pixels, so tests that need another size set it
    // afterwards.
    ASSERT_TRUE(sprite->Load("ui/box.png", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false));
    sprite->SetPosition(Vec2(0.1f, 0.1f));
  }
  // Needs at least one recorded draw, so callers assert the render first. It names whatever was
  // drawn last: a test comparing two draws must copy the first one.
  const std::vector<ScreenVertex>& LastDraw() const { return graphics_.Draws().back().vertices; }

  RecordingGraphics graphics_;
  LogCapture log_;
};

// ---------------------------------------------------------------------------------------------
// Loading

TEST_F(UISpriteTest, NamesThatAreNeitherSpritesNorImageFilesLeaveTheSpriteEmptySilently) {
  // None of these matches a sprite-set entry or ends in an extension that is accepted, so Load
  // gives up before a file is asked for, and nothing is logged.
  for (const char* name : {"a.pn", "abcde", "image.jpeg", "box", "ui/box"}) {
    UISprite sprite;
    EXPECT_FALSE(sprite.Load(name, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false)) << name;
    EXPECT_FALSE(sprite.HasImage()) << name;
    EXPECT_FALSE(sprite.Render()) << name;
  }
  EXPECT_TRUE(log_.Lines().empty());
  EXPECT_TRUE(graphics_.LoadRequests().empty());
  EXPECT_TRUE(graphics_.Draws().empty());
}

TEST_F(UISpriteTest, AFileThatDoesNotLoadIsLoggedAndLeavesTheSpriteEmpty) {
  UISprite sprite;
  EXPECT_FALSE(sprite.Load("ui/gone.png", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false));
  ASSERT_EQ(log_.Lines().size(), 1u);
  EXPECT_EQ(log_.Lines()[0].level, MSG_ERROR);
  EXPECT_NE(log_.Lines()[0].text.find("Unable to load image ui/gone.png into the UI sprite"),
            std::string::npos);
  EXPECT_EQ(graphics_.LoadRequests(), std::vector<std::string>{"ui/gone.png"});
  // Gives the sprite an area, so it is the missing image and not a zero size that stops the calls
  // below.
  sprite.SetSize(Vec2(0.1f, 0.1f));
  EXPECT_FALSE(sprite.Render());
  EXPECT_FALSE(sprite.RenderTiled(Vec2(0.0f, 0.0f), Vec2(0.5f, 0.5f)));
  EXPECT_FALSE(sprite.HitTestRect(Vec2(0.0f, 0.0f), false, 0.0f));
  EXPECT_TRUE(graphics_.Draws().empty());
  EXPECT_EQ(sprite.GetFileName(), "ui/gone.png");
}

TEST_F(UISpriteTest, AFileImageTakesItsNativeSizeAndHalfATexelInset) {
  UISprite sprite;
  ASSERT_TRUE(sprite.Load("ui/box.png", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), true));
  EXPECT_EQ(sprite.GetSize(), Vec2(200.0f / kW, 100.0f / kH));
  // Half a texel is 0.5 / 200 = 0.0025 across and 0.5 / 100 = 0.005 down.
  EXPECT_EQ(sprite.GetUVInset(), Vec2(0.5f / 200.0f, 0.5f / 100.0f));
  EXPECT_TRUE(sprite.IsAdditive());
  EXPECT_EQ(sprite.GetFileName(), "ui/box.png");
  // A file image has one frame and nothing to advance, so UpdateFrame returns false.
  EXPECT_EQ(sprite.UpdateFrame(0.1f), false);
  EXPECT_EQ(sprite.GetDuration(), 1.0f);
  EXPECT_EQ(sprite.GetFrameIndex(), 0);
}

TEST_F(UISpriteTest, LoadMeasuresTheNativeSizeWithThePreviousUVCorners) {
  UISprite sprite;
  sprite.SetUV(Vec2(0.0f, 0.0f), Vec2(0.5f, 1.0f));
  sprite.SetMirrored(true, true);
  ASSERT_TRUE(sprite.Load("ui/box.png", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false));
  // The size is taken before the new corners are stored: half of 200 pixels gives 100. The corners
  // passed to Load and the cleared mirroring take effect afterwards, so a second Load measures the
  // full 200.
  EXPECT_EQ(sprite.GetSize(), Vec2(100.0f / kW, 100.0f / kH));
  EXPECT_EQ(sprite.GetUV2(), Vec2(1.0f, 1.0f));
  EXPECT_FALSE(sprite.IsMirroredU());
  EXPECT_FALSE(sprite.IsMirroredV());
  ASSERT_TRUE(sprite.Load("ui/box.png", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false));
  EXPECT_EQ(sprite.GetSize(), Vec2(200.0f / kW, 100.0f / kH));

  // Mirrored corners measure negative natively; the pixel size is the extent either way.
  sprite.SetUV(Vec2(1.0f, 0.0f), Vec2(0.0f, 1.0f));
  Vec2 native;
  // The signed extent of u is 0 − 1, so with scale 2 the width is −1 × 200 × 2 = −400 pixels.
  // GetPixelSize drops both the sign and the scale.
  sprite.GetNativeSize(&native, 2.0f);
  EXPECT_EQ(native, Vec2(-400.0f / kW, 200.0f / kH));
  EXPECT_EQ(sprite.GetPixelSize(), Vec2(200.0f / kW, 100.0f / kH));
  sprite.Release();
  EXPECT_EQ(sprite.GetPixelSize(), Vec2(0.0f, 0.0f));
  sprite.GetNativeSize(&native, 1.0f);
  EXPECT_EQ(native, Vec2(-400.0f / kW, 200.0f / kH));  // unchanged without an image
}

TEST_F(UISpriteTest, LoadingAnEmptyNameForgetsThePictureForGood) {
  UISprite sprite;
  ASSERT_TRUE(sprite.Load("ui/box.png", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false));
  EXPECT_FALSE(sprite.Load("", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false));
  EXPECT_FALSE(sprite.HasImage());
  // A reload of every image reads the name: the cleared picture must not come back.
  EXPECT_EQ(sprite.GetFileName(), "");
}

TEST_F(UISpriteTest, SuspendedLoadingKeepsTheName) {
  g_textureLoadingSuspended.bulkLoading = true;
  UISprite sprite;
  // Suspension counts as success although no image is there. The kept name is what a later load
  // can work from.
  EXPECT_TRUE(sprite.Load("ui/box.png", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false));
  EXPECT_FALSE(sprite.HasImage());
  EXPECT_TRUE(graphics_.LoadRequests().empty());
  EXPECT_TRUE(log_.Lines().empty());
  EXPECT_EQ(sprite.GetFileName(), "ui/box.png");
}

TEST_F(UISpriteTest, FileNamePrefersTheResourceName) {
  graphics_.AddManagedImage("UI/Res.fks");
  UISprite sprite;
  ASSERT_TRUE(sprite.Load("UI/Res.fks", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false));
  // The name comes back in lower case, not in the spelling passed to Load.
  EXPECT_EQ(sprite.GetFileName(), "ui/res.fks");
}

TEST_F(UISpriteTest, UnloadTextureKeepsTheImageAndDropsTheMask) {
  FakeSurface* surface = graphics_.AddManagedImage("ui/res.fks");
  UISprite sprite;
  ASSERT_TRUE(sprite.Load("ui/res.fks", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false));
  sprite.BuildMask();
  ASSERT_NE(sprite.GetMask(), nullptr);
  sprite.UnloadTexture();
  EXPECT_EQ(surface->unloads, 1);
  // Unloading frees the texture but not the sprite's hold on the image, so the sprite still counts
  // as having one.
  EXPECT_TRUE(sprite.HasImage());
  EXPECT_EQ(sprite.GetMask(), nullptr);

  // A sprite-set sprite unloads its entry's texture.
  SpriteSet::Instance().AddSprite(MakeSpriteDesc("Res", "ui/res.fks"));
  UISprite setSprite;
  ASSERT_TRUE(setSprite.Load("Res", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false));
  setSprite.UnloadTexture();
  // Both sprites use the same managed image, so its counter goes from 1 to 2.
  EXPECT_EQ(surface->unloads, 2);
  EXPECT_TRUE(setSprite.HasImage());
}

TEST_F(UISpriteTest, ReloadTakesTheTextureAgainAndKeepsHowTheSpriteIsDrawn) {
  UISprite sprite;
  EXPECT_FALSE(sprite.Reload());
  LoadBox(&sprite);
  // These are values a fresh Load would overwrite or that belong to the drawing. Reload must
  // change the texture and leave them as they are.
  sprite.SetUV(Vec2(0.25f, 0.0f), Vec2(0.75f, 1.0f));
  sprite.SetSize(Vec2(0.3f, 0.2f));
  sprite.SetColour(0x80FFFFFFu);
  sprite.SetAdditive(true);
  ASSERT_TRUE(sprite.Reload());
  EXPECT_EQ(std::count(graphics_.LoadRequests().begin(), graphics_.LoadRequests().end(),
                       "ui/box.png"),
            2);
  EXPECT_EQ(sprite.GetUV1(), Vec2(0.25f, 0.0f));
  EXPECT_EQ(sprite.GetUV2(), Vec2(0.75f, 1.0f));
  EXPECT_EQ(sprite.GetSize(), Vec2(0.3f, 0.2f));
  EXPECT_EQ(sprite.GetColour(), 0x80FFFFFFu);
  EXPECT_TRUE(sprite.IsAdditive());

  // A sprite-set entry that lost its texture reads it again.
  SpriteInstance* entry = SpriteSet::Instance().AddSprite(MakeSpriteDesc("Res", "ui/box.png"));
  UISprite setSprite;
  ASSERT_TRUE(setSprite.Load("Res", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false));
  // The sprite shows its entry's image, so deleting that empties the sprite as well, while its
  // link to the entry remains for Reload to use.
  entry->DeleteImage();
  ASSERT_FALSE(setSprite.HasImage());
  EXPECT_TRUE(setSprite.Reload());
  EXPECT_TRUE(setSprite.HasImage());
  EXPECT_EQ(setSprite.GetInstance(), entry);
}

// ---------------------------------------------------------------------------------------------
// Sprite-set sprites

TEST_F(UISpriteTest, SetSpritesHoldOneUseOfTheirEntry) {
  graphics_.AddImage("ui/strip.png", 256, 64);
  SpriteInstance* entry =
      SpriteSet::Instance().AddSprite(MakeSpriteDesc("Strip", "ui/strip.png", 4));
  ASSERT_NE(entry, nullptr);
  UISprite a;
  // The path is cut down to its title, so folder and extension do not matter and the set entry is
  // found before any file is tried.
  ASSERT_TRUE(a.LoadByName("data/anything/Strip.png", false, false));
  EXPECT_EQ(a.GetInstance(), entry);
  EXPECT_EQ(entry->GetUseCount(), 1);
  {
    UISprite b;
    ASSERT_TRUE(b.Load("STRIP", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false));
    EXPECT_EQ(entry->GetUseCount(), 2);
    // Loading the same entry again gives up the old use and takes a new one, so the count must not
    // climb to 3.
    ASSERT_TRUE(b.Load("STRIP", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false));
    EXPECT_EQ(entry->GetUseCount(), 2);
    // Switching to a file image gives the use back.
    ASSERT_TRUE(b.Load("ui/box.png", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false));
    EXPECT_EQ(entry->GetUseCount(), 1);
    // Takes a use again so that the destructor at the closing brace has one to release.
    b.Load("Strip", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  }
  EXPECT_EQ(entry->GetUseCount(), 1);
  a.Release();
  EXPECT_EQ(entry->GetUseCount(), 0);
  EXPECT_FALSE(a.HasImage());

  // A path whose title names no entry is loaded as a file.
  ASSERT_TRUE(a.LoadByName("ui/box.png", false, false));
  EXPECT_EQ(a.GetInstance(), nullptr);
}

TEST_F(UISpriteTest, SetSpritesShowTheFrameOfTheirAnimation) {
  graphics_.AddImage("ui/strip.png", 256, 64);
  SpriteSet::Instance().AddSprite(MakeSpriteDesc("Strip", "ui/strip.png", 4));
  UISprite sprite;
  ASSERT_TRUE(sprite.Load("Strip", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false));
  // The 256 × 64 strip holds four frames side by side, each 64 pixels and a quarter of the texture
  // wide. They last 0.1 s each, 0.4 s together.
  EXPECT_EQ(sprite.GetSize(), Vec2(64.0f / kW, 64.0f / kH));
  EXPECT_EQ(sprite.GetUV2(), Vec2(0.25f, 1.0f));
  EXPECT_FLOAT_EQ(sprite.GetDuration(), 0.4f);

  // UpdateFrame sets the texture corners from the time before the step and then advances. The
  // corners show frame 0 while the time of 0.15 s already belongs to frame 1.
  EXPECT_TRUE(sprite.UpdateFrame(0.15f));
  EXPECT_EQ(sprite.GetUV1(), Vec2(0.0f, 0.0f));  // the frame showing before the step
  EXPECT_EQ(sprite.GetFrameIndex(), 1);
  EXPECT_TRUE(sprite.UpdateFrame(0.15f));
  EXPECT_EQ(sprite.GetUV1(), Vec2(0.25f, 0.0f));
  EXPECT_EQ(sprite.GetFrameIndex(), 3);
  // 0.45 s is past the end. The time restarts at exactly 0 without carrying over the 0.05 s, the
  // frame counter goes up, and the result is false.
  EXPECT_FALSE(sprite.UpdateFrame(0.15f));  // wraps
  EXPECT_EQ(sprite.GetUV1(), Vec2(0.75f, 0.0f));
  EXPECT_EQ(sprite.GetAnimationTime(), 0.0f);
  EXPECT_EQ(sprite.GetFrameCounter(), 1);

  sprite.SetFrozen(true);
  sprite.SetAnimationTime(0.2f);
  // A frozen sprite ignores the step but still sets its corners from the time: 0.2 s is frame 2,
  // which starts at u = 0.5.
  EXPECT_TRUE(sprite.UpdateFrame(1.0f));
  EXPECT_EQ(sprite.GetAnimationTime(), 0.2f);
  EXPECT_EQ(sprite.GetUV1(), Vec2(0.5f, 0.0f));

  sprite.SetFrozen(false);
  sprite.SetLoop(false);
  // Without looping the time stays at the end, 0.4 s, yet the completed run is still counted.
  sprite.UpdateFrame(1.0f);
  EXPECT_FLOAT_EQ(sprite.GetAnimationTime(), 0.4f);
  EXPECT_EQ(sprite.GetFrameCounter(), 2);
}

// A frame count above 2³⁰ overflowed the wrap of the running frame.
TEST_F(UISpriteTest, AHugeFrameCountShowsTheFrameOfTheTime) {
  graphics_.AddImage("ui/strip.png", 256, 64);
  const int n = (1 << 30) + 5;
  SpriteDesc desc = MakeSpriteDesc("Huge", "ui/strip.png", n);
  // At one frame per second the frame number equals the time in seconds. Both times below are
  // exact as floats, so the expected frames are exact too.
  desc.frameRate = 1;
  SpriteSet::Instance().AddSprite(desc);
  UISprite sprite;
  ASSERT_TRUE(sprite.Load("Huge", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false));
  sprite.SetAnimationTime(1073741824.0f);  // frame 2³⁰, the count less 5
  EXPECT_EQ(sprite.GetFrameIndex(), 1 << 30);
  sprite.SetAnimationTime(2147483392.0f);  // 2³¹ − 256, beyond the count
  // One wrap is enough: 2147483392 − 1073741829 = 1073741563, which is below the count.
  EXPECT_EQ(sprite.GetFrameIndex(), 2147483392 - n);
}

TEST_F(UISpriteTest, OnDemandEntriesLoadAtTheFirstFrameUpdate) {
  graphics_.AddImage("ui/lazy.png", 32, 32);
  // Suspended before the entry is added, so neither adding it nor loading the sprite reads the
  // file.
  g_textureLoadingSuspended.bulkLoading = true;
  SpriteSet::Instance().AddSprite(MakeSpriteDesc("Lazy", "ui/lazy.png"));
  UISprite sprite;
  EXPECT_TRUE(sprite.Load("Lazy", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false));
  EXPECT_FALSE(sprite.HasImage());
  g_textureLoadingSuspended.bulkLoading = false;
  // A step of no time is enough to trigger the read, and the image is asked for just once.
  sprite.UpdateFrame(0.0f);
  EXPECT_TRUE(sprite.HasImage());
  EXPECT_EQ(graphics_.LoadRequests(), std::vector<std::string>{"ui/lazy.png"});
}

TEST_F(UISpriteTest, LocalisedSpritesReloadFromTheNewLanguage) {
  ui::UIManager::Instance().SetLanguage("German");
  // A localised entry swaps the folder of its file for the language, so ui/flag.png is read as
  // German/flag.png.
  graphics_.AddImage("German/flag.png", 32, 32);
  graphics_.AddImage("French/flag.png", 32, 32);
  SpriteDesc desc = MakeSpriteDesc("Flag", "ui/flag.png");
  desc.localised = true;
  SpriteInstance* entry = SpriteSet::Instance().AddSprite(desc);
  UISprite sprite;
  ASSERT_TRUE(sprite.Load("Flag", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false));
  EXPECT_TRUE(sprite.IsLocalised());
  ui::UIManager::Instance().SetLanguage("French");
  // The entry drops the old language's texture first. RefreshLocalised then reads by the language
  // now set, and the sprite's single use is neither lost nor doubled.
  SpriteSet::Instance().ReleaseLocalised(entry);
  EXPECT_FALSE(sprite.HasImage());
  sprite.RefreshLocalised();
  EXPECT_TRUE(sprite.HasImage());
  EXPECT_EQ(graphics_.LoadRequests().back(), "French/flag.png");
  EXPECT_EQ(entry->GetUseCount(), 1);
}

// ---------------------------------------------------------------------------------------------
// Drawing

TEST_F(UISpriteTest, InsetAppliesOnlyWithLinearFilteringAndToCroppedSetImages) {
  graphics_.AddImage("ui/set.png", 100, 50);
  graphics_.AddImage("ui/cropped.png", 100, 50);
  SpriteSet::Instance().AddSprite(MakeSpriteDesc("Whole", "ui/set.png"));
  SpriteDesc cropped = MakeSpriteDesc("Cropped", "ui/cropped.png");
  // Cropping 20 of the 100 texels leaves u from 0 to 0.8. With half a texel, 0.005, taken off at
  // both ends the drawn range is 0.005 to 0.795.
  cropped.clipX = 20;
  SpriteSet::Instance().AddSprite(cropped);
  // Linear filtering blends neighbouring texels, so an edge sampled right at a crop would pull in
  // texels from beyond it. The inset moves the edge half a texel inwards.
  struct InsetCase {
    const char* what;
    const char* name;
    bool linear;
    bool useInset;
    Box uv;
  };
  const InsetCase cases[] = {
      {"file, point filtering", "ui/box.png", false, true, {0.0f, 0.0f, 1.0f, 1.0f}},
      {"file, linear", "ui/box.png", true, true, {0.0025f, 0.005f, 0.9975f, 0.995f}},
      {"file, inset switched off", "ui/box.png", true, false, {0.0f, 0.0f, 1.0f, 1.0f}},
      {"uncropped set image", "Whole", true, true, {0.0f, 0.0f, 1.0f, 1.0f}},
      {"cropped set image", "Cropped", true, true, {0.005f, 0.01f, 0.795f, 0.99f}},
  };
  for (const InsetCase& c : cases) {
    UISprite sprite;
    ASSERT_TRUE(sprite.Load(c.name, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false)) << c.what;
    sprite.SetUseUVInset(c.useInset);
    // Set after loading, which shows that the inset is decided at the draw and not stored in the
    // sprite's corners.
    graphics_.SetLinearFiltering(c.linear);
    ASSERT_TRUE(sprite.Render()) << c.what;
    ExpectBox(UVBoundsOf(LastDraw()), c.uv, 1e-6f, c.what);
  }
}

TEST_F(UISpriteTest, FlipUExchangesTheUValuesAtDrawTime) {
  UISprite sprite;
  LoadBox(&sprite);
  sprite.SetFlipU(true);
  ASSERT_TRUE(sprite.Render());
  const Box box = BoundsOf(LastDraw());
  // u = 1, normally the right edge, must now sit at the left of the quad, with v unchanged.
  const ScreenVertex* leftTop = VertexWithUV(LastDraw(), 1.0f, 0.0f);
  ASSERT_NE(leftTop, nullptr);
  EXPECT_EQ(leftTop->x, box.left);
  EXPECT_EQ(leftTop->y, box.top);
  EXPECT_EQ(graphics_.Draws().back().texture, "ui/box.png");
  EXPECT_EQ(graphics_.Draws().back().primitiveKind, kPrimitiveTriangles);
}

TEST_F(UISpriteTest, RenderTurnedNearQuarterTurnsSkipsTheTrigonometry) {
  UISprite sprite;
  LoadBox(&sprite);
  sprite.SetSize(Vec2(0.2f, 0.1f));
  sprite.SetPosition(Vec2(0.4f, 0.3f));
  struct TurnCase {
    float angle;
    float exact;
  };
  // Angles are taken modulo a whole turn, so −89.9 counts as 270.1 and 450.2 as 90.2. Up to 0.2
  // degrees off is treated as the exact quarter turn here, while 0.3 off, tested below, is not.
  for (const TurnCase& c : {TurnCase{0.2f, 0.0f}, TurnCase{90.1f, 90.0f}, TurnCase{180.2f, 180.0f},
                            TurnCase{269.8f, 270.0f}, TurnCase{-89.9f, 270.0f},
                            TurnCase{450.2f, 90.0f}, TurnCase{359.9f, 0.0f}}) {
    for (bool topLeft : {false, true}) {
      const std::string what = std::to_string(c.angle) + (topLeft ? " top-left" : " centre");
      sprite.SetRotation(c.angle);
      ASSERT_TRUE(sprite.RenderTurned(topLeft)) << what;
      // A copy, because the next render replaces the last draw.
      const std::vector<ScreenVertex> turned = LastDraw();
      EXPECT_EQ(DistinctXs(turned), 2u) << what;  // axis-aligned: no sine or cosine involved
      sprite.SetRotation(c.exact);
      // The flag says what the position means: the top-left corner, as in RenderCentred, or the
      // centre, as in RenderRotated. Each variant is compared with the general path at the exact
      // angle.
      ASSERT_TRUE(topLeft ? sprite.RenderCentred() : sprite.RenderRotated());
      // One pixel of tolerance leaves room for the half-pixel shift of the axis-aligned path.
      ExpectSameCorners(turned, LastDraw(), 1.0f, what);
    }
  }
  sprite.SetRotation(90.3f);
  ASSERT_TRUE(sprite.RenderTurned(false));
  const std::vector<ScreenVertex> turned = LastDraw();
  EXPECT_GT(DistinctXs(turned), 2u);
  ASSERT_TRUE(sprite.RenderRotated());
  // Outside the tolerance RenderTurned must give the same vertices as RenderRotated, so no
  // difference is allowed.
  ExpectSameCorners(turned, LastDraw(), 0.0f, "90.3");
  EXPECT_EQ(sprite.GetPosition(), Vec2(0.4f, 0.3f));
}

TEST_F(UISpriteTest, RenderCentredTurnsAboutTheMiddleOfTheBox) {
  UISprite sprite;
  LoadBox(&sprite);
  sprite.SetSize(Vec2(0.2f, 0.1f));
  sprite.SetRotation(0.0f);
  ASSERT_TRUE(sprite.RenderCentred());
  // The position is the top-left corner although the quad is built about its middle, and the
  // half-pixel shift of plain quads is absent.
  ExpectBox(BoundsOf(LastDraw()), Box{0.1f * kW, 0.1f * kH, 0.3f * kW, 0.2f * kH}, 0.01f,
            "centred");
  EXPECT_EQ(sprite.GetPosition(), Vec2(0.1f, 0.1f));
}

TEST_F(UISpriteTest, RenderAboutTurnsTheCentreAboutThePivot) {
  UISprite sprite;
  LoadBox(&sprite);
  sprite.SetSize(Vec2(0.02f, 0.02f));
  sprite.SetPosition(Vec2(0.59f, 0.49f));  // centre (0.6, 0.5)
  sprite.SetRotation(90.0f);
  const Vec2 pivot(0.5f, 0.5f);
  ASSERT_TRUE(sprite.RenderAbout(pivot, false, false, 0.0f));
  // A quarter turn carries the centre 136.6 pixels right of the pivot to as far straight above it.
  const Box plain = BoundsOf(LastDraw());
  // Adding 0.5 undoes the half-pixel shift of the plain quad before its middle is compared.
  EXPECT_NEAR((plain.left + plain.right) / 2.0f + 0.5f, 0.5f * kW, 0.5f);
  // The turn happens in pixels, not in screen fractions: 0.1 of the width is 136.6 pixels, which
  // is about 0.178 of the height.
  EXPECT_NEAR((plain.top + plain.bottom) / 2.0f + 0.5f, 0.5f * kH - 0.1f * kW, 0.5f);
  EXPECT_EQ(DistinctXs(LastDraw()), 2u);

  // Centred and oriented: drawn about the turned centre, facing away from the pivot (straight up
  // is angle 0, an unturned quad).
  ASSERT_TRUE(sprite.RenderAbout(pivot, true, true, 0.0f));
  const Box oriented = BoundsOf(LastDraw());
  EXPECT_NEAR((oriented.left + oriented.right) / 2.0f, 0.5f * kW, 0.5f);
  EXPECT_NEAR((oriented.top + oriented.bottom) / 2.0f, 0.5f * kH - 0.1f * kW, 0.5f);
  // Sine and cosine may leave a little rounding in the corners, so each side can count as two
  // values. The width below shows the quad is unturned: 27.3 pixels, where a quarter turn would
  // give 15.4.
  EXPECT_LE(DistinctXs(LastDraw()), 2u + 2u);
  EXPECT_NEAR(oriented.right - oriented.left, 0.02f * kW, 0.2f);
  // Drawing about a pivot uses a changed place and angle for the draw; the sprite's own must come
  // out untouched.
  EXPECT_EQ(sprite.GetPosition(), Vec2(0.59f, 0.49f));
  EXPECT_EQ(sprite.GetRotation(), 90.0f);
}

TEST_F(UISpriteTest, ClippedDrawsCutTheQuadAndItsUVs) {
  UISprite sprite;
  LoadBox(&sprite);
  sprite.SetSize(Vec2(0.2f, 0.2f));  // (0.1, 0.1) to (0.3, 0.3)
  struct ClipCase {
    const char* what;
    Vec2 clipMin, clipMax;
    bool drawn;
    Box pixels, uv;
  };
  // The texture is cut in proportion to the quad. Clipping at 0.25 and 0.15 leaves (0.25 − 0.1) /
  // 0.2 = 0.75 of the width and (0.15 − 0.1) / 0.2 = 0.25 of the height.
  const ClipCase cases[] = {
      {"wholly left of the clip", {0.35f, 0.0f}, {1.0f, 1.0f}, false, {}, {}},
      {"wholly above the clip", {0.0f, 0.35f}, {1.0f, 1.0f}, false, {}, {}},
      {"right of the clip", {0.0f, 0.0f}, {0.05f, 1.0f}, false, {}, {}},
      {"below the clip", {0.0f, 0.0f}, {1.0f, 0.05f}, false, {}, {}},
      {"inside", {0.0f, 0.0f}, {1.0f, 1.0f}, true, Drawn(0.1f, 0.1f, 0.3f, 0.3f), {0, 0, 1, 1}},
      {"left half cut",
       {0.2f, 0.0f},
       {1.0f, 1.0f},
       true,
       Drawn(0.2f, 0.1f, 0.3f, 0.3f),
       {0.5f, 0, 1, 1}},
      {"right and bottom cut",
       {0.0f, 0.0f},
       {0.25f, 0.15f},
       true,
       Drawn(0.1f, 0.1f, 0.25f, 0.15f),
       {0, 0, 0.75f, 0.25f}},
  };
  for (const ClipCase& c : cases) {
    // Cleared for each case so that the number of draws belongs to that case alone.
    graphics_.Clear();
    EXPECT_EQ(sprite.RenderClipped(c.clipMin, c.clipMax), c.drawn) << c.what;
    ASSERT_EQ(graphics_.Draws().size(), c.drawn ? 1u : 0u) << c.what;
    if (!c.drawn) continue;
    ExpectBox(BoundsOf(LastDraw()), c.pixels, 0.01f, c.what);
    ExpectBox(UVBoundsOf(LastDraw()), c.uv, 1e-5f, c.what);
  }
}

TEST_F(UISpriteTest, AClippedSpriteOutsideButWithinItsSquareBoxDrawsNothing) {
  UISprite sprite;
  LoadBox(&sprite);
  sprite.SetSize(Vec2(0.2f, 0.05f));  // (0.1, 0.1) to (0.3, 0.15): above a clip starting at 0.2
  // A check by the longer side would put the bottom at 0.1 + 0.2 = 0.3, past the clip's top edge,
  // and let the sprite through. Its real bottom is 0.15.
  EXPECT_FALSE(sprite.RenderClipped(Vec2(0.0f, 0.2f), Vec2(1.0f, 1.0f)));
  EXPECT_TRUE(graphics_.Draws().empty());
}

TEST_F(UISpriteTest, ACutLeftEdgeIsNotSnappedToAWholePixel) {
  UISprite sprite;
  LoadBox(&sprite);
  sprite.SetSize(Vec2(0.2f, 0.2f));
  g_screen.pixelSnap = 1;
  const float clipLeft = 150.25f / kW;  // the sprite starts at 136.6
  ASSERT_TRUE(sprite.RenderClipped(Vec2(clipLeft, 0.0f), Vec2(1.0f, 1.0f)));
  // Snapping the cut edge to 150 would part it from the clip border and shift the picture against
  // its texture coordinates.
  EXPECT_NEAR(BoundsOf(LastDraw()).left, 150.25f - 0.5f, 0.01f);
  // Snapping is a global screen setting, so a clipped draw must leave it as it found it.
  EXPECT_EQ(g_screen.pixelSnap, 1);
  // Uncut, the quad snaps.
  ASSERT_TRUE(sprite.RenderClipped(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f)));
  // 136.6 rounds to 137, and the half-pixel shift gives 136.5.
  EXPECT_EQ(BoundsOf(LastDraw()).left, std::floor(0.1f * kW + 0.5f) - 0.5f);
}

TEST_F(UISpriteTest, TurnedQuadKindsDrawWholeInsteadOfClipped) {
  UISprite sprite;
  LoadBox(&sprite);
  sprite.SetSize(Vec2(0.2f, 0.2f));
  sprite.SetQuadKind(2);
  // The clip would remove the left half, but for a turned quad kind cutting is skipped and the
  // left edge stays at 136.1.
  ASSERT_TRUE(sprite.RenderClipped(Vec2(0.2f, 0.0f), Vec2(1.0f, 1.0f)));
  EXPECT_NEAR(BoundsOf(LastDraw()).left, 0.1f * kW - 0.5f, 0.01f);
  // Kind 2 puts the texture's bottom-right corner at the quad's top left, which is a half turn.
  const ScreenVertex* topLeft = VertexWithUV(LastDraw(), 1.0f, 1.0f);
  ASSERT_NE(topLeft, nullptr);
  EXPECT_NEAR(topLeft->x, 0.1f * kW - 0.5f, 0.01f);
}

TEST_F(UISpriteTest, TilingCutsTheLastColumnAndRowWithTheirUVs) {
  UISprite sprite;
  LoadBox(&sprite);
  sprite.SetSize(Vec2(0.1f, 0.1f));
  ASSERT_TRUE(sprite.RenderTiled(Vec2(0.2f, 0.3f), Vec2(0.55f, 0.45f)));
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  const std::vector<ScreenVertex>& v = LastDraw();
  // The area is 0.35 × 0.15 and a tile 0.1 × 0.1, so four columns and two rows are started, all in
  // a single draw.
  ASSERT_EQ(v.size(), 8u * 6u);  // 3.5 tiles across, 1.5 down
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 4; ++column) {
      const std::string what = "tile " + std::to_string(column) + "," + std::to_string(row);
      // Tiles are stored row by row with six vertices each, so tile (1, 1) starts at (1 × 4 + 1) ×
      // 6 = 30.
      const size_t first = static_cast<size_t>(row * 4 + column) * 6;
      const float width = column < 3 ? 0.1f : 0.05f;
      const float height = row < 1 ? 0.1f : 0.05f;
      const float left = 0.2f + 0.1f * static_cast<float>(column);
      const float top = 0.3f + 0.1f * static_cast<float>(row);
      ExpectBox(BoundsOf(v, first), Drawn(left, top, left + width, top + height), 0.01f, what);
      // Scaling by 10 turns a screen width into a share of the tile: a full 0.1 gives 1, the cut
      // 0.05 gives 0.5.
      ExpectBox(UVBoundsOf(v, first), Box{0.0f, 0.0f, width * 10.0f, height * 10.0f}, 1e-5f, what);
    }
  }
  EXPECT_EQ(sprite.GetPosition(), Vec2(0.1f, 0.1f));
  EXPECT_EQ(sprite.GetSize(), Vec2(0.1f, 0.1f));
}

TEST_F(UISpriteTest, TilingStopsBeforeTheScratchArrayIsFull) {
  UISprite sprite;
  LoadBox(&sprite);
  // The third argument replaces the sprite's size as the tile size. A full screen would take 1000
  // × 1000 tiles, six million vertices, far more than the array holds.
  ASSERT_TRUE(sprite.RenderTiled(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), Vec2(0.001f, 0.001f)));
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  const size_t count = LastDraw().size();
  // Tiling ends between tiles, never inside one, and what fits is still drawn as one successful
  // call. The lower bound shows that the array was used nearly to the end.
  EXPECT_EQ(count % 6, 0u);
  EXPECT_GT(count, 19993u);
  EXPECT_LE(count, static_cast<size_t>(kScratchVertexCount));
}

TEST_F(UISpriteTest, TilingSpecialCases) {
  UISprite sprite;
  LoadBox(&sprite);
  sprite.SetSize(Vec2(0.1f, 0.1f));
  // The area is one tile.
  ASSERT_TRUE(sprite.RenderTiled(Vec2(0.5f, 0.5f), Vec2(0.6f, 0.6f)));
  EXPECT_EQ(LastDraw().size(), 6u);
  ExpectBox(UVBoundsOf(LastDraw()), Box{0, 0, 1, 1}, 1e-5f, "one tile");
  // A tile larger than the area is drawn once, clipped to it.
  ASSERT_TRUE(sprite.RenderTiled(Vec2(0.5f, 0.5f), Vec2(0.55f, 0.525f)));
  EXPECT_EQ(LastDraw().size(), 6u);
  // The tile is 0.1 each way and the area 0.05 × 0.025, so half of u and a quarter of v remain.
  ExpectBox(UVBoundsOf(LastDraw()), Box{0, 0, 0.5f, 0.25f}, 1e-5f, "larger tile");
  // Empty areas and tiles draw nothing.
  graphics_.Clear();
  EXPECT_FALSE(sprite.RenderTiled(Vec2(0.5f, 0.5f), Vec2(0.5f, 0.9f)));
  // A tile of zero width could never fill the area, so it is refused before any column is laid.
  EXPECT_FALSE(sprite.RenderTiled(Vec2(0.5f, 0.5f), Vec2(0.9f, 0.9f), Vec2(0.0f, 0.1f)));
  EXPECT_TRUE(graphics_.Draws().empty());
}

TEST_F(UISpriteTest, BlendAndFilteringAreRestoredAfterTheDraw) {
  struct BlendCase {
    const char* what;
    bool additive, point, linearBefore;
    bool drawnAdditive, drawnLinear;
  };
  // The plain case has to stay last: the call list checked after the loop is read for that draw
  // alone.
  const BlendCase cases[] = {
      {"additive", true, false, true, true, true},
      {"point filtering", false, true, true, false, false},
      {"point filtering, already point", false, true, false, false, false},
      {"additive wins over point filtering", true, true, true, true, true},
      {"plain", false, false, true, false, true},
  };
  for (const BlendCase& c : cases) {
    UISprite sprite;
    LoadBox(&sprite);
    sprite.SetAdditive(c.additive);
    sprite.SetPointFiltering(c.point);
    graphics_.SetLinearFiltering(c.linearBefore);
    graphics_.ResetBlend();
    graphics_.Clear();
    ASSERT_TRUE(sprite.Render()) << c.what;
    EXPECT_EQ(graphics_.Draws().back().additive, c.drawnAdditive) << c.what;
    EXPECT_EQ(graphics_.Draws().back().linearFiltering, c.drawnLinear) << c.what;
    // Blending is global, so an additive draw must put the usual destination blend back for
    // whatever is drawn next.
    EXPECT_EQ(graphics_.RenderState(kRenderDestBlend), kBlendInverseSourceAlpha) << c.what;
    // Filtering returns to what it was before the draw, which is not necessarily linear.
    EXPECT_EQ(graphics_.IsLinearFiltering(), c.linearBefore) << c.what;
  }
  // A plain draw touches neither.
  for (const std::string& call : graphics_.Calls()) {
    // rfind with position 0 matches at the start of the string alone, so this tests for a prefix.
    EXPECT_EQ(call.rfind("state", 0), std::string::npos) << call;
    EXPECT_EQ(call.rfind("filter", 0), std::string::npos) << call;
  }
}

// ---------------------------------------------------------------------------------------------
// Hit tests

TEST_F(UISpriteTest, RectangleHitTestsIncludeTheEdges) {
  UISprite sprite;
  LoadBox(&sprite);
  sprite.SetPosition(Vec2(0.25f, 0.5f));
  sprite.SetSize(Vec2(0.125f, 0.25f));
  struct HitCase {
    Vec2 point;
    float tolerance;
    bool hit;
  };
  // The tolerance is a share of the size, split over both sides. With 0.5 the width of 0.125 grows
  // by 0.03125 on each side, so x runs from 0.21875 to 0.40625. These values are exact in binary,
  // so hits right on an edge can be tested.
  const HitCase cases[] = {
      {{0.25f, 0.5f}, 0.0f, true},       {{0.375f, 0.75f}, 0.0f, true},
      {{0.375f, 0.6f}, 0.0f, true},      {{0.3751f, 0.6f}, 0.0f, false},
      {{0.2499f, 0.6f}, 0.0f, false},    {{0.3f, 0.7501f}, 0.0f, false},
      {{0.3f, 0.4999f}, 0.0f, false},    {{0.21875f, 0.4375f}, 0.5f, true},
      {{0.40625f, 0.8125f}, 0.5f, true}, {{0.2187f, 0.6f}, 0.5f, false},
  };
  for (const HitCase& c : cases) {
    EXPECT_EQ(sprite.HitTestRect(c.point, false, c.tolerance), c.hit)
        << c.point.x << "," << c.point.y << " tolerance " << c.tolerance;
  }
}

TEST_F(UISpriteTest, RotatedHitTestsTurnTheRectangleAboutItsCentre) {
  UISprite sprite;
  LoadBox(&sprite);
  sprite.SetPosition(Vec2(0.5f, 0.5f));
  sprite.SetSize(Vec2(0.2f, 0.05f));
  sprite.SetRotation(90.0f);
  ASSERT_TRUE(sprite.RenderRotated());
  const Box drawn = BoundsOf(LastDraw());
  // Near the tip of the turned bar: inside what is drawn, though further from the centre than
  // half its longer side × √2 in screen units.
  const Vec2 nearTip(0.5f, 0.66f);
  ASSERT_LT(nearTip.y * kH, drawn.bottom);
  // The bar reaches 0.1 × 1366 = 136.6 pixels down from its centre, about 0.178 of the height, so
  // it ends near y = 0.678. 0.66 is inside and 0.69 outside.
  EXPECT_TRUE(sprite.HitTestRect(nearTip, true, 0.0f));
  EXPECT_FALSE(sprite.HitTestRect(Vec2(0.5f, 0.69f), true, 0.0f));
  // Turned upright, the bar is just 0.025 × 768 = 19.2 pixels to either side of its centre, and
  // this point is 82 pixels away.
  EXPECT_FALSE(sprite.HitTestRect(Vec2(0.56f, 0.5f), true, 0.0f));
  // Unrotated the position is the top-left corner.
  EXPECT_TRUE(sprite.HitTestRect(Vec2(0.56f, 0.5f), false, 0.0f));
  EXPECT_FALSE(sprite.HitTestRect(nearTip, false, 0.0f));
}

class UISpriteMaskTest : public UISpriteTest {
 protected:
  void SetUp() override {
    UISpriteTest::SetUp();
    // A single solid pixel, so a hit shows exactly which mask cell was read.
    surface_.SetSolid(5, 5);
    graphics_.AddImage("ui/mask.png", 16, 16, &surface_);
  }
  FakeSurface surface_{16, 16};
};

TEST_F(UISpriteMaskTest, MaskHitsReadTwoCellsOnWithAToleranceSearch) {
  UISprite sprite;
  ASSERT_TRUE(sprite.Load("ui/mask.png", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false));
  const Vec2 topLeft(0.5f, 0.5f);
  sprite.SetPosition(topLeft);
  // The point is a hit once the mask exists; until then the test reports a miss.
  EXPECT_FALSE(sprite.HitTestMask(PixelPoint(topLeft, 3.5f, 3.5f), false, 0.0f));  // no mask yet
  sprite.BuildMask();
  ASSERT_NE(sprite.GetMask(), nullptr);
  EXPECT_EQ(sprite.GetMask()->GetWidth(), 16);
  struct MaskCase {
    float x, y, tolerance;
    bool hit;
  };
  // A point in pixel 3 reads cell 3 + 2 = 5, the solid one, while pixel 5 reads the empty cell 7.
  // A tolerance of 0.125 searches 0.125 × 16 = 2 cells around: from pixel 1, cell 3 reaches 5, but
  // from pixel 0, cell 2 reaches only 4. Pixel 20 lies outside the sprite.
  const MaskCase cases[] = {
      {3.5f, 3.5f, 0.0f, true},     {5.5f, 5.5f, 0.0f, false},   {4.5f, 3.5f, 0.0f, false},
      {1.5f, 1.5f, 0.125f, true},   {0.5f, 0.5f, 0.125f, false}, {5.5f, 5.5f, 0.125f, true},
      {20.0f, 3.5f, 0.125f, false},
  };
  for (const MaskCase& c : cases) {
    EXPECT_EQ(sprite.HitTestMask(PixelPoint(topLeft, c.x, c.y), false, c.tolerance), c.hit)
        << c.x << "," << c.y << " tolerance " << c.tolerance;
  }
}

TEST_F(UISpriteMaskTest, RotatedMaskHitsFollowTheDrawnQuad) {
  UISprite sprite;
  ASSERT_TRUE(sprite.Load("ui/mask.png", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false));
  sprite.SetPosition(Vec2(0.5f, 0.5f));
  sprite.SetRotation(90.0f);
  sprite.BuildMask();
  ASSERT_TRUE(sprite.RenderRotated());
  // These point into the recorded draw, so nothing else may be drawn until over has been used for
  // the last time.
  const ScreenVertex* origin = VertexWithUV(LastDraw(), 0.0f, 0.0f);
  const ScreenVertex* across = VertexWithUV(LastDraw(), 1.0f, 0.0f);
  const ScreenVertex* down = VertexWithUV(LastDraw(), 0.0f, 1.0f);
  ASSERT_TRUE(origin && across && down);
  // The point over image pixel (px, py), read off the drawn quad's edges.
  auto over = [&](float px, float py) {
    const float x =
        origin->x + (across->x - origin->x) * px / 16.0f + (down->x - origin->x) * py / 16.0f;
    const float y =
        origin->y + (across->y - origin->y) * px / 16.0f + (down->y - origin->y) * py / 16.0f;
    return Vec2(x / kW, y / kH);
  };
  EXPECT_TRUE(sprite.HitTestMask(over(3.5f, 3.5f), true, 0.0f));
  EXPECT_FALSE(sprite.HitTestMask(over(5.5f, 5.5f), true, 0.0f));
  // The mirror point, 16 − 3.5 = 12.5: a mapping flipped in u would report a hit here.
  EXPECT_FALSE(sprite.HitTestMask(over(12.5f, 3.5f), true, 0.0f));
}

TEST_F(UISpriteMaskTest, MaskHitsOfAStripAddTheFrameOrigin) {
  FakeSurface stripSurface(64, 16);
  // Solid at (5, 5) of the second 16-pixel frame, which is column 21 of the strip.
  stripSurface.SetSolid(16 + 5, 5);
  graphics_.AddImage("ui/strip.png", 64, 16, &stripSurface);
  SpriteSet::Instance().AddSprite(MakeSpriteDesc("Strip", "ui/strip.png", 4));
  {
    UISprite sprite;
    ASSERT_TRUE(sprite.Load("Strip", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false));
    const Vec2 topLeft(0.5f, 0.5f);
    sprite.SetPosition(topLeft);
    sprite.BuildMask();
    ASSERT_NE(sprite.GetMask(), nullptr);
    EXPECT_FALSE(sprite.HitTestMask(PixelPoint(topLeft, 3.5f, 3.5f), false, 0.0f));  // frame 0
    sprite.SetAnimationTime(0.15f);
    // Setting the time does not move the texture corners; a step of no time brings them to frame
    // 1. The lookup then reads column 16 + 3 + 2 = 21.
    sprite.UpdateFrame(0.0f);
    EXPECT_TRUE(sprite.HitTestMask(PixelPoint(topLeft, 3.5f, 3.5f), false, 0.0f));  // frame 1
  }
  // The strip's surface is local and is destroyed before TearDown runs. The sprite therefore ends
  // with the inner block, and the set drops the entry here while the surface still exists.
  SpriteSet::Instance().Reset();
}

TEST_F(UISpriteMaskTest, MasksFollowReloadsAndRebuildWhenFlagged) {
  UISprite sprite;
  // The last argument asks for a mask to be built along with the load.
  ASSERT_TRUE(sprite.LoadByName("ui/mask.png", false, true));
  ASSERT_NE(sprite.GetMask(), nullptr);
  EXPECT_EQ(surface_.maskRequests, 1);
  ASSERT_TRUE(sprite.Load("ui/mask.png", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false));
  // A sprite that already has a mask gets a new one on loading, without another BuildMask.
  EXPECT_GE(surface_.maskRequests, 2);
  const int afterReload = surface_.maskRequests;
  // A mask that is not flagged is kept, so calling this repeatedly costs no further surface reads.
  sprite.RefreshMask();
  EXPECT_EQ(surface_.maskRequests, afterReload);
  AlphaMaskCache::Instance().MarkUsedForRebuild();
  sprite.RefreshMask();
  EXPECT_EQ(surface_.maskRequests, afterReload + 1);
  ASSERT_NE(sprite.GetMask(), nullptr);
  // Rebuilding clears the flag; otherwise each refresh would build the mask again.
  EXPECT_FALSE(sprite.GetMask()->NeedsRebuild());

  // An image without a surface has no mask.
  ASSERT_TRUE(sprite.LoadByName("ui/box.png", false, true));
  // The mask of the previous image must not survive, or hits would be tested against the wrong
  // picture.
  EXPECT_EQ(sprite.GetMask(), nullptr);
}

TEST_F(UISpriteTest, IsRotatedIgnoresWholeTurns) {
  UISprite sprite;
  // There is no tolerance here, unlike in RenderTurned: 359.9 counts as rotated although it is
  // drawn as an unturned quad.
  for (auto [angle, rotated] : std::vector<std::pair<float, bool>>{
           {0.0f, false}, {360.0f, false}, {-720.0f, false}, {0.001f, true}, {359.9f, true}}) {
    sprite.SetRotation(angle);
    EXPECT_EQ(sprite.IsRotated(), rotated) << angle;
  }
}

}  // namespace
