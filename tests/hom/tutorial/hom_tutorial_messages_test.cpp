// The framework's message steps: an overlay shown and closed ends "message", a release over
// "main_panel" also ends "message_over", several overlays queue in front, and "dialog" needs a
// room.
#include "hom/tutorial/hom_tutorial_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hom/popups/hom_popup_manager.h"
#include "tests/hom/tutorial/hom_tutorial_fixture.h"
#include "tests/support/fake_overlay.h"
#include "tests/support/fake_tutorial_overlays.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using hom::HOMPopupManager;

class HOMTutorialMessagesTest : public HOMTutorialFixture {
 protected:
  // Both panel files have to be on disk before Register, which loads them. The child "main_panel"
  // is the widget a "message_over" step listens to.
  HOMTutorialMessagesTest() {
    data_.Write("ui/tutorial.ui", "Panel = { Name = 'tutorial', Size = { 1, 1 } }");
    data_.Write("ui/tutorial_over.ui",
                "Panel = { Name = 'tutorial_over', Size = { 1, 1 }, Children = { { Name = 'main_panel' } } }");
    hom::HOMTutorialMessages::Register();
  }
  // The overlays go while the journal they write into still lives.
  ~HOMTutorialMessagesTest() override {
    tutorial_.reset();
    // overlays_ is destroyed after this body but before the base destructor, so the base's own
    // ResetInstance would come too late for the journal.
    HOMPopupManager::ResetInstance();
  }

  // One frame: the tutorial, then the popup manager places and removes overlays.
  void Frame() {
    // With this order an overlay requested by the step is placed within the same frame. What the
    // manager removes, the step can notice in the next frame at the earliest. A tutorial must have
    // been started first.
    tutorial_->Update(kFrame);
    HOMPopupManager::Instance().Update(kFrame);
  }

  // Null if the panel was never loaded; this fixture's constructor writes its file and registers
  // it.
  static ui::UIWidget* OverPanel() { return ui::UIManager::Instance().FindPanel("tutorial_over"); }

  ScopedTutorialOverlays overlays_;
};

TEST_F(HOMTutorialMessagesTest, RegisteringLoadsBothPanelsHiddenAndKeepsKindsAGameRegisteredFirst) {
  for (const char* name : {"tutorial", "tutorial_over"}) {
    const ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(name);
    ASSERT_NE(panel, nullptr) << name;
    EXPECT_FALSE(panel->IsVisible()) << name;
  }
  // The upper case "MESSAGE_OVER" also checks that step types are matched without regard to case.
  Load(R"({ { Name = "m", Type = "message" }, { Name = "o", Type = "MESSAGE_OVER" }, { Name = "d", Type = "dialog" } })");
  EXPECT_NE(dynamic_cast<hom::HOMTutorialMessage*>(Start("m").GetEvent()), nullptr);
  EXPECT_NE(dynamic_cast<hom::HOMTutorialMessageOver*>(Start("o").GetEvent()), nullptr);
  EXPECT_NE(dynamic_cast<hom::HOMTutorialDialog*>(Start("d").GetEvent()), nullptr);
}

TEST_F(HOMTutorialMessagesTest, AMessageStepIsDoneOnceItsOverlayHasShownAndClosed) {
  Load(R"({ { Name = "hello", Type = "message", Message = "Hi", Next = "after" }, { Name = "after", Type = "wait" } })");
  Start("hello");
  // The fake maker notes the step's name and the panel it was asked for, here "hello tutorial".
  Frame();
  ASSERT_EQ(overlays_.made, (std::vector<std::string>{"hello tutorial"}));
  FakeOverlay* overlay = overlays_.last;
  // Shown and staying: the step waits.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(Step(), "hello");
  // Closing takes two frames: in the first the tutorial runs before the manager has dealt with the
  // request, so the step ends in the second.
  overlay->RequestClose();
  Frame();
  Frame();
  EXPECT_EQ(Step(), "after");
  // Still one overlay after all these frames: a waiting step does not ask for its overlay again.
  EXPECT_EQ(overlays_.made.size(), 1u);
}

TEST_F(HOMTutorialMessagesTest, SeveralMessageStepsQueueTheirOverlaysInFront) {
  Load(R"({
    { Name = "one", Type = "message", Message = "1", Next = "two" },
    { Name = "two", Type = "message", Message = "2" },
  })");
  // The story overlay is queued and placed before the tutorial starts, so a message at the front
  // of the entries has to have been put ahead of it.
  HOMPopupManager& popups = HOMPopupManager::Instance();
  auto story = std::make_unique<FakeOverlay>("story", hom::kOverlayStory, &overlays_.journal);
  story->answers.runsBehind = true;
  popups.QueuePopup(std::move(story), hom::OverlayPlace::kFront, "", "", "");
  popups.Update(kFrame);
  Start("one");
  // Each round shows one step's overlay and closes it. By the first frame of the second round the
  // tutorial has moved on to "two", while the story is still the last entry.
  for (const char* step : {"one", "two"}) {
    SCOPED_TRACE(step);
    Frame();
    ASSERT_FALSE(popups.GetEntries().empty());
    EXPECT_EQ(popups.GetEntries().front().overlay->GetName(), step);
    EXPECT_EQ(popups.GetEntries().back().overlay->GetName(), "story");
    overlays_.last->RequestClose();
    Frame();
    Frame();
  }
  EXPECT_EQ(overlays_.made, (std::vector<std::string>{"one tutorial", "two tutorial"}));
  // "two" names no next step, so its end is the end of the chain and stops the tutorial.
  EXPECT_TRUE(tutorial_->IsStopped());
}

