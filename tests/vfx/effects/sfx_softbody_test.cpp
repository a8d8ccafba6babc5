// The soft body: its springs and pins, the fixed step and the ramp, the tension rule, relaxing,
// the wind and the wave, the mesh and the ribbon it draws, and its hit test.
#include "vfx/effects/sfx_softbody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "graphics/dd_man.h"
#include "tests/vfx/effects/softbody_fixture.h"
#include "vfx/effects/sfx_softbody_force.h"

namespace {

using vfx::SFXSoftbody;
using vfx::SFXSoftbodyForceWave;
using vfx::SFXSoftbodyForceWind;

using Cell = std::pair<int, int>;

std::set<Cell> PinnedCells(const SFXSoftbody& body) {
  std::set<Cell> pinned;
  for (const SFXSoftbody::POINT& point : body.GetPoints()) {
    if (point.pinned) pinned.insert({point.column, point.row});
  }
  return pinned;
}

float Length(const Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

TEST_F(SoftbodyTest, AThreeByThreeGridHasTheSpringsOfItsKinds) {
  const struct {
    uint32_t kinds;
    size_t springs;
  } cases[] = {
      // 12 structural, 8 shear, 7 bend (3 across, 3 down, 1 diagonal), 6 corner braces.
      {SFXSoftbody::kStructural, 12}, {3, 20}, {7, 27}, {15, 33}, {SFXSoftbody::kCornerBraces, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kinds);
    const auto body = MakeBody(3, 3, c.kinds);
    EXPECT_EQ(body->GetSprings().size(), c.springs);
  }
  // Bend springs and braces are stiffer; every spring rests at its length at creation.
  const auto body = MakeBody(3, 3, 15);
  int doubled = 0, sextupled = 0;
  for (const SFXSoftbody::SPRING& spring : body->GetSprings()) {
    doubled += spring.strength == 6.0f;
    sextupled += spring.strength == 18.0f;
    EXPECT_FLOAT_EQ(spring.restLength, Length(spring.first->position - spring.second->position));
  }
  EXPECT_EQ(doubled, 7 + 4);
  EXPECT_EQ(sextupled, 2);
}

TEST_F(SoftbodyTest, ClampingPinsItsGroupsAndUnpinsTheRest) {
  const struct {
    uint32_t bits;
    std::set<Cell> pinned;
  } cases[] = {
      {5, {{0, 0}, {0, 3}}},                                  // flag_left: the left corners only
      {10, {{3, 0}, {3, 3}}},                                 // flag_right
      {3, {{0, 0}, {3, 0}}},                                  // flag_top
      {21, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},                 // left: the whole column
      {42, {{3, 0}, {3, 1}, {3, 2}, {3, 3}}},                 // right
      {67, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},                 // top
      {15, {{0, 0}, {3, 0}, {0, 3}, {3, 3}}},                 // banner
      {128, {{1, 3}, {2, 3}}},                                // the bottom edge without its corners
      {0, {}},
  };
  const auto body = MakeBody(4, 4, 15);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bits);
    body->SetClamping(c.bits, vfx::ClampUpdate::kIfChanged);
    EXPECT_EQ(PinnedCells(*body), c.pinned);
  }
  // The same bits again change nothing unless forced.
  body->SetClamping(5, vfx::ClampUpdate::kForce);
  body->GetPoint(1, 1)->pinned = true;
  body->SetClamping(5, vfx::ClampUpdate::kIfChanged);
  EXPECT_TRUE(body->GetPoint(1, 1)->pinned);
  body->SetClamping(5, vfx::ClampUpdate::kForce);
  EXPECT_FALSE(body->GetPoint(1, 1)->pinned);
  // Nothing while unbuilt.
  SFXSoftbody unbuilt(vfx::SoftbodyFrame::kLocal);
  unbuilt.SetClamping(5, vfx::ClampUpdate::kForce);
  EXPECT_EQ(unbuilt.GetClamping(), 0u);
}

