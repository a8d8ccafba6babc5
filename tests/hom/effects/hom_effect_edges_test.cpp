// The edge effects: particles born along an outline, timed or in one burst.

#include "hom/effects/hom_effect_edges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "hom/transitions/hom_room_transition_inkblot.h"
#include "tests/hom/effects/hom_effect_fixture.h"
#include "vfx/particles/particle_group.h"
#include "vfx/particles/particle_system.h"

namespace {

using effecttest::EffectTest;

part2d::Part2DGroup* Group(const hom::HOMEffect* effect) {
  return static_cast<const hom::HOMEdgeEffect*>(effect)->GetSystem()->GetGroup(0);
}

// The live particles of the effect, each checked to lie on the border of the rectangle from
// (0.25, 0.25) to (0.75, 0.75), where the fixture's effects are made.
int LiveOnBorder(const hom::HOMEffect* effect) {
  part2d::Part2DGroup* group = Group(effect);
  int live = 0;
  for (int i = 0; i < group->GetCapacity(); ++i) {
    const part2d::Part2DParticle& particle = group->GetParticle(i);
    if (!particle.alive) continue;
    ++live;
    const Vec2 p = particle.position;
    const float toBorder = std::min({std::fabs(p.x - 0.25f), std::fabs(p.x - 0.75f), std::fabs(p.y - 0.25f),
                                     std::fabs(p.y - 0.75f)});
    EXPECT_LT(toBorder, 0.01f) << p.x << ", " << p.y;
    EXPECT_TRUE(p.x > 0.24f && p.x < 0.76f && p.y > 0.24f && p.y < 0.76f) << p.x << ", " << p.y;
  }
  return live;
}

class EdgeEffectTest : public EffectTest {
 protected:
  // Steps by 0.1 s until the effect is gone; the time it went, or -1 within the limit.
  float RunUntilGone(hom::HOMEffect* effect, float limit) {
    for (int step = 1; step * 0.1f <= limit + 0.001f; ++step) {
      manager_.Update(0.1f, 0.1f);
      if (!manager_.HasEffect(effect)) return step * 0.1f;
      LiveOnBorder(effect);
    }
    return -1.0f;
  }
};

TEST_F(EdgeEffectTest, ATimedEdgeEmitsAlongTheOutlineAndEndsWithItsTimer) {
  hom::HOMEffect* effect = Create("edge", 0);
  ASSERT_NE(effect, nullptr);
  EXPECT_FALSE(effect->IsEndless());
  EXPECT_TRUE(effect->HasActiveLoop());
  manager_.Update(0.3f, 0.3f);
  EXPECT_GE(LiveOnBorder(effect), 5);  // one birth an offer: the offers go on while births are due
  // Particles live 1 s: emission ends at 2 s and the effect at 3 s, 2.7 s after the first frame.
  EXPECT_NEAR(RunUntilGone(effect, 5.0f), 2.75f, 0.1f);
}

TEST_F(EdgeEffectTest, ATriggerBurstsTheWholePoolOnTheOutlineAndEndsWithItsLastParticle) {
  hom::HOMEffect* effect = Create("edge_burst", 0);
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->IsEndless());
  EXPECT_FALSE(effect->HasActiveLoop());
  EXPECT_EQ(LiveOnBorder(effect), 200);
  EXPECT_NEAR(RunUntilGone(effect, 3.0f), 1.05f, 0.1f);  // its Duration of 0.5 s plays no part
}

TEST_F(EdgeEffectTest, TheParamsSetTheOutlinesSpacing) {
  hom::HOMEffect* plain = Create("edge", 0);
  hom::HOMEffect* sparse = Create("edge[granularity[8]; interpolate[0] | type[radial]]", 0);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(sparse, nullptr);
  const size_t dense = static_cast<const hom::HOMEdgeEffect*>(plain)->GetEdge().GetPoints().size();
  const size_t few = static_cast<const hom::HOMEdgeEffect*>(sparse)->GetEdge().GetPoints().size();
  EXPECT_GT(few, 0u);
  EXPECT_GT(dense, few * 3);  // 2 pixels apart against 8
}

TEST_F(EdgeEffectTest, AMissingParticleFileWarnsAndTheEffectGoes) {
  hom::HOMEffect* effect = Create("edge_missing", 0);
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->IsFinished());
  bool warned = false;
  for (const LogCapture::Line& line : log_.Lines()) {
    warned |= line.text.find("Unable to load part2d effect nothere.p2d !!!") != std::string::npos;
  }
  EXPECT_TRUE(warned);
  manager_.Update(0.1f, 0.1f);
  EXPECT_FALSE(manager_.HasEffect(effect));
}

}  // namespace
