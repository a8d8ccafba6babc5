#include "tutorial/tutorial_trigger.h"

#include <algorithm>

#include "core/hash_name.h"
#include "core/log.h"
#include "tutorial/tutorial_data.h"
#include "tutorial/tutorial_event.h"
#include "ui/fonts/font_manager.h"

namespace tutorial {

TutorialTrigger::TutorialTrigger() : TutorialTrigger(TutorialData::Instance()) {}

TutorialTrigger::TutorialTrigger(const TutorialData& data) : data_(data) {
  TutorialNotifiers::Instance().Get(TutorialNotice::kEventStarted).SetListenerEx(this, &OnEventStartedNotice, nullptr);
}

TutorialTrigger::~TutorialTrigger() {
  TutorialNotifiers::Instance().Get(TutorialNotice::kEventStarted).RemoveListener(this);
}

void TutorialTrigger::OnEventStartedNotice(Tutorial*, const TutorialInfo* info, void* listener, void*) {
  static_cast<TutorialTrigger*>(listener)->OnEventStarted(info);
}

void TutorialTrigger::CollectPending() {
  for (const TutorialInfo* info : data_.InFileOrder()) {
    if (!info->triggerData.empty() && !WasTriggered(info)) pending_.push_back(info);
  }
}

bool TutorialTrigger::RemovePending(const TutorialInfo* info) {
  auto found = std::find(pending_.begin(), pending_.end(), info);
  if (found == pending_.end()) return false;
  pending_.erase(found);
  return true;
}

bool TutorialTrigger::Update() {
  if (pending_.empty() || !IsPending()) return false;
  auto ready = std::find_if(pending_.begin(), pending_.end(), [this](const TutorialInfo* info) { return CanTrigger(info); });
  if (ready == pending_.end()) return false;
  const TutorialInfo* info = *ready;
  // Fire may start the step (whose notification comes back here) or change the list: the
  // record is looked up again afterwards.
  const ScopedRestore<const TutorialInfo*> firing(&firing_, info);
  if (!Fire(info)) return false;
  RemovePending(info);
  return true;
}

void TutorialTrigger::OnEventStarted(const TutorialInfo* info) {
  if (info == firing_ || !RemovePending(info)) return;
  LOG_WARNING("Tutorial event '" << info->name << "' is being called outside of its trigger");
}

void TutorialTrigger::RenderDebug() const {
  FontManager& fonts = FontManager::Instance();
  fonts.Print(Vec2(0.1f, 0.6f), "TUTORIAL TRIGGER is active with");
  fonts.Print(Vec2(0.1f, 0.65f), "    %d remaining triggers", static_cast<int>(pending_.size()));
}

}  // namespace tutorial
