#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/shell/window_handler.h"
#include "core/named_set.h"
#include "platform/win32/win32_instance_lock.h"
#include "ui/input/input_host.h"

class Win32SessionNotices;
class Win32Window;
struct Win32Icon;
struct Win32Message;

// The window handler over the system's window (platform/win32): the single-instance check, the
// one application window (a fixed size, centred on the desktop), the message pump that feeds
// the mouse and keyboard managers, focus tracking (audio and the current state paused and
// resumed), display modes, device resets, frame pacing, the user folder and message boxes.
// Full screen never changes the monitor's mode: it is a borderless window over the desktop with
// the back buffer scaled into it (platform/d3d9), and mouse positions are mapped back into the
// back buffer.
//
// The window library keeps the screen saver off while the window lives, so it never starts
// during play. From CreateAppWindow to DestroyAppWindow the handler hears of the system's sleep
// and of session locks (Win32SessionNotices; none without a system bus) and treats them as
// Windows' power and session messages: suspended meanwhile, the focus lost, and regained once
// the system is back. Moving or resizing the window does not hold the message loop here, so
// nothing is paused for it.
//
// While it lives it is the process's handler (Current) and the input managers' host; it
// installs the platform message box's log writer. Main thread only.
class WindowHandlerWin32 : public WindowHandler, public input::InputHost {
 public:
  using SleepFunction = void (*)(uint32_t milliseconds);
  // A millisecond clock.
  using ClockFunction = uint32_t (*)();

  // The shortest time from the end of one frame's pause to the end of the next one while the
  // window has the focus: about 60 frames a second, so that a screen with nothing to draw
  // faster (a menu) does not hold a processor core.
  static constexpr uint32_t kFramePeriodMs = 16;
  // The first try to restore the resolution after an unlock, the later ones, and how many.
  static constexpr float kRestoreFirstSeconds = 0.1f;
  static constexpr float kRestoreRetrySeconds = 0.3f;
  static constexpr int kRestoreAttempts = 5;

  // Name of the single-instance lock file in the user folder.
  static constexpr const char* kInstanceLockFile = "instance.lock";
  // Where the graphics failure message sends the player.
  static constexpr const char* kGraphicsHelpAddress = "https://docs.mesa3d.org/";

  // The handler that lives, or null.
  static WindowHandlerWin32* Current() { return current_; }

  // Detects the desktop mode at once. Frames end with sleeps of the function given, timed by
  // the clock given (the platform's sleep and millisecond clock when null).
  explicit WindowHandlerWin32(SleepFunction sleep = nullptr, ClockFunction clock = nullptr);
  ~WindowHandlerWin32() override;
  WindowHandlerWin32(const WindowHandlerWin32&) = delete;
  WindowHandlerWin32& operator=(const WindowHandlerWin32&) = delete;

  // The single-instance check, which CreateAppWindow makes as its first step: false (FATAL
  // log, a message box) when another copy of the game runs. The lock lies in the user folder,
  // or in the runtime folder under a name made from the user folder when the user folder cannot
  // hold it (read-only). Once claimed, the claim holds for the handler's life. The entry point claims before it opens the log, which the running copy
  // writes.
  bool ClaimSingleInstance();
  bool CreateAppWindow(const std::string& className, const std::string& title, int, int,
                       int width, int height) override;
  bool InitGraphics() override;
  bool DestroyAppWindow() override;
  bool Tick(float dt) override;
  bool OnFocusGained() override;
  bool OnFocusLost() override;
  bool PaceFrame() override;
  void GetFrameSize(int* width, int* height) override;
  bool Minimize() override;
  bool Show() override;
  void SetFullscreen(int, int) override;
  void SetWindowed(int, int) override;
  std::string GetSystemLanguage() override;
  // The folder, built anew on each call. One that cannot be made ("", the reason in a message
  // box) or written (answered all the same; saves fail) is told to the player once per cause,
  // not on every call.
  std::string GetUserFolder() override;
  // The player was told that the user folder keeps nothing of this session (it cannot be made
  // or written): a save that fails there is no news.
  bool HasReportedUnsavedProgress() const { return !reportedFolderProblem_.empty(); }
  bool AddCursor(const std::string& fileName) override;
  bool GetDesktopMode(int* width, int* height, int* bitsPerPixel) override;
  bool ChangeResolution(int width, int height, int bitsPerPixel) override;
  bool RestoreResolution() override;
  bool DetectResolution() override;
  void GetViewport(float* left, float* top, float* right, float* bottom) override;
  bool IsActive() const override;
  void SetTitleWide(const std::wstring& title) override;
  void OpenWithShell(const std::string& target) override;
  bool SetWallpaper(const std::string& imagePath, std::string* error) override;
  void ShowMessageBox(const std::wstring& caption, const std::wstring& text) override;

