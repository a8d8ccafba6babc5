// The line at the top of the screen as a player moving the pointer over the hall reads it: it
// names what the pointer rests on and is empty again as soon as the pointer rests on nothing
// named (the floor, the hearth), also where a coin lay that was just taken; the name over the
// bar's map button goes when the pointer leaves the button.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/string_utils.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "game/mf2_game_ui.h"
#include "tests/game/room_player.h"
#include "tests/game/text_layout.h"
#include "tests/game/window_size_fixture.h"
#include "tests/support/game_player.h"
#include "tools/sample_content/dialog_artwork.h"
#include "tools/sample_content/room_artwork.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

// Frames for a name to go: the line's fade out, with time to spare.
constexpr int kNameGoneFrames = 30;

std::string TopLine() { return WideToUtf8(GameScreen()->GetHUD()->GetMessage()); }

// What the line's label lays out, line by line, once its box has faded; empty when the box is
// hidden.
std::string TopLineShown() {
  const ui::UIWidget* box = ui::UIManager::Instance().FindWidget(MF2GameUI::kTipPanel);
  const ui::UIWidget* label = ui::UIManager::Instance().FindWidget(MF2GameUI::kTipText);
  if (!box || !label || !box->IsVisible()) return std::string();
  std::string shown;
  for (const std::wstring& line : LaidOutLines(*label)) shown += WideToUtf8(line);
  return shown;
}

std::string BarTip() {
  const ui::UIWidget* box = ui::UIManager::Instance().FindWidget(MF2GameUI::kItemTipPanel);
  const ui::UIWidget* label = ui::UIManager::Instance().FindWidget(MF2GameUI::kItemTipText);
  if (!box || !label || !box->IsVisible()) return std::string();
  std::string shown;
  for (const std::wstring& line : LaidOutLines(*label)) shown += WideToUtf8(line);
  return shown;
}

// The pointer rests on the point, and the frames for a name that should go to have gone.
void RestOn(GameApp& app, const Vec2& point) {
  MoveTo(app, point);
  TickFrames(app, kNameGoneFrames);
}

class MF2TopLineTest : public SampleGameAtSizeFixture {};

TEST_P(MF2TopLineTest, TheLineIsEmptyOverNothingNamedAndTheMapsTipGoesWithThePointer) {
  std::unique_ptr<MF2App> app = StartPlayingAtSize(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  const Vec2 steward = PlaceCentre(sample::kStewardPlace);
  const Vec2 floor = RoomPixel(760.0f, 640.0f);
  const Vec2 hearth = RoomPixel(410.0f, 420.0f);

  ASSERT_TRUE(HoverOver(*app, "hall_steward", steward));
  TickFrames(*app, kNameGoneFrames);
  const std::string name = TopLine();
  EXPECT_FALSE(name.empty()) << "the steward is named";
  EXPECT_FALSE(TopLineShown().empty());
  RestOn(*app, floor);
  EXPECT_EQ(TopLine(), "") << "over the floor";
  EXPECT_EQ(TopLineShown(), "");

  ASSERT_TRUE(HoverOver(*app, "hall_steward", steward));
  EXPECT_EQ(TopLine(), name);
  RestOn(*app, hearth);
  EXPECT_EQ(TopLine(), "") << "over the hearth, which has no name";
  EXPECT_EQ(TopLineShown(), "");

  ASSERT_TRUE(HoverOver(*app, "coin", PlaceCentre(sample::kCoinPlace)));
  EXPECT_FALSE(TopLine().empty()) << "the coin is named";
  ASSERT_NO_FATAL_FAILURE(Collect(*app, "coin", sample::kCoinPlace));
  // The first find's notice was closed by its button meanwhile: back to where the coin lay.
  RestOn(*app, PlaceCentre(sample::kCoinPlace));
  EXPECT_EQ(TopLine(), "") << "where the coin lay before it was taken";
  EXPECT_EQ(TopLineShown(), "");

  const ui::UIWidget* map = BarWidget(MF2GameUI::kMapButton);
  ASSERT_NE(map, nullptr);
  RestOn(*app, map->GetAbsolutePos() + map->GetSize() * 0.5f);
  EXPECT_FALSE(BarTip().empty()) << "the map button is named";
  RestOn(*app, floor);
  EXPECT_EQ(BarTip(), "") << "the pointer has left the map button";
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
}

RVL_AT_EACH_WINDOW_SIZE(MF2TopLineTest);

}  // namespace
