// Packs a folder into an archive: pack_archive <folder> <archive.arc>
#include <cstdio>

#include "core/archive_writer.h"
#include "core/log.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <folder> <archive.arc>\n", argv[0]);
    return 2;
  }
  // Log lines reach standard error; the tool keeps no log file.
  Log::Instance().Open("/dev/null", false);
  const int packed = vfs::PackFolder(argv[1], argv[2]);
  if (packed < 0) return 1;
  std::printf("%s: %d files\n", argv[2], packed);
  return 0;
}
