#pragma once

namespace ui {

// What the text elements ask of the debug console, which is built above the UI layer: whether
// its overlay is open and takes the keyboard. The console installs itself when it is created;
// while none is installed no console is open. Main thread only.
class ConsoleHost {
 public:
  virtual ~ConsoleHost() = default;

  virtual bool IsConsoleOpen() = 0;

  // The installed host, or null.
  static ConsoleHost* Current() { return current_; }
  // The host is not owned; null uninstalls.
  static void Install(ConsoleHost* host) { current_ = host; }
  // True when a host is installed and its console is open.
  static bool IsOpen() { return current_ && current_->IsConsoleOpen(); }

 private:
  inline static ConsoleHost* current_ = nullptr;
};

}  // namespace ui
