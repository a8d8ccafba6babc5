// Snow: the layers' size range and grey, where flakes enter with and without wind, the gust's
// envelope, adding and removing layers, running out with cycling off, and density 0.
#include "vfx/effects/vfx_snow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/random.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "vfx/run_state.h"

namespace {

using vfx::CyclicParticle;
using vfx::VFXSnow;
using vfx::VFXSnowPart;
using vfx::VFXSnowWind;

// On the 1000 × 500 screen "flake.png" (20 × 10 pixels) is 0.02 × 0.02 of the screen.
constexpr float kFlakeSide = 0.02f;

// A wind that blows steadily with the strength it was given.
class SteadyWind : public VFXSnowWind {
 public:
  explicit SteadyWind(const Vec2& wind) { SetCurrent(wind); }
  void Update(float /*dt*/) override {}
};

class SnowTest : public ::testing::Test {
 protected:
  SnowTest() {
    graphics_.AddImage("flake.png", 20, 10);
    Random::Instance().Seed(11);
  }
  ~SnowTest() override { vfx::ResetVfxState(); }

  RecordingGraphics graphics_{1000, 500};
  LogCapture log_;
};

TEST_F(SnowTest, TheSizeRangeIsKeptWithinItsLimitsAndSetsTheFlakesGrey) {
  VFXSnowPart layer(4);
  layer.SetSizeRange(2.0f, 0.1f);
  EXPECT_FLOAT_EQ(layer.GetMinSize(), 0.3f);
  EXPECT_FLOAT_EQ(layer.GetMaxSize(), 1.0f);
  // 0.5 + 0.65 ÷ 2 at every point of the life, opaque.
  const uint32_t grey = MakeColorARGB(0.825f, 0.825f, 0.825f, 1.0f);
  for (float t : {0.0f, 0.3f, 1.0f}) EXPECT_EQ(layer.ColourAt(t), grey) << t;
  layer.SetSizeRange(0.4f, 0.6f);
  EXPECT_FLOAT_EQ(layer.GetMinSize(), 0.4f);
  EXPECT_EQ(layer.ColourAt(0.5f), MakeColorARGB(0.75f, 0.75f, 0.75f, 1.0f));
}

TEST_F(SnowTest, FlakesEnterFromTheTopOrFromTheWindwardSide) {
  struct Case {
    float wind;
    float sideShare;  // of the spawns entering from the side
    float sideX;
  };
  const Case cases[] = {{0.0f, 0.0f, 0.0f}, {0.0005f, 0.0f, 0.0f}, {1.0f, 0.8f, 0.0f}, {-0.5f, 0.5f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wind);
    SteadyWind wind(Vec2(c.wind, 0.0f));
    VFXSnowPart layer(1);
    layer.SetImage("flake.png");
    layer.SetSizeRange(0.5f, 1.0f);
    layer.SetWind(&wind);
    layer.EndFirstFill();
    constexpr int kSpawns = 4000;
    int fromSide = 0;
    for (int i = 0; i < kSpawns; ++i) {
      CyclicParticle& flake = layer.GetParticle(0);
      layer.Spawn(&flake);
      const float size = flake.sizeFactor.x;
      ASSERT_GE(size, 0.5f);
      ASSERT_LE(size, 1.0f);
      EXPECT_FLOAT_EQ(flake.velocity.y, size);
      EXPECT_FLOAT_EQ(flake.lifeCounter.duration, 5.0f / size);
      EXPECT_FLOAT_EQ(std::fabs(flake.spin), size * 90.0f);
      if (flake.position.y == -(kFlakeSide * size)) {
        EXPECT_GE(flake.position.x, 0.0f);
        EXPECT_LE(flake.position.x, 1.0f);
      } else {
        EXPECT_FLOAT_EQ(flake.position.x, c.sideX);
        ++fromSide;
      }
    }
    EXPECT_NEAR(static_cast<float>(fromSide) / kSpawns, c.sideShare, 0.03f);
  }
}

TEST_F(SnowTest, TheFirstFillPlacesFlakesAnywhereOnTheScreen) {
  VFXSnow snow;
  snow.AddLayer("flake.png", 200, 0.5f, 1.0f);
  ASSERT_EQ(snow.GetLayers().size(), 1u);
  VFXSnowPart& layer = *snow.GetLayers().front();
  EXPECT_FALSE(layer.IsFirstSpawn());
  int belowTheTop = 0;
  for (int i = 0; i < layer.GetParticleCount(); ++i) {
    const CyclicParticle& flake = layer.GetParticle(i);
    EXPECT_TRUE(flake.IsAlive());
    if (flake.position.y > 0.5f) ++belowTheTop;
  }
  EXPECT_GT(belowTheTop, 60);
}

TEST_F(SnowTest, TheGustRisesOverItsFirstTenthAndFallsOverItsLast) {
  VFXSnowWind wind;
  wind.SetAngleSpread(0.0f);
  wind.SetWind(Vec2(2.0f, 0.0f));
  EXPECT_FLOAT_EQ(wind.GetBaseStrength(), 2.0f);
  EXPECT_FLOAT_EQ(wind.GetCalmStrength(), 1.0f);
  EXPECT_FLOAT_EQ(wind.GetStrengthSpread(), 0.4f);
  EXPECT_EQ(wind.GetBaseDirection(), Vec2(1.0f, 0.0f));
  wind.Update(0.01f);
  const float duration = wind.GetGust().duration;
  EXPECT_GE(duration, 4.0f);
  EXPECT_LE(duration, 16.0f);
  EXPECT_FLOAT_EQ(wind.GetGust().remaining, duration);
  EXPECT_NEAR(wind.GetGustStrength(), 2.0f, 0.4f);
  EXPECT_NEAR(wind.GetCurrent().x, 1.0f, 1e-5f);  // calm at the gust's start
  struct Case {
    float progress;
    float envelope;
  };
  const Case cases[] = {{0.05f, 0.5f}, {0.1f, 1.0f}, {0.5f, 1.0f}, {0.9f, 1.0f}, {0.95f, 0.5f}};
  float done = 0.0f;
  for (const Case& c : cases) {
    wind.Update(duration * c.progress - done);
    done = duration * c.progress;
    EXPECT_NEAR(wind.GetEnvelope(), c.envelope, 1e-3f) << c.progress;
    const float strength = (1.0f - c.envelope) * 1.0f + c.envelope * wind.GetGustStrength();
    EXPECT_NEAR(wind.GetCurrent().x, strength, 1e-3f) << c.progress;
    EXPECT_NEAR(wind.GetCurrent().y, 0.0f, 1e-6f);
  }

  // A new wind starts a new gust on the next update.
  wind.SetWind(Vec2(0.0f, -1.0f));
  EXPECT_LT(wind.GetGust().remaining, 0.0f);
  wind.Update(0.01f);
  EXPECT_FLOAT_EQ(wind.GetGust().remaining, wind.GetGust().duration);
  EXPECT_NEAR(wind.GetCurrent().y, -0.5f, 1e-5f);
}

TEST_F(SnowTest, LayersAreAddedWithTheirDefaultsAndRemovedOnlyByAValidIndex) {
  VFXSnow snow;
  snow.AddLayer("", 5, 0.5f, 1.0f);
  EXPECT_TRUE(snow.GetLayers().empty());
  snow.SetDensity(3.0f);
  EXPECT_FLOAT_EQ(snow.GetDensity(), 1.0f);
  snow.AddLayer("flake.png", 0, 0.5f, 1.0f);
  snow.AddLayer("flake.png", 7, 0.5f, 1.0f);
  ASSERT_EQ(snow.GetLayers().size(), 2u);
  EXPECT_EQ(snow.GetLayers()[0]->GetParticleCount(), VFXSnow::kDefaultFlakeCount);
  snow.SetDensity(0.25f);
  EXPECT_FLOAT_EQ(snow.GetLayers()[1]->GetDensity(), 0.25f);
  const VFXSnowPart* second = snow.GetLayers()[1].get();
  for (int index : {-1, 2, 9}) {
    snow.RemoveLayer(index);
    EXPECT_EQ(snow.GetLayers().size(), 2u) << index;
  }
  snow.RemoveLayer(0);
  ASSERT_EQ(snow.GetLayers().size(), 1u);
  EXPECT_EQ(snow.GetLayers().front().get(), second);
}

TEST_F(SnowTest, WithCyclingOffTheFlakesFallOnceAndTheSnowFinishes) {
  VFXSnow snow;
  snow.SetWind(Vec2(0.3f, 0.0f));
  snow.AddLayer("flake.png", 50, 0.5f, 1.0f);
  for (int frame = 0; frame < 100; ++frame) {
    snow.Update(0.1f);
    snow.Render(Vec2(0.0f, 0.0f), 1.0f);
  }
  EXPECT_FALSE(snow.IsFinished()) << "finished while cycling";
  EXPECT_GT(snow.GetLayers().front()->GetLiveCount(), 0);
  EXPECT_FALSE(graphics_.Draws().empty());

  snow.SetCycling(false);
  int frames = 0;
  while (!snow.IsFinished() && frames < 1000) {
    snow.Update(0.1f);
    snow.Render(Vec2(0.0f, 0.0f), 1.0f);
    ++frames;
  }
  EXPECT_TRUE(snow.IsFinished());
  // A flake falls a screen height in at most 1 ÷ (density × 0.5) seconds.
  EXPECT_LE(frames, 25);
  graphics_.Clear();
  snow.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
}

TEST_F(SnowTest, DensityZeroSpawnsNoFlake) {
  VFXSnow snow;
  snow.SetDensity(0.0f);
  snow.AddLayer("flake.png", 20, 0.5f, 1.0f);
  for (int frame = 0; frame < 30; ++frame) snow.Update(0.1f);
  const VFXSnowPart& layer = *snow.GetLayers().front();
  EXPECT_EQ(layer.GetLiveCount(), 0);
  for (int i = 0; i < 20; ++i) {
    CyclicParticle& flake = snow.GetLayers().front()->GetParticle(i);
    EXPECT_FALSE(flake.IsAlive());
    EXPECT_TRUE(std::isfinite(flake.life));
  }
  snow.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
}

}  // namespace
