#include "ui/widgets/ui_slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/quad_bounds.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_ver_slider.h"

namespace {

using ui::UISlider;
using ui::UISliderBase;
using ui::UIVerSlider;
using ui::UIWidget;

// On the 1000 × 500 screen the knob is 0.04 × 0.04. The horizontal track runs over x 0.3–0.7
// (y 0.5–0.55), the vertical one over y 0.2–0.6 (x 0.1–0.15).
const char* const kHandlers = "slider_change = 'Changed()', lmb_release = 'Left()', rmb_release = 'Right()'";
const char* const kHorizontal = "Name = 'h', Pos = { 0.3, 0.5 }, Size = { 0.4, 0.05 }, SliderIcon = 'ui/knob.png'";
const char* const kVertical = "Name = 'v', Pos = { 0.1, 0.2 }, Size = { 0.05, 0.4 }, SliderIcon = 'ui/knob.png'";
const Vec2 kOnTrack(0.5f, 0.52f);
const Vec2 kOnVertical(0.12f, 0.5f);

class UISliderTest : public WidgetTest {
 protected:
  UISliderTest() {
    graphics_.AddImage("ui/knob.png", 40, 20);
    graphics_.AddImage("ui/track.png", 400, 25);
  }

  std::unique_ptr<UISlider> Horizontal(const std::string& keys) {
    return BuildKind<UISlider>(std::string("{ ") + kHorizontal + ", " + kHandlers + ", " + keys + " }");
  }
  std::unique_ptr<UIVerSlider> Vertical(const std::string& keys) {
    return BuildKind<UIVerSlider>(std::string("{ ") + kVertical + ", " + kHandlers + ", " + keys + " }");
  }
  // The handlers run since the last call.
  std::vector<std::string> Fired() {
    std::vector<std::string> lines;
    lines.swap(consoleLines_);
    return lines;
  }

  ui::UIManager& manager_ = ui::UIManager::Instance();
};

TEST_F(UISliderTest, SetValueClampsWithoutAnEvent) {
  std::unique_ptr<UISlider> horizontal = Horizontal("SliderValue = 1.7");
  std::unique_ptr<UIVerSlider> vertical = Vertical("SliderValue = -1");
  EXPECT_FLOAT_EQ(horizontal->GetValue(), 1.0f);
  EXPECT_FLOAT_EQ(vertical->GetValue(), 0.0f);
  for (UISliderBase* slider : {static_cast<UISliderBase*>(horizontal.get()), static_cast<UISliderBase*>(vertical.get())}) {
    slider->SetValue(1.5f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 1.0f);
    slider->SetValue(-2.0f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
    slider->SetValue(0.4f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.4f);
  }
  EXPECT_TRUE(Fired().empty());
  EXPECT_EQ(horizontal->GetKnobSize().x, 0.04f);
  EXPECT_EQ(horizontal->GetType(), UIWidget::kKindSlider);
  EXPECT_EQ(vertical->GetType(), UIWidget::kKindVerSlider);
}

TEST_F(UISliderTest, TheWheelMovesTheValueByItsSpeedAndReportsTheChange) {
  std::unique_ptr<UISlider> horizontal = Horizontal("SliderValue = 0.02");
  std::unique_ptr<UIVerSlider> vertical = Vertical("SliderValue = 0.02");
  const std::pair<UISliderBase*, Vec2> sliders[] = {{horizontal.get(), kOnTrack}, {vertical.get(), kOnVertical}};
  for (const auto& [slider, at] : sliders) {
    SCOPED_TRACE(slider->GetName());
    EXPECT_FALSE(slider->OnWheel(-1, at));
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
    EXPECT_EQ(Fired(), std::vector<std::string>{"Changed()"});
    slider->SetMouseWheelSpeed(0.25f);
    slider->OnWheel(2, at);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f);
    Fired();
    // Off the slider, or with the wheel switched off: nothing.
    slider->OnWheel(1, Vec2(0.9f, 0.9f));
    slider->SetUseMouseWheel(false);
    slider->OnWheel(1, at);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f);
    EXPECT_TRUE(Fired().empty());
  }

  // The horizontal slider leaves the wheel alone while another widget has the keyboard focus.
  horizontal->SetUseMouseWheel(true);
  UIWidget other;
  manager_.SetFocusedWidget(&other);
  EXPECT_FALSE(horizontal->OnWheel(1, kOnTrack));
  EXPECT_FLOAT_EQ(horizontal->GetValue(), 0.5f);
  manager_.SetFocusedWidget(horizontal.get());
  horizontal->OnWheel(1, kOnTrack);
  EXPECT_FLOAT_EQ(horizontal->GetValue(), 0.75f);
  manager_.SetFocusedWidget(nullptr);
}

