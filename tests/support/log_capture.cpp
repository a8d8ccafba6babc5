#include "tests/support/log_capture.h"

#include <unistd.h>

#include <algorithm>
#include <mutex>

#include "core/log.h"
#include "tests/support/temp_dir.h"

// The one log listener of the tests: hands each line to every capture alive. Lines arrive on
// whichever thread logs, inside the log's lock; captures are made and dropped on the test's own
// thread. The log is never called with lock_ held (the log calls OnLine with its own lock held).
class LogDispatcher {
 public:
  static void Join(LogCapture* capture) {
    {
      std::lock_guard<std::mutex> hold(lock_);
      captures_.push_back(capture);
    }
    // Again for every capture: closing the log drops its listeners.
    Log::Instance().AddListener(&LogDispatcher::OnLine, nullptr);
  }

  static void Leave(LogCapture* capture) {
    bool last;
    {
      std::lock_guard<std::mutex> hold(lock_);
      captures_.erase(std::remove(captures_.begin(), captures_.end(), capture), captures_.end());
      last = captures_.empty();
    }
    if (last) Log::Instance().RemoveListener(&LogDispatcher::OnLine);
  }

 private:
  static void OnLine(int level, const char* line, void*) {
    std::lock_guard<std::mutex> hold(lock_);
    for (LogCapture* capture : captures_) capture->lines_.push_back({level, line});
  }

  inline static std::mutex lock_;
  inline static std::vector<LogCapture*> captures_;
};

LogCapture::LogCapture() {
  // Lines reach listeners only once the log has a file; until then they are queued.
  Log& log = Log::Instance();
  if (!log.IsOpen()) {
    const std::string path = TestTempRoot() + "/test_" + std::to_string(getpid()) + ".log";
    log.Open(path.c_str(), false);
  }
  LogDispatcher::Join(this);
}

LogCapture::~LogCapture() { LogDispatcher::Leave(this); }

bool LogCapture::Contains(const std::string& text) const { return Count(text) > 0; }

bool LogCapture::Contains(int level, const std::string& text) const {
  for (const Line& line : lines_) {
    if (line.level == level && line.text.find(text) != std::string::npos) return true;
  }
  return false;
}

bool LogCapture::HasMessage(int level, const std::string& source, const std::string& message) const {
  // A line reads "<path>\<source>.cpp(<line>)> <message>  [<tag>]".
  const std::string file = "\\" + source + ".cpp(";
  const std::string text = "> " + message + "  [";
  for (const Line& line : lines_) {
    if (line.level == level && line.text.find(file) != std::string::npos && line.text.find(text) != std::string::npos) {
      return true;
    }
  }
  return false;
}

std::vector<std::string> LogCapture::LinesAt(int level) const {
  std::vector<std::string> texts;
  for (const Line& line : lines_) {
    if (line.level == level) texts.push_back(line.text);
  }
  return texts;
}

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
