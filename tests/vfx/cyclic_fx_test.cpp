/*
 * Steps particle effects by hand and checks their state and the draws they record. Tick takes the
 * particles in turn and offers dead ones to the respawn callback, Update moves and ages the living
 * and notes how many there were, and Render relies on that count, so a particle needs an Update
 * between its revival and its first drawing. Respawns and Revive bring particles to life, and the
 * fixture supplies the images and resets the shared effect state around each test. The last tests
 * read the colour curves directly, without drawing.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/graphics.h"
#include "graphics/vertex.h"
#include "tests/support/quad_bounds.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/sprite_fixtures.h"
#include "ui/sprite_set.h"
#include "vfx/cyclic_fx.h"
#include "vfx/run_state.h"
#include "vfx/effects/vfx_snow.h"

namespace {

using vfx::CyclicFX;
using vfx::CyclicParticle;
using vfx::VFXSnowPart;

// Positions and sizes are fractions of the screen, so a 32-pixel image is 32 ÷ 1366, about 0.023,
// wide.
constexpr float kCyclicScreenWidth = 1366.0f;
constexpr float kCyclicScreenHeight = 768.0f;

// Alpha sits at shift 24, red at 16, green at 8 and blue at 0.
int Channel(uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFFu); }

// The indices of the particles handed to the respawn callback, in order; each is made to live
// for `life` seconds at the origin.
struct Respawns {
  std::vector<int> indices;
  float life = 1.0f;

  static void Callback(CyclicParticle* particle, CyclicFX* effect, void* data) {
    auto* self = static_cast<Respawns*>(data);
    // The index is the distance from particle 0, which works because the particles lie next to
    // each other in memory.
    self->indices.push_back(static_cast<int>(particle - &effect->GetParticle(0)));
    // Both values are needed: progress is measured from the remaining time against the duration,
    // and equal values start a life at progress 0.
    particle->lifeCounter.duration = self->life;
    particle->lifeCounter.remaining = self->life;
  }
};

// Makes particle i alive for a second at the position, unmoving.
void Revive(CyclicFX* fx, int i, Vec2 position) {
  // Velocity, spin and rotation keep whatever they held, so tests that need motion set them
  // separately.
  CyclicParticle& p = fx->GetParticle(i);
  p.position = position;
  p.lifeCounter.duration = 1.0f;
  p.lifeCounter.remaining = 1.0f;
}

// Cyclic effects with a recording renderer, a 32 × 32 "flake.png" and a 4-frame (10 per second)
// sprite-set sprite "flake_anim".
class CyclicFXTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The effect state and the sprite set are shared by the whole process, so leftovers of an
    // earlier test are cleared before anything is registered.
    vfx::ResetVfxState();
    graphics_.AddImage("flake.png", 32, 32);
    graphics_.AddImage("anim.png", 256, 64);
    // Four frames across 256 pixels are 64 wide each, a quarter of the texture in u.
    ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc("flake_anim", "anim.png", 4));
  }
  void TearDown() override { vfx::ResetVfxState(); }

  RecordingGraphics graphics_;
};

// ---------------------------------------------------------------------------------------------
// Respawning

TEST_F(CyclicFXTest, EveryParticleIsLookedAtOncePerCycleInTurn) {
  // Ten particles share a cycle of one second, so each turn takes 0.1 s. A tick of 0.35 s gives
  // three turns and carries 0.05 s over.
  CyclicFX fx(10);
  Respawns seen;
  fx.SetRespawnCallback(&Respawns::Callback, &seen);
  fx.Tick(0.35f);
  EXPECT_EQ(seen.indices, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(fx.GetNextIndex(), 3);
  EXPECT_NEAR(fx.GetRespawnTime(), 0.05f, 1e-6f);
  fx.Tick(0.8f);  // 0.85 s: eight more looks, wrapping round to the live ones
  // The eight turns are 3 to 9 and then 0 again. Particle 0 is still alive because Tick does not
  // age anything, so it is passed over without a callback.
  EXPECT_EQ(seen.indices, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(fx.GetNextIndex(), 1);  // 0 was looked at again, still alive
}

// Ten particles in 0.0005 s would mean 0.00005 s a turn, and about seven looks in this tick.
// Raised to 0.0001 s, the period gives three.
TEST_F(CyclicFXTest, TheLookPeriodIsAtLeastATenThousandthOfASecond) {
  CyclicFX fx(10);
  Respawns seen;
  fx.SetRespawnCallback(&Respawns::Callback, &seen);
  fx.SetCycle(0.0005f);  // 0.00005 per particle
  fx.Tick(0.00035f);
  EXPECT_EQ(seen.indices.size(), 3u);
}

TEST_F(CyclicFXTest, WithoutACallbackOrParticlesNothingIsReborn) {
  CyclicFX fx(4);
  fx.Tick(0.6f);
  fx.Update(0.1f);
  EXPECT_EQ(fx.GetLiveCount(), 0);
  EXPECT_EQ(fx.GetNextIndex(), 2);  // the turns still go round, 0.25 s each
  // With no particles there is no period to divide the cycle into; the tick must leave the respawn
  // time at 0 and not store up the second.
  CyclicFX none(0);
  Respawns seen;
  none.SetRespawnCallback(&Respawns::Callback, &seen);
  none.Tick(1.0f);
  none.Update(1.0f);
  none.Render(Vec2(), 1.0f);
  EXPECT_TRUE(seen.indices.empty());
  EXPECT_EQ(none.GetRespawnTime(), 0.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
}

// ---------------------------------------------------------------------------------------------
// Motion

TEST_F(CyclicFXTest, LiveParticlesFallSpinAndAge) {
  CyclicFX fx(3);
  fx.SetGravity(2.0f);
  CyclicParticle& p = fx.GetParticle(1);
  Revive(&fx, 1, Vec2(0.5f, 0.5f));
  p.velocity = Vec2(0.1f, -0.2f);
  p.spin = 90.0f;
  // Velocity becomes −0.2 + 2 × 0.5 = 0.8, and the move then adds 0.8 × 0.5 to reach 0.9. Moving
  // before applying gravity would end at 0.4 instead.
  fx.Update(0.5f);
  EXPECT_EQ(fx.GetLiveCount(), 1);
  EXPECT_NEAR(p.velocity.y, 0.8f, 1e-6f);  // gravity first, then the move
  EXPECT_NEAR(p.position.x, 0.55f, 1e-6f);
  EXPECT_NEAR(p.position.y, 0.9f, 1e-6f);
  EXPECT_NEAR(p.rotation, 45.0f, 1e-5f);
  EXPECT_NEAR(p.lifeCounter.remaining, 0.5f, 1e-6f);
  EXPECT_EQ(fx.GetParticle(0).position.x, 0.0f);  // dead ones stay put
}

TEST_F(CyclicFXTest, AParticleWhoseLifeRunsOutStillCountsForThatFrameButIsNotDrawn) {
  CyclicFX fx(2);
  fx.SetImage("flake.png");
  Revive(&fx, 0, Vec2(0.2f, 0.2f));
  Revive(&fx, 1, Vec2(0.6f, 0.6f));
  // Less than the coming step of 0.1 s. Update counts the particle as living before ageing it, so
  // the count is 2 although one is dead afterwards. Render checks each particle again and draws a
  // single quad of six vertices.
  fx.GetParticle(1).lifeCounter.remaining = 0.05f;
  fx.Update(0.1f);
  EXPECT_EQ(fx.GetLiveCount(), 2);
  EXPECT_FALSE(fx.GetParticle(1).IsAlive());
  fx.Render(Vec2(), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  EXPECT_EQ(graphics_.Draws()[0].vertices.size(), 6u);
  fx.Update(0.1f);
  EXPECT_EQ(fx.GetLiveCount(), 1);
}

TEST_F(CyclicFXTest, RenderGoesByTheLiveCountOfTheLastUpdate) {
  CyclicFX fx(4);
  fx.SetImage("flake.png");
  Respawns seen;
  fx.SetRespawnCallback(&Respawns::Callback, &seen);
  // This update finds nobody alive and notes 0. The two particles revived by the tick stay unseen
  // until the next update counts them, and then give 2 × 6 = 12 vertices.
  fx.Update(0.1f);
  fx.Tick(0.6f);  // revives two
  ASSERT_EQ(seen.indices.size(), 2u);
  fx.Render(Vec2(), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
  fx.Update(0.1f);
  fx.Render(Vec2(), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  EXPECT_EQ(graphics_.Draws()[0].vertices.size(), 12u);
}

// ---------------------------------------------------------------------------------------------
// Drawing

TEST_F(CyclicFXTest, AParticleIsARotatedSpriteAtItsPlaceTimesTheScale) {
  CyclicFX fx(1);
  fx.SetImage("flake.png");
  EXPECT_NEAR(fx.GetBaseSize().x, 32.0f / kCyclicScreenWidth, 1e-6f);
  EXPECT_NEAR(fx.GetBaseSize().y, 32.0f / kCyclicScreenHeight, 1e-6f);
  fx.SetPosition(Vec2(0.1f, 0.2f));
  CyclicParticle& p = fx.GetParticle(0);
  Revive(&fx, 0, Vec2(0.3f, 0.1f));
  p.sizeFactor = Vec2(2.0f, 1.0f);
  p.rotation = 90.0f;
  // A step of no time counts the living without moving or ageing them, which is enough for Render
  // to draw.
  fx.Update(0.0f);
  fx.Render(Vec2(0.2f, 0.1f), 2.0f);  // centre ((0.1, 0.2) + (0.3, 0.1) − (0.2, 0.1)) × 2
  // The visible window starts at the given offset and is 1 ÷ scale wide: 0.2 + 0.5 = 0.7 across
  // and 0.1 + 0.5 = 0.6 down.
  EXPECT_NEAR(fx.GetVisibleMin().x, 0.2f, 1e-6f);
  EXPECT_NEAR(fx.GetVisibleMax().x, 0.7f, 1e-6f);
  EXPECT_NEAR(fx.GetVisibleMax().y, 0.6f, 1e-6f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  const RecordingGraphics::Draw& draw = graphics_.Draws()[0];
  EXPECT_EQ(draw.texture, "flake.png");
  EXPECT_EQ(draw.primitiveKind, kPrimitiveTriangles);
  EXPECT_FALSE(draw.additive);
  // The last argument picks what is bounded: false for screen positions, true for texture
  // coordinates.
  const QuadBox box = QuadBoundsOf(draw.vertices, 0, false);
  // 128 × 64 pixels turned a quarter: 64 wide and 128 high around (0.4 × W, 0.4 × H).
  EXPECT_NEAR((box.left + box.right) * 0.5f, 0.4f * kCyclicScreenWidth - 0.5f, 1.0f);
  EXPECT_NEAR((box.top + box.bottom) * 0.5f, 0.4f * kCyclicScreenHeight - 0.5f, 1.0f);
  EXPECT_NEAR(box.right - box.left, 64.0f, 1.0f);
  EXPECT_NEAR(box.bottom - box.top, 128.0f, 1.0f);
  EXPECT_EQ(draw.vertices[0].colour, 0xFFFFFFFFu);  // made opaque white
}

TEST_F(CyclicFXTest, SpriteSetParticlesShowTheFrameOfTheirProgressTimesTheirLife) {
  CyclicFX fx(1);
  fx.SetImage("flake_anim");
  CyclicParticle& p = fx.GetParticle(0);
  Revive(&fx, 0, Vec2(0.5f, 0.5f));
  // This field scales the animation and is separate from lifeCounter, whose duration is still one
  // second.
  p.life = 0.5f;
  fx.Update(0.5f);  // progress 0.5: frame trunc(0.5 × 0.5 × 10) = 2
  fx.Render(Vec2(), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  EXPECT_EQ(graphics_.Draws()[0].texture, "anim.png");
  const QuadBox uv = QuadBoundsOf(graphics_.Draws()[0].vertices, 0, true);
  EXPECT_NEAR(uv.left, 0.5f, 1e-6f);
  EXPECT_NEAR(uv.right, 0.75f, 1e-6f);
}

TEST_F(CyclicFXTest, AdditiveEffectsDrawWithAdditiveStatesAndThenRestoreBlending) {
  CyclicFX fx(1);
  fx.SetImage("flake.png");
  fx.SetAdditive(true);
  Revive(&fx, 0, Vec2(0.5f, 0.5f));
  fx.Update(0.0f);
  // Drops the calls recorded so far, so that the list begins with what Render itself sets.
  graphics_.Clear();
  fx.Render(Vec2(), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  EXPECT_TRUE(graphics_.Draws()[0].additive);
  const std::vector<std::string>& calls = graphics_.Calls();
  const std::vector<std::string> additive = {"state 1 0", "state 6 7", "state 7 3"};
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 3), additive);
  // Alpha testing and the usual blend must be back afterwards, or later ordinary sprites would be
  // drawn additively.
  EXPECT_EQ(graphics_.RenderState(kRenderAlphaTest), 1);
  EXPECT_EQ(graphics_.RenderState(kRenderDestBlend), kBlendInverseSourceAlpha);
}

// The limit is checked after a whole quad is added: 3331 quads make 19986 vertices, still below
// it, and the next brings 19992. The other 68 go into a second draw, which must set the texture
// too.
TEST_F(CyclicFXTest, ABatchIsDrawnOnceItHolds19988Vertices) {
  CyclicFX fx(3400);
  fx.SetImage("flake.png");
  for (int i = 0; i < 3400; ++i) Revive(&fx, i, Vec2(0.5f, 0.5f));
  fx.Update(0.0f);
  fx.Render(Vec2(), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 2u);
  EXPECT_EQ(graphics_.Draws()[0].vertices.size(), 3332u * 6u);  // 19992: the first at 19988 or more
  EXPECT_EQ(graphics_.Draws()[1].vertices.size(), 68u * 6u);
  EXPECT_EQ(graphics_.Draws()[1].texture, "flake.png");
}

TEST_F(CyclicFXTest, AnImageThatDoesNotLoadGivesNoSize) {
  CyclicFX fx(1);
  fx.SetImage("flake.png");
  // A failed load must also wipe the size left by the image before it.
  fx.SetImage("missing.png");
  EXPECT_EQ(fx.GetBaseSize().x, 0.0f);
  EXPECT_EQ(fx.GetBaseSize().y, 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Count and colours

TEST_F(CyclicFXTest, ChangingTheCountReplacesTheParticlesOnlyOnAChange) {
  CyclicFX fx(5);
  Respawns seen;
  fx.SetRespawnCallback(&Respawns::Callback, &seen);
  // Five particles take 0.2 s each, so 0.9 s covers four turns and leaves index 4 next.
  fx.Tick(0.9f);  // looks at 0 to 3
  // Kept to compare addresses while the count is unchanged; a real change replaces the particles,
  // so references to them must be fetched anew.
  CyclicParticle* const before = &fx.GetParticle(0);
  fx.SetParticleCount(5);
  EXPECT_EQ(&fx.GetParticle(0), before);
  EXPECT_TRUE(fx.GetParticle(3).IsAlive());
  EXPECT_EQ(fx.GetNextIndex(), 4);

  fx.SetParticleCount(3);
  EXPECT_EQ(fx.GetParticleCount(), 3);
  EXPECT_FALSE(fx.GetParticle(0).IsAlive());
  EXPECT_EQ(fx.GetNextIndex(), 0);  // the old turn lay beyond the new particles
  seen.indices.clear();
  // Three particles take a third of a second each, so this tick reaches just the first.
  fx.Tick(0.4f);
  EXPECT_EQ(seen.indices, (std::vector<int>{0}));
}

TEST_F(CyclicFXTest, TheColourFollowsTheFourCurvesOverTheLife) {
  CyclicFX fx(1);
  fx.ClearColourCurves();
  // The time is the last argument, after red, green, blue and alpha. This key is therefore the
  // start, opaque with blue 0.2 × 255 = 51, and the next is the end, with alpha 0.5 × 255 cut to
  // 127.
  fx.AddColourKey(1.0f, 0.0f, 0.2f, 1.0f, 0.0f);
  fx.AddColourKey(0.0f, 1.0f, 0.2f, 0.5f, 1.0f);
  // The keys must be built into curves before ColourAt is asked; once cleared, it gives 0, fully
  // transparent.
  fx.BuildColourCurves();
  const uint32_t start = fx.ColourAt(0.0f);
  EXPECT_EQ(Channel(start, 24), 255);
  EXPECT_EQ(Channel(start, 16), 255);
  EXPECT_EQ(Channel(start, 8), 0);
  EXPECT_EQ(Channel(start, 0), 51);
  const uint32_t end = fx.ColourAt(1.5f);  // clamped to the last entry
  EXPECT_EQ(Channel(end, 24), 127);
  EXPECT_EQ(Channel(end, 16), 0);
  EXPECT_EQ(Channel(end, 8), 255);
  EXPECT_EQ(fx.ColourAt(-1.0f), start);
  fx.ClearColourCurves();
  EXPECT_EQ(fx.ColourAt(0.5f), 0u);
}

TEST_F(CyclicFXTest, AThreeColourRampShowsItsMiddleColourAtAQuarterOfTheLife) {
  CyclicFX fx(1);
  // Components run red, green, blue, alpha, while the packed colour has alpha on top. The last
  // colour has alpha 0, hence 0x000000FF at the end.
  fx.SetColors(Vec4(1.0f, 0.0f, 0.0f, 1.0f), Vec4(0.0f, 1.0f, 0.0f, 1.0f), Vec4(0.0f, 0.0f, 1.0f, 0.0f));
  const struct {
    float t;
    uint32_t colour;
  } cases[] = {{0.0f, 0xFFFF0000u}, {0.25f, 0xFF00FF00u}, {1.0f, 0x000000FFu}, {-1.0f, 0xFFFF0000u}};
  for (const auto& c : cases) EXPECT_EQ(fx.ColourAt(c.t), c.colour) << c.t;
  // Between them the channels blend: halfway to the middle, red and green are both about half.
  const uint32_t early = fx.ColourAt(0.125f);
  EXPECT_NEAR(Channel(early, 16), 127, 2);
  EXPECT_NEAR(Channel(early, 8), 127, 2);
  EXPECT_EQ(Channel(early, 0), 0);
}

TEST_F(CyclicFXTest, SnowTurnsFromWhiteTowardsBlueAndFadesInItsLastQuarter) {
  VFXSnowPart snow(8);
  snow.SetupColourCurves();
  struct Case {
    float t;
    int red, green, blue, alpha;
  };
  // Red and green do not fall in a straight line, which would put them near 64 at 0.75. Alpha is
  // still full there and drops to 0 in the rest of the life.
  const Case cases[] = {
      {0.0f, 255, 255, 255, 255},
      {0.75f, 127, 127, 255, 255},
      {1.0f, 0, 0, 255, 0},
  };
  for (const Case& c : cases) {
    const uint32_t colour = snow.ColourAt(c.t);
    EXPECT_EQ(Channel(colour, 16), c.red) << c.t;
    EXPECT_EQ(Channel(colour, 8), c.green) << c.t;
    EXPECT_EQ(Channel(colour, 0), c.blue) << c.t;
    EXPECT_EQ(Channel(colour, 24), c.alpha) << c.t;
  }
  EXPECT_EQ(snow.GetParticleCount(), 8);
}

}  // namespace
