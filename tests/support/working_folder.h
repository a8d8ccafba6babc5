#pragma once

#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

// Makes folder the working folder for the length of a scope, for code that reads paths
// relative to the game folder.
class ScopedWorkingFolder {
 public:
  explicit ScopedWorkingFolder(const std::string& folder) {
    char buffer[4096];
    saved_ = ::getcwd(buffer, sizeof(buffer)) ? buffer : ".";
    EXPECT_EQ(0, ::chdir(folder.c_str())) << folder;
  }
  ~ScopedWorkingFolder() { EXPECT_EQ(0, ::chdir(saved_.c_str())); }
  ScopedWorkingFolder(const ScopedWorkingFolder&) = delete;
  ScopedWorkingFolder& operator=(const ScopedWorkingFolder&) = delete;

 private:
  std::string saved_;
};
