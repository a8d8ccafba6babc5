// The glow kinds: the factory's keywords, each kind's timing, colours and drawing on a recording
// owner, and the kinds working in the scene item's glow choice.
#include "hom/items/hom_item_glow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/frame_timer.h"
#include "core/log.h"
#include "graphics/screen.h"
#include "hom/data/item_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item_registry.h"
#include "hom/items/kinds/hom_item_vfxentry.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_items.h"
#include "tests/vfx/particle_fixture.h"
#include "ui/input/mouse_manager.h"
#include "vfx/bones/biped_instance.h"
#include "vfx/particles/particle_cache.h"

namespace {

using hom::HOMGlowBehavior;
using hom::HOMGlowFactory;
using hom::HOMItem;

// An owner that keeps every drawing call with the owner's look at the time, and hits only the
// left half of the screen.
class GlowOwner : public FakeItem {
 public:
  // A snapshot by value: a glow changes the owner's look only around its drawing call and then
  // puts it back, so the look has to be copied during the call.
  struct Call {
    std::string kind;  // "draw" or "overlay"
    Vec2 position;
    float alpha;
    float scale;
    Vec4 colour;
    float rotation;
    int snap;
  };

  explicit GlowOwner(const std::string& type = std::string(), hom::HOMRoom* room = nullptr) : FakeItem(room, type) {
    // The outline and postcat tests work out their expected numbers from this rectangle, 0.2 wide
    // and 0.1 high in screen fractions.
    SetHomeRect(Vec2(0.1f, 0.2f), Vec2(0.2f, 0.1f));
  }
  void Draw(const Vec2& position, const Vec2&, float) override { Keep("draw", position); }
  void DrawOverlay(const Vec2& position, const Vec2&, float) override { Keep("overlay", position); }
  // The cut at 0.5 lets the partfx_in test tell particles held to the item's hit area from
  // particles held only to its rectangle.
  bool HitTest(const Vec2& point) override { return point.x < 0.5f; }
  // Notes the name and still passes it on, so the item's picture changes as usual; the animate
  // test reads the notes to see both the switch and the return.
  void SetImage(const std::string& name) override {
    images.push_back(name);
    HOMItem::SetImage(name);
  }

  std::vector<Call> calls;
  std::vector<std::string> images;

 private:
  void Keep(const std::string& kind, const Vec2& position) {
    calls.push_back({kind, position, GetAlpha(), GetScale(), GetColor(), GetRotation(), g_screen.pixelSnap});
  }
};

// A video item whose clip end the test raises.
class GlowVideoOwner : public hom::HOMItemVideo {
 public:
  explicit GlowVideoOwner(hom::HOMRoom* room) : HOMItemVideo(room) {}
  // Raises the clip's end by hand, so the tests need no real video to play to its end.
  void EndClip() { OnVideoEnd(); }
};

// GetColor gives a signed number, -1 for opaque white; made unsigned, a shift by 24 leaves the
// plain alpha byte instead of copies of the sign bit.
uint32_t Argb(const HOMGlowBehavior& glow) { return static_cast<uint32_t>(glow.GetColor()); }

// The glow's colour channels as expected; its alpha within one step of the byte expected, since
// the alpha is truncated from a float that may fall a hair short.
void ExpectColour(const HOMGlowBehavior& glow, uint32_t expected) {
  // At intensity 0.6 the alpha is 0.6 × 255 = 153 (0x99), but a float just under that truncates to
  // 152. The tolerance covers this one step; the colour channels must match exactly.
  const uint32_t colour = Argb(glow);
  EXPECT_EQ(colour & 0xFFFFFFu, expected & 0xFFFFFFu) << std::hex << colour;
  EXPECT_NEAR(static_cast<double>(colour >> 24), static_cast<double>(expected >> 24), 1.0) << std::hex << colour;
}

// Glow tests run in the particle fixture (recording renderer at 1366 × 768, "spark.png", seeded
// random numbers, a fresh folder) with a frame timer on a fake clock that the test steps.
class HOMItemGlowTest : public Part2DTest {
 protected:
  // With smoothing at zero the timer's time follows the fake clock step by step, so the pulse of
  // the default glow can be computed exactly.
  void SetUp() override {
    Part2DTest::SetUp();
    timer_.SetSmoothing(0.0f);
    HOMGlowBehavior::UseFrameTimer(&timer_);
  }
  // The frame timer and the registry are reached through static calls and outlast the test. The
  // timer is a member of this fixture, so the glows must let go of it here, and items listed as
  // glowing must not linger for the next test.
  void TearDown() override {
    HOMGlowBehavior::UseFrameTimer(nullptr);
    hom::HOMItemRegistry::Instance().Reset();
    Part2DTest::TearDown();
  }

  // One frame of the timer, dt seconds long (at most the timer's cap of 0.1 s).
  void Tick(double dt) {
    // Glows have two sources of time: the timer stepped here, which drives the default glow's
    // pulse, and the dt handed to Update. Tests move them separately to change one without the
    // other.
    clock_.now += dt;
    timer_.Update();
  }
  // The glow keeps working on the owner it is given, so tests declare the owner first and it is
  // destroyed last.
  std::unique_ptr<HOMGlowBehavior> Make(const std::string& keyword, HOMItem& owner) {
    return HOMGlowFactory::Instance().Create(keyword, &owner);
  }
  template <typename Kind>
  static Kind& As(std::unique_ptr<HOMGlowBehavior>& glow) {
    // Gives access to the state of the concrete kind while the unique_ptr keeps the ownership; the
    // reference is good only as long as that glow lives.
    Kind* kind = dynamic_cast<Kind*>(glow.get());
    EXPECT_NE(kind, nullptr) << glow->GetName();
    return *kind;
  }

