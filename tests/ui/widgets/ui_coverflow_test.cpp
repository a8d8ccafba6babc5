/*
 * Tests a strip of entries that is scrolled by dragging and tapped to centre or activate an entry.
 * The widget's position runs from 0, the last entry, to 1, the first; the strip turns it into a
 * target index and glides there over several updates, reporting each new centre entry through a
 * callback. Time comes from a fake clock, so a test has to settle the strip before it reads the
 * centre. Presses reach the widget directly, while a drag also needs the button held in the shared
 * mouse manager.
 */
#include "ui/widgets/ui_coverflow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/frame_timer.h"
#include "tests/support/fake_clock.h"
#include "tests/support/widget_fixture.h"
#include "ui/input/mouse_manager.h"

namespace {

using ui::UICoverflow;

// One callback call as it was received.
struct Heard {
  int index;
  void* userData;
};

// The user data is the address of the list to append to. It is stored as well, so that a test can
// tell whether each callback was given its own pointer.
void Record(UICoverflow* /*coverflow*/, int index, void* userData) {
  static_cast<std::vector<Heard>*>(userData)->push_back({index, userData});
}

// A coverflow over the whole 1000 × 500 screen with entries 0.2 × 0.2, on a fake clock.
class UICoverflowTest : public WidgetTest {
 protected:
  UICoverflowTest() : timer_(clock_) {
    graphics_.AddImage("ui/cover.png", 64, 64);
    timer_.SetSmoothing(0.0f);
    cover_ = std::make_unique<UICoverflow>(nullptr, "", timer_);
    LoadInto(*cover_, "{ Name = 'cover', Pos = { 0, 0 }, Size = { 1, 1 } }");
    // No sample widget is named here, so the entry size has to be set by hand.
    cover_->GetScrollData().GetSettings().itemSize = Vec2(0.2f, 0.2f);
    cover_->SetCentreChangedCallback(&Record, &centres_);
    cover_->SetItemActivatedCallback(&Record, &activations_);
  }
  // The mouse manager outlives the test. A button left down by an assertion that ended a test
  // early would look like a drag to the next one.
  ~UICoverflowTest() override { input::MouseManager::Instance().ButtonUp(0, 0); }

  void AddEntries(int count) {
    for (int k = 0; k < count; ++k) cover_->GetScrollData().AddImageEntry("ui/cover.png");
  }

  // Enough frames for the strip and its entries to come to rest.
  void Settle() {
    // 200 frames of 0.05 s make 10 s. The clock moves by the same step that Update is given, so
    // the timer and the widget agree on the time.
    for (int frame = 0; frame < 200; ++frame) {
      clock_.now += 0.05;
      timer_.Update();
      cover_->Update(0.05f);
    }
  }

  // The middle of where the entry is going.
  Vec2 EntryPoint(int index) const {
    // The index must belong to an existing entry, as the result is used unchecked. Corners 0 and 2
    // are opposite, so half their sum is the middle.
    const vfx::VFXScrollEntry* entry = cover_->GetScrollData().GetEntry(index);
    return (entry->GetTargetCorner(0) + entry->GetTargetCorner(2)) * 0.5f;
  }

  // A press and a release, the release `moved` away from the press; the release's answer.
  bool Tap(Vec2 at, Vec2 moved = Vec2()) {
    // Only the widget hears of this press; the mouse manager does not show the button as held.
    cover_->OnButtonDown(at, 0);
    return cover_->OnButtonUp(at + moved, 0);
  }

