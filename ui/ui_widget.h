#pragma once

#include <functional>
#include <string>

namespace ui {

// The base of every element of the user interface. So far it holds what the screen transitions
// ask of it: a name and the callbacks bound to its event ids. Main thread only.
class UIWidget {
 public:
  // Called with the event id and the widget that fired it.
  using EventCallback = std::function<void(int event, UIWidget* widget)>;

  // Event ids 0 to 32; the panel files name them ("lmb_release" is 14).
  static constexpr int kEventCount = 33;
  static constexpr int kEventLmbRelease = 14;

  UIWidget() = default;
  virtual ~UIWidget() = default;
  UIWidget(const UIWidget&) = delete;
  UIWidget& operator=(const UIWidget&) = delete;

  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }

  // Binds the event's callback, replacing the one bound before; an empty callback unbinds. Ids
  // outside 0 to 32 are ignored.
  void SetEventCallback(int event, EventCallback callback);
  bool HasEventCallback(int event) const;
  // Runs the event's bound callback; true when one ran.
  bool FireEvent(int event);

 private:
  std::string name_;
  EventCallback callbacks_[kEventCount];
};

}  // namespace ui
