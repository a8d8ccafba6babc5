#pragma once

#include "hom/journal/hom_journal_ui.h"

namespace hom {

// The journal screen's goals tab: lists the goals. Main thread only.
class HOMJournalGoalsTabUI : public HOMJournalTabUI {
 public:
  using HOMJournalTabUI::HOMJournalTabUI;

  std::string GetPanelName() const override { return "goals"; }
  std::string GetTabName() const override { return "show_goals"; }
  std::string GetButtonName() const override { return "close_btn2"; }
  std::string GetPageName() const override { return "goals_bg"; }
};

}  // namespace hom
