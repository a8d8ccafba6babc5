// The extras' replays in the running program. A new player solves the study's cabinet scene and
// takes its lantern; the extras' mini-game list then lists the scene, whose replay opens over the
// study, is solved again with no second lantern and no keyword changed, and ends back in the list
// as it was scrolled; replayed once more and closed after a find, it leaves nothing either. The portrait's story, once seen in the hall, is in the extras' story list
// and told again from there, back to the list at its end.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <iterator>
#include <string>
#include <vector>

#include "aids/bonus/bonus_data.h"
#include "aids/bonus/hom_ce_states.h"
#include "hom/save/hom_game_rms.h"
#include "app/shell/game_app.h"
#include "core/log.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "game/mf2_game_ui.h"
#include "graphics/graphics.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/rooms/hom_room.h"
#include "hom/popups/hom_story_summary.h"
#include "hom/story/hom_story.h"
#include "hom/states/hom_game_state.h"
#include "tests/game/bonus_player.h"
#include "tests/game/chapter_player.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/room_player.h"
#include "tests/game/sample_copy.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/cabinet_artwork.h"
#include "tools/sample_content/story_artwork.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widget_ref.h"
#include "ui/widgets/ui_scroll_list.h"

namespace {

constexpr const char* kReplayedScene = "cabinet_scene";
constexpr const char* kReplayRoom = "study";
constexpr const char* kSceneReward = "lantern";
constexpr const char* kMinigameList = "minigame_list";
constexpr const char* kCutsceneList = "cutscene_list";

bool CabinetSceneTakesClicks() {
  hom::HOMMinigameBase* scene = RunningPuzzle(kReplayedScene);
  return scene && scene->CanInteract() && !scene->IsBusy();
}

// Every thing of the scene's list clicked as a player finds it, each flight waited out.
void FindTheWholeCabinetList(GameApp& app) {
  ASSERT_TRUE(TickUntilPuzzle(app, &CabinetSceneTakesClicks)) << "the scene takes clicks";
  std::vector<sample::CabinetThing> things(std::begin(sample::kCabinetFinds), std::end(sample::kCabinetFinds));
  things.insert(things.end(), std::begin(sample::kCabinetCandles), std::end(sample::kCabinetCandles));
  for (const sample::CabinetThing& thing : things) {
    SCOPED_TRACE(thing.name);
    hom::HOMItem* item = PuzzleItem(kReplayedScene, thing.name);
    ASSERT_NE(item, nullptr);
    ClickAt(app, ItemCentre(*item));
    ASSERT_TRUE(WaitForFlights(app));
  }
}

// The story's skip button pressed once its bar has come to rest, and the summary a skipped story
// shows closed; false when the story never ends.
void SkipTheReplayedStory(GameApp& app) {
  HOMStory& story = HOMStory::Instance();
  ASSERT_TRUE(TickUntilTrue(app, [&story] { return story.IsPlaying(); }));
  ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(HOMStory::kPanelName);
  ui::UIWidget* bottom = panel ? panel->FindWidget("panel_bottom") : nullptr;
  ASSERT_NE(bottom, nullptr);
  ASSERT_TRUE(TickUntilTrue(app, [bottom] { return bottom->GetMoverCount() == 0; })) << "the bar comes to rest";
  ASSERT_NE(story.GetSkipButton(), nullptr);
  Click(app, story.GetSkipButton());
  if (PopupVisible(hom::HOMStorySummaryPopup::kName)) {
    ASSERT_TRUE(WaitForStillPopup(app, hom::HOMStorySummaryPopup::kName));
    Click(app, PopupWidget(hom::HOMStorySummaryPopup::kName, "close_btn"));
  }
  ASSERT_TRUE(TickUntilTrue(app, [&story] { return !story.IsPlaying(); })) << "the skipped story ends";
}

bool ExtrasListShowsStill(GameApp& app, const char* list) { return WaitForStillPopup(app, kBonusMenu) && WaitForStillPopup(app, list); }

// From the game to the title and through the extras into the replay list of the button, which
// holds the one entry the play so far unlocked, under its title.
void OpenTheOnlyReplay(GameApp& app, const char* button, const char* popup, const char* title,
                       ui::WeakRef<ui::UIScrollList>* list) {
  GameScreen()->GoToState("mainmenu", -1.0f, HOMGameState::ClosePopups::kYes);
  ASSERT_TRUE(TickUntilMenuShown(app));
  ASSERT_NO_FATAL_FAILURE(OpenTheExtras(app));
  ASSERT_NO_FATAL_FAILURE(OpenExtra(app, button, popup));
  *list = ExtraList(popup, "scrolllist");
  ASSERT_NE(list->Get(), nullptr);
  ASSERT_EQ((*list)->GetItemCount(), 1) << "only what was played is listed";
  ui::UIWidget* entry = ExtraCell(popup, "scrolllist", 0);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->FindWidget("video_title")->GetSourceText(), title);
}

class MF2BonusReplayTest : public SampleGameFixture {};

