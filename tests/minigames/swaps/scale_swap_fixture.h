#pragma once

// The scale swaps' fixture over the swap kinds' one: the four pieces "a", "b", "c" and "d" listed
// with the "CustomData" given in that order, then any further entries, and the pan sums the game
// reads.
#include <string>
#include <vector>

#include "minigames/swaps/hom_minigame_scaleswap.h"
#include "tests/minigames/swaps/swap_kinds_fixture.h"

namespace swap_test {

class ScaleKindFixture : public SwapKindFixture {
 protected:
  // Lays the four pieces the first time.
  void ListScale(const std::vector<std::string>& data, const std::vector<std::string>& more = {}) {
    if (!laid_) LayFour();
    laid_ = true;
    std::vector<std::string> entries;
    const char* names[] = {"a", "b", "c", "d"};
    for (size_t i = 0; i < data.size() && i < 4; ++i) {
      entries.push_back(std::string("Item = \"") + names[i] + "\", CustomData = \"" + data[i] + "\"");
    }
    entries.insert(entries.end(), more.begin(), more.end());
    ListEntries(entries);
  }
  hom::HOMMinigameScaleSwap& Scale() const { return static_cast<hom::HOMMinigameScaleSwap&>(*kind_); }
  // The sum of the pan the piece lies in; -1 for none.
  int Weighs(const std::string& member) const {
    const auto* group = Scale().FindGroupOfMember(kind_->GetSlotIndex(Piece(member)));
    return group ? group->current : -1;
  }
  // The pans' names in the order the game walks them.
  std::vector<std::string> Pans() const {
    std::vector<std::string> names;
    for (const auto& named : Scale().GetGroups()) names.push_back(named.second->name);
    return names;
  }

  bool laid_ = false;
};

}  // namespace swap_test
