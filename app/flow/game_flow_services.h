#pragma once

#include <functional>
#include <string>

// What the game flow, its states and the application call of the shell's modules that stand
// beside them: the popups, the UI manager, the console and the window cursors. Each module
// installs its service while it exists; while none is installed the calls that need it are
// skipped. Services are not owned. Main thread only.

namespace gameflow {

// The popup manager.
class PopupService {
 public:
  virtual ~PopupService() = default;

  // Once per frame, before the current state's update.
  virtual void Update(float dt) = 0;
  // A shown popup has the blocking flag, which holds the start-up notices back.
  virtual bool IsBlockingPopupShown() = 0;
  // The prompt box with a title, a message and a button text (string-table keys), no callback.
  virtual void ShowPrompt(const std::wstring& title, const std::wstring& message,
                          const std::wstring& button) = 0;
  // The yes/no box with a message and two button texts (string-table keys); onYes runs when the
  // player picks the first. False when no box could be shown, which popups without one answer.
  virtual bool ShowYesNo(const std::wstring& /*message*/, const std::wstring& /*yes*/,
                         const std::wstring& /*no*/, std::function<void()> /*onYes*/) {
    return false;
  }

  static PopupService* Current() { return current_; }
  // Null uninstalls.
  static void Install(PopupService* service) { current_ = service; }

 private:
  inline static PopupService* current_ = nullptr;
};

// The UI manager, for the frames that run a screen transition, for language and font changes,
// and for the application's loading panel and shutdown. The calls with a body do nothing until
// the panels exist.
class UIService {
 public:
  virtual ~UIService() = default;

  virtual void Update(float dt) = 0;
  // Ends a widget's capture of the mouse, handing it the release of the left button.
  virtual void ReleaseCapture() = 0;
  // Whether the panels take mouse and keyboard input; switching off ends a capture first.
  virtual void SetInputEnabled(bool on) = 0;
  // The string tables changed: the panels look their texts up again.
  virtual void RefreshTexts() {}
  // The fonts changed: the panels take their fonts from the font manager again.
  virtual void ApplyFonts() {}
  // Loads the loading screen's panel; its progress bar is the widget "LoadingProgress".
  virtual void LoadLoadingPanel(const std::string& /*file*/) {}
  // Hides the loading panel, when loaded.
  virtual void HideLoadingPanel() {}
  // One loading frame: the progress bar shows the fraction (0..1), and the panel, hidden, is
  // drawn with its force flag.
  virtual void DrawLoadingPanel(float /*progress*/) {}
  // At shutdown: every panel and the tips panel are deleted.
  virtual void DeletePanels() {}

  static UIService* Current() { return current_; }
  // Null uninstalls.
  static void Install(UIService* service) { current_ = service; }

 private:
  inline static UIService* current_ = nullptr;
};

// The debug console, which runs the game flow's timed commands.
class ConsoleService {
 public:
  virtual ~ConsoleService() = default;

  // One command line: a registered command, or Lua run in the console's state.
  virtual void Execute(const std::string& command) = 0;

  static ConsoleService* Current() { return current_; }
  // Null uninstalls.
  static void Install(ConsoleService* service) { current_ = service; }

 private:
  inline static ConsoleService* current_ = nullptr;
};

// The window cursor manager, as the game states use it on entry, exit and update.
class CursorService {
 public:
  virtual ~CursorService() = default;

  // Shows the default cursor at once.
  virtual void ApplyDefaultCursor() = 0;
  // At least one cursor was loaded.
  virtual bool HasCursors() = 0;
  // Cursor requests wait to be decided this frame.
  virtual bool HasRequests() = 0;
  // Picks this frame's cursor from the requests.
  virtual void PickCursor() = 0;

  static CursorService* Current() { return current_; }
  // Null uninstalls.
  static void Install(CursorService* service) { current_ = service; }

 private:
  inline static CursorService* current_ = nullptr;
};

}  // namespace gameflow
