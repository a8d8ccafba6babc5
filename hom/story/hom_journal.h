#pragma once

// The journal of the current profile mode: its pages, notes and goals. The system options'
// CreateJournal makes it. Main thread only.
class HOMJournal {
 public:
  HOMJournal() = default;
  virtual ~HOMJournal() = default;
  HOMJournal(const HOMJournal&) = delete;
  HOMJournal& operator=(const HOMJournal&) = delete;
};
