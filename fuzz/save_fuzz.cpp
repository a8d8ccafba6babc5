// libFuzzer target: a save file (see ExpandSaveInput) with its checksum re-stamped, loaded by a
// store whose chunks are the keyword sets and the string data, then saved again when it loaded;
// then the input itself as the companion pet's state record, read by a pet that knows two clothes
// of one category and written back when it loaded.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/vfs.h"
#include "fuzz/support/fuzz_save_store.h"
#include "fuzz/support/fuzz_support.h"
#include "game/pet/pet.h"

namespace {

constexpr char kPetClothes[] = R"(pet_clothing = {
  { Name = "hat", Bone = "head", Sprite = "hat", Category = "headwear" },
  { Name = "crown", Bone = "head", Sprite = "crown", Category = "headwear" },
})";

void ReadPetState(const uint8_t* bytes, size_t size) {
  static const bool entered = [] {
    fuzz::EnterScratchFolder("save_fuzz_pet");
    fuzz::PutFile("infos/pet_clothing.lua", kPetClothes, sizeof(kPetClothes) - 1);
    return true;
  }();
  (void)entered;
  vfs::FileData data;
  if (size > 0) std::memcpy(data.Allocate(static_cast<uint32_t>(size)), bytes, size);
  pet::Pet pet(nullptr);
  if (!pet.LoadState(data)) return;
  util::MemoryFile file;
  if (file.Open()) pet.SaveState(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static const std::string folder = fuzz::ScratchFolder("save_fuzz");
  fuzz::OpenQuietLog();
  fuzz::EmptyFolder(folder);
  const std::vector<uint8_t> file = fuzz::ExpandSaveInput(bytes, size);
  if (FILE* out = std::fopen((folder + "/save.rms").c_str(), "wb")) {
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);
  }
  fuzz::FuzzSaveStore store(folder, "save.rms");
  store.writes = false;
  store.Load();
  // What was read is written back, through the chunk writers.
  store.writes = !store.WasRecreated();
  store.Save();
  ReadPetState(bytes, size);
  return 0;
}
