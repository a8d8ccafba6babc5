#include "tests/support/log_capture.h"

#include "core/log.h"

LogCapture::LogCapture() { Log::Instance().AddListener(&LogCapture::OnLine, this); }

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
