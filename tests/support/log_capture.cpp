#include "tests/support/log_capture.h"

#include <unistd.h>

#include "core/log.h"
#include "tests/support/temp_dir.h"

LogCapture::LogCapture() {
  // Lines reach listeners only once the log has a file; until then they are queued.
  Log& log = Log::Instance();
  if (!log.IsOpen()) {
    const std::string path = TestTempRoot() + "/test_" + std::to_string(getpid()) + ".log";
    log.Open(path.c_str(), false);
  }
  log.AddListener(&LogCapture::OnLine, this);
}

LogCapture::~LogCapture() { Log::Instance().RemoveListener(&LogCapture::OnLine); }

void LogCapture::OnLine(int level, const char* line, void* self) {
  static_cast<LogCapture*>(self)->lines_.push_back({level, line});
}

bool LogCapture::Contains(const std::string& text) const { return Count(text) > 0; }

int LogCapture::Count(const std::string& text) const {
  int count = 0;
  for (const Line& line : lines_) {
    if (line.text.find(text) != std::string::npos) ++count;
  }
  return count;
}

int LogCapture::Count(int level, const std::string& text) const {
  int count = 0;
  for (const Line& line : lines_) {
    if (line.level == level && line.text.find(text) != std::string::npos) ++count;
  }
  return count;
}
