#pragma once

#include <functional>
#include <string>

namespace hom {

class HOMRoom;

// What the keyword store calls in framework parts built over it. Each part fills its own slot at
// start-up (the scene actions the complex logic, the action triggers the fresh check and the
// "keyword" event, the game state the current room and the autosave level); the run reset
// empties them all. An empty slot answers false, null or autosave level 1, and does nothing.
// Main thread only.
struct KeywordHooks {
  // Evaluates a complex-logic expression (the text after "%c:") in the given room.
  std::function<bool(const std::string& expression, HOMRoom* room)> evaluateComplexLogic;
  // The current game state's room, or null.
  std::function<HOMRoom*()> currentRoom;
  // Marks the action triggers for a fresh check.
  std::function<void()> markTriggersForCheck;
  // Queues the action-trigger event "keyword" with the changed text as its name.
  std::function<void(const std::string& text)> fireKeywordEvent;
  // The process's autosave level; 5 saves the store after every keyword change.
  std::function<int()> autosaveLevel;

  // The process's slots.
  static KeywordHooks& Instance();
  // Empties every slot.
  static void Reset();

  bool EvaluateComplexLogic(const std::string& expression, HOMRoom* room) const;
  HOMRoom* CurrentRoom() const;
  void MarkTriggersForCheck() const;
  void FireKeywordEvent(const std::string& text) const;
  int AutosaveLevel() const;
};

}  // namespace hom
