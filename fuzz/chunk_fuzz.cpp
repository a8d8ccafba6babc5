// libFuzzer target: any bytes as a stream of nested chunks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/chunk.h"
#include "core/vfs.h"

namespace {

// Walks the chunks at the current position, descending into payloads that begin with a chunk.
void Walk(vfs::FileData& data, int depth) {
  while (depth < 8) {
    ChunkReader reader(data);
    const uint32_t before = data.position;
    const int result = reader.Begin();
    if (data.position > data.size) std::abort();
    if (result == 0 && data.position != before) std::abort();
    if (result != 1) return;
    Walk(data, depth + 1);
    reader.End();
    if (data.position > data.size) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  vfs::FileData data;
  std::memcpy(data.Allocate(static_cast<uint32_t>(size)), bytes, size);
  Walk(data, 0);
  return 0;
}
