// The particle shadow: one burst of every group of a particle file on the edge of a panel widget,
// its end once the particles have died, its pause while the widget is hidden, and its bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/log.h"
#include "hom/popups/hom_overlay.h"
#include "minigames/overlays/hom_shadow.h"
#include "tests/vfx/particle_fixture.h"
#include "ui/run_state.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "vfx/particles/particle_cache.h"

namespace {

// Drives a particle shadow, built from its text by the effect factory, and checks it through its
// particle system, its edge points and the log. The fixture puts the widget and the particle file
// in place first; a test then creates and starts the effect, and from there Update gives birth to
// the particles and ages them. The effects are locals of the tests, so they are gone before
// TearDown resets the UI and clears the particle cache.
constexpr const char* kSparksText =
    "part2d[widget['frame'],part2d['effects/sparks.p2d'],width[0]]";

class SparkOverlay : public hom::HOMOverlay {
 public:
  SparkOverlay() : HOMOverlay("sparks", nullptr) {}
  void Render(const Vec2&, float) override {}
};

// A panel holding the widget "frame" at (0.3, 0.4) of size 0.2 × 0.1, and "effects/sparks.p2d"
// of two resting groups of 3 and 4 particles living one second.
class ParticleShadowTest : public Part2DTest {
 protected:
  void SetUp() override {
    Part2DTest::SetUp();
    // Without speed a particle stays where it was born, so its position can be compared with the
    // edge; a life of exactly one second makes the time steps below predictable.
    const std::string group = ", Lifespan = { 1, 1 }, MaxSpeed = { 0, 0 } }";
    dir_.Write("effects/sparks.p2d",
               "Part2D = { { Image = 'spark.png', MaxC = 3" + group + ", { Image = 'spark.png', MaxC = 4" + group + " }");
    ui::UIWidget* panel = ui::UIManager::Instance().CreatePanel("shadow_panel");
    auto frame = std::make_unique<ui::UIWidget>(nullptr, "frame");
    frame->SetSize(Vec2(0.2f, 0.1f));
    // The unique_ptr keeps the widget until the panel has accepted it: if AddChild fails, the
    // ASSERT leaves SetUp with the widget still owned and freed.
    ASSERT_TRUE(panel->AddChild(frame.get()));
    frame_ = frame.release();
    frame_->SetPos(Vec2(0.3f, 0.4f));
  }
  void TearDown() override {
    // The UI manager and the particle cache are singletons, so anything left in them would reach
    // the next test; the base fixture goes last, the reverse of SetUp.
    ui::ResetUIState();
    part2d::Part2DCache::Instance().Clear();
    Part2DTest::TearDown();
  }

  std::unique_ptr<hom::HOMBackgroundEffect> Started(const std::string& text) {
    std::unique_ptr<hom::HOMBackgroundEffect> effect = hom::HOMBackgroundEffectFactory::Instance().Create(text, &overlay_);
    EXPECT_NE(effect, nullptr);
    if (effect) effect->OnStart();
    return effect;
  }
  static hom::HOMBackgroundPart2DShadow& AsShadow(hom::HOMBackgroundEffect& effect) {
    // Casting to a reference throws std::bad_cast for an effect of another class, which fails the
    // test instead of returning null.
    return dynamic_cast<hom::HOMBackgroundPart2DShadow&>(effect);
  }
  static int LiveParticles(const hom::HOMBackgroundPart2DShadow& shadow) {
    int live = 0;
    for (int i = 0; i < shadow.GetSystem()->GetGroupCount(); ++i) live += shadow.GetSystem()->GetGroup(i)->GetLiveCount();
    return live;
  }