  // The order of these three matters: the timer is built on the clock and the coverflow on the
  // timer, and they are destroyed in reverse.
  FakeClock clock_;
  FrameTimer timer_;
  std::unique_ptr<UICoverflow> cover_;
  std::vector<Heard> centres_;
  std::vector<Heard> activations_;
};

TEST_F(UICoverflowTest, WithoutEntriesTheTargetIsMinusOneAndNothingIsTapped) {
  Settle();
  // The last index is the count minus one, which gives −1 for an empty strip.
  EXPECT_EQ(cover_->GetScrollData().GetTarget(), -1.0f);
  EXPECT_EQ(cover_->GetScrollData().GetCentreIndex(), -1);
  EXPECT_FALSE(Tap(Vec2(0.5f, 0.5f)));
  EXPECT_TRUE(centres_.empty());
  EXPECT_TRUE(activations_.empty());
}

TEST_F(UICoverflowTest, OneEntryIsAlwaysTheTargetAndATapActivatesIt) {
  AddEntries(1);
  Settle();
  EXPECT_EQ(cover_->GetScrollData().GetTarget(), 0.0f);
  EXPECT_EQ(cover_->GetScrollData().GetCentreIndex(), 0);
  // Scroll fractions are divided by the last index, which is 0 here; an unguarded division would
  // show up as a value that is not finite.
  EXPECT_TRUE(std::isfinite(cover_->GetScrollData().GetPosition()));

  // A held press that drags is measured in steps of one entry: with one entry there are none.
  input::MouseManager::Instance().MouseMove(0, EntryPoint(0));
  input::MouseManager::Instance().ButtonDown(0, 0);
  cover_->OnButtonDown(EntryPoint(0), 0);
  input::MouseManager::Instance().MouseMove(0, EntryPoint(0) - Vec2(0.3f, 0.0f));
  Settle();
  EXPECT_EQ(cover_->GetPosition().x, 0.0f);
  EXPECT_EQ(cover_->GetScrollFraction().x, 0.0f);
  input::MouseManager::Instance().ButtonUp(0, 0);

  // The single entry is already at the centre, so the tap activates it at once.
  ASSERT_TRUE(Tap(EntryPoint(0)));
  ASSERT_EQ(activations_.size(), 1u);
  EXPECT_EQ(activations_[0].index, 0);
  EXPECT_EQ(activations_[0].userData, &activations_);
  EXPECT_TRUE(std::isfinite(cover_->GetPosition().x));
}

TEST_F(UICoverflowTest, ThePositionZeroCentresTheLastEntryAndEachChangeIsHeard) {
  AddEntries(3);
  Settle();
  // An untouched widget is at position 0, which stands for the last index, 2, and not for the
  // first.
  EXPECT_EQ(cover_->GetScrollData().GetCentreIndex(), 2);
  ASSERT_FALSE(centres_.empty());
  EXPECT_EQ(centres_.back().index, 2);
  EXPECT_EQ(centres_.back().userData, &centres_);
  // Settling runs 200 updates, so a callback fired on every update would repeat an index here.
  for (size_t k = 1; k < centres_.size(); ++k) EXPECT_NE(centres_[k].index, centres_[k - 1].index);
}

TEST_F(UICoverflowTest, ATapOnASideEntryCentresItAndOnTheCentreEntryActivatesIt) {
  AddEntries(3);
  Settle();
  // Drops the reports made while the strip first settled on entry 2.
  centres_.clear();
  ASSERT_TRUE(Tap(EntryPoint(0)));
  EXPECT_TRUE(activations_.empty());
  // The target jumps at the tap; the centre index follows only once the strip has moved there.
  EXPECT_EQ(cover_->GetScrollData().GetTarget(), 0.0f);
  EXPECT_NEAR(cover_->GetScrollFraction().x, 1.0f, 1e-6f);  // 1 − 0 ÷ 2
  Settle();
  EXPECT_EQ(cover_->GetScrollData().GetCentreIndex(), 0);
  ASSERT_FALSE(centres_.empty());
  EXPECT_EQ(centres_.back().index, 0);

  // The point is worked out anew, because entry 0 now rests at the centre.
  ASSERT_TRUE(Tap(EntryPoint(0)));
  ASSERT_EQ(activations_.size(), 1u);
  EXPECT_EQ(activations_[0].index, 0);
}

TEST_F(UICoverflowTest, ATapMovesNoMoreThanFourPixels) {
  AddEntries(3);
  Settle();
  // Four pixels of 0.001 each.
  EXPECT_NEAR(cover_->GetTapThreshold(), 0.004f, 1e-7f);
  // 4.1 pixels sideways, then 5 pixels down at 0.002 each: both are too far. The 3.9 pixels below
  // still count as a tap.
  EXPECT_FALSE(Tap(EntryPoint(2), Vec2(0.0041f, 0.0f)));
  EXPECT_FALSE(Tap(EntryPoint(2), Vec2(0.0f, 0.01f)));
  EXPECT_TRUE(activations_.empty());
  EXPECT_TRUE(Tap(EntryPoint(2), Vec2(0.0039f, 0.0f)));
  EXPECT_EQ(activations_.size(), 1u);
  // A release without a press on the widget is no tap; neither is one off the widget.
  EXPECT_FALSE(cover_->OnButtonUp(EntryPoint(2), 0));
  EXPECT_FALSE(Tap(Vec2(1.5f, 0.5f)));
  EXPECT_EQ(activations_.size(), 1u);
}

TEST_F(UICoverflowTest, AHeldDragMovesTheStripOneWholeEntryAtATime) {
  AddEntries(3);
  Settle();
  const Vec2 start(0.5f, 0.5f);
  input::MouseManager::Instance().MouseMove(0, start);
  input::MouseManager::Instance().ButtonDown(0, 0);
  cover_->OnButtonDown(start, 0);
  // 0.2 of the width × 1.5 = 0.3 of the range: the nearest entry step is 0.5, entry 1.
  input::MouseManager::Instance().MouseMove(0, start - Vec2(0.2f, 0.0f));
  // The drag is read from the mouse manager during Update, so the strip moves only while frames
  // run.
  Settle();
  EXPECT_NEAR(cover_->GetPosition().x, 0.5f, 1e-6f);
  // Position 0.5 of a range that ends at index 2 gives (1 − 0.5) × 2 = 1.
  EXPECT_EQ(cover_->GetScrollData().GetTarget(), 1.0f);
  EXPECT_EQ(cover_->GetScrollData().GetCentreIndex(), 1);
  // Let go far from the press: no tap.
  input::MouseManager::Instance().ButtonUp(0, 0);
  EXPECT_FALSE(cover_->OnButtonUp(start - Vec2(0.2f, 0.0f), 0));
  // The release ends the press even when it is no tap.
  EXPECT_FALSE(cover_->IsPressed());
}

TEST_F(UICoverflowTest, AHiddenCoverflowDrawsNothing) {
  AddEntries(2);
  Settle();
  graphics_.Clear();
  cover_->Render(false);
  // Shows that there is something to draw, without which the empty result below would prove
  // nothing.
  EXPECT_FALSE(graphics_.Draws().empty());
  cover_->SetVisible(false);
  graphics_.Clear();
  cover_->Render(false);
  EXPECT_TRUE(graphics_.Draws().empty());
}

TEST_F(UICoverflowTest, KeysLoadSaveAndCloneWithoutTheStripsEntries) {
  cover_ = std::make_unique<UICoverflow>(nullptr, "", timer_);
  LoadInto(*cover_,
            "{ Name = 'cover', Size = { 1, 1 }, StopAtNearestItem = true, HasPartialMovement = false,"
            " ReflectionOffset = { 0.1, 0.2 }, Sample = 'sample', StepSize = 0.3 }");
  EXPECT_FALSE(cover_->GetScrollData().GetSettings().partialMovement);
  // StepSize ends up as the spacing of the strip.
  EXPECT_EQ(cover_->GetScrollData().GetSettings().spacing, 0.3f);
  cover_->GetScrollData().AddImageEntry("ui/cover.png");
  cover_->SetItemActivatedCallback(&Record, &activations_);

  const std::string saved = SaveText(*cover_);
  // Booleans are loaded as true or false but written as 1 or 0.
  for (const char* key : {"StopAtNearestItem = 1", "HasPartialMovement = 0", "Sample = \"sample\"", "StepSize = 0.3"}) {
    EXPECT_NE(saved.find(key), std::string::npos) << key << "\n" << saved;
  }

  std::unique_ptr<ui::UIWidget> clone = cover_->Clone();
  auto* copy = dynamic_cast<UICoverflow*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetType(), ui::UIWidget::kKindCoverflow);
  // The clone does not take over everything: the sample and the reflection offset are copied,
  // whereas StopAtNearestItem, loaded as true, reads false and the step size 0.
  EXPECT_FALSE(copy->GetStopAtNearestItem());
  EXPECT_FALSE(copy->GetHasPartialMovement());
  EXPECT_EQ(copy->GetSample(), "sample");
  EXPECT_EQ(copy->GetReflectionOffset().y, 0.2f);
  EXPECT_EQ(copy->GetStepSize(), 0.0f);
  EXPECT_EQ(copy->GetScrollData().GetEntryCount(), 0);
}

TEST_F(UICoverflowTest, TheSampleWidgetGivesTheEntrySizeAndIsHidden) {
  ui::UIWidget panel(nullptr, "panel");
  auto* sample = new ui::UIWidget(&panel, "Sample");
  sample->SetSize(Vec2(0.15f, 0.25f));
  panel.AddChild(sample);
  auto* cover = new UICoverflow(&panel, "cover", timer_);
  panel.AddChild(cover);
  // The key is written in another case than the widget's name and must still find it among the
  // panel's children.
  LoadInto(*cover, "{ Name = 'cover', Size = { 1, 1 }, Sample = 'SAMPLE' }");
  cover->Update(0.02f);
  EXPECT_EQ(cover->GetScrollData().GetSettings().itemSize, Vec2(0.15f, 0.25f));
  EXPECT_FALSE(sample->IsVisible());
}

}  // namespace
