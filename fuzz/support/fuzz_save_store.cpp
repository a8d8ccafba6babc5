/*
 * Turns short fuzz inputs into whole save files and back, and gives a GameRMS store that handles
 * such files without showing message boxes. An expanded input is a zero-padded fixed block
 * followed by the chunks.
 */
#include "fuzz/support/fuzz_save_store.h"

#include <cstddef>
#include <cstring>

#include "app/shell/message_box_sink.h"
#include "core/checksum.h"
#include "core/file_io.h"

namespace fuzz {
namespace {

static_assert(kSaveInputBlockPart == offsetof(GameRMS::HEADER, profiles) +
                                         offsetof(GameRMS::PROFILE_DATA, records),
              "the block part ends with the first profile's texts");

constexpr size_t kChecksumOffset = offsetof(GameRMS::HEADER, checksum);

class SilentBoxes : public MessageBoxSink {
 public:
  void ShowMessageBox(const std::wstring&, const std::wstring&) override {}
};

}  // namespace

FuzzSaveStore::FuzzSaveStore(const std::string& folder, const std::string& fileName)
    : GameRMS(folder, fileName) {
  static SilentBoxes boxes;
  SetMessageBoxSink(&boxes);
}

// The order must match SaveChunks; a failed keyword read leaves the strings unread.
bool FuzzSaveStore::LoadChunks(vfs::FileData& data) {
  return keywords.Load(data) && strings.Load(data);
}

bool FuzzSaveStore::SaveChunks(util::MemoryFile& file) {
  return keywords.Save(file) && strings.Save(file);
}

// With 1100 input bytes, 1056 open the block and 44 follow it; with 1056 or fewer the file is the
// block alone.
std::vector<uint8_t> ExpandSaveInput(const uint8_t* bytes, size_t size) {
  const size_t blockPart = size < kSaveInputBlockPart ? size : kSaveInputBlockPart;
  std::vector<uint8_t> file(GameRMS::kBlockSize, 0);
  std::memcpy(file.data(), bytes, blockPart);
  file.insert(file.end(), bytes + blockPart, bytes + size);
  // The hash covers its own field, which counts as zero, so checksum bytes from the input have no
  // effect.
  std::memset(file.data() + kChecksumOffset, 0, 4);
  const uint32_t checksum = HashBytes(file.data(), file.size());
  std::memcpy(file.data() + kChecksumOffset, &checksum, 4);
  return file;
}

std::vector<uint8_t> CompactSave(const std::vector<uint8_t>& file) {
  if (file.size() < GameRMS::kBlockSize) return file;
  std::vector<uint8_t> input(file.begin(), file.begin() + kSaveInputBlockPart);
  input.insert(input.end(), file.begin() + GameRMS::kBlockSize, file.end());
  return input;
}

}  // namespace fuzz
