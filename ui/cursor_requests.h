#pragma once

#include <string>

namespace ui {

// The window cursor manager as the UI asks it for cursors: each frame the UI manager requests
// the cursor named by the widget under the pointer (an empty name for the default cursor). The
// cursor manager of the application shell implements it and installs itself while it exists;
// while none is installed requests go nowhere. Main thread only.
class CursorRequests {
 public:
  virtual ~CursorRequests() = default;

  // Requests the cursor kind of that name for this frame; force wins over plain requests and
  // immediate applies the choice at once.
  virtual void RequestCursorByName(const std::string& name, bool force, bool immediate) = 0;

  static CursorRequests* Current() { return current_; }
  // Not owned; null uninstalls.
  static void Install(CursorRequests* requests) { current_ = requests; }

 private:
  inline static CursorRequests* current_ = nullptr;
};

}  // namespace ui
