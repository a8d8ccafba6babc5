/*
 * Runs a visit to the hidden-object screen: one room at a time, with its tutorial, popups, saves
 * and moves to other rooms, chapters or states. The GoTo calls only note a name and a delay;
 * Update picks the request up, plays the outgoing half of a transition, swaps the room and plays
 * the incoming half. A frame goes through editors, tutorial, services and changes in that order,
 * and an open editor or a pausing tutorial keeps the later ones from running. inputBlock_ is set
 * along the way and answers IsBusy, while current_ leads static helpers and room hooks to the
 * entered state.
 */
#include "hom/states/hom_game_state.h"

#include <cstring>
#include <utility>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "app/flow/transition.h"
#include "app/save/game_rms.h"
#include "app/screens/achievements.h"
#include "app/shell/app_task.h"
#include "app/shell/window_handler.h"
#include "app/shell/game_app.h"
#include "core/log.h"
#include "graphics/abstract_camera.h"
#include "graphics/alpha_mask_cache.h"
#include "graphics/graphics.h"
#include "graphics/resman.h"
#include "hom/actions/hom_action_trigger_events.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/room_data.h"
#include "hom/data/sound_data.h"
#include "hom/data/transition_data.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/hom_dev_tools.h"
#include "hom/hom_sys_opt.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/input/hom_touch_scroll.h"
#include "hom/items/hom_drag_item.h"
#include "hom/items/hom_item_queue.h"
#include "hom/items/hom_prerequisite_watcher.h"
#include "hom/popups/hom_overlay.h"
#include "hom/popups/hom_popup_container.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/popups/hom_reward_popup.h"
#include "hom/minigame/hom_layout.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_hooks.h"
#include "hom/rooms/hom_room_loader.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/rooms/hom_room_res_man.h"
#include "hom/states/hom_cutscene_bars.h"
#include "hom/transitions/hom_room_transition.h"
#include "hom/save/hom_game_rms.h"
#include "hom/story/hom_chapter.h"
#include "hom/story/hom_goal_manager.h"
#include "hom/story/hom_story.h"
#include "hom/transitions/hom_transition_manager.h"
#include "hom/tutorial/hom_tutorial.h"
#include "hom/tutorial/hom_tutorial_progress.h"
#include "hom/tutorial/hom_tutorial_trigger.h"
#include "tutorial/tutorial_data.h"
#include "tutorial/tutorial_event.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"
#include "vfx/effects/vfx_partgrid.h"

using hom::HOMPopupManager;

HOMGameState* HOMGameState::current_ = nullptr;
int HOMGameState::saveLevel_ = HOMGameState::kSavePerMainRoom;

namespace {

// Indexed by the save level itself, so the order must follow the level constants; SetSaveLevel
// checks the range before it reads here.
const char* const kSaveLevelNames[] = {
    "Save level set to default",
    "Save level set to per main room load",
    "Save level set to per room load",
    "Save level set to minigame completion mode",
    "Save level set to per inventory mode",
    "Save level set to paranoid mode",
};

constexpr const char* kFallbackTransition = "fade";

}  // namespace

HOMGameState::HOMGameState(camera::AbstractCamera* camera, const std::string& panelFile,
                           const std::string& enterScript, const std::string& exitScript)
    : gameflow::UIState(camera, panelFile, enterScript, exitScript), gridSet_(std::make_unique<vfx::VFXGridSet>()) {}

HOMGameState::~HOMGameState() {
  // Another state may have been entered since, so the shared pointer and the installed scene view
  // are cleared only when they are still this object's.
  if (current_ == this) current_ = nullptr;
  if (hom::HOMSceneView::Installed() == &sceneView_) hom::HOMSceneView::Install(nullptr);
  DeleteEditors();
  DeleteTutorialTrigger();
  hom::HOMItemTransitionManager::Instance().FinishAll(nullptr, nullptr);
  HOMPopupManager::Instance().CloseAll(hom::CloseMode::kImmediate);
  if (room_) hom::HOMRoomManager::Instance().ReleaseRoom(room_);
  room_ = nullptr;
  tutorial_.reset();
  fromTransition_.reset();
  toTransition_.reset();
  // Comes after this state's own room has been released, so that room is not among those warned
  // about.
  hom::HOMRoomManager::Instance().WarnUnreleasedRooms(this);
}

bool HOMGameState::SetSaveLevel(int level) {
  if (level < kSaveNone || level > kSaveParanoid) {
    LOG_ERROR("Save level " << level << " is not one of 0 to 5");
    return false;
  }
  saveLevel_ = level;
  LOG_COMMENT(kSaveLevelNames[level]);
  return true;
}

void HOMGameState::ResetGlobals() {
  current_ = nullptr;
  saveLevel_ = kSavePerMainRoom;
  ResetScreenshotCounter();
}

// ---- entry and exit ----

