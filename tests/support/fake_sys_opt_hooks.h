#pragma once

#include "hom/sys_opt_hooks.h"

// Fills the system options' slots with recorders for the length of a scope and empties them
// after: the mini-games' eye behaviour counting its registrations. The save-kind slot is the
// mini-game save store's, which the first phase fills.
class FakeSysOptHooks {
 public:
  FakeSysOptHooks() {
    hom::SysOptHooks& hooks = hom::SysOptHooks::Instance();
    hooks.registerMinigameEyeBehaviour = [this] { ++eyeBehaviourRegistrations; };
  }
  ~FakeSysOptHooks() { hom::SysOptHooks::Reset(); }
  FakeSysOptHooks(const FakeSysOptHooks&) = delete;
  FakeSysOptHooks& operator=(const FakeSysOptHooks&) = delete;

  int eyeBehaviourRegistrations = 0;
};
