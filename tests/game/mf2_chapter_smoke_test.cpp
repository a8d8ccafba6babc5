// The sample game's chapter played in this process by a player's mouse and keyboard events.
// First start: a new player enters the hall (a checkpoint primes the study's trigger) and the
// study (the trigger starts the letter's sequence), and goes back to the hall while the letter's
// delay runs, then quits. Second start: back in the study, the sequence resumes with the time it
// had left; the letter fades in and a click collects it into the inventory (a checkpoint whose
// actions write it into the journal, complete a goal and open the tower on the map); the journal
// opens from the bar on the letter's page, which is then read; the map opens from the bar, zooms out,
// and its tower area leads to the tower, where a hint falls through to the global hint. Third
// start: all of it is found as it was left, the letter's page still read.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "app/flow/ui_state.h"
#include "core/log.h"
#include "core/vec.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_map_state.h"
#include "game/mf2_profile.h"
#include "graphics/graphics.h"
#include "hom/actions/hom_action_sequence.h"
#include "hom/actions/hom_action_trigger.h"
#include "hom/actions/hom_action_trigger_events.h"
#include "hom/data/action_data.h"
#include "hom/data/hint_data.h"
#include "hom/items/hom_inventory.h"
#include "hom/journal/hom_journal.h"
#include "hom/journal/hom_journal_ui.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_game_rms.h"
#include "hom/states/hom_map_camera_move.h"
#include "platform/win32/win32_message_box.h"
#include "tests/game/chapter_player.h"
#include "tests/game/room_player.h"
#include "tests/support/dummy_video.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/chapter_artwork.h"
#include "ui/ui_widget.h"