bool HOMGameState::OnEnter() {
  // Set before a room is loaded or activated below, because the room hooks and ScreenToRoom find
  // the state through it.
  current_ = this;
  entered_ = true;
  inputBlock_ = InputBlock::kEntered;
  pressOverWidget_ = false;
  pressRefused_ = false;
  nextState_.clear();
  timeInState_ = 0.0f;
  fromTransition_.reset();
  toTransition_.reset();
  hom::HOMSceneView::Install(&sceneView_);
  // The first room's ambience starts without footsteps: the player has not walked in.
  if (RestartsAmbience()) hom::AmbientSFXData::Instance().SkipFootsteps();
  // Gives back any locks or hidden UI the bars still hold, so the visit does not start with input
  // blocked.
  hom::HOMCutsceneBars::Instance().Clear(true);
  hom::HOMActionTriggerEvents::Instance().Recompute(hom::ReachedSource::kProfile);
  hom::HOMPrerequisiteWatcher::Instance().Attach(this);
  // A room or chapter asked for before entry is loaded here directly, with no delay and no room
  // transition.
  ApplyPendingOnEnter();
  if (HOMGoalManager* goals = HOMGoalManager::Instance()) goals->Reset();
  PlayStateMusic(SecondMusic::kPlay);
  hom::HOMRoomManager::Instance().ClearUpdateMarks(this);
  hom::HOMSysOpt* options = hom::HOMSysOpt::Instance();
  if (options && options->ShowsDebugMenus()) BuildDebugMenu();
  if (options && options->UsesDeveloperKeys()) RegisterKeyBindings();
  if (hom::HOMTouchScroll* scroll = ActiveTouchScroll()) {
    scroll->Reset();
    scroll->Stop();
  }
  if (ShouldRestoreTutorial()) RestoreTutorial();
  onEnter.Notify(this);
  // When the base state refuses, the caches, the HUD and the task are left alone, but the onEnter
  // listeners have already been told.
  if (!gameflow::UIState::OnEnter()) return false;
  // FlushesOnExit chooses the moment: the caches are flushed either here or at the end of the
  // visit, not at both.
  if (FlushesCaches() && !FlushesOnExit()) FlushCaches();
  if (hom::HOMGameUI* hud = RegisteredHUD()) hud->Enter();
  TellTaskOfRoom();
  return true;
}

void HOMGameState::TellTaskOfRoom() {
  AppTask* task = GameApp::Current ? GameApp::Current->GetTask() : nullptr;
  if (task && room_) task->OnRoomEntered(room_, "homroom");
}

void HOMGameState::PreEnter() {
  gameflow::UIState::PreEnter();
  Graphics* graphics = Graphics::Instance();
  // Draws the state once ahead of its entry, but only inside an open graphics scene; otherwise
  // only the base class's part is done.
  if (!graphics || !graphics->IsInScene()) return;
  RenderUnderUI();
  RenderOverUI();
}

void HOMGameState::RenderContent(bool withUI, bool withFront) {
  // The room is forced visible and the transition hidden for this one drawing. Both settings are
  // put back afterwards, so the next normal frame is not affected.
  const bool roomVisible = roomVisible_;
  const bool transitionVisible = DrawsTransition();
  roomVisible_ = true;
  SetDrawTransition(false);
  gameflow::UIState::RenderContent(withUI, withFront);
  roomVisible_ = roomVisible;
  SetDrawTransition(transitionVisible);
}

void HOMGameState::OnFocusLost() {
  // A state that is not the current one in the game flow must not open its pause popup; an empty
  // name means that the state has none.
  if (gameflow::GameFlowManager::Instance().GetCurrentState() != this) return;
  const std::string popup = GetPausePopupName();
  if (!popup.empty()) hom::HOMPopupContainer::Instance().OpenPopup(popup, std::string(), nullptr);
}

hom::HOMGameUI* HOMGameState::RegisteredHUD() { return HasHUD() ? hom::HOMGameUI::Instance() : nullptr; }

void HOMGameState::ApplyPendingOnEnter() {
  // A chapter goes before a room, and with neither pending the room kept from the last visit is
  // activated again.
  if (!nextChapter_.empty()) {
    // The name is moved out and the slot cleared before the call, so a request made while the
    // chapter starts is kept. A moved-from string has no promised content, hence the explicit
    // clear.
    const std::string chapter = std::move(nextChapter_);
    nextChapter_.clear();
    changeDelay_ = -1.0f;
    hom::HOMChapter::StartChapter(chapter, hom::HOMChapter::Reached::kByPlay, hom::HOMChapter::RoomLoad::kLoad);
  } else if (!nextRoom_.empty()) {
    const std::string name = std::move(nextRoom_);
    nextRoom_.clear();
    changeDelay_ = -1.0f;
    LoadRoom(name);
    FlushOtherRoomResources();
  } else if (room_) {
    room_->Activate();
  }
}

