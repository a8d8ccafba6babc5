/*
 * Decides when a tutorial step may start and starts it, with the profile's keywords serving both
 * as the condition and as the memory of what has fired. CanTrigger only tests, while Fire writes
 * the keyword that WasTriggered reads back later. Without a keyword store nothing triggers, fires
 * or counts as triggered.
 */
#include "hom/tutorial/hom_tutorial_trigger.h"

#include <string>

#include "hom/popups/hom_overlay.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/save/hom_game_rms.h"
#include "hom/states/hom_cutscene_bars.h"
#include "hom/states/hom_game_state.h"
#include "tutorial/tutorial_data.h"

namespace hom {
namespace {

// Fire and WasTriggered must build the same text: a step named "intro" gives
// "intro_tutorial_triggered". Another suffix would make steps already fired in saved profiles
// count as new.
std::string TriggeredKeyword(const tutorial::TutorialInfo* info) { return info->name + "_tutorial_triggered"; }

// The step's own or trigger parameters switch the flag on.
bool HasSwitch(const tutorial::TutorialInfo* info, const std::string& name) {
  return info->params.GetBool(name, false) || info->triggerParams.GetBool(name, false);
}

}  // namespace

bool HOMTutorialTrigger::IsPending() const {
  return !IsComplete() && !HOMCutsceneBars::Instance().HasClients() && !HOMPopupManager::Instance().IsOverlayBusy();
}

// A null game state counts as complete, which also keeps IsPending false.
bool HOMTutorialTrigger::IsComplete() const { return !gameState_ || gameState_->GetTutorial(); }

bool HOMTutorialTrigger::CanTrigger(const tutorial::TutorialInfo* info) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  // A step without trigger data is refused here, before an empty condition reaches the keyword
  // test.
  if (info->triggerData.empty() || !store) return false;
  if (!store->TestKeywords(info->triggerData, HOMGameRMS::KeywordMatch::All, nullptr)) return false;
  const HOMPopupManager& popups = HOMPopupManager::Instance();
  if (HasSwitch(info, "nopopup") && (popups.visiblePopups > 0 || popups.runningOverlays > 0)) return false;
  return !HasSwitch(info, "nodialog") || !popups.FindPopup(std::string(), kOverlayDialog, nullptr);
}

bool HOMTutorialTrigger::Fire(const tutorial::TutorialInfo* info) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store || !gameState_) return false;
  store->SetKeywords(TriggeredKeyword(info), HOMGameRMS::KeywordStorage::Permanent, 0,
                     HOMGameRMS::KeywordNotify::Notify);
  gameState_->StartTutorial(info->name);
  return true;
}

bool HOMTutorialTrigger::WasTriggered(const tutorial::TutorialInfo* info) const {
  HOMGameRMS* store = HOMGameRMS::Instance();
  return store && store->TestKeywords(TriggeredKeyword(info), HOMGameRMS::KeywordMatch::All, nullptr);
}

}  // namespace hom
