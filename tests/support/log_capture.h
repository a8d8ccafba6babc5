#pragma once

#include <string>
#include <vector>

// Collects every log line written while it exists, so tests can check the exact text of
// messages. Opens a log file in the test folder when none is open. The log keeps one listener
// per callback, so every capture goes through one shared dispatcher: captures may nest (a
// fixture's and a test's own) and each hears every line of its lifetime.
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

  // Read once the threads that log have finished.
  const std::vector<Line>& Lines() const { return lines_; }
  // True when some line contains the text.
  bool Contains(const std::string& text) const;
  // True when some line of that level contains the text.
  bool Contains(int level, const std::string& text) const;
  // True when a line of that level, written from the source file of that name (without
  // ".cpp"), carries exactly the message.
  bool HasMessage(int level, const std::string& source, const std::string& message) const;
  // The texts of the lines of that level, in the order written.
  std::vector<std::string> LinesAt(int level) const;
  // Number of lines containing the text.
  int Count(const std::string& text) const;
  // Number of lines of the level containing the text.
  int Count(int level, const std::string& text) const;
  void Clear() { lines_.clear(); }

 private:
  friend class LogDispatcher;
  std::vector<Line> lines_;
};