TEST_F(MF2BonusReplayTest, ASolvedSceneIsReplayedOverItsRoomLeavingTheProgressAsItWas) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    GameScreen()->GoToRoom(kReplayRoom, -1.0f, HOMGameState::ClosePopups::kNo);
    ASSERT_TRUE(WaitForRoom(*app, kReplayRoom));
    ASSERT_NO_FATAL_FAILURE(OpenPuzzle(*app, "study_cabinet", sample::kStudyCabinetPlace, kReplayedScene));
    ASSERT_NO_FATAL_FAILURE(FindTheWholeCabinetList(*app));
    ASSERT_NO_FATAL_FAILURE(TakePuzzleReward(*app, kSceneReward));
    ASSERT_TRUE(Holds("cabinet_done"));
    const std::map<std::string, int> progress = PlayerKeywords();

    ui::WeakRef<ui::UIScrollList> list;
    ASSERT_NO_FATAL_FAILURE(OpenTheOnlyReplay(*app, "minigame_btn", kMinigameList, "REPLAY_CABINET_SCENE", &list));
    const float column = list->GetScrollColumn();

    Click(*app, ExtraCell(kMinigameList, "scrolllist", 0));
    ASSERT_TRUE(TickUntilSettled(*app, hom::HOMCEMinigameState::kName));
    hom::HOMCEMinigameState* replay = hom::HOMCEMinigameState::Instance();
    ASSERT_NE(replay, nullptr);
    ASSERT_NE(replay->GetRoom(), nullptr);
    EXPECT_EQ(replay->GetRoom()->GetName(), kReplayRoom) << "the replay opens over the study";
    ASSERT_TRUE(TickUntilPuzzle(*app, &CabinetSceneTakesClicks));
    ASSERT_TRUE(TickUntilPuzzle(*app, [] { return !MF2GameUI::Instance().IsAnyPanelMoving(); }));
    EXPECT_EQ(MF2GameUI::Instance().GetPanelState(MF2GameUI::kBottomPanel), MF2GameUI::kHidden) << "the HUD is off";
    const std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(*app);
    ASSERT_NE(shot, nullptr);
    EXPECT_GT(DistinctColours(*shot), 50u) << "the scene is drawn over the room";
    ASSERT_NO_FATAL_FAILURE(FindTheWholeCabinetList(*app));

    ASSERT_TRUE(TickUntilSettled(*app, "mainmenu")) << "the solved replay goes back where it came from";
    ASSERT_TRUE(ExtrasListShowsStill(*app, kMinigameList)) << "the extras open again on the list";
    ASSERT_NE(list.Get(), nullptr) << "the list outlives the replay";
    EXPECT_FLOAT_EQ(list->GetScrollColumn(), column);
    EXPECT_EQ(list->GetItemCount(), 1);
    EXPECT_FALSE(PopupVisible("gain_item")) << "no reward popup";
    EXPECT_EQ(hom::HOMInventory::Instance().GetCount(kSceneReward), 1) << "the reward is not given again";
    EXPECT_EQ(PlayerKeywords(), progress) << "the keywords are as they were";

    // Played again and closed after one find: back in the list, with nothing of it kept.
    Click(*app, ExtraCell(kMinigameList, "scrolllist", 0));
    ASSERT_TRUE(TickUntilSettled(*app, hom::HOMCEMinigameState::kName));
    ASSERT_TRUE(TickUntilPuzzle(*app, &CabinetSceneTakesClicks));
    hom::HOMItem* first = PuzzleItem(kReplayedScene, sample::kCabinetFinds[0].name);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsVisible()) << "a replay starts from the beginning";
    ClickAt(*app, ItemCentre(*first));
    ASSERT_TRUE(WaitForFlights(*app));
    ASSERT_NO_FATAL_FAILURE(ClosePuzzle(*app, kReplayedScene));
    ASSERT_TRUE(TickUntilSettled(*app, "mainmenu"));
    ASSERT_TRUE(ExtrasListShowsStill(*app, kMinigameList));
    EXPECT_FLOAT_EQ(list->GetScrollColumn(), column);
    EXPECT_EQ(PlayerKeywords(), progress);
    EXPECT_EQ(hom::HOMInventory::Instance().GetCount(kSceneReward), 1);

    Click(*app, PopupWidget(kMinigameList, "cancel_btn"));
    ASSERT_NO_FATAL_FAILURE(LeaveTheExtrasAndQuit(*app));
  }
  EXPECT_TRUE(log.Contains(MSG_ERROR, kFreshSaveLine));
  ExpectNoErrors(log);
}