TEST_F(UISliderTest, TheHorizontalTrackIsWidenedByHalfTheKnobOnBothSides) {
  std::unique_ptr<UISlider> slider = Horizontal("SliderValue = 0.5");
  EXPECT_TRUE(slider->HitTest(Vec2(0.285f, 0.52f)));
  EXPECT_TRUE(slider->HitTest(Vec2(0.715f, 0.52f)));
  EXPECT_FALSE(slider->HitTest(Vec2(0.275f, 0.52f)));
  EXPECT_FALSE(slider->HitTest(Vec2(0.5f, 0.56f)));

  EXPECT_TRUE(slider->OnButtonDown(Vec2(0.285f, 0.52f), 0));
  EXPECT_TRUE(slider->IsPressed());
  EXPECT_TRUE(Fired().empty());  // a press alone changes nothing
  slider->OnButtonHeld(Vec2(0.285f, 0.52f), 0);
  EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
  EXPECT_EQ(Fired(), std::vector<std::string>{"Changed()"});

  // A masked slider keeps to its own rectangle.
  std::unique_ptr<UISlider> masked = Horizontal("UseMask = 1");
  EXPECT_FALSE(masked->HitTest(Vec2(0.285f, 0.52f)));
  EXPECT_TRUE(masked->HitTest(Vec2(0.3f, 0.52f)));
}

TEST_F(UISliderTest, WithInputDisabledNothingTheUserDoesChangesTheValue) {
  std::unique_ptr<UISlider> horizontal = Horizontal("SliderValue = 0.5, EnableInput = false");
  std::unique_ptr<UIVerSlider> vertical = Vertical("SliderValue = 0.5, EnableInput = 0");
  const Vec2 elsewhere(0.6f, 0.52f);
  horizontal->OnButtonDown(kOnTrack, 0);
  EXPECT_FALSE(horizontal->IsPressed());
  EXPECT_EQ(manager_.GetCapture(), nullptr);
  horizontal->OnButtonHeld(elsewhere, 0);
  horizontal->OnDrop(kOnTrack, elsewhere, nullptr);
  horizontal->OnWheel(1, kOnTrack);
  horizontal->OnButtonUp(elsewhere, 0);
  const Vec2 lower(0.12f, 0.55f);
  vertical->OnDrag(kOnVertical, lower);
  vertical->OnDrop(kOnVertical, lower, nullptr);
  vertical->OnButtonHeld(lower, 0);
  vertical->OnWheel(1, kOnVertical);
  EXPECT_FLOAT_EQ(horizontal->GetValue(), 0.5f);
  EXPECT_FLOAT_EQ(vertical->GetValue(), 0.5f);
  for (const std::string& line : Fired()) EXPECT_NE(line, "Changed()");
}

TEST_F(UISliderTest, AReleaseFiresTheLeftOrRightReleaseEventOfItsButton) {
  std::unique_ptr<UISlider> slider = Horizontal("SliderValue = 0.5");
  slider->OnButtonDown(kOnTrack, 0);
  EXPECT_TRUE(slider->OnButtonUp(Vec2(0.6f, 0.52f), 0));
  EXPECT_FLOAT_EQ(slider->GetValue(), 0.75f);
  EXPECT_EQ(Fired(), (std::vector<std::string>{"Changed()", "Left()"}));
  EXPECT_FALSE(slider->IsPressed());

  slider->OnButtonDown(kOnTrack, 1);
  slider->OnButtonUp(kOnTrack, 1);
  EXPECT_EQ(Fired(), (std::vector<std::string>{"Changed()", "Right()"}));

  // A release on the slider that was not pressed there fires only the release event; one
  // elsewhere fires nothing.
  EXPECT_TRUE(slider->OnButtonUp(kOnTrack, 0));
  EXPECT_EQ(Fired(), std::vector<std::string>{"Left()"});
  EXPECT_FALSE(slider->OnButtonUp(Vec2(0.9f, 0.9f), 0));
  EXPECT_TRUE(Fired().empty());
}

TEST_F(UISliderTest, APressedSliderHoldsTheCaptureUntilItsRelease) {
  std::unique_ptr<UISlider> first = Horizontal("SliderValue = 0.5");
  std::unique_ptr<UISlider> second = BuildKind<UISlider>(
      "{ Name = 'second', Pos = { 0.3, 0.7 }, Size = { 0.4, 0.05 }, lmb_release = 'SecondLeft()' }");
  first->OnButtonDown(kOnTrack, 0);
  EXPECT_EQ(manager_.GetCapture(), first.get());

  // A press on another slider releases the first one's capture: that one gets its release.
  MovePointer(Vec2(0.6f, 0.72f));
  second->OnButtonDown(Vec2(0.6f, 0.72f), 0);
  EXPECT_EQ(manager_.GetCapture(), second.get());
  EXPECT_FALSE(first->IsPressed());
  EXPECT_EQ(Fired(), (std::vector<std::string>{"Changed()", "Left()"}));
  EXPECT_FLOAT_EQ(first->GetValue(), 0.75f);

  second->OnButtonUp(Vec2(0.6f, 0.72f), 0);
  EXPECT_EQ(manager_.GetCapture(), nullptr);
  // A release without a press leaves another widget's capture alone.
  manager_.SetCapture(second.get());
  first->OnButtonUp(kOnTrack, 0);
  EXPECT_EQ(manager_.GetCapture(), second.get());
  manager_.SetCapture(nullptr);
}

