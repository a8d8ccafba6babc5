// What a new player reads over the hall, in the running program: the line at the top of the
// screen names every item the pointer rests on that has a name, the open box included; the first
// find's notice leaves no word alone on its last line; a
// message longer than one line grows the line's box down so that every line of it stands inside
// the box, and a one-line message takes the box back to its own size; the help pages show an
// arrow only where a page lies that way.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/string_utils.h"
#include "core/vec.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "game/mf2_game_ui.h"
#include "graphics/graphics.h"
#include "hom/data/item_data.h"
#include "hom/items/hom_item.h"
#include "tests/game/chapter_player.h"
#include "tests/game/room_player.h"
#include "tests/game/sample_copy.h"
#include "tests/game/text_layout.h"
#include "tests/support/game_player.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/artwork.h"
#include "tools/sample_content/card_artwork.h"
#include "tools/sample_content/dialog_artwork.h"
#include "tools/sample_content/room_artwork.h"
#include "tools/sample_content/story_artwork.h"
#include "ui/text/ui_text_box.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

// A message that takes three lines of the box.
constexpr const char* kLongMessage =
    "The key from the floor might open the box, and the lever on the wall turns once the box stands "
    "open; the door leads on to the study.";
constexpr const char* kShortMessage = "Nothing happens.";

std::wstring Message() { return GameScreen()->GetHUD()->GetMessage(); }

ui::UIWidget* MessageBox() { return ui::UIManager::Instance().FindWidget(MF2GameUI::kTipPanel); }
ui::UIWidget* MessageLine() { return ui::UIManager::Instance().FindWidget(MF2GameUI::kTipText); }

// Frames until the message box has faded in whole.
void WaitForMessageShown(GameApp& app) {
  ui::UIWidget* box = MessageBox();
  ASSERT_NE(box, nullptr);
  // Opaque once the colour's alpha byte is full.
  const auto opaque = [box] { return box->IsVisible() && (box->GetColor() >> 24) == 0xFFu; };
  for (int frame = 0; frame < kChapterWaitFrames && !opaque(); ++frame) {
    ASSERT_TRUE(app.Tick());
  }
  ASSERT_TRUE(box->IsVisible());
  TickFrames(app, 2);
}

// The message's text is pale on the box's dark ground, paler than the box's gold edge and than
// the hall's wall beneath the box.
bool Pale(uint32_t rgb) { return (rgb >> 16 & 0xFFu) > 200 && (rgb >> 8 & 0xFFu) > 200 && (rgb & 0xFFu) > 150; }

// Pale pixels on the shot between two heights (fractions of the screen), across the box.
int PalePixels(const ScreenshotRequest& shot, const ui::UIWidget& box, float top, float bottom) {
  const float left = box.GetAbsolutePos().x, right = left + box.GetSize().x;
  const float stepX = 1.0f / static_cast<float>(shot.width), stepY = 1.0f / static_cast<float>(shot.height);
  int count = 0;
  for (float y = top; y < bottom; y += stepY) {
    for (float x = left; x < right; x += stepX) count += Pale(PixelAt(shot, Vec2(x, y))) ? 1 : 0;
  }
  return count;
}

// The message as shown: every laid-out line inside the box, and none of its pixels below it.
void ExpectMessageInsideItsBox(GameApp& app) {
  ASSERT_NO_FATAL_FAILURE(WaitForMessageShown(app));
  const ui::UIWidget* box = MessageBox();
  const ui::UIWidget* line = MessageLine();
  ASSERT_NE(line, nullptr);
  const ui::UITextBox& text = line->GetTextBox();
  const float boxTop = box->GetAbsolutePos().y, boxBottom = boxTop + box->GetSize().y;
  constexpr float kSlack = 1e-4f;
  EXPECT_GE(text.GetTextPosition().y, boxTop - kSlack);
  EXPECT_LE(text.GetTextPosition().y + text.GetTextSize().y, boxBottom + kSlack)
      << text.GetLineCount() << " lines stand over the box's edge";
  const std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(app);
  ASSERT_NE(shot, nullptr);
  const float pixel = 1.0f / static_cast<float>(shot->height);
  EXPECT_GT(PalePixels(*shot, *box, boxTop, boxBottom), 0) << "the message is drawn in its box";
  EXPECT_EQ(PalePixels(*shot, *box, boxBottom + 2.0f * pixel, boxBottom + 30.0f * pixel), 0)
      << "the message's text reaches below its box";
}

class MF2RoomLinesTest : public SampleGameFixture {};

