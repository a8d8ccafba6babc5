#pragma once

#include <map>
#include <string>
#include <vector>

#include "hom/sys_opt_hooks.h"

// Fills the system options' slots with recorders for the length of a scope and empties them
// after: a mini-game save store that lists the kinds registered, the mini-games' eye behaviour
// counting its registrations, and an inventory holding the counts given.
class FakeSysOptHooks {
 public:
  FakeSysOptHooks() {
    hom::SysOptHooks& hooks = hom::SysOptHooks::Instance();
    hooks.registerMinigameSaveKind = [this](const std::string& kind) { saveKinds.push_back(kind); };
    hooks.registerMinigameEyeBehaviour = [this] { ++eyeBehaviourRegistrations; };
    hooks.inventoryCount = [this](const std::string& item) {
      const auto found = inventory.find(item);
      return found == inventory.end() ? 0 : found->second;
    };
  }
  ~FakeSysOptHooks() { hom::SysOptHooks::Reset(); }
  FakeSysOptHooks(const FakeSysOptHooks&) = delete;
  FakeSysOptHooks& operator=(const FakeSysOptHooks&) = delete;

  std::vector<std::string> saveKinds;
  int eyeBehaviourRegistrations = 0;
  std::map<std::string, int> inventory;
};
