#pragma once

#include <vector>

#include "hom/scenes/hom_minigame_ho_ui.h"

namespace hom {

// A find-list UI listing one row per entry still to find in the list "ho_list2": the item's
// small icon and "x " with the number left of it. Its leave button is "ho_leave2". The game
// layer gives it a kind.
class HOMHOCompositeUI : public HOMHOUI {
 public:
  using HOMHOUI::HOMHOUI;

  bool LoadPanel() override;
  void SetEntries(std::vector<HOMMinigameListEntry>* entries, int count, bool scrollToTop) override;
  bool AllowsTextList() const override { return false; }
};

}  // namespace hom
