/*
 * Runs a chain of steps by holding one current event: Start makes the first, Update drives it each
 * frame, and GoToNext replaces it until Stop. Calls into the event, the hooks and the notifiers
 * can come back into this object, so a saved raw pointer is compared with event_ afterwards. The
 * comparison works because a dropped event stays allocated in retired_, so a new event cannot get
 * its address meanwhile.
 */
#include "tutorial/tutorial.h"

#include <utility>

#include "core/log.h"

#include "tutorial/tutorial_data.h"
#include "tutorial/tutorial_event.h"

namespace tutorial {

Tutorial::Tutorial() : Tutorial(TutorialData::Instance()) {}

Tutorial::Tutorial(const TutorialData& data) : data_(data) {}

Tutorial::~Tutorial() = default;

void Tutorial::ClearEvent() { RetireEvent(); }

void Tutorial::RetireEvent() {
  if (event_) retired_.push_back(std::move(event_));
}

void Tutorial::SetLevel(int level, ui::UnlockNotice notice) const {
  if (data_.HasUILevel()) ui::UILevelGate::Instance().SetLevel(level, notice);
}

const TutorialInfo* Tutorial::RunningInfo() const { return event_ ? event_->GetInfo() : nullptr; }

// Needs a current event; each caller here makes sure of one. A held event stays current but
// unstarted, and Update tries it again.
void Tutorial::StartEvent() {
  TutorialEvent* event = event_.get();
  if (event->IsHeld()) return;
  event->Start();
  // A listener of the event-started notification may have stopped the chain.
  if (event_.get() != event) return;
  ApplyUILevel();
  OnEventStarted(event);
}

void Tutorial::Start(const std::string& name) {
  ClearEvent();
  pendingName_.clear();
  // A first step with uiLevel 2 thus sets the gate twice: to 0 silently here, then to 2 with
  // notification in ApplyUILevel.
  SetLevel(0, ui::UnlockNotice::kSilent);
  const TutorialInfo* info = name.empty() ? data_.First() : data_.Find(name);
  if (!info) {
    if (!name.empty()) LOG_BADDATA("No tutorial step '" << name << "': no tutorial started");
    return;
  }
  TutorialNotifiers::Instance().Notify(TutorialNotice::kStarted, this, info);
  event_ = TutorialEventFactory::Instance().CreateEvent(this, info);
  if (!event_) {
    Stop();
    return;
  }
  StartEvent();
}

void Tutorial::GoToNext() {
  if (stopped_) return;
  if (abortRequested_) {
    Abort();
    return;
  }
  if (pendingName_.empty()) {
    Stop();
    return;
  }
  const std::string name = std::move(pendingName_);
  // A moved-from string has unspecified content; anything left in it would override the new step's
  // own next in Update.
  pendingName_.clear();
  if (event_) {
    // End is called here even for a done event, whereas Stop calls it only for one that is not
    // done.
    event_->End();
    RetireEvent();
  }
  if (const TutorialInfo* info = data_.Find(name)) event_ = TutorialEventFactory::Instance().CreateEvent(this, info);
  if (!event_) {
    Stop();
    return;
  }
  StartEvent();
}

void Tutorial::Stop() {
  SetLevel(-1, ui::UnlockNotice::kSilent);
  if (event_) {
    if (!event_->IsDone()) event_->End();
    RetireEvent();
  }
  pendingName_.clear();
  stopped_ = true;
  TutorialNotifiers::Instance().Notify(TutorialNotice::kStopped, this, nullptr);
}

void Tutorial::Update(float dt) {
  retired_.clear();
  if (!event_ || disabled_) return;
  TutorialEvent* event = event_.get();
  if (!event->IsStarted() && !event->IsHeld()) StartEvent();
  // The event must still be current after each call that may reach a listener or an action.
  if (event_.get() != event) return;
  event->Update(dt);
  if (event_.get() != event || !event->IsDone()) return;
  OnEventDone(event);
  if (event_.get() != event) return;
  // A name set by a repeat or in OnEventDone wins: with next "B" and pending "A" the chain goes to
  // A. GoToNext looks at the pending name alone, so without this copy the chain would stop.
  if (pendingName_.empty()) pendingName_ = event->GetInfo()->next;
  GoToNext();
}

void Tutorial::ApplyUILevel() {
  const TutorialInfo* info = RunningInfo();
  if (info && info->uiLevel >= 0) SetLevel(info->uiLevel, ui::UnlockNotice::kNotify);
}

void Tutorial::Render(const Vec2& origin, float scale) {
  if (event_) event_->Render(origin, scale);
}

void Tutorial::RenderOver(const Vec2& origin, float scale) {
  if (event_) event_->RenderOver(origin, scale);
}

void Tutorial::RenderDebug(const Vec2& origin, float scale) {
  if (event_) event_->RenderDebug(origin, scale);
}

bool Tutorial::StepSwitch(bool TutorialInfo::*flag) const {
  const TutorialInfo* info = RunningInfo();
  return !disabled_ && info && info->*flag;
}

bool Tutorial::IsGamePaused() const { return StepSwitch(&TutorialInfo::pauseGame); }

bool Tutorial::IsGameDisabled() const { return StepSwitch(&TutorialInfo::disableGame); }

bool Tutorial::IsUIDisabled() const { return StepSwitch(&TutorialInfo::disableUI); }

bool Tutorial::IsNavigationBlocked() const { return StepSwitch(&TutorialInfo::blockNavigation); }

bool Tutorial::IsItemAllowed(const std::string& item) const {
  const TutorialInfo* info = RunningInfo();
  if (disabled_ || !info) return true;
  // With white list a, b and black list b, only a passes: b is on both lists, c on neither.
  return info->IsWhiteListed(item) && !info->IsBlackListed(item);
}

}  // namespace tutorial
