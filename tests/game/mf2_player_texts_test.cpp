// What a new player reads in the running program: an item used on a wrong target of each kind
// (the steward, the portrait, the study's door, the card table, the tapestry) shows one of the
// five failure texts and the box its own; the goal line names the goal in progress after every
// goal of the way on each difficulty, and the goals button's panel lists it; each mini-game's (i)
// button tells its own rules; the Settings' volume boxes mute their channel, unticked on reopening
// and after a restart.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/save/game_rms.h"
#include "app/screens/game_settings.h"
#include "audio/bass_audio.h"
#include "core/string_utils.h"
#include "core/strman.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "game/mf2_game_ui.h"
#include "hom/rooms/hom_room.h"
#include "hom/story/hom_chapter.h"
#include "tests/game/effect_watch.h"
#include "tests/game/chapter_player.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/room_player.h"
#include "tests/game/scales_clockwork_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/card_artwork.h"
#include "tools/sample_content/dialog_artwork.h"
#include "tools/sample_content/letter_rack_artwork.h"
#include "tools/sample_content/room_artwork.h"
#include "tools/sample_content/scales_artwork.h"
#include "tools/sample_content/story_artwork.h"
#include "tools/sample_content/tapestry_artwork.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_check_box.h"
#include "ui/widgets/ui_slider.h"

namespace {

// Seconds of game time the goal line is given to follow a goal: the bar is still by then.
constexpr float kGoalLineBound = 2.0f;
// Seconds of game time a step of the way is given.
constexpr float kStepBound = 30.0f;
// Frames between two uses of the coin, as a player's hand takes them.
constexpr int kFramesBetweenUses = 30;

std::string Shown(const std::string& key) { return WideToUtf8(lang::StrMan::Instance().GetShownText(key)); }

// The message line's text as the player reads it.
std::string ShownMessage() {
  const ui::UIWidget* line = BarWidget(MF2GameUI::kTipText);
  return line ? line->GetText() : std::string();
}

// ---- wrong uses ----

bool IsAFailureText(const std::string& text) {
  for (int variant = 1; variant <= 5; ++variant) {
    if (text == Shown("DEFAULT_COMBINE_FAILED_" + std::to_string(variant))) return true;
  }
  return false;
}

class MF2WrongUseTest : public SampleGameFixture {};

TEST_F(MF2WrongUseTest, TheCoinOnEachKindOfWrongTargetShowsAFailureTextAndTheBoxItsOwn) {
  LogCapture log;
  std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  ASSERT_NO_FATAL_FAILURE(Collect(*app, "coin", sample::kCoinPlace));
  ASSERT_TRUE(WaitForFlights(*app));
  const struct {
    const char* target;
    sample::ItemPlace place;
  } targets[] = {
      {"hall_portrait", sample::kPortraitPlace},          {"study_door", sample::kStudyDoorPlace},
      {"hall_card_table", sample::kHallCardTablePlace}, {"hall_tapestry", sample::kHallTapestryPlace},
      {"hall_steward", sample::kStewardPlace},
  };
  for (const auto& wrong : targets) {
    SCOPED_TRACE(wrong.target);
    ASSERT_NO_FATAL_FAILURE(UseOn(*app, "coin", wrong.target, wrong.place));
    const std::string shown = ShownMessage();
    EXPECT_TRUE(IsAFailureText(shown)) << "shown: " << shown;
    EXPECT_EQ(GameScreen()->GetRoom()->GetName(), "hall") << "the wrong use leads nowhere";
    ASSERT_TRUE(WaitForFlights(*app));
    // The player's next move comes a moment after the coin is back in its slot.
    TickFrames(*app, kFramesBetweenUses);
  }
  ASSERT_NO_FATAL_FAILURE(UseOn(*app, "coin", "box", sample::kBoxPlace));
  EXPECT_EQ(ShownMessage(), Shown("BOX_NEEDS_KEY")) << "the box tells what it needs";
  ASSERT_TRUE(WaitForFlights(*app));
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  EXPECT_FALSE(log.Contains("No text for the string key"));
  ExpectNoErrors(log);
}

// ---- the goal line ----

// The goal line reads the goal's text soon after it began, and so does the goals button's panel.
void ExpectTheGoal(GameApp& app, const char* goal) {
  const std::string wanted = Shown(std::string(goal) + MF2GameUI::kGoalKeySuffix);
  EXPECT_TRUE(TickUntilWithin(app, kGoalLineBound, [&wanted] { return GoalText() == wanted; }))
      << "the goal line reads \"" << GoalText() << "\", not \"" << wanted << "\"";
  const ui::UIWidget* list = BarWidget(MF2GameUI::kGoalsListText);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetText(), wanted) << "the goals panel lists the goal";
}

