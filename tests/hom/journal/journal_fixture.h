#pragma once

#include <memory>
#include <string>

#include "hom/data/reading_data.h"
#include "hom/journal/hom_journal.h"

// The tests' journal table: three records, "letter" (two pages, group "story"), "map" (three
// pages, groups "story" and "places", its last page in the layout "news") and "diary" (one
// page in the layout "news", group "secrets").
inline constexpr const char* kJournalEntries = R"({
  { ID = 'letter', Group = 'story', Title = 'Letter', Body = 'Dear friend', Image = 'letter_a', Caption = 'unsigned' },
  { ID = 'letter', Title = 'Letter, again', Body = 'Yours', Image = 'letter_b', Caption = 'signed' },
  { ID = 'map', Group = 'story;Places', Title = 'Map 1', Body = 'North' },
  { ID = 'map', Title = 'Map 2', Body = 'South' },
  { ID = 'map', Title = 'Map 3', Body = 'East', Image = 'compass.png', Caption = 'found', Layout = 'news' },
  { ID = 'diary', Group = 'secrets', Title = 'Diary', Body = 'Secret', Layout = 'news' },
})";

// Writes the journal table into a folder that is the working folder, reads it and puts it in
// place of the process's table while the scope lives; the journal's process state (switch,
// entry kinds, listeners) is reset when it goes.
class ScopedJournalTable {
 public:
  template <typename Folder>
  explicit ScopedJournalTable(const Folder& folder, const std::string& entries = kJournalEntries) {
    folder.Write("infos/journal.lua", std::string("Journal = ") + entries);
    table_ = std::make_unique<hom::JournalData>();
    table_->Read();
    HOMJournal::UseTable(table_.get());
  }
  ~ScopedJournalTable() { HOMJournal::ResetProcessState(); }
  ScopedJournalTable(const ScopedJournalTable&) = delete;
  ScopedJournalTable& operator=(const ScopedJournalTable&) = delete;

  const hom::JournalInfo* Find(const std::string& id) const { return table_->Find(id); }

 private:
  std::unique_ptr<hom::JournalData> table_;
};
