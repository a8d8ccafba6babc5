// The letterbox bars of the story panel: they slide in when a story starts and out when it
// stops, after which the panel hides; a bar missing from the panel is skipped.
#include "hom/story/hom_letterbox.h"

#include <gtest/gtest.h>

#include "tests/hom/story/story_fixture.h"
#include "ui/ui_mover.h"

namespace {

class HOMLetterboxTest : public StoryFixture {
 protected:
  HOMLetterboxTest() { panel_ = ui::UIManager::Instance().LoadPanel(HOMStory::kPanelFile); }
  ~HOMLetterboxTest() override {
    HOMStory::Instance().OnStoryStarted().RemoveListener(&letterbox_);
    HOMStory::Instance().OnStoryStopped().RemoveListener(&letterbox_);
  }

  // A mover's first update spends its delay; each later one places the widget for the time run
  // so far, then runs the time on.
  static void Begin(ui::UIWidget* widget) {
    ASSERT_GT(widget->GetMoverCount(), 0u);
    widget->GetMover(0)->Update(0.001f);
    widget->GetMover(0)->Update(0.0f);
  }
  static void Run(ui::UIWidget* widget, float dt) {
    ASSERT_GT(widget->GetMoverCount(), 0u);
    widget->GetMover(0)->Update(dt);
    widget->GetMover(0)->Update(0.0f);
  }
  static void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  }

  HOMLetterboxPanels& letterbox_ = HOMLetterboxPanels::Instance();
  ui::UIWidget* panel_ = nullptr;
};

TEST_F(HOMLetterboxTest, TheBarsSlideInFromAScreenAwayAndTheHookedStoryMovesThem) {
  ASSERT_NE(panel_, nullptr);
  ui::UIWidget* top = panel_->FindWidget("panel_top");
  ui::UIWidget* bottom = panel_->FindWidget("panel_bottom");
  // Unhooked, a story leaves the bars alone.
  HOMStory::Instance().Start("intro[video]", StoryUI::kWith);
  EXPECT_EQ(top->GetMoverCount(), 0u);
  HOMStory::Instance().Stop();
  EXPECT_EQ(top->GetMoverCount(), 0u);

  letterbox_.HookStoryStart();
  letterbox_.HookStoryStop();
  ui::UIHide::Create(panel_);
  HOMStory::Instance().Start("intro[video]", StoryUI::kWith);
  EXPECT_EQ(panel_->GetMoverCount(), 0u) << "the start clears the panel's movers";
  ASSERT_EQ(top->GetMoverCount(), 1u);
  ASSERT_EQ(bottom->GetMoverCount(), 1u);
  EXPECT_FLOAT_EQ(top->GetMover(0)->GetDuration().duration, HOMLetterboxPanels::kSlideSeconds);
  Begin(top);
  Begin(bottom);
  ExpectNear(top->GetPos(), Vec2(0.0f, -1.0f));
  ExpectNear(bottom->GetPos(), Vec2(0.0f, 1.9f));
  Run(top, 0.25f);
  Run(bottom, 0.25f);
  ExpectNear(top->GetPos(), Vec2(0.0f, -0.5f));
  ExpectNear(bottom->GetPos(), Vec2(0.0f, 1.4f));

  // Stopped halfway: they leave from where they are, and the panel hides after 0.6 s.
  HOMStory::Instance().Stop();
  EXPECT_TRUE(panel_->IsVisible()) << "the queued exit keeps the panel up";
  ASSERT_EQ(top->GetMoverCount(), 1u);
  Begin(top);
  Begin(bottom);
  ExpectNear(top->GetPos(), Vec2(0.0f, -0.5f));
  ExpectNear(bottom->GetPos(), Vec2(0.0f, 1.4f));
  Run(top, 0.5f);
  Run(bottom, 0.5f);
  ExpectNear(top->GetPos(), Vec2(0.0f, -1.0f));
  ExpectNear(bottom->GetPos(), Vec2(0.0f, 1.9f));
  ASSERT_EQ(panel_->GetMoverCount(), 2u);
  EXPECT_FLOAT_EQ(panel_->GetMover(0)->GetDuration().duration, HOMLetterboxPanels::kHideSeconds);
  EXPECT_NE(dynamic_cast<ui::UIHide*>(panel_->GetMover(1)), nullptr);
  // The first frame spends the delay; the pause then holds for 0.6 s before the hide.
  for (int frame = 0; frame < 6; ++frame) ui::UIManager::Instance().Update(0.1f);
  EXPECT_TRUE(panel_->IsVisible());
  for (int frame = 0; frame < 4; ++frame) ui::UIManager::Instance().Update(0.1f);
  EXPECT_FALSE(panel_->IsVisible());
}

// While the bars leave, the story's frame, caption and text frame are gone: nothing of the
// story lies over what follows it.
TEST_F(HOMLetterboxTest, WhileTheBarsLeaveNoneOfTheStorysFramesShows) {
  ASSERT_NE(panel_, nullptr);
  letterbox_.HookStoryStart();
  letterbox_.HookStoryStop();
  HOMStory& story = HOMStory::Instance();
  story.Start("intro[video]", StoryUI::kWith);
  ui::UIWidget* frames[] = {story.GetMainFrame(), story.GetCaption(), story.GetTextContainer()};
  for (ui::UIWidget* frame : frames) {
    ASSERT_NE(frame, nullptr);
    frame->SetVisible(true);
  }
  story.Stop();
  EXPECT_TRUE(panel_->IsVisible()) << "the bars' exit keeps the panel up";
  for (const ui::UIWidget* frame : frames) EXPECT_FALSE(frame->IsVisible()) << frame->GetName();
  story.Start("intro[video]", StoryUI::kWith);
  story.Render(StoryRender::kWhilePlaying);
  EXPECT_TRUE(story.GetCaption()->IsVisible() || story.GetTextContainer()->IsVisible())
      << "the next story shows its text again";
}

TEST_F(HOMLetterboxTest, APanelWithoutBarsIsStillClearedShownHeldAndHidden) {
  dir_.Write("ui/bare.ui", "Panel = { Name = 'bare', Size = { 1, 1 } }");
  ui::UIWidget* bare = ui::UIManager::Instance().LoadPanel("ui/bare.ui");
  ASSERT_NE(bare, nullptr);
  ui::UIHide::Create(bare);
  letterbox_.OnStoryStarted(nullptr, bare);
  EXPECT_EQ(bare->GetMoverCount(), 0u);
  bare->SetVisible(false);
  letterbox_.OnStoryStopped(nullptr, bare);
  EXPECT_TRUE(bare->IsVisible());
  EXPECT_EQ(bare->GetMoverCount(), 2u);
  // Without a panel nothing happens.
  letterbox_.OnStoryStarted(nullptr, nullptr);
  letterbox_.OnStoryStopped(nullptr, nullptr);
}

}  // namespace
