#pragma once

#include "hom/journal/hom_journal_ui.h"

namespace hom {

// The journal screen's story tab: leafs through the journal's pages. Main thread only.
class HOMJournalStoryTabUI : public HOMJournalTabUI {
 public:
  using HOMJournalTabUI::HOMJournalTabUI;

  std::string GetPanelName() const override { return "story"; }
  std::string GetTabName() const override { return "show_journal"; }
  std::string GetButtonName() const override { return "close_btn"; }
  std::string GetPageName() const override { return "flip_bg"; }
};

}  // namespace hom
