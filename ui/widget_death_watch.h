#pragma once

namespace num {
template <typename T>
class NotifyEvent;
}

namespace ui {

class UIWidget;

// Whether widget is ancestor itself or lies below it (by parent links).
bool IsWidgetWithin(const UIWidget* widget, const UIWidget* ancestor);

// Hears every widget being destroyed while it lives, through the UI manager's widget-destroyed
// notifier, so that holders of plain widget pointers can drop them. The dying widget's children
// are still in place when it is announced, so a holder drops whatever IsWidgetWithin the dying
// one. Building a watch builds the UI manager first, so a process-wide holder dies before it.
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