TEST_F(MF2RoomLinesTest, TheLineNamesEveryNamedItemAndItsBoxHoldsLongerMessages) {
  std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  struct Named {
    const char* item;
    sample::ItemPlace place;
  };
  const Named named[] = {{"study_door", sample::kStudyDoorPlace},       {"hall_steward", sample::kStewardPlace},
                         {"hall_portrait", sample::kPortraitPlace},     {"hall_card_table", sample::kHallCardTablePlace},
                         {"box", sample::kBoxPlace},                    {"coin", sample::kCoinPlace}};
  for (const Named& item : named) {
    SCOPED_TRACE(item.item);
    const hom::HOMItem* roomItem = RoomItem(item.item);
    ASSERT_NE(roomItem, nullptr);
    ASSERT_NE(roomItem->GetInfo(), nullptr);
    ASSERT_FALSE(roomItem->GetInfo()->Tooltip.empty());
    ASSERT_TRUE(HoverOver(*app, item.item, PlaceCentre(item.place)));
    TickFrames(*app, 3);
    EXPECT_EQ(WideToUtf8(Message()), roomItem->GetInfo()->Tooltip) << "the line names what the pointer is over";
  }
  // The first find's notice tells of it in a paragraph that leaves no word alone.
  ASSERT_TRUE(HoverOver(*app, "key", PlaceCentre(sample::kKeyPlace)));
  ClickAt(*app, PlaceCentre(sample::kKeyPlace));
  ASSERT_TRUE(TickUntilTrue(*app, [] { return PopupVisible(kAchievementNotice); })) << "the first find is noticed";
  TickFrames(*app, 2);
  ExpectNoLoneLastWord(PopupWidget(kAchievementNotice, "achievement_body"));
  ASSERT_TRUE(WaitForFlights(*app));
  ASSERT_TRUE(CloseAchievementNotices(*app));
  // Opened, the box is still named truly: its name tells nothing of a lock.
  ASSERT_NO_FATAL_FAILURE(OpenTheBox(*app));
  ASSERT_TRUE(TickUntilTrue(*app, [] { return ItemStateName("box") == "box_open"; }));
  ASSERT_TRUE(WaitForFlights(*app));
  ASSERT_TRUE(HoverOver(*app, "coin", PlaceCentre(sample::kCoinPlace)));
  ASSERT_TRUE(HoverOver(*app, "box", PlaceCentre(sample::kBoxPlace)));
  TickFrames(*app, 3);
  EXPECT_EQ(WideToUtf8(Message()), "ITEM_BOX");
  EXPECT_EQ(MessageLine()->GetText().find("lock"), std::string::npos) << MessageLine()->GetText();

  ui::UIWidget* box = MessageBox();
  ASSERT_NE(box, nullptr);
  const float oneLine = box->GetSize().y;
  MF2GameUI* hud = GameScreen()->GetHUD();
  hud->ShowMessageUtf8(kLongMessage, 0.0f, 99);
  {
    SCOPED_TRACE("three lines");
    ASSERT_NO_FATAL_FAILURE(ExpectMessageInsideItsBox(*app));
    EXPECT_GE(MessageLine()->GetTextBox().GetLineCount(), 3);
    EXPECT_GT(box->GetSize().y, oneLine) << "the box grew down";
  }
  hud->ShowMessageUtf8(kShortMessage, 0.0f, 99);
  {
    SCOPED_TRACE("one line");
    ASSERT_NO_FATAL_FAILURE(ExpectMessageInsideItsBox(*app));
    EXPECT_EQ(MessageLine()->GetTextBox().GetLineCount(), 1);
    EXPECT_FLOAT_EQ(box->GetSize().y, oneLine) << "a one-line message takes the box back to its size";
  }
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
}

TEST_F(MF2RoomLinesTest, TheHelpPagesShowAnArrowOnlyWhereAPageLiesThatWay) {
  std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  ASSERT_NO_FATAL_FAILURE(OpenHelpFromMenu(*app));
  ui::UIWidget* help = ui::UIManager::Instance().FindPanel("help");
  ASSERT_NE(help, nullptr);
  for (int frame = 0; frame < kChapterWaitFrames && help->IsAnimating(); ++frame) ASSERT_TRUE(app->Tick());
  TickFrames(*app, 5);
  ui::UIWidget* previous = help->FindWidget("leftarrow");
  ui::UIWidget* next = help->FindWidget("rightarrow");
  ASSERT_NE(previous, nullptr);
  ASSERT_NE(next, nullptr);
  // The sample's three pages: the first, the middle and the last.
  const bool shownOnPage[3][2] = {{false, true}, {true, true}, {true, false}};
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE(page);
    const std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(*app);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(ArrowShows(*shot, previous), shownOnPage[page][0]) << "the arrow back";
    EXPECT_EQ(ArrowShows(*shot, next), shownOnPage[page][1]) << "the arrow on";
    if (page < 2) Click(*app, next);
  }
  Click(*app, help->FindWidget("close_button"));
  ASSERT_TRUE(WaitForRoom(*app, "hall"));
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
}

}  // namespace
