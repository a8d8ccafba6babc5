/*
 * Reads a running game's progress from its singletons and walks a player through the sample's
 * chapter by pointer clicks. The queries run no frames, while the waits and walks do, bounded by a
 * frame count or by seconds of game time. The walks follow on from one another: the study's
 * letter, the map, the tower, then the bell. A fatal gtest assertion returns only from the
 * function it stands in, so callers wrap the void helpers in ASSERT_NO_FATAL_FAILURE to stop as
 * well.
 */
#include "tests/game/chapter_player.h"

#include <gtest/gtest.h>

#include "app/flow/game_flow_manager.h"
#include "app/screens/ui_popup.h"
#include "app/shell/game_app.h"
#include "core/frame_timer.h"
#include "game/mf2_game_state.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_map_state.h"
#include "game/mf2_pause_ui.h"
#include "hom/actions/hom_action_sequence.h"
#include "hom/actions/hom_action_trigger.h"
#include "hom/actions/hom_action_trigger_events.h"
#include "hom/data/action_data.h"
#include "hom/data/hint_data.h"
#include "hom/data/reading_data.h"
#include "hom/items/hom_item.h"
#include "hom/journal/hom_journal.h"
#include "hom/popups/hom_overlay_chapter.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_game_rms.h"
#include "hom/states/hom_map_camera_move.h"
#include "hom/story/hom_chapter.h"
#include "tests/game/effect_watch.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tools/sample_content/chapter_artwork.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

// Seconds of game time a step of the walk to the tower is given.
constexpr float kWalkStepBound = 30.0f;

}  // namespace

bool Reached(const char* checkpoint) {
  return hom::HOMActionTriggerEvents::Instance().IsReached(checkpoint, hom::PassedRule::kReachedOnly,
                                                          hom::GroupScope::kAnyGroup);
}

bool Holds(const char* keyword) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  // A keyword at level 0 counts as not held, and so does a missing store.
  return store && store->GetKeywordLevel(keyword) > 0;
}

bool Primed(const char* trigger) {
  for (const hom::ActionTriggerInfo* primed : hom::HOMActionTriggers::Instance().GetPrimed()) {
    if (primed->name == trigger) return true;
  }
  return false;
}

int GoalState(const char* name) {
  const hom::GoalInfo* goal = hom::GoalData::Instance().FindGoal(name);
  return goal ? goal->state : -1;
}

bool HasJournalEntry(const char* id) {
  const HOMJournal* journal = HOMJournal::GetCurrent();
  if (!journal) return false;
  for (const auto& entry : journal->GetEntries()) {
    if (entry->GetId() == id) return true;
  }
  return false;
}

hom::HOMActionSequence* RunningSequence(const char* name) {
  for (hom::HOMActionSequence* sequence : hom::HOMActionSequences::Instance().GetRunning()) {
    // With two running sequences of one name, the first in the list is answered.
    if (sequence->GetInfo().name == name) return sequence;
  }
  return nullptr;
}

std::string GoalText() {
  const ui::UIWidget* text = BarWidget(MF2GameUI::kGoalText);
  // An empty answer can mean a blank goal line or a bar without the widget.
  return text ? text->GetText() : std::string();
}

MF2MapState* MapScreen() {
  // Null when the flow manager finds no such state or the state found is of another type.
  return dynamic_cast<MF2MapState*>(gameflow::GameFlowManager::Instance().Find(MF2MapState::kName));
}

void ClickBar(GameApp& app, const char* button) {
  const ui::UIWidget* widget = BarWidget(button);
  ASSERT_NE(widget, nullptr) << button;
  // The middle is the corner plus half the size: a button at (0.8, 0.9) sized (0.1, 0.04) is
  // clicked at (0.85, 0.92).
  ClickAt(app, widget->GetAbsolutePos() + widget->GetSize() * 0.5f);
}

void OpenHelpFromMenu(GameApp& app) {
  ASSERT_NO_FATAL_FAILURE(ClickBar(app, MF2GameUI::kMenuButton));
  gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  // The popup is looked up afresh on each call because it may not exist in the first frames. A
  // popup that is visible but still animating, or any show request still pending, counts as not
  // settled.
  const auto still = [&popups] {
    const gameflow::UIPopup* menu = popups.FindPopup(MF2PauseUI::kName);
    return menu && menu->IsVisible() && !menu->IsAnimating() && popups.GetPendingShowCount() == 0;
  };
  for (int frame = 0; frame < kChapterWaitFrames && !still(); ++frame) ASSERT_TRUE(app.Tick());
  // The loop ends both when the menu settles and when the frames run out; this check tells the two
  // apart.
  ASSERT_TRUE(still()) << "the menu button opens the in-game menu";
  const ui::UIWidget* help = PopupWidget(MF2PauseUI::kName, MF2PauseUI::kHelpButton);
  ASSERT_NE(help, nullptr);
  Click(app, help);
}

bool WaitForFadeIn(GameApp& app, hom::HOMItem& item) {
  for (int frame = 0; frame < kChapterWaitFrames; ++frame) {
    // Alpha is judged once, when nothing blocks any more: an item left at 0.5 answers false at
    // once instead of waiting on.
    if (!item.GetActionRunner().HasBlockingActions()) return item.GetAlpha() == 1.0f;
    if (!app.Tick()) return false;
  }
  return false;
}

