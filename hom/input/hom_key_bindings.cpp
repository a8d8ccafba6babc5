/*
 * Keeps the shortcuts in a list in the order they were registered and runs the first one that fits
 * a key press. IndexOf does the searching for all the other methods: key presses also accept
 * bindings with an empty state name, while registering and deleting want the same state name.
 */
#include "hom/input/hom_key_bindings.h"

#include <strings.h>

#include "app/flow/game_flow_manager.h"
#include "app/flow/game_state.h"
#include "ui/input/keyboard_manager.h"

namespace hom {
namespace {

bool SameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

unsigned ModifiersHeld() {
  // Each key held adds its own bit, so Ctrl with Shift gives 1 | 2 = 3, which a binding must equal
  // as a whole.
  return (input::IsCtrlDown() ? kCtrl : 0u) | (input::IsShiftDown() ? kShift : 0u) |
         (input::IsAltDown() ? kAlt : 0u);
}

std::string CurrentStateName() {
  const gameflow::GameState* state = gameflow::GameFlowManager::Instance().GetCurrentState();
  return state ? state->GetName() : std::string();
}

}  // namespace

HOMKeyBindings& HOMKeyBindings::Instance() {
  static HOMKeyBindings bindings;
  return bindings;
}

int HOMKeyBindings::Find(int key, unsigned modifiers, const std::string& stateName) const {
  return IndexOf(key, modifiers, stateName, StateMatch::kOrEveryState);
}

int HOMKeyBindings::IndexOf(int key, unsigned modifiers, const std::string& stateName, StateMatch match) const {
  for (size_t i = 0; i < bindings_.size(); ++i) {
    const Binding& binding = bindings_[i];
    if (binding.key != key || binding.modifiers != modifiers) continue;
    const bool everyState = match == StateMatch::kOrEveryState && binding.stateName.empty();
    // The earliest match wins, not the most specific one: a binding for every state registered
    // before one for the named state hides it.
    if (everyState || SameName(binding.stateName, stateName)) return static_cast<int>(i);
  }
  return -1;
}

void HOMKeyBindings::Register(int key, Callback callback, unsigned modifiers, const std::string& stateName,
                              void* userData, int value) {
  // Matched exactly, unlike Find: a binding for one state must not overwrite the binding of the
  // same key for every state.
  const int index = IndexOf(key, modifiers, stateName, StateMatch::kExact);
  if (index < 0) {
    bindings_.push_back(Binding{key, modifiers, stateName, callback, userData, value});
    return;
  }
  // Overwriting in place keeps the binding's rank in the search order.
  Binding& binding = bindings_[index];
  binding.callback = callback;
  binding.userData = userData;
  binding.value = value;
}

void HOMKeyBindings::Unregister(int key, unsigned modifiers, const std::string& stateName) {
  const int index = IndexOf(key, modifiers, stateName, StateMatch::kExact);
  // Later bindings move down by one, so an index from Find does not outlast this call.
  if (index >= 0) bindings_.erase(bindings_.begin() + index);
}

void HOMKeyBindings::OnKey(int key) {
  const int index = Find(key, ModifiersHeld(), CurrentStateName());
  if (index < 0) return;
  const Binding& binding = bindings_[index];
  // The binding is not touched after the call, so a callback may change the list. A null callback
  // still uses up the key, as no later binding is tried.
  if (binding.callback) binding.callback(binding.userData, binding.value);
}

}  // namespace hom
