// How the hall's steward looks to a player: with the pointer over him he is drawn as he is, with
// no outline round him, and he stands in the hall on every frame, while he idles and blinks and
// from the first frame after his talk has closed.
#include <gtest/gtest.h>


#include <cstdint>
#include <memory>

#include "cutscene/actors/character.h"
#include "cutscene/dialog/dialog.h"
#include "game/mf2_app.h"
#include "graphics/graphics.h"
#include "hom/items/hom_item.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/story/hom_dialog_element.h"
#include "tests/game/kept_shots.h"
#include "tests/game/room_player.h"
#include "tests/game/sample_copy.h"
#include "tests/game/window_size_fixture.h"
#include "tests/support/game_player.h"
#include "tools/sample_content/dialog_artwork.h"
#include "tools/sample_content/room_artwork.h"
#include "ui/ui_widget.h"

namespace {

constexpr const char* kLookSteward = "hall_steward";
constexpr const char* kLookGreeting = "steward_greeting";

cutscene::Character* HallSteward() {
  hom::HOMItem* item = RoomItem(kLookSteward);
  return item ? static_cast<cutscene::Character*>(item->GetEffectObject()) : nullptr;
}

// The hall's steward is drawn this frame: shown, with an animation to draw.
bool StewardDrawn() {
  const hom::HOMItem* item = RoomItem(kLookSteward);
  const cutscene::Character* steward = HallSteward();
  return item && item->IsVisible() && steward && steward->GetCurrentAnimation();
}

hom::HOMDialogElement* StewardTalk() {
  return static_cast<hom::HOMDialogElement*>(
      hom::HOMPopupManager::Instance().FindPopup(kLookGreeting, hom::kOverlayDialog, nullptr));
}

bool StewardTalkOpen() { return StewardTalk() != nullptr; }

ui::UIWidget* StewardTalkPanel() {
  hom::HOMDialogElement* overlay = StewardTalk();
  const cutscene::Dialog* runner = overlay ? dynamic_cast<cutscene::Dialog*>(overlay->GetRunner()) : nullptr;
  return runner ? runner->GetPanel() : nullptr;
}

ui::UIWidget* StewardTalkWidget(const char* name) {
  ui::UIWidget* panel = StewardTalkPanel();
  return panel ? panel->FindWidget(name) : nullptr;
}

bool ReddishPixel(uint32_t rgb) {
  const int red = static_cast<int>(rgb >> 16 & 0xFF), green = static_cast<int>(rgb >> 8 & 0xFF),
            blue = static_cast<int>(rgb & 0xFF);
  return red > 200 && green < 60 && blue < 60;
}

// The shot's pixel at (x, y) of its own pixels.
uint32_t ShotPixel(const ScreenshotRequest& shot, int x, int y) {
  return PixelAt(shot, Vec2((static_cast<float>(x) + 0.5f) / static_cast<float>(shot.width),
                            (static_cast<float>(y) + 0.5f) / static_cast<float>(shot.height)));
}

// Red pixels of the shot on the bands two of its pixels wide each side of the edges of the
// steward's box and of his layers' boxes, where a debug outline would lie: every pixel of the
// shot there, whatever the window's size.
int RedPixelsOnTheOutline(const ScreenshotRequest& shot) {
  const sample::ItemPlace& place = sample::kStewardPlace;
  const float scaleX = static_cast<float>(shot.width) / sample::kScreenWidth;
  const float scaleY = static_cast<float>(shot.height) / sample::kScreenHeight;
  int red = 0;
  // His box, his head's box (18, 0) 64 wide and his body's box from 96 down, in the room's pixels.
  const int boxes[][4] = {{0, 0, place.width, place.height}, {18, 0, 64, 96}, {0, 96, place.width, 184}};
  for (const auto& box : boxes) {
    const int left = static_cast<int>(static_cast<float>(place.x + box[0]) * scaleX);
    const int top = static_cast<int>(static_cast<float>(place.y + box[1]) * scaleY);
    const int right = static_cast<int>(static_cast<float>(place.x + box[0] + box[2]) * scaleX) - 1;
    const int bottom = static_cast<int>(static_cast<float>(place.y + box[1] + box[3]) * scaleY) - 1;
    for (int edge = -2; edge <= 2; ++edge) {
      for (int x = left; x <= right; ++x) {
        red += ReddishPixel(ShotPixel(shot, x, top + edge)) + ReddishPixel(ShotPixel(shot, x, bottom + edge));
      }
      for (int y = top; y <= bottom; ++y) {
        red += ReddishPixel(ShotPixel(shot, left + edge, y)) + ReddishPixel(ShotPixel(shot, right + edge, y));
      }
    }
  }
  return red;
}

bool CoatShows(const ScreenshotRequest& shot) {
  // Left of his shirt front, half way down his body.
  return CloseTo(PixelAt(shot, RoomPixel(875.0f, 400.0f)), sample::StewardCoatColour());
}

class MF2StewardLookTest : public SampleGameAtSizeFixture {};

TEST_P(MF2StewardLookTest, NoOutlineRoundHimUnderThePointer) {
  std::unique_ptr<MF2App> app = StartPlayingAtSize(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  ASSERT_TRUE(HoverOver(*app, kLookSteward, PlaceCentre(sample::kStewardPlace)));
  const std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(*app);
  ASSERT_NE(shot, nullptr);
  KeptShots("steward", SizeName()).Keep(*shot, "under_the_pointer");
  EXPECT_TRUE(CoatShows(*shot));
  EXPECT_EQ(RedPixelsOnTheOutline(*shot), 0) << "a red outline rings the steward under the pointer";
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
}

TEST_P(MF2StewardLookTest, HeStandsInTheHallOnEveryFrameAndRightAfterHisTalk) {
  std::unique_ptr<MF2App> app = StartPlayingAtSize(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  // Fifteen seconds of idling and blinking.
  int missing = 0;
  for (int frame = 0; frame < 450; ++frame) {
    ASSERT_TRUE(app->Tick());
    missing += !StewardDrawn();
  }
  EXPECT_EQ(missing, 0) << "frames without the steward while he idles";

  const Vec2 steward = PlaceCentre(sample::kStewardPlace);
  ASSERT_TRUE(HoverOver(*app, kLookSteward, steward));
  ClickAt(*app, steward);
  ASSERT_TRUE(TickUntilTrue(*app, StewardTalkOpen)) << "a click on him opens his talk";
  // "Nothing, thank you." ends the talk, once the panel has come up with it.
  ASSERT_TRUE(TickUntilTrue(*app, [] {
    const ui::UIWidget* bye = StewardTalkWidget("dialog_option2");
    const ui::UIWidget* panel = StewardTalkPanel();
    return bye && bye->IsVisible() && panel->GetMoverCount() == 0 && panel->GetPos().y == 0.0f;
  }));
  Click(*app, StewardTalkWidget("dialog_option2"));
  ASSERT_TRUE(TickUntilTrue(*app, [] { return !StewardTalkOpen(); })) << "the talk closes";
  const std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(*app);
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(CoatShows(*shot)) << "the steward is missing from the hall after his talk";
  missing = 0;
  for (int frame = 0; frame < 120; ++frame) {
    ASSERT_TRUE(app->Tick());
    missing += !StewardDrawn();
  }
  EXPECT_EQ(missing, 0) << "frames without the steward after his talk";
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
}

RVL_AT_EACH_WINDOW_SIZE(MF2StewardLookTest);

}  // namespace
