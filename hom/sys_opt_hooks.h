#pragma once

#include <functional>
#include <string>

namespace hom {

// What the system options' phases reach in parts built over the framework. Each part fills its
// own slot at start-up (the mini-game save store the save kinds); the options' last phase empties
// them all. An empty slot does nothing. Main thread only.
struct SysOptHooks {
  // Registers a mini-game save kind with the creator of its save record.
  std::function<void(const std::string& kind)> registerMinigameSaveKind;

  // The process's slots.
  static SysOptHooks& Instance();
  // Empties every slot.
  static void Reset();

  void RegisterMinigameSaveKind(const std::string& kind) const;
};

}  // namespace hom
