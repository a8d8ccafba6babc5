/*
 * Reseals a save image in memory, derives the damaged save's name and writes bytes to disk.
 */
#include "tests/game/save_files.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "app/save/game_rms.h"
#include "core/checksum.h"

// The image must hold at least the header up to the end of its checksum field.
void ResealSave(std::string& image) {
  constexpr size_t kField = offsetof(GameRMS::HEADER, checksum);
  std::memset(&image[kField], 0, sizeof(uint32_t));
  const uint32_t checksum = HashBytes(image.data(), image.size());
  std::memcpy(&image[kField], &checksum, sizeof(checksum));
}

std::string DamagedSaveName(const std::string& save) {
  const size_t slash = save.find_last_of('/');
  const size_t dot = save.find_last_of('.');
  // A dot in a folder name starts no extension: "runs.1/save" gives "runs.1/save.crc".
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? save.substr(0, dot) : save) + ".crc";
}

bool WriteSaveFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  return static_cast<bool>(file.write(bytes.data(), static_cast<std::streamsize>(bytes.size())));
}
