/*
 * Runs the life shared by the effect kinds: the starting sounds, following an owner or the mouse,
 * the countdown and the stop. Each Update first places the effect and then runs the timer; once
 * that drops below zero it calls Stop, whose OnStop plays the closing sound, and marks the effect
 * finished for its owner to delete.
 */
#include "hom/effects/hom_effect.h"

#include "hom/audio/hom_audio_manager.h"
#include "hom/data/room_presentation_data.h"
#include "hom/items/hom_item.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace hom {

HOMEffect::HOMEffect(const EffectInfo* record) : record_(record) {}

HOMEffect::~HOMEffect() = default;

void HOMEffect::AdoptRecord(std::unique_ptr<EffectInfo> record) {
  ownedRecord_ = std::move(record);
  record_ = ownedRecord_.get();
}

void HOMEffect::Start() {
  HOMAudioManager& audio = HOMAudioManager::Instance();
  audio.PlayEffectSound(record_, kSoundOnActivate);
  if (HasActiveLoop()) audio.PlayEffectSound(record_, kSoundActiveLoop);
}

void HOMEffect::Stop() {
  if (stopped_) return;
  stopped_ = true;
  OnStop();
}

void HOMEffect::OnStop() { HOMAudioManager::Instance().PlayEffectSound(record_, kSoundOnDeactivate); }

void HOMEffect::RestartTimer() { timer_.remaining = timer_.duration; }

void HOMEffect::Restart() { RestartTimer(); }

void HOMEffect::Expire() { timer_.remaining = -1.0f; }

void HOMEffect::Kill() { Expire(); }

void HOMEffect::Update(float deltaTime) {
  if (ownerItem_.IsExpired()) {
    // The item it was about died: the effect ends the way its kind ends early.
    ownerItem_ = nullptr;
    Expire();
  }
  ui::UIWidget* widget = ownerWidget_.Get();
  // A live widget wins over the item, and either wins over the mouse. The mouse moves only the
  // position and leaves the size as it was.
  if (followOwner_ && widget) {
    Place(widget->GetAbsolutePos(), widget->GetSize());
  } else if (followOwner_ && ownerItem_) {
    ownerItem_->GetRect(&position_, &size_);
  } else if (followMouse_) {
    position_ = ui::UIManager::Instance().GetMousePosition();
  }
  // An endless effect has been placed by now but does not reach the timer test, so something other
  // than its timer has to finish it.
  if (IsEndless()) return;
  timer_.Update(deltaTime);
  if (timer_.remaining < 0.0f) {
    Stop();
    finished_ = true;
  }
}

void HOMEffect::Render(Vec2, float) {}

}  // namespace hom
