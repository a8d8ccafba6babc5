#pragma once

#include <set>
#include <string>

#include "hom/data/map_task_hooks.h"

// Fills the map tasks' slots for the length of a scope and empties them after: the checkpoints
// in openCheckpoints are open, and currentGlobalHint is the current global hint (exact names).
class FakeMapTaskHooks {
 public:
  FakeMapTaskHooks() {
    hom::MapTaskHooks& hooks = hom::MapTaskHooks::Instance();
    hooks.isCheckpointOpen = [this](const std::string& checkpoint) {
      return openCheckpoints.count(checkpoint) > 0;
    };
    hooks.isCurrentGlobalHint = [this](const std::string& hint) {
      return !currentGlobalHint.empty() && hint == currentGlobalHint;
    };
  }
  ~FakeMapTaskHooks() { hom::MapTaskHooks::Reset(); }
  FakeMapTaskHooks(const FakeMapTaskHooks&) = delete;
  FakeMapTaskHooks& operator=(const FakeMapTaskHooks&) = delete;

  std::set<std::string> openCheckpoints;
  std::string currentGlobalHint;
};