bool HOMGameState::OnExit() {
  // From here on CanShowPopups answers no, so nothing called during the exit is told that it may
  // pop a notice.
  inputBlock_ = InputBlock::kLeft;
  if (hom::HOMGameUI* hud = RegisteredHUD()) hud->Exit();
  hom::HOMItemQueue::Instance().Clear();
  hom::HOMPrerequisiteWatcher::Instance().Detach(this);
  if (hom::HOMTouchScroll* scroll = ActiveTouchScroll()) scroll->Stop();
  hom::HOMRewardPopup::Instance().CloseAll();
  if (room_) room_->Suspend();
  hom::HOMItemTransitionManager::Instance().FinishAll(nullptr, nullptr);
  HOMPopupManager::Instance().CloseAll(hom::CloseMode::kImmediate);
  hom::HOMDragItem::Instance().Release();
  hom::HOMCutsceneBars::Instance().Clear(true);
  HOMStory::Instance().Release();
  // An overlay that is still started can refuse a save, so this waits until the popups have been
  // closed. Levels below kSavePerMainRoom do not save on exit.
  if (saveLevel_ >= kSavePerMainRoom) SaveProgress();
  HOMAudioManager::Instance().Reset(true);
  pressOverWidget_ = false;
  pressRefused_ = false;
  // Requests that were not carried out end with the visit; left in place, they would be applied at
  // the next entry.
  nextChapter_.clear();
  nextState_.clear();
  nextRoom_.clear();
  changeDelay_ = -1.0f;
  scrolling_.ScrollToFinish();
  DropTemporaryKeywords();
  hom::HOMSysOpt* options = hom::HOMSysOpt::Instance();
  if (options && options->ShowsDebugMenus()) RemoveDebugMenu();
  if (options && options->UsesDeveloperKeys()) UnregisterKeyBindings();
  onExit.Notify(this);
  if (FlushesCaches() && FlushesOnExit()) FlushCaches();
  // Cleared only after the onExit listeners have run, so they can still reach the state through
  // it.
  if (current_ == this) current_ = nullptr;
  if (hom::HOMSceneView::Installed() == &sceneView_) hom::HOMSceneView::Install(nullptr);
  return gameflow::UIState::OnExit();
}

// ---- the frame ----

bool HOMGameState::UpdateInTransition(float dt) {
  // The flag lasts for this one update: it holds back the item queue and makes CanScroll answer no
  // while the screens change.
  inScreenTransition_ = true;
  const bool result = Update(dt);
  inScreenTransition_ = false;
  return result;
}

bool HOMGameState::Update(float dt) {
  hom::HOMRoomManager::Instance().ClearUpdateMarks(this);
  if (hom::HOMGameUI* hud = RegisteredHUD()) hud->Update(dt);
  if (!inScreenTransition_ && dt > 0.0f) hom::HOMItemQueue::Instance().Update();
  AddPlayTime(dt);
  UpdateTouchScroll(dt);
  // Stays busy when an editor or the tutorial holds the game, so OnBusyFrame runs for those frames
  // too.
  ChangeResult result = ChangeResult::kBusy;
  if (UpdateEditors(dt)) {
    // An open editor holds the room still.
  } else if (UpdateTutorial(dt) == TutorialPause::kPaused) {
    // The block is only raised here: a value already at or above kTutorialPause is left as it is.
    if (static_cast<int>(inputBlock_) < static_cast<int>(InputBlock::kTutorialPause)) {
      inputBlock_ = InputBlock::kTutorialPause;
    }
  } else {
    UpdateServices(dt);
    result = UpdateChanges(dt);
    // The room or state has just changed, so the rest of the frame, the base update included, is
    // skipped.
    if (result == ChangeResult::kSwitched) return true;
  }
  if (result != ChangeResult::kFree) OnBusyFrame(dt);
  hom::HOMRoomManager::Instance().UpdateIdleRooms(this);
  UpdateRoomTransitions(dt);
  const bool popups = PopupsUp();
  HOMPopupManager& popupManager = HOMPopupManager::Instance();
  // Effects get two clocks: the first stops for popups pending or visible, the second only for
  // blocking ones.
  hom::HOMEffectManager::Instance().Update(popups ? 0.0f : dt, popupManager.blockingPopups > 0 ? 0.0f : dt);
  HOMAudioManager::Instance().Update(dt);
  AdvanceScreenshot();
  // A save that an overlay refused is tried again on each frame that gets this far, until one goes
  // through or an overlay reports it done.
  if (savePending_) SaveProgress();
  return gameflow::UIState::Update(dt);
}

