/*
 * Builds line effects from parameter text and checks how nodes are read, how long a pass takes,
 * which kinds end after one, and where a moving line emits. The duration of a pass is the path
 * length divided by the speed, and the tests count 0.1 s steps against it.
 */
#include "hom/effects/hom_effect_lines.h"

#include <gtest/gtest.h>

#include "tests/hom/effects/hom_effect_fixture.h"
#include "vfx/particles/particle_group.h"
#include "vfx/particles/particle_system.h"

namespace {

using effecttest::EffectTest;

// A level path 0.8 long. With no change in y, the screen's aspect ratio does not affect its
// length.
const char* const kAcross = "x0[0.1], y0[0.5], x1[0.9], y1[0.5]";

// Nodes are read in order and reading stops at the first incomplete one: without y1, the complete
// x2 and y2 are ignored and one node remains. Fewer than two nodes make no path, so the effect is
// finished from the start.
TEST_F(EffectTest, ALineNeedsTwoNodesAndEndsItsNodesAtTheFirstMissingOrNegativeValue) {
  const struct {
    const char* params;
    int nodes;
  } cases[] = {
      {"x0[0.1], y0[0.1]", 1},
      {"x0[0.1], y0[0.1], x1[-1], y1[0.2], x2[0.5], y2[0.5]", 1},
      {"x0[0.1], y0[0.1], x1[0.2], x2[0.5], y2[0.5]", 1},
      {"x0[0.1], y0[0.1], x1[0.2], y1[0.2], x2[0.5], y2[0.5]", 3},
      {"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.params);
    auto* line = static_cast<hom::HOMLineEffect*>(Create(std::string("line[") + c.params + "]", 0));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetNodeCount(), c.nodes);
    EXPECT_EQ(line->IsFinished(), c.nodes < 2);
  }
}

// The default speed of 0.5 crosses 0.8 in 1.6 s. Zero and negative speeds are raised to 1/800 a
// second, which gives 640 s and keeps the division away from zero.
TEST_F(EffectTest, ALineCrossesItsLengthAtItsSpeedWithAFloorOfOneReferencePixelPerSecond) {
  const struct {
    const char* speed;
    float seconds;
  } cases[] = {
      {"", 0.8f / 0.5f},
      {", speed[0.2]", 0.8f / 0.2f},
      {", speed[0]", 0.8f * 800.0f},
      {", speed[-3]", 0.8f * 800.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    hom::HOMEffect* line = Create(std::string("line[") + kAcross + c.speed + "]", 0);
    EXPECT_NEAR(line->GetTimer().duration, c.seconds, c.seconds * 0.01f);
  }
}

TEST_F(EffectTest, OneShotLinesEndAfterOnePassAndLoopingLinesGoRoundAgain) {
  const struct {
    const char* kind;
    bool endsAfterAPass;
  } cases[] = {{"line", false}, {"line_move", true}, {"line_loop", false}, {"line_trigger", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    hom::HOMEffect* line = Create(std::string(c.kind) + "[" + kAcross + ", speed[0.4]]", 0);  // 2 s a pass
    // The checks lie on both sides of the 2 s pass: 19 steps reach 1.9 s, and three more reach 2.2
    // s.
    for (int i = 0; i < 19; ++i) manager_.Update(0.1f, 0.1f);
    EXPECT_TRUE(manager_.HasEffect(line));
    for (int i = 0; i < 3; ++i) manager_.Update(0.1f, 0.1f);
    EXPECT_EQ(manager_.HasEffect(line), !c.endsAfterAPass);
    manager_.Clear();
  }
}

TEST_F(EffectTest, ATravellingLineEmitsWhereItsPointHasGotTo) {
  auto* line = static_cast<hom::HOMLineEffect*>(Create(std::string("line_move[") + kAcross + "]", 0));  // 1.6 s
  for (int i = 0; i < 8; ++i) manager_.Update(0.1f, 0.1f);
  part2d::Part2DGroup* group = line->GetSystem()->GetGroup(0);
  const part2d::Part2DParticle* youngest = nullptr;
  for (int i = 0; i < group->GetCapacity(); ++i) {
    const part2d::Part2DParticle& particle = group->GetParticle(i);
    // All particles live equally long, so the one with the most life left is the newest and marks
    // where the point was last.
    if (particle.alive && (!youngest || particle.life.remaining > youngest->life.remaining)) youngest = &particle;
  }
  ASSERT_NE(youngest, nullptr);
  // The point moves 0.05 in a step, so the tolerance of 0.06 allows for a birth up to one step
  // old.
  EXPECT_NEAR(youngest->position.x, 0.5f, 0.06f);  // half way after half the pass
  EXPECT_NEAR(youngest->position.y, 0.5f, 0.01f);
}

}  // namespace
