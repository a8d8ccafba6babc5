#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/save/game_rms.h"
#include "app/save/gen_string_data.h"
#include "app/save/keywords.h"

namespace fuzz {

// A save store whose chunks are the keyword sets and the string data, as the framework's store
// appends them; message boxes go nowhere.
class FuzzSaveStore : public GameRMS {
 public:
  FuzzSaveStore(const std::string& folder, const std::string& fileName);

  bool LoadChunks(vfs::FileData& data) override;
  bool SaveChunks(util::MemoryFile& file) override;
  // Writes only while `writes` is set: a fuzz run spends its time on reading, not on the fresh
  // save a damaged file is replaced by.
  bool Save() override { return writes && GameRMS::Save(); }

  Keywords keywords;
  GenStringData strings;
  bool writes = true;
};

// A fuzz input for the save store is the start of the fixed block (its header and the first
// profile's texts, where every checked field lies), then the chunks; the rest of the block is
// zero. Mutations so land on what the store reads rather than on profile records.
constexpr size_t kSaveInputBlockPart = 1056;

// The whole save file for an input, with its checksum stamped so that it passes.
std::vector<uint8_t> ExpandSaveInput(const uint8_t* bytes, size_t size);
// The input form of a save file (its block part and its chunks).
std::vector<uint8_t> CompactSave(const std::vector<uint8_t>& file);

}  // namespace fuzz
