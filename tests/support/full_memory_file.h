#pragma once

#include <cstdint>

#include "core/file_io.h"

// A memory file that holds at most limit bytes: a write that would pass them fails and writes
// nothing, as a full disk would, so that writers' early exits can be checked at every byte.
class FullMemoryFile : public util::MemoryFile {
 public:
  explicit FullMemoryFile(uint32_t limit) : limit_(limit) { Open(); }

  bool Write(const void* data, uint32_t length) override {
    if (Tell() + length > limit_) return false;
    return MemoryFile::Write(data, length);
  }

 private:
  uint32_t limit_;
};
