#pragma once

#include <functional>
#include <string>

namespace hom {

// What the system options' phases reach in parts built over the framework. Each part fills its
// own slot at start-up (the mini-game save store the save kinds, the mini-games their eye
// behaviour); the options' last phase empties them all. An empty slot does nothing. Main thread
// only.
struct SysOptHooks {
  // Registers a mini-game save kind with the creator of its save record.
  std::function<void(const std::string& kind)> registerMinigameSaveKind;
  // Registers the eye behaviour "minigame_items" of the mini-games with
  // vfx::VFXEyeBehaviorFactory (the run reset takes the factory back to "follow_cursor").
  std::function<void()> registerMinigameEyeBehaviour;

  // The process's slots.
  static SysOptHooks& Instance();
  // Empties every slot.
  static void Reset();

  void RegisterMinigameSaveKind(const std::string& kind) const;
  void RegisterMinigameEyeBehaviour() const;
};

}  // namespace hom
