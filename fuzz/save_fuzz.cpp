// libFuzzer target: a save file (see ExpandSaveInput) with its checksum re-stamped, loaded by a
// store whose chunks are the keyword sets and the string data, then saved again when it loaded.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_save_store.h"
#include "fuzz/support/fuzz_support.h"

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
  return 0;
}
