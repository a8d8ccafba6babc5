#pragma once

#include <string>
#include <vector>

// Collects every log line written while it exists, through a log listener, so tests can check
// the exact text of messages. Opens a log file in the test folder when none is open.
class LogCapture {
 public:
  struct Line {
    int level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines_; }
  // True when some line contains the text.
  bool Contains(const std::string& text) const;
  // Number of lines containing the text.
  int Count(const std::string& text) const;
  // Number of lines of the level containing the text.
  int Count(int level, const std::string& text) const;
  void Clear() { lines_.clear(); }

 private:
  static void OnLine(int level, const char* line, void* self);
  std::vector<Line> lines_;
};
