// libFuzzer target: any bytes as an archive file, then every entry read.
// Build: CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DRVL_BUILD_FUZZ=ON \
//          -DRVL_SANITIZE=ON -DRVL_BUILD_BENCH=OFF && cmake --build build-fuzz
// Run:   build-fuzz/archive_fuzz -max_total_time=60 <corpus folder with a packed archive>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/archive.h"
#include "core/log.h"
#include "core/vfs.h"

namespace {

// One in-memory file rewritten for every input, so that no disk file is touched.
int MemoryFileDescriptor() {
  static const int fd = ::memfd_create("archive_fuzz", 0);
  return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  // Lines reach listeners and standard error only once the log has a file.
  static const bool logOpen = (Log::Instance().Open("/dev/null", false), true);
  (void)logOpen;
  const int fd = MemoryFileDescriptor();
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, bytes, size, 0) != static_cast<ssize_t>(size)) {
    return 0;
  }
  vfs::Archive archive;
  if (!archive.Open("/proc/self/fd/" + std::to_string(fd))) return 0;
  std::vector<std::string> names;
  archive.FindFiles(names, ".", "");
  archive.ListFiles(names, "data", "");
  for (const std::string& name : names) {
    vfs::FileData data;
    archive.ReadEntry(archive.HashOf(name), data);
  }
  return 0;
}