HOMGameState::TutorialPause HOMGameState::UpdateTutorial(float dt) {
  if (tutorialTrigger_) {
    // When the trigger reports something and a tutorial exists, its current event is recorded as
    // pending, which lets RestoreTutorial bring the trigger back later. An event without info is
    // recorded under an empty name.
    if (tutorialTrigger_->Update() && tutorial_) {
      const tutorial::TutorialEvent* event = tutorial_->GetEvent();
      hom::HOMTutorialProgress::Instance().Record(
          GetName(), event && event->GetInfo() ? event->GetInfo()->name : std::string(),
          hom::HOMTutorialProgress::Trigger::kPending);
    }
    // With nothing left to wait for, the trigger goes, while a running tutorial carries on without
    // it.
    if (tutorialTrigger_->GetPending().empty()) {
      OnTutorialTriggerFinished();
      DeleteTutorialTrigger();
    }
  }
  if (!tutorial_) return TutorialPause::kRunning;
  tutorial_->Update(dt);
  if (tutorial_->IsStopped()) {
    OnTutorialFinished();
    tutorial_.reset();
  } else if (tutorial_->IsGamePaused()) {
    return TutorialPause::kPaused;
  } else if (tutorial_->IsNavigationBlocked()) {
    // This runs before UpdateChanges, so a move requested since the last frame is dropped before
    // it can begin. The room's own request must go too, or it would be picked up as nextRoom_; a
    // state change stays when CanCancelStateChange says no.
    nextRoom_.clear();
    nextChapter_.clear();
    if (!nextState_.empty() && CanCancelStateChange(nextState_)) nextState_.clear();
    if (room_) room_->SetRoomRequest(std::string());
  }
  return TutorialPause::kRunning;
}

void HOMGameState::UpdateServices(float dt) {
  if (UpdatesAchievements() && GameApp::Current) {
    if (Achievements* achievements = GameApp::Current->GetAchievements()) {
      achievements->Update(dt);
      // PopPending comes last in the chain, so a notice is taken only when notices are on, one is
      // waiting and popups may show. Otherwise it stays queued for a later frame.
      if (achievements->GetNotifications() && achievements->GetPendingCount() > 0 && CanShowPopups() &&
          achievements->PopPending()) {
        inputBlock_ = InputBlock::kBusy;
      }
    }
  }
  hom::HOMActionTriggerEvents::Instance().ProcessQueued();
  hom::HOMItemTransitionManager::Instance().Update(dt);
  hom::HOMDragItem::Instance().Update(dt);
  hom::HOMPrerequisiteWatcher::Instance().Dispatch();
  HOMPopupManager& popups = HOMPopupManager::Instance();
  popups.Update(dt);
  hom::HOMCutsceneBars::Instance().Update(dt);
  // Read after the popups have been updated, so the drawing follows their state of this frame and
  // not of the last.
  roomVisible_ = popups.IsSceneVisible();
}

HOMGameState::ChangeResult HOMGameState::UpdateChanges(float dt) {
  HOMPopupManager& popups = HOMPopupManager::Instance();
  // The outgoing half is the one at work as long as it exists; the incoming one waits behind it.
  gameflow::GameTransition* half = fromTransition_ ? fromTransition_.get() : toTransition_.get();
  if (popups.IsGamePaused()) {
    // A half that keeps running during popups is not drawn while one is visible.
    if (half && half->RunsDuringPopups()) SetDrawTransition(popups.visiblePopups <= 0);
    inputBlock_ = InputBlock::kBusy;
    // A waiting state change does not wait for the player to close the popups: they are closed
    // here, and the change goes on in a later frame once the pause is over.
    if (!nextState_.empty()) popups.CloseAll(hom::CloseMode::kImmediate);
    return ChangeResult::kBusy;
  }
  SetDrawTransition(true);
  if (!nextState_.empty()) {
    inputBlock_ = InputBlock::kBusy;
    changeDelay_ -= dt;
    // The delay is counted down before the test here, but after it for rooms and chapters. With a
    // delay of 0.03 and frames of 0.016 the state changes on the second frame (0.014, then
    // -0.002), a room on the third. A running half holds the change back as well.
    if (changeDelay_ >= 0.0f || half) return ChangeResult::kBusy;
    const std::string state = std::move(nextState_);
    nextState_.clear();
    popups.CloseAll(hom::CloseMode::kImmediate);
    gameflow::GameFlowManager::Instance().SwitchState(GetStateTransitionName(state), state, std::string(), nullptr);
    return ChangeResult::kSwitched;
  }
  if (!nextChapter_.empty() && !fromTransition_) {
    inputBlock_ = InputBlock::kBusy;
    if (changeDelay_ > 0.0f) {
      changeDelay_ -= dt;
    } else if (!toTransition_) {
      // Reached only with neither half left, so a chapter does not start in the middle of a room
      // change.
      const std::string chapter = std::move(nextChapter_);
      nextChapter_.clear();
      // With a room present the chapter starts without loading one; with none it has to load its
      // own.
      hom::HOMChapter::StartChapter(chapter, hom::HOMChapter::Reached::kByPlay,
                                    room_ ? hom::HOMChapter::RoomLoad::kKeep : hom::HOMChapter::RoomLoad::kLoad);
    }
    return ChangeResult::kBusy;
  }
  // A request made by the room is taken only when no other room is pending and no half is running,
  // and it is cleared at once so that it is followed once.
  if (nextRoom_.empty() && !half && room_ && !room_->GetRoomRequest().empty()) {
    nextRoom_ = room_->GetRoomRequest();
    changeDelay_ = -1.0f;
    room_->SetRoomRequest(std::string());
  }
  return UpdateRoomChange(dt);
}

