#pragma once

// What the notification panel needs of the application, which is built on the UI layer: a
// shutdown hook. The application installs it at start-up; while none is installed there is no
// application and the panel does not start. Main thread only.
class UINotifyAppHost {
 public:
  using ShutdownCallback = void (*)();

  virtual ~UINotifyAppHost() = default;
  // The callback runs when the application shuts down.
  virtual void AddShutdownCallback(ShutdownCallback callback) = 0;
  virtual void RemoveShutdownCallback(ShutdownCallback callback) = 0;

  // The installed host, or null.
  static UINotifyAppHost* Current() { return current_; }
  // The host is not owned; null uninstalls.
  static void Install(UINotifyAppHost* host) { current_ = host; }

 private:
  inline static UINotifyAppHost* current_ = nullptr;
};
