#pragma once
// The framework save's chunks as bytes, and read back into a store of four profiles on the third,
// as a load from disk would find them.
#include <gtest/gtest.h>

#include <string>

#include "core/file_io.h"
#include "core/vfs.h"
#include "hom/save/hom_game_rms.h"
#include "tests/support/byte_image.h"

inline std::string SavedChunkImage(HOMGameRMS& rms) {
  util::MemoryFile file;
  file.Open();
  EXPECT_TRUE(rms.SaveChunks(file));
  return WrittenBytes(file);
}

// The data must outlive the store's reading of it.
inline bool LoadChunkImage(HOMGameRMS& rms, const std::string& image, vfs::FileData* data) {
  FillFileData(*data, image);
  rms.Reset();
  rms.GetHeader().profileCount = 4;
  rms.GetHeader().currentProfile = 2;
  return rms.LoadChunks(*data);
}