bool WaitForRoomLoaded(GameApp& app, const char* room) {
  for (int frame = 0; frame < kChapterWaitFrames; ++frame) {
    // The screen and its room are fetched again after each tick, as either may be absent or
    // replaced while rooms change. A room already loaded answers true without a frame.
    MF2GameState* game = GameScreen();
    if (game && game->GetRoom() && game->GetRoom()->GetName() == room) return true;
    if (!app.Tick()) return false;
  }
  return false;
}

std::vector<int32_t> JournalPageStates(const char* id) {
  const HOMJournal* journal = HOMJournal::GetCurrent();
  // The table turns the text ID into the key that FindEntry takes.
  const HOMJournalEntry* entry = journal ? journal->FindEntry(HOMJournal::GetTable().Find(id)) : nullptr;
  return entry ? entry->GetPageStates() : std::vector<int32_t>();
}

void WalkFromTheHallToTheTower(GameApp& app) {
  ASSERT_NO_FATAL_FAILURE(TakeTheLetterInTheStudy(app));
  ASSERT_NO_FATAL_FAILURE(TravelFromTheStudyToTheTower(app));
}

void TakeTheLetterInTheStudy(GameApp& app) {
  ASSERT_TRUE(HoverOver(app, "study_door", PlaceCentre(sample::kStudyDoorPlace)));
  ClickAt(app, PlaceCentre(sample::kStudyDoorPlace));
  ASSERT_TRUE(WaitForRoom(app, "study")) << "the door leads into the study";
  // WaitForShown answers -1 on failure and 0 for a letter that shows already, so 0 has to pass.
  ASSERT_GE(WaitForShown(app, "letter"), 0.0f) << "the letter fades in on the desk";
  // The dereference relies on the wait above having just found the letter, with no frame run in
  // between.
  ASSERT_TRUE(WaitForFadeIn(app, *RoomItem("letter")));
  ASSERT_NO_FATAL_FAILURE(Collect(app, "letter", sample::kLetterPlace));
  // The checkpoint is awaited so that the second half of the walk starts with the letter's
  // progress recorded.
  ASSERT_TRUE(TickUntilWithin(app, kWalkStepBound, [] { return Reached("ch1_letter"); }));
}

void TravelFromTheStudyToTheTower(GameApp& app) {
  // This half can be called on its own, so it makes sure of the study itself.
  ASSERT_TRUE(WaitForRoom(app, "study"));
  ASSERT_NO_FATAL_FAILURE(ClickBar(app, MF2GameUI::kMapButton));
  ASSERT_TRUE(TickUntilSettled(app, MF2MapState::kName)) << "the map button opens the map";
  MF2MapState* map = MapScreen();
  ASSERT_NE(map, nullptr);
  // The click below goes to a fixed point of the screen, so the camera must be at rest first. No
  // camera move at all counts as at rest.
  ASSERT_TRUE(TickUntilWithin(app, kWalkStepBound,
                              [map] { return !map->GetCameraMove() || !map->GetCameraMove()->IsRunning(); }));
  ClickAt(app, PlaceCentre(sample::kTowerAreaPlace));
  ASSERT_TRUE(WaitForRoom(app, "tower")) << "the tower's mark leads to the tower";
}

void RingTheBellIntoChapterTwo(GameApp& app) {
  const Vec2 bell = PlaceCentre(sample::kBellPlace);
  ASSERT_TRUE(HoverOver(app, "tower_bell", bell)) << "the bell takes the pointer";
  ClickAt(app, bell);
  // The scene is checked without a wait: it has to show by the time ClickAt returns.
  const hom::HOMItem* scene = RoomItem("bell_scene");
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(scene->IsVisible()) << "the bell plays its scene";
  ClickAt(app, Vec2(0.3f, 0.5f));
  // Any current chapter ends this wait, so the walk expects none to be current when it begins; the
  // name is checked afterwards.
  ASSERT_TRUE(TickUntilWithin(app, kWalkStepBound, [] { return hom::HOMChapter::Instance().GetCurrent() != nullptr; }))
      << "the scene's end starts a chapter";
  EXPECT_EQ(hom::HOMChapter::Instance().GetCurrent()->name, "ch2");
  bool cardShown = false;
  ASSERT_TRUE(TickUntilWithin(app, kWalkStepBound, [&cardShown] {
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(hom::HOMOverlayChapter::kPanelName);
    const ui::UIWidget* title = panel ? panel->FindWidget("title_text") : nullptr;
    // Visibility alone is not enough, since the panel could show with another title. Once seen,
    // the card stays counted as shown.
    cardShown = cardShown || (panel && panel->IsVisible() && title && title->GetText() == "Chapter Two");
    return cardShown;
  })) << "the \"Chapter Two\" card shows";
  EXPECT_TRUE(TickUntilWithin(app, kWalkStepBound, [] { return Reached("ch2_begun"); }));
}

float WaitForShown(GameApp& app, const char* item) {
  // The wait is bounded in frames but answered in game time, measured from before the first tick.
  const float start = FrameTimer::Instance().GetTotalTime();
  for (int frame = 0; frame < kChapterWaitFrames; ++frame) {
    const hom::HOMItem* shown = RoomItem(item);
    if (shown && shown->IsVisible()) return FrameTimer::Instance().GetTotalTime() - start;
    if (!app.Tick()) return -1.0f;
  }
  return -1.0f;
}
