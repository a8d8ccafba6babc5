// The way to the game's end, played in the running program by a player's mouse. A new player walks
// from the hall into the study and opens the apothecary scale on the desk: the beam leans towards
// the heavier pan, its angle read as the beam shows it; exchanges of weights between the pans,
// chosen from the running game's weights, level it and the balanced scale gives the brass key. The
// program quits and starts again on the same player, who walks the walkthrough's way to the tower. The
// clockwork opens with the key; the levers, clicked in a sequence searched out from the running
// game's dials and wiring (each click's move checked against it), set every dial right, and the
// end clip plays in "endscene", its story advancing, then the credits show the play time the
// profile holds, and their return button leads to the main menu with the game's end earned.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "app/screens/achievements.h"
#include "app/screens/game_settings.h"
#include "audio/audio_manager.h"
#include "audio/audio_provider.h"
#include "app/shell/game_app.h"
#include "core/log.h"
#include "game/mf2_app.h"
#include "hom/audio/hom_audio_manager.h"
#include "game/mf2_profile.h"
#include "game/minigames/mf2_minigame_scaleswap.h"
#include "game/minigames/mf2_minigame_triggerswap.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item.h"
#include "hom/story/hom_story.h"
#include "tests/game/chapter_player.h"
#include "tests/game/lock_tune_sort_player.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/room_player.h"
#include "tests/game/scales_clockwork_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/clockwork_artwork.h"
#include "tools/sample_content/room_artwork.h"
#include "tools/sample_content/scales_artwork.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

// ---- the end ----

std::string PlayTimeText(int seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%d:%.2d:%.2d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

void WatchTheEndAndTheCredits(GameApp& app) {
  ASSERT_TRUE(TickUntilSettled(app, "endscene")) << "the end scene follows the clockwork";
  HOMStory& story = HOMStory::Instance();
  EXPECT_TRUE(story.IsPlaying()) << "the end clip plays";
  EXPECT_FALSE(story.IsFinished());
  ASSERT_TRUE(TickUntilSettled(app, "credits")) << "the credits follow the clip";
  ui::UIWidget* credits = ui::UIManager::Instance().FindWidget("credits");
  ASSERT_NE(credits, nullptr);
  const ui::UIWidget* played = credits->FindWidget("TimePlayed");
  ASSERT_NE(played, nullptr);
  const int seconds = GetProfileValue(profile::kPlayTime);
  EXPECT_GT(seconds, 0);
  EXPECT_EQ(played->GetText(), PlayTimeText(seconds));
  TickFrames(app, 30);
  audio::AudioManager& audio = audio::AudioManager::Instance();
  ASSERT_NE(audio.GetProvider(), nullptr);
  EXPECT_EQ(audio.GetCurrentMusic(), audio.GetProvider()->FindMusic("theme_main")) << "the credits have their music";
  const float heard = HOMAudioManager::Instance().GetMusicPosition();
  TickFrames(app, 30);
  // Played on, the music stands elsewhere (it may have come round to its start).
  EXPECT_NE(HOMAudioManager::Instance().GetMusicPosition(), heard) << "and it plays";
  Click(app, credits->FindWidget("ReturnWidget"));
  ASSERT_TRUE(TickUntilSettled(app, "mainmenu")) << "the credits' return leads to the main menu";
  ASSERT_TRUE(TickUntilMenuShown(app));
  Achievements* achievements = GameApp::CurrentAchievements();
  ASSERT_NE(achievements, nullptr);
  EXPECT_TRUE(achievements->TestKeyword("achiev_endgame"));
  EXPECT_EQ(GetProfileValue(profile::kCreditsPending), 0) << "the credits have run";

  // Opened again from the menu's settings, the credits show the same play time.
  Click(app, MainMenu()->FindWidget("SETTINGS"));
  ASSERT_TRUE(WaitForStillPopup(app, GameSettings::kSettingsPopup));
  Click(app, PopupWidget(GameSettings::kSettingsPopup, "Credits"));
  ASSERT_TRUE(TickUntilSettled(app, "credits"));
  EXPECT_EQ(played->GetText(), PlayTimeText(GetProfileValue(profile::kPlayTime))) << "the play time, not none";
  Click(app, credits->FindWidget("ReturnWidget"));
  ASSERT_TRUE(TickUntilSettled(app, "mainmenu"));
  ASSERT_TRUE(TickUntilMenuShown(app));
}

// The list indices of the weights in the first pan of the game's walk order.
std::vector<int32_t> FirstPanMembers(MF2MinigameScaleSwap& scales) { return (*scales.GetGroups().begin()).second->members; }

class MF2WayToEndTest : public SampleGameFixture {};

TEST_F(MF2WayToEndTest, TheLevelScaleGivesTheKeyToTheClockworkWhoseSettingEndsTheGame) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenTheScales(*app));
    ASSERT_NO_FATAL_FAILURE(LevelTheScale(*app));
    ASSERT_NO_FATAL_FAILURE(TakePuzzleReward(*app, "brass_key"));
    // The key is the new player's first find.
    ASSERT_TRUE(CloseAchievementNotices(*app));
    EXPECT_TRUE(Holds("scales_done"));
    ASSERT_NO_FATAL_FAILURE(ExpectPuzzleRefused(*app, log, "study_scales", sample::kStudyScalesPlace, kScalesGame));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kSaved, "study");
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(hom::HOMInventory::Instance().GetCount("brass_key"), 1) << "the key is kept";
    ASSERT_TRUE(HoverOver(*app, "hall_door", PlaceCentre(sample::kHallDoorPlace)));
    ClickAt(*app, PlaceCentre(sample::kHallDoorPlace));
    ASSERT_TRUE(WaitForRoom(*app, "hall"));
    ASSERT_NO_FATAL_FAILURE(WalkFromTheHallToTheTower(*app));
    ASSERT_NO_FATAL_FAILURE(OpenPuzzle(*app, "tower_clockwork", sample::kTowerClockworkPlace, kClockworkGame));
    ASSERT_NO_FATAL_FAILURE(ExpectAPressedLeverGlows(*app));
    ASSERT_NO_FATAL_FAILURE(SetTheClockworkRight(*app));
    EXPECT_TRUE(Holds("clockwork_done"));
    EXPECT_EQ(hom::HOMInventory::Instance().GetCount("brass_key"), 0) << "the key has done its work";
    EXPECT_TRUE(Holds("bell_silent")) << "the end marks the bell silent";
    ASSERT_NO_FATAL_FAILURE(WatchTheEndAndTheCredits(*app));
    EXPECT_TRUE(QuitThroughMenu(*app, MainMenu()->FindWidget("QUIT_GAME")));
    EndGame(*app);
  }
  EXPECT_TRUE(log.Contains(MSG_ERROR, kFreshSaveLine));
  EXPECT_EQ(log.LinesAt(MSG_BADDATA), std::vector<std::string>{}) << "the scale's beam is no weight and no fault";
  EXPECT_TRUE(log.Contains(MSG_COMMENT, std::string("Starting up application ") + MF2App::kTitle))
      << "the collector's edition opens under its name";
  ExpectNoErrors(log);
}

