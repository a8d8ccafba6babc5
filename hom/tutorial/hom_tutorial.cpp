/*
 * Adds the game's own rules to the generic tutorial: when steps must wait, an effect drawn with
 * them, and a record of progress. The base class moves through the chain, and the overrides here
 * wrap its calls. Whether more steps may come is asked of the game state's trigger, and this
 * decides what is recorded when a chain stops. The static current_ points to the tutorial made
 * last and serves the logic hooks.
 */
#include "hom/tutorial/hom_tutorial.h"

#include "hom/actions/hom_action_complexlogic.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/states/hom_game_state.h"
#include "hom/transitions/hom_transition_manager.h"
#include "hom/tutorial/hom_tutorial_progress.h"
#include "hom/tutorial/hom_tutorial_trigger.h"
#include "tutorial/tutorial_data.h"
#include "tutorial/tutorial_event.h"

namespace hom {

HOMTutorial::HOMTutorial(HOMGameState* gameState) : gameState_(gameState) { current_ = this; }

HOMTutorial::HOMTutorial(HOMGameState* gameState, const tutorial::TutorialData& data)
    : tutorial::Tutorial(data), gameState_(gameState) {
  current_ = this;
}

HOMTutorial::~HOMTutorial() {
  effect_.reset();
  // If a second tutorial was made while this one lived, current_ already points to that one and
  // must stay.
  if (current_ == this) current_ = nullptr;
}

// The hooks capture nothing and read current_ when called, so one installation serves tutorials
// made and destroyed later.
void HOMTutorial::InstallComplexLogicHooks() {
  ComplexLogicHooks& hooks = ComplexLogicHooks::Instance();
  hooks.hasTutorial = [] { return current_ != nullptr; };
  hooks.tutorialEventName = [] {
    const tutorial::TutorialEvent* event = current_ ? current_->GetEvent() : nullptr;
    const tutorial::TutorialInfo* info = event ? event->GetInfo() : nullptr;
    return info ? info->name : std::string();
  };
}

void HOMTutorial::Start(const std::string& name) {
  tutorial::Tutorial::Start(name);
  // An effect made by an earlier start is kept and not initialised again.
  if (IsStopped() || effect_) return;
  effect_ = CreateEffect();
  if (effect_) effect_->Init();
}

void HOMTutorial::GoToNext() {
  if (IsStopped()) return;
  tutorial::Tutorial::GoToNext();
  if (!IsStopped()) {
    // Recorded after the base has moved on, so that GetEvent gives the new step.
    RecordProgress(Progress::kRunning);
  } else {
    // An ended chain stays on record while the trigger may still start steps.
    RecordProgress(TriggerPending() ? Progress::kRunning : Progress::kEnded);
  }
}

void HOMTutorial::Update(float dt) {
  const HOMPopupManager& popups = HOMPopupManager::Instance();
  // Holds the steps and the effect alike. The time that passes meanwhile is dropped, not made up
  // later.
  if ((gameState_ && gameState_->IsChangePending()) || popups.IsAnimating() ||
      HOMItemTransitionManager::Instance().HasActive()) {
    return;
  }
  if (effect_) {
    const bool moves = effect_->PausesGame() || effect_->UpdatesDuringOverlayAnimation() || !popups.anyOverlayAnimating;
    // A held effect is still updated, but with zero time. With an overlay animating, an effect
    // that neither pauses the game nor updates during overlays gets 0 while the base below gets
    // the full dt.
    effect_->Update(dt > 0.0f && moves ? dt : 0.0f);
  }
  tutorial::Tutorial::Update(dt);
}

void HOMTutorial::SetStopped() {
  // Cleared first, so that a check for pending steps made while the base stops finds none.
  ClearTriggerPending();
  tutorial::Tutorial::SetStopped();
}

void HOMTutorial::Abort() {
  ClearTriggerPending();
  Stop();
}

void HOMTutorial::Render(const Vec2& origin, float scale) {
  // Drawn first, so the tutorial's own drawing lies over the effect.
  if (effect_) effect_->Render(origin, scale);
  tutorial::Tutorial::Render(origin, scale);
}

bool HOMTutorial::IsGamePaused() const {
  return (effect_ && effect_->PausesGame()) || tutorial::Tutorial::IsGamePaused();
}

void HOMTutorial::OnEventDone(tutorial::TutorialEvent* /*event*/) {
  if (effect_ && effect_->IsShowing()) effect_->FadeOut();
}

bool HOMTutorial::IsItemAllowed(const std::string& item) const {
  const tutorial::TutorialEvent* event = GetEvent();
  const tutorial::TutorialInfo* info = event ? event->GetInfo() : nullptr;
  if (item.empty() || !info) return true;
  // A white list that is not empty decides alone: an item on both lists is allowed. The black list
  // counts only without one.
  if (!info->whiteList.empty()) return info->IsWhiteListed(item);
  return !info->IsBlackListed(item);
}

bool HOMTutorial::TriggerPending() const {
  const HOMTutorialTrigger* trigger = gameState_ ? gameState_->GetTutorialTrigger() : nullptr;
  return trigger && !trigger->GetPending().empty();
}

void HOMTutorial::ClearTriggerPending() const {
  if (HOMTutorialTrigger* trigger = gameState_ ? gameState_->GetTutorialTrigger() : nullptr) trigger->ClearPending();
}

void HOMTutorial::RecordProgress(Progress progress) const {
  HOMTutorialProgress& store = HOMTutorialProgress::Instance();
  if (progress == Progress::kEnded || !gameState_) {
    // Blank names and an idle trigger stand for no running chain. Without a game state there is no
    // name to record under, so that case is stored the same way.
    store.Record(std::string(), std::string(), HOMTutorialProgress::Trigger::kIdle);
    return;
  }
  const tutorial::TutorialEvent* event = GetEvent();
  // With no current step the step name is empty, and only the pending trigger tells that the chain
  // may go on.
  store.Record(gameState_->GetName(), event ? event->GetInfo()->name : std::string(),
               TriggerPending() ? HOMTutorialProgress::Trigger::kPending : HOMTutorialProgress::Trigger::kIdle);
}

}  // namespace hom
