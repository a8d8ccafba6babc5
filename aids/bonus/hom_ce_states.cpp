/*
 * Runs mini-game and cutscene replays as flow states and finds the way back to the state they came
 * from. For a mini-game, OnEnter saves the profile's switches in saved_ and turns recording off
 * before the base state starts; LoadRoom then loads the room and queues the game's overlay.
 * OnFreeFrame leaves once nothing is open any more. OnExit closes the overlay and lets go of the
 * room before RestoreProfile puts the switches back, so nothing done in between is recorded. The
 * cutscene state only remembers its way back and can reopen the bonus menu.
 */
#include "aids/bonus/hom_ce_states.h"

#include <memory>

#include "aids/bonus/bonus_data.h"
#include "aids/bonus/bonus_state.h"
#include "app/flow/game_flow_manager.h"
#include "app/screens/achievements.h"
#include "app/shell/game_app.h"
#include "core/log.h"
#include "hom/data/minigame_data.h"
#include "hom/items/hom_inventory.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_save_store.h"
#include "hom/popups/hom_overlay_minigame.h"
#include "hom/popups/hom_popup_container.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/save/hom_game_rms.h"
#include "hom/save/hom_item_state_store.h"

namespace hom {

namespace {

constexpr const char* kFallbackState = "mainmenu";
// The item-state store's level at which it neither records nor restores.
constexpr int kItemsUntouched = 2;
constexpr int32_t kNothingSaved = -1;
constexpr const char* kNoAnimation = "none";
constexpr const char* kReplayCloseAnimation = "gameend";

// Gives 1 or 0, so a saved "off" stays distinct from kNothingSaved.
int32_t SavedFlag(bool on) { return on ? 1 : 0; }

// A popup or an overlay is open or waiting to be.
bool AnythingOpen() {
  const HOMPopupManager& popups = HOMPopupManager::Instance();
  // Requests count as well: the overlay is queued before it opens, and without this check
  // OnFreeFrame could end the replay in between.
  return popups.PopupsUp() || !popups.GetEntries().empty() || popups.GetRequestCount() > 0;
}

void RefreshReplayInventory() {
  HOMInventory::Instance().Refresh(HOMInventory::RefreshNotify::kSilent, HOMInventory::RefreshTiming::kNow);
}

}  // namespace

// A state that follows itself gets an empty name, so it is not sent back to itself.
std::string RememberWayBack(const HOMGameState& state) {
  const std::string previous = gameflow::GameFlowManager::Instance().GetPreviousStateName();
  return previous == state.GetName() ? std::string() : previous;
}

// An empty returnState is filled in here, and the caller sees the result. A name the flow cannot
// find becomes the fallback state; if that is missing too, the result is false and no change of
// state is made.
bool ReturnToState(HOMGameState& state, std::string& returnState) {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  if (returnState.empty()) returnState = RememberWayBack(state);
  // "unknown" (the flow's name for no state) and any other name it does not know land here too.
  const std::string target = !returnState.empty() && flow.Find(returnState) ? returnState : kFallbackState;
  if (!flow.Find(target)) return false;
  state.GoToState(target, -1.0f, HOMGameState::ClosePopups::kNo);
  return true;
}

// --- Mini-game replay ------------------------------------------------------------------------

HOMCEMinigameState::HOMCEMinigameState(camera::AbstractCamera* camera, const std::string& panelFile,
                                       const std::string& enterScript, const std::string& exitScript)
    : HOMGameState(camera, panelFile, enterScript, exitScript) {
  // The first instance keeps the pointer, and the destructor clears it only if it is its own, so a
  // second instance cannot displace the first.
  if (!instance_) instance_ = this;
}

HOMCEMinigameState::~HOMCEMinigameState() {
  if (instance_ == this) instance_ = nullptr;
}

bool HOMCEMinigameState::OnEnter() {
  done_ = false;
  entry_ = nullptr;
  returnState_ = RememberWayBack(*this);
  // Old values have to go before Isolate, as a slot it does not fill must read as not saved.
  ForgetSaved();
  Isolate();
  return HOMGameState::OnEnter();
}

// Each switch is saved before it is changed. A second call without RestoreProfile in between would
// save the isolated values in place of the player's.
void HOMCEMinigameState::Isolate() {
  if (HOMGameRMS* store = HOMGameRMS::Instance()) {
    saved_[kKeywordMode] = store->GetKeywordMode();
    // What was pending before the replay belongs to the player: it is kept, and what the replay
    // sets from now on stays temporary.
    store->SetKeywordMode(HOMGameRMS::kModeTemporaryOnly, HOMGameRMS::ModeChange::CommitFirst);
  }
  HOMItemStateStore& items = HOMItemStateStore::Instance();
  saved_[kItemLock] = items.lockCount;
  items.lockCount = kItemsUntouched;
  // Stored as "unlocked", the reverse of what SetLocked takes: a locked inventory is saved as 0,
  // and RestoreProfile turns 0 back into SetLocked(true).
  saved_[kInventoryUnlocked] = SavedFlag(!HOMInventory::IsLocked());
  saved_[kInventoryShown] = SavedFlag(HOMInventory::AreContentsShown());
  HOMInventory::SetLocked(true);
  HOMInventory::Instance().SetContentsShown(false);
  // Without achievements the slot keeps its -1, and RestoreProfile skips it.
  if (Achievements* achievements = GameApp::CurrentAchievements()) {
    saved_[kAchievementsRunning] = SavedFlag(!achievements->IsSuspended());
    achievements->SetSuspended(true);
  }
  HOMMinigameSaveStore& snapshots = HOMMinigameSaveStore::Instance();
  saved_[kSnapshotsOn] = SavedFlag(!snapshots.IsSuspended());
  snapshots.SetSuspended(true);
  // This flag has no slot in saved_; OnExit sets it back to false.
  if (HOMGameUI* hud = HOMGameUI::Instance()) hud->suspended = true;
}

// One filled slot is enough, and a saved 0 counts too, since only -1 means empty.
bool HOMCEMinigameState::IsIsolating() const {
  for (int32_t value : saved_) {
    if (value != kNothingSaved) return true;
  }
  return false;
}

void HOMCEMinigameState::ForgetSaved() {
  for (int32_t& value : saved_) value = kNothingSaved;
}

// Only filled slots are written back, and all are emptied at the end. A second call, such as
// OnExit after OnQuitting, therefore changes nothing.
void HOMCEMinigameState::RestoreProfile() {
  if (HOMGameRMS* store = HOMGameRMS::Instance(); store && saved_[kKeywordMode] >= 0) {
    store->SetKeywordMode(saved_[kKeywordMode], HOMGameRMS::ModeChange::Keep);
    // Everything the replay set goes, of every owner.
    store->ClearTemporaryKeywords(0, HOMGameRMS::KeywordNotify::Notify, HOMGameRMS::TemporaryDrop::Forced);
  }
  if (saved_[kItemLock] >= 0) HOMItemStateStore::Instance().lockCount = saved_[kItemLock];
  if (saved_[kInventoryUnlocked] >= 0) HOMInventory::SetLocked(saved_[kInventoryUnlocked] == 0);
  if (saved_[kInventoryShown] >= 0) HOMInventory::Instance().SetContentsShown(saved_[kInventoryShown] != 0);
  if (Achievements* achievements = GameApp::CurrentAchievements(); achievements && saved_[kAchievementsRunning] >= 0) {
    achievements->SetSuspended(saved_[kAchievementsRunning] == 0);
  }
  if (saved_[kSnapshotsOn] >= 0) HOMMinigameSaveStore::Instance().SetSuspended(saved_[kSnapshotsOn] == 0);
  ForgetSaved();
}

bool HOMCEMinigameState::OnExit() {
  if (HOMGameUI* hud = HOMGameUI::Instance()) hud->suspended = false;
  // The overlay closes here, while the snapshots are still off.
  HOMGameState::OnExit();
  // The room goes while the item store and the inventory are still isolated; restoring first would
  // let its release act on the player's state.
  ReleaseRoom();
  RestoreProfile();
  // Comes last, so the bonus menu opens with the player's own settings in force again.
  if (ReopensBonusMenu()) ReopenBonusMenu();
  return true;
}

void HOMCEMinigameState::OnQuitting() {
  // Closed at once and before the restore, so the overlay still ends with its snapshots off.
  HOMPopupManager::Instance().CloseAll(CloseMode::kImmediate);
  RestoreProfile();
}

// Looks up the replay entry first, then the mini-game it names. Any failed step returns false with
// no overlay queued, and OnFreeFrame then finds nothing open and leaves.
bool HOMCEMinigameState::LoadRoom(const std::string& name) {
  ReleaseRoom();
  entry_ = MinigameReplayData::Instance().Find(name);
  if (!entry_) return false;
  const MinigameInfo* game = HOMMinigameHolder::GetMinigameTable().Find(entry_->Name);
  if (!game) return false;
  // The entry's own room wins; an empty one falls back to the room in the mini-game table.
  const std::string& roomName = entry_->Room.empty() ? game->Room : entry_->Room;
  if (roomName.empty()) {
    LOG_BADDATA("Unable to replay minigame '" << name << "', there is no valid room!!");
    return false;
  }
  HOMRoom* room = HOMRoomManager::Instance().AcquireRoom(this, RoomPlacement::kStacked);
  if (!room) return false;
  // Outside the story: no entry actions, no room events, and a mini-game room opened from it
  // stays outside too. Let go of on leaving, also when it does not load.
  room->SetStandalone(Standalone::kInteractive);
  SetRoom(room);
  if (!room->Load(roomName)) return false;
  return OpenOverlay(*room);
}

bool HOMCEMinigameState::OpenOverlay(HOMRoom& room) {
  // The player has usually solved the game already: a replay opens it all the same.
  auto overlay = std::make_unique<HOMOverlayMinigame>(&room, HOMOverlayMinigame::CompletedGames::kAllowed);
  const bool opened = overlay->OpenMinigame(entry_->Name);
  // The holder belongs to the overlay, so it is set up here, before the overlay is moved to the
  // popup manager. An overlay that did not open is destroyed when this method returns.
  HOMMinigameHolder* holder = overlay->GetHolder();
  if (opened && holder) {
    holder->SetStartAnim(kNoAnimation);
    holder->SetCloseAnim(kReplayCloseAnimation);
    // Solving it raises "minigame_end" and nothing else: no keywords, no rewards.
    holder->SetCompletionSuppressed(true);
    HOMPopupManager::Instance().QueuePopup(std::move(overlay), OverlayPlace::kBack, std::string(), std::string(),
                                           std::string());
  }
  RefreshReplayInventory();
  return opened;
}

void HOMCEMinigameState::OnFreeFrame(float /*dt*/, int /*flag*/) {
  if (done_ || AnythingOpen()) return;
  // Set before the change of state is requested, so later free frames do not request it again.
  done_ = true;
  ReturnToPreviousState();
}

// --- Cutscene replay -------------------------------------------------------------------------

HOMCECutsceneState::HOMCECutsceneState(camera::AbstractCamera* camera, const std::string& panelFile,
                                       const std::string& enterScript, const std::string& exitScript)
    : HOMCutsceneState(camera, panelFile, enterScript, exitScript) {
  if (!instance_) instance_ = this;
}

HOMCECutsceneState::~HOMCECutsceneState() {
  if (instance_ == this) instance_ = nullptr;
}

bool HOMCECutsceneState::OnEnter() {
  // Recorded before the base class enters, so the way back is known from the start of the
  // cutscene.
  returnState_ = RememberWayBack(*this);
  return HOMCutsceneState::OnEnter();
}

bool HOMCECutsceneState::OnExit() {
  // The cutscene is wound up before the menu is asked for, so the menu does not open into a state
  // that is still leaving.
  HOMCutsceneState::OnExit();
  if (ReopensBonusMenu()) ReopenBonusMenu();
  return true;
}

// Can be called again: a name the flow already knows is skipped, so an existing state is not
// replaced. The flow takes ownership of the states added here.
void RegisterReplayStates(camera::AbstractCamera* camera) {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  if (!flow.Find(HOMCECutsceneState::kName)) {
    flow.AddState(HOMCECutsceneState::kName,
                  std::make_unique<HOMCECutsceneState>(camera, HOMCECutsceneState::kPanelFile, "", ""));
  }
  if (!flow.Find(HOMCEMinigameState::kName)) {
    flow.AddState(HOMCEMinigameState::kName,
                  std::make_unique<HOMCEMinigameState>(camera, HOMCEMinigameState::kPanelFile, "", ""));
  }
}

}  // namespace hom
