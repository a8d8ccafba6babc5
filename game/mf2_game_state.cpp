/*
 * Runs the play screen, plus free functions that start a game, find the room to continue in and
 * handle keys shared by the game's screens. Starting a game gives the registered state its
 * destination and tutorial flag first and switches to it last; free frames then launch a pending
 * tutorial. Play time is measured from the enter time, and booking it part-way moves that time on,
 * so that the exit books only the remainder.
 */
#include "game/mf2_game_state.h"

#include <strings.h>

#include <ctime>
#include <utility>

#include "app/flow/game_flow_manager.h"
#include "app/screens/ui_popup.h"
#include "core/log.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_map_state.h"
#include "game/mf2_pause_ui.h"
#include "game/mf2_popups.h"
#include "game/mf2_profile.h"
#include "hom/data/hint_data.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/data/room_data.h"
#include "hom/items/hom_inventory.h"
#include "hom/journal/hom_journal_ui.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/save/hom_profile_data.h"
#include "hom/story/hom_chapter.h"
#include "platform/win32/win32_keyboard.h"
#include "tutorial/tutorial_data.h"
#include "ui/dev/console.h"
#include "ui/input/keyboard_manager.h"
#include "ui/ui_manager.h"

namespace {

constexpr const char* kNoCancelMenuState = "mainmenu";
constexpr const char* kStateTransition = "fade";
// Hard: no opening tutorial, no chapter messages.
constexpr int kHardDifficulty = 2;
// The HUD tutorial stage once the opening tutorial is done or passed over.
constexpr int kOpeningTutorialDone = 1;

int64_t CClock() { return static_cast<int64_t>(std::time(nullptr)); }

// SetWallClock and Now share this slot, which is created on first use and so does not depend on
// the order of static initialisation. It is never null, as SetWallClock replaces null with the C
// clock, so Now calls it unchecked.
MF2GameState::WallClock& ClockSlot() {
  static MF2GameState::WallClock clock = &CClock;
  return clock;
}

// Null when nothing is registered under the name and also when the registered state is of another
// type; callers must check.
MF2GameState* FindGameState() {
  return dynamic_cast<MF2GameState*>(gameflow::GameFlowManager::Instance().Find(MF2GameState::kName));
}

// The "game" state takes over from the hidden-object state, else from the game flow, with "fade".
void SwitchToGame(HOMGameState* from) {
  if (from) {
    from->GoToState(MF2GameState::kName, -1.0f, HOMGameState::ClosePopups::kNo);
    return;
  }
  gameflow::GameFlowManager::Instance().SwitchState(kStateTransition, MF2GameState::kName, "", nullptr);
}

}  // namespace

MF2GameState::MF2GameState(camera::AbstractCamera* camera) : HOMGameState(camera, kPanelFile, "", "") {}

MF2GameState::~MF2GameState() { ReleaseRoom(); }

void MF2GameState::SetWallClock(WallClock clock) { ClockSlot() = clock ? clock : &CClock; }

int64_t MF2GameState::Now() { return ClockSlot()(); }

bool MF2GameState::OnEnter() {
  enterTime_ = Now();
  // A profile without a recorded chapter records the one its progress stands in, before a
  // chapter pending on entry starts and counts it as the chapter left.
  hom::HOMChapter::Instance().RecordChapterOfProgress();
  return HOMGameState::OnEnter();
}

bool MF2GameState::OnExit() {
  BookPlayTime(Now() - enterTime_);
  return HOMGameState::OnExit();
}

void MF2GameState::AddSessionPlayTime() {
  const int64_t elapsed = Now() - enterTime_;
  if (elapsed <= 0) return;
  BookPlayTime(elapsed);
  // Entered at 1000 and called at 1060, this books 60 and moves the enter time to 1060; an exit at
  // 1090 then books 30, not 90.
  enterTime_ += elapsed;
}

void MF2GameState::BookPlayTime(int64_t seconds) {
  // A clock set back books nothing; the profile's values are 32-bit.
  if (seconds <= 0 || seconds > INT32_MAX) return;
  const int elapsed = static_cast<int>(seconds);
  AddProfileValue(profile::kPlayTime, elapsed);
  AddProfileValue(profile::kRunPlayTime, elapsed);
}

