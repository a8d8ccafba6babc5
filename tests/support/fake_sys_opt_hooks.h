#pragma once

#include <string>
#include <vector>

#include "hom/sys_opt_hooks.h"

// Fills the system options' slots with recorders for the length of a scope and empties them
// after: a mini-game save store that lists the kinds registered and the mini-games' eye behaviour
// counting its registrations.
class FakeSysOptHooks {
 public:
  FakeSysOptHooks() {
    hom::SysOptHooks& hooks = hom::SysOptHooks::Instance();
    hooks.registerMinigameSaveKind = [this](const std::string& kind) { saveKinds.push_back(kind); };
    hooks.registerMinigameEyeBehaviour = [this] { ++eyeBehaviourRegistrations; };
  }
  ~FakeSysOptHooks() { hom::SysOptHooks::Reset(); }
  FakeSysOptHooks(const FakeSysOptHooks&) = delete;
  FakeSysOptHooks& operator=(const FakeSysOptHooks&) = delete;

  std::vector<std::string> saveKinds;
  int eyeBehaviourRegistrations = 0;
};
