/*
 * Attaches particle movers to a widget and steps them through its Update, checking where particles
 * appear, when the console line runs and how the widget is left. The first update goes to the
 * delay, even one of zero, and the next is the first step, at progress 0. A mover with particles
 * ends when its duration is over and they have died; its line runs then. The widget is asked
 * whether it still animates after one more update.
 */
#include "vfx/ui_part_mover.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/random.h"
#include "tests/support/quad_bounds.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_widget.h"
#include "vfx/particles/particle_cache.h"
#include "vfx/particles/particle_group.h"
#include "vfx/particles/particle_system.h"
#include "vfx/run_state.h"

namespace {

using ui::UIWidget;
using vfx::UIPart;
using vfx::UIPartZoom;

// A tiny particle file: one group of 8 resting particles that live exactly 1 s. The widget is
// 0.1 × 0.2 of the 1000 × 500 screen (100 × 100 pixels) at (0.4, 0.4).
class UIPartMoverTest : public WidgetTest {
 protected:
  UIPartMoverTest() {
    vfx::ResetVfxState();
    Random::Instance().Seed(99);
    graphics_.AddImage("spark.png", 8, 8);
    graphics_.AddImage("ui/button.png", 100, 100);
    dir_.Write("fx/spark.p2d",
               "Part2D = { { Image = 'spark.png', MaxC = 8, Lifespan = { 1, 1 }, MaxSpeed = { 0, 0 } } }");
    widget_ = Build(
        "{ Name = 'w', Pos = { 0.4, 0.4 }, Size = { 0.1, 0.2 }, MouseOff = 'ui/button.png' }");
  }
  ~UIPartMoverTest() override {
    // The widget goes first, with the movers attached to it, while the particle state they use
    // still stands.
    widget_.reset();
    vfx::ResetVfxState();
  }

  // Updates the widget by 0.1 s until the console has run the line or the time is up; the
  // seconds it took.
  float RunUntilLine(const std::string& line, float limit) {
    float elapsed = 0.0f;
    // A line that has already run gives 0. One that does not run gives about the limit, which the
    // callers' upper bounds of 1.0 and 1.5 s catch.
    while (elapsed < limit && std::find(consoleLines_.begin(), consoleLines_.end(), line) == consoleLines_.end()) {
      widget_->Update(0.1f);
      elapsed += 0.1f;
    }
    return elapsed;
  }

  static int LiveParticles(const part2d::Part2DSystem* system) {
    // -1 marks a missing system or group, so that it cannot pass for a group whose particles have
    // all died.
    return system && system->GetGroup(0) ? system->GetGroup(0)->GetLiveCount() : -1;
  }