void MF2GameState::OnFocusLost() {
  HOMGameState::OnFocusLost();
  ShowLoseFocusPopup();
}

bool MF2GameState::ShouldRestoreTutorial() {
  // A pending opening tutorial is started by OnFreeFrame instead, so restoring is refused
  // meanwhile. Stages 0 and 1 still allow a restore, stage 2 and above do not.
  return !tutorialPending_ && GetProfileValue(profile::kTutorialMode) > 0 &&
         GetProfileValue(profile::kTutorialStage) <= kOpeningTutorialDone;
}

bool MF2GameState::IsPaused() {
  const MF2GameUI* hud = GetHUD();
  return hud && hud->IsAnyPanelMoving();
}

bool MF2GameState::RestartsAmbience() {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  // The flag is taken only when the map really was the previous state, because reading clears it;
  // asking a second time could give another answer.
  if (strcasecmp(flow.GetPreviousStateName().c_str(), MF2MapState::kName) != 0) return true;
  auto* map = dynamic_cast<hom::HOMMapState*>(flow.Find(MF2MapState::kName));
  return map && map->TakeBackFlag(hom::HOMMapState::BackFlag::kClear);
}

bool MF2GameState::ShowChapterMessage(const hom::ChapterInfo& chapter, int /*index*/, hom::HOMRoom* /*room*/) {
  // The result is true whether or not a message appears: on hard, or without a HUD, the chapter's
  // text is simply not shown.
  if (GetProfileValue(profile::kDifficulty) >= kHardDifficulty) return true;
  if (MF2GameUI* hud = GetHUD()) hud->ShowHintMessage(chapter.description);
  return true;
}

bool MF2GameState::LoadRoom(const std::string& name) {
  hom::HOMRoomManager& rooms = hom::HOMRoomManager::Instance();
  // The old room is given back before the new one is acquired, so a failed load has no earlier
  // room to fall back on.
  LeaveRoom();
  hom::HOMRoom* room = rooms.AcquireRoom(this, hom::RoomPlacement::kStacked);
  if (!room) return false;
  if (!room->Load(name)) {
    // The room table names the room, so its file is what failed.
    if (const hom::RoomInfo* record = hom::HOMRoom::GetRoomTable().Find(name)) {
      LOG_ERROR("Unable to load room " << name << " from its file " << record->File);
    }
    // This room was never passed to SetRoom, so the state does not hold it and it has to go back
    // to the manager here.
    rooms.ReleaseRoom(room);
    return false;
  }
  SetRoom(room);
  if (HOMProfileData::Profile* profile = HOMProfileData::Instance().GetCurrent()) {
    profile->SetCurrentRoom(name, HOMProfileData::RoomChange::kUnlessSame);
  }
  hom::HOMInventory::Instance().Refresh(hom::HOMInventory::RefreshNotify::kSilent,
                                        hom::HOMInventory::RefreshTiming::kNow);
  // Saving comes last so that the save already holds the new current room.
  if (GetSaveLevel() == kSavePerMainRoom) SaveProgress();
  return true;
}

bool MF2GameState::CanCancelStateChange(const std::string& stateName) {
  return strcasecmp(stateName.c_str(), kNoCancelMenuState) != 0;
}

// Looked up on each call instead of being kept in a member, so the state holds no pointer that
// could outlive the HUD.
MF2GameUI* MF2GameState::GetHUD() const { return dynamic_cast<MF2GameUI*>(hom::HOMGameUI::Instance()); }

std::string MF2GameState::GetStateTransitionName(const std::string& /*stateName*/) { return kStateTransition; }

