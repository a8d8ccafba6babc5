/*
 * Plays a dialog scene as an overlay over a room. Start hides the linked item, makes the runner
 * and hands it a subtitle listener and an action callback; Update then drives the runner until it
 * is idle with no actors left. At that point the end actions run and the overlay asks to be
 * closed. Close on a playing dialog only tells the runner to end, while CloseNow stops it and
 * closes at once.
 */
#include "hom/story/hom_dialog_element.h"

#include <utility>
#include <vector>

#include "core/log.h"
#include "hom/hom_sys_opt.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/states/hom_game_state.h"

namespace hom {

void HOMDialogSubtitleListener::OnText(const std::string& text) {
  if (!subtitles_) subtitles_ = cutscene::DialogMakers::MakeSubtitles();
  text_.clear();
  if (!subtitles_) {
    SetFinished();
    return;
  }
  subtitles_->Start(text);
  if (!subtitles_->HasLines()) SetFinished();
}

bool HOMDialogSubtitleListener::Update(float /*dt*/) {
  if (!subtitles_) return false;
  subtitles_->Update(dialog_->GetVoicePosition());
  std::string line = subtitles_->GetCurrentLine();
  // The true answer reports a change of line, so an unchanged line leaves text_ alone and answers
  // false.
  if (line == text_) return false;
  text_ = std::move(line);
  return true;
}

HOMDialogElement::HOMDialogElement(HOMRoom* room, std::string endActions)
    : HOMOverlay(kName, nullptr), room_(room), endActions_(std::move(endActions)) {
  SetType(kOverlayDialog);
  if (HOMSysOpt* options = HOMSysOpt::Instance()) {
    rendersInUI_ = options->DialogRendersInUI();
    skipsEndActionsOnExit_ = options->DialogSkipsEndActionsOnExit();
  }
  // The listener id is this object's address, so the destructor can remove exactly this
  // registration before the pointer passed as user data goes stale.
  HOMRoomManager::Instance().SetRoomListener(ListenerId(), &OnRoomReleased, this);
}

HOMDialogElement::~HOMDialogElement() {
  HOMRoomManager::Instance().RemoveRoomListener(ListenerId());
}

void HOMDialogElement::OnRoomReleased(HOMRoom* room, void* /*listener*/, void* userData) {
  auto* self = static_cast<HOMDialogElement*>(userData);
  if (room && room == self->room_) self->room_ = room->GetParentRoom();
}

bool HOMDialogElement::SetDialog(const std::string& dialogName) {
  dialogName_ = dialogName;
  SetName(dialogName);
  return true;
}

void HOMDialogElement::SetLinkedItem(HOMItem* item) {
  // The former item is shown again before the link is overwritten; otherwise it would stay hidden
  // with nothing left to restore it.
  ShowLinkedItem(true, Link::kForget);
  linkedItem_ = item;
}

void HOMDialogElement::ShowLinkedItem(bool show, Link link) {
  if (!linkedItem_) return;
  std::vector<HOMItem*> items;
  if (room_ && linkedItem_->HasGroups()) {
    room_->FindItemsInGroup(linkedItem_->GetGroupName(0), &items, VisibleOnly::kNo, HiddenToo::kYes,
                            HOMItem::GroupScope::kAny);
  } else {
    items.push_back(linkedItem_);
  }
  for (HOMItem* item : items) {
    item->SetHidden(!show);
    item->UpdateVisibility(false);
  }
  if (link == Link::kForget) linkedItem_ = nullptr;
}

void HOMDialogElement::RunActions(const std::string& actions) {
  if (room_) room_->RunActions(actions, nullptr, ActionTiming::kNow, std::string());
}

void HOMDialogElement::RunEndActions() {
  // Without a room this returns before the swap, so the action names stay stored.
  if (endActions_.empty() || !room_) return;
  std::string actions;
  // Emptied before running: an action that leads back here finds nothing left to run.
  actions.swap(endActions_);
  RunActions(actions);
}

bool HOMDialogElement::Start(const std::string& /*openAnimation*/, const std::string& effect) {
  HOMSysOpt* options = HOMSysOpt::Instance();
  const std::string background = effect.empty() && options ? options->GetDialogEffect() : effect;
  const bool answer = HOMOverlay::Start(std::string(), background);
  ShowLinkedItem(false, Link::kKeep);
  runner_ = cutscene::DialogMakers::MakeDialog();
  if (!runner_) {
    // Nothing could ever finish the dialog and the overlay would hold the room's clicks.
    LOG_ERROR("Dialog '" << dialogName_ << "' cannot play: no dialog runner");
    RequestClose();
    return answer;
  }
  // The listener's raw pointer to the runner holds because the runner owns the listener.
  runner_->SetListener(std::make_unique<HOMDialogSubtitleListener>(runner_.get()));
  runner_->SetActionCallback([this](const std::string& actions) {
    RunActions(actions);
    return true;
  });
  runner_->Start(dialogName_, cutscene::DialogRunner::StartMode::kQueued);
  HOMInteractionManager::Instance().RequestDefaultCursor(true, false);
  return answer;
}

void HOMDialogElement::Update(float dt) {
  HOMOverlay::Update(dt);
  // The runner waits for the overlay's own animation. The close check also keeps a finished dialog
  // from requesting its close again each frame.
  if (IsAnimating() || !IsStarted() || IsCloseRequested() || IsClosed() || !runner_) return;
  runner_->SetPaused(paused_);
  runner_->Update(dt);
  if (RunnerFinished()) {
    RunEndActions();
    RequestClose();
  }
}

void HOMDialogElement::UpdateIdle() {
  paused_ = true;
  // A zero step with the pause flag set still passes through the base update and the finished
  // check.
  Update(0.0f);
  paused_ = false;
}

void HOMDialogElement::Close(const std::string& /*closeAnimation*/) {
  ShowLinkedItem(true, Link::kForget);
  // While actors remain, the base is not closed here: the runner is told to end, and a later
  // Update that finds it finished runs the end actions and requests the close.
  if (!runner_ || runner_->HasNoActors()) {
    HOMOverlay::Close(std::string());
    return;
  }
  runner_->End();
  const HOMGameState* state = HOMGameState::GetCurrent();
  if (!skipsEndActionsOnExit_ && state && state->GetInputBlock() == HOMGameState::InputBlock::kLeft) {
    RunEndActions();
    RequestClose();
  }
}

void HOMDialogElement::CloseNow() {
  ShowLinkedItem(true, Link::kForget);
  if (runner_) runner_->Stop();
  HOMOverlay::Close(std::string());
}

void HOMDialogElement::Render(const Vec2& origin, float scale) {
  if (runner_ && !rendersInUI_) runner_->Render(origin, scale);
}

void HOMDialogElement::RenderUI(const Vec2& origin, float scale) {
  if (runner_ && rendersInUI_) runner_->Render(origin, scale);
}

}  // namespace hom