  // 42, 43: the window's icons; null for none (the system's own).
  virtual const Win32Icon* GetAppIcon() { return nullptr; }
  virtual const Win32Icon* GetSmallIcon() { return nullptr; }
  // 44: a file was dropped on the window.
  virtual void OnFileDropped(const std::string& /*path*/) {}
  // 45: CreateAppWindow shrinks a window larger than the desktop (FitsDesktop).
  virtual bool ShrinksToDesktop() { return false; }
  // 46: false when the size fits the desktop (or either is not positive, or the desktop is
  // unknown); otherwise the size becomes 1024 (a wide size) or 800 wide by 600 high (the
  // desktop's height when lower), the fit scales become size over desktop, and true.
  virtual bool FitsDesktop(int* width, int* height, int desktopWidth, int desktopHeight);
  // 47: the player confirmed quitting; the two values are not used.
  virtual void OnQuitConfirmed(int, int);

  // One window message (as the pump takes them in Tick).
  void HandleMessage(const Win32Message& message);
  // Adopts the session's notices, which Tick takes after the window's messages; null hears
  // nothing. CreateAppWindow listens to the system's own.
  void ListenToSession(std::unique_ptr<Win32SessionNotices> notices);
  bool IsRestorePending() const { return restorePending_; }

  // Input host: the window as the input managers see it.
  bool IsSleepingInBackground() override { return backgroundSleep_; }
  bool IsWindowActive() override { return IsActive(); }
  const Win32Window* GetWindow() override { return window_.get(); }
  // Client pixels (the window's own, also in full screen) to the game area's 0..1, not clamped.
  Vec2 ClientToNormalised(int x, int y) override;

  Win32Window* GetWindowHandle() const { return window_.get(); }
  // Size over desktop when FitsDesktop shrank the window; 1 otherwise.
  float GetFitScaleX() const { return fitScaleX_; }
  float GetFitScaleY() const { return fitScaleY_; }
  // The pressed mouse buttons: bit 0 left, 1 right, 2 middle.
  int GetButtonMask() const { return buttonMask_; }
  bool IsOrientationUpdatePending() const { return orientationPending_; }
  // Whether cursor files were loaded into the window (AddCursor).
  bool HasCursors() const { return !cursors_.IsEmpty(); }

 private:
  struct CursorData;

  // The client area's size, which mouse positions are measured against.
  void UpdateClientRect();
  // The window's pixel in the back buffer: full screen shows the back buffer scaled with its
  // aspect kept.
  void WindowToBackBuffer(int* x, int* y) const;
  void ShowLastError();
  // The message box saying that the game cannot keep the player's progress: the problem, the
  // reason (folder and system text) and the consequence. Not shown again for the same text.
  void ReportUnsavedProgress(const std::wstring& problem, const std::string& reason);
  void OnMouseMove(int x, int y);
  void OnButton(int button, bool down);
  void OnClose();
  void OnEndSignal(int signal);
  void OnSysKeyDown(const Win32Message& message);
  void OnDisplayChanged();
  void UpdateOrientation();
  // Follows the window's focus; true when it changed (which ends the tick).
  bool UpdateFocus();
  void ReleaseCapturedButtons();
  void SwitchDisplayMode();
  void OnPowerEvent(int event);
  void OnSessionChange(int change);
  // After an unlock: the resolution is restored again, a few times, until it holds.
  void UpdateRestore(float dt);

  inline static WindowHandlerWin32* current_ = nullptr;

  SleepFunction sleep_;
  ClockFunction clock_;
  // When the last frame's pause ended.
  uint32_t lastPaceEnd_ = 0;
  std::unique_ptr<Win32Window> window_;
  // The window once closed: the renderer's device still refers to it until it is released.
  std::unique_ptr<Win32Window> closedWindow_;
  Win32InstanceLock instanceLock_;
  std::string userFolder_;
  // The user-folder message box last shown; empty once the folder is fine again.
  std::wstring reportedFolderProblem_;
  num::NamedSet<CursorData> cursors_;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
  bool switchingMode_ = false;
  int rememberedWidth_ = 0;
  int rememberedHeight_ = 0;
  int buttonMask_ = 0;
  bool orientationPending_ = false;
  std::unique_ptr<Win32SessionNotices> sessionNotices_;
  // The focus was lost in full screen and the resolution not restored before a lock: it is
  // restored after the unlock (restorePending_), every kRestoreRetrySeconds until it holds.
  bool restoreAfterUnlock_ = false;
  bool restorePending_ = false;
  bool restored_ = true;
  float restoreTimer_ = 0.0f;
  int restoreAttempts_ = 0;
  float fitScaleX_ = 1.0f;
  float fitScaleY_ = 1.0f;
};
