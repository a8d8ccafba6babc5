/*
 * Carries one step through its states: Start marks it started, Update tests the start conditions
 * and calls Trigger, and later updates wait for the end conditions or a closed message. The event
 * only marks itself done; its tutorial reads that flag and moves on. Tests and actions are looked
 * up by name in process-wide sets, and listeners hear of each start and firing. The factory
 * supplies events by type and registers the built-in kinds on first use.
 */
#include "tutorial/tutorial_event.h"

#include "tutorial/tutorial.h"
#include "tutorial/tutorial_conditions.h"
#include "tutorial/tutorial_data.h"
#include "ui/fonts/font_manager.h"

namespace tutorial {

namespace {

// Below this a poll interval means: test every frame.
constexpr float kMinPollInterval = 0.000001f;
constexpr float kDebugLeft = 0.1f;
constexpr float kDebugTop = 0.6f;
constexpr float kDebugLineStep = 0.05f;

std::unique_ptr<TutorialNotifiers>& NotifiersSlot() {
  static std::unique_ptr<TutorialNotifiers> slot;
  return slot;
}

// A timer for an interval: idle at 0 without one; else its first run per the remaining time.
math::Counter IntervalTimer(float interval, float firstRemaining) {
  return interval > 0.0f ? math::Counter(interval, firstRemaining) : math::Counter(0.0f, 0.0f);
}

}  // namespace

TutorialNotifiers& TutorialNotifiers::Instance() {
  std::unique_ptr<TutorialNotifiers>& slot = NotifiersSlot();
  if (!slot) slot.reset(new TutorialNotifiers());
  return *slot;
}

void TutorialNotifiers::ResetInstance() { NotifiersSlot().reset(); }

TutorialEvent::TutorialEvent(Tutorial* tutorial, const TutorialInfo* info)
    : tutorial_(tutorial),
      info_(info),
      // Remaining -1: the first test of the start conditions happens at once.
      pollTimer_(IntervalTimer(info->pollInterval, -1.0f)),
      repeatTimer_(IntervalTimer(info->repeatInterval, info->repeatInterval)) {}

bool TutorialEvent::AllPass(bool ends, bool fallback) {
  const TutorialConditionSet& tests = TutorialConditionSet::Instance();
  for (const TutorialInfo::Condition& condition : ends ? info_->endConditions : info_->conditions) {
    if (!tests.Test(condition.data, condition.type, this, fallback)) return false;
  }
  return true;
}

bool TutorialEvent::CheckConditions() { return info_->conditions.empty() || AllPass(false, true); }

// The test for an empty list matters: AllPass returns true for one, which would end a fired event
// on its next update.
bool TutorialEvent::CheckEndConditions() { return !info_->endConditions.empty() && AllPass(true, false); }

void TutorialEvent::Update(float dt) {
  if (!started_) return;
  if (triggered_) {
    if (CheckEndConditions()) done_ = true;
    return;
  }
  // Holding affects only an unfired event, since a fired one has already returned above.
  if (IsHeld()) return;
  // The update that runs the timer out does not test yet. With interval 0.5 and dt 0.2, a failed
  // test is followed by three updates of waiting, and the fourth tests again.
  if (!pollTimer_.IsDone() && info_->pollInterval >= kMinPollInterval) {
    pollTimer_.Update(dt);
    return;
  }
  if (CheckConditions()) {
    Trigger();
    return;
  }
  if (Repeat(dt)) return;
  pollTimer_.remaining = pollTimer_.duration;
}

bool TutorialEvent::Repeat(float dt) {
  if (info_->repeatInterval <= 0.0f) return false;
  repeatTimer_.Update(dt);
  if (!repeatTimer_.IsDone()) return false;
  if (!info_->repeatStep.empty()) {
    // The pending name makes Tutorial::Update pass over the record's next; the step ends without
    // having fired.
    tutorial_->SetPendingName(info_->repeatStep);
    done_ = true;
    return true;
  }
  repeatTimer_.remaining = repeatTimer_.duration;
  // A listener may stop the tutorial in this call. Update still writes pollTimer_ afterwards,
  // which works because the dropped event lives until the next Tutorial::Update.
  Start();
  return false;
}

void TutorialEvent::Start() {
  started_ = true;
  triggered_ = false;
  TutorialNotifiers::Instance().Notify(TutorialNotice::kEventStarted, tutorial_, info_);
}

void TutorialEvent::Trigger() {
  // Set before the action runs, so an update reached from within the action cannot fire the step
  // twice.
  triggered_ = true;
  if (!info_->actionType.empty() && !info_->actionData.empty()) {
    TutorialActionSet::Instance().Run(info_->actionType, info_->actionData, info_->actionTarget, this);
  }
  TutorialNotifiers::Instance().Notify(TutorialNotice::kEventTriggered, tutorial_, info_);
}

void TutorialEvent::Render(const Vec2&, float) {}

void TutorialEvent::RenderOver(const Vec2&, float) {}

void TutorialEvent::RenderDebug(const Vec2&, float) {
  FontManager& fonts = FontManager::Instance();
  float y = kDebugTop;
  // Returns the current position, then moves down: the five fixed lines sit at 0.6 to 0.8, the two
  // repeat lines at 0.85 and 0.9.
  auto line = [&y]() {
    const Vec2 position(kDebugLeft, y);
    y += kDebugLineStep;
    return position;
  };
  fonts.Print(line(), "TUTORIAL: %s", info_->name.c_str());
  fonts.Print(line(), " - Has started:      %d", started_ ? 1 : 0);
  fonts.Print(line(), " - Has triggered:    %d", triggered_ ? 1 : 0);
  fonts.Print(line(), " - Is done:          %d", done_ ? 1 : 0);
  fonts.Print(line(), " - Next:             %s", info_->next.c_str());
  if (info_->repeatInterval > 0.0f) {
    fonts.Print(line(), " - Repeat: %s", info_->repeatStep.c_str());
    fonts.Print(line(), " - Repeating in: %d%%", static_cast<int>(repeatTimer_.GetProgress() * 100.0f));
  }
}

void TutorialEvent::ShowMessage(const std::string&) {}

void TutorialEvent::UpdateWithMessage(float dt) {
  const bool wasStarted = started_;
  const bool wasTriggered = triggered_;
  TutorialEvent::Update(dt);
  if (started_ != wasStarted || triggered_ != wasTriggered) return;
  if (done_ || !triggered_ || !messageShown_) return;
  // A message may open some frames after ShowMessage, so "not open" counts as closed only once it
  // was seen open. If it opens two updates after firing and closes at the tenth, the step is done
  // at the tenth.
  if (!messageSeenOpen_) {
    messageSeenOpen_ = IsMessageOpen();
  } else if (!IsMessageOpen()) {
    done_ = true;
  }
}

void TutorialEvent::TriggerWithMessage() {
  TutorialEvent::Trigger();
  ShowMessage(info_->message);
  // A kind that uses this must also override IsMessageOpen; the base answers false, so the message
  // would never end the step.
  messageShown_ = true;
}

// Gives access without registering anything, so ResetInstance can empty the factory without
// loading the tutorial data.
TutorialEventFactory& TutorialEventFactory::Storage() {
  static TutorialEventFactory factory;
  return factory;
}

TutorialEventFactory& TutorialEventFactory::Instance() {
  TutorialEventFactory& factory = Storage();
  if (!factory.defaultsRegistered_) {
    // Set before registering, so a call to Instance during registration does not start it again.
    factory.defaultsRegistered_ = true;
    RegisterDefaultEvents(factory);
  }
  return factory;
}

void TutorialEventFactory::ResetInstance() {
  TutorialEventFactory& factory = Storage();
  factory.Clear();
  factory.defaultsRegistered_ = false;
}

std::unique_ptr<TutorialEvent> TutorialEventFactory::CreateEvent(Tutorial* tutorial, const TutorialInfo* info) const {
  return std::unique_ptr<TutorialEvent>(Create(info->type, tutorial, info));
}

}  // namespace tutorial