// A player who has solved every mini-game of the sample finds each in the replay list, in the
// table's order under its title; the tapestry, a puzzle of the hall, is replayed over the hall.
TEST_F(MF2BonusReplayTest, EveryMiniGameSolvedIsListedForReplay) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    const MinigameReplayData& replays = MinigameReplayData::Instance();
    const hom::MinigameData& games = hom::HOMMinigameHolder::GetMinigameTable();
    // The titles in the order the list shows them.
    std::vector<std::string> titles(replays.Count());
    for (const auto slot : replays.Records()) {
      const MinigameReplayInfo* entry = slot.second;
      ASSERT_LT(static_cast<size_t>(entry->order), titles.size());
      const hom::MinigameInfo* game = games.Find(entry->Name);
      ASSERT_NE(game, nullptr) << entry->Name;
      ASSERT_FALSE(game->CompletedKeyword.empty()) << entry->Name << " is listed once solved, not before";
      EXPECT_FALSE(Holds(game->CompletedKeyword.c_str()));
      // As solving it in the game sets it.
      HOMGameRMS::Instance()->SetKeywords(game->CompletedKeyword, HOMGameRMS::KeywordStorage::Permanent, 0,
                                          HOMGameRMS::KeywordNotify::Silent);
      titles[static_cast<size_t>(entry->order)] = entry->Title;
    }
    GameScreen()->GoToState("mainmenu", -1.0f, HOMGameState::ClosePopups::kYes);
    ASSERT_TRUE(TickUntilMenuShown(*app));
    ASSERT_NO_FATAL_FAILURE(OpenTheExtras(*app));
    ASSERT_NO_FATAL_FAILURE(OpenExtra(*app, "minigame_btn", kMinigameList));
    ui::UIScrollList* list = ExtraList(kMinigameList, "scrolllist");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), static_cast<int>(titles.size()));
    int tapestry = -1;
    for (size_t i = 0; i < titles.size(); ++i) {
      if (titles[i] == "REPLAY_TAPESTRY_SWAP") tapestry = static_cast<int>(i);
    }
    ASSERT_GE(tapestry, 0);
    ui::UIWidget* entry = ExtraCell(kMinigameList, "scrolllist", tapestry);
    ASSERT_NE(entry, nullptr) << "the tapestry's cell shows";
    EXPECT_EQ(entry->FindWidget("video_title")->GetSourceText(), "REPLAY_TAPESTRY_SWAP");
    Click(*app, entry);
    ASSERT_TRUE(TickUntilSettled(*app, hom::HOMCEMinigameState::kName));
    hom::HOMCEMinigameState* replay = hom::HOMCEMinigameState::Instance();
    ASSERT_NE(replay, nullptr);
    ASSERT_NE(replay->GetRoom(), nullptr);
    EXPECT_EQ(replay->GetRoom()->GetName(), "hall") << "the tapestry is replayed over the hall";
    ASSERT_TRUE(TickUntilPuzzle(*app, [] { return Tapestry() != nullptr; })) << "the tapestry opens";
    ASSERT_NO_FATAL_FAILURE(ClosePuzzle(*app, kTapestryGame));
    ASSERT_TRUE(TickUntilSettled(*app, "mainmenu"));
    ASSERT_TRUE(ExtrasListShowsStill(*app, kMinigameList));
    Click(*app, PopupWidget(kMinigameList, "cancel_btn"));
    ASSERT_NO_FATAL_FAILURE(LeaveTheExtrasAndQuit(*app));
  }
  ExpectNoErrors(log);
}

TEST_F(MF2BonusReplayTest, TheSeenPortraitStoryIsToldAgainFromTheStoryList) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    HOMStory& story = HOMStory::Instance();
    const Vec2 portrait = PlaceCentre(sample::kPortraitPlace);
    ASSERT_TRUE(HoverOver(*app, "hall_portrait", portrait));
    ClickAt(*app, portrait);
    ASSERT_TRUE(TickUntilTrue(*app, [&story] { return story.IsPlaying(); })) << "the portrait tells its story";
    EXPECT_TRUE(Holds("letter_story_unlocked"));
    ASSERT_NO_FATAL_FAILURE(SkipTheReplayedStory(*app));
    ASSERT_TRUE(WaitForRoom(*app, "hall"));

    ui::WeakRef<ui::UIScrollList> list;
    ASSERT_NO_FATAL_FAILURE(OpenTheOnlyReplay(*app, "cutscene_btn", kCutsceneList, "REPLAY_LETTER_STORY", &list));

    Click(*app, ExtraCell(kCutsceneList, "scrolllist", 0));
    ASSERT_TRUE(TickUntilSettled(*app, hom::HOMCECutsceneState::kName));
    ASSERT_TRUE(TickUntilTrue(*app, [&story] { return story.IsPlaying(); }));
    EXPECT_EQ(story.GetStoryName(), "letter_story");
    ASSERT_NO_FATAL_FAILURE(SkipTheReplayedStory(*app));
    ASSERT_TRUE(TickUntilSettled(*app, "mainmenu")) << "the story's end goes back to the title";
    ASSERT_TRUE(ExtrasListShowsStill(*app, kCutsceneList)) << "the extras open again on the story list";

    Click(*app, PopupWidget(kCutsceneList, "cancel_btn"));
    ASSERT_NO_FATAL_FAILURE(LeaveTheExtrasAndQuit(*app));
  }
  EXPECT_TRUE(log.Contains(MSG_ERROR, kFreshSaveLine));
  ExpectNoErrors(log);
}

}  // namespace
