// libFuzzer target: any bytes as a DDS file; every level found is decoded.
// Build: CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DRVL_BUILD_FUZZ=ON
//          -DRVL_SANITIZE=ON -DRVL_BUILD_BENCH=OFF && cmake --build build-fuzz --target dds_fuzz
// Run:   build-fuzz/dds_fuzz -max_total_time=60
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/d3d9/d3d9_format.h"
#include "platform/d3dx9/dds_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  DdsImage image;
  // A small side limit keeps the decoded levels small; the checks are the same at any limit.
  if (!ReadDds(bytes, size, 256, &image)) return 0;
  std::vector<uint8_t> bgra;
  for (const DdsImage::Level& level : image.levels) {
    bgra.resize(static_cast<size_t>(level.width) * level.height * 4);
    D3DDecodePixels(image.format, level.bits, level.pitch, level.width, level.height, bgra.data());
  }
  return 0;
}
