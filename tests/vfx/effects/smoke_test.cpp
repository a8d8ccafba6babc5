// Smoke puffs and their generator: the variant choice and where a variant's picture comes from,
// a puff's life for its number of images, the cross-fade of a cycle, drift and placement, and the
// generator's spawning, alpha and drawing order.
#include "vfx/effects/smoke.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/random.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/sprite_fixtures.h"
#include "ui/sprite_set.h"
#include "vfx/run_state.h"

namespace {

using vfx::Smoke;
using vfx::SmokeGenerator;

// The opacity byte of a recorded draw.
int SmokeDrawAlpha(const RecordingGraphics::Draw& draw) { return static_cast<int>(draw.vertices.front().colour >> 24); }

// The top-left corner of a recorded draw, in pixels.
Vec2 SmokeDrawCorner(const RecordingGraphics::Draw& draw) {
  Vec2 corner(1e9f, 1e9f);
  for (const ScreenVertex& v : draw.vertices) {
    corner.x = std::min(corner.x, v.x);
    corner.y = std::min(corner.y, v.y);
  }
  return corner;
}

// Puff pictures "effects/mist_1.png" to "effects/mist_5.png" of 100 × 50 pixels on a screen of
// 1000 × 500: each covers 0.1 × 0.1 of the screen. Both random sources are seeded.
class SmokeTest : public ::testing::Test {
 protected:
  SmokeTest() {
    for (int v = 1; v <= 5; ++v) graphics_.AddImage("effects/mist_" + std::to_string(v) + ".png", 100, 50);
    Random::Instance().Seed(4321);
    CRandSeed(17);
  }
  ~SmokeTest() override { vfx::ResetVfxState(); }

  // A puff without spin whose every cycle lasts one second.
  static std::unique_ptr<Smoke> SteadyPuff(int images) {
    auto puff = std::make_unique<Smoke>();
    puff->SetSpinFlags(false, false);
    puff->SetCycleTimes(1.0f, 1.0f);
    puff->SetImagesLeft(images);
    puff->SetVariantCount(4);
    return puff;
  }

  RecordingGraphics graphics_{1000, 500};
};

// --- variants ------------------------------------------------------------------------------------

TEST_F(SmokeTest, ARepeatedVariantMovesTwoOnAndVariantCountsBelowOneCannotDivideByZero) {
  const struct {
    int drawn, last, count, expected;
  } cases[] = {
      {4, 4, 4, 2},   // a repeat moves two on, wrapping
      {3, 3, 5, 5},
      {4, 4, 5, 1},
      {1, 1, 3, 3},
      {2, 4, 4, 2},   // a fresh draw stays
      {1, -1, 5, 1},  // the first image has no last
      {2, 2, 2, 2},   // with two variants or fewer a repeat stays
      {1, 1, 1, 1},
      {1, 1, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.drawn) + " after " + std::to_string(c.last) + " of " + std::to_string(c.count));
    EXPECT_EQ(Smoke::FollowingVariant(c.drawn, c.last, c.count), c.expected);
  }
  // A puff told of no variants still shows variant 1.
  auto puff = SteadyPuff(-1);
  puff->SetVariantCount(0);
  puff->SetSprite("mist");
  EXPECT_EQ(puff->GetLastVariant(), 1);
  EXPECT_TRUE(puff->GetCurrentImage().HasImage());
}

