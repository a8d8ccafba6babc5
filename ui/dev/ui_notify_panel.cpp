/*
 * Filters log lines into a queue and shows the front one in a small clickable panel. OnLogLine
 * runs on whichever thread logs: it queues a notable line under lock_ and calls Refresh only on
 * the owner thread. Refresh brings the widgets in line with the queue, and DropFirst removes the
 * front message and refreshes again. Start and Stop pair the log listener with the shutdown
 * callback.
 */
#include "ui/dev/ui_notify_panel.h"

#include <utility>

#include "audio/bass_audio.h"
#include "core/log.h"
#include "ui/ui_manager.h"
#include "ui/dev/ui_notify_app_host.h"
#include "ui/ui_widget.h"

namespace {

constexpr const char* kSound = "button_press";

// Lua errors worth a developer's eye; other script lines are chatter.
bool IsNotableScriptLine(const std::string& line) {
  return line.find("a nil value") != std::string::npos ||
         line.find("parse script file") != std::string::npos;
}

// A log line without its line end.
std::string MessageOf(const char* line) {
  // Strips all trailing line-end characters, so "text\r\n" becomes "text"; a line of nothing else
  // becomes empty and is still queued.
  std::string message = line;
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
  return message;
}

}  // namespace

UINotifyPanel& UINotifyPanel::Instance() {
  static UINotifyPanel panel;
  return panel;
}

UINotifyPanel::UINotifyPanel() {
  Log::Instance();
  ui::UIManager::Instance();
}

UINotifyPanel::~UINotifyPanel() { Stop(); }

void UINotifyPanel::Start() {
  UINotifyAppHost* host = UINotifyAppHost::Current();
  if (started_ || !host) return;
  codePanel_ = std::make_unique<UINotifyCodePanel>();
  ui::UIWidget* panel = codePanel_->CreatePanel(kPanelName, Vec2(0.0f, 0.0f), nullptr);
  if (!panel) {
    // started_ is still false here, so a later Start can try again.
    codePanel_.reset();
    LOG_WARNING("Failed to create UINotifyPanel");
    return;
  }
  codePanel_->AddLabel(kTextLabel, "", Vec2(0.0f, 0.0f), Vec2(0.33f, 0.21f));
  codePanel_->AddLabel(kMoreLabel, "more...", Vec2(0.2f, 0.21f), Vec2(0.13f, 0.04f));
  panel->SetEventCallback(ui::UIWidget::kEventLmbClick, [this](int, ui::UIWidget*) { DropFirst(); });
  codePanel_->FitPanel(false);
  panel->SetVisible(false);
  // Set before the listener is added, since another thread may log at once and OnLogLine compares
  // its thread with owner_.
  owner_ = std::this_thread::get_id();
  started_ = true;
  active_ = true;
  Log::Instance().AddListener(&OnLogLine, this);
  host->AddShutdownCallback(&OnAppShutdown);
  LOG_INIT("UINotifyPanel started");
}

void UINotifyPanel::Stop() {
  active_ = false;
  if (!started_) return;
  // Unhooked before DropPanel, so that no later line refills the emptied queue.
  Log::Instance().RemoveListener(&OnLogLine);
  if (UINotifyAppHost* host = UINotifyAppHost::Current()) host->RemoveShutdownCallback(&OnAppShutdown);
  started_ = false;
  DropPanel();
}

void UINotifyPanel::OnAppShutdown() { Instance().DropPanel(); }

void UINotifyPanel::DropPanel() {
  // Deleted outside lock_: a line logged during the teardown comes back through OnLogLine, which
  // takes the same non-recursive mutex.
  codePanel_.reset();
  std::lock_guard<std::mutex> hold(lock_);
  queue_.clear();
}

ui::UIWidget* UINotifyPanel::GetPanel() const { return codePanel_ ? codePanel_->GetPanel() : nullptr; }

size_t UINotifyPanel::QueuedCount() {
  std::lock_guard<std::mutex> hold(lock_);
  return queue_.size();
}

void UINotifyPanel::OnLogLine(int level, const char* line, void* userData) {
  const bool notable = level == MSG_BADDATA || (level == MSG_SCRIPT && IsNotableScriptLine(line));
  if (!notable) return;
  auto* self = static_cast<UINotifyPanel*>(userData);
  {
    // The inner scope releases the lock before Refresh, which locks it again.
    std::lock_guard<std::mutex> hold(self->lock_);
    self->queue_.push_back(MessageOf(line));
  }
  if (std::this_thread::get_id() == self->owner_) self->Refresh();
}

void UINotifyPanel::DropFirst() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (!queue_.empty()) queue_.pop_front();
  }
  Refresh();
}

void UINotifyPanel::Refresh() {
  ui::UIWidget* panel = GetPanel();
  // A line logged while refreshing waits in the queue for the next refresh.
  if (!panel || refreshing_) return;
  refreshing_ = true;
  std::string first;
  size_t count;
  {
    std::lock_guard<std::mutex> hold(lock_);
    count = queue_.size();
    // Copied so that the widget calls below run without the lock; they may log, and OnLogLine
    // would then deadlock on it.
    if (count > 0) first = queue_.front();
  }
  if (count == 0) {
    panel->SetVisible(false);
  } else {
    if (ui::UIWidget* text = panel->FindChild(kTextLabel)) text->SetText(first);
    if (ui::UIWidget* more = panel->FindChild(kMoreLabel)) more->SetVisible(count > 1);
    // Positions run from 0 to 1, so a panel of 0.33 by 0.25 has its top left corner at (0.67,
    // 0.75).
    panel->SetAbsolutePos(Vec2(1.0f, 1.0f) - panel->GetSize());
    panel->SetVisible(true);
    ui::UIManager::Instance().BringToFront(panel);
    // Plays on each refresh that has a message, so also when a click brings up the next one.
    audio::BassAudio::Instance().PlaySound(kSound, 1.0f);
  }
  refreshing_ = false;
}
