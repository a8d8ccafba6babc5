#pragma once

#include <string>

#include "hom/scenes/hom_minigame_ho.h"

namespace hom {
class HOMMinigameFactory;
}

// The gems scene ("mf_hogems"): the framework's find-list scene whose found items always fly to
// the list with the game's shattering "found_gem" transition, whatever the record's
// "FoundTransition" says. Main thread only.
class MF2MinigameHOGems : public hom::HOMMinigameHO {
 public:
  static constexpr const char* kTypeName = "mf_hogems";
  static constexpr const char* kFoundTransition = "found_gem";

  explicit MF2MinigameHOGems(hom::HOMRoom* room);
  ~MF2MinigameHOGems() override;

  std::string GetFoundTransitionName() const override { return kFoundTransition; }
};

// Enters the gems scene under "mf_hogems", replacing a kind of that name.
void MF2RegisterHOGems(hom::HOMMinigameFactory& factory);