HOMGameState::ChangeResult HOMGameState::UpdateRoomChange(float dt) {
  // A room change passes here twice. First there is no half, so the transition starts and the
  // frame ends. While the outgoing half lives this block is skipped; when it has gone, only the
  // incoming half is left, so the second pass swaps the room. The incoming half then plays over
  // the new room, nextRoom_ being empty.
  if (!nextRoom_.empty() && !fromTransition_) {
    inputBlock_ = InputBlock::kBusy;
    if (changeDelay_ > 0.0f) {
      changeDelay_ -= dt;
      return ChangeResult::kBusy;
    }
    if (!toTransition_ && room_ && room_->GetInfo()) {
      StartRoomTransition(room_->GetInfo(), nextRoom_);
      // With no incoming half there is nothing to wait for, and the room is swapped in this same
      // frame.
      if (toTransition_) return ChangeResult::kBusy;
    }
    ChangeRoomNow();
    return ChangeResult::kSwitched;
  }
  scrolling_.Update(dt);
  if (fromTransition_ || toTransition_) {
    inputBlock_ = InputBlock::kBusy;
    if (!room_) return ChangeResult::kBusy;
    if (fromTransition_ || !toTransition_->AllowsStateUpdate()) {
      // The room is still updated, but with no time passing. This holds for the whole outgoing
      // half, and for an incoming half that does not allow state updates.
      UpdateRoom(0.0f);
      return ChangeResult::kBusy;
    }
  }
  if (IsPaused()) {
    inputBlock_ = InputBlock::kBusy;
    UpdateRoom(0.0f);
    return ChangeResult::kBusy;
  }
  // Time in the room stands still while the window lacks focus, unless the state asks for the room
  // to run on.
  const float roomTime = RunsRoomWithoutFocus() || (dt > 0.0f && HasWindowFocus()) ? dt : 0.0f;
  // Set before the room's update, because the room hooks answer from it whether the game has
  // settled.
  inputBlock_ = InputBlock::kFree;
  UpdateRoom(roomTime);
  OnFreeFrame(roomTime, 0);
  return ChangeResult::kFree;
}

void HOMGameState::ChangeRoomNow() {
  // Taken out of the slot before loading, so a further room requested during LoadRoom is not
  // wiped.
  const std::string name = std::move(nextRoom_);
  nextRoom_.clear();
  // The old room is deactivated and its popups and sounds are ended before LoadRoom brings in the
  // next one.
  if (room_) room_->Deactivate();
  HOMPopupManager::Instance().CloseAll(hom::CloseMode::kImmediate);
  HOMAudioManager::Instance().Reset(true);
  DropTemporaryKeywords();
  LoadRoom(name);
  FlushOtherRoomResources();
  PlayStateMusic(SecondMusic::kLeaveOut);
  TellTaskOfRoom();
  // The old room's hover cursor must not linger over the new room.
  hom::HOMInteractionManager::Instance().RequestDefaultCursor(true, true);
}

void HOMGameState::FlushOtherRoomResources() {
  hom::HOMSysOpt* options = hom::HOMSysOpt::Instance();
  hom::HOMRoomResMan* resources = hom::HOMRoomResMan::Instance();
  // Only developer mode drops the other rooms' resources at each change; otherwise they are left
  // to the resource manager.
  if (room_ && resources && options && options->IsDeveloperMode()) resources->FlushOtherRooms(room_);
}

void HOMGameState::UpdateRoom(float seconds) {
  if (room_) room_->Update(seconds);
}

void HOMGameState::UpdateRoomTransitions(float dt) {
  const bool popups = PopupsUp();
  // A reference to the slot itself, so that the reset below empties the right half and its address
  // tells which one it was.
  std::unique_ptr<gameflow::GameTransition>& half = fromTransition_ ? fromTransition_ : toTransition_;
  if (!half) return;
  // Popups freeze the half by giving it zero time, unless it is one that runs during them.
  half->Update(popups && !half->RunsDuringPopups() ? 0.0f : dt);
  if (!half->IsFinished()) return;
  // Worked out before the reset. Only the end of the incoming half completes the change, so only
  // then is the room told.
  const bool incoming = &half == &toTransition_;
  half.reset();
  if (incoming && room_) room_->OnTransitionDone();
}