TEST_F(SoftbodyTest, FramesRunInFixedStepsAndARelaxRampsTheForcesBackIn) {
  const auto body = MakeBody(3, 3, 3);
  body->Relax();
  EXPECT_FLOAT_EQ(body->GetRamp(), 0.01f);
  body->Update(0.01f);  // two steps, 0.002 s kept
  EXPECT_NEAR(body->GetAccumulator(), 0.002f, 1e-6f);
  EXPECT_FLOAT_EQ(body->GetRamp(), 0.01f * 1.001f * 1.001f);
  body->Update(0.0015f);  // still short of a step
  EXPECT_FLOAT_EQ(body->GetRamp(), 0.01f * 1.001f * 1.001f);
  body->Update(0.0015f);
  EXPECT_FLOAT_EQ(body->GetRamp(), 0.01f * 1.001f * 1.001f * 1.001f);
  // About 4,600 steps in all bring it back to 1.
  for (int step = 3; step < 4590; ++step) body->Update(SFXSoftbody::kFixedStep);
  EXPECT_LT(body->GetRamp(), 1.0f);
  for (int step = 0; step < 30; ++step) body->Update(SFXSoftbody::kFixedStep);
  EXPECT_EQ(body->GetRamp(), 1.0f);
  // Without the fixed step a frame is one step of its own length.
  body->Relax();
  body->SetFixedStep(false);
  body->Update(0.01f);
  EXPECT_FLOAT_EQ(body->GetRamp(), 0.01f * 1.001f);
}

TEST_F(SoftbodyTest, ATautSpringPullsHarderUnderTension) {
  // The velocity one step gives the free end of a two-point rope stretched to 1.5 times its
  // layout length, with and without the tension rule.
  auto pull = [this](const Vec2& tension) {
    auto body = MakeBody(1, 2, SFXSoftbody::kStructural);
    body->SetClamping(SFXSoftbody::kPinTopLeft, vfx::ClampUpdate::kForce);
    body->SetSpringTension(tension);
    SFXSoftbody::POINT* end = body->GetPoint(0, 1);
    end->position.y *= 1.5f;
    body->Update(SFXSoftbody::kFixedStep);
    return end->velocity.y;
  };
  const float plain = pull(Vec2());
  ASSERT_LT(plain, 0.0f);  // towards the pinned end
  EXPECT_NEAR(pull(Vec2(0.0001f, 1.0f)) / plain, 4.5f, 1e-4f);
  // Within the range the spring pulls as it would without the rule.
  EXPECT_NEAR(pull(Vec2(0.5f, 2.0f)) / plain, 1.0f, 1e-5f);
  // Slack below the low ratio: a third of the plain force, scaled by the ratio.
  auto push = [this](const Vec2& tension) {
    auto body = MakeBody(1, 2, SFXSoftbody::kStructural);
    body->SetClamping(SFXSoftbody::kPinTopLeft, vfx::ClampUpdate::kForce);
    body->SetSpringTension(tension);
    SFXSoftbody::POINT* end = body->GetPoint(0, 1);
    end->position.y *= 0.5f;
    body->Update(SFXSoftbody::kFixedStep);
    return end->velocity.y;
  };
  EXPECT_NEAR(push(Vec2(0.8f, 1.0f)) / push(Vec2()), 0.5f / 0.8f * 0.33f, 1e-4f);
}

TEST_F(SoftbodyTest, RelaxStopsEverythingAndLaysTheChainOutAtRestLength) {
  const auto body = MakeBody(1, 3, SFXSoftbody::kStructural);
  body->SetClamping(SFXSoftbody::kPinTopLeft, vfx::ClampUpdate::kForce);
  const float rest = body->GetSprings()[0].restLength;
  ASSERT_GT(rest, 0.0f);
  SFXSoftbody::POINT* top = body->GetPoint(0, 0);
  SFXSoftbody::POINT* middle = body->GetPoint(0, 1);
  SFXSoftbody::POINT* bottom = body->GetPoint(0, 2);
  middle->position = Vec2(0.3f, 0.4f);  // a 3-4-5 direction from the pinned top
  bottom->position = Vec2(0.3f, 0.9f);
  middle->velocity = bottom->velocity = Vec2(1.0f, 1.0f);
  body->Relax();
  EXPECT_EQ(body->GetRamp(), 0.01f);
  EXPECT_EQ(middle->velocity, Vec2());
  EXPECT_EQ(bottom->velocity, Vec2());
  EXPECT_EQ(top->position, Vec2());
  EXPECT_NEAR(middle->position.x, 0.6f * rest, 1e-6f);
  EXPECT_NEAR(middle->position.y, 0.8f * rest, 1e-6f);
  EXPECT_NEAR(Length(bottom->position - middle->position), rest, 1e-6f);
  // The bottom keeps its direction from the middle.
  EXPECT_GT(bottom->position.y, middle->position.y);
}