  // The timer is built on the clock, so the clock has to be declared first.
  FakeClock clock_{0.0};
  FrameTimer timer_{clock_};
};

TEST_F(HOMItemGlowTest, TheFactoryKnowsTheKeywordsInOrderIgnoresCaseAndFallsBackToDefault) {
  const std::vector<std::string> expected = {
      "default",     "glow",        "highlight",   "highlight_s", "highlight_f", "colorize_r",  "colorize_g",
      "colorize_b",  "colorize_r2", "colorize_g2", "colorize_y",  "spectral",    "spectral_r",  "spectral_g",
      "spectral_b",  "float",       "sprite",      "postcat",     "animate",     "throb",       "partfx",
      "partfx_in",   "spec_glow",   "spec_glow_r", "spec_glow_g", "spec_glow_b", "spec_glow_c", "spec_glow_m",
      "spec_glow_y", "outline",     "button",      "bobbing",     "video",       "jiggle_click", "none"};
  // The comparison covers order as well as content, so a newly registered keyword must be added to
  // the list above at its own place.
  EXPECT_EQ(HOMGlowFactory::Instance().GetKeywords(), expected);

  GlowOwner owner;
  auto fast = Make("HIGHLIGHT_F", owner);
  EXPECT_EQ(As<hom::HOMItemGlowHighlight>(fast).GetSpeed(), 20.0f);
  // The name stays as the caller wrote it; only the lookup ignores case.
  EXPECT_EQ(fast->GetName(), "HIGHLIGHT_F");

  auto halo = Make("glow[0.5]", owner);
  EXPECT_EQ(halo->GetName(), "glow");
  EXPECT_EQ(halo->GetParams(), "0.5");

  // The fallback drops the parameters too: the 3 of "sparkle[3]" was meant for another kind and
  // must not become the default glow's peak alpha.
  for (const char* unknown : {"sparkle[3]", "", "[x]"}) {
    auto fallback = Make(unknown, owner);
    EXPECT_EQ(fallback->GetName(), "default") << unknown;
    EXPECT_EQ(fallback->GetParams(), "") << unknown;
    EXPECT_NE(dynamic_cast<hom::HOMItemGlowDefault*>(fallback.get()), nullptr) << unknown;
  }
  auto none = Make("none", owner);
  const HOMGlowBehavior& plain = *none;
  // typeid on a reference gives the dynamic type, so this proves "none" is the base class itself;
  // a dynamic_cast to the base would succeed for the other kinds as well.
  EXPECT_TRUE(typeid(plain) == typeid(HOMGlowBehavior));
}

// OnHoverDraw raises the intensity and Update lowers it, so the glow lasts as long as the item is
// drawn hovered and needs no Stop to fade.
TEST_F(HOMItemGlowTest, TheDefaultGlowRisesWhileDrawnGlowingFadesInATenthAndPulses) {
  GlowOwner owner;
  auto glow = Make("glow", owner);
  auto& halo = As<hom::HOMItemGlowDefault>(glow);
  glow->Start();
  // Net 10 per second while pulsed every frame: 0.5 after five frames of 0.01 s.
  for (int frame = 0; frame < 5; ++frame) {
    Tick(0.01);
    glow->OnHoverDraw();
    glow->Update(0.01f);
  }
  EXPECT_NEAR(halo.GetIntensity(), 0.5f, 1e-4f);
  // Five ticks put the timer at 0.05 s, where the pulse factor is sin(3 × 0.05) × 0.25 + 1, about
  // 1.037; 0.5 × 255 × 1.037 gives 132.
  EXPECT_NEAR(static_cast<double>(Argb(*glow) >> 24), std::floor(0.5 * 255.0 * (std::sin(0.15) * 0.25 + 1.0)), 1.0);
  // At π/6 s the pulse peaks: 1.25 times the intensity.
  const double peakTime = std::acos(-1.0) / 6.0;
  // The remaining 0.474 s is split into five steps of about 0.095 s to stay under the timer's cap
  // of 0.1 s. Update is not called, so the intensity stays 0.5 and the alpha becomes 0.5 × 1.25 ×
  // 255 = 159.
  for (int frame = 0; frame < 5; ++frame) Tick((peakTime - 0.05) / 5.0);
  EXPECT_NEAR(static_cast<double>(Argb(*glow) >> 24), 159.0, 1.0);
  EXPECT_EQ(Argb(*glow) & 0xFFFFFFu, 0xFFFFFFu);

  // Stop leaves it running; it fades out by itself within 0.1 s and more.
  glow->Stop();
  EXPECT_TRUE(glow->IsRunning());
  glow->Update(0.03f);
  EXPECT_TRUE(glow->IsRunning());
  glow->Update(0.03f);
  EXPECT_FALSE(glow->IsRunning());

  // The peak alpha of the params halves the colour's alpha.
  auto half = Make("glow[0.5]", owner);
  // Both glows are raised in the same timer frame, so they share pulse and intensity, and only the
  // peak alpha can make them differ.
  for (HOMGlowBehavior* g : {glow.get(), half.get()}) {
    g->Start();
    g->OnHoverDraw();
  }
  const double full = Argb(*glow) >> 24;
  // Guards the comparison below, which two nearly invisible glows would pass as well.
  EXPECT_GT(full, 100.0);
  EXPECT_NEAR(static_cast<double>(Argb(*half) >> 24), full / 2.0, 1.0);
}

TEST_F(HOMItemGlowTest, AForcedOwnerKeepsTheDefaultGlowRunningAfterItFaded) {
  GlowOwner owner;
  owner.SetGlowing(true, hom::GlowListing::kUnlisted, hom::GlowActions::kKeep, std::string());
  auto glow = Make("default", owner);
  glow->Start();
  Tick(0.01);
  glow->OnHoverDraw();
  // Half a second is several times the fade of a tenth, so an owner that is not forced would have
  // lost its glow here.
  glow->Update(0.5f);
  EXPECT_TRUE(glow->IsRunning());
}

TEST_F(HOMItemGlowTest, TheSpecGlowBouncesBetweenATenthAndNineTenthsAndCrossFades) {
  GlowOwner owner;
  auto glow = Make("spec_glow_c", owner);
  auto& steady = As<hom::HOMItemGlowSpec>(glow);
  EXPECT_FLOAT_EQ(steady.GetPhase(), 0.9f);
  glow->Update(0.2f);
  EXPECT_NEAR(steady.GetPhase(), 0.6f, 1e-5f);
  ExpectColour(*glow, 0x9900FFFFu);
  glow->Update(0.4f);
  // 0.4 s would take the phase from 0.6 to 0.0. It is held at 0.1 and turned round, and the
  // overshoot is not reflected, so the next 0.2 s end at 0.4.
  EXPECT_FLOAT_EQ(steady.GetPhase(), 0.1f);
  glow->Update(0.2f);
  EXPECT_NEAR(steady.GetPhase(), 0.4f, 1e-5f);

  owner.SetAlpha(0.8f);
  EXPECT_TRUE(glow->DrawInstead(Vec2(), Vec2(), 1.0f));
  ASSERT_EQ(owner.calls.size(), 1u);
  // The item is drawn at 1 minus the phase, 1 - 0.4 = 0.6, which takes the place of the owner's
  // own 0.8 instead of multiplying it. The owner must have its 0.8 back afterwards.
  EXPECT_NEAR(owner.calls[0].alpha, 0.6f, 1e-5f);
  EXPECT_FLOAT_EQ(owner.GetAlpha(), 0.8f);

  const struct {
    const char* keyword;
    uint32_t colour;  // at phase 0.6
  } tints[] = {{"spec_glow", 0x99FFFFFFu},   {"spec_glow_r", 0x99FF0000u}, {"spec_glow_g", 0x9900FF00u},
               {"spec_glow_b", 0x990000FFu}, {"spec_glow_m", 0x99FF00FFu}, {"spec_glow_y", 0x99FFFF00u}};
  for (const auto& tint : tints) {
    // A fresh glow for each tint starts again at 0.9, so the same 0.2 s always lands on phase 0.6.
    auto other = Make(tint.keyword, owner);
    other->Update(0.2f);
    SCOPED_TRACE(tint.keyword);
    ExpectColour(*other, tint.colour);
  }
}

// Intensity changes by the speed per second both ways, so times divided by the speed give the same
// values for the three kinds. At half intensity the alpha is 127.5, truncated to 0x7F.
TEST_F(HOMItemGlowTest, AStoppedHighlightFadesOutOverOneOverItsSpeed) {
  const struct {
    const char* keyword;
    float speed;
  } cases[] = {{"highlight_s", 2.0f}, {"highlight", 4.0f}, {"highlight_f", 20.0f}};
  GlowOwner owner;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keyword);
    auto glow = Make(c.keyword, owner);
    auto& highlight = As<hom::HOMItemGlowHighlight>(glow);
    glow->Start();
    glow->Update(0.5f / c.speed);
    EXPECT_FLOAT_EQ(highlight.GetIntensity(), 0.5f);
    ExpectColour(*glow, 0x7FFFFFFFu);
    // Far longer than the rise needs, to show that the intensity stops at 1; an unlimited value
    // would make the fade below last too long.
    glow->Update(1.0f);
    EXPECT_FLOAT_EQ(highlight.GetIntensity(), 1.0f);
    glow->Stop();
    // Nine tenths of the fade leave 0.1, so the glow still runs; the next 0.11 takes it below zero
    // and ends it.
    glow->Update(0.9f / c.speed);
    EXPECT_TRUE(glow->IsRunning());
    glow->Update(0.11f / c.speed);
    EXPECT_FALSE(glow->IsRunning());
  }
}

