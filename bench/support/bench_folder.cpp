#include "bench/support/bench_folder.h"

#include <unistd.h>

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
