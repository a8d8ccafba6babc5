#pragma once

#include <functional>
#include <string>

#include "core/named_set.h"

// The registries a tutorial step names its condition tests and its action from: process-wide,
// names compared without case. The tutorial registers five tests of its own (popups, panels,
// the game state); the hidden-object framework adds its tests and its action at start-up. Main
// thread only.
namespace tutorial {

class TutorialEvent;

// What Register does with a name that is taken: keeps the registered function, or replaces it.
enum class RegisterMode { kKeep, kReplace };

// Functions by name, in an owning, case-insensitive named set.
template <typename Function>
class TutorialRegistry {
 public:
  struct Entry {
    std::string name;
    Function function;
  };

  // Nothing for an empty name; a taken name keeps its function unless mode is kReplace.
  void Register(const std::string& name, Function function, RegisterMode mode);
  // The function of that name; null for an empty or unknown name or an empty function.
  const Function* Find(const std::string& name) const;
  size_t Count() const { return entries_.Count(); }

 protected:
  void Clear() { entries_.Clear(); }

 private:
  num::NamedSet<Entry> entries_;
};

struct TutorialConditionTester {
  // The test of a condition's data for the asking event.
  using TestFunction = std::function<bool(const std::string& data, TutorialEvent* event)>;
  using CONDITION_TEST = TutorialRegistry<TestFunction>::Entry;
};

struct TutorialActionHandler {
  // A step's action: its data and target, and the event that fired it.
  using ActionFunction = std::function<void(const std::string& data, const std::string& target, TutorialEvent* event)>;
  using TUTORIAL_ACTION = TutorialRegistry<ActionFunction>::Entry;
};

extern template class TutorialRegistry<TutorialConditionTester::TestFunction>;
extern template class TutorialRegistry<TutorialActionHandler::ActionFunction>;

// The condition tests. The framework's five:
//   "popup_open"    the popup of that name (loaded from "ui/<name>.ui" when not loaded yet) has a
//                   panel that is visible or still has movers running;
//   "popup_close"   the opposite; a popup or panel that cannot be found counts as closed;
//   "panel_visible" the UI manager has a visible top-level panel of that name;
//   "panel_hidden"  it has none, or not a visible one;
//   "gamestate"     no screen transition runs and the current game state has that name (case
//                   ignored).
class TutorialConditionSet : public TutorialRegistry<TutorialConditionTester::TestFunction> {
 public:
  // Built on first use with the framework's tests.
  static TutorialConditionSet& Instance();

  // The fallback for empty data, an empty type or a type nobody registered (start conditions
  // pass true, end conditions false); else the test's answer.
  bool Test(const std::string& data, const std::string& type, TutorialEvent* event, bool fallback) const;
  // Adds each framework test whose name is free.
  void RegisterFrameworkTests();
  // Back to the framework's tests alone: what a run added goes.
  void Reset();
};

// The tutorial actions; empty until the framework registers its own.
class TutorialActionSet : public TutorialRegistry<TutorialActionHandler::ActionFunction> {
 public:
  static TutorialActionSet& Instance();

  // Runs the action of that type with the data and target; nothing for an empty or unknown type.
  void Run(const std::string& type, const std::string& data, const std::string& target, TutorialEvent* event) const;
  void Reset() { Clear(); }
};

}  // namespace tutorial