// The goals button shows and slides its panel in, which lists the current goal.
void OpenTheGoalsPanel(GameApp& app) {
  const ui::UIWidget* button = BarWidget(MF2GameUI::kGoalsButton);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->IsVisible()) << "the goals button is offered";
  ASSERT_NO_FATAL_FAILURE(ClickBar(app, MF2GameUI::kGoalsButton));
  MF2GameUI& hud = MF2GameUI::Instance();
  EXPECT_TRUE(TickUntilWithin(app, kGoalLineBound, [&hud] {
    return hud.GetPanelState(MF2GameUI::kGoalsPanel) == MF2GameUI::kShown;
  })) << "the goals panel slides in";
}

class MF2GoalLineTest : public SampleGameFixture, public ::testing::WithParamInterface<Difficulty> {};

TEST_P(MF2GoalLineTest, TheGoalLineFollowsEveryGoalOfTheWayToTheClockwork) {
  LogCapture log;
  std::unique_ptr<MF2App> app = StartPlayingOn(GetParam());
  ASSERT_NE(app, nullptr);
  ASSERT_NO_FATAL_FAILURE(ExpectTheGoal(*app, "find_letter"));
  ASSERT_NO_FATAL_FAILURE(OpenTheGoalsPanel(*app));
  ASSERT_NO_FATAL_FAILURE(TakeTheLetterInTheStudy(*app));
  ASSERT_NO_FATAL_FAILURE(ExpectTheGoal(*app, "reach_tower"));
  ASSERT_NO_FATAL_FAILURE(TravelFromTheStudyToTheTower(*app));
  ASSERT_NO_FATAL_FAILURE(ExpectTheGoal(*app, "ring_bell"));
  ASSERT_NO_FATAL_FAILURE(RingTheBellIntoChapterTwo(*app));
  ASSERT_TRUE(TickUntilWithin(*app, kStepBound, [] { return hom::HOMChapter::Instance().GetCurrent() == nullptr; }))
      << "chapter two's presentation ends";
  ASSERT_TRUE(WaitForRoom(*app, "study")) << "chapter two begins in the study";
  // The bell's achievement notice comes over the study; the player closes it.
  ASSERT_TRUE(CloseAchievementNotices(*app));
  ASSERT_NO_FATAL_FAILURE(ExpectTheGoal(*app, "balance_scales"));
  ASSERT_NO_FATAL_FAILURE(OpenPuzzle(*app, "study_scales", sample::kStudyScalesPlace, kScalesGame));
  ASSERT_NO_FATAL_FAILURE(LevelTheScale(*app));
  ASSERT_NO_FATAL_FAILURE(TakePuzzleReward(*app, "brass_key"));
  ASSERT_NO_FATAL_FAILURE(ExpectTheGoal(*app, "set_clockwork"));
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  ExpectNoErrors(log);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, MF2GoalLineTest,
                         ::testing::Values(Difficulty::kEasy, Difficulty::kNormal, Difficulty::kHard),
                         [](const ::testing::TestParamInfo<Difficulty>& info) {
                           return std::string(DifficultyButton(info.param));
                         });

// ---- instructions ----

std::string ShownInstructions(GameApp& app, const char* game) {
  const ui::UIWidget* button = BarWidget(MF2GameUI::kInstructionsButton);
  if (!button || !button->IsVisible()) {
    ADD_FAILURE() << game << " offers no instructions button";
    return std::string();
  }
  ClickBar(app, MF2GameUI::kInstructionsButton);
  TickFrames(app, 2);
  const ui::UIWidget* text = BarWidget(MF2GameUI::kInstructionsText);
  return text ? text->GetText() : std::string();
}

class MF2InstructionsTest : public SampleGameFixture {};

TEST_F(MF2InstructionsTest, TheLetterRackTheTapestryAndTheCardTableTellTheirOwnRules) {
  LogCapture log;
  std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  const struct {
    const char* opener;
    sample::ItemPlace place;
    const char* game;
  } games[] = {
      {"hall_letter_rack", sample::kHallLetterRackPlace, "letter_sort"},
      {"hall_tapestry", sample::kHallTapestryPlace, "tapestry_swap"},
      {"hall_card_table", sample::kHallCardTablePlace, "card_memory"},
  };
  for (const auto& puzzle : games) {
    SCOPED_TRACE(puzzle.game);
    ASSERT_NO_FATAL_FAILURE(OpenPuzzle(*app, puzzle.opener, puzzle.place, puzzle.game));
    const std::string rules = ShownInstructions(*app, puzzle.game);
    EXPECT_EQ(rules, Shown(std::string(puzzle.game) + MF2GameUI::kHelpKeySuffix));
    EXPECT_NE(rules, Shown(MF2GameUI::kNoHelpKey));
    ASSERT_NO_FATAL_FAILURE(ClosePuzzle(*app, puzzle.game));
  }
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  ExpectNoErrors(log);
}

