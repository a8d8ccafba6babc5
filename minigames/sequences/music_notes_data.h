#pragma once

#include <string>
#include <vector>

#include "hom/data/hom_data.h"

namespace hom {

// One note of a melody: the guide (staff position) it sounds and how long it is held.
struct MusicNotesStep {
  std::string Guide;
  // Seconds; always above 0.
  float Time = 0.1f;
};

// One melody of "infos/musicnotes.lua". The actions run on a note as it sounds, by how near it
// stands to its guide.
struct MusicNotesInfo {
  std::string Name;
  std::string CorrectAction;
  std::string CloseAction;
  std::string WrongAction;
  // Never empty: a melody without usable steps is not kept.
  std::vector<MusicNotesStep> Sequence;
};

// The table "MusicNotes" of "infos/musicnotes.lua", melodies by Name (the first of a name stays).
// A step without a guide or without a positive, finite time is left out; a melody left without
// steps is dropped. Both are logged.
class MusicNotesData : public HOMDataTable<MusicNotesData, MusicNotesInfo> {
 public:
  static constexpr DataTableSource kSource{"infos/musicnotes.lua", "MusicNotes"};

  MusicNotesData() : HOMDataTable(kSource) {}
  void ParseEntry(const script::LuaObject& entry) override;
};

}  // namespace hom
