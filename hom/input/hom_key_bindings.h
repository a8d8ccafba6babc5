#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace hom {

// The modifier keys of a binding, combined with |. A binding fires only for exactly its
// modifiers: one without Shift does not fire while Shift is down.
enum KeyModifier : unsigned {
  kNoModifiers = 0,
  kCtrl = 1,
  kShift = 2,
  kAlt = 4,
};

// The keyboard shortcuts of the hidden-object game state, developer keys among them: a key
// code (as the keyboard listener reports it) with an exact set of modifiers, for every game
// state or for the one named, bound to a callback. The game state registers its bindings and
// hands every key press to OnKey. Main thread only.
class HOMKeyBindings {
 public:
  using Callback = void (*)(void* userData, int value);

  // Built on first use.
  static HOMKeyBindings& Instance();

  // The first binding of the key with exactly these modifiers whose state name is empty or
  // names the state (ignoring case); -1 when there is none.
  int Find(int key, unsigned modifiers, const std::string& stateName) const;
  // Replaces the callback, user data and value of the binding with the same key, modifiers and
  // state name (ignoring case), or appends a binding. An empty state name binds in every state.
  void Register(int key, Callback callback, unsigned modifiers, const std::string& stateName, void* userData,
                int value);
  // Deletes the binding with the same key, modifiers and state name, if there is one.
  void Unregister(int key, unsigned modifiers, const std::string& stateName);
  // Calls the callback of the binding the key finds with the modifiers held now, in the game
  // flow's current state (none: only the bindings of every state).
  void OnKey(int key);

  size_t GetCount() const { return bindings_.size(); }
  // The callback of the binding at the index Find answered.
  Callback GetCallback(int index) const { return bindings_.at(static_cast<size_t>(index)).callback; }
  // Deletes every binding; from the system options' shutdown.
  void Reset() { bindings_.clear(); }

 private:
  struct Binding {
    int key;
    unsigned modifiers;
    std::string stateName;
    Callback callback;
    void* userData;
    int value;
  };

  // Whether a binding for every state also matches a state name.
  enum class StateMatch { kExact, kOrEveryState };

  // The first binding of the key with exactly these modifiers and the state name; -1 when none.
  int IndexOf(int key, unsigned modifiers, const std::string& stateName, StateMatch match) const;

  std::vector<Binding> bindings_;
};

}  // namespace hom
