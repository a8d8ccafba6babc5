/*
 * Wraps each slot in a test for emptiness, since calling an empty std::function throws, and
 * supplies the default answer instead.
 */
#include "hom/save/keyword_hooks.h"

namespace hom {

KeywordHooks& KeywordHooks::Instance() {
  static KeywordHooks hooks;
  return hooks;
}

// Assigns over the static object rather than replacing it, so references obtained from Instance()
// stay valid and see empty slots.
void KeywordHooks::Reset() { Instance() = KeywordHooks(); }

bool KeywordHooks::EvaluateComplexLogic(const std::string& expression, HOMRoom* room) const {
  return evaluateComplexLogic ? evaluateComplexLogic(expression, room) : false;
}

HOMRoom* KeywordHooks::CurrentRoom() const { return currentRoom ? currentRoom() : nullptr; }

void KeywordHooks::MarkTriggersForCheck() const {
  if (markTriggersForCheck) markTriggersForCheck();
}

void KeywordHooks::FireKeywordEvent(const std::string& text) const {
  if (fireKeywordEvent) fireKeywordEvent(text);
}

int KeywordHooks::AutosaveLevel() const { return autosaveLevel ? autosaveLevel() : 1; }

}  // namespace hom
