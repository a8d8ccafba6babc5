// The dialog panel's motions: "default" shows and hides at once, "slide_down" slides the panel
// up from below the screen and holds texts back while it moves.
#include "cutscene/dialog/dialog_panel_motion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>

#include "tests/cutscene/dialog/dialog_fixture.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using cutscene::DialogPanelMotion;
using cutscene::DialogPanelMotionFactory;
using cutscene::DialogPanelSlide;

// The dialog panel loaded into the UI manager, and a motion of the kind set up on it.
class DialogPanelMotionTest : public dialogtest::DialogTest {
 protected:
  // Use runs first because it rewrites the data files and drops the settings read before, so the
  // motion made below works from this call's settings. A second Load in one test replaces motion_
  // and refills the widget pointers.
  void Load(const std::string& settings, const std::string& kind) {
    Use({settings});
    panel_ = ui::UIManager::Instance().LoadPanel("ui/dialog.ui");
    ASSERT_NE(panel_, nullptr);
    bubble_ = panel_->FindWidget("bubble");
    option_ = panel_->FindWidget("option1");
    label_ = panel_->FindWidget("option1_label");
    motion_ = DialogPanelMotionFactory::Instance().Create(kind, nullptr);
    // The bubble is passed for both widget arguments, so the tests read the shown text from
    // bubble_ itself and not from its "bubble_text" child.
    motion_->Setup(panel_, bubble_, bubble_);
  }
  // The cast to a reference throws std::bad_cast if the motion is of another kind, so this is for
  // tests that loaded "slide_down".
  DialogPanelSlide& Slide() { return dynamic_cast<DialogPanelSlide&>(*motion_); }
  // Frames of 0.05 s on the panel's movers.
  void Run(float seconds) {
    // Run(0.1f) makes two steps. The panel alone is updated and the motion is not told, so a text
    // held back stays hidden until the test calls SetReady again.
    for (float t = 0.0f; t < seconds; t += 0.05f) panel_->Update(0.05f);
  }
  void ExpectPanelAt(float y) {
    EXPECT_NEAR(panel_->GetPos().x, 0.0f, 1e-5f);
    EXPECT_NEAR(panel_->GetPos().y, y, 1e-5f);
  }

  ui::UIWidget* panel_ = nullptr;
  ui::UIWidget* bubble_ = nullptr;
  ui::UIWidget* option_ = nullptr;
  ui::UIWidget* label_ = nullptr;
  // Declared in the derived fixture, so it is destroyed before the base destructor resets the
  // cutscene state.
  std::unique_ptr<DialogPanelMotion> motion_;
};

TEST_F(DialogPanelMotionTest, TheKindIsChosenWithoutLetterCaseAndFallsBackToDefault) {
  struct Case {
    const char* kind;
    bool slides;
  };
  for (const Case& c : {Case{"", false}, Case{"wobble", false}, Case{"Default", false}, Case{"SLIDE_DOWN", true},
                        Case{"slide_down", true}}) {
    SCOPED_TRACE(c.kind);
    std::unique_ptr<DialogPanelMotion> motion = DialogPanelMotionFactory::Instance().Create(c.kind, nullptr);
    ASSERT_NE(motion, nullptr);
    // typeid compares the exact dynamic class, so a class derived from DialogPanelSlide would not
    // count as sliding here.
    EXPECT_EQ(typeid(*motion) == typeid(DialogPanelSlide), c.slides);
    EXPECT_EQ(motion->KeepsBubbles(), c.slides);
  }
}

TEST_F(DialogPanelMotionTest, DefaultShowsThePanelOrWithDisableUIHideOnlyTheBubbles) {
  Load(dialogtest::PanelSettings(), "default");
  motion_->SetReady(true);
  EXPECT_TRUE(panel_->IsVisible());
  motion_->SetReady(false);
  EXPECT_FALSE(panel_->IsVisible());

  Load(dialogtest::PanelSettings("DisableUIHide = true"), "default");
  motion_->SetReady(false);
  EXPECT_TRUE(panel_->IsVisible());
  EXPECT_FALSE(bubble_->IsVisible());
  motion_->SetReady(true);
  EXPECT_TRUE(bubble_->IsVisible());
  // Close hides the panel even with DisableUIHide on, where SetReady(false) had left it visible.
  motion_->Close();
  EXPECT_FALSE(panel_->IsVisible());
}