TEST_F(HOMTutorialMessagesTest, AMessageOverStepIsAlsoDoneByAReleaseOverMainPanel) {
  Load(R"({ { Name = "over", Type = "message_over", Message = "Click me", Next = "after" }, { Name = "after", Type = "wait" } })");
  // Looked up once and kept, so that the same widget can be checked for its callback both during
  // the step and after it.
  ui::UIWidget* mainPanel = OverPanel()->FindWidget("main_panel");
  ASSERT_NE(mainPanel, nullptr);
  Start("over");
  Frame();
  EXPECT_EQ(overlays_.made, (std::vector<std::string>{"over tutorial_over"}));
  ASSERT_TRUE(mainPanel->HasEventCallback(ui::UIWidget::kEventLmbRelease));
  // Registering left the panel hidden. Showing it by hand is what gives the check for a hidden
  // panel at the end its meaning.
  OverPanel()->SetVisible(true);
  // The overlay is never asked to close here, so the release alone ends the step, and one frame is
  // enough for it.
  mainPanel->FireEvent(ui::UIWidget::kEventLmbRelease);
  Frame();
  EXPECT_EQ(Step(), "after");
  // Leaving the step lets go of the widget and hides the panel.
  EXPECT_FALSE(mainPanel->HasEventCallback(ui::UIWidget::kEventLmbRelease));
  EXPECT_FALSE(OverPanel()->IsVisible());
}

TEST_F(HOMTutorialMessagesTest, WithoutAMakerOrARoomNothingShowsAndTheStepWaits) {
  Load(R"({ { Name = "hello", Type = "message", Message = "Hi" }, { Name = "talk", Type = "dialog", Message = "intro" } })");
  // With no maker installed the step has nothing to show, yet it must neither fail nor count as
  // done.
  hom::HOMTutorialOverlays::Install(nullptr);
  Start("hello");
  Frame();
  Frame();
  EXPECT_TRUE(HOMPopupManager::Instance().GetEntries().empty());
  EXPECT_EQ(Step(), "hello");
  // No room: no dialog.
  Start("talk");
  Frame();
  Frame();
  EXPECT_TRUE(HOMPopupManager::Instance().GetEntries().empty());
  // Entries alone would miss a dialog that was requested but not placed yet, so the request count
  // is checked as well.
  EXPECT_EQ(HOMPopupManager::Instance().GetRequestCount(), 0u);
  EXPECT_EQ(Step(), "talk");
}

TEST_F(HOMTutorialMessagesTest, ADialogStepQueuesTheDialogOverTheCurrentRoom) {
  Load(R"({ { Name = "talk", Type = "dialog", Message = "intro" } })");
  EnterIn("hall");
  Start("talk");
  // The tutorial is updated without Frame(), so the request can be counted before the manager
  // takes it up.
  tutorial_->Update(kFrame);
  HOMPopupManager& popups = HOMPopupManager::Instance();
  ASSERT_EQ(popups.GetRequestCount(), 1u);
  popups.Update(kFrame);
  const hom::HOMOverlay* dialog = popups.FindPopup("", hom::kOverlayDialog, nullptr);
  ASSERT_NE(dialog, nullptr);
  // The dialog is named by the step's Message, not by its Name "talk".
  EXPECT_EQ(dialog->GetName(), "intro");
}

}  // namespace

namespace {

using HOMTutorialMessagesWithoutPanelsTest = HOMTutorialFixture;

// A game whose tutorial shows no messages ships no panels for them.
TEST_F(HOMTutorialMessagesWithoutPanelsTest, RegisteringLoadsNoPanelTheGameDoesNotShipAndComplainsOfNone) {
  // Made first, the event factory and the UI manager read their own tables, which this data
  // folder lacks; only what the registration itself says is counted.
  tutorial::TutorialEventFactory::Instance();
  ui::UIManager::Instance();
  log_.Clear();
  hom::HOMTutorialMessages::Register();
  EXPECT_EQ(FaultLines(), 0);
  EXPECT_EQ(ui::UIManager::Instance().FindPanel("tutorial"), nullptr);
  EXPECT_EQ(ui::UIManager::Instance().FindPanel("tutorial_over"), nullptr);
  tutorial::TutorialInfo step;
  step.type = "message";
  // The kind is registered even without its panel: the factory still makes the event. It is only
  // made here, not run, so it can do without a tutorial.
  EXPECT_NE(tutorial::TutorialEventFactory::Instance().CreateEvent(nullptr, &step), nullptr);
}

}  // namespace
