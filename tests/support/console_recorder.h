#pragma once

#include <string>
#include <vector>

// While it lives, every line the process's console executes is appended to the list, after the
// prefix, instead of running.
class ConsoleRecorder {
 public:
  explicit ConsoleRecorder(std::vector<std::string>* lines, std::string prefix = "");
  ~ConsoleRecorder();
  ConsoleRecorder(const ConsoleRecorder&) = delete;
  ConsoleRecorder& operator=(const ConsoleRecorder&) = delete;

 private:
  static bool Record(const std::string& line, void* self);

  std::vector<std::string>* lines_;
  std::string prefix_;
};
