/*
 * Creates the folder, moves the process into it and undoes both at the end; the writers go through
 * one path helper that creates missing parents first. An empty folder_ marks a failed creation,
 * and the destructor then does nothing.
 */
#include "bench/support/bench_folder.h"

#include <stb_image_write.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>

#include <fstream>
#include <system_error>
#include <vector>

BenchFolder::BenchFolder(const std::string& prefix) {
  std::string pattern = "/tmp/" + prefix + "_XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!::mkdtemp(buffer.data())) return;
  folder_ = buffer.data();
  saved_ = std::filesystem::current_path();
  std::filesystem::current_path(folder_);
}

BenchFolder::~BenchFolder() {
  if (folder_.empty()) return;
  std::error_code error;
  // The old working folder is restored before this one is deleted; the error code keeps a file
  // system failure from throwing out of the destructor.
  std::filesystem::current_path(saved_, error);
  std::filesystem::remove_all(folder_, error);
}

std::filesystem::path BenchFolder::File(const std::string& relative) const {
  const std::filesystem::path path = folder_ / relative;
  std::filesystem::create_directories(path.parent_path());
  return path;
}

void BenchFolder::WriteText(const std::string& relative, const std::string& text) const {
  std::ofstream(File(relative)) << text;
}

void BenchFolder::WriteFadingDisc(const std::string& relative, int side) const {
  std::vector<uint8_t> rgba(static_cast<size_t>(side) * side * 4);
  const float half = static_cast<float>(side) * 0.5f;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // With side 4, pixel (1, 1) lies 0.71 pixels from the centre, a distance of 0.35, so its
      // opacity is 164; a corner comes to 1.06 and is clamped to 0.
      const float distance = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
      uint8_t* pixel = &rgba[(static_cast<size_t>(y) * side + x) * 4];
      pixel[0] = pixel[1] = pixel[2] = 255;
      pixel[3] = static_cast<uint8_t>(255.0f * std::fmax(0.0f, 1.0f - distance));
    }
  }
  stbi_write_png(File(relative).string().c_str(), side, side, 4, rgba.data(), side * 4);
}
