/*
 * Loads a particle widget from a table, feeds it time or bursts, and counts the live particles and
 * the draws that result. The particle systems come from a shared cache, whose free count shows a
 * system being handed back when the file changes or the widget dies. Drawing depends on the camera
 * held by the UI manager, without which no particles appear, and on ForceOnTop, which moves them
 * from the normal pass to the overlay pass.
 */
#include "vfx/ui_particle_widget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "graphics/abstract_camera.h"
#include "tests/support/log_capture.h"
#include "tests/support/widget_fixture.h"
#include "tests/support/widget_tables.h"
#include "ui/ui_manager.h"
#include "vfx/particles/particle_cache.h"
#include "vfx/particles/particle_group.h"
#include "vfx/particles/particle_system.h"
#include "vfx/run_state.h"

namespace {

using part2d::Part2DGroup;
using ui::UIPart2DWidget;
using ui::UIWidget;

// One group that never moves its particles, lives 10 s and is born every 0.1 s.
constexpr const char* kGroup =
    "{ Image = 'spark.png', MaxC = %d, Lifespan = { 10, 10 }, SizeFromMin = { 0.01, 0.01 },"
    " SizeFromMax = { 0.01, 0.01 }, LockSize = true, MaxSpeed = { 0, 0 }, GenRate = 0.1 }";

class UIPart2DWidgetTest : public WidgetTest {
 protected:
  UIPart2DWidgetTest() {
    vfx::ResetVfxState();
    Random::Instance().Seed(99);
    graphics_.AddImage("spark.png", 32, 32);
    graphics_.AddImage("ui/child.png", 100, 50);
    dir_.Write("fx/sparks.p2d", "Part2D = { " + Group(6) + " }");
    // The two limits differ so that a burst can fill one group while the other still takes
    // particles.
    dir_.Write("fx/pair.p2d", "Part2D = { " + Group(3) + ", " + Group(6) + " }");
    dir_.Write("fx/empty.p2d", "Part2D = { }");
  }
  ~UIPart2DWidgetTest() override { vfx::ResetVfxState(); }

  static std::string Group(int capacity) {
    char text[512];
    // snprintf cuts the text at 511 characters, so a much longer template would need a larger
    // buffer to remain a whole table.
    std::snprintf(text, sizeof text, kGroup, capacity);
    return text;
  }

  std::unique_ptr<UIPart2DWidget> Make(const std::string& keys) {
    auto widget = std::make_unique<UIPart2DWidget>();
    EXPECT_TRUE(LoadWidgetTable(*widget, "{ Name = 'sparks', Pos = { 0.2, 0.2 }, Size = { 0.4, 0.2 }, " +
                                             keys + " }"));
    return widget;
  }

  static Part2DGroup& GroupOf(const UIPart2DWidget& widget, int index) {
    // Both pointers are followed unchecked, so the widget must have a loaded system and the index
    // must be that of a group in it.
    return *widget.GetSystem()->GetGroup(index);
  }

  // Every live particle of the group lies in the widget's rectangle.
  static void ExpectInside(Part2DGroup& group, const UIWidget& widget) {
    const Vec2 min = widget.GetAbsolutePos();
    const Vec2 max = min + widget.GetSize();
    for (int i = 0; i < group.GetCapacity(); ++i) {
      const part2d::Part2DParticle& particle = group.GetParticle(i);
      // The loop runs over the capacity, which also counts slots without a live particle, so those
      // are passed over by their flag.
      if (!particle.alive) continue;
      EXPECT_GE(particle.position.x, min.x - 1e-5f);
      EXPECT_LE(particle.position.x, max.x + 1e-5f);
      EXPECT_GE(particle.position.y, min.y - 1e-5f);
      EXPECT_LE(particle.position.y, max.y + 1e-5f);
    }
  }