namespace {

// The letter's sequence waits this long before showing it.
constexpr float kLetterDelay = 2.0f;

// Ticks until the journal screen is open (closed) with its panel at rest; false when it never is.
enum class JournalShown { kOpen, kClosed };
bool WaitForJournal(GameApp& app, JournalShown shown) {
  const bool open = shown == JournalShown::kOpen;
  for (int frame = 0; frame < kChapterWaitFrames; ++frame) {
    const hom::HOMJournalUI* journal = hom::HOMJournalUI::Instance();
    if (journal && journal->GetRoot() && journal->IsPanelVisible() == open && !journal->GetRoot()->IsAnimating()) {
      return true;
    }
    if (!app.Tick()) return false;
  }
  return false;
}

// A pixel of the screen where nothing was drawn: black, or nearly.
bool Undrawn(uint32_t rgb) { return ((rgb >> 16) & 0xFFu) + ((rgb >> 8) & 0xFFu) + (rgb & 0xFFu) < 48u; }

// The shot's outermost rows and columns of pixels, a point every few pixels along each, in
// fractions of the screen.
std::vector<Vec2> ScreenEdges(const ScreenshotRequest& shot) {
  const Vec2 pixel(1.0f / static_cast<float>(shot.width), 1.0f / static_cast<float>(shot.height));
  std::vector<Vec2> points;
  for (float t = 0.01f; t < 1.0f; t += 0.02f) {
    for (const float edge : {0.5f, -0.5f}) {
      points.push_back(Vec2(edge > 0.0f ? edge * pixel.x : 1.0f + edge * pixel.x, t));
      points.push_back(Vec2(t, edge > 0.0f ? edge * pixel.y : 1.0f + edge * pixel.y));
    }
  }
  return points;
}

// A click on the map's tower, then frames while the camera glides in on it: every frame of the
// glide shows the map out to every edge of the screen.
void ZoomIntoTheTower(GameApp& app, MF2MapState& map) {
  MoveTo(app, PlaceCentre(sample::kTowerAreaPlace));
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  TickFrames(app, 1);
  PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  int shots = 0;
  for (int frame = 0; frame < kChapterWaitFrames && !(shots > 0 && !map.GetCameraMove()->IsRunning()); ++frame) {
    const bool gliding = map.GetCameraMove() && map.GetCameraMove()->IsRunning();
    const std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(app);
    ASSERT_NE(shot, nullptr);
    if (!gliding) continue;
    ++shots;
    int undrawn = 0;
    for (const Vec2& point : ScreenEdges(*shot)) undrawn += Undrawn(PixelAt(*shot, point));
    EXPECT_EQ(undrawn, 0) << "frame " << shots << " of the zoom shows no black band at the screen's edges";
  }
  EXPECT_GT(shots, 0) << "the map glides in on the tower";
}

// The journal opened from the bar shows the letter's page and reads it; its screenshot is drawn,
// and Close closes it.
void ReadTheLetterInTheJournal(GameApp& app) {
  ASSERT_NO_FATAL_FAILURE(ClickBar(app, MF2GameUI::kJournalButton));
  ASSERT_TRUE(WaitForJournal(app, JournalShown::kOpen)) << "the journal button opens the journal";
  const HOMJournalEntry* current = HOMJournal::GetCurrent()->GetCurrentEntry();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->GetId(), "letter") << "on the letter's entry";
  ui::UIWidget* root = hom::HOMJournalUI::Instance()->GetRoot();
  const ui::UIWidget* title = root->FindWidget("title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetText(), "The letter") << "its page is shown";
  EXPECT_EQ(JournalPageStates("letter"), std::vector<int32_t>{kPageRead}) << "and read";
  const std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(app);
  ASSERT_NE(shot, nullptr);
  EXPECT_GT(DistinctColours(*shot), 50u) << "the journal is drawn, not a flat colour";
  Click(app, root->FindWidget("close_btn"));
  ASSERT_TRUE(WaitForJournal(app, JournalShown::kClosed)) << "Close closes the journal";
  EXPECT_EQ(JournalPageStates("letter"), std::vector<int32_t>{kPageRead});
}

void PlayIntoTheStudy() {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(Reached("ch1_arrived")) << "entering the hall reaches the first checkpoint";
    EXPECT_TRUE(Primed("study_welcome")) << "whose actions prime the study's trigger";
    EXPECT_EQ(GoalState("find_letter"), 2) << "and start the goal";
    EXPECT_EQ(GoalText(), "Find the letter");
    EXPECT_FALSE(IsMapAreaOpen("tower_area"));

    GameScreen()->GoToRoom("study", -1.0f, HOMGameState::ClosePopups::kNo);
    ASSERT_TRUE(WaitForRoom(*app, "study"));
    EXPECT_FALSE(Primed("study_welcome")) << "the trigger fired on entering the study";
    ASSERT_NE(RunningSequence("letter_appears"), nullptr) << "and started the letter's sequence";
    ASSERT_NE(RoomItem("letter"), nullptr);
    EXPECT_FALSE(RoomItem("letter")->IsVisible());
    // Until half the delay is left (the room's loading may already have used some of it), then
    // back to the hall: the sequence is left mid-delay.
    for (hom::HOMActionSequence* sequence = RunningSequence("letter_appears");
         sequence && sequence->GetRemainingDelay() > kLetterDelay / 2; sequence = RunningSequence("letter_appears")) {
      ASSERT_TRUE(app->Tick());
    }
    EXPECT_FALSE(RoomItem("letter")->IsVisible());
    GameScreen()->GoToRoom("hall", -1.0f, HOMGameState::ClosePopups::kNo);
    ASSERT_TRUE(WaitForRoom(*app, "hall"));
    ASSERT_EQ(hom::HOMActionSequences::Instance().GetSavedStates().size(), 1u) << "the study remembers its sequence";
    const float remaining = hom::HOMActionSequences::Instance().GetSavedStates()[0].remaining;
    EXPECT_GT(remaining, 0.0f);
    EXPECT_LT(remaining, kLetterDelay * 0.75f);
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  EXPECT_TRUE(log.Contains(MSG_ERROR, kFreshSaveLine));
  ExpectNoErrors(log);
}

void FindTheLetterAndTravel() {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kSaved, "hall");
    ASSERT_NE(app, nullptr) << "the player goes on in the hall";
    EXPECT_FALSE(Primed("study_welcome")) << "a fired trigger stays fired";
    EXPECT_TRUE(Reached("ch1_arrived")) << "a reached checkpoint stays reached";
    GameScreen()->GoToRoom("study", -1.0f, HOMGameState::ClosePopups::kNo);
    ASSERT_TRUE(WaitForRoomLoaded(*app, "study"));
    hom::HOMActionSequence* sequence = RunningSequence("letter_appears");
    ASSERT_NE(sequence, nullptr) << "the sequence left mid-delay resumes";
    EXPECT_GT(sequence->GetRemainingDelay(), 0.0f);
    EXPECT_LT(sequence->GetRemainingDelay(), kLetterDelay * 0.75f) << "with the time it had left";
    const float waited = WaitForShown(*app, "letter");
    ASSERT_GE(waited, 0.0f) << "the letter shows";
    EXPECT_LT(waited, kLetterDelay) << "sooner than the whole delay again";
    ASSERT_TRUE(WaitForFadeIn(*app, *RoomItem("letter"))) << "the letter fades in";
    ASSERT_NO_FATAL_FAILURE(Collect(*app, "letter", sample::kLetterPlace));
    EXPECT_EQ(hom::HOMInventory::Instance().GetCount("letter"), 1);
    EXPECT_TRUE(Reached("ch1_letter")) << "collecting the letter reaches its checkpoint";
    // The goals follow the checkpoint's keyword a frame later.
    for (int frame = 0; frame < kChapterWaitFrames && GoalState("find_letter") != 3; ++frame) ASSERT_TRUE(app->Tick());
    ASSERT_TRUE(app->Tick());
    EXPECT_EQ(GoalState("find_letter"), 3) << "which completes the goal";
    EXPECT_EQ(GoalText(), "Reach the tower") << "and the bar names the next one";
    EXPECT_TRUE(HasJournalEntry("letter")) << "and writes the letter into the journal";
    EXPECT_EQ(JournalPageStates("letter"), std::vector<int32_t>{kPageNew}) << "a page not read yet";
    EXPECT_TRUE(IsMapAreaOpen("tower_area")) << "and opens the tower on the map";
    EXPECT_TRUE(IsMapAreaNew("tower_area"));

