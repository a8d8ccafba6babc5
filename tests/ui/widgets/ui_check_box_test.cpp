/*
 * Drives the check box through button releases, rendering, saving and cloning, and watches the
 * effects from outside. Fired events arrive in consoleLines_, sounds in the fake bank and images
 * in the recorded draws. Events and sounds pile up during a test, so the tests either clear the
 * list or compare only what was added since a remembered size.
 */
#include "ui/widgets/ui_check_box.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/bass_audio.h"
#include "tests/support/fake_audio_set.h"
#include "tests/support/quad_bounds.h"
#include "tests/support/widget_fixture.h"

namespace {

using ui::UICheckBox;
using ui::UIWidget;

// The box lies over pixels 100–200 × 50–100 of the 1000 × 500 screen.
const char* const kBox = "Name = 'box', Pos = { 0.1, 0.1 }, Size = { 0.1, 0.1 }, lmb_release = 'Released()',"
                         " CheckedImg = 'ui/checked.png', UncheckedImg = 'ui/unchecked.png'";
const Vec2 kInside(0.15f, 0.15f);
const Vec2 kOutside(0.5f, 0.5f);

// Check boxes with the audio back end playing into a bank that records the sounds asked for.
class UICheckBoxTest : public WidgetTest {
 protected:
  // The audio back end is a singleton, so the destructor must undo what is set here or the next
  // test would inherit it. soundBank takes ownership of the bank; bank_ only borrows it and is
  // valid until the destructor resets soundBank.
  UICheckBoxTest() {
    for (const char* name : {"ui/checked.png", "ui/unchecked.png", "ui/disabled.png", "ui/off.png"}) {
      graphics_.AddImage(name, 100, 50);
    }
    audio::BassAudio& backend = audio::BassAudio::Instance();
    backend.available = true;
    bank_ = new FakeAudioSet(backend, {{"button_press", 1}, {"ding", 2}});
    backend.soundBank.reset(bank_);
  }
  ~UICheckBoxTest() override {
    audio::BassAudio& backend = audio::BassAudio::Instance();
    backend.soundBank.reset();
    backend.available = false;
  }

  std::unique_ptr<UICheckBox> Box(const std::string& keys) {
    return BuildKind<UICheckBox>(std::string("{ ") + kBox + ", " + keys + " }");
  }
  // Gives the textures of one fresh render in drawing order, the box before its children. Render's
  // result is ignored, so a hidden box simply yields an empty list.
  std::vector<std::string> Drawn(UIWidget& widget) {
    graphics_.Clear();
    widget.Render(false);
    return DrawnTextures();
  }

  const std::vector<std::string>& Sounds() const { return bank_->Played(); }