TEST_F(SoftbodyTest, AWindGustRampsInAndOutAndPausesBetweenGusts) {
  SFXSoftbodyForceWind wind(nullptr);
  wind.durationRange = Vec2(1.0f, 1.0f);
  wind.delayRange = Vec2(0.5f, 0.5f);
  wind.accelerationRange = Vec2(2.0f, 2.0f);
  wind.smoothening = 0.25f;
  wind.Reset();
  SFXSoftbodyForceWind::Points points(1);
  // The push of a step of 0.01 s after advancing the gust, as a share of full strength.
  auto share = [&](float advance) {
    wind.Update(advance);
    points[0].velocity = Vec2();
    wind.ApplyToPoints(0.01f, points);
    return points[0].velocity.x / (2.0f * 0.01f);
  };
  const struct {
    float advance;
    float share;
  } timeline[] = {
      {0.125f, 0.5f}, {0.125f, 1.0f}, {0.25f, 1.0f}, {0.25f, 1.0f}, {0.125f, 0.5f},  // one gust
      {0.2f, 0.0f},   {0.2f, 0.0f},                                                   // the pause
      {0.35f, 0.0f},  {0.125f, 0.5f},  // the next gust, ramping in from nothing
  };
  float elapsed = 0.0f;
  for (const auto& step : timeline) {
    elapsed += step.advance;
    SCOPED_TRACE(elapsed);
    EXPECT_NEAR(share(step.advance), step.share, 1e-4f);
  }
  // Without smoothening a gust blows at full strength from its start.
  wind.smoothening = -1.0f;
  wind.Reset();
  EXPECT_NEAR(share(0.01f), 1.0f, 1e-6f);
}

TEST_F(SoftbodyTest, TheWaveMovesPointsWithoutAccumulating) {
  const auto body = MakeBody(1, 5, 0);
  auto wave = std::make_unique<SFXSoftbodyForceWave>(body.get());
  wave->amplitude = 0.1f;
  wave->horizontalScale = 0.5f;
  wave->timeScale = 2.0f;
  const SFXSoftbodyForceWave& force = *wave;
  body->AddForce(std::move(wave));
  body->SetClamping(SFXSoftbody::kPinTopLeft, vfx::ClampUpdate::kForce);
  int steps = 0;
  for (int more : {1, 36, 213}) {
    for (int i = 0; i < more; ++i) body->Update(SFXSoftbody::kFixedStep);
    steps += more;
    SCOPED_TRACE(steps);
    EXPECT_NEAR(force.time, steps * SFXSoftbody::kFixedStep * 2.0f, 1e-4f);
    for (const SFXSoftbody::POINT& point : body->GetPoints()) {
      const float x = body->GetLayoutPosition(point.column, point.row).x;
      const float lift = point.pinned ? 0.0f : std::sin((x * 0.5f + force.time) * 6.28318f) * 0.1f;
      EXPECT_NEAR(point.position.y - point.startPosition.y, lift, 1e-5f);
    }
  }
}

TEST_F(SoftbodyTest, ClickForcesBlowForASecondAfterAPoke) {
  const auto body = MakeBody(2, 2, 0);
  body->Poke();  // without click forces nothing starts
  EXPECT_TRUE(body->GetClickCounter().IsDone());
  auto wind = std::make_unique<SFXSoftbodyForceWind>(body.get());
  wind->durationRange = Vec2(5.0f, 5.0f);
  wind->accelerationRange = Vec2(1.0f, 1.0f);
  wind->Reset();
  body->AddClickForce(std::move(wind));
  body->SetFriction(1e9f);
  body->Update(0.2f);
  EXPECT_EQ(body->GetPoint(1, 1)->velocity.x, 0.0f);
  body->Poke();
  body->Update(0.2f);
  const float pushed = body->GetPoint(1, 1)->velocity.x;
  EXPECT_NEAR(pushed, 0.2f, 1e-3f);
  body->Update(1.0f);  // the second runs out; the gust starts over when it next blows
  EXPECT_TRUE(body->GetClickCounter().IsDone());
  const float after = body->GetPoint(1, 1)->velocity.x;
  body->Update(0.2f);
  EXPECT_EQ(body->GetPoint(1, 1)->velocity.x, after);
  const auto& gust = static_cast<const SFXSoftbodyForceWind&>(*body->GetClickForces()[0]);
  EXPECT_FLOAT_EQ(gust.counter.remaining, 5.0f);
}

