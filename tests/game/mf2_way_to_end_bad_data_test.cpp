// The way to the end over the sample game packed again without the end clip's file
// "cutscenes/sample_end.lua": the clockwork set right still ends the game, the end scene says it
// could not load its clip and shows its story page without a picture, whose skip button (as for
// any story whose video is missing) leads on to the credits and from them back to the main menu;
// the program quits cleanly.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/shell/game_app.h"
#include "core/log.h"
#include "game/mf2_app.h"
#include "hom/story/hom_story.h"
#include "tests/game/chapter_player.h"
#include "tests/game/lock_tune_sort_player.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/repacked_game.h"
#include "tests/game/room_player.h"
#include "tests/game/scales_clockwork_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/clockwork_artwork.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

// The story panel's skip button clicked once it stands still.
void SkipTheEndStory(GameApp& app) {
  HOMStory& story = HOMStory::Instance();
  ui::UIWidget* skip = story.GetSkipButton();
  ASSERT_NE(skip, nullptr);
  ASSERT_TRUE(TickUntilPuzzle(app, [skip] { return skip->IsVisible(); })) << "the skip button shows";
  TickFrames(app, 30);
  Click(app, skip);
}

class MF2WayToEndBadDataTest : public RepackedGameTest {};

TEST_F(MF2WayToEndBadDataTest, WithoutTheEndClipItsStoryPageIsSkippedToTheCredits) {
  std::string error;
  ASSERT_TRUE(repacked_.PackWithout({"cutscenes/sample_end.lua"}, &error)) << error;
  LogCapture log;
  std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  ASSERT_NO_FATAL_FAILURE(OpenTheScales(*app));
  ASSERT_NO_FATAL_FAILURE(LevelTheScale(*app));
  ASSERT_NO_FATAL_FAILURE(TakePuzzleReward(*app, "brass_key"));
  ASSERT_NO_FATAL_FAILURE(GoStraightTo(*app, "tower"));
  ASSERT_NO_FATAL_FAILURE(OpenPuzzle(*app, "tower_clockwork", sample::kTowerClockworkPlace, kClockworkGame));
  ASSERT_NO_FATAL_FAILURE(SetTheClockworkRight(*app));
  ASSERT_TRUE(TickUntilSettled(*app, "endscene")) << "the end scene follows the clockwork";
  EXPECT_TRUE(log.Contains(MSG_ERROR, "Error loading VFX system video file from cutscenes/sample_end.lua"));
  EXPECT_TRUE(log.Contains(MSG_ERROR, "Next video isn't valid! : sample_end"));
  ASSERT_NO_FATAL_FAILURE(SkipTheEndStory(*app));
  ASSERT_TRUE(TickUntilSettled(*app, "credits")) << "the credits follow the skipped story";
  EXPECT_TRUE(Holds("clockwork_done"));
  ui::UIWidget* credits = ui::UIManager::Instance().FindWidget("credits");
  ASSERT_NE(credits, nullptr);
  Click(*app, credits->FindWidget("ReturnWidget"));
  ASSERT_TRUE(TickUntilSettled(*app, "mainmenu"));
  ASSERT_TRUE(TickUntilMenuShown(*app));
  EXPECT_TRUE(QuitThroughMenu(*app, MainMenu()->FindWidget("QUIT_GAME")));
  EndGame(*app);
  EXPECT_EQ(log.LinesAt(MSG_FATAL), std::vector<std::string>());
  EXPECT_EQ(log.LinesAt(MSG_ERROR).size(), 3u) << "the fresh save and the missing clip's two lines only";
}

}  // namespace
