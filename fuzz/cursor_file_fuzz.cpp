// libFuzzer target: any bytes as a cursor, icon or animated cursor file.
// Build: CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DRVL_BUILD_FUZZ=ON
//          -DRVL_SANITIZE=ON -DRVL_BUILD_BENCH=OFF && cmake --build build-fuzz --target cursor_file_fuzz
// Run:   build-fuzz/cursor_file_fuzz -max_total_time=60
#include <cstddef>
#include <cstdint>

#include "platform/win32/cursor_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  win32::CursorFile file;
  win32::ReadCursorFile(bytes, size, &file);
  return 0;
}