void HOMGameState::StartRoomTransition(const hom::RoomInfo* roomRecord, const std::string& toName) {
  const std::string fromName = roomRecord ? roomRecord->Name : std::string();
  // A table set on this state goes before the shared one.
  const hom::TransitionData& table = transitionTable_ ? *transitionTable_ : hom::TransitionData::Instance();
  const hom::TransitionInfo* record = table.Find(fromName, toName);
  fromTransition_.reset();
  toTransition_.reset();
  // The plain fade is used both when no record covers this pair of rooms and when the factory
  // cannot build the one it names.
  if (!record || !hom::HOMRoomTransitionFactory::Instance().Create(*record, fromName, toName, this, &fromTransition_,
                                                                    &toTransition_)) {
    TakeFadePair();
  }
  if (room_) room_->OnTransitionStart();
}

void HOMGameState::TakeFadePair() {
  auto* manager = dynamic_cast<gameflow::TransitionManager*>(gameflow::GameFlowManager::Instance().GetTransitions());
  // Only a TransitionManager can make the pair. Without one both halves stay empty, and
  // UpdateRoomChange swaps the room in the same frame.
  if (!manager) {
    LOG_WARNING("No screen transitions for the room change: the room changes at once");
    return;
  }
  manager->Create(kFallbackTransition, &fromTransition_, &toTransition_);
}

// ---- pending changes ----

void HOMGameState::SetPending(std::string* slot, const std::string& name, float delay, ClosePopups close) {
  *slot = name;
  // Rooms, states and chapters share this one delay, so a later request also resets the wait of
  // one still pending.
  changeDelay_ = delay;
  if (close == ClosePopups::kYes) HOMPopupManager::Instance().CloseAll(hom::CloseMode::kAnimated);
}

void HOMGameState::GoToRoom(const std::string& name, float delay, ClosePopups close) {
  SetPending(&nextRoom_, name, delay, close);
}

void HOMGameState::GoToState(const std::string& stateName, float delay, ClosePopups close) {
  SetPending(&nextState_, stateName, delay, close);
}

void HOMGameState::GoToChapter(const std::string& chapterName, float delay, ClosePopups close) {
  SetPending(&nextChapter_, chapterName, delay, close);
}

bool HOMGameState::IsChangePending() const {
  // Wider than IsChangingRooms, which leaves out pending states and chapters.
  if (fromTransition_ || toTransition_) return true;
  if (!nextState_.empty() || !nextRoom_.empty() || !nextChapter_.empty()) return true;
  return room_ && !room_->GetRoomRequest().empty();
}

bool HOMGameState::IsStateChangeQueued(bool own) const {
  // With own set, this state's own request counts as well; otherwise only a screen transition that
  // is already running does.
  if (own && !nextState_.empty()) return true;
  gameflow::ScreenTransitions* transitions = gameflow::GameFlowManager::Instance().GetTransitions();
  return transitions && transitions->IsRunning();
}

// ---- tutorial ----

void HOMGameState::StartTutorial(const std::string& name) {
  // A running tutorial is dropped first, so a failed start leaves none at all.
  tutorial_.reset();
  hom::HOMSysOpt* options = hom::HOMSysOpt::Instance();
  if (!options) return;
  tutorial_ = options->CreateTutorial(this);
  if (!tutorial_) return;
  tutorial_->Start(name);
  // An existing trigger is kept, because it may still have events pending from before this start.
  if (!tutorialTrigger_ && options->UsesTutorialTrigger() && tutorial_->GetData().HasTriggers()) {
    MakeTutorialTrigger();
  }
  // A step name the data does not hold starts nothing (the tutorial said so); kept, the idle
  // tutorial would count as running and keep every later tutorial of the visit from starting.
  if (!name.empty() && !tutorial_->GetData().Find(name)) tutorial_.reset();
}

void HOMGameState::MakeTutorialTrigger() {
  hom::HOMSysOpt* options = hom::HOMSysOpt::Instance();
  if (options) tutorialTrigger_ = options->CreateTutorialTrigger(this);
  if (tutorialTrigger_) tutorialTrigger_->Init();
}

void HOMGameState::RestoreTutorial() {
  if (tutorial_) tutorial_->Stop();
  const hom::HOMTutorialProgress::Block* block = hom::HOMTutorialProgress::Instance().Find(GetName());
  if (!block) return;
  // The block comes from the save file: its names are read up to their first zero only.
  const std::string eventName(block->eventName, strnlen(block->eventName, sizeof(block->eventName)));
  if (!eventName.empty()) StartTutorial(eventName);
  // StartTutorial may have made the trigger already. A save with only the pending flag and no
  // event name brings back the trigger alone.
  if ((block->flags & hom::HOMTutorialProgress::kTriggerPending) != 0 && !tutorialTrigger_) MakeTutorialTrigger();
}

