#pragma once

#include "minigames/hoscenes/hom_minigame_ho_subset.h"

namespace hom {
class HOMMinigameFactory;
}

// The picky-customer scene ("mf_pickycustomer"): customers ask for one find-list entry at a time
// (an item or a group), each request drawn as the last one is served; the subset game of one
// open request refilled after every find, its end delay made even without a named effect and a
// miss reported with the item clicked. A group's request stays open until the group is complete:
// closed at its first member's find, the group's other members could never be taken and the
// scene never solved. Every entry not yet found stays in the scene, but only the open request can
// be taken, and no click is taken while a found item still flies. Main thread only.
class MF2MinigameHOGuess : public hom::HOMMinigameHOSequence {
 public:
  static constexpr const char* kTypeName = "mf_pickycustomer";

  explicit MF2MinigameHOGuess(hom::HOMRoom* room);
  ~MF2MinigameHOGuess() override;

  // Refused (3) while any item transition runs.
  int OnItemClicked(hom::HOMItem* item) override;
  // The plain find-list test: the open request does not count, so unfound entries stay shown.
  bool IsItemToFind(hom::HOMItem* item, hom::SkipDone skipFound) const override;

  // The requests not yet served: the open one and those still waiting.
  int GetRemainingCount() const;
};

// Enters the scene under "mf_pickycustomer", replacing a kind of that name.
void MF2RegisterHOGuess(hom::HOMMinigameFactory& factory);
