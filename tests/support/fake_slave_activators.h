#pragma once

#include <string>
#include <vector>

#include "hom/data/minigame_data.h"
#include "hom/scenes/ho_slave_activators.h"
#include "hom/scenes/hom_minigame_ho.h"

// The slave activators in place for the length of a scope: every game asked gets the
// activators given, and is noted by its record's name ("?" without one).
class FakeSlaveActivators : public hom::HOSlaveActivators {
 public:
  FakeSlaveActivators() { Install(this); }
  ~FakeSlaveActivators() override { Install(nullptr); }
  bool FindSlaveActivators(const hom::HOMMinigameHO& game, std::vector<hom::SlaveActivatorHint>* out) override {
    asked.push_back(game.GetInfo() ? game.GetInfo()->Name : "?");
    out->insert(out->end(), activators.begin(), activators.end());
    return answers;
  }
  std::vector<hom::SlaveActivatorHint> activators;
  bool answers = true;
  std::vector<std::string> asked;
};