void HOMGameState::StopTutorial() {
  DeleteTutorialTrigger();
  tutorial_.reset();
}

void HOMGameState::DeleteTutorialTrigger() {
  tutorialTrigger_.reset();
}

bool HOMGameState::CanCancelStateChange(const std::string& /*stateName*/) { return true; }

// ---- the room ----

void HOMGameState::ReleaseRoom() {
  // The trigger, the editors and the items in flight are dealt with before the room they work on
  // is released.
  DeleteTutorialTrigger();
  DeleteEditors();
  hom::HOMItemTransitionManager::Instance().FinishAll(nullptr, nullptr);
  if (room_) hom::HOMRoomManager::Instance().ReleaseRoom(room_);
  room_ = nullptr;
  tutorial_.reset();
}

void HOMGameState::LeaveRoom() {
  if (!room_) return;
  // A second leaving would write "nothing kept" over the requests the first one saved.
  if (!room_->IsInactive()) room_->Deactivate();
  // Unlike ReleaseRoom, this leaves the tutorial and the editors as they are.
  hom::HOMRoomManager::Instance().ReleaseRoom(room_);
  room_ = nullptr;
}

// ---- questions ----

bool HOMGameState::IsBusy() { return inputBlock_ != InputBlock::kFree; }

bool HOMGameState::IsBlocked() {
  // Looks at what is open right now, whereas IsBusy reports the block set during the last update.
  return LayoutEditor() || gridEditor_ || HOMPopupManager::Instance().GetFrontScene() != nullptr;
}

std::string HOMGameState::GetStateTransitionName(const std::string& /*stateName*/) {
  return GetDefaultTransitionName();
}

bool HOMGameState::InsetScreenBounds(Vec2* min, Vec2* max) {
  // The insets are lengths on the reference screen and the bounds are fractions of it, so each is
  // divided by the reference width or height before it moves an edge inwards.
  min->x += kInsetSide / kReferenceWidth;
  min->y += kInsetTop / kReferenceHeight;
  max->x -= kInsetSide / kReferenceWidth;
  max->y -= kInsetBottom / kReferenceHeight;
  return true;
}

bool HOMGameState::CanShowPopups() {
  if (inputBlock_ == InputBlock::kLeft || PopupsUp()) return false;
  // A popup would hold a pick-up in mid-flight, the item still in the room, until it closes: a
  // notice the pick-up earned waits for it to land.
  if (hom::HOMItemTransitionManager::Instance().HasHeldByPopups()) return false;
  const HOMPopupManager& popups = HOMPopupManager::Instance();
  // With no overlay running the type search is not needed. Of the running ones, only these four
  // types hold a notice back.
  if (popups.runningOverlays <= 0) return true;
  static const std::vector<int> kBlockingTypes = {hom::kOverlayDialog, hom::kOverlayStory, hom::kOverlayTutorial,
                                                  hom::kOverlayChapter};
  return !popups.HasOverlayOfTypes(kBlockingTypes, nullptr);
}

void HOMGameState::AddPlayTime(float dt) {
  WindowHandler* window = GameApp::Current ? GameApp::Current->GetWindowHandler() : nullptr;
  // Time spent asleep in the background is not play time; with no window to ask, the time counts.
  if (window && window->IsSleepingInBackground()) return;
  timeInState_ += dt;
}

bool HOMGameState::CanScroll() const {
  // All must hold: no screen transition, free input and a room that can scroll itself.
  return !inScreenTransition_ && inputBlock_ == InputBlock::kFree && room_ && room_->CanScroll();
}

void HOMGameState::GetScrollBounds(Vec2* min, Vec2* max) const {
  if (room_) {
    room_->GetScrollLimits(min, max);
    return;
  }
  *min = Vec2(0.0f, 0.0f);
  *max = Vec2(1.0f, 1.0f);
}

Vec2 HOMGameState::ScreenToRoom(const Vec2& point, float scale) {
  // A scale of zero would divide by zero below, so the point comes back unchanged, as it does
  // without a current state.
  if (!current_ || scale <= 0.0f) return point;
  const math::Scrolling& scrolling = current_->GetScrolling();
  // Zoom enlarges the room, so a screen distance covers less of it: x 0.5 at scale 1 and zoom 2,
  // with the scroll position at 0.1, gives 0.25 + 0.1 = 0.35.
  const float factor = scale * scrolling.GetZoom();
  return Vec2(point.x / factor + scrolling.GetPosition().x, point.y / factor + scrolling.GetPosition().y);
}

bool HOMGameState::HasWindowFocus() {
  WindowHandler* window = GameApp::Current ? GameApp::Current->GetWindowHandler() : nullptr;
  // With no window to ask, the game counts as focused, so the room's time is not frozen.
  return !window || window->IsActive();
}

