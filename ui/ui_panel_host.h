#pragma once

#include <string>

namespace ui {

class UIWidget;

// What the layouts, the drag widget and the sliding panels ask of the owner of the loaded panels
// (the UI manager's panel list). The owner installs itself at start-up; while none is installed
// no panel file is loaded and nothing is brought to the front. Main thread only.
class UIPanelHost {
 public:
  virtual ~UIPanelHost() = default;

  // Loads a panel file ("ui/x.ui") into the panel list; the panel, or null on failure.
  virtual UIWidget* LoadPanel(const std::string& file) = 0;
  // Takes the panel out of the list, deleting it when asked; whether it was listed.
  virtual bool RemovePanel(UIWidget* panel, bool deletePanel) = 0;
  // A listed panel moves to the end of the list (drawn last, offered input first).
  virtual void BringToFront(UIWidget* panel) = 0;

  // The installed host, or null.
  static UIPanelHost* Current() { return current_; }
  // Not owned; null uninstalls.
  static void Install(UIPanelHost* host) { current_ = host; }

 private:
  inline static UIPanelHost* current_ = nullptr;
};

}  // namespace ui
