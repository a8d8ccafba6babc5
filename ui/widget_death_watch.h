#pragma once

namespace num {
template <typename T>
class NotifyEvent;
}

namespace ui {

class UIWidget;

// Listens to the UI manager's widget-destroyed notifier for as long as it lives, so that holders
// of plain widget pointers can drop them: the dying widget's children are still in place when it
// is announced, so a holder drops whatever UIManager::IsInSubtree(dying, held) answers true for.
// Building a watch builds the UI manager first, so a process-wide holder dies before it.
// Main thread only.
class WidgetDeathWatch {
 public:
  using Callback = void (*)(const UIWidget* dying, void* owner);

  WidgetDeathWatch(Callback callback, void* owner);
  ~WidgetDeathWatch();
  WidgetDeathWatch(const WidgetDeathWatch&) = delete;
  WidgetDeathWatch& operator=(const WidgetDeathWatch&) = delete;

 private:
  static void OnDestroyed(UIWidget* dying, void* listener, void* userData);

  num::NotifyEvent<UIWidget>* notifier_;
  Callback callback_;
  void* owner_;
};

}  // namespace ui
