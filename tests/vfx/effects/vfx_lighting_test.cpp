// The light map (lights drawn into a target cleared to the ambient grey, culled off screen,
// flickering, multiplied over the scene) and the two light scenes built on it and on the alpha
// grid, with the automatic choice between them.
#include "vfx/effects/vfx_lighting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/frame_timer.h"
#include "core/random.h"
#include "graphics/graphics.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/log_capture.h"
#include "tests/support/quad_bounds.h"
#include "tests/support/recording_graphics.h"
#include "vfx/effects/vfx_lightscene.h"
#include "vfx/run_state.h"

namespace {

using vfx::LightingScene;
using vfx::VFXLightScene;

// On the 1000 × 500 screen "glow.png" (100 × 50 pixels) is 0.1 × 0.1 of the screen.
constexpr float kGlowSide = 0.1f;

// The tests draw through a recording graphics object on a 1000 × 500 screen, with a fake pool that
// lends target_ whenever the code under test asks for a render target. Pool and target write into
// the same calls_ list, so acquiring, clearing, beginning, ending and binding can be compared as
// one ordered sequence, while quads and render states are read from graphics_.
class LightingTest : public ::testing::Test {
 protected:
  // The lent picture is slightly larger than the screen, which the composite test sees as texture
  // coordinates ending below 1. The raw pool pointer is kept before the move, because lastAcquire
  // is read through it after graphics_ has taken ownership.
  LightingTest() {
    graphics_.AddImage("glow.png", 100, 50);
    target_.Create(1024, 512, 32);
    auto pool = std::make_unique<FakeImageCachePool>(&calls_);
    pool_ = pool.get();
    pool_->lent = &target_;
    graphics_.SetImageCachePool(std::move(pool));
  }
  ~LightingTest() override {
    // The pool points at calls_ and target_, but graphics_ is declared before them and so is
    // destroyed after them. Handing the pool back here ends its use while both still exist.
    graphics_.SetImageCachePool(nullptr);
    // The reset also forgets the automatic choice of light scene, which would otherwise carry over
    // into the next test.
    vfx::ResetVfxState();
  }

  // The pixel width of each light drawn.
  std::vector<float> DrawnWidths() const {
    // Quads are measured by their bounding box in pixels. A culled light adds no entry, so front()
    // may be used on the result only when a light was drawn.
    std::vector<float> widths;
    for (const RecordingGraphics::Draw& draw : graphics_.Draws()) {
      const QuadBox box = QuadBoundsOf(draw.vertices, 0, false);
      widths.push_back(box.right - box.left);
    }
    return widths;
  }