TEST_F(SmokeTest, AnEndlessPuffShowsEveryVariantButNeverOneTwiceInARow) {
  auto puff = SteadyPuff(-1);
  puff->SetSprite("mist");
  std::set<int> seen;
  int last = puff->GetLastVariant();
  seen.insert(last);
  for (int cycle = 0; cycle < 200; ++cycle) {
    puff->Update(1.01f);
    const int variant = puff->GetLastVariant();
    ASSERT_NE(variant, last) << "cycle " << cycle;
    ASSERT_EQ(puff->GetCurrentImage().GetFileName(), "effects/mist_" + std::to_string(variant) + ".png");
    seen.insert(variant);
    last = variant;
  }
  EXPECT_FALSE(puff->IsFinished());
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(SmokeTest, ASpriteSetEntryOfTheVariantsNameIsPreferredToItsFile) {
  graphics_.AddImage("sprites/mist3.png", 200, 100);
  graphics_.AddImage("sprites/fog.png", 200, 100);
  graphics_.AddImage("effects/fog_1.png", 100, 50);
  ASSERT_NE(ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc("mist_3", "sprites/mist3.png")), nullptr);
  EXPECT_EQ(Smoke::VariantImage("mist", 3), "mist_3");
  EXPECT_EQ(Smoke::VariantImage("mist", 2), "effects/mist_2.png");

  // A single variant makes the choice certain: the puff draws the entry's picture at its size.
  auto fromFile = SteadyPuff(-1);
  fromFile->SetVariantCount(1);
  fromFile->SetSprite("fog");
  EXPECT_EQ(fromFile->GetCurrentImage().GetInstance(), nullptr);
  EXPECT_EQ(graphics_.LoadRequests().back(), "effects/fog_1.png");
  ASSERT_NE(ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc("fog_1", "sprites/fog.png")), nullptr);
  auto fromEntry = SteadyPuff(-1);
  fromEntry->SetVariantCount(1);
  fromEntry->SetSprite("fog");
  EXPECT_NE(fromEntry->GetCurrentImage().GetInstance(), nullptr);
  EXPECT_NEAR(fromEntry->GetImageSize().x, 0.2f, 1e-6f);
  EXPECT_NEAR(fromEntry->GetImageSize().y, 0.2f, 1e-6f);
  fromEntry->Update(0.5f);
  graphics_.Clear();
  fromEntry->Render(Vec2(), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  EXPECT_EQ(graphics_.Draws()[0].texture, "sprites/fog.png");
}

// --- a puff's life ------------------------------------------------------------------------------

TEST_F(SmokeTest, APuffLivesOneCyclePerImageAndShowsOneVariantFewer) {
  const struct {
    int images;
    int cyclesLived;  // -1: still alive after 100 cycles
    int cyclesWithImage;
  } cases[] = {{1, 1, 0}, {2, 2, 1}, {5, 5, 4}, {-1, -1, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.images);
    auto puff = SteadyPuff(c.images);
    puff->SetSprite("mist");
    int cycles = 0;
    int withImage = 0;
    while (!puff->IsFinished() && cycles < 100) {
      if (puff->GetCurrentImage().HasImage()) ++withImage;
      puff->Update(1.01f);
      ++cycles;
    }
    EXPECT_EQ(puff->IsFinished() ? cycles : -1, c.cyclesLived);
    EXPECT_EQ(withImage, c.cyclesWithImage);
  }
}

