/*
 * Stores functions under names and calls them for tutorial steps: a condition test answers yes or
 * no, an action just runs. Both sets share one registry template, whose Find returns a pointer
 * into the stored entry. Test turns a failed lookup into the caller's fallback, while Run does
 * nothing. The condition set fills itself with its own tests on first use; the action set starts
 * empty.
 */
#include "tutorial/tutorial_conditions.h"

#include <strings.h>

#include <memory>
#include <utility>

#include "app/flow/game_flow_manager.h"
#include "app/screens/ui_popup.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace tutorial {

template <typename Function>
void TutorialRegistry<Function>::Register(const std::string& name, Function function, RegisterMode mode) {
  if (name.empty()) return;
  if (Entry* entry = entries_.Find(name)) {
    // Only the function changes; the entry keeps its first spelling of the name. Replacing with an
    // empty function switches the name off: Find then returns null, yet the name stays taken for a
    // later kKeep.
    if (mode == RegisterMode::kReplace) entry->function = std::move(function);
    return;
  }
  entries_.Insert(name, std::make_unique<Entry>(Entry{name, std::move(function)}));
}

template <typename Function>
const Function* TutorialRegistry<Function>::Find(const std::string& name) const {
  if (name.empty()) return nullptr;
  const Entry* entry = entries_.Find(name);
  return entry && entry->function ? &entry->function : nullptr;
}

// Register and Find are defined in this source file, so a registry of another function type needs
// its own instantiation here to link.
template class TutorialRegistry<TutorialConditionTester::TestFunction>;
template class TutorialRegistry<TutorialActionHandler::ActionFunction>;

namespace {

bool IsPopupOpen(const std::string& name, TutorialEvent*) {
  using gameflow::UIPopupManager;
  const gameflow::UIPopup* popup =
      UIPopupManager::Instance().GetPopup(name, gameflow::PopupOrder::kKeep, gameflow::MissingPopup::kCreate);
  // A popup that is still moving counts as open, so "popup_close" holds only after its closing
  // movement has ended.
  return popup && popup->GetPanel() && (popup->IsVisible() || popup->IsAnimating());
}

bool IsPanelVisible(const std::string& name, TutorialEvent*) {
  const ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(name);
  return panel && panel->IsVisible();
}

bool IsGameState(const std::string& name, TutorialEvent*) {
  const gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  const gameflow::ScreenTransitions* transitions = flow.GetTransitions();
  // During a transition the answer is false for every name, the current state's included.
  if (transitions && transitions->IsRunning()) return false;
  return strcasecmp(flow.GetCurrentStateName().c_str(), name.c_str()) == 0;
}

}  // namespace

TutorialConditionSet& TutorialConditionSet::Instance() {
  static TutorialConditionSet* set = [] {
    static TutorialConditionSet instance;
    instance.RegisterFrameworkTests();
    return &instance;
  }();
  return *set;
}

bool TutorialConditionSet::Test(const std::string& data, const std::string& type, TutorialEvent* event,
                                bool fallback) const {
  if (data.empty()) return fallback;
  const TutorialConditionTester::TestFunction* found = Find(type);
  if (!found) return fallback;
  // A copy: the test may register again under its own name.
  const TutorialConditionTester::TestFunction test = *found;
  return test(data, event);
}

void TutorialConditionSet::RegisterFrameworkTests() {
  Register("popup_open", &IsPopupOpen, RegisterMode::kKeep);
  Register("popup_close", [](const std::string& name, TutorialEvent* event) { return !IsPopupOpen(name, event); },
           RegisterMode::kKeep);
  Register("panel_visible", &IsPanelVisible, RegisterMode::kKeep);
  Register("panel_hidden", [](const std::string& name, TutorialEvent* event) { return !IsPanelVisible(name, event); },
           RegisterMode::kKeep);
  Register("gamestate", &IsGameState, RegisterMode::kKeep);
}

void TutorialConditionSet::Reset() {
  // Clearing must come first: registration uses kKeep, so a replaced "popup_open" would otherwise
  // survive the reset.
  Clear();
  RegisterFrameworkTests();
}

TutorialActionSet& TutorialActionSet::Instance() {
  static TutorialActionSet set;
  return set;
}

void TutorialActionSet::Run(const std::string& type, const std::string& data, const std::string& target,
                            TutorialEvent* event) const {
  const TutorialActionHandler::ActionFunction* found = Find(type);
  if (!found) return;
  // A copy: the action may register again under its own name.
  const TutorialActionHandler::ActionFunction action = *found;
  action(data, target, event);
}

}  // namespace tutorial