void MF2GameState::OnFreeFrame(float /*dt*/, int /*flag*/) {
  if (!tutorialPending_) return;
  // Tested again on each free frame and ahead of the popup wait, so choosing hard while a popup is
  // still open cancels the pending tutorial.
  if (GetProfileValue(profile::kDifficulty) >= kHardDifficulty) {
    SetProfileValue(profile::kTutorialStage, kOpeningTutorialDone);
    tutorialPending_ = false;
    return;
  }
  // The difficulty popup, or any other, closes first.
  if (hom::HOMPopupManager::Instance().PopupsUp()) return;
  // Cleared before the table is looked at, so there is one attempt per game start: with an empty
  // table nothing starts, the stage keeps its value and later frames do not retry.
  tutorialPending_ = false;
  const tutorial::TutorialInfo* first = tutorial::TutorialData::Instance().First();
  if (!first) return;
  StartTutorial(first->name);
  SetProfileValue(profile::kTutorialStage, kOpeningTutorialDone);
}

void MF2GameState::OnKeyDown(const input::KeyState& key) {
  // The shared handler goes first; the framework sees only the keys it declines.
  if (!HandleGameScreenKey(key.code)) HOMGameState::OnKeyDown(key);
}

bool HandleGameScreenKey(int key) {
  // This test precedes the Escape test, so Escape pressed while typing neither closes a popup nor
  // opens the menu.
  if (console::Console::IsConsoleOpen() || ui::UIManager::Instance().GetFocusedTextWidget()) return true;
  if (key != VK_ESCAPE) return false;
  gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  // The journal in front closes through its own screen, which lets its tabs go.
  if (popups.GetTopPopup()) {
    hom::HOMJournalUI* journal = hom::HOMJournalUI::Instance();
    // When the journal does not take the key, control falls through to the general popup handling
    // below.
    if (journal && journal->HandleBack()) return true;
  }
  if (!popups.HandleBack()) {
    hom::HOMPopupContainer::Instance().OpenPopup(MF2PauseUI::kName, std::string(), nullptr);
  }
  // Escape is consumed whichever branch ran, so the framework's handler never gets it from here.
  return true;
}

void ShowLoseFocusPopup() { MF2LoseFocusPopup::Instance().OnFocusLost(); }

void StartGame(const std::string& roomName, HOMGameState* from, OpeningTutorial tutorial) {
  MF2GameState* game = FindGameState();
  if (!game) return;
  // The order matters: a tutorial left from earlier play stops first, then the destination and the
  // pending flag are set, and the switch comes last because it may enter the state at once.
  game->StopTutorial();
  game->GoToRoom(roomName, -1.0f, HOMGameState::ClosePopups::kNo);
  game->SetTutorialPending(tutorial == OpeningTutorial::kPending);
  SwitchToGame(from);
}

void StartEpilogueGame(const std::string& chapterName, HOMGameState* from) {
  MF2GameState* game = FindGameState();
  if (!game) return;
  game->StopTutorial();
  game->GoToChapter(chapterName, -1.0f, HOMGameState::ClosePopups::kNo);
  // Clears a flag that an earlier StartGame may have left set; otherwise OnFreeFrame would start
  // the opening tutorial in the epilogue.
  game->SetTutorialPending(false);
  SwitchToGame(from);
}

void AddSessionPlayTime() {
  if (MF2GameState* game = FindGameState()) game->AddSessionPlayTime();
}

bool IsNewGame() {
  const HOMProfileData::Profile* profile = HOMProfileData::Instance().GetCurrent();
  const HOMProfileData::ProfileMode* mode = profile ? profile->GetCurrentMode() : nullptr;
  // Without a profile or a mode the answer is false, so false does not prove that there is a game
  // to continue.
  return mode && mode->currentRoom.empty();
}

std::string GetContinueRoom() {
  if (const HOMProfileData::Profile* profile = HOMProfileData::Instance().GetCurrent()) {
    const HOMProfileData::ProfileMode* mode = profile->GetCurrentMode();
    if (mode && !mode->currentRoom.empty()) return mode->currentRoom;
  }
  // Reached without a profile, without a mode, or when the mode's current room is still empty, as
  // for a new game.
  const hom::RoomInfo* first = hom::HOMRoom::GetRoomTable().GetDefaultRoom();
  return first ? first->Name : std::string();
}