TEST_F(SoftbodyTest, AOnePointWideBodyDrawsAsARibbonTurningBackAtItsLastPoint) {
  const auto body = MakeBody(1, 5, SFXSoftbody::kStructural);
  body->SetPosition(Vec2(0.2f, 0.1f));
  body->Render(Vec2(), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  const RecordingGraphics::Draw& draw = graphics_.Draws()[0];
  EXPECT_EQ(draw.texture, "cloth.png");
  ASSERT_EQ(draw.vertices.size(), 10u);
  EXPECT_EQ(draw.indices, (std::vector<uint16_t>{0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4, 4, 5, 7, 4, 7, 6, 6, 7, 9, 6, 9, 8}));
  // Half the picture's 4 pixels to each side; the first side is the left going down, and the
  // right at the last point, whose direction points back up to the first.
  const float x = 0.2f * kW;
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(draw.vertices[2 * i].x, x - 2.0f, 1e-3f) << i;
    EXPECT_NEAR(draw.vertices[2 * i + 1].x, x + 2.0f, 1e-3f) << i;
  }
  EXPECT_NEAR(draw.vertices[8].x, x + 2.0f, 1e-3f);
  EXPECT_NEAR(draw.vertices[9].x, x - 2.0f, 1e-3f);
  // Across: u from side to side; along: v by fifths.
  EXPECT_EQ(draw.vertices[0].u, 0.0f);
  EXPECT_EQ(draw.vertices[1].u, 1.0f);
  EXPECT_FLOAT_EQ(draw.vertices[8].v, 0.8f);
  EXPECT_NEAR(draw.vertices[8].y, 0.1f * kH + 4.0f, 1e-3f);
}

TEST_F(SoftbodyTest, FoldedMeshTrianglesAreTurnedBackUnlessOverlapIsPrevented) {
  const auto body = MakeBody(2, 2, 0);
  body->SetPosition(Vec2(0.5f, 0.5f));
  auto indices = [&]() {
    graphics_.Clear();
    body->Render(Vec2(), 1.0f);
    return graphics_.Draws().at(0).indices;
  };
  using Indices = std::vector<uint16_t>;
  EXPECT_EQ(indices(), (Indices{0, 3, 2, 0, 1, 3}));
  const RecordingGraphics::Draw& laid = graphics_.Draws()[0];
  EXPECT_NEAR(laid.vertices[3].x, 0.5f * kW + 4.0f, 1e-3f);
  EXPECT_NEAR(laid.vertices[3].y, 0.5f * kH + 4.0f, 1e-3f);
  EXPECT_EQ(laid.vertices[3].u, 1.0f);
  // The bottom-right corner folded over the top-left one.
  body->GetPoint(1, 1)->position = Vec2(-0.01f, -0.01f);
  EXPECT_EQ(indices(), (Indices{0, 2, 3, 0, 3, 1}));
  body->SetNoOverlap(true);
  EXPECT_EQ(indices(), (Indices{0, 3, 2, 0, 1, 3}));
  // Flipped, the picture runs from right to left; additive, the blend goes back afterwards.
  body->SetFlipped(true);
  body->SetAdditive(true);
  indices();
  EXPECT_EQ(graphics_.Draws()[0].vertices[0].u, 1.0f);
  EXPECT_TRUE(graphics_.Draws()[0].additive);
  EXPECT_EQ(graphics_.RenderState(kRenderDestBlend), kBlendInverseSourceAlpha);
}

TEST_F(SoftbodyTest, TheHitTestFollowsTheMeshCellByCell) {
  const auto body = MakeBody(3, 3, 0);
  body->SetPosition(Vec2(0.5f, 0.5f));
  const Vec2 size = body->GetNativeSize();
  auto at = [&](float fx, float fy) { return Vec2(0.5f + fx * size.x, 0.5f + fy * size.y); };
  EXPECT_TRUE(body->HitTest(at(0.9f, 0.9f)));
  EXPECT_FALSE(body->HitTest(at(1.1f, 0.5f)));
  // The bottom-right corner pulled in to the middle: the corner's region no longer hits, though
  // it lies inside the bounds.
  body->GetPoint(2, 2)->position = body->GetPoint(1, 1)->position;
  EXPECT_FALSE(body->HitTest(at(0.9f, 0.9f)));
  EXPECT_TRUE(body->HitTest(at(0.1f, 0.5f)));
  // The bounds follow the scale vector and the position.
  body->SetScaleVector(Vec2(2.0f, 1.0f));
  Vec2 min, max;
  body->GetBounds(&min, &max);
  EXPECT_EQ(min, Vec2(0.5f, 0.5f));
  EXPECT_NEAR(max.x, 0.5f + 2.0f * size.x, 1e-6f);
  EXPECT_TRUE(body->HitTest(at(1.5f, 0.2f)));
  // A strip whose middle sagged below its corners, as a rope hangs: hit where its cells lie now,
  // not on the line between its ends.
  const auto strip = MakeBody(3, 2, 0);
  strip->SetPosition(Vec2(0.5f, 0.5f));
  const Vec2 span = strip->GetNativeSize();
  // Every point pinned, so that a step takes the bounds to the moved points and moves nothing.
  strip->SetClamping(255, vfx::ClampUpdate::kForce);
  for (int row = 0; row < 2; ++row) strip->GetPoint(1, row)->position.y += 2.0f * span.y;
  strip->Update(SFXSoftbody::kFixedStep);
  EXPECT_FALSE(strip->HitTest(Vec2(0.5f + 0.5f * span.x, 0.5f + 0.5f * span.y)));
  EXPECT_TRUE(strip->HitTest(Vec2(0.5f + 0.5f * span.x, 0.5f + 2.5f * span.y)));
  // Ribbons and unbuilt bodies are never hit.
  const auto rope = MakeBody(1, 5, 1);
  EXPECT_FALSE(rope->HitTest(rope->GetPoint(0, 2)->position));
  SFXSoftbody unbuilt(vfx::SoftbodyFrame::kLocal);
  EXPECT_FALSE(unbuilt.HitTest(Vec2()));
}