// An exchange that leaves the pans out of balance, then the scale closed: it opens dealt afresh
// and out of balance again (the kind keeps no save of its weights), the key still to come; level,
// it gives the key once.
TEST_F(MF2WayToEndTest, AScaleLeftHalfPlayedIsDealtAfreshAndGivesItsKeyOnce) {
  LogCapture log;
  std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  ASSERT_NO_FATAL_FAILURE(OpenTheScales(*app));
  MF2MinigameScaleSwap* scales = Scales();
  ASSERT_NE(scales, nullptr);
  // Two weights of the same pan are not exchanged: the second click moves the selection only.
  const std::vector<int32_t> first = FirstPanMembers(*scales);
  ASSERT_GE(first.size(), 2u);
  ASSERT_NO_FATAL_FAILURE(ClickSwapPiece(*app, kScalesGame, first[0]));
  ASSERT_NO_FATAL_FAILURE(ClickSwapPiece(*app, kScalesGame, first[1]));
  ASSERT_NE(Scales(), nullptr);
  EXPECT_EQ(FirstPanMembers(*Scales()), first) << "a pan keeps its weights";
  EXPECT_FALSE(Level(*Scales()));
  ASSERT_NO_FATAL_FAILURE(ClosePuzzle(*app, kScalesGame));
  EXPECT_FALSE(Holds("scales_done"));
  EXPECT_EQ(hom::HOMInventory::Instance().GetCount("brass_key"), 0);
  EXPECT_TRUE(WaitForRoom(*app, "study")) << "the study stays";
  ASSERT_NO_FATAL_FAILURE(OpenPuzzle(*app, "study_scales", sample::kStudyScalesPlace, kScalesGame));
  ASSERT_FALSE(Level(*Scales())) << "dealt out of balance again";
  ASSERT_NO_FATAL_FAILURE(LevelTheScale(*app));
  ASSERT_NO_FATAL_FAILURE(TakePuzzleReward(*app, "brass_key"));
  TickFrames(*app, 30);
  EXPECT_EQ(hom::HOMInventory::Instance().GetCount("brass_key"), 1) << "one key";
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  ExpectNoErrors(log);
}

// Without the brass key the tower's clockwork only shakes: no game opens over the tower.
TEST_F(MF2WayToEndTest, WithoutTheKeyTheClockworkStaysShut) {
  LogCapture log;
  std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  ASSERT_NO_FATAL_FAILURE(GoStraightTo(*app, "tower"));
  hom::HOMItem* clockwork = RoomItem("tower_clockwork");
  ASSERT_NE(clockwork, nullptr);
  const Vec2 home = clockwork->GetPosition(hom::Placement::kRelative);
  ASSERT_TRUE(HoverOver(*app, "tower_clockwork", PlaceCentre(sample::kTowerClockworkPlace)));
  ClickAt(*app, PlaceCentre(sample::kTowerClockworkPlace));
  float widest = 0.0f;
  for (int frame = 0; frame < 60; ++frame) {
    widest = std::max(widest, std::fabs(clockwork->GetPosition(hom::Placement::kRelative).x - home.x));
    TickFrames(*app, 1);
  }
  EXPECT_GT(widest, 0.002f) << "the locked clockwork shakes sideways";
  EXPECT_EQ(clockwork->GetPosition(hom::Placement::kRelative).x, home.x) << "and is back at its place";
  EXPECT_EQ(RunningPuzzle(kClockworkGame), nullptr) << "the clockwork does not open";
  EXPECT_TRUE(WaitForRoom(*app, "tower"));
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  ExpectNoErrors(log);
}

}  // namespace
