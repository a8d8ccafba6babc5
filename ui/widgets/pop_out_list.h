#pragma once

namespace ui {

// A widget whose list opens over other widgets (the drop-down). While it is the UI manager's
// pop-out widget with its list open, a press outside it closes the list and reaches nothing
// else. Main thread only.
class PopOutList {
 public:
  virtual ~PopOutList() = default;

  virtual bool IsListOpen() const = 0;
  virtual void CloseList() = 0;
};

}  // namespace ui