// ---- the volume boxes ----

const GameRMS::HEADER& Header() { return GameRMS::Instance()->GetHeader(); }

bool Ticked(const char* box) {
  const auto* check = dynamic_cast<const ui::UICheckBox*>(PopupWidget(GameSettings::kSettingsPopup, box));
  return check && check->IsChecked();
}

void OpenSettings(GameApp& app) {
  Click(app, MainMenu()->FindWidget("SETTINGS"));
  ASSERT_TRUE(WaitForStillPopup(app, GameSettings::kSettingsPopup));
}

void CloseSettings(GameApp& app) {
  Click(app, PopupWidget(GameSettings::kSettingsPopup, "Resume"));
  ASSERT_TRUE(WaitForPopupGone(app, GameSettings::kSettingsPopup));
}

class MF2VolumeBoxesTest : public SampleGameFixture {};

TEST_F(MF2VolumeBoxesTest, EachBoxMutesItsChannelAndStaysUntickedOnReopeningAndAfterARestart) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartToMenu();
    ASSERT_NE(app, nullptr);
    CreateProfile(*app, *MainMenu(), "Ada");
    audio::Audio& backend = audio::BassAudio::Instance();
    ASSERT_TRUE(backend.available);
    ASSERT_NO_FATAL_FAILURE(OpenSettings(*app));
    for (const char* box : {"Music_volume1", "Sound_volume1", "vo_volume1"}) EXPECT_TRUE(Ticked(box)) << box;
    const float music = Header().musicVolume;
    ASSERT_GT(music, 5.0f);

    Click(*app, PopupWidget(GameSettings::kSettingsPopup, "Music_volume1"));
    EXPECT_FALSE(Ticked("Music_volume1"));
    EXPECT_EQ(backend.musicVolume, 0.0f) << "the music is muted";
    EXPECT_EQ(Header().musicVolume, 0.0f);
    Click(*app, PopupWidget(GameSettings::kSettingsPopup, "Sound_volume1"));
    EXPECT_EQ(backend.soundVolume, 0.0f) << "the sound effects are muted";
    Click(*app, PopupWidget(GameSettings::kSettingsPopup, "vo_volume1"));
    EXPECT_EQ(backend.voiceVolume, 0.0f) << "the voices are muted";
    EXPECT_EQ(Header().voiceVolume, 0.0f);

    // Ticked again, the sound effects come back at their old volume.
    Click(*app, PopupWidget(GameSettings::kSettingsPopup, "Sound_volume1"));
    EXPECT_TRUE(Ticked("Sound_volume1"));
    EXPECT_EQ(backend.soundVolume, music);
    const auto* slider = dynamic_cast<const ui::UISliderBase*>(PopupWidget(GameSettings::kSettingsPopup, "Sound_volume2"));
    ASSERT_NE(slider, nullptr);
    EXPECT_NEAR(slider->GetValue(), music / 100.0f, 1e-4f) << "and the slider with them";

    ASSERT_NO_FATAL_FAILURE(CloseSettings(*app));
    ASSERT_NO_FATAL_FAILURE(OpenSettings(*app));
    EXPECT_FALSE(Ticked("Music_volume1")) << "the box stays unticked on reopening";
    EXPECT_FALSE(Ticked("vo_volume1"));
    EXPECT_TRUE(Ticked("Sound_volume1"));
    ASSERT_NO_FATAL_FAILURE(CloseSettings(*app));
    EXPECT_TRUE(QuitThroughMenu(*app, MainMenu()->FindWidget("QUIT_GAME")));
    EndGame(*app);
  }
  {
    std::unique_ptr<MF2App> app = StartToMenu();
    ASSERT_NE(app, nullptr);
    const audio::Audio& backend = audio::BassAudio::Instance();
    EXPECT_EQ(backend.musicVolume, 0.0f) << "the music stays muted after a restart";
    EXPECT_EQ(backend.voiceVolume, 0.0f);
    EXPECT_GT(backend.soundVolume, 5.0f);
    ASSERT_NO_FATAL_FAILURE(OpenSettings(*app));
    EXPECT_FALSE(Ticked("Music_volume1"));
    EXPECT_FALSE(Ticked("vo_volume1"));
    EXPECT_TRUE(Ticked("Sound_volume1"));
    ASSERT_NO_FATAL_FAILURE(CloseSettings(*app));
    EXPECT_TRUE(QuitThroughMenu(*app, MainMenu()->FindWidget("QUIT_GAME")));
    EndGame(*app);
  }
  ExpectNoErrors(log);
}

}  // namespace
