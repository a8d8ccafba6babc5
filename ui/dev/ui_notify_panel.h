#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "ui/widgets/ui_code_panel.h"

// The code panel of the notification panel: the "default" font, and its panel goes with it.
class UINotifyCodePanel : public ui::UICodePanel {
 public:
  UINotifyCodePanel() { SetRemovesPanel(true); }
  std::string GetFontName() const override { return "default"; }
};

// A developer aid: a small panel in the bottom-right corner of the screen that shows the data
// errors (BADDATA lines) and Lua errors (SCRIPT lines with "a nil value" or "parse script file")
// as they are logged, one at a time; a click on it drops the message shown. Stopped until a
// console command starts it; it stops on the command or when the application shuts down.
//
// Threads: Start, Stop and the clicks belong to the main thread. Any thread may log: the log
// hands lines to the panel on the logging thread inside the log's lock. The queue is covered by
// the panel's own lock; the panel's widgets are touched only on the thread that started it, so a
// line logged on another thread (the loading worker) shows at the next refresh on that thread.
class UINotifyPanel {
 public:
  static constexpr const char* kPanelName = "__UI_NOTIFY_PANEL";
  static constexpr const char* kTextLabel = "NotifyPanel_Text";
  static constexpr const char* kMoreLabel = "NotifyPanel_More";

  // Built on first use, after the log and the UI manager, so it goes before them at exit.
  static UINotifyPanel& Instance();
  ~UINotifyPanel();
  UINotifyPanel(const UINotifyPanel&) = delete;
  UINotifyPanel& operator=(const UINotifyPanel&) = delete;

  // Builds the hidden panel and hooks into the log and the application; nothing when started
  // already or without an application.
  void Start();
  // Unhooks, deletes the panel and empties the queue.
  void Stop();
  bool IsStarted() const { return started_; }
  // Set by Start, cleared by Stop.
  static bool IsActive() { return active_; }

  // The panel while it exists, else null.
  ui::UIWidget* GetPanel() const;
  size_t QueuedCount();

 private:
  UINotifyPanel();
  static void OnLogLine(int level, const char* line, void* userData);
  static void OnAppShutdown();
  // Deletes the code panel (and its UI panel) and empties the queue.
  void DropPanel();
  // Shows the first queued message, or hides the panel when none is queued.
  void Refresh();
  // A click: the first message goes.
  void DropFirst();

  std::unique_ptr<UINotifyCodePanel> codePanel_;
  std::mutex lock_;  // covers queue_
  std::deque<std::string> queue_;
  bool started_ = false;
  bool refreshing_ = false;
  std::thread::id owner_;

  inline static bool active_ = false;
};