bool HOMGameState::SaveProgress() {
  constexpr int kSaveContext = 0;
  // The first started overlay that does not say kGoOn decides. A refusal returns false and leaves
  // the save pending for Update to retry; kDone returns true without WriteSave being called here.
  for (const HOMPopupManager::OverlayEntry& entry : HOMPopupManager::Instance().GetEntries()) {
    const hom::HOMOverlay& overlay = *entry.overlay;
    if (!overlay.IsStarted()) continue;
    // An overlay that is still opening or closing is no place to save from.
    const hom::SaveVerdict verdict =
        overlay.IsAnimating() ? hom::SaveVerdict::kRefused : overlay.GetSaveVerdict(kSaveContext);
    if (verdict == hom::SaveVerdict::kGoOn) continue;
    savePending_ = verdict == hom::SaveVerdict::kRefused;
    return verdict == hom::SaveVerdict::kDone;
  }
  savePending_ = false;
  return WriteSave();
}

bool HOMGameState::WriteSave() {
  GameRMS* store = GameRMS::Instance();
  return store && store->Save();
}

void HOMGameState::OnIdle() {
  const HOMPopupManager& popups = HOMPopupManager::Instance();
  // No sparkle while an overlay or popup is about, since the hint is meant for the room itself.
  if (!room_ || popups.overlayCount > 0 || PopupsUp()) return;
  room_->SparkleRandomItem();
}

bool HOMGameState::IsChangingRooms() const {
  return fromTransition_ || toTransition_ || !nextRoom_.empty() || (room_ && !room_->GetRoomRequest().empty());
}

void HOMGameState::InstallRoomHooks() {
  hom::RoomHooks& hooks = hom::RoomHooks::Instance();
  // The hooks capture nothing and look up current_ at each call, so one installation serves
  // whichever state is entered, and between states they answer false, null or do nothing.
  hooks.idleMayCount = [] { return current_ && current_->CountsIdleTime(); };
  hooks.onIdle = [] {
    if (current_) current_->OnIdle();
  };
  hooks.gameStateSettled = [] { return current_ && !current_->IsBusy() && !current_->IsChangingRooms(); };
  hooks.gameStateRoom = []() -> hom::HOMRoom* { return current_ ? current_->GetRoom() : nullptr; };
  hooks.gameStateChangingRooms = [] { return current_ && current_->IsChangingRooms(); };
  hooks.resetTouchScroll = [] {
    if (hom::HOMTouchScroll* scroll = ActiveTouchScroll()) scroll->Reset();
  };
  hooks.cameraBounds = [](Vec2* min, Vec2* max) {
    const camera::AbstractCamera* camera = current_ ? current_->GetCamera() : nullptr;
    // False tells the caller that min and max were not written.
    if (!camera) return false;
    *min = camera->GetBoundsMin();
    *max = camera->GetBoundsMax();
    return true;
  };
  hooks.precache = [](const std::vector<std::string>& names, bool ownRoom) {
    // The game state's own room keeps only what its neighbours need.
    hom::HOMRoomLoader loader(hom::HOMRoom::GetRoomTable(), hom::BackgroundRoomPreloader::Instance());
    loader.Precache(names, ownRoom ? hom::PreloadMode::kDropOthers : hom::PreloadMode::kAdd);
  };
}

void HOMGameState::ReloadRoomLayouts() { hom::HOMRoomManager::Instance().ReloadLayouts(this); }

void HOMGameState::RefreshRoom() {
  // Skipped while an editor is open or the popup manager forbids it, so the room is not refreshed
  // underneath either of them.
  if (!room_ || OpenEditorNow() || HOMPopupManager::Instance().BlocksRoomRefresh()) return;
  room_->MarkDirty(hom::KeywordRefresh::kNow);
}

void HOMGameState::FlushCaches() {
  if (GameApp::Current && GameApp::Current->IsQuitting()) return;
  // Free rooms go first, so that resources held only by them can count as unused in the release
  // further down.
  hom::HOMRoomManager::Instance().FlushFreeRooms();
  ui::UIManager::Instance().BuildAssetCatalog();
  res::ResMan::Instance().ReleaseUnused(false);
  ui::SpriteSet::Instance().ReleaseTextures(false);
  if (Graphics* graphics = Graphics::Instance()) graphics->FlushImageCaches();
  if (AlphaMaskCache::Exists()) AlphaMaskCache::Instance().Clear(false);
}

void HOMGameState::DropTemporaryKeywords() {
  if (HOMGameRMS* store = HOMGameRMS::Instance()) {
    store->ClearTemporaryKeywords(0, HOMGameRMS::KeywordNotify::Notify, HOMGameRMS::TemporaryDrop::Forced);
  }
}

bool HOMGameState::PopupsUp() {
  const HOMPopupManager& popups = HOMPopupManager::Instance();
  // A popup still waiting to open counts as up, which closes the gap between its request and its
  // appearance.
  return popups.pendingPopups > 0 || popups.visiblePopups > 0;
}
