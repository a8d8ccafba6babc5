#pragma once

namespace hom {

// The journal screen and its tabs. The system options' CreateJournalUI makes it. Main thread
// only.
class HOMJournalUI {
 public:
  HOMJournalUI() = default;
  virtual ~HOMJournalUI() = default;
  HOMJournalUI(const HOMJournalUI&) = delete;
  HOMJournalUI& operator=(const HOMJournalUI&) = delete;
};

}  // namespace hom