TEST_F(SoftbodyTest, LayoutsOfLocalAndPlacedBodies) {
  const auto local = MakeBody(3, 2, 0);
  const Vec2 size = local->GetNativeSize();
  EXPECT_EQ(local->GetLayoutPosition(2, 1), size);
  EXPECT_EQ(local->GetTopLeft(), Vec2());
  auto placed = std::make_unique<SFXSoftbody>(vfx::SoftbodyFrame::kPlaced);
  placed->SetPosition(Vec2(0.5f, 0.5f));
  ASSERT_TRUE(placed->Create("cloth.png", 4, 2, 0, 1.0f, 3.0f));
  // The counts divide: the last column stands at three quarters of the width less a half.
  EXPECT_NEAR(placed->GetLayoutPosition(3, 1).x, size.x * 0.25f, 1e-7f);
  EXPECT_NEAR(placed->GetLayoutPosition(3, 1).y, -0.2f * size.y, 1e-7f);
  EXPECT_NEAR(placed->GetPoint(0, 0)->position.x, 0.5f - 0.5f * size.x, 1e-7f);
  EXPECT_NEAR(placed->GetTopLeft().y, 0.5f - 0.7f * size.y, 1e-7f);
  // A local tilt of 90 degrees turns the top-left point about the centre, x in pixels' shape.
  local->SetTilt(90.0f, vfx::TiltRebuild::kKeep);
  const Vec2 turned = local->GetLayoutPosition(0, 0);
  EXPECT_NEAR(turned.x, size.x * 0.5f + size.y * 0.5f * (kH / kW), 1e-6f);
  EXPECT_NEAR(turned.y, size.y * 0.5f - size.x * 0.5f, 1e-6f);
  // Rebuilt with the tilt, the points stand there and the forces stay.
  local->AddForce(std::make_unique<SFXSoftbodyForceWave>(local.get()));
  local->SetTilt(-90.0f, vfx::TiltRebuild::kRebuild);
  EXPECT_EQ(local->GetPoint(0, 0)->position, local->GetLayoutPosition(0, 0));
  EXPECT_EQ(local->GetForces().size(), 1u);
}

TEST_F(SoftbodyTest, DebugDrawingShowsPointsSpringsAndBounds) {
  const auto body = MakeBody(2, 2, SFXSoftbody::kStructural);
  dd::DDMan::Instance().Clear();
  body->RenderDebug(Vec2(), 1.0f);
  EXPECT_EQ(dd::DDMan::Instance().GetLines().size(), 4u + 4u);
  EXPECT_EQ(dd::DDMan::Instance().GetBoxes().size(), 1u);
  dd::DDMan::Instance().Clear();
}

TEST_F(SoftbodyTest, AnUnloadablePictureLeavesTheBodyUnbuilt) {
  SFXSoftbody body(vfx::SoftbodyFrame::kLocal);
  EXPECT_FALSE(body.Create("none.png", 3, 3, 15, 1.0f, 3.0f));
  EXPECT_FALSE(body.Create("cloth.png", 200, 200, 15, 1.0f, 3.0f));  // beyond the renderer's arrays
  EXPECT_FALSE(body.IsBuilt());
  body.Update(1.0f);
  body.Render(Vec2(), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
  EXPECT_EQ(body.GetFirstPoint(), Vec2());
}

}  // namespace