// A full second saturates the intensity, so the alpha byte shows each tint's own peak: 0x66 is 102
// of 255, or 0.4, for colorize_r2, while most tints reach 0xFF.
TEST_F(HOMItemGlowTest, ColorizeAndSpectralTintTheirCopyAndSpectralFadesTheItemOut) {
  const struct {
    const char* keyword;
    uint32_t colour;  // at full intensity
  } cases[] = {{"colorize_r", 0xFFFF0000u},  {"colorize_g", 0xFF00FF00u},  {"colorize_b", 0xFF0000FFu},
               {"colorize_r2", 0x66F93859u}, {"colorize_g2", 0xB266E511u}, {"colorize_y", 0xFFFFFF00u},
               {"spectral", 0xFFFFFFFFu},    {"spectral_r", 0xFFFF0000u},  {"spectral_g", 0xFF00FF00u},
               {"spectral_b", 0xFF0000FFu}};
  GlowOwner owner;
  for (const auto& c : cases) {
    auto glow = Make(c.keyword, owner);
    glow->Start();
    glow->Update(1.0f);
    SCOPED_TRACE(c.keyword);
    ExpectColour(*glow, c.colour);
  }

  auto glow = Make("spectral_b", owner);
  glow->Start();
  // 0.025 s raises the intensity to 0.25, and the item itself is drawn with the remaining 0.75.
  glow->Update(0.025f);
  EXPECT_TRUE(glow->DrawInstead(Vec2(), Vec2(), 1.0f));
  ASSERT_EQ(owner.calls.size(), 1u);
  EXPECT_NEAR(owner.calls[0].alpha, 0.75f, 1e-5f);
  glow->Update(1.0f);
  owner.calls.clear();
  // At full intensity only the blue additive copy remains.
  EXPECT_TRUE(glow->DrawInstead(Vec2(), Vec2(), 1.0f));
  // At an item alpha of zero the owner's Draw is skipped altogether, yet DrawInstead still returns
  // true so that the item does not draw itself.
  EXPECT_TRUE(owner.calls.empty());
}

