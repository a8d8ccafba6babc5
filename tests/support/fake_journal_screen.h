#pragma once

#include <string>
#include <vector>

#include "hom/journal/hom_journal_ui.h"

// A journal screen without a panel that notes each opening as "<id> <page>".
class FakeJournalScreen : public hom::HOMJournalUI {
 public:
  void Init() override {}
  void Open(const std::string& id, int page) override { opened.push_back(id + " " + std::to_string(page)); }

  std::vector<std::string> opened;
};
