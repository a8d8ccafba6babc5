#include "fuzz/support/fuzz_support.h"

#include <dirent.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "core/log.h"

namespace fuzz {

MemoryFile::MemoryFile(const char* name) : descriptor_(::memfd_create(name, 0)) {}

std::string MemoryFile::Write(const void* bytes, size_t size) {
  if (descriptor_ < 0 || ::ftruncate(descriptor_, 0) != 0 ||
      ::pwrite(descriptor_, bytes, size, 0) != static_cast<ssize_t>(size)) {
    return std::string();
  }
  return "/proc/self/fd/" + std::to_string(descriptor_);
}

std::string ScratchFolder(const char* name) {
  for (const char* base : {"/dev/shm", "/tmp"}) {
    std::string pattern = std::string(base) + "/" + name + "_XXXXXX";
    if (::mkdtemp(pattern.data())) return pattern;
  }
  std::abort();
}

void EmptyFolder(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    if (entry->d_type == DT_REG) ::unlink((folder + "/" + entry->d_name).c_str());
  }
  ::closedir(dir);
}

void OpenQuietLog() {
  static const bool opened = (Log::Instance().Open("/dev/null", false), true);
  (void)opened;
}

}  // namespace fuzz
