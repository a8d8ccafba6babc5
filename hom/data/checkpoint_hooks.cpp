/*
 * Forwards checkpoint questions to one shared set of callable slots, testing each slot first
 * because calling an empty std::function throws.
 */
#include "hom/data/checkpoint_hooks.h"

namespace hom {

CheckpointHooks& CheckpointHooks::Instance() {
  static CheckpointHooks hooks;
  return hooks;
}

// Assigns over the shared object instead of replacing it, so references obtained from Instance
// stay valid and see the emptied slots.
void CheckpointHooks::Reset() { Instance() = CheckpointHooks(); }

bool CheckpointHooks::IsInChapter(const std::string& checkpoint, const ChapterInfo& chapter) const {
  return isInChapter ? isInChapter(checkpoint, chapter) : false;
}

bool CheckpointHooks::TestInChapter(const std::string& checkpoint) const {
  return testInChapter ? testInChapter(checkpoint) : false;
}

bool CheckpointHooks::TestWithoutChapter(const std::string& checkpoint) const {
  return testWithoutChapter ? testWithoutChapter(checkpoint) : false;
}

bool CheckpointHooks::IsOpen(const std::string& checkpoint) const {
  return isOpen ? isOpen(checkpoint) : false;
}

}  // namespace hom
