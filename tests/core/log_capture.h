#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/log.h"

// Collects the log lines written while it exists. The log hands lines to listeners only once it
// is open, so the first capture opens it on a file in the test folder.
class LogCapture {
 public:
  LogCapture() {
    if (!Log::Instance().IsOpen()) {
      const char* tmp = std::getenv("RVL_TEST_TMP");
      const std::string folder = tmp ? tmp : "/tmp";
      CreateDiskDirectory(folder.c_str());
      Log::Instance().Open((folder + "/core_test.log").c_str(), false);
    }
    Log::Instance().AddListener(&LogCapture::Receive, this);
  }
  ~LogCapture() { Log::Instance().RemoveListener(&LogCapture::Receive); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Lines that contain the text.
  int Count(const std::string& text) const {
    int count = 0;
    for (const std::string& line : lines_) count += line.find(text) != std::string::npos;
    return count;
  }
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  static void Receive(int, const char* line, void* self) {
    static_cast<LogCapture*>(self)->lines_.emplace_back(line);
  }
  std::vector<std::string> lines_;
};