// The lift rises by 4 per second, so 0.125 s gives 0.5, and it moves the item up and left by 5
// pixels at full height. Half the height is 2.5 pixels, turned into screen fractions separately
// for width and height.
TEST_F(HOMItemGlowTest, FloatLiftsTheItemOverItsShadowAndGivesWayOnlyWhenNearlyDown) {
  GlowOwner owner;
  owner.SetColor(Vec4(0.5f, 0.5f, 0.5f, 1.0f));
  auto glow = Make("float", owner);
  auto& lift = As<hom::HOMItemGlowFloat>(glow);
  Vec2 extent;
  // Before Start there is no lift and therefore no extent to report.
  EXPECT_FALSE(glow->GetExtent(&extent));
  glow->Start();
  glow->Update(0.125f);
  EXPECT_FLOAT_EQ(lift.GetIntensity(), 0.5f);
  ASSERT_TRUE(glow->GetExtent(&extent));
  EXPECT_NEAR(extent.x, -2.5f / 1366.0f, 1e-7f);
  EXPECT_NEAR(extent.y, -2.5f / 768.0f, 1e-7f);
  EXPECT_FALSE(glow->IsAdditive());

  const Vec2 at(0.3f, 0.4f);
  // The two calls share the work: DrawInstead puts the black, slightly larger shadow at the item's
  // place through Draw, and DrawAfter puts the item on top, shifted, through DrawOverlay.
  EXPECT_TRUE(glow->DrawInstead(at, Vec2(), 1.0f));
  EXPECT_TRUE(glow->DrawAfter(at, Vec2(), 1.0f));
  ASSERT_EQ(owner.calls.size(), 2u);
  const GlowOwner::Call& shadow = owner.calls[0];
  EXPECT_EQ(shadow.kind, "draw");
  EXPECT_FLOAT_EQ(shadow.alpha, 0.375f);
  EXPECT_FLOAT_EQ(shadow.scale, 1.025f);
  EXPECT_EQ(shadow.colour.x + shadow.colour.y + shadow.colour.z, 0.0f);
  const GlowOwner::Call& lifted = owner.calls[1];
  EXPECT_EQ(lifted.kind, "overlay");
  EXPECT_NEAR(lifted.position.x, 0.3f - 2.5f / 1366.0f, 1e-6f);
  EXPECT_NEAR(lifted.position.y, 0.4f - 2.5f / 768.0f, 1e-6f);
  EXPECT_FLOAT_EQ(lifted.colour.x, 0.5f);
  // Listed as glowing, the lifted item shows in white.
  hom::HOMItemRegistry::Instance().SetGlowing(&owner, true);
  // This adds to owner.calls, which may move its storage, so shadow and lifted must not be read
  // from here on; the new call is taken from back().
  glow->DrawAfter(at, Vec2(), 1.0f);
  EXPECT_FLOAT_EQ(owner.calls.back().colour.x, 1.0f);
  // White and the scale are borrowed for the drawing only; the owner's grey and its scale of 1 are
  // back once the call returns.
  EXPECT_FLOAT_EQ(owner.GetColor().x, 0.5f);
  EXPECT_FLOAT_EQ(owner.GetScale(), 1.0f);

  glow->Stop();
  // The fall is about twice as fast as the rise, near 8 per second: 0.05 s leaves 0.1, too high to
  // hand over. Another 0.01 s leaves 0.02, below the limit of 0.05, although the glow still runs
  // until the next step takes it to zero.
  glow->Update(0.05f);
  EXPECT_FALSE(glow->CanHandOverTo(nullptr));
  glow->Update(0.01f);
  EXPECT_TRUE(glow->CanHandOverTo(nullptr));
  EXPECT_TRUE(glow->CanTakeOverFrom(nullptr));
  EXPECT_TRUE(glow->IsRunning());
  glow->Update(0.01f);
  EXPECT_FALSE(glow->IsRunning());
}

// The phase moves by 3 per second and is held at both ends: 0.3 s from 0.3 would give 1.2 but
// stops at 1, and from 0.7 it stops at 0 before rising again.
TEST_F(HOMItemGlowTest, ThrobSwellsByATenthSnappingOnlyAtRest) {
  // Pixel snapping is a global of the screen that the glow changes around its drawing, so the
  // value from before is kept to check that it comes back.
  const uint8_t snap = g_screen.pixelSnap;
  GlowOwner owner;
  auto glow = Make("throb", owner);
  auto& throb = As<hom::HOMItemGlowThrob>(glow);
  glow->Start();
  const struct {
    float dt;
    float phase;
  } steps[] = {{0.0f, 0.0f}, {0.1f, 0.3f}, {0.3f, 1.0f}, {0.1f, 0.7f}, {0.3f, 0.0f}, {0.1f, 0.3f}};
  for (const auto& step : steps) {
    glow->Update(step.dt);
    EXPECT_NEAR(throb.GetPhase(), step.phase, 1e-5f);
    owner.calls.clear();
    EXPECT_TRUE(glow->DrawInstead(Vec2(), Vec2(), 1.0f));
    ASSERT_EQ(owner.calls.size(), 1u);
    EXPECT_NEAR(owner.calls[0].scale, 1.0f + 0.1f * step.phase, 1e-5f);
    // Snapping while the item grows in fractions of a pixel would make it jump, so it is on only
    // at phase 0, where the size is the item's own.
    EXPECT_EQ(owner.calls[0].snap, step.phase == 0.0f ? 1 : 0) << step.phase;
    EXPECT_EQ(throb.CanHandOverTo(nullptr), step.phase < 0.05f);
  }
  EXPECT_EQ(g_screen.pixelSnap, snap);
  EXPECT_TRUE(glow->DrawAfter(Vec2(), Vec2(), 1.0f));
  // The count is still the one from the last DrawInstead, so DrawAfter has returned true without
  // drawing a second copy.
  EXPECT_EQ(owner.calls.size(), 1u);
}