  std::unique_ptr<UIWidget> widget_;
};

TEST_F(UIPartMoverTest, ParticlesBurstFromTheOutlineAndTheMoverEndsOnlyWhenTheyHaveDied) {
  UIPart* part = UIPart::Create(widget_.get(), 0.0f, 0.3f, "fx/spark.p2d", "Burst()");
  ASSERT_NE(part->GetSystem(), nullptr);
  EXPECT_EQ(part->GetEmitter(), widget_.get());
  EXPECT_TRUE(widget_->GetUseMask());
  widget_->Update(0.1f);  // the delay
  widget_->Update(0.1f);  // the first step spawns
  part2d::Part2DGroup* group = part->GetSystem()->GetGroup(0);
  ASSERT_EQ(group->GetLiveCount(), 8);
  // Every particle lies on the widget's outline, give or take 5 pixels.
  const float slackX = 0.0051f, slackY = 0.0101f;
  // The group has room for 8 and 8 are alive, so no dead slot is looked at.
  for (int i = 0; i < group->GetCapacity(); ++i) {
    const Vec2 p = group->GetParticle(i).position;
    EXPECT_GE(p.x, 0.4f - slackX);
    EXPECT_LE(p.x, 0.5f + slackX);
    EXPECT_GE(p.y, 0.4f - slackY);
    EXPECT_LE(p.y, 0.6f + slackY);
    const bool nearEdge = p.x < 0.4f + slackX || p.x > 0.5f - slackX || p.y < 0.4f + slackY || p.y > 0.6f - slackY;
    EXPECT_TRUE(nearEdge) << p.x << " " << p.y;
  }

  // The duration (0.3 s) is long over before the particles (1 s) die.
  widget_->Update(0.1f);
  widget_->Update(0.1f);
  widget_->Update(0.1f);
  EXPECT_TRUE(widget_->IsAnimating());
  EXPECT_TRUE(consoleLines_.empty());
  EXPECT_GT(LiveParticles(part->GetSystem()), 0);
  const float seconds = RunUntilLine("Burst()", 5.0f);
  // The particles were born three updates earlier and have about 0.7 s of their 1 s left, which
  // the two limits enclose.
  EXPECT_GE(seconds, 0.4f);
  EXPECT_LT(seconds, 1.0f);
  EXPECT_EQ(LiveParticles(part->GetSystem()), 0);
  widget_->Update(0.1f);
  EXPECT_FALSE(widget_->IsAnimating());
  EXPECT_EQ(part2d::Part2DCache::Instance().GetFreeCount("fx/spark.p2d"), 1);
}

TEST_F(UIPartMoverTest, AWidgetWithoutAnImageEmitsFromTheFirstOfItsSubtreeThatHasOne) {
  std::unique_ptr<UIWidget> panel = Build(
      "{ Name = 'p', Size = { 0.5, 0.5 }, Children = { { Name = 'plain', Size = { 0.1, 0.1 } },"
      "  { Name = 'holder', Children = { { Name = 'icon', MouseOff = 'ui/button.png' } } } } }");
  UIPart* part = UIPart::Create(panel.get(), 0.0f, 0.1f, "fx/spark.p2d");
  // The panel, plain and holder have no image, so the search goes down to icon, and the mask is
  // turned on there and not on the panel.
  EXPECT_EQ(part->GetEmitter(), panel->FindWidget("icon"));
  EXPECT_TRUE(panel->FindWidget("icon")->GetUseMask());
  EXPECT_FALSE(panel->GetUseMask());

  // Without a particle file it is a plain timed mover.
  std::unique_ptr<UIWidget> other = Build("{ Name = 'o', Size = { 0.1, 0.1 } }");
  UIPart* plain = UIPart::Create(other.get(), 0.0f, 0.2f, "", "Plain()");
  EXPECT_EQ(plain->GetSystem(), nullptr);
  EXPECT_EQ(plain->GetEmitter(), other.get());
  // 0.8 s covers the delay, the 0.2 s duration and the removal of the mover. Comparing the whole
  // list below shows that the line ran just once.
  for (int i = 0; i < 8; ++i) other->Update(0.1f);
  EXPECT_EQ(consoleLines_, std::vector<std::string>{"Plain()"});
  EXPECT_FALSE(other->IsAnimating());
  EXPECT_EQ(UIPart::Create(nullptr, 0.0f, 0.1f, "fx/spark.p2d"), nullptr);
}

TEST_F(UIPartMoverTest, ZoomingInGrowsACopyOfTheImageAndGivesTheWidgetBackAfterTheParticles) {
  UIPartZoom* zoom = UIPartZoom::Create(widget_.get(), 0.0f, 0.4f, true, "fx/spark.p2d", "ZoomedIn()");
  // The widget is switched off as soon as the mover is created, as a copy of its image takes its
  // place during the zoom.
  EXPECT_FALSE(widget_->IsActive());
  EXPECT_FALSE(zoom->GetDrawImages());
  EXPECT_FALSE(zoom->GetDrawText());
  widget_->Update(0.1f);  // the delay
  widget_->Update(0.1f);  // progress 0
  widget_->Update(0.1f);  // progress 0.25
  widget_->Update(0.1f);  // progress 0.5
  graphics_.Clear();
  widget_->Render(false);
  // Only the copy draws: half the widget's size about its centre, at half its alpha.
  ASSERT_EQ(DrawnTextures(), std::vector<std::string>{"ui/button.png"});
  // The widget covers 400 to 500 by 200 to 300 pixels; half of that about the centre (450, 250) is
  // 425 to 475 by 225 to 275.
  ExpectQuadBox(QuadBoundsOf(graphics_.Draws()[0].vertices, 0, false), 425, 225, 475, 275, 0.6f);
  // The top byte is the alpha: 0.5 × 255 = 127.5, cut to 127, or 0x7F.
  EXPECT_EQ(graphics_.Draws()[0].vertices[0].colour >> 24, 0x7Fu);
  EXPECT_EQ(LiveParticles(zoom->GetSystem()), 0);

  widget_->Update(0.1f);
  widget_->Update(0.1f);  // the duration runs out: the widget is back and the particles start
  EXPECT_TRUE(widget_->IsActive());
  EXPECT_TRUE(zoom->GetDrawImages());
  EXPECT_EQ(LiveParticles(zoom->GetSystem()), 8);  // two along each edge
  // The end of the zoom does not run the line yet; that waits for the 1 s the particles live.
  EXPECT_TRUE(consoleLines_.empty());
  const float seconds = RunUntilLine("ZoomedIn()", 5.0f);
  EXPECT_GE(seconds, 0.9f);
  EXPECT_LT(seconds, 1.5f);
  widget_->Update(0.1f);
  EXPECT_FALSE(widget_->IsAnimating());
  EXPECT_TRUE(widget_->IsActive());
  EXPECT_TRUE(widget_->IsVisible());
}

TEST_F(UIPartMoverTest, ZoomingOutShrinksTheCopyWithParticlesAndLeavesTheWidgetHidden) {
  UIPartZoom* zoom = UIPartZoom::Create(widget_.get(), 0.0f, 0.4f, false, "fx/spark.p2d", "ZoomedOut()");
  EXPECT_EQ(zoom->GetSprite().GetColour() >> 24, 0xFFu);
  widget_->Update(0.1f);
  widget_->Update(0.1f);  // the first step spawns
  // Zooming out emits at its first step, whereas zooming in holds the particles back until the
  // duration has run out.
  EXPECT_EQ(LiveParticles(zoom->GetSystem()), 8);
  widget_->Update(0.1f);
  // One step of 0.1 s in 0.4 s is progress 0.25, which leaves 0.1 × 0.75 = 0.075 of the width.
  EXPECT_NEAR(zoom->GetSprite().GetSize().x, 0.075f, 1e-5f);
  const float seconds = RunUntilLine("ZoomedOut()", 5.0f);
  EXPECT_LT(seconds, 1.5f);
  EXPECT_FALSE(widget_->IsActive());
  widget_->Update(0.1f);
  EXPECT_FALSE(widget_->IsAnimating());
  EXPECT_FALSE(widget_->IsVisible());
}

TEST_F(UIPartMoverTest, TheParticleKindsJoinTheMoverFactoryWhenRegistered) {
  vfx::RegisterParticleMovers();
  ui::UIMoverParams params;
  params.duration = 0.2f;
  params.particleFile = "fx/spark.p2d";
  params.zoomIn = true;
  ui::UIMoverFactory& factory = ui::UIMoverFactory::Instance();
  EXPECT_NE(dynamic_cast<UIPart*>(factory.Create("part", widget_.get(), params)), nullptr);
  auto* zoom = dynamic_cast<UIPartZoom*>(factory.Create("PART_ZOOM", widget_.get(), params));
  ASSERT_NE(zoom, nullptr);
  // The factory has attached both movers to the widget in the order of creation, so the zoom is at
  // index 1.
  EXPECT_EQ(widget_->GetMoverCount(), 2u);
  EXPECT_EQ(widget_->GetMover(1), zoom);
}

}  // namespace