TEST_F(DialogPanelMotionTest, DefaultOptionsAndTexts) {
  Load(dialogtest::PanelSettings(), "default");
  option_->SetText("kept");
  motion_->SetOption(option_, false, label_, "");
  EXPECT_TRUE(option_->IsVisible()) << "HideOptions is off";
  EXPECT_EQ(option_->GetText(), "kept");
  motion_->SetOption(option_, true, label_, "Yes");
  EXPECT_EQ(label_->GetText(), "Yes");
  // Without a label widget the text goes onto the option itself.
  motion_->SetOption(option_, true, nullptr, "No");
  EXPECT_EQ(option_->GetText(), "No");
  motion_->SetText("Hello", nullptr);
  EXPECT_EQ(bubble_->GetText(), "Hello");
  // Nothing is asserted: the call just has to return when there is no option widget.
  motion_->SetOption(nullptr, true, nullptr, "nothing to show it on");

  Load(dialogtest::PanelSettings("HideOptions = 1"), "default");
  motion_->SetOption(option_, false, label_, "");
  EXPECT_FALSE(option_->IsVisible());
}

TEST_F(DialogPanelMotionTest, SlideDownSlidesInOnTheFirstReadyAfterASceneStartAndHoldsTextsWhileMoving) {
  Load(dialogtest::PanelSettings(), "slide_down");
  // Setup has already moved the panel from the 0.7 in its file to 1.0, the lower edge of the
  // screen.
  ExpectPanelAt(1.0f);
  motion_->SetText("Hello", nullptr);
  EXPECT_FALSE(motion_->SetReady(true)) << "no slide asked for yet";
  EXPECT_EQ(bubble_->GetText(), "Hello") << "the panel rests, so the text shows";
  EXPECT_EQ(panel_->GetMoverCount(), 0u);

  motion_->OnSceneStarted();
  motion_->SetText("Second", nullptr);
  EXPECT_EQ(bubble_->GetText(), "Hello");
  // OnSceneStarted asked for the slide and this call starts it, even though it passes false. The
  // result tells whether a slide was already under way, so it is false here and true at the next
  // call, in mid-slide.
  EXPECT_FALSE(motion_->SetReady(false));
  EXPECT_TRUE(panel_->IsVisible()) << "the sliding motion keeps its widgets shown";
  EXPECT_EQ(panel_->GetMoverCount(), 2u);
  EXPECT_EQ(bubble_->GetText(), "Second") << "set as the slide-in starts";

  motion_->SetText("Third", nullptr);
  Run(0.2f);
  EXPECT_TRUE(motion_->SetReady(true)) << "still moving";
  EXPECT_EQ(bubble_->GetText(), "Second");
  // With the 0.2 s before, this makes about 0.8 s, enough for the slide-in to finish at 0, the
  // shown place.
  Run(0.6f);
  ExpectPanelAt(0.0f);
  EXPECT_EQ(bubble_->GetText(), "Second") << "nothing shows it before the next ready";
  EXPECT_FALSE(motion_->SetReady(true));
  EXPECT_EQ(bubble_->GetText(), "Third");
}

TEST_F(DialogPanelMotionTest, AChoiceDuringTheSlideInEndsItAtOnceAndSlidesOut) {
  Load(dialogtest::PanelSettings(), "slide_down");
  motion_->OnSceneStarted();
  motion_->SetReady(true);
  Run(0.1f);
  motion_->OnOptionChosen(option_, label_);
  EXPECT_FALSE(Slide().IsSlideRequested());
  // Still two movers: those of the slide-in were replaced by the slide-out's, not added to.
  ASSERT_EQ(panel_->GetMoverCount(), 2u);
  // The slide-out starts from the shown place: a short rise, then down below the edge.
  float highest = 1.0f;
  for (int frame = 0; frame < 14; ++frame) {
    panel_->Update(0.05f);
    highest = std::min(highest, panel_->GetPos().y);
  }
  EXPECT_LT(highest, 0.0f);
  ExpectPanelAt(1.0f);
  EXPECT_EQ(panel_->GetMoverCount(), 0u);

  // A still panel does not move.
  Slide().SetStill(true);
  // Asked for directly, the slide adds no mover while the panel is still.
  Slide().Slide(DialogPanelSlide::Direction::kIn);
  EXPECT_EQ(panel_->GetMoverCount(), 0u);
}

}  // namespace