// The parameters are amplitude in pixels and speed, 8 and 1 unless given. One cycle lasts 1 s at
// speed 1, so the top of the swing is at 0.25 s, and with "[4,2]" it is 4 pixels at 0.125 s.
TEST_F(HOMItemGlowTest, BobbingSwingsByItsAmplitudeAndRestsAtTheEndsAndMiddleOfACycle) {
  GlowOwner owner;
  auto plain = Make("bobbing", owner);
  auto quick = Make("bobbing[4,2]", owner);
  plain->Start();
  quick->Start();
  plain->Update(0.25f);
  quick->Update(0.125f);
  auto& slow = As<hom::HOMItemGlowBobbing>(plain);
  EXPECT_NEAR(slow.GetOffset(), 8.0f / 768.0f, 1e-6f);
  EXPECT_NEAR(As<hom::HOMItemGlowBobbing>(quick).GetOffset(), 4.0f / 768.0f, 1e-6f);

  EXPECT_TRUE(plain->DrawInstead(Vec2(0.1f, 0.2f), Vec2(), 1.0f));
  ASSERT_EQ(owner.calls.size(), 1u);
  EXPECT_NEAR(owner.calls[0].position.y, 0.2f + 8.0f / 768.0f, 1e-6f);

  auto rest = Make("bobbing", owner);
  rest->Start();
  auto& bob = As<hom::HOMItemGlowBobbing>(rest);
  const struct {
    float dt;
    bool atRest;
  } steps[] = {{0.0f, true}, {0.25f, false}, {0.25f, true}, {0.2f, false}, {0.4f, true}, {0.1f, false}, {0.885f, true}};
  // A glow that has only just started is already at rest, so it can give way before its first
  // update.
  EXPECT_TRUE(bob.IsAtRest());
  for (const auto& step : steps) {
    rest->Update(step.dt);
    // After 0.25, 0.25 and 0.2 s the cycle is at 0.7; the step of 0.4 s jumps past its end at 1.0
    // and still counts as rest. Without that, a long frame could skip the moment another glow is
    // waiting for.
    EXPECT_EQ(bob.IsAtRest(), step.atRest) << step.dt;
    EXPECT_EQ(rest->CanHandOverTo(nullptr), step.atRest);
  }
}

TEST_F(HOMItemGlowTest, OutlineDrawsABlackCopyEightPixelsLargerUnderTheItem) {
  GlowOwner owner;
  auto glow = Make("outline", owner);
  glow->Start();
  // 0.1 of 768 pixels grows by 8 more than 0.2 of 1366 does.
  const float factor = (8.0f / 768.0f + 0.1f) / 0.1f;
  // The height decides: (8 / 768 + 0.1) / 0.1 is about 1.104, while the width would need only
  // about 1.029. One factor scales both sides, so the larger one is used.
  EXPECT_NEAR(As<hom::HOMItemGlowOutline>(glow).GetScaleFactor(), factor, 1e-5f);
  EXPECT_TRUE(glow->DrawInstead(Vec2(), Vec2(), 1.0f));
  EXPECT_TRUE(glow->DrawAfter(Vec2(), Vec2(), 1.0f));
  ASSERT_EQ(owner.calls.size(), 2u);
  EXPECT_NEAR(owner.calls[0].scale, factor, 1e-5f);
  EXPECT_EQ(owner.calls[0].colour.x, 0.0f);
  EXPECT_EQ(owner.calls[1].kind, "draw");
  // The item's own copy must show the scale and colour from before the black one, or it would come
  // out large and black too.
  EXPECT_FLOAT_EQ(owner.calls[1].scale, 1.0f);
  EXPECT_FLOAT_EQ(owner.calls[1].colour.x, 1.0f);
}

// The parameter multiplies the fixed angles, and they replace the rotation instead of adding to
// it: the first is 2 × -8.289704, about -16.58, whatever the item had. The 12 degrees are
// remembered at the click and return as the last step.
TEST_F(HOMItemGlowTest, AJiggleStepsThroughItsAnglesAtMostEveryPointFifteenSecondsAndRestoresTheRotation) {
  GlowOwner owner("sprite");
  owner.SetRotation(12.0f, hom::RotationTarget::kItem);
  auto glow = Make("jiggle_click[2]", owner);
  auto& jiggle = As<hom::HOMItemGlowJiggle>(glow);
  glow->OnUse();
  EXPECT_TRUE(jiggle.IsJiggling());
  std::vector<float> seen = {12.0f};
  float lastChange = 0.0f;
  float time = 0.0f;
  for (int frame = 0; frame < 14; ++frame) {
    // A second click while it jiggles starts nothing.
    if (frame == 4) glow->OnUse();
    // Frames of 0.06 s do not divide 0.15 evenly, so a change can come only on the third frame, at
    // 0.18 s. Fourteen frames, 0.84 s, leave room for the three angles and the return.
    glow->Update(0.06f);
    time += 0.06f;
    // An exact comparison is enough, as the rotation stays untouched between two steps of the
    // jiggle.
    if (owner.GetRotation() != seen.back()) {
      EXPECT_GE(time - lastChange, 0.15f - 1e-4f);
      seen.push_back(owner.GetRotation());
      lastChange = time;
    }
  }
  const std::vector<float> expected = {12.0f, 2.0f * -8.289704f, 2.0f * 8.859031f, 2.0f * -11.346674f, 12.0f};
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-4f) << i;
  EXPECT_FALSE(glow->IsRunning());
  EXPECT_FALSE(jiggle.IsJiggling());
}

TEST_F(HOMItemGlowTest, AJiggleCutShortByAnotherGlowPutsTheRotationBack) {
  GlowOwner owner("sprite");
  auto glow = Make("jiggle_click", owner);
  glow->OnUse();
  // Longer than the first 0.15 s, so the item is already turned when the other glow takes over;
  // the check after it makes sure there is something to restore.
  glow->Update(0.2f);
  ASSERT_NE(owner.GetRotation(), 0.0f);
  glow->HandOver();
  EXPECT_EQ(owner.GetRotation(), 0.0f);
  EXPECT_FALSE(glow->IsRunning());
  // A jiggle that was cut short must not leave its state behind, or later clicks would be ignored
  // as if it were still going on.
  glow->OnUse();
  EXPECT_TRUE(As<hom::HOMItemGlowJiggle>(glow).IsJiggling());
}

