#pragma once

#include <string>

// A fresh, empty folder for one test's files, removed with everything in it when the object
// goes. It lies under $RVL_TEST_TMP (set by CTest) or the system's temporary folder.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  // Path() + "/" + name.
  std::string File(const std::string& name) const;
  // Writes bytes to a file below the folder, creating sub-folders; returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const;

 private:
  std::string path_;
};

// The whole contents of a file; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);

// The shared folder under which TempDir folders and test logs are made.
std::string TestTempRoot();