  RecordingGraphics graphics_{1000, 500};
  LogCapture log_;
  // Declared before target_, whose initialiser takes its address.
  std::vector<std::string> calls_;
  RecordingImageCache target_{&calls_};
  FakeImageCachePool* pool_ = nullptr;
};

// --- the light map -------------------------------------------------------------------------------

TEST_F(LightingTest, InitTakesATargetClearedToBlackAndLightsTakeTheirSpriteSize) {
  LightingScene scene;
  // The values before Init: a depth of 8 stands until Init asks for another, here 16.
  EXPECT_EQ(scene.GetAmbient(), 0xFF090909u);
  EXPECT_EQ(scene.GetWidth(), 1024);
  EXPECT_EQ(scene.GetDepth(), 8);
  scene.Init(1024, 512, 16);
  // The pool's note starts with the size, and the text after the first space names the caller.
  // Cutting at that space compares the size alone.
  EXPECT_EQ(pool_->lastAcquire.substr(0, pool_->lastAcquire.find(' ')), "1024x512x16");
  EXPECT_NE(pool_->lastAcquire.find("vfx::LightingScene::Init"), std::string::npos);
  // Init clears to opaque black and not to the ambient grey, which is first used when the lights
  // are rendered.
  EXPECT_EQ(calls_, (std::vector<std::string>{"Acquire", "clear FF000000"}));

  LightingScene::LIGHT* light = scene.AddLight("glow.png", Vec2(0.5f, 0.5f), 0xFF204080u);
  // The size is the sprite's share of the screen: 100 / 1000 and 50 / 500 both give 0.1.
  EXPECT_NEAR(light->size.x, kGlowSide, 1e-6f);
  EXPECT_NEAR(light->size.y, kGlowSide, 1e-6f);
  EXPECT_EQ(light->colour, 0xFF204080u);
  EXPECT_TRUE(light->enabled);
  EXPECT_GE(light->flickerPhase, 0.0f);
  EXPECT_LE(light->flickerPhase, 20.0f);
  // A sprite that does not load still yields a light, with size zero. The caller gets a valid
  // pointer, and rendering leaves the light out.
  LightingScene::LIGHT* missing = scene.AddLight("missing.png", Vec2(0.5f, 0.5f), 0xFFFFFFFFu);
  EXPECT_EQ(missing->size, Vec2(0.0f, 0.0f));

  LightingScene other;
  LightingScene::LIGHT* foreign = other.AddLight("glow.png", Vec2(0.0f, 0.0f), 0xFFFFFFFFu);
  // A light owned by another scene is not found in this one, so both of this scene's lights stay.
  scene.RemoveLight(foreign);
  EXPECT_EQ(scene.GetLights().size(), 2u);
  // The scene owns its lights, so the pointer must not be used after this call.
  scene.RemoveLight(light);
  ASSERT_EQ(scene.GetLights().size(), 1u);
  EXPECT_EQ(scene.GetLights().front().get(), missing);
}

TEST_F(LightingTest, OnlyEnabledLightsOnScreenAreDrawnIntoTheAmbientMap) {
  LightingScene scene;
  scene.Init(1024, 512, 16);
  scene.SetAmbient(0xFF101010u);
  struct Case {
    const char* what;
    const char* sprite;
    Vec2 position;
    bool enabled;
    bool drawn;
  };
  // Culling goes by the light's edges, not its centre. With a half width of 0.05, a centre at
  // -0.04 still reaches 0.01 into the screen, while one at 1.06 begins at 1.01 and is left out.
  const Case cases[] = {
      {"centre", "glow.png", Vec2(0.5f, 0.5f), true, true},
      {"half off the left edge", "glow.png", Vec2(-0.04f, 0.5f), true, true},
      {"off the right edge", "glow.png", Vec2(1.06f, 0.5f), true, false},
      {"below the screen", "glow.png", Vec2(0.5f, 1.2f), true, false},
      {"switched off", "glow.png", Vec2(0.5f, 0.5f), false, false},
      {"a sprite that did not load", "missing.png", Vec2(0.5f, 0.5f), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LightingScene::LIGHT* light = scene.AddLight(c.sprite, c.position, 0xFFFFFFFFu);
    light->enabled = c.enabled;
    calls_.clear();
    graphics_.Clear();
    scene.RenderLights(Vec2(0.0f, 0.0f), 1.0f);
    EXPECT_EQ(graphics_.Draws().size(), c.drawn ? 1u : 0u);
    // The map is begun, cleared and ended even when its one light is culled or switched off, so no
    // light of an earlier frame remains in it.
    EXPECT_EQ(calls_, (std::vector<std::string>{"begin", "clear FF101010", "end"}));
    // Normal alpha blending without alpha test for the lights, alpha test back on after.
    const std::vector<std::string>& states = graphics_.Calls();
    // These three calls must follow one another directly, but other calls may come before or after
    // them.
    const std::vector<std::string> expected = {"state 6 7", "state 7 8", "state 1 0"};
    EXPECT_TRUE(std::search(states.begin(), states.end(), expected.begin(), expected.end()) != states.end());
    EXPECT_EQ(graphics_.RenderState(kRenderAlphaTest), 1);
    // Removing the light keeps the cases apart, so the draw count concerns one light, and it
    // leaves the scene empty for the check after the loop.
    scene.RemoveLight(light);
  }

  // With no light the map is not redrawn.
  calls_.clear();
  scene.RenderLights(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(calls_.empty());
}

TEST_F(LightingTest, AFlickeringLightSwellsWithTheSineOfItsSeededPhase) {
  // The second generator repeats the seeded sequence, so its first number is the phase the light
  // gets. This holds only while AddLight is the first to draw from the seeded generator and uses
  // the same range of 0 to 20.
  vfx::LightingRandom().Seed(7);
  Random same(7);
  const float phase = same.RangeFloat(0.0f, 20.0f);
  LightingScene scene;
  scene.Init(1024, 512, 16);
  LightingScene::LIGHT* light = scene.AddLight("glow.png", Vec2(0.3f, 0.3f), 0x80FFFFFFu);
  EXPECT_FLOAT_EQ(light->flickerPhase, phase);
  light->scale = 1.5f;
  light->intensity = 0.5f;
  light->flicker = true;
  light->flickerSpeed = 2.0f;
  light->flickerAmount = 0.5f;
  scene.RenderLights(Vec2(0.0f, 0.0f), 2.0f);
  // The expected width uses the timer's value read after the render, so the time must not advance
  // between the two.
  const float time = FrameTimer::Instance().GetTotalTime();
  // The sine changes the sprite's own size by at most half, then the render scale 2 and the
  // light's scale 1.5 apply. The width thus lies between 150 and 450 pixels around a middle of
  // 300.
  const float width = (kGlowSide + kGlowSide * std::sin((time + phase) * 2.0f) * 0.5f) * 2.0f * 1.5f;
  ASSERT_EQ(DrawnWidths().size(), 1u);
  EXPECT_NEAR(DrawnWidths().front(), width * 1000.0f, 0.05f);
  // The colour's alpha times the intensity: 128 × 0.5.
  EXPECT_EQ(graphics_.Draws().front().vertices.front().colour >> 24, 64u);

  // Without flicker, speed, amount and phase no longer count: 0.1 × 2 × 1.5 of 1000 pixels is 300.
  light->flicker = false;
  graphics_.Clear();
  scene.RenderLights(Vec2(0.0f, 0.0f), 2.0f);
  EXPECT_NEAR(DrawnWidths().front(), kGlowSide * 3.0f * 1000.0f, 0.05f);
}

TEST_F(LightingTest, TheCompositeMultipliesTheSceneByTheMapWithOneHalfGreyQuad) {
  LightingScene scene;
  scene.Composite();
  EXPECT_TRUE(graphics_.Draws().empty()) << "drawn without target";
  target_.boundImage = nullptr;
  scene.Init(1024, 512, 16);
  // Dropping what Init recorded lets the complete lists of calls be compared below.
  graphics_.Clear();
  calls_.clear();
  scene.Composite();
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  const RecordingGraphics::Draw& draw = graphics_.Draws().front();
  EXPECT_EQ(draw.vertices.front().colour, 0x80808080u);
  ExpectQuadBox(QuadBoundsOf(draw.vertices, 0, false), -0.5f, -0.5f, 999.5f, 499.5f, 0.01f);
  const QuadBox uv = QuadBoundsOf(draw.vertices, 0, true);
  // The screen covers 1000 × 500 texels of the 1024 × 512 map, so one texel falls on one pixel and
  // the map is not stretched.
  EXPECT_FLOAT_EQ(uv.right, 1000.0f / 1024.0f);
  EXPECT_FLOAT_EQ(uv.bottom, 500.0f / 512.0f);
  EXPECT_EQ(calls_, (std::vector<std::string>{"bind 0"}));
  // The list is compared whole, so an additional state change fails too. Its second half puts the
  // texture stage back, returns to the blending the lights use and turns the alpha test on again.
  EXPECT_EQ(graphics_.Calls(),
            (std::vector<std::string>{"stage 0 4 2", "state 6 9", "state 7 5", "state 1 0", "stage 0 4 0",
                                      "state 6 7", "state 7 8", "state 1 1"}));
}

TEST_F(LightingTest, WithoutPoolTheMapIsNeitherDrawnNorComposited) {
  graphics_.SetImageCachePool(nullptr);
  LightingScene scene;
  scene.Init(1024, 512, 16);
  scene.AddLight("glow.png", Vec2(0.5f, 0.5f), 0xFFFFFFFFu);
  scene.RenderLights(Vec2(0.0f, 0.0f), 1.0f);
  scene.Composite();
  // Init without a pool leaves the target null, and both RenderLights and Composite have to accept
  // that without drawing.
  EXPECT_EQ(scene.GetTarget(), nullptr);
  EXPECT_TRUE(graphics_.Draws().empty());
}

// --- light scenes --------------------------------------------------------------------------------

TEST_F(LightingTest, CreateMakesTheKindAskedForAndDecidesTheAutomaticOneOnce) {
  struct Case {
    int kind;
    bool alphaGrid;
  };
  // Kinds outside the known range, such as 3 and -1, must still produce a scene. The loop runs
  // while the pool is set, and it is here that the automatic choice is made which the next step
  // expects to stand.
  const Case cases[] = {{0, false}, {1, true}, {2, false}, {3, false}, {-1, false}};
  for (const Case& c : cases) {
    const std::unique_ptr<VFXLightScene> scene = VFXLightScene::Create(c.kind);
    // typeid reports the dynamic type when given an object of a polymorphic class, so the pointer
    // is first resolved to a reference.
    const VFXLightScene& made = *scene;
    EXPECT_EQ(typeid(made) == typeid(vfx::VFXLightSceneAlphaGrid), c.alphaGrid) << c.kind;
  }
  // The choice made with a pool stands after the pool went ...
  graphics_.SetImageCachePool(nullptr);
  std::unique_ptr<VFXLightScene> kept = VFXLightScene::Create(VFXLightScene::kAutomaticKind);
  const VFXLightScene& keptScene = *kept;
  EXPECT_EQ(typeid(keptScene), typeid(vfx::VFXLightSceneDefault));
  // ... until the run's reset: without render targets the alpha grid is chosen.
  vfx::ResetVfxState();
  std::unique_ptr<VFXLightScene> chosen = VFXLightScene::Create(VFXLightScene::kAutomaticKind);
  const VFXLightScene& chosenScene = *chosen;
  EXPECT_EQ(typeid(chosenScene), typeid(vfx::VFXLightSceneAlphaGrid));
}

TEST_F(LightingTest, TheDefaultSceneTurnsDarknessIntoAmbientGreyAndLightIntensity) {
  vfx::VFXLightSceneDefault scene;
  scene.Init("");
  EXPECT_EQ(pool_->lastAcquire.substr(0, pool_->lastAcquire.find(' ')), "1024x512x16");
  vfx::VFXLightObj* first = scene.AddLight("glow.png", Vec2(0.5f, 0.5f), 0xFFFFFFFFu);
  vfx::VFXLightObj* second = scene.AddLight("glow.png", Vec2(0.2f, 0.5f), 0xFFFFFFFFu);
  ASSERT_NE(first, nullptr);
  scene.SetDarkness(0.5f);
  scene.Update(0.1f);
  // Half darkness leaves 255 × 0.5 = 127.5, cut to 127 (0x7F) in the three colour channels, with
  // alpha kept at FF.
  EXPECT_EQ(scene.GetLighting().GetAmbient(), 0xFF7F7F7Fu);
  for (const auto& light : scene.GetLighting().GetLights()) EXPECT_FLOAT_EQ(light->intensity, 0.5f);
  // The lights are drawn into the map by Update, before the scene has been rendered at all.
  EXPECT_EQ(graphics_.Draws().size(), 2u);

  // Handles move, scale and switch their light; the map follows the origin of the last render.
  first->SetPosition(Vec2(0.7f, 0.6f));
  first->SetScale(2.0f);
  second->SetEnabled(false);
  // The handle's general interface does not expose the light, so the cast reaches the entry in the
  // light map that the handle changes.
  const LightingScene::LIGHT* light = static_cast<vfx::VFXLightObjDefault*>(first)->GetLight();
  EXPECT_EQ(light->position, Vec2(0.7f, 0.6f));
  EXPECT_FLOAT_EQ(light->scale, 2.0f);
  // Render stores the origin that the next Update draws with. The record is cleared in between to
  // drop what Render itself drew.
  scene.Render(Vec2(0.5f, 0.0f), 1.0f);
  graphics_.Clear();
  scene.Update(0.1f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  const QuadBox box = QuadBoundsOf(graphics_.Draws().front().vertices, 0, false);
  // The first light stands at (0.7 - 0.5) × 1000 = 200 pixels, less the half-pixel shift of the
  // quads.
  EXPECT_NEAR((box.left + box.right) * 0.5f, 200.0f - 0.5f, 0.05f);

  // Removing a handle also removes its light from the map, so both lists shrink together.
  scene.RemoveLight(second);
  EXPECT_EQ(scene.GetLights().size(), 1u);
  EXPECT_EQ(scene.GetLighting().GetLights().size(), 1u);
}

TEST_F(LightingTest, AlphaGridLightsCutZonesThatMoveOnTheNextRender) {
  vfx::VFXLightSceneAlphaGrid scene;
  graphics_.AddImage("ui_img/black_bg.png", 16, 16);
  scene.Init("");
  EXPECT_EQ(scene.GetGrid().GetColumns(), 51u);
  // Unlike the light map, which keeps a light of size zero, the alpha grid refuses a light without
  // a loaded sprite. It returns null and leaves neither zone nor handle behind.
  EXPECT_EQ(scene.AddLight("", Vec2(0.5f, 0.5f), 0xFFFFFFFFu), nullptr);
  EXPECT_EQ(scene.AddLight("missing.png", Vec2(0.5f, 0.5f), 0xFFFFFFFFu), nullptr);
  EXPECT_TRUE(scene.GetGrid().GetZones().empty());
  EXPECT_TRUE(scene.GetLights().empty());

  vfx::VFXLightObj* light = scene.AddLight("glow.png", Vec2(0.3f, 0.5f), 0xFF000000u);
  ASSERT_NE(light, nullptr);
  const vfx::VFXAlphaGrid::ALPHA_ZONE* zone = scene.GetGrid().GetZones().front().get();
  // The radius is a quarter of width plus height, half the average side: (0.1 + 0.1) × 0.25 =
  // 0.05.
  EXPECT_FLOAT_EQ(zone->radius, (kGlowSide + kGlowSide) * 0.25f);
  EXPECT_FLOAT_EQ(zone->inner, 0.5f);

  scene.SetDarkness(0.75f);
  scene.Update(0.1f);
  scene.Render(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  // A copy is needed, because the next render adds to the list of draws and may move its elements.
  const std::vector<ScreenVertex> before = graphics_.Draws().back().vertices;
  EXPECT_EQ(graphics_.Draws().back().texture, "ui_img/black_bg.png");
  // The backdrop's alpha is the darkness away from the light.
  EXPECT_EQ(before.front().colour >> 24, 191u);
  // Rendering has worked the zones into the grid and cleared the mark.
  EXPECT_FALSE(scene.GetGrid().IsDirty());

  // Moving the light only marks the grid. The vertex colours are computed anew in the following
  // render.
  light->SetPosition(Vec2(0.7f, 0.5f));
  EXPECT_TRUE(scene.GetGrid().IsDirty());
  scene.Render(Vec2(0.0f, 0.0f), 1.0f);
  const std::vector<ScreenVertex>& after = graphics_.Draws().back().vertices;
  ASSERT_EQ(after.size(), before.size());
  bool changed = false;
  for (size_t i = 0; i < after.size(); ++i) changed = changed || after[i].colour != before[i].colour;
  EXPECT_TRUE(changed);

  // Removal marks the grid as well, so the next render can close the hole the light had cut.
  scene.RemoveLight(light);
  EXPECT_TRUE(scene.GetGrid().GetZones().empty());
  EXPECT_TRUE(scene.GetGrid().IsDirty());
}

}  // namespace
