#pragma once

#include <functional>
#include <string>

namespace hom {

// What the map tasks ask of parts built over the data tables: the checkpoint tracker and the
// hidden-object game state's global hints. Each fills its slot at start-up; the framework's
// shutdown empties them. An empty slot answers false. Main thread only.
struct MapTaskHooks {
  // Whether the checkpoint is one of the next ones to reach.
  std::function<bool(const std::string& checkpoint)> isCheckpointOpen;
  // Whether the global hint of that name exists and is the current one.
  std::function<bool(const std::string& hint)> isCurrentGlobalHint;

  // The process's slots.
  static MapTaskHooks& Instance();
  // Empties every slot.
  static void Reset();

  bool IsCheckpointOpen(const std::string& checkpoint) const;
  bool IsCurrentGlobalHint(const std::string& hint) const;
};

}  // namespace hom
