#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/file_io.h"
#include "core/vfs.h"
#include "hom/save/hom_save_chunk_store.h"

// A per-profile store of one number per slot, saved as its tag and the seven numbers. It fails
// its save or load on request and counts the calls.
class FakeSaveChunkStore : public hom::HOMSaveChunkStore {
 public:
  static constexpr int kSlots = 7;

  explicit FakeSaveChunkStore(uint32_t chunkTag) : tag(chunkTag) {}

  bool Save(util::AbstractFile& file) override {
    ++saves;
    return !failSave && file.Write(&tag, sizeof(tag)) && file.Write(values.data(), sizeof(values));
  }
  bool Load(vfs::FileData& data) override {
    ++loads;
    uint32_t read = 0;
    return data.Read(&read, sizeof(read)) && read == tag && data.Read(values.data(), sizeof(values));
  }
  void ClearProfile(int slot) override { values[slot] = 0; }
  void RemoveProfile(int slot) override {
    std::copy(values.begin() + slot + 1, values.end(), values.begin() + slot);
    values[kSlots - 1] = 0;
  }
  void ClearAll() override { values.fill(0); }
  void SelectProfile(int slot) override { selected = slot; }

  uint32_t tag;
  std::array<int32_t, kSlots> values{};
  bool failSave = false;
  int saves = 0;
  int loads = 0;
  int selected = -1;
};