// Animate works on a biped, video on a video item and the jiggle on a sprite; "box" is none of
// these. The glow still has to follow Start and Stop, because the item's glow choice relies on the
// running flag.
TEST_F(HOMItemGlowTest, KindsForAnotherOwnerTypeOnlySwitchTheirRunningFlag) {
  for (const char* keyword : {"animate[walk]", "video[other.ogv]", "jiggle_click"}) {
    SCOPED_TRACE(keyword);
    GlowOwner owner("box");
    owner.SetRotation(5.0f, hom::RotationTarget::kItem);
    auto glow = Make(keyword, owner);
    glow->Start();
    EXPECT_TRUE(glow->IsRunning());
    glow->Update(1.0f);
    glow->OnUse();
    glow->Stop();
    glow->HandOver();
    EXPECT_FALSE(glow->IsRunning());
    EXPECT_TRUE(owner.images.empty());
    EXPECT_EQ(owner.GetRotation(), 5.0f);
    EXPECT_TRUE(owner.calls.empty());
  }
}

TEST_F(HOMItemGlowTest, AnimateSwitchesABipedToItsAnimationAndBack) {
  GlowOwner owner("biped");
  BipedInstance biped;
  // The biped is found through the owner's effect object, so it must outlive the glow, which is
  // declared after it.
  owner.effectObject = &biped;
  auto glow = Make("animate[wave]", owner);
  glow->Start();
  glow->Stop();
  // The first name comes from the parameter at Start, the second is the biped's own animation, set
  // again at Stop.
  EXPECT_EQ(owner.images, (std::vector<std::string>{"wave", biped.GetAnimationName()}));
  EXPECT_TRUE(glow->DrawAfter(Vec2(), Vec2(), 1.0f));
}

TEST_F(HOMItemGlowTest, PostcatNamesItsVariantAfterTheOwnersPicture) {
  const struct {
    const char* picture;
    bool plain;
    const char* variant;
    bool variantPlain;
  } cases[] = {{"rooms/hall/door.png", false, "rooms/hall/door_open.png", false},
               {"door", true, "door_open", true},
               {"rooms/hall/door", false, "rooms/hall/door_open", true}};
  // The suffix goes before the extension. The flag is read and written: the last row enters with
  // false, but a path without an extension makes its variant plain.
  for (const auto& c : cases) {
    // VariantName writes to the flag, so it gets a copy; the table of cases is const.
    bool plain = c.plain;
    EXPECT_EQ(hom::HOMItemGlowPostcat::VariantName(c.picture, "_open", &plain), c.variant);
    EXPECT_EQ(plain, c.variantPlain) << c.picture;
  }
}

TEST_F(HOMItemGlowTest, PostcatLoadsTheVariantCutToTheItemAndWarnsWithoutASuffix) {
  // The picture has to be there before Make, because the glow loads its variant when it is
  // created, not at Start.
  graphics_.AddImage("pics/door_open.png", 683, 384);
  GlowOwner owner("sprite");
  owner.SetName("door");
  GlowOwner door("sprite");
  door.SetImage("pics/door.png");
  auto glow = Make("postcat[_open]", door);
  auto& postcat = As<hom::HOMItemGlowPostcat>(glow);
  ASSERT_TRUE(postcat.GetPicture().HasImage());
  EXPECT_EQ(postcat.GetPicture().GetFileName(), "pics/door_open.png");
  // 0.2 × 0.1 of the screen is 273.2 × 76.8 pixels of the 683 × 384 picture.
  EXPECT_NEAR(postcat.GetPicture().GetUV2().x, 0.2f * 1366.0f / 683.0f, 1e-5f);
  // The far corner is the item's size in pixels over the picture's: 273.2 / 683 = 0.4 across and
  // 76.8 / 384 = 0.2 down. The variant is cut to the item and not squeezed into it.
  EXPECT_NEAR(postcat.GetPicture().GetUV2().y, 0.1f * 768.0f / 384.0f, 1e-5f);

  log_.Clear();
  auto bare = Make("postcat", owner);
  const std::string expected = "Error! Glowfx 'postcat' has empty param for item door !!";
  bool logged = false;
  for (const LogCapture::Line& line : log_.Lines()) {
    if (line.text.find(expected) != std::string::npos) logged = line.level == MSG_BADDATA;
  }
  EXPECT_TRUE(logged);
}

// Both calls return true even without a picture, so the item is not drawn in its place; the item
// vanishes instead of showing its ordinary look.
TEST_F(HOMItemGlowTest, PictureGlowsWhosePictureDidNotLoadHideTheItemAndDrawNothing) {
  GlowOwner owner;
  for (const char* keyword : {"sprite[pics/missing.png]", "button[pics/up.png,pics/down.png]", "postcat[_x]"}) {
    SCOPED_TRACE(keyword);
    auto glow = Make(keyword, owner);
    glow->Start();
    graphics_.Clear();
    EXPECT_TRUE(glow->DrawInstead(Vec2(), Vec2(), 1.0f));
    EXPECT_TRUE(glow->DrawAfter(Vec2(), Vec2(), 1.0f));
    EXPECT_TRUE(graphics_.Draws().empty());
    EXPECT_TRUE(owner.calls.empty());
  }
}