    ASSERT_TRUE(WaitForRoom(*app, "study"));
    ASSERT_NO_FATAL_FAILURE(ReadTheLetterInTheJournal(*app));

    // The map from the bar: it zooms out from the player's area.
    ASSERT_TRUE(WaitForRoom(*app, "study"));
    ASSERT_NO_FATAL_FAILURE(ClickBar(*app, MF2GameUI::kMapButton));
    ASSERT_TRUE(TickUntilSettled(*app, MF2MapState::kName)) << "the map button opens the map";
    MF2MapState* map = MapScreen();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->GetCameraMove(), nullptr) << "the map zooms out";
    for (int frame = 0; frame < kChapterWaitFrames && map->GetCameraMove()->IsRunning(); ++frame) ASSERT_TRUE(app->Tick());
    EXPECT_FALSE(map->GetCameraMove()->IsRunning());
    ASSERT_EQ(map->GetAreaEntries().size(), 2u);
    const hom::HOMMapState::AreaEntry& manor = map->GetAreaEntries()[0];
    const hom::HOMMapState::AreaEntry& tower = map->GetAreaEntries()[1];
    EXPECT_TRUE(manor.current) << "the player is in the manor";
    EXPECT_FALSE(tower.locked) << "the tower is open";
    ASSERT_NE(tower.item, nullptr);
    EXPECT_TRUE(tower.item->IsVisible());
    const std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(*app);
    ASSERT_NE(shot, nullptr);
    EXPECT_GT(DistinctColours(*shot), 50u) << "the map is drawn, not a flat colour";

    // Its tower area: a zoom into it, which keeps the map over the whole screen, then the tower.
    ASSERT_NO_FATAL_FAILURE(ZoomIntoTheTower(*app, *map));
    ASSERT_TRUE(WaitForRoom(*app, "tower")) << "the tower's area leads to the tower";
    EXPECT_EQ(gameflow::GameFlowManager::Instance().GetCurrentStateName(), MF2GameState::kName);
    EXPECT_TRUE(IsMapAreaOpen("tower_area"));
    EXPECT_FALSE(IsMapAreaNew("tower_area")) << "the area has been travelled to";
    EXPECT_TRUE(Reached("ch1_tower"));

    // Nothing in the tower can be hinted: the global hint answers.
    hom::HOMRoom* room = GameScreen()->GetRoom();
    EXPECT_FALSE(room->ShowHint(hom::HintKind::kAny));
    EXPECT_EQ(GameScreen()->RequestHint(hom::HintKind::kAny), 1) << "the global hint is given";
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  ExpectNoErrors(log);
}

void FindItAllAgain() {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kSaved, "tower");
    ASSERT_NE(app, nullptr) << "the player goes on in the tower";
    for (const char* checkpoint : {"ch1_arrived", "ch1_letter", "ch1_tower"}) {
      EXPECT_TRUE(Reached(checkpoint)) << checkpoint;
    }
    EXPECT_FALSE(Reached("ch2_begun"));
    EXPECT_FALSE(Primed("study_welcome"));
    EXPECT_EQ(hom::HOMInventory::Instance().GetCount("letter"), 1);
    EXPECT_TRUE(HasJournalEntry("letter")) << "the journal keeps the letter";
    EXPECT_EQ(JournalPageStates("letter"), std::vector<int32_t>{kPageRead}) << "as read";
    EXPECT_EQ(GoalState("find_letter"), 3);
    EXPECT_TRUE(IsMapAreaOpen("tower_area"));
    EXPECT_FALSE(IsMapAreaNew("tower_area"));
    EXPECT_EQ(RunningSequence("letter_appears"), nullptr) << "the finished sequence is not resumed";
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  ExpectNoErrors(log);
}

class MF2ChapterSmokeTest : public SampleGameFixture {};

TEST_F(MF2ChapterSmokeTest, APlayerFindsTheLetterTravelsOverTheMapAndFindsItAllAgainOnTheNextStart) {
  ASSERT_NO_FATAL_FAILURE(PlayIntoTheStudy());
  ASSERT_NO_FATAL_FAILURE(FindTheLetterAndTravel());
  ASSERT_NO_FATAL_FAILURE(FindItAllAgain());
}

}  // namespace