  SparkOverlay overlay_;
  ui::UIWidget* frame_ = nullptr;  // the panel's
};

TEST_F(ParticleShadowTest, EveryGroupIsBornFullOnTheWidgetsEdgeAndTheEffectEndsWhenTheyDie) {
  std::unique_ptr<hom::HOMBackgroundEffect> effect = Started(kSparksText);
  hom::HOMBackgroundPart2DShadow& shadow = AsShadow(*effect);
  ASSERT_NE(shadow.GetSystem(), nullptr);
  ASSERT_FALSE(shadow.GetEdge().GetPoints().empty());
  // A step of no time is enough for the burst, and leaves the particles unaged.
  effect->Update(0.0f);
  const Vec2 corner = frame_->GetAbsolutePos();
  for (int i = 0; i < shadow.GetSystem()->GetGroupCount(); ++i) {
    part2d::Part2DGroup* group = shadow.GetSystem()->GetGroup(i);
    EXPECT_EQ(group->GetLiveCount(), i == 0 ? 3 : 4);
    // Walks the slots up to the capacity without asking which are alive, which relies on the burst
    // having filled the group.
    for (int slot = 0; slot < group->GetCapacity(); ++slot) {
      const Vec2 position = group->GetParticle(slot).position;
      bool onEdge = false;
      for (const Vec2& point : shadow.GetEdge().GetPoints()) {
        // Edge points are relative to the widget's corner, particle positions are not.
        const Vec2 expected = corner + point;
        onEdge = onEdge || (std::fabs(position.x - expected.x) < 1e-6f && std::fabs(position.y - expected.y) < 1e-6f);
      }
      EXPECT_TRUE(onEdge) << position.x << ", " << position.y;
    }
  }
  effect->Update(0.5f);
  EXPECT_EQ(LiveParticles(shadow), 7);
  EXPECT_FALSE(effect->IsFinished());
  // 0.5 + 0.6 = 1.1 seconds exceeds the life of one second, so all seven particles are dead.
  effect->Update(0.6f);
  EXPECT_TRUE(effect->IsFinished());
  // Destroying the effect gives its particle system back to the cache, which then holds one free
  // copy.
  effect.reset();
  EXPECT_EQ(part2d::Part2DCache::Instance().GetFreeCount("effects/sparks.p2d"), 1);
}

TEST_F(ParticleShadowTest, AHiddenWidgetOrParentHoldsTheBurstBack) {
  std::unique_ptr<hom::HOMBackgroundEffect> effect = Started(kSparksText);
  hom::HOMBackgroundPart2DShadow& shadow = AsShadow(*effect);
  frame_->GetParent()->SetVisible(false);
  // Twice a particle's life passes with nothing born, and the effect must not take the lack of
  // live particles for its end.
  effect->Update(2.0f);
  EXPECT_EQ(LiveParticles(shadow), 0);
  EXPECT_FALSE(effect->IsFinished());
  frame_->GetParent()->SetVisible(true);
  effect->Update(0.5f);
  EXPECT_EQ(LiveParticles(shadow), 7);
  frame_->SetVisible(false);
  // The particles are 0.5 seconds old here; two more seconds would kill them if time ran on while
  // the widget is hidden.
  effect->Update(2.0f);
  EXPECT_EQ(LiveParticles(shadow), 7);
  EXPECT_FALSE(effect->IsFinished());
}

TEST_F(ParticleShadowTest, AMissingWidgetOrFileIsLoggedAndTheEffectShowsNothing) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"part2d[widget['nowhere'],part2d['effects/sparks.p2d']]", "Cannot find nowhere widget for part2 shadow!"},
      {"part2d[widget['frame'],part2d['effects/none.p2d']]", "Cannot load effects/none.p2d for part2 shadow!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::unique_ptr<hom::HOMBackgroundEffect> effect = Started(c.text);
    EXPECT_EQ(AsShadow(*effect).GetSystem(), nullptr);
    ExpectLogEntries(c.message, MSG_BADDATA, "", 1);
    graphics_.Clear();
    effect->Update(0.1f);
    effect->Render(Vec2(0.0f, 0.0f), 1.0f);
    EXPECT_TRUE(graphics_.Draws().empty());
    // Without a system the effect does not run out by itself: it lasts until End, and then
    // finishes at once.
    EXPECT_FALSE(effect->IsFinished());
    effect->End();
    EXPECT_TRUE(effect->IsFinished());
  }
  // Drops the messages of the cases above, so that the check below covers the bare name alone,
  // which asks for no widget or file and so logs nothing.
  log_.Clear();
  std::unique_ptr<hom::HOMBackgroundEffect> empty = Started("part2d");
  EXPECT_EQ(AsShadow(*empty).GetSystem(), nullptr);
  EXPECT_TRUE(log_.Lines().empty());
}

}  // namespace