TEST_F(UISliderTest, AHeldSliderFollowsThePointerOffTheTrackUnlessFollowWhileDownIsOff) {
  std::unique_ptr<UISlider> following = Horizontal("SliderValue = 0.5");
  following->OnButtonDown(kOnTrack, 0);
  following->OnButtonHeld(Vec2(0.9f, 0.9f), 0);
  EXPECT_FLOAT_EQ(following->GetValue(), 1.0f);
  // The update follows pointer 0 while it is off the track.
  MovePointer(Vec2(0.1f, 0.9f));
  following->Update(0.016f);
  EXPECT_FLOAT_EQ(following->GetValue(), 0.0f);
  // A drop moves the knob while pressed.
  EXPECT_TRUE(following->OnDrop(kOnTrack, Vec2(0.6f, 0.52f), nullptr));
  EXPECT_FLOAT_EQ(following->GetValue(), 0.75f);
  following->OnButtonUp(Vec2(0.6f, 0.52f), 0);
  following->Update(0.016f);
  EXPECT_FLOAT_EQ(following->GetValue(), 0.75f);  // released: no more following

  std::unique_ptr<UISlider> staying = Horizontal("SliderValue = 0.5, FollowWhileDown = false");
  staying->OnButtonDown(kOnTrack, 0);
  staying->OnButtonHeld(Vec2(0.9f, 0.9f), 0);
  EXPECT_FLOAT_EQ(staying->GetValue(), 0.5f);
  staying->Update(0.016f);
  EXPECT_FLOAT_EQ(staying->GetValue(), 0.5f);
  staying->OnButtonHeld(Vec2(0.4f, 0.52f), 0);
  EXPECT_FLOAT_EQ(staying->GetValue(), 0.25f);
  // Without FollowWhileDown a drop counts only when the drag started on the track.
  staying->OnDrop(Vec2(0.9f, 0.9f), Vec2(0.6f, 0.52f), nullptr);
  EXPECT_FLOAT_EQ(staying->GetValue(), 0.25f);
  staying->OnDrop(kOnTrack, Vec2(0.6f, 0.52f), nullptr);
  EXPECT_FLOAT_EQ(staying->GetValue(), 0.75f);
}

TEST_F(UISliderTest, TheVerticalSliderTakesDragsDropsAndHeldButtonsThatStartOnIt) {
  std::unique_ptr<UIVerSlider> slider = Vertical("SliderValue = 0");
  EXPECT_FALSE(slider->OnDrag(kOnVertical, Vec2(0.12f, 0.3f)));
  EXPECT_FLOAT_EQ(slider->GetValue(), 0.25f);
  EXPECT_EQ(Fired(), std::vector<std::string>{"Changed()"});
  slider->OnDrop(kOnVertical, Vec2(0.12f, 0.9f), nullptr);
  EXPECT_FLOAT_EQ(slider->GetValue(), 1.0f);
  EXPECT_EQ(Fired(), (std::vector<std::string>{"Changed()", "Left()"}));
  slider->OnButtonHeld(Vec2(0.12f, 0.5f), 0);
  EXPECT_FLOAT_EQ(slider->GetValue(), 0.75f);
  // A drag that started elsewhere moves nothing.
  slider->OnDrag(Vec2(0.5f, 0.5f), Vec2(0.12f, 0.2f));
  EXPECT_FLOAT_EQ(slider->GetValue(), 0.75f);

  // A track without height keeps its value.
  std::unique_ptr<UIVerSlider> flat = BuildKind<UIVerSlider>("{ Name = 'flat', Pos = { 0.1, 0.2 }, Size = { 0.05, 0 } }");
  flat->SetValue(0.5f);
  flat->OnButtonHeld(Vec2(0.12f, 0.2f), 0);
  EXPECT_FLOAT_EQ(flat->GetValue(), 0.5f);
}

