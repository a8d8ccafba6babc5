/*
 * Steps hint effects through the manager and checks their ring: its radius while it enters, rests
 * and leaves, its spin, and how densely it emits. The expected values follow from rates per second
 * times the 0.1 s step of Run, so changing that step changes the step counts and numbers in the
 * tests.
 */
#include "hom/effects/hom_effect_hints.h"

#include <gtest/gtest.h>

#include "hom/hom_sys_opt.h"
#include "tests/hom/effects/hom_effect_fixture.h"
#include "vfx/particles/particle_group.h"
#include "vfx/particles/particle_system.h"

namespace {

using effecttest::EffectTest;

// System options whose reduced-emission flag a test sets.
class EmissionSysOpt : public hom::HOMSysOpt {
 public:
  bool ReducesParticleEmission() override { return reduced; }
  bool reduced = false;
};

class HintEffectTest : public EffectTest {
 protected:
  hom::HOMHintEffect* Hint(const std::string& name) {
    return static_cast<hom::HOMHintEffect*>(Create(name, 0));  // a 0.5 × 0.5 target: radius 0.3
  }
  void Run(int steps) {
    for (int i = 0; i < steps; ++i) manager_.Update(0.1f, 0.1f);
  }
};

TEST_F(HintEffectTest, Hint2GrowsFromSmallToItsTargetAndSpinsFastThroughout) {
  hom::HOMHintEffect* hint = Hint("hint2[RadiusFactor[0.5]]");
  ASSERT_NE(hint, nullptr);
  // The radius starts at 0.09 and grows by 0.5 a second: 0.19 after two steps, and the target of
  // 0.3 after 0.42 s. The spin stays at 4 per second on both sides of the arrival, hence 0.8 after
  // 0.2 s and 4.0 after 1 s.
  EXPECT_FLOAT_EQ(hint->GetRadius(), 0.09f);
  EXPECT_FLOAT_EQ(hint->GetTargetRadius(), 0.3f);
  Run(2);
  EXPECT_NEAR(hint->GetRadius(), 0.19f, 1e-4f);
  EXPECT_NEAR(hint->GetAngle(), 0.8f, 1e-4f);
  Run(8);  // arrived
  EXPECT_FLOAT_EQ(hint->GetRadius(), 0.3f);
  EXPECT_NEAR(hint->GetAngle(), 4.0f, 1e-3f);
}

TEST_F(HintEffectTest, HintShrinksInFromFullSizeThenSlowsItsSpin) {
  hom::HOMHintEffect* hint = Hint("hint[SpeedFactor[2]]");
  ASSERT_NE(hint, nullptr);
  // From 1.0 the ring loses 0.1 a step, so the 0.7 down to the target takes seven steps.
  EXPECT_FLOAT_EQ(hint->GetRadius(), 1.0f);
  Run(1);
  EXPECT_NEAR(hint->GetRadius(), 0.9f, 1e-4f);
  EXPECT_NEAR(hint->GetAngle(), 0.8f, 1e-4f);  // 4 × 2 per second while entering
  Run(6);  // 0.7 s: arrived on 0.3
  EXPECT_FLOAT_EQ(hint->GetRadius(), 0.3f);
  EXPECT_FALSE(hint->IsEntering());
  const float angle = hint->GetAngle();
  Run(1);
  EXPECT_NEAR(hint->GetAngle() - angle, 0.5f, 1e-4f);  // 2.5 × 2 per second
}

// The tall case compares lengths on an 800 × 600 screen: 0.05 wide is 40 pixels and 0.2 high is
// 120, which is 0.15 of the width. The least radius of 0.09 shrinks by that third to 0.03.
TEST_F(HintEffectTest, ATargetRadiusIsRaisedToTheLeastAllowed) {
  const struct {
    const char* what;
    const char* name;
    Vec2 size;
    float target;
  } cases[] = {
      {"wide and small", "hint", Vec2(0.1f, 0.05f), 0.09f},
      {"tall and small: scaled by width over height", "hint", Vec2(0.05f, 0.2f), 0.05f / 0.15f * 0.09f},
      {"large enough", "hint", Vec2(0.5f, 0.8f), 0.3f},
      {"oval: the width", "hint_oval", Vec2(0.5f, 0.2f), 0.3f},
      {"own least", "hint[MinTargetRadius[0.4]]", Vec2(0.5f, 0.5f), 0.4f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto* hint = static_cast<hom::HOMHintEffect*>(
        manager_.CreateEffectByName(c.name, Vec2(0.2f, 0.2f), c.size, 0, nullptr));
    ASSERT_NE(hint, nullptr);
    EXPECT_NEAR(hint->GetTargetRadius(), c.target, 1e-5f);
  }
}

TEST_F(HintEffectTest, TheReducedEmissionFlagHalvesTheSparkles) {
  EmissionSysOpt options;
  int births[2] = {};
  for (bool reduced : {false, true}) {
    options.reduced = reduced;
    hom::HOMHintEffect* hint = Hint("hint2");
    Run(5);
    // Only 0.5 s have passed and particles live 1 s, so none has died yet and the live count
    // equals the births.
    births[reduced] = hint->GetSystem()->GetGroup(0)->GetLiveCount();
    manager_.Clear();
  }
  EXPECT_GT(births[0], 20);
  EXPECT_NEAR(births[1] * 2, births[0], 6);
}

TEST_F(HintEffectTest, ATimedHintLeavesAndAnEndlessOneStays) {
  hom::HOMHintEffect* timed = Hint("hint");
  hom::HOMHintEffect* endless = Hint("hint_endless");
  Run(95);  // 9.5 s: the timed one is leaving, its ring widening
  EXPECT_TRUE(manager_.HasEffect(timed));
  EXPECT_GT(timed->GetRadius(), 0.3f);
  Run(10);
  // The timed effect has been deleted by now, so its pointer serves only for the lookup and must
  // not be dereferenced.
  EXPECT_FALSE(manager_.HasEffect(timed));
  EXPECT_TRUE(manager_.HasEffect(endless));
  EXPECT_FLOAT_EQ(endless->GetRadius(), 0.3f);
}

}  // namespace