TEST_F(SmokeTest, APuffOfOneImageDrawsNothing) {
  auto puff = SteadyPuff(1);
  puff->SetSprite("mist");
  puff->Update(0.5f);
  puff->Render(Vec2(), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
  EXPECT_TRUE(graphics_.LoadRequests().empty());
}

TEST_F(SmokeTest, ACycleFadesTheNewImageInWhileTheLastFadesOut) {
  auto puff = SteadyPuff(-1);
  puff->SetCycleTimes(2.0f, 2.0f);
  puff->SetColour(Vec4(1.0f, 1.0f, 1.0f, 0.8f));
  puff->SetSprite("mist");
  const std::string first = puff->GetCurrentImage().GetFileName();
  // The first cycle has nothing to fade out.
  puff->Update(1.0f);
  puff->Render(Vec2(), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  EXPECT_EQ(graphics_.Draws()[0].texture, first);
  EXPECT_NEAR(SmokeDrawAlpha(graphics_.Draws()[0]), 102, 1);

  puff->Update(1.01f);
  const std::string second = puff->GetCurrentImage().GetFileName();
  ASSERT_NE(second, first);
  EXPECT_EQ(puff->GetPreviousImage().GetFileName(), first);
  const struct {
    float dt;
    float progress;
  } steps[] = {{0.0f, 0.0f}, {0.5f, 0.25f}, {1.0f, 0.75f}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.progress);
    puff->Update(step.dt);
    graphics_.Clear();
    puff->Render(Vec2(), 1.0f);
    std::vector<std::pair<std::string, float>> expected;
    // A transparent image is not drawn at all.
    if (step.progress > 0.0f) expected.emplace_back(second, 204.0f * step.progress);
    expected.emplace_back(first, 204.0f * (1.0f - step.progress));
    ASSERT_EQ(graphics_.Draws().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(graphics_.Draws()[i].texture, expected[i].first);
      EXPECT_NEAR(SmokeDrawAlpha(graphics_.Draws()[i]), expected[i].second, 1.0f);
    }
  }
}

TEST_F(SmokeTest, APuffDriftsAndIsDrawnAtItsPositionOrRaisedByPartOfItsHeight) {
  auto puff = SteadyPuff(-1);
  puff->SetSprite("mist");
  puff->SetPosition(Vec2(0.5f, 0.5f));
  puff->SetDrift(Vec2(0.1f, -0.2f));
  puff->Update(0.5f);
  EXPECT_NEAR(puff->GetPosition().x, 0.55f, 1e-6f);
  EXPECT_NEAR(puff->GetPosition().y, 0.4f, 1e-6f);
  puff->SetPosition(Vec2(0.5f, 0.5f));

  // Seen from (0.25, 0.25) at scale 2 the puff's corner is at (0.5, 0.5) of the screen and it
  // covers 0.2 × 0.2; raised, it goes up by 0.4 of that height.
  const struct {
    bool exact;
    Vec2 cornerPixels;
  } cases[] = {{true, Vec2(500.0f, 250.0f)}, {false, Vec2(500.0f, 210.0f)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exact);
    puff->SetExactPosition(c.exact);
    graphics_.Clear();
    puff->Render(Vec2(0.25f, 0.25f), 2.0f);
    ASSERT_EQ(graphics_.Draws().size(), 1u);
    const RecordingGraphics::Draw& draw = graphics_.Draws()[0];
    const Vec2 corner = SmokeDrawCorner(draw);
    EXPECT_NEAR(corner.x, c.cornerPixels.x, 0.01f);
    EXPECT_NEAR(corner.y, c.cornerPixels.y, 0.01f);
    float right = 0.0f;
    for (const ScreenVertex& v : draw.vertices) right = std::max(right, v.x);
    EXPECT_NEAR(right - corner.x, 200.0f, 0.01f);
  }
}

TEST_F(SmokeTest, ASpinningPuffTurnsSteadilyWithinItsSpeedAndAStillOneKeepsItsAngle) {
  auto still = SteadyPuff(-1);
  still->SetSprite("mist");
  still->SetSpin(0.0f);
  still->Update(0.9f);
  EXPECT_EQ(still->GetCurrentAngle(), 0.0f);

  // One long cycle: the image keeps its speed, at most 20 degrees a second.
  auto spinning = SteadyPuff(-1);
  spinning->SetCycleTimes(100.0f, 100.0f);
  spinning->SetSprite("mist");
  spinning->SetSpin(20.0f);
  std::vector<float> steps;
  for (int i = 0; i < 5; ++i) {
    const float before = spinning->GetCurrentAngle();
    spinning->Update(0.5f);
    steps.push_back(spinning->GetCurrentAngle() - before);
  }
  EXPECT_NE(steps[0], 0.0f);
  EXPECT_LE(std::fabs(steps[0]), 10.0f);
  for (float step : steps) EXPECT_NEAR(step, steps[0], 1e-3f);
}

// --- the generator ------------------------------------------------------------------------------

TEST_F(SmokeTest, ALongFrameSpawnsOnePuffAndTheIntervalStartsAfresh) {
  SmokeGenerator generator;
  generator.Setup(0.4f, 5, "mist", 4);
  generator.Update(2.0f);
  ASSERT_EQ(generator.GetPuffs().size(), 1u);
  EXPECT_FLOAT_EQ(generator.GetSpawnTimer().remaining, 0.4f);
  // The puff took the generator's images (its first already shown) and variants.
  EXPECT_EQ(generator.GetPuffs().back()->GetImagesLeft(), 4);
  EXPECT_EQ(generator.GetPuffs().back()->GetVariantCount(), 4);
  generator.Update(0.3f);
  EXPECT_EQ(generator.GetPuffs().size(), 1u);
  generator.Update(0.2f);
  EXPECT_EQ(generator.GetPuffs().size(), 2u);

  // Inactive, it spawns no more, but its puffs live on until their images are spent (5 cycles of
  // at least 2 s each).
  generator.SetActive(false);
  for (int i = 0; i < 4; ++i) generator.Update(0.5f);
  EXPECT_EQ(generator.GetPuffs().size(), 2u);
  for (int i = 0; i < 100 && generator.HasPuffs(); ++i) generator.Update(1.0f);
  EXPECT_FALSE(generator.HasPuffs());
}

TEST_F(SmokeTest, PuffsAreBornAtThePositionOrSpreadOverTheArea) {
  SmokeGenerator generator;
  generator.Setup(0.1f, -1, "mist", 4);
  generator.SetPosition(Vec2(0.2f, 0.3f));
  generator.SetSpread(Vec2(0.4f, 0.1f));
  generator.Update(0.2f);
  generator.SetRandomSpread(true);
  for (int i = 0; i < 30; ++i) generator.Update(0.2f);
  const auto& puffs = generator.GetPuffs();
  ASSERT_EQ(puffs.size(), 31u);
  // Drift moves them afterwards: the birth place is the position less the drift so far.
  const Vec2 first = puffs[0]->GetPosition() - puffs[0]->GetDrift() * (0.2f * 31.0f);
  EXPECT_NEAR(first.x, 0.2f, 1e-4f);
  EXPECT_NEAR(first.y, 0.3f, 1e-4f);
  float lowest = 1.0f, highest = 0.0f;
  for (size_t i = 1; i < puffs.size(); ++i) {
    const Vec2 birth = puffs[i]->GetPosition() - puffs[i]->GetDrift() * (0.2f * static_cast<float>(31 - i));
    EXPECT_GE(birth.x, 0.2f - 1e-4f);
    EXPECT_LE(birth.x, 0.6f + 1e-4f);
    EXPECT_GE(birth.y, 0.3f - 1e-4f);
    EXPECT_LE(birth.y, 0.4f + 1e-4f);
    lowest = std::min(lowest, birth.x);
    highest = std::max(highest, birth.x);
  }
  EXPECT_GT(highest - lowest, 0.2f);
}

TEST_F(SmokeTest, GeneratorAlphaZeroHidesEveryPuffWithoutStoppingThem) {
  SmokeGenerator generator;
  generator.Setup(0.4f, -1, "mist", 4);
  for (int i = 0; i < 3; ++i) generator.Update(0.5f);
  ASSERT_EQ(generator.GetPuffs().size(), 3u);
  generator.Update(0.2f);
  generator.Render(Vec2(), 1.0f);
  EXPECT_EQ(graphics_.Draws().size(), 3u);

  generator.SetAlpha(0.0f);
  const Vec2 before = generator.GetPuffs()[0]->GetPosition();
  graphics_.Clear();
  generator.Update(0.3f);
  generator.Render(Vec2(), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
  EXPECT_EQ(generator.GetPuffs().size(), 4u);
  EXPECT_NE(generator.GetPuffs()[0]->GetPosition(), before);

  generator.SetAlpha(0.5f);
  generator.Render(Vec2(), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 4u);
}

TEST_F(SmokeTest, TheNewestPuffIsDrawnFirstSoOlderPuffsLieOnTop) {
  SmokeGenerator generator;
  generator.Setup(0.4f, -1, "mist", 4);
  const Vec2 births[] = {Vec2(0.1f, 0.5f), Vec2(0.4f, 0.5f), Vec2(0.7f, 0.5f)};
  for (const Vec2& birth : births) {
    generator.SetPosition(birth);
    generator.Update(0.5f);
  }
  generator.Render(Vec2(), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 3u);
  std::vector<float> lefts;
  for (const auto& draw : graphics_.Draws()) lefts.push_back(SmokeDrawCorner(draw).x);
  // Each puff has drifted by at most 0.05 × 1.5 s and is turned somehow.
  EXPECT_NEAR(lefts[0], 700.0f, 100.0f);
  EXPECT_NEAR(lefts[1], 400.0f, 100.0f);
  EXPECT_NEAR(lefts[2], 100.0f, 100.0f);
}

}  // namespace