TEST_F(HOMItemGlowTest, AButtonShowsItsPressedPictureWhileTheLeftButtonIsDown) {
  graphics_.AddImage("pics/up.png", 64, 64);
  graphics_.AddImage("pics/down.png", 64, 64);
  GlowOwner owner;
  // A semicolon with spaces around it separates the pictures as well as the comma does, and the
  // spaces do not become part of the file names.
  auto glow = Make("button[pics/up.png ; pics/down.png]", owner);
  glow->Start();
  input::MouseManager& mouse = input::MouseManager::Instance();
  const struct {
    bool down;
    const char* texture;
  } cases[] = {{false, "pics/up.png"}, {true, "pics/down.png"}};
  for (const auto& c : cases) {
    if (c.down) mouse.ButtonDown(0, 0);
    graphics_.Clear();
    glow->DrawAfter(owner.GetPosition(hom::Placement::kAbsolute), Vec2(), 1.0f);
    ASSERT_EQ(graphics_.Draws().size(), 1u);
    EXPECT_EQ(graphics_.Draws()[0].texture, c.texture);
  }
  // The mouse manager is one instance for the whole program, so a button left down would still be
  // pressed in later tests.
  mouse.ButtonUp(0, 0);
}

TEST_F(HOMItemGlowTest, ParticlesInsideStayWithinTheOwnerAndTheSystemGoesBackToTheCache) {
  // With no speed and a life of one second, particles stay where they were born and are all still
  // there after 0.05 s, so their positions show where the glow let them appear.
  dir_.Write("effects/glitter.p2d",
             "Part2D = { { Image = 'spark.png', MaxC = 40, Lifespan = { 1, 1 }, MaxSpeed = { 0, 0 } } }");
  part2d::Part2DCache& cache = part2d::Part2DCache::Instance();
  GlowOwner owner;
  // The owner spans 0.4 to 0.6 across; it hits only left of 0.5.
  owner.SetHomeRect(Vec2(0.4f, 0.4f), Vec2(0.2f, 0.2f));
  {
    auto inside = Make("partfx_in[glitter]", owner);
    auto loose = Make("partfx[glitter]", owner);
    for (HOMGlowBehavior* glow : {inside.get(), loose.get()}) {
      glow->Start();
      glow->Update(0.05f);
    }
    // Counts the live particles on one side of 0.5, where the owner's hit test ends. The loop
    // covers the whole capacity, so empty slots must be skipped through alive.
    auto live = [](HOMGlowBehavior* glow, bool left) {
      part2d::Part2DGroup& group = *dynamic_cast<hom::HOMItemGlowParticles*>(glow)->GetSystem()->GetGroup(0);
      int count = 0;
      for (int i = 0; i < group.GetCapacity(); ++i) {
        const part2d::Part2DParticle& p = group.GetParticle(i);
        if (p.alive && (p.position.x < 0.5f) == left) ++count;
      }
      return count;
    };
    EXPECT_GT(live(inside.get(), true), 0);
    EXPECT_EQ(live(inside.get(), false), 0);
    // The counter-check: the same system without the hit test does fill the right half, so the
    // zero above comes from partfx_in and not from the effect file.
    EXPECT_GT(live(loose.get(), false), 0);
    EXPECT_TRUE(inside->DrawAfter(Vec2(), Vec2(), 1.0f));
    EXPECT_FALSE(graphics_.Draws().empty());

    inside->Stop();
    inside->Update(0.05f);
    EXPECT_FALSE(inside->IsRunning());
    // A stopped glow keeps its system for the next Start; the systems return to the cache only
    // when the glows are destroyed at the end of this block, which gives the 2 below.
    EXPECT_EQ(cache.GetFreeCount("effects/glitter.p2d"), 0);
  }
  EXPECT_EQ(cache.GetFreeCount("effects/glitter.p2d"), 2);

  // Without its file the glow has no system and runs from start to stop.
  auto missing = Make("partfx[absent]", owner);
  EXPECT_EQ(As<hom::HOMItemGlowParticles>(missing).GetSystem(), nullptr);
  missing->Start();
  missing->Update(1.0f);
  EXPECT_TRUE(missing->IsRunning());
  // With no particles left to wait for, Stop ends the glow at once, with no further Update.
  missing->Stop();
  EXPECT_FALSE(missing->IsRunning());
}

// ---- the glows in the item's drawing and choice ----

constexpr const char* kGlowTestItems = R"({
  { Name = "lamp", IsVisible = true, IsActive = true, IsGlowing = true, GlowFX = "float", SelectedFX = "highlight" },
  { Name = "vase", IsVisible = true, IsActive = true, IsGlowing = true, GlowFX = "none" },
  { Name = "statue", IsVisible = true, IsActive = true, IsGlowing = true, GlowFX = "jiggle_click" },
})";

// Items here take their glows from the table: "lamp" has a selected glow besides its float, "vase"
// uses the plain "none", and "statue" jiggles on a click.
class HOMItemGlowChoiceTest : public HOMItemGlowTest {
 protected:
  void SetUp() override {
    HOMItemGlowTest::SetUp();
    table_ = WriteAndReadTable<hom::ItemData>(dir_, kGlowTestItems);
    HOMItem::UseItemTable(table_.get());
    room_.SetPixelSize(1366, 768);
  }
  void TearDown() override {
    // The items go first, while the table and the room they were made with still exist; the base
    // class then clears the registry.
    items_.clear();
    HOMItem::UseItemTable(nullptr);
    HOMItemGlowTest::TearDown();
  }
  // Hides the base fixture's Make, so tests of this class that need a single glow ask the factory
  // directly. The returned reference stays valid as items_ grows, since the items live on the
  // heap.
  GlowOwner& Make(const std::string& name, const std::string& type = std::string()) {
    items_.push_back(std::make_unique<GlowOwner>(type, &room_));
    GlowOwner& item = *items_.back();
    item.Init(name, "", 100, 100, 200, 100, 5, "");
    return item;
  }

  hom::HOMSysOpt options_;
  RecordingItemStore store_;
  std::unique_ptr<hom::ItemData> table_;
  hom::HOMRoom room_;
  std::vector<std::unique_ptr<GlowOwner>> items_;
};

