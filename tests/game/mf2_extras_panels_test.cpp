// The collector's edition's extras as a new player meets them: the stories and mini-games lists,
// empty before anything is seen or solved, say so in a line of their own, and Escape closes each
// list and then the extras, as it closes the front popup anywhere. A sketch shown large stays
// open on clicks inside its frame beside its arrows, turns on its arrows and closes on a click
// outside the frame, back to the sketches' list.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "app/shell/game_app.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "game/mf2_app.h"
#include "tests/game/bonus_player.h"
#include "tests/game/room_player.h"
#include "tests/game/text_layout.h"
#include "tests/support/dummy_video.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "ui/text/ui_text_box.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace {

constexpr const char* kSketches = "concept_art_ce";
constexpr const char* kSketch = "concept_art_popup_ce";

// A point of the sketch's frame, in pixels of the 1366 x 768 screen from the frame's top left.
Vec2 InTheSketchFrame(float x, float y) {
  const ui::UIWidget* frame = PopupWidget(kSketch, kSketch);
  if (!frame) return Vec2(-1.0f, -1.0f);
  return frame->GetAbsolutePos() + Vec2(x / 1366.0f, y / 768.0f);
}

void PressEscape(GameApp& app) {
  PushKeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE);
  TickFrames(app, 2);
  PushKeyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE);
  TickFrames(app, 2);
}

class MF2ExtrasPanelsTest : public SampleGameFixture {
 protected:
  // A first start: the new player named, the extras open.
  std::unique_ptr<MF2App> StartInTheExtras() {
    std::unique_ptr<MF2App> app = StartToMenu();
    if (!app) return nullptr;
    CreateProfile(*app, *MainMenu(), "Ada");
    OpenTheExtras(*app);
    return ::testing::Test::HasFatalFailure() ? nullptr : std::move(app);
  }
};

TEST_F(MF2ExtrasPanelsTest, AnEmptyReplayListSaysSoAndEscapeClosesItThenTheExtras) {
  LogCapture log;
  std::unique_ptr<MF2App> app = StartInTheExtras();
  ASSERT_NE(app, nullptr);
  const struct {
    const char* button;
    const char* list;
    const char* line;
  } lists[] = {
      {"cutscene_btn", "cutscene_list", "BONUS_CUTSCENES_EMPTY_TXT"},
      {"minigame_btn", "minigame_list", "BONUS_MINIGAMES_EMPTY_TXT"},
  };
  for (const auto& c : lists) {
    SCOPED_TRACE(c.list);
    ASSERT_NO_FATAL_FAILURE(OpenExtra(*app, c.button, c.list));
    const ui::UIScrollList* entries = ExtraList(c.list, "scrolllist");
    ASSERT_NE(entries, nullptr);
    EXPECT_EQ(entries->GetItemCount(), 0) << "nothing seen or solved yet";
    const ui::UIWidget* empty = PopupWidget(c.list, "empty_txt");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->IsVisible());
    EXPECT_EQ(empty->GetSourceText(), c.line);
    EXPECT_NE(WideToUtf8(empty->GetTextBox().GetText()), c.line) << "the string table words it";
    EXPECT_FALSE(LaidOutLines(*empty).empty());
    ExpectNoLoneLastWord(empty);

    PressEscape(*app);
    ASSERT_TRUE(WaitForPopupGone(*app, c.list)) << "Escape closes the list";
    EXPECT_TRUE(PopupVisible(kBonusMenu)) << "the extras stay behind it";
  }
  PressEscape(*app);
  ASSERT_TRUE(WaitForPopupGone(*app, kBonusMenu)) << "a second Escape closes the extras";
  // The extras slide out before the menu takes clicks again.
  TickFrames(*app, 60);
  EXPECT_TRUE(QuitThroughMenu(*app, MainMenu()->FindWidget("QUIT_GAME")));
  EndGame(*app);
  EXPECT_TRUE(log.Contains(MSG_ERROR, kFreshSaveLine));
  ExpectNoErrors(log);
}

TEST_F(MF2ExtrasPanelsTest, ASketchClosesOnAClickOutsideItsFrameAndNotOnOneBesideItsArrows) {
  LogCapture log;
  std::unique_ptr<MF2App> app = StartInTheExtras();
  ASSERT_NE(app, nullptr);
  ASSERT_NO_FATAL_FAILURE(OpenExtra(*app, "conceptart_btn", kSketches));
  Click(*app, ExtraCell(kSketches, "scroll_list", 0));
  ASSERT_TRUE(WaitForStillPopup(*app, kSketch)) << "the first sketch opens large";
  const ui::UIScrollList* shown = ExtraList(kSketch, "scroll_list");
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->GetScrollColumn(), 0.0f);

  // Above, below and beside each arrow, in the frame's margins, on the sketch, beside Close.
  const Vec2 beside[] = {{70, 240}, {70, 380}, {20, 310}, {105, 310}, {890, 240}, {890, 380}, {940, 310},
                         {855, 310}, {480, 20}, {480, 300}, {200, 640}, {760, 640}, {20, 680}};
  for (const Vec2& at : beside) {
    SCOPED_TRACE(testing::Message() << "at " << at.x << ", " << at.y);
    ClickAt(*app, InTheSketchFrame(at.x, at.y));
    TickFrames(*app, 10);
    ASSERT_TRUE(PopupVisible(kSketch)) << "a click inside the frame does not close it";
    EXPECT_EQ(shown->GetScrollColumn(), 0.0f) << "nor turns the sketch";
  }
  Click(*app, PopupWidget(kSketch, "sketch_next"));
  EXPECT_EQ(shown->GetScrollColumn(), 1.0f) << "the arrow turns to the next sketch";

  // Left of the frame, over the title screen.
  ClickAt(*app, InTheSketchFrame(-100, 350));
  ASSERT_TRUE(WaitForPopupGone(*app, kSketch)) << "a click outside the frame closes the sketch";
  EXPECT_TRUE(PopupVisible(kSketches)) << "back to the sketches' list";
  EXPECT_TRUE(PopupVisible(kBonusMenu));
  Click(*app, PopupWidget(kSketches, "exit_btn"));
  ASSERT_NO_FATAL_FAILURE(LeaveTheExtrasAndQuit(*app));
  EXPECT_TRUE(log.Contains(MSG_ERROR, kFreshSaveLine));
  ExpectNoErrors(log);
}

}  // namespace
