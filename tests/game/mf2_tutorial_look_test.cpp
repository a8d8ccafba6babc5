// How the tutorial's pointers look to a player: with the hint button's prompt open, the golden
// ring that marks the button is drawn whole around it, over the bar that holds the button as well
// as above it (the instructions button's prompt in a mini-game rings its button the same way).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "app/screens/ui_popup.h"
#include "game/mf2_app.h"
#include "game/mf2_game_ui.h"
#include "hom/tutorial/hom_tutorial.h"
#include "hom/tutorial/hom_tutorial_fx.h"
#include "tests/game/kept_shots.h"
#include "tests/game/room_player.h"
#include "tests/game/window_size_fixture.h"
#include "tests/support/game_player.h"
#include "ui/ui_widget.h"

namespace {

constexpr int kHintPromptFrames = 2000;
const char* const kHintPromptBox = gameflow::UIPopupManager::kPromptName;

bool WaitForHintPrompt(GameApp& app) {
  for (int frame = 0; frame < kHintPromptFrames; ++frame) {
    const ui::UIWidget* title = PopupWidget(kHintPromptBox, "namebox");
    if (title && title->GetSourceText() == "tutorial_hint" && PopupVisible(kHintPromptBox)) {
      return WaitForStillPopup(app, kHintPromptBox);
    }
    if (!app.Tick()) return false;
  }
  return false;
}

bool RingGold(uint32_t rgb) {
  const int red = static_cast<int>(rgb >> 16 & 0xFF), green = static_cast<int>(rgb >> 8 & 0xFF),
            blue = static_cast<int>(rgb & 0xFF);
  return red > 190 && green > 140 && blue < 150 && red - blue > 80;
}

// The ring's gold is met going out from the middle of the widget in the direction (pixels of the
// shot, y down), beyond the widget's own edge and within three times its half width.
bool RingMetToward(const ScreenshotRequest& shot, const ui::UIWidget& widget, float dx, float dy) {
  const Vec2 centre = widget.GetAbsolutePos() + widget.GetSize() * 0.5f;
  const float cx = centre.x * static_cast<float>(shot.width), cy = centre.y * static_cast<float>(shot.height);
  const float half = widget.GetSize().x * static_cast<float>(shot.width) * 0.5f;
  for (float distance = half; distance < half * 3.0f; distance += 1.0f) {
    const float x = cx + dx * distance, y = cy + dy * distance;
    if (x < 0.0f || y < 0.0f || x >= static_cast<float>(shot.width) || y >= static_cast<float>(shot.height)) break;
    if (RingGold(PixelAt(shot, Vec2(x / static_cast<float>(shot.width), y / static_cast<float>(shot.height))))) {
      return true;
    }
  }
  return false;
}

class MF2TutorialLookTest : public SampleGameAtSizeFixture {};

TEST_P(MF2TutorialLookTest, TheHintButtonsRingAndSpotlightShowOverTheBar) {
  std::unique_ptr<MF2App> app = StartToMenuAtSize();
  ASSERT_NE(app, nullptr);
  ASSERT_NO_FATAL_FAILURE(CreateProfile(*app, *MainMenu(), "Ada"));
  ASSERT_NO_FATAL_FAILURE(PressPlay(*app, TutorialAnswer::kYes));
  ASSERT_TRUE(WaitForHintPrompt(*app));
  const auto* spotlight = dynamic_cast<const hom::HOMTutorialFX*>(hom::HOMTutorial::CurrentEffect());
  ASSERT_NE(spotlight, nullptr);
  for (int frame = 0; frame < kHintPromptFrames && spotlight->GetDarkness() <= 0.5f; ++frame) ASSERT_TRUE(app->Tick());
  TickFrames(*app, 30);
  const std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(*app);
  ASSERT_NE(shot, nullptr);
  KeptShots("tutorial", SizeName()).Keep(*shot, "hint_ring");
  const ui::UIWidget* button = BarWidget(MF2GameUI::kHintButton);
  ASSERT_NE(button, nullptr);
  // Up above the bar, and right of the button and down to its right, over the bar.
  const struct {
    float dx, dy;
    const char* where;
  } directions[] = {{0.0f, -1.0f, "above"}, {1.0f, 0.0f, "right"}, {0.7071f, 0.7071f, "down right"}};
  for (const auto& direction : directions) {
    EXPECT_TRUE(RingMetToward(*shot, *button, direction.dx, direction.dy))
        << "the hint button's ring is missing " << direction.where << " of it";
  }
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
}

RVL_AT_EACH_WINDOW_SIZE(MF2TutorialLookTest);

}  // namespace
