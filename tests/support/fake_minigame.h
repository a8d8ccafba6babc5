#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "hom/minigame/hom_minigame_base.h"

// What fake mini-games did, one line each, and their names by identity. The names outlive the
// mini-games, so that code told of a mini-game being destroyed can name it by identity alone.
struct MinigameTrace {
  std::vector<std::string> lines;
  std::map<const hom::HOMMinigameBase*, std::string> names;

  std::string NameOf(const hom::HOMMinigameBase* minigame) const {
    const auto it = names.find(minigame);
    return minigame == nullptr ? "none" : it == names.end() ? "unknown" : it->second;
  }
};

// A mini-game named by the test that writes each refresh of its interface into the trace as
// "refresh <name> after <removed name>", and each rebuild as "init ui <name>". It registers
// and unregisters like every mini-game.
class FakeMinigame : public hom::HOMMinigameBase {
 public:
  FakeMinigame(const std::string& name, MinigameTrace* trace, hom::HOMRoom* room = nullptr,
               const hom::MinigameInfo* info = nullptr)
      : HOMMinigameBase(room), trace_(trace) {
    trace_->names[this] = name;
    Setup(info);
  }

  void RefreshUI(hom::HOMMinigameBase* removed) override {
    trace_->lines.push_back("refresh " + trace_->NameOf(this) + " after " + trace_->NameOf(removed));
  }
  void InitUI() override { trace_->lines.push_back("init ui " + trace_->NameOf(this)); }

 private:
  MinigameTrace* trace_;
};
