/*
 * Gives each test its own folder under a shared root, removed with the TempDir object, plus
 * helpers that write and read files byte for byte.
 */
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

std::string TestTempRoot() {
  const char* root = getenv("RVL_TEST_TMP");
  // An empty RVL_TEST_TMP counts as unset.
  const fs::path path = (root && *root) ? fs::path(root) : fs::temp_directory_path() / "rvl_tests";
  fs::create_directories(path);
  return path.string();
}

TempDir::TempDir() {
  std::string pattern = TestTempRoot() + "/t_XXXXXX";
  // mkdtemp replaces the XXXXXX in place, so pattern then holds the real folder name.
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot create a temporary folder";
  path_ = pattern;
}

TempDir::~TempDir() {
  // Taking an error code keeps remove_all from throwing out of the destructor on a filesystem
  // error.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string TempDir::File(const std::string& name) const { return path_ + "/" + name; }

std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
  const fs::path path = fs::path(path_) / name;
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}