  camera::FbCamera camera_{Vec3(0, 0, -1), Vec3(0, 0, 0), Vec3(0, 1, 0), 0.1f, 100.0f, 45.0f, 2.0f};
  LogCapture log_;
};

TEST_F(UIPart2DWidgetTest, ParticlesAreEmittedOverTheWidgetAlsoWhileItIsHidden) {
  std::unique_ptr<UIPart2DWidget> widget = Make("Partsys = 'fx/sparks.p2d', Visible = 0");
  ASSERT_NE(widget->GetSystem(), nullptr);
  // Births fall due at 0.1, 0.2 and 0.3 s, which leaves 0.05 s over.
  EXPECT_TRUE(widget->Update(0.35f));  // three births fall due, caught up at once
  EXPECT_EQ(GroupOf(*widget, 0).GetLiveCount(), 3);
  ExpectInside(GroupOf(*widget, 0), *widget);

  widget->emissionPaused = true;
  // Unpaused, 0.5 s would bring five births, more than enough to fill the group of 6.
  widget->Update(0.5f);
  EXPECT_EQ(GroupOf(*widget, 0).GetLiveCount(), 3);
  widget->emissionPaused = false;
  widget->Update(0.1f);
  // One birth for the 0.1 s after the pause: the paused 0.5 s is not made up for. A count of 4 is
  // below the limit of 6, so it is not the limit that holds it down.
  EXPECT_EQ(GroupOf(*widget, 0).GetLiveCount(), 4);

  widget->ResetParticles();
  EXPECT_EQ(GroupOf(*widget, 0).GetLiveCount(), 0);
}

TEST_F(UIPart2DWidgetTest, ABurstOfZeroOrMoreThanTheLimitBurstsTheLargestLimitTimes) {
  struct Case {
    int count;
    int first, second;  // live particles of the groups of 3 and 6 afterwards
  };
  // One burst adds a particle to each group that is not yet full. A count of 2 gives 2 and 2,
  // while 6 gives 3 and 6, as the first group fills up. 50 is above the largest limit and is cut
  // to 6; 0 and -1 are taken as 6 as well.
  const Case cases[] = {{0, 3, 6}, {2, 2, 2}, {6, 3, 6}, {50, 3, 6}, {-1, 3, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    std::unique_ptr<UIPart2DWidget> widget = Make("Partsys = 'fx/pair.p2d'");
    widget->Burst(c.count);
    EXPECT_EQ(GroupOf(*widget, 0).GetLiveCount(), c.first);
    EXPECT_EQ(GroupOf(*widget, 1).GetLiveCount(), c.second);
    ExpectInside(GroupOf(*widget, 1), *widget);
  }

  std::unique_ptr<UIPart2DWidget> empty = Make("Partsys = 'fx/empty.p2d'");
  ASSERT_NE(empty->GetSystem(), nullptr);
  empty->Burst(0);  // no groups: a limit of 0, nothing happens
  std::unique_ptr<UIPart2DWidget> none = Make("");
  // Without a file there is no system, and the burst has no effect.
  none->Burst(3);
  EXPECT_EQ(none->GetSystem(), nullptr);
}

TEST_F(UIPart2DWidgetTest, ParticlesAreDrawnOnlyWhileTheUIManagerHoldsACamera) {
  std::unique_ptr<UIPart2DWidget> widget =
      Make("Partsys = 'fx/sparks.p2d', MouseOff = 'ui/child.png',"
           " Children = { { Name = 'child', MouseOff = 'ui/child.png' } }");
  // With one particle alive, the first Render leaves it out for want of a camera and not for want
  // of particles.
  widget->Burst(1);
  ASSERT_TRUE(widget->Render(false));
  // The widget's own image uses the same file as the child's, so drawing both would list it twice.
  EXPECT_EQ(DrawnTextures(), std::vector<std::string>{"ui/child.png"});  // the child, not the image

  graphics_.Clear();
  ui::UIManager::Instance().SetCamera(&camera_);
  widget->Render(false);
  // The particles come before the children, which are therefore drawn over them.
  EXPECT_EQ(DrawnTextures(), (std::vector<std::string>{"spark.png", "ui/child.png"}));
  graphics_.Clear();
  widget->RenderOverlay();
  EXPECT_TRUE(graphics_.Draws().empty());
}

TEST_F(UIPart2DWidgetTest, ForceOnTopMovesTheParticlesToTheOverlayPassWhichNeedsTheCamera) {
  std::unique_ptr<UIPart2DWidget> widget = Make(
      "Partsys = 'fx/sparks.p2d', ForceOnTop = true, Children = { { Name = 'child', MouseOff = 'ui/child.png' } }");
  widget->Burst(1);
  ui::UIManager::Instance().SetCamera(&camera_);
  widget->Render(false);
  EXPECT_EQ(DrawnTextures(), std::vector<std::string>{"ui/child.png"});

  graphics_.Clear();
  widget->RenderOverlay();
  EXPECT_EQ(DrawnTextures(), std::vector<std::string>{"spark.png"});

  graphics_.Clear();
  ui::UIManager::Instance().SetCamera(nullptr);
  widget->RenderOverlay();
  EXPECT_TRUE(graphics_.Draws().empty());

  // The camera is set again, so that the empty draw list below is due to the widget being
  // inactive.
  ui::UIManager::Instance().SetCamera(&camera_);
  widget->SetActive(false);
  widget->RenderOverlay();
  EXPECT_FALSE(widget->Render(true));
  EXPECT_TRUE(graphics_.Draws().empty());
}

TEST_F(UIPart2DWidgetTest, SettingTheSameFileKeepsTheParticlesAndAnotherReplacesThem) {
  std::unique_ptr<UIPart2DWidget> widget = Make("Partsys = 'fx/sparks.p2d'");
  widget->Burst(2);
  // Kept to compare identity, since a second system loaded from the same file would have the same
  // name.
  part2d::Part2DSystem* system = widget->GetSystem();

  widget->SetPartsys("fx/sparks.p2d");
  EXPECT_EQ(widget->GetSystem(), system);
  EXPECT_EQ(GroupOf(*widget, 0).GetLiveCount(), 2);
  ASSERT_EQ(log_.Count(MSG_WARNING, "Trying to re-set the file. Reset instead?"), 1);
  // The match includes the prefix with the file name and number, so a change to that prefix fails
  // the test even if the warning itself stays the same.
  EXPECT_TRUE(log_.Contains("ui_particle_widget.cpp(127)> Trying to re-set"));

  widget->SetPartsys("fx/pair.p2d");
  EXPECT_EQ(widget->GetSystem()->GetName(), "fx/pair.p2d");
  EXPECT_EQ(GroupOf(*widget, 0).GetLiveCount(), 0);
  // The old system went back to the cache, its particles dead.
  EXPECT_EQ(part2d::Part2DCache::Instance().GetFreeCount("fx/sparks.p2d"), 1);

  widget->SetPartsys("");
  EXPECT_EQ(widget->GetSystem(), nullptr);
  EXPECT_EQ(part2d::Part2DCache::Instance().GetFreeCount("fx/pair.p2d"), 1);
}

TEST_F(UIPart2DWidgetTest, AFileThatDoesNotLoadLeavesNoSystemButKeepsItsNameInTheSavedPanel) {
  std::unique_ptr<UIPart2DWidget> widget = Make("Partsys = 'fx/missing.p2d', ForceOnTop = 1, Tip = 'hint'");
  EXPECT_EQ(widget->GetSystem(), nullptr);
  // Neither an update nor a burst needs a system to be there.
  widget->Update(0.1f);
  widget->Burst(0);
  const std::string saved = SaveWidgetText(*widget, dir_.File("panel.lua"));
  // The widget keeps the file name even without a system, so saving a panel while a file is
  // missing does not lose the reference.
  EXPECT_NE(saved.find("Partsys = \"fx/missing.p2d\","), std::string::npos) << saved;
  EXPECT_NE(saved.find("ForceOnTop = 1,"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("Tip"), std::string::npos);

  // Keys left at their defaults are not written.
  const std::string plain = SaveWidgetText(*Make(""), dir_.File("plain.lua"));
  EXPECT_EQ(plain.find("Partsys"), std::string::npos);
  EXPECT_EQ(plain.find("ForceOnTop"), std::string::npos);
}

TEST_F(UIPart2DWidgetTest, AClonesHasNoSystemAndDestructionGivesTheSystemBack) {
  std::unique_ptr<UIPart2DWidget> widget = Make("Partsys = 'fx/sparks.p2d', ForceOnTop = true");
  std::unique_ptr<UIWidget> clone = widget->Clone();
  auto* copy = dynamic_cast<UIPart2DWidget*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetType(), UIWidget::kKindPart2D);
  EXPECT_EQ(copy->GetSystem(), nullptr);
  EXPECT_FALSE(copy->IsForceOnTop());

  // The system is in use by the widget, so none is free until the widget dies. The clone, which is
  // still alive then, does not hold it back.
  EXPECT_EQ(part2d::Part2DCache::Instance().GetFreeCount("fx/sparks.p2d"), 0);
  widget.reset();
  EXPECT_EQ(part2d::Part2DCache::Instance().GetFreeCount("fx/sparks.p2d"), 1);
}

}  // namespace