TEST_F(UISliderTest, TheKnobIsCentredOnTheTrackAtTheValue) {
  std::unique_ptr<UISlider> horizontal = Horizontal("SliderValue = 0.25, MouseOff = 'ui/track.png'");
  std::unique_ptr<UIVerSlider> vertical = Vertical("SliderValue = 0.75, HideDisabled = 1");
  graphics_.Clear();
  EXPECT_TRUE(horizontal->Render(false));
  ASSERT_EQ(DrawnTextures(), (std::vector<std::string>{"ui/track.png", "ui/knob.png"}));
  // Centre x 0.4 (400 px), y 0.525 (262.5 px), 40 × 20 px.
  ExpectQuadBox(QuadBoundsOf(graphics_.Draws()[1].vertices, 0, false), 380, 252.5f, 420, 272.5f, 1.0f);
  graphics_.Clear();
  vertical->Render(false);
  ASSERT_EQ(DrawnTextures(), std::vector<std::string>{"ui/knob.png"});
  // Centre x 0.125 (125 px), y 0.5 (250 px).
  ExpectQuadBox(QuadBoundsOf(graphics_.Draws()[0].vertices, 0, false), 105, 240, 145, 260, 1.0f);

  // An inactive slider hides its knob only with HideDisabled.
  vertical->SetActive(false);
  horizontal->SetActive(false);
  graphics_.Clear();
  vertical->Render(false);
  EXPECT_TRUE(graphics_.Draws().empty());
  horizontal->Render(false);
  EXPECT_EQ(DrawnTextures().back(), "ui/knob.png");
}

TEST_F(UISliderTest, AKnobSizeSetInCodeIsDrawnSavedAndCloned) {
  std::unique_ptr<UIVerSlider> vertical = Vertical("SliderValue = 0.5");
  vertical->SetKnobSize(Vec2(0.01f, 0.01f));
  graphics_.Clear();
  vertical->Render(false);
  ASSERT_EQ(DrawnTextures(), std::vector<std::string>{"ui/knob.png"});
  // Centre (125, 200) px on the 1000 x 500 screen, 10 x 5 px.
  ExpectQuadBox(QuadBoundsOf(graphics_.Draws()[0].vertices, 0, false), 120, 197.5f, 130, 202.5f, 1.0f);
  EXPECT_NE(SaveText(*vertical).find("SliderSize = { 0.010000, 0.010000 },"), std::string::npos);
  const std::unique_ptr<UIWidget> clone = vertical->Clone();
  EXPECT_EQ(dynamic_cast<UIVerSlider&>(*clone).GetKnobSize().y, 0.01f);
}

TEST_F(UISliderTest, SavingWritesTheSettingsThatDifferAndClonesKeepThem) {
  std::unique_ptr<UISlider> slider = Horizontal(
      "SliderValue = 0.25, MouseWheelSpeed = 0.1, UseMouseWheel = false, EnableInput = false,"
      " HideDisabled = true, FollowWhileDown = false, Tip = 'hint'");
  const std::string saved = SaveText(*slider);
  const std::vector<std::string> keys = {
      "SliderValue = 0.250000,", "SliderSize = { 0.040000, 0.040000 },", "MouseWheelSpeed = 0.100000,",
      "UseMouseWheel = 0,", "EnableInput = 0,", "SliderIcon = \"ui/knob.png\",", "HideDisabled = 1,",
      "FollowWhileDown = 0,"};
  ExpectInOrder(saved, keys);
  EXPECT_EQ(saved.find("Tip"), std::string::npos);
  const std::unique_ptr<UISlider> reloaded = ReloadKind<UISlider>(saved);
  EXPECT_EQ(SaveText(*reloaded), saved);

  // The defaults are left out.
  const std::string plain = SaveText(*Vertical("Name = 'plain'"));
  for (const char* key : {"EnableInput", "HideDisabled", "FollowWhileDown"}) {
    EXPECT_EQ(plain.find(key), std::string::npos) << key;
  }
  EXPECT_NE(plain.find("UseMouseWheel = 1,"), std::string::npos);

  std::unique_ptr<UIWidget> clone = slider->Clone();
  auto* copy = dynamic_cast<UISlider*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_FLOAT_EQ(copy->GetValue(), 0.25f);
  EXPECT_FALSE(copy->GetEnableInput());
  EXPECT_FALSE(copy->GetUseMouseWheel());
  EXPECT_FLOAT_EQ(copy->GetMouseWheelSpeed(), 0.1f);
  EXPECT_TRUE(copy->GetHideDisabled());
  EXPECT_FALSE(copy->GetFollowWhileDown());
  EXPECT_EQ(copy->GetKnobSize().x, 0.04f);
  std::unique_ptr<UIWidget> verticalClone = Vertical("SliderValue = 0.5")->Clone();
  EXPECT_EQ(verticalClone->GetType(), UIWidget::kKindVerSlider);
  EXPECT_NE(dynamic_cast<UIVerSlider*>(verticalClone.get()), nullptr);
}

}  // namespace
