#include "game/mf2_game_state.h"

#include <strings.h>

#include <utility>

#include "app/flow/game_flow_manager.h"
#include "app/screens/ui_popup.h"
#include "core/log.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_pause_ui.h"
#include "hom/data/room_data.h"
#include "hom/items/hom_inventory.h"
#include "hom/journal/hom_journal_ui.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/save/hom_profile_data.h"
#include "platform/win32/win32_keyboard.h"
#include "ui/dev/console.h"
#include "ui/input/keyboard_manager.h"
#include "ui/ui_manager.h"

namespace {

constexpr const char* kNoCancelMenuState = "mainmenu";
constexpr const char* kStateTransition = "fade";

}  // namespace

MF2GameState::MF2GameState(camera::AbstractCamera* camera) : HOMGameState(camera, kPanelFile, "", "") {}

MF2GameState::~MF2GameState() { ReleaseRoom(); }

bool MF2GameState::LoadRoom(const std::string& name) {
  hom::HOMRoomManager& rooms = hom::HOMRoomManager::Instance();
  LeaveRoom();
  hom::HOMRoom* room = rooms.AcquireRoom(this, hom::RoomPlacement::kStacked);
  if (!room) return false;
  if (!room->Load(name)) {
    // The room table names the room, so its file is what failed.
    if (const hom::RoomInfo* record = hom::HOMRoom::GetRoomTable().Find(name)) {
      LOG_ERROR("Unable to load room " << name << " from its file " << record->File);
    }
    rooms.ReleaseRoom(room);
    return false;
  }
  SetRoom(room);
  if (HOMProfileData::Profile* profile = HOMProfileData::Instance().GetCurrent()) {
    profile->SetCurrentRoom(name, HOMProfileData::RoomChange::kUnlessSame);
  }
  hom::HOMInventory::Instance().Refresh(hom::HOMInventory::RefreshNotify::kSilent,
                                        hom::HOMInventory::RefreshTiming::kNow);
  if (GetSaveLevel() == kSavePerMainRoom) SaveProgress();
  return true;
}

bool MF2GameState::CanCancelStateChange(const std::string& stateName) {
  return strcasecmp(stateName.c_str(), kNoCancelMenuState) != 0;
}

MF2GameUI* MF2GameState::GetHUD() const { return dynamic_cast<MF2GameUI*>(hom::HOMGameUI::Instance()); }

std::string MF2GameState::GetStateTransitionName(const std::string& /*stateName*/) { return kStateTransition; }

void MF2GameState::OnFreeFrame(float /*dt*/, int /*flag*/) {}

void MF2GameState::OnKeyDown(const input::KeyState& key) {
  if (!HandleGameScreenKey(key.code)) HOMGameState::OnKeyDown(key);
}

bool HandleGameScreenKey(int key) {
  if (console::Console::IsConsoleOpen() || ui::UIManager::Instance().GetFocusedTextWidget()) return true;
  if (key != VK_ESCAPE) return false;
  gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  // The journal in front closes through its own screen, which lets its tabs go.
  if (popups.GetTopPopup()) {
    hom::HOMJournalUI* journal = hom::HOMJournalUI::Instance();
    if (journal && journal->HandleBack()) return true;
  }
  if (!popups.HandleBack()) {
    hom::HOMPopupContainer::Instance().OpenPopup(MF2PauseUI::kName, std::string(), nullptr);
  }
  return true;
}

void StartGame(const std::string& roomName, HOMGameState* from) {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  auto* game = dynamic_cast<MF2GameState*>(flow.Find(MF2GameState::kName));
  if (!game) return;
  game->StopTutorial();
  game->GoToRoom(roomName, -1.0f, HOMGameState::ClosePopups::kNo);
  if (from) {
    from->GoToState(MF2GameState::kName, -1.0f, HOMGameState::ClosePopups::kNo);
    return;
  }
  flow.SwitchState(kStateTransition, MF2GameState::kName, "", nullptr);
}

std::string GetContinueRoom() {
  if (const HOMProfileData::Profile* profile = HOMProfileData::Instance().GetCurrent()) {
    const HOMProfileData::ProfileMode* mode = profile->GetCurrentMode();
    if (mode && !mode->currentRoom.empty()) return mode->currentRoom;
  }
  const hom::RoomInfo* first = hom::HOMRoom::GetRoomTable().GetDefaultRoom();
  return first ? first->Name : std::string();
}
