#include "hom/effects/hom_effect_particles.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/log.h"
#include "tests/hom/effects/hom_effect_fixture.h"
#include "vfx/particles/particle_group.h"
#include "vfx/particles/particle_system.h"

namespace {

using effecttest::EffectTest;

part2d::Part2DGroup* ParticleGroupOf(const hom::HOMEffect* effect) {
  const part2d::Part2DSystem* system = static_cast<const hom::HOMParticleEffect*>(effect)->GetSystem();
  return system ? system->GetGroup(0) : nullptr;
}

int LiveCount(const hom::HOMEffect* effect) {
  return ParticleGroupOf(effect) ? ParticleGroupOf(effect)->GetLiveCount() : 0;
}

// How long ago the youngest live particle was born (particles live 1 s); 1 without any.
float YoungestAge(const hom::HOMEffect* effect) {
  part2d::Part2DGroup* group = ParticleGroupOf(effect);
  float age = 1.0f;
  for (int i = 0; group && i < group->GetCapacity(); ++i) {
    const part2d::Part2DParticle& particle = group->GetParticle(i);
    if (particle.alive) age = std::min(age, 1.0f - particle.life.remaining);
  }
  return age;
}

class ParticleEffectTest : public EffectTest {
 protected:
  // Steps the manager by 0.1 s until the effect is gone or the time is up; answers the time it
  // went, or -1 when it did not. Records the time of the last birth, counted from the call.
  float RunUntilGone(hom::HOMEffect* effect, float limit, float* lastBirth) {
    *lastBirth = -1.0f;
    for (int step = 1; step * 0.1f <= limit + 0.001f; ++step) {
      manager_.Update(0.1f, 0.1f);
      if (!manager_.HasEffect(effect)) return step * 0.1f;
      if (LiveCount(effect) > 0) *lastBirth = std::max(*lastBirth, step * 0.1f - YoungestAge(effect));
    }
    return -1.0f;
  }
};

TEST_F(ParticleEffectTest, ATimedEffectStopsEmittingInTimeForItsLastParticlesToDieWithTheTimer) {
  for (const char* name : {"part", "trail"}) {
    SCOPED_TRACE(name);
    hom::HOMEffect* effect = Create(name, 0);
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->IsEndless());
    float lastBirth = 0.0f;
    const float gone = RunUntilGone(effect, 5.0f, &lastBirth);
    // Particles live 1 s: births end at 2 s, the effect at 3 s.
    EXPECT_NEAR(lastBirth, 2.0f, 0.15f);
    EXPECT_NEAR(gone, 3.05f, 0.1f);
  }
}

TEST_F(ParticleEffectTest, ATriggerBurstsOnceIgnoresItsDurationAndEndsWithItsLastParticle) {
  hom::HOMEffect* effect = Create("burst", 0);
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->IsEndless());
  EXPECT_EQ(LiveCount(effect), 200);  // the whole pool at once
  float lastBirth = 0.0f;
  const float gone = RunUntilGone(effect, 3.0f, &lastBirth);
  EXPECT_NEAR(lastBirth, 0.0f, 0.01f);
  EXPECT_NEAR(gone, 1.05f, 0.1f);  // its Duration of 0.5 s plays no part
}

TEST_F(ParticleEffectTest, AnEndlessEffectEmitsUntilExpiredThenLetsItsParticlesLiveOut) {
  hom::HOMEffect* effect = Create("endless", 0);
  ASSERT_NE(effect, nullptr);
  for (int i = 0; i < 50; ++i) manager_.Update(0.1f, 0.1f);
  ASSERT_TRUE(manager_.HasEffect(effect));
  EXPECT_GT(LiveCount(effect), 0);

  effect->Expire();
  float lastBirth = 0.0f;
  // No births after the expiry: the youngest particles, at most a step old, die within 1 s.
  const float gone = RunUntilGone(effect, 3.0f, &lastBirth);
  EXPECT_LE(lastBirth, 0.01f);
  EXPECT_GE(gone, 0.85f);
  EXPECT_LE(gone, 1.05f);

  // Killed: the particles die at once and the effect goes on the next update.
  effect = Create("endless", 0);
  manager_.Update(0.1f, 0.1f);
  effect->Kill();
  manager_.Update(0.1f, 0.1f);
  EXPECT_FALSE(manager_.HasEffect(effect));
}

TEST_F(ParticleEffectTest, ARestartAfterASoftStopEmitsAgainAndStartsTheTimerOver) {
  // Endless: still emitting more than a particle's life after the restart.
  hom::HOMEffect* effect = Create("endless", 0);
  ASSERT_NE(effect, nullptr);
  for (int i = 0; i < 5; ++i) manager_.Update(0.1f, 0.1f);
  effect->Expire();
  for (int i = 0; i < 3; ++i) manager_.Update(0.1f, 0.1f);
  effect->Restart();
  for (int i = 0; i < 15; ++i) manager_.Update(0.1f, 0.1f);
  ASSERT_TRUE(manager_.HasEffect(effect));
  EXPECT_GT(LiveCount(effect), 0);
  EXPECT_LE(YoungestAge(effect), 0.11f);

  // Timed (3 s): the restart gives the whole duration back, so births end 2 s later.
  effect = Create("part", 0);
  ASSERT_NE(effect, nullptr);
  for (int i = 0; i < 10; ++i) manager_.Update(0.1f, 0.1f);
  effect->Expire();
  manager_.Update(0.1f, 0.1f);
  effect->Restart();
  float lastBirth = 0.0f;
  const float gone = RunUntilGone(effect, 5.0f, &lastBirth);
  EXPECT_NEAR(lastBirth, 2.0f, 0.15f);
  EXPECT_NEAR(gone, 3.05f, 0.1f);
}

TEST_F(ParticleEffectTest, ItemsReplaceTheGroupImagesAndAPointEffectEmitsAtTheCentre) {
  graphics_.AddImage("other.png", 16, 16);
  hom::HOMEffect* effect = Create("tinted", 0);
  ASSERT_NE(effect, nullptr);
  const part2d::Part2DSystem* system = static_cast<const hom::HOMParticleEffect*>(effect)->GetSystem();
  EXPECT_EQ(system->GetGroup(0)->GetImageName(), "other.png");
  manager_.Update(0.1f, 0.1f);
  part2d::Part2DGroup* group = system->GetGroup(0);
  ASSERT_GT(group->GetLiveCount(), 0);
  for (int i = 0; i < group->GetCapacity(); ++i) {
    const part2d::Part2DParticle& particle = group->GetParticle(i);
    if (!particle.alive) continue;
    EXPECT_NEAR(particle.position.x, 0.5f, 0.01f);
    EXPECT_NEAR(particle.position.y, 0.5f, 0.01f);
  }
}

TEST_F(ParticleEffectTest, AFileThatDoesNotLoadIsLoggedAndTheEffectGoesOnTheNextUpdate) {
  hom::HOMEffect* effect = Create("missing", 0);
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->IsFinished());
  int found = 0;
  for (const LogCapture::Line& line : log_.Lines()) {
    if (line.text.find("Unable to load part2d effect nothere.p2d !!!") == std::string::npos) continue;
    ++found;
    EXPECT_EQ(line.level, MSG_WARNING);
  }
  EXPECT_EQ(found, 1);
  manager_.Update(0.1f, 0.1f);
  EXPECT_EQ(manager_.GetEffectCount(), 0u);
}

}  // namespace