TEST_F(HOMItemGlowChoiceTest, TheSelectedGlowWaitsUntilTheFloatHasSettled) {
  GlowOwner& lamp = Make("lamp");
  hom::HOMGlowBehavior* floating = lamp.GetDefaultGlow();
  auto* lift = dynamic_cast<hom::HOMItemGlowFloat*>(floating);
  ASSERT_NE(lift, nullptr);
  room_.SetPointerItem(0, &lamp);
  // Half a second is twice what the float needs, so it is fully up before the selection changes.
  for (int frame = 0; frame < 5; ++frame) lamp.UpdateGlow(0.1f);
  EXPECT_EQ(lamp.GetCurrentGlow(), floating);
  EXPECT_NEAR(lift->GetIntensity(), 1.0f, 1e-5f);

  // Listing the lamp makes the selected glow the wanted one, but the float stays current until its
  // CanHandOverTo agrees.
  hom::HOMItemRegistry::Instance().SetGlowing(&lamp, true);
  float intensity = lift->GetIntensity();
  // The bound of 100 frames ends the loop if the change never comes. The float has to sink in each
  // frame, since a lift that stayed up would block the selected glow for good.
  for (int frame = 0; frame < 100 && lamp.GetCurrentGlow() == floating; ++frame) {
    ASSERT_LT(lift->GetIntensity(), intensity + 1e-6f);
    intensity = lift->GetIntensity();
    lamp.UpdateGlow(0.02f);
  }
  EXPECT_LT(lift->GetIntensity(), 0.05f);
  EXPECT_EQ(lamp.GetCurrentGlow(), lamp.GetSelectedGlow());
  EXPECT_TRUE(lamp.GetSelectedGlow()->IsRunning());
  room_.SetPointerItem(0, nullptr);
}

TEST_F(HOMItemGlowChoiceTest, TheItemDrawsAroundItsRealGlows) {
  GlowOwner& lamp = Make("lamp");
  GlowOwner& vase = Make("vase");
  room_.SetPointerItem(0, &lamp);
  // The float is at half its height after 0.125 s, so both the shadow and the lifted copy are
  // drawn.
  lamp.UpdateGlow(0.125f);
  lamp.Render(Vec2(), 1.0f);
  // The float's shadow instead of the item, then the lifted item through the overlay pass.
  ASSERT_EQ(lamp.calls.size(), 2u);
  EXPECT_EQ(lamp.calls[0].kind, "draw");
  EXPECT_FLOAT_EQ(lamp.calls[0].colour.x, 0.0f);
  EXPECT_EQ(lamp.calls[1].kind, "overlay");

  // "none" lets the item draw and its overlay pass draw it once more.
  room_.SetPointerItem(0, &vase);
  vase.UpdateGlow(0.1f);
  vase.Render(Vec2(), 1.0f);
  ASSERT_EQ(vase.calls.size(), 2u);
  EXPECT_EQ(vase.calls[0].kind, "draw");
  EXPECT_EQ(vase.calls[1].kind, "overlay");
  EXPECT_TRUE(vase.GetCurrentGlow()->IsAdditive());
  // -1 is 0xFFFFFFFF, opaque white: the additive overlay adds the item's own picture without a
  // tint.
  EXPECT_EQ(vase.GetCurrentGlow()->GetColor(), -1);
  room_.SetPointerItem(0, nullptr);
}

TEST_F(HOMItemGlowChoiceTest, TwoClicksWithinTheJiggleRunOneJiggle) {
  GlowOwner& statue = Make("statue", "sprite");
  statue.OnUse(Vec2());
  std::vector<float> rotations;
  for (int frame = 0; frame < 12; ++frame) {
    // Frame 5 falls at about 0.3 s, in the middle of the jiggle; a restart would add angles and
    // push the count above five.
    if (frame == 5) statue.OnUse(Vec2());
    statue.Update(0.06f);
    if (rotations.empty() || rotations.back() != statue.GetRotation()) rotations.push_back(statue.GetRotation());
  }
  // At rest, three angles of the jiggle, at rest again.
  EXPECT_EQ(rotations.size(), 5u);
  EXPECT_EQ(statue.GetRotation(), 0.0f);
}

TEST_F(HOMItemGlowChoiceTest, TheVideoGlowPlaysItsClipAndReturnsAndOutlivesNoOwner) {
  // A pointer and not a local, because the last step destroys the item while its glow is still
  // listening to it.
  auto owner = std::make_unique<GlowVideoOwner>(&room_);
  owner->Init("screen", "", 0, 0, 100, 100, 5, "own.ogv");
  auto glow = HOMGlowFactory::Instance().Create("video[other.ogv]", owner.get());
  glow->Start();
  EXPECT_EQ(owner->GetEntryName(), "other.ogv");
  owner->EndClip();
  // The end of the clip alone does not end the glow; it takes Stop, which gives the item its own
  // clip back.
  EXPECT_TRUE(glow->IsRunning());
  glow->Stop();
  EXPECT_EQ(owner->GetEntryName(), "own.ogv");
  EXPECT_FALSE(glow->IsRunning());
  EXPECT_TRUE(glow->DrawAfter(Vec2(), Vec2(), 1.0f));

  // A named glow dropped while the item lives stops listening; a listening glow dying with its
  // item touches nothing of the item's gone video part.
  glow->Start();
  // The glow is dropped while running, so its destructor has to unregister it; otherwise the
  // EndClip that follows would call into a destroyed glow.
  glow.reset();
  owner->EndClip();
  owner->SetGlowing(true, hom::GlowListing::kUnlisted, hom::GlowActions::kKeep, "video[third.ogv]");
  owner->UpdateGlow(0.1f);
  ASSERT_TRUE(owner->GetCurrentGlow()->IsRunning());
  // Here the item owns the running glow, which dies in the base part's destructor, after the video
  // part is gone, so it must not try to unregister there.
  owner.reset();
}

}  // namespace