  FakeAudioSet* bank_;
};

TEST_F(UICheckBoxTest, AnyReleaseOverTheBoxTogglesItAndFiresLmbRelease) {
  std::unique_ptr<UICheckBox> box = Box("IsChecked = true");
  ASSERT_TRUE(box->IsChecked());
  // No press is needed, and the release is not taken.
  EXPECT_FALSE(box->OnButtonUp(kInside, 0));
  EXPECT_FALSE(box->IsChecked());
  EXPECT_EQ(consoleLines_, std::vector<std::string>{"Released()"});
  // The right button toggles too and fires the same event.
  box->OnButtonUp(kInside, 1);
  EXPECT_TRUE(box->IsChecked());
  // The second release handler, OnButtonUpN, must toggle and fire just as OnButtonUp does, here
  // with button number 4.
  box->OnButtonUpN(kInside, 4);
  EXPECT_FALSE(box->IsChecked());
  EXPECT_EQ(consoleLines_, (std::vector<std::string>{"Released()", "Released()", "Released()"}));

  // Outside, inactive or hidden: nothing.
  consoleLines_.clear();
  EXPECT_FALSE(box->OnButtonUp(kOutside, 0));
  box->SetActive(false);
  EXPECT_FALSE(box->OnButtonUp(kInside, 0));
  box->SetActive(true);
  box->SetVisible(false);
  EXPECT_FALSE(box->OnButtonUpN(kInside, 1));
  EXPECT_FALSE(box->IsChecked());
  EXPECT_TRUE(consoleLines_.empty());

  // Code sets the state silently.
  box->SetVisible(true);
  // Remembers the count because the bank still holds the sounds of the earlier toggles; only
  // growth would show that SetChecked made a noise.
  const size_t sounds = Sounds().size();
  box->SetChecked(true);
  EXPECT_TRUE(box->IsChecked());
  EXPECT_TRUE(consoleLines_.empty());
  EXPECT_EQ(Sounds().size(), sounds);
}

TEST_F(UICheckBoxTest, ATogglePlaysTheButtonSoundUnlessSoundsOrClickSoundsAreOff) {
  const struct {
    const char* keys;
    std::vector<std::string> sounds;
  } cases[] = {
      {"Name = 'plain'", {"button_press"}},
      {"ClickSound = 'ding'", {"button_press"}},  // the box's own sound, whatever the click sound
      {"PlaySoundEvent = 0", {}},
      {"DisableClickSound = true", {}},
  };
  for (const auto& c : cases) {
    std::unique_ptr<UICheckBox> box = Box(c.keys);
    // One bank serves the four cases, so each compares only the sounds added after this point.
    const size_t before = Sounds().size();
    box->OnButtonUp(kInside, 0);
    EXPECT_EQ(std::vector<std::string>(Sounds().begin() + static_cast<std::ptrdiff_t>(before), Sounds().end()), c.sounds)
        << c.keys;
  }
}

TEST_F(UICheckBoxTest, AChildThatTakesTheReleaseKeepsTheEventButTheBoxStillToggles) {
  // The child sits at the box's top left corner and covers 0.1 to 0.15 on both axes. The release
  // at 0.12 therefore hits child and box together, and the true result comes from the child.
  std::unique_ptr<UICheckBox> box =
      Box("Children = { { Name = 'blocker', Pos = { 0, 0 }, Size = { 0.05, 0.05 }, BlockAll = 1 } }");
  // A right release on a blocking child is taken by it.
  EXPECT_TRUE(box->OnButtonUp(Vec2(0.12f, 0.12f), 1));
  EXPECT_TRUE(box->IsChecked());
  EXPECT_TRUE(consoleLines_.empty());
}

TEST_F(UICheckBoxTest, TheBoxDrawsItsCheckedUncheckedOrDisabledImageAloneOverItsRectangle) {
  AddTestFont();
  std::unique_ptr<UICheckBox> box = Box(
      "MouseOff = 'ui/off.png', Font = 'Test', Text = 'label', UV1 = { 0.5, 0.5 },"
      " Children = { { Name = 'mark', Size = { 0.01, 0.01 }, MouseOff = 'ui/off.png' } }");
  // ui/off.png appears once, for the child. A second one would mean that the box had drawn its own
  // MouseOff image, and any further texture that it had drawn its label.
  EXPECT_EQ(Drawn(*box), (std::vector<std::string>{"ui/unchecked.png", "ui/off.png"}));
  const RecordingGraphics::Draw draw = graphics_.Draws()[0];
  ExpectQuadBox(QuadBoundsOf(draw.vertices, 0, false), 100, 50, 200, 100, 1.0f);
  // The box's images show whole, whatever the widget's UVs.
  ExpectQuadBox(QuadBoundsOf(draw.vertices, 0, true), 0, 0, 1, 1, 0.02f);

  box->SetChecked(true);
  EXPECT_EQ(Drawn(*box)[0], "ui/checked.png");
  box->SetActive(false);
  // An inactive box without a DisabledImg falls back to the image of its state, while the box
  // below has one and shows it in place of the unchecked image.
  EXPECT_EQ(Drawn(*box)[0], "ui/checked.png");  // no disabled image

  std::unique_ptr<UICheckBox> disabled = Box("DisabledImg = 'ui/disabled.png', Active = 0");
  EXPECT_EQ(Drawn(*disabled), std::vector<std::string>{"ui/disabled.png"});
  disabled->SetActive(true);
  EXPECT_EQ(Drawn(*disabled), std::vector<std::string>{"ui/unchecked.png"});
  disabled->SetVisible(false);
  EXPECT_TRUE(Drawn(*disabled).empty());
}

TEST_F(UICheckBoxTest, SavingWritesTheStateAndImagesAndAClonePreservesThem) {
  std::unique_ptr<UICheckBox> box = Box("IsChecked = 1, Tip = 'hint'");
  const std::string saved = SaveText(*box);
  EXPECT_NE(saved.find("IsChecked = 1,\n"), std::string::npos);
  EXPECT_NE(saved.find("UncheckedImg = \"ui/unchecked.png\""), std::string::npos);
  EXPECT_NE(saved.find("CheckedImg = \"ui/checked.png\""), std::string::npos);
  EXPECT_NE(saved.find("Type = \"checkbox\""), std::string::npos);
  // The tip was in the loaded table but is not written back, so a saved box loses it.
  EXPECT_EQ(saved.find("Tip"), std::string::npos);
  const std::unique_ptr<UICheckBox> reloaded = ReloadKind<UICheckBox>(saved);
  EXPECT_TRUE(reloaded->IsChecked());
  // Saving the reloaded box must give the same text again, which catches a key that is written in
  // one form and read back as another.
  EXPECT_EQ(SaveText(*reloaded), saved);

  std::unique_ptr<UIWidget> clone = box->Clone();
  // Clone returns the base type. copy only borrows the object, which clone keeps alive to the end
  // of the test.
  auto* copy = dynamic_cast<UICheckBox*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->IsChecked());
  EXPECT_EQ(copy->GetType(), UIWidget::kKindCheckBox);
  EXPECT_EQ(Drawn(*copy), std::vector<std::string>{"ui/checked.png"});
}

}  // namespace
