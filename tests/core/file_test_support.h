/*
 * Gives tests a scratch folder, whole-file reads and writes, and two scope guards over
 * process-wide state, the working folder and the shared log. The guards act in their constructors
 * and put the folder back or drop the listener in their destructors. Problems surface as
 * GoogleTest failures in the running test.
 */
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/log.h"

namespace file_test {

// A fresh folder per test below RVL_TEST_TMP (or the system's temporary folder).
inline std::string MakeTempFolder() {
  const char* base = std::getenv("RVL_TEST_TMP");
  // A variable that is set but empty counts as unset.
  std::string root = base && *base ? base : "/tmp";
  std::string command = "mkdir -p '" + root + "'";
  EXPECT_EQ(0, std::system(command.c_str()));
  std::string pattern = root + "/core_files_XXXXXX";
  // mkdtemp overwrites the trailing X characters in place, so it needs a writable, zero-terminated
  // copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back(0);
  const char* made = ::mkdtemp(buffer.data());
  EXPECT_NE(nullptr, made);
  // A failure is recorded but the test goes on, so it still gets a usable path.
  return made ? made : root;
}

// Must return void, since ASSERT_TRUE leaves by a plain return; that ends this helper, not the
// calling test.
inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

// A file that can't be opened reads as an empty string.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Makes folder the working folder for the length of a scope.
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

// Collects the log lines written while it lives.
class LogCapture {
 public:
  explicit LogCapture(const std::string& folder) {
    Log& log = Log::Instance();
    // An already open log keeps its file, so folder matters only when this capture is the one to
    // open it.
    if (!log.IsOpen()) log.Open((folder + "/test.log").c_str(), false);
    log.AddListener(&LogCapture::Collect, this);
  }
  // Removal names only the function, not the instance, so keep one capture alive at a time.
  ~LogCapture() { Log::Instance().RemoveListener(&LogCapture::Collect); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  int CountErrors() const {
    int count = 0;
    // Adds one per matching line, however often the tag occurs in it.
    for (const std::string& line : lines_) count += line.find("[MSG_ERROR]") != std::string::npos;
    return count;
  }
  bool Contains(const std::string& text) const {
    for (const std::string& line : lines_) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  void Clear() { lines_.clear(); }

 private:
  static void Collect(int, const char* line, void* self) {
    static_cast<LogCapture*>(self)->lines_.emplace_back(line);
  }
  std::vector<std::string> lines_;
};

}  // namespace file_test
