#pragma once

#include <string>

namespace fuzz {

// Writes the seed folders of the data-file targets (layout_fuzz, cutscene_entry_fuzz,
// dialog_fuzz, effect_files_fuzz, room_effects_fuzz, item_kind_tables_fuzz) below the seed root:
// the sample game's own files from the source folder, each behind the selector byte of its
// reader, and one file per hostile number those readers bound (the largest int as an id, a
// count or a frame, start times far beyond a few minutes), so that every run replays them.
void WriteDataFileSeeds(const std::string& root, const std::string& source);

}  // namespace fuzz
