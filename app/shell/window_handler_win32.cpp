/*
 * Runs the application's window over the platform layer, from creation through messages, focus,
 * display modes and mouse mapping to frame pacing. Tick drains the window's messages and the
 * session notices into HandleMessage, then compares the window's focus with active_ and calls
 * OnFocusGained or OnFocusLost. An orientation change or a restore after an unlock is only flagged
 * by the handlers and done later in Tick; IsActive answers false meanwhile. CreateAppWindow must
 * come before InitGraphics, which hands the window to the renderer. A close by the player or by a
 * signal ends in DestroyAppWindow, which sets quitting_.
 */
#include "app/shell/window_handler_win32.h"

#include <algorithm>
#include <utility>

#include "app/shell/game_app.h"
#include "app/flow/game_flow_manager.h"
#include "app/screens/ui_popup.h"
#include "app/flow/game_state.h"
#include "app/shell/win32_functions.h"
#include "app/shell/window_cursor_host.h"
#include "audio/bass_audio.h"
#include "core/disk_path.h"
#include "core/frame_timer.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "core/strman.h"
#include "graphics/dx9/dx9_graphics.h"
#include "graphics/graphics.h"
#include "graphics/screen.h"
#include "platform/win32/win32_display.h"
#include "platform/win32/win32_end_signal.h"
#include "platform/win32/win32_error.h"
#include "platform/win32/win32_folders.h"
#include "platform/win32/win32_keyboard.h"
#include "platform/win32/win32_message.h"
#include "platform/win32/win32_message_box.h"
#include "platform/win32/win32_session.h"
#include "platform/win32/win32_shell.h"
#include "platform/win32/win32_system_info.h"
#include "platform/win32/win32_time.h"
#include "platform/win32/win32_window.h"
#include "ui/input/keyboard_manager.h"
#include "ui/input/mouse_manager.h"

// A loaded cursor file; the cursor goes back to the cursor layer with the entry.
struct WindowHandlerWin32::CursorData {
  // Null when the file could not be loaded. AddCursor keeps such an entry too, so the file is not
  // tried again and the system's arrow is shown for it.
  WindowCursorHost::Cursor cursor;

  // The host is looked up now, not remembered from the load: with none installed any more, the
  // cursor is not handed back.
  ~CursorData() {
    WindowCursorHost* host = WindowCursorHost::Current();
    if (cursor && host) host->FreeCursor(cursor);
  }
};

namespace {

// The pointer index given to the mouse manager with each event; the window reports a single
// pointer.
constexpr int kPointer = 0;

// A window whose width over height is above 1.5 or below 0.7.
bool IsWideRatio(int width, int height) {
  // The sides are cast first, as an integer division would make 1280 x 800 a ratio of 1. As floats
  // it is 1.6 and counts as wide; 1024 x 768 gives 1.33 and does not; the upright 600 x 1024 gives
  // 0.59 and does.
  const float ratio = static_cast<float>(width) / static_cast<float>(height);
  return ratio > 1.5f || ratio < 0.7f;
}

// The platform's message boxes reach the game's log.
void LogMessageBox(const char* title, const char* text) {
  LOG_WARNING("Message box \"" << title << "\": " << text);
}

std::wstring LocalText(const char* key, const wchar_t* fallback) {
  return lang::StrMan::Instance().GetText(key, fallback);
}

gameflow::GameState* CurrentState() { return gameflow::GameFlowManager::Instance().GetCurrentState(); }

}  // namespace

// Either function may be null, which selects the platform's sleep and millisecond clock. The
// pacing goes through these two alone, so a caller can run it on its own time.
WindowHandlerWin32::WindowHandlerWin32(SleepFunction sleep, ClockFunction clock)
    : sleep_(sleep ? sleep : &win32::Sleep), clock_(clock ? clock : &win32::TimeGetTime) {
  lastPaceEnd_ = clock_();
  // The base starts with true. False makes the first Tick that finds the window in front see a
  // change and run OnFocusGained.
  active_ = false;
  current_ = this;
  input::InputHost::Install(this);
  Win32SetMessageBoxLog(&LogMessageBox);
  // While this constructor runs, the virtual call reaches this class's version even when a derived
  // handler is being built.
  desktopWide_ = DetectResolution();
}

// The message-box writer stays installed: it needs no handler.
WindowHandlerWin32::~WindowHandlerWin32() {
  // Only the handler still registered clears the pointers, so destroying an older one leaves a
  // newer one in place.
  if (current_ == this) current_ = nullptr;
  if (input::InputHost::Current() == this) input::InputHost::Install(nullptr);
}

// ---- the window ----

bool WindowHandlerWin32::ClaimSingleInstance() {
  // A repeated call answers at once from the lock already held. Otherwise the user folder is
  // tried, then the runtime folder. Only a lock held by another copy refuses the start; when
  // neither place can be locked the game starts without the check.
  if (instanceLock_.IsHeld()) return true;
  // GetUserFolder fills in userFolder_. Before that the path is built here directly, without the
  // message boxes GetUserFolder may show.
  const std::string folder = userFolder_.empty() ? BuildUserFolder(GetSubFolder()) : userFolder_;
  if (folder.empty()) {
    LOG_WARNING("No user folder: the check for another running copy is skipped");
    return true;
  }
  const std::string path = folder + kInstanceLockFile;
  Win32InstanceLock::Result result = instanceLock_.Acquire(path);
  if (result == Win32InstanceLock::Result::kFailed) {
    // A user folder that cannot hold the lock (read-only, full, not ours) must not let a second
    // copy run beside the first over the same save: every copy for this folder meets in the
    // runtime folder instead.
    const std::string reason = GetErrorText(Win32GetLastError());
    // The reason above was read before this second attempt, which may replace the last error.
    const std::string fallback = Win32InstanceLock::RuntimePath(folder, kInstanceLockFile);
    result = instanceLock_.Acquire(fallback);
    if (result == Win32InstanceLock::Result::kFailed) {
      LOG_WARNING("Unable to lock " << path << " (" << reason << ") or " << fallback << " ("
                                    << GetErrorText(Win32GetLastError())
                                    << "): the check for another running copy is skipped");
      return true;
    }
    LOG_COMMENT("Unable to lock " << path << " (" << reason << "): the lock is held in " << fallback);
  }
  if (result == Win32InstanceLock::Result::kAcquired) return true;
  LOG_FATAL("Already one instance of game running!");
  ShowMessageBox(LocalText("ALREADY_RUNNING_HEADER", L"Game Already Running"),
                 LocalText("ALREADY_RUNNING_MSG", L"The game is already running. Only one copy of it can run at a time."));
  return false;
}

bool WindowHandlerWin32::CreateAppWindow(const std::string& className, const std::string& title,
                                         int, int, int width, int height) {
  title_ = title;
  className_ = className;
  LOG_COMMENT("Starting up application " << className);
  // The check comes before the video system and the window, so a refused copy has neither of them
  // to take down.
  if (!ClaimSingleInstance()) return false;
  // Opening the video system stands for registering the window class.
  if (!Win32Window::InitVideo()) {
    LOG_FATAL("Unable to create class!");
    ShowLastError();
    return false;
  }
  // GetDesktopMode leaves its outputs alone when it fails, so the values recorded in the
  // constructor then remain.
  GetDesktopMode(&desktopWidth_, &desktopHeight_, &desktopBpp_);
  // The size must be final before the lines below copy it: the back buffer, the base size, the
  // screen globals and the renderer all have to start from the same numbers.
  if (ShrinksToDesktop()) FitsDesktop(&width, &height, desktopWidth_, desktopHeight_);
  // Centres the client size: 800 x 600 on a 1920 x 1080 desktop goes to 560, 240. A size larger
  // than the desktop gives negative values.
  const int x = (desktopWidth_ - width) / 2;
  const int y = (desktopHeight_ - height) / 2;
  SetBackBufferSize(width, height);
  windowWidth_ = width;
  windowHeight_ = height;
  windowWide_ = IsWideRatio(width, height);
  UpdateScreenGlobals(width, height);
  if (Graphics* graphics = Graphics::Instance()) graphics->SetScreenSize(width, height);
  // Set here without any mode switch: it says that the base size differs from the desktop.
  // OnFocusLost reads it, and ChangeResolution writes it anew after a switch.
  resolutionChanged_ = width != desktopWidth_ || height != desktopHeight_;

  window_.reset(Win32Window::Create(title, width, height));
  if (!window_) {
    LOG_FATAL("Unable to create window!");
    ShowLastError();
    return false;
  }
  const Win32Window::FrameMetrics frame = window_->GetFrameMetrics();
  // The frame and border count on both sides, the caption once. With a frame of 4, a border of 1
  // and a caption of 20, a client of 800 x 600 needs an outer size of 810 x 630.
  window_->SetOuterRect(x, y, width + 2 * (frame.frameWidth + frame.borderWidth),
                        height + 2 * (frame.frameHeight + frame.borderHeight) + frame.captionHeight);
  // The system shows one icon per window: the large one, else the small one.
  const Win32Icon* icon = GetAppIcon();
  if (!icon) icon = GetSmallIcon();
  if (icon) window_->SetIcon(*icon);
  LOG_COMMENT("Window created");
  if (WindowCursorHost* cursors = WindowCursorHost::Current()) cursors->SetCursor(nullptr);
  UpdateClientRect();
  std::string reason;
  std::unique_ptr<Win32SessionNotices> notices = Win32ListenToSession(&reason);
  // Without a system bus (a container, a build machine) the game plays on, unaware of them.
  if (!notices) LOG_COMMENT("No system bus (" << reason << "): sleep and session locks go unheard");
  ListenToSession(std::move(notices));
  return true;
}

// Takes ownership of the notices and drops the earlier ones. Null is accepted: Tick then reads the
// window's messages alone.
void WindowHandlerWin32::ListenToSession(std::unique_ptr<Win32SessionNotices> notices) {
  sessionNotices_ = std::move(notices);
}

void WindowHandlerWin32::ShowLastError() {
  // The code is saved first, so that the text, the log line and the message box all speak of the
  // same error whatever the later calls do to it.
  const int code = Win32GetLastError();
  std::string text = GetErrorText(code);
  const std::string detail = Win32Window::LastErrorText();
  if (!detail.empty()) text += "\n" + detail;
  LOG_ERROR("Windows Error: " << code);
  ShowMessageBox(Utf8ToWide("Windows Error: " + std::to_string(code)), Utf8ToWide(text));
}

bool WindowHandlerWin32::InitGraphics() {
  LOG_INIT("DX9 found: trying to initialize!");
  Dx9Graphics::CreateRenderer();
  // Null both when no renderer was created and when the instance is of another type; either case
  // takes the failure branch below.
  Dx9Graphics* renderer = dynamic_cast<Dx9Graphics*>(Graphics::Instance());
  // The renderer gets the window before Init starts it. The pointer is a plain one: the handler
  // stays the owner and has to keep the window alive as long as the device uses it.
  if (renderer) renderer->SetWindowHandle(window_.get());
  if (!renderer || !renderer->Init()) {
    LOG_ERROR("DirectX9 failed to initialized!");
    if (renderer) ShutdownRenderer();
    LOG_ERROR("Failed to load DirectX successfully");
    ShowMessageBox(L"Failed to init graphics. Exiting",
                   L"Unable to initialize graphics. Is DX9 installed? If it's not, you can download "
                   L"the latest from " + Utf8ToWide(kGraphicsHelpAddress));
    return false;
  }
  LOG_INIT("DirectX9 initialized successfully!");
  if (GameApp::Current && GameApp::Current->GetConfigBool("DisableRenderTargets", false)) {
    renderer->SetRenderTargetsDisabled(true);
    LOG_COMMENT("Disabling the use of render targets via config!!");
  }
  return true;
}

bool WindowHandlerWin32::DestroyAppWindow() {
  // The renderer's device draws into the window until the shutdown releases it, after the
  // frames have ended: the window is hidden now and goes with the handler. A second close (the
  // close box and the quit request of one click) must not free the window the device still uses.
  if (window_) {
    window_->Hide();
    // The move empties window_, so the later checks find no window and UpdateFocus turns active_
    // off, while the object itself stays alive in closedWindow_.
    closedWindow_ = std::move(window_);
  }
  sessionNotices_.reset();
  if (current_ == this) current_ = nullptr;
  backgroundSleep_ = true;
  quitting_ = true;
  return true;
}

void WindowHandlerWin32::GetFrameSize(int* width, int* height) {
  // The width covers both side borders and the height the caption alone; without a window, default
  // metrics are used.
  const Win32Window::FrameMetrics frame = window_ ? window_->GetFrameMetrics() : Win32Window::FrameMetrics();
  *width = 2 * frame.borderWidth;
  *height = frame.captionHeight;
}

bool WindowHandlerWin32::Minimize() {
  if (!window_) return false;
  window_->Minimize();
  return true;
}

// Shown the way the system shows a program's window: in front, with the focus.
bool WindowHandlerWin32::Show() {
  if (!window_) return false;
  window_->Show();
  window_->Activate();
  return true;
}

void WindowHandlerWin32::SetTitleWide(const std::wstring& title) {
  // The base stores the title in title_ first and the window takes it from there. Before the
  // window exists the title is only stored, and ApplyTitle can hand it over later.
  WindowHandler::SetTitleWide(title);
  if (window_) window_->SetTitle(title_);
}

void WindowHandlerWin32::UpdateClientRect() {
  // In full screen the back buffer stands for the client area, because WindowToBackBuffer turns
  // mouse positions into back-buffer pixels before they are divided by this size. With neither
  // full screen nor a window the last values stay.
  if (fullScreen_) {
    clientWidth_ = backBufferWidth_;
    clientHeight_ = backBufferHeight_;
  } else if (window_) {
    window_->GetClientSize(&clientWidth_, &clientHeight_);
  }
}

// ---- the message pump ----

bool WindowHandlerWin32::Tick(float dt) {
  // Both queues are emptied before the focus is looked at. The notices pointer is tested before
  // every Peek because a handled message can end in DestroyAppWindow, which drops the notices in
  // the middle of the loop.
  Win32Message message;
  while (Win32PeekMessage(window_.get(), &message)) HandleMessage(message);
  while (sessionNotices_ && sessionNotices_->Peek(&message)) HandleMessage(message);
  // A focus change ends this Tick, and a pending orientation goes before a pending restore, so at
  // most one of the three is handled per call.
  if (UpdateFocus()) return true;
  if (orientationPending_) {
    UpdateOrientation();
  } else if (restorePending_) {
    UpdateRestore(dt);
  }
  return true;
}

bool WindowHandlerWin32::UpdateFocus() {
  // Polled from the window, which replaces what WM_SIZE stored while the messages were read.
  minimised_ = window_ && window_->IsIconic();
  const bool wasActive = active_;
  active_ = window_ && !minimised_ && !suspended_ && window_->IsForeground();
  // Comparing with the earlier value reports a change once. OnPowerEvent and OnSessionChange clear
  // active_ after calling OnFocusLost themselves, so no second loss is reported here.
  if (active_ && !wasActive) {
    LOG_COMMENT("GAIN_FOCUS in WindowHandlerWin32::Tick");
    OnFocusGained();
    return true;
  }
  if (!active_ && wasActive) {
    LOG_COMMENT("LOST_FOCUS in WindowHandlerWin32::Tick");
    OnFocusLost();
    return true;
  }
  return false;
}

void WindowHandlerWin32::HandleMessage(const Win32Message& message) {
  input::KeyboardManager& keyboard = input::KeyboardManager::Instance();
  switch (message.message) {
    case WM_SIZE:
      // The key messages still waiting in this Tick are judged by this value through IsActive,
      // before UpdateFocus polls the window.
      minimised_ = message.code == SIZE_MINIMIZED;
      break;
    case WM_CLOSE:
      // A nonzero code carries an end signal and closes without a question; zero is an ordinary
      // request to close.
      if (message.code != 0) {
        OnEndSignal(message.code);
      } else {
        OnClose();
      }
      break;
    case WM_SETTINGCHANGE:
      if (message.code == kSettingDisplayChanged) OnDisplayChanged();
      break;
    case WM_MOUSELEAVE:
      // OnMouseMove may have reported the leave already, when the pointer moved from the game area
      // onto a bar; the flag prevents a second one.
      if (mouseInside_) input::MouseManager::Instance().MouseLeave(kPointer);
      mouseInside_ = false;
      break;
    case WM_KEYDOWN:
      // Keys and characters are passed on only while IsActive holds, so they are also dropped
      // during a mode switch, a pending orientation change or a pending restore. The mouse
      // messages below have no such test.
      if (IsActive()) keyboard.KeyDown(message.key);
      break;
    case WM_KEYUP:
      if (IsActive()) keyboard.KeyUp(message.key);
      break;
    case WM_CHAR:
      if (IsActive()) keyboard.CharInput(message.key);
      break;
    case WM_SYSKEYDOWN:
      OnSysKeyDown(message);
      break;
    case WM_SYSKEYUP:
      if (message.key == VK_F10 && IsActive()) keyboard.KeyUp(VK_F10);
      break;
    case WM_MOUSEMOVE:
      OnMouseMove(message.x, message.y);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      OnButton(0, message.message == WM_LBUTTONDOWN);
      break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      OnButton(1, message.message == WM_RBUTTONDOWN);
      break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      OnButton(2, message.message == WM_MBUTTONDOWN);
      break;
    case WM_MOUSEWHEEL:
      input::MouseManager::Instance().MouseWheel(kPointer, message.wheelDelta);
      break;
    case WM_CAPTURECHANGED:
      ReleaseCapturedButtons();
      break;
    case WM_DROPFILES:
      OnFileDropped(message.path);
      break;
    case WM_POWERBROADCAST:
      OnPowerEvent(message.code);
      break;
    case WM_WTSSESSION_CHANGE:
      OnSessionChange(message.code);
      break;
    default:
      break;
  }
}

void WindowHandlerWin32::OnSysKeyDown(const Win32Message& message) {
  switch (message.key) {
    case VK_RETURN:
      // Alt+Enter switches between full screen and a window through the settings.
      if (input::IsAltDown() && GameApp::Current) GameApp::Current->UpdateSettings();
      break;
    // Windows delivers F10 as a system key. The press here and the release in HandleMessage are
    // passed on, so the game sees it as an ordinary key.
    case VK_F10:
      if (IsActive()) input::KeyboardManager::Instance().KeyDown(VK_F10);
      break;
    case VK_F4:
      // Alt+F4 closes like the close box, but only the window the player works in.
      if (IsActive()) Win32PostCloseMessage(window_.get());
      break;
    default:
      break;
  }
}

void WindowHandlerWin32::OnClose() {
  // One click can reach the window as two closes; once quitting there is nothing left to close.
  if (quitting_) return;
  if (!ConfirmsQuit()) {
    OnQuitConfirmed(0, 0);
    return;
  }
  // The callback holds a plain pointer to this handler, which must therefore outlive the popup.
  const bool asked = gameflow::UIPopupManager::Instance().ShowYesNo(GetQuitText(), L"YES_TXT", L"NO_TXT",
                                                                   [this] { OnQuitConfirmed(0, 0); });
  // With no question on screen nobody could confirm, so the window closes at once instead of
  // ignoring the request.
  if (!asked) DestroyAppWindow();
}

void WindowHandlerWin32::OnQuitConfirmed(int, int) { DestroyAppWindow(); }

// ---- sleep and session locks ----

void WindowHandlerWin32::OnPowerEvent(int event) {
  if (event == PBT_APMSUSPEND) {
    // Set before OnFocusLost, which then neither minimises the window nor touches the resolution.
    // The loss is handled here at once because the machine may sleep before the next focus check.
    suspended_ = true;
    if (active_) {
      LOG_WARNING("LOST_FOCUS from PBT_APMSUSPEND");
      OnFocusLost();
      active_ = false;
    }
    LOG_WARNING("SLEEP MODE START");
  } else if (event == PBT_APMRESUMEAUTOMATIC) {
    // Nothing more is needed on waking: UpdateFocus finds the window in front again and reports
    // the gain.
    suspended_ = false;
    LOG_WARNING("SLEEP MODE END");
  }
}

void WindowHandlerWin32::OnSessionChange(int change) {
  if (change == WTS_SESSION_LOCK) {
    LOG_WARNING("WTS_SESSION_LOCK");
    suspended_ = true;
    // Worked out before active_ is cleared below. A later restore is needed only when a
    // full-screen game had already lost the focus before the lock and its resolution was not given
    // back.
    restoreAfterUnlock_ = !active_ && fullScreen_ && !restored_;
    if (restoreAfterUnlock_) LOG_WARNING("Lost focus before lock, try to restore resolution later");
    if (active_) {
      LOG_WARNING("LOST_FOCUS due to WTS_SESSION_LOCK");
      OnFocusLost();
      active_ = false;
    }
  } else if (change == WTS_SESSION_UNLOCK) {
    LOG_WARNING("WTS_SESSION_UNLOCK");
    suspended_ = false;
    // From here IsActive answers false until UpdateRestore is done. Timer and counter start anew,
    // so each unlock gets its full series of attempts.
    restorePending_ = restoreAfterUnlock_;
    restoreTimer_ = kRestoreFirstSeconds;
    restoreAttempts_ = 0;
    if (restorePending_) LOG_WARNING("Try to restore resolution now");
  }
}

void WindowHandlerWin32::UpdateRestore(float dt) {
  // The timer counts down by the frame time and an attempt runs when it falls below zero: the
  // first after kRestoreFirstSeconds, later ones kRestoreRetrySeconds apart.
  restoreTimer_ -= dt;
  if (restoreTimer_ >= 0.0f) return;
  LOG_COMMENT("HasFocus = " << (active_ ? 1 : 0));
  ++restoreAttempts_;
  LOG_COMMENT("Try to restore resolution after sleep/lock #" << restoreAttempts_);
  // Losing the focus again restores the resolution of a changed full-screen mode.
  OnFocusLost();
  // The flag has to fall even when the attempts run out without success, because IsActive stays
  // false and the keys stay blocked as long as it is set.
  if (restored_ || restoreAttempts_ > kRestoreAttempts) {
    restorePending_ = false;
  } else {
    restoreTimer_ = kRestoreRetrySeconds;
  }
}

// Nobody is there to answer a question: the game ends at once, saving on its way out.
void WindowHandlerWin32::OnEndSignal(int signal) {
  if (quitting_) return;
  LOG_WARNING("Signal " << Win32EndSignalText(signal) << " received: the game saves and ends");
  DestroyAppWindow();
}

void WindowHandlerWin32::OnDisplayChanged() {
  int width, height, bits;
  if (!GetDesktopMode(&width, &height, &bits)) return;
  // Only a turn of the display matters: 1920 x 1080 to 1280 x 720 is ignored, 1920 x 1080 to 1080
  // x 1920 is not. The device is not rebuilt here but from Tick, once the messages have been read.
  const bool portrait = width < height;
  if (portrait == portraitNow_) return;
  portraitNow_ = portrait;
  LOG_COMMENT("Orientation has changed!!");
  orientationPending_ = true;
}

void WindowHandlerWin32::UpdateOrientation() {
  LOG_COMMENT("Updating window orientation...");
  // Cleared ahead of the returns below; left set, it would hold IsActive at false and repeat this
  // step in later Ticks.
  orientationPending_ = false;
  GameApp* app = GameApp::Current;
  if (quitting_ || (app && app->IsShuttingDown())) return;
  // A window sets itself up again through SetWindowed. Full screen is left to the application,
  // which applies its display mode again, with render targets switched off first.
  if (!fullScreen_) {
    SetWindowed(0, 0);
    return;
  }
  if (Graphics* graphics = Graphics::Instance()) graphics->SetRenderTargetsDisabled(true);
  if (app) app->ReapplyDisplayMode();
}

// ---- the mouse ----

void WindowHandlerWin32::WindowToBackBuffer(int* x, int* y) const {
  // Undoes the scaling and the bars of a picture fitted into a larger or smaller window. With a
  // back buffer of 1024 x 768 shown as 1440 x 1080 at x 240 in a 1920 x 1080 window, the pixel
  // 960, 540 becomes (960 - 240) * 1024 / 1440 = 512 and 540 * 768 / 1080 = 384.
  if (!fullScreen_ || !window_) return;
  int width, height;
  window_->GetClientSize(&width, &height);
  if (width == backBufferWidth_ && height == backBufferHeight_) return;
  const Win32FitRect shown = Win32FitAspect(width, height, backBufferWidth_, backBufferHeight_);
  // An empty rectangle would divide by zero below, so the position then stays in window pixels.
  // The products are taken in 64 bits to keep them from overflowing an int.
  if (shown.width <= 0 || shown.height <= 0) return;
  *x = static_cast<int>(static_cast<int64_t>(*x - shown.x) * backBufferWidth_ / shown.width);
  *y = static_cast<int>(static_cast<int64_t>(*y - shown.y) * backBufferHeight_ / shown.height);
}

Vec2 WindowHandlerWin32::ClientToNormalised(int x, int y) {
  // The size is read again for each position, so a resize between two moves counts at once. An
  // empty client area answers 0, 0 instead of dividing by zero.
  UpdateClientRect();
  if (clientWidth_ <= 0 || clientHeight_ <= 0) return Vec2(0.0f, 0.0f);
  WindowToBackBuffer(&x, &y);
  float nx = static_cast<float>(x) / static_cast<float>(clientWidth_);
  float ny = static_cast<float>(y) / static_cast<float>(clientHeight_);
  // The game area sits between the bars the screen offsets leave.
  Graphics* graphics = Graphics::Instance();
  int offsetX = 0, offsetY = 0;
  if (graphics) graphics->GetDrawOffset(&offsetX, &offsetY);
  if (offsetX != 0 || offsetY != 0) {
    // The offsets stay zero without a renderer, so graphics cannot be null here.
    const float scale = graphics->GetScale();
    // With a client width of 1000, a scale of 1 and an offset of 100, ox is 0.1 and the game area
    // runs from 0.1 to 0.9: pixel 100 becomes 0, pixel 500 stays 0.5 and pixel 900 becomes 1. A
    // position on a bar falls outside 0..1, which OnMouseMove relies on.
    const float ox = scale * static_cast<float>(offsetX) / static_cast<float>(clientWidth_);
    const float oy = scale * static_cast<float>(offsetY) / static_cast<float>(clientHeight_);
    // Offsets of half the client or more leave no game area to map onto.
    if (ox < 0.5f && oy < 0.5f) {
      nx = (nx - ox) / (1.0f - 2.0f * ox);
      ny = (ny - oy) / (1.0f - 2.0f * oy);
    }
  }
  return Vec2(nx, ny);
}

void WindowHandlerWin32::OnMouseMove(int x, int y) {
  mousePixelX_ = x;
  mousePixelY_ = y;
  const bool wasInside = mouseInside_;
  const Vec2 position = ClientToNormalised(x, y);
  // Tested before the clamping below, after which every position would count as inside.
  mouseInside_ = position.x >= 0.0f && position.x <= 1.0f && position.y >= 0.0f && position.y <= 1.0f;
  mouseX_ = std::clamp(position.x, 0.0f, 1.0f);
  mouseY_ = std::clamp(position.y, 0.0f, 1.0f);
  input::MouseManager& mouse = input::MouseManager::Instance();
  mouse.MouseMove(kPointer, Vec2(mouseX_, mouseY_));
  // Enter and leave follow the move, so the manager already has the new position, clamped to the
  // edge, when it hears of them.
  if (mouseInside_ && !wasInside) mouse.MouseEnter(kPointer);
  if (!mouseInside_ && wasInside) mouse.MouseLeave(kPointer);
}

void WindowHandlerWin32::OnButton(int button, bool down) {
  input::MouseManager& mouse = input::MouseManager::Instance();
  // One bit per held button: left 1, right 2, middle 4, so left and middle together make 5. The
  // first press takes the capture and the last release gives it up, which keeps a drag that leaves
  // the window delivering its release.
  const int bit = 1 << button;
  if (down) {
    if (buttonMask_ == 0 && window_) window_->SetCapture(true);
    buttonMask_ |= bit;
    mouse.ButtonDown(kPointer, button);
    return;
  }
  buttonMask_ &= ~bit;
  mouse.ButtonUp(kPointer, button);
  // The mask is already updated here, so a WM_CAPTURECHANGED that follows finds no button held and
  // ReleaseCapturedButtons returns at once.
  if (buttonMask_ == 0 && window_) window_->SetCapture(false);
}

void WindowHandlerWin32::ReleaseCapturedButtons() {
  if (buttonMask_ == 0) return;
  input::MouseManager& mouse = input::MouseManager::Instance();
  // Once the capture is gone the real releases may never arrive. Every button still held is
  // reported as up, or the game would go on seeing it pressed.
  for (int button = 0; button < input::MouseManager::kButtonCount; ++button) {
    if (buttonMask_ & (1 << button)) mouse.ButtonUp(kPointer, button);
  }
  buttonMask_ = 0;
  if (window_) window_->SetCapture(false);
}

// ---- focus and pacing ----

bool WindowHandlerWin32::IsActive() const {
  // Adds this class's own waits to the base test. The focus flag active_ can be true while this
  // answers false, so code that handles input or pacing should ask here and not read the flag.
  return !orientationPending_ && !switchingMode_ && !restorePending_ && WindowHandler::IsActive();
}

bool WindowHandlerWin32::OnFocusGained() {
  LOG_WARNING("GAINED FOCUS");
  gameflow::GameFlowManager::Instance().SetFocusGainTime(FrameTimer::Instance().GetTotalTime());
  audio::BassAudio::Instance().ResumeAll();
  if (gameflow::GameState* state = CurrentState()) state->OnFocusGained();
  active_ = true;
  if (fullScreen_) {
    // OnFocusLost stores a size only when it is about to give the desktop its resolution back;
    // zeros mean there is no mode to return to. Both are cleared at the end, so one loss leads to
    // one switch back.
    if (rememberedWidth_ > 0 && rememberedHeight_ > 0) {
      ChangeResolution(rememberedWidth_, rememberedHeight_, desktopBpp_);
    }
    if (window_) {
      window_->Restore();
      window_->Show();
    }
    Graphics* graphics = Graphics::Instance();
    if (graphics && !graphics->TestCooperativeLevel()) {
      LOG_COMMENT("Device is no longer valid after regaining focus... reset will occur later");
    }
  }
  rememberedWidth_ = rememberedHeight_ = 0;
  return true;
}

bool WindowHandlerWin32::OnFocusLost() {
  audio::BassAudio::Instance().PauseAll();
  if (gameflow::GameState* state = CurrentState()) state->OnFocusLost();
  Graphics* graphics = Graphics::Instance();
  // Sound and game state are told in any case, but the window is left alone during a switch or a
  // device reset. SwitchDisplayMode hides the window itself, and minimising it on the resulting
  // loss of focus would disturb the switch.
  if (switchingMode_ || (graphics && (graphics->IsInitializing() || graphics->IsResetting()))) return true;
  if (desktopWide_) {
    // On a wide desktop full screen alone does not minimise the window: the resolution must also
    // differ and no wide mode be chosen. On other desktops the last test of the method minimises
    // any full-screen window, unless the system is suspended.
    if (fullScreen_ && !wideModeChosen_ && resolutionChanged_ && !suspended_) {
      LOG_COMMENT("Resolution was changed. Restoring...");
      rememberedWidth_ = backBufferWidth_;
      rememberedHeight_ = backBufferHeight_;
      Minimize();
      // The answer is kept because it ends the series of attempts in UpdateRestore and tells
      // OnSessionChange whether one is needed.
      restored_ = RestoreResolution();
    }
    return true;
  }
  if (fullScreen_ && !suspended_) Minimize();
  return true;
}

bool WindowHandlerWin32::PaceFrame() {
  GameApp* app = GameApp::Current;
  backgroundSleep_ = !IsActive() && app && app->SleepInBackground();
  // In the background the long sleep holds the loop to about ten frames a second at most;
  // otherwise one millisecond is the least a frame gives away.
  uint32_t pause = backgroundSleep_ ? 100 : 1;
  if (!backgroundSleep_) {
    // Unsigned: a wrap of the millisecond counter still gives the time since.
    const uint32_t frameTime = clock_() - lastPaceEnd_;
    // The comparison must come first: for a slow frame the unsigned difference would wrap to a
    // huge pause. Were the period 16, a frame of 10 ms would sleep 6 and one of 20 ms just the
    // minimum of 1.
    if (frameTime < kFramePeriodMs) pause = std::max(pause, kFramePeriodMs - frameTime);
  }
  sleep_(pause);
  // Taken after the sleep, so the next frame's time covers its work and not this pause.
  lastPaceEnd_ = clock_();
  return true;
}

// ---- display modes ----

void WindowHandlerWin32::SwitchDisplayMode() {
  // The flag spans the whole switch, as hiding the window can cost it the focus. Callers set the
  // back-buffer size and fullScreen_ beforehand, because ResetDevice builds the device from them.
  switchingMode_ = true;
  if (window_) window_->Hide();
  ResetDevice();
  Show();
  switchingMode_ = false;
}

void WindowHandlerWin32::SetFullscreen(int, int) {
  int width = backBufferWidth_;
  int height = backBufferHeight_;
  if (Graphics* graphics = Graphics::Instance()) {
    // The desktop's shape decides first, then the window's. When neither is wide, or there is no
    // renderer, the current back-buffer size is kept.
    if (desktopWide_) {
      graphics->ChooseWidescreenMode(&width, &height, true);
    } else if (windowWide_) {
      graphics->Choose4x3Mode(&width, &height, true);
    }
  }
  SetBackBufferSize(width, height);
  if (GameApp* app = GameApp::Current) app->UpdateDrawOffsets(app->IsFullScreen());
  fullScreen_ = true;
  SwitchDisplayMode();
}

void WindowHandlerWin32::SetWindowed(int, int) {
  // A forced size counts only when both sides are above zero; otherwise the base size returns, so
  // the window does not inherit the back buffer of a full-screen mode.
  if (forcedWidth_ > 0 && forcedHeight_ > 0) {
    SetBackBufferSize(forcedWidth_, forcedHeight_);
  } else {
    SetBackBufferSize(windowWidth_, windowHeight_);
  }
  // The bars belong to full screen. An offset left in the renderer would still shift the mouse in
  // ClientToNormalised, and the screen globals have to agree with it.
  if (Graphics* graphics = Graphics::Instance()) graphics->SetDrawOffset(0, 0);
  g_screen.drawOffsetX = g_screen.drawOffsetY = 0;
  fullScreen_ = false;
  SwitchDisplayMode();
}

bool WindowHandlerWin32::GetDesktopMode(int* width, int* height, int* bitsPerPixel) {
  Win32DisplayMode mode;
  if (!Win32GetDesktopMode(&mode)) return false;
  *width = mode.width;
  *height = mode.height;
  *bitsPerPixel = mode.bitsPerPixel;
  return true;
}

bool WindowHandlerWin32::ChangeResolution(int width, int height, int bitsPerPixel) {
  int screenWidth, screenHeight, screenBits;
  if (GetDesktopMode(&screenWidth, &screenHeight, &screenBits)) {
    // The request follows the way the display is turned now: 1024 x 768 on a display of 1080 x
    // 1920 becomes 768 x 1024.
    if ((width < height) != (screenWidth < screenHeight)) std::swap(width, height);
    // The size already shown counts as success and leaves resolutionChanged_ as it was; the bit
    // depth is not compared.
    if (width == screenWidth && height == screenHeight) return true;
  }
  if (!Win32ChangeDisplayMode(width, height, bitsPerPixel)) {
    // The monitor's mode is never changed; the one refusal is a size no back buffer can have.
    LOG_WARNING("DISP_CHANGE_BADMODE");
    LOG_WARNING("Failed to change desktop resolution to " << width << " x " << height << " x " << bitsPerPixel);
    return false;
  }
  LOG_COMMENT("Successfully switched desktop resolution to " << width << " x " << height);
  resolutionChanged_ = width != desktopWidth_ || height != desktopHeight_ || bitsPerPixel != desktopBpp_;
  return true;
}

bool WindowHandlerWin32::RestoreResolution() {
  int width = desktopWidth_;
  int height = desktopHeight_;
  // The recorded size belongs to the orientation at start-up: a desktop recorded as 1920 x 1080
  // and turned since is asked for as 1080 x 1920.
  if (OrientationChanged()) std::swap(width, height);
  return ChangeResolution(width, height, desktopBpp_);
}

bool WindowHandlerWin32::DetectResolution() {
  int width, height, bits;
  if (!GetDesktopMode(&width, &height, &bits)) return false;
  desktopWidth_ = width;
  desktopHeight_ = height;
  desktopBpp_ = bits;
  LOG_INIT("Using base system resolution: " << width << " x " << height << " x " << bits);
  // Both flags start equal, so OrientationChanged answers false until OnDisplayChanged sees the
  // display turned.
  portraitNow_ = portraitAtStart_ = width < height;
  if (portraitNow_) LOG_INIT("Portrait mode Detected !");
  // Long side over short side gives the same answer for a turned display: 1080 x 1920 has 1.78 and
  // is wide. 800 x 480 has 1.67 but fails the length test, as 800 is not above 800. A zero short
  // side is ruled out before the division.
  const int longSide = std::max(width, height);
  const int shortSide = std::min(width, height);
  const bool wide =
      shortSide > 0 && static_cast<float>(longSide) / static_cast<float>(shortSide) > 1.5f && longSide > 800;
  LOG_INIT((wide ? "Wide screen Detected !" : "Regular screen Detected !"));
  return wide;
}

void WindowHandlerWin32::GetViewport(float* left, float* top, float* right, float* bottom) {
  *left = *top = 0.0f;
  Graphics* graphics = Graphics::Instance();
  if (graphics) {
    int offsetX, offsetY;
    graphics->GetDrawOffset(&offsetX, &offsetY);
    // A negative offset means the picture runs past the screen's edges, by the same amount on both
    // sides: -100 on a screen 1000 wide gives left 0.1 and right 0.9. Positive offsets are bars
    // and cut nothing off.
    if (offsetX < 0 && graphics->GetScreenWidth() > 0) {
      *left = static_cast<float>(-offsetX) / static_cast<float>(graphics->GetScreenWidth());
    }
    if (offsetY < 0 && graphics->GetScreenHeight() > 0) {
      *top = static_cast<float>(-offsetY) / static_cast<float>(graphics->GetScreenHeight());
    }
  }
  *right = 1.0f - *left;
  *bottom = 1.0f - *top;
}

bool WindowHandlerWin32::FitsDesktop(int* width, int* height, int desktopWidth, int desktopHeight) {
  // Answers true when the size was changed, not when it already fitted. An empty request or an
  // unknown desktop changes nothing.
  if (*width <= 0 || *height <= 0 || desktopWidth == 0 || desktopHeight == 0) return false;
  if (*width <= desktopWidth && *height <= desktopHeight) return false;
  *width = IsWideRatio(*width, *height) ? 1024 : 800;
  *height = std::min(600, desktopHeight);
  // The scales are the new size over the desktop's. A request of 1280 x 1024 on a desktop of 1024
  // x 768 has the ratio 1.25, becomes 800 x 600 and gives 0.78 on both axes.
  fitScaleX_ = static_cast<float>(*width) / static_cast<float>(desktopWidth);
  fitScaleY_ = static_cast<float>(*height) / static_cast<float>(desktopHeight);
  return true;
}

// ---- services ----

std::string WindowHandlerWin32::GetSystemLanguage() {
  struct Language {
    const char* code;
    const char* name;
  };
  static constexpr Language kLanguages[] = {
      {"zh", "chinese"}, {"de", "german"},   {"en", "english"},    {"es", "spanish"},
      {"fr", "french"},  {"it", "italian"},  {"ja", "japanese"},   {"ko", "korean"},
      {"nl", "dutch"},   {"pt", "portuguese"}, {"sv", "swedish"},
  };
  GameApp* app = GameApp::Current;
  const std::string fallback = app ? app->GetDefaultLanguage() : "english";
  const std::string code = Win32GetUserLanguage();
  std::string language = fallback;
  // A code missing from the table keeps the fallback; the codes are distinct, so at most one entry
  // matches.
  for (const Language& entry : kLanguages) {
    if (code == entry.code) language = entry.name;
  }
  // A known language still gives way to the default when its file is not on disk. Without an
  // application object this cannot be asked, and the name is answered as it is.
  if (app && !IsRegularDiskFile(ResolveDiskPath(app->GetLanguageFile(language)))) return fallback;
  return language;
}

std::string WindowHandlerWin32::GetUserFolder() {
  std::string reason;
  const std::string folder = BuildUserFolder(GetSubFolder(), &reason);
  // An empty path is not stored, so userFolder_ keeps the last folder that could be had.
  if (folder.empty()) {
    ReportUnsavedProgress(LocalText("SAVE_GAME_ERROR_MSG", L"Error creating savegame folder!"), reason);
    return folder;
  }
  userFolder_ = folder;
  if (Win32CanWriteFolder(folder)) {
    // Once the folder can be written again the reported problem is forgotten, so the player hears
    // of it anew should it return.
    reportedFolderProblem_.clear();
    return folder;
  }
  // The folder is still answered: what was saved before loads, only nothing new is kept.
  reason = folder + ": " + GetErrorText(Win32GetLastError());
  ReportUnsavedProgress(LocalText("SAVE_GAME_READ_ONLY_MSG", L"The savegame folder cannot be written to!"), reason);
  return folder;
}

void WindowHandlerWin32::ReportUnsavedProgress(const std::wstring& problem, const std::string& reason) {
  // The reason is part of the text that is compared, so another cause in the same folder counts as
  // a new problem and is shown.
  const std::wstring text = problem + L"\n" + Utf8ToWide(reason) + L"\n" +
                            LocalText("SAVE_GAME_NOT_SAVED_MSG", L"Your progress and settings cannot be saved.");
  // Each step of the start-up asks for the folder again: the player hears of one cause once.
  if (text == reportedFolderProblem_) return;
  reportedFolderProblem_ = text;
  LOG_ERROR(WideToUtf8(problem) << " " << reason << ": nothing of this session is saved");
  // Pauses the sound and tells the game state before the modal box opens; a full-screen window may
  // also be minimised, which keeps it from covering the box.
  OnFocusLost();
  ShowMessageBox(LocalText("SAVE_GAME_ERROR_HEADER", L"Savegame Error"), text);
}

bool WindowHandlerWin32::AddCursor(const std::string& fileName) {
  WindowCursorHost* host = WindowCursorHost::Current();
  // Without a cursor layer nothing is recorded, so a later call for the same file still loads it
  // once a layer is installed.
  if (!host) return true;
  CursorData* data = cursors_.Find(fileName);
  if (!data) {
    auto added = std::make_unique<CursorData>();
    added->cursor = host->LoadCursorFile(fileName);
    // Points at the entry itself, which stays where it is when its ownership moves into the map on
    // the next line.
    data = added.get();
    cursors_.Insert(fileName, std::move(added));
  }
  host->SetCursor(data->cursor);
  return true;
}

void WindowHandlerWin32::OpenWithShell(const std::string& target) {
  if (!Win32ShellOpen(target)) LOG_ERROR("Unable to open " << target << ": xdg-open cannot be started");
}

bool WindowHandlerWin32::SetWallpaper(const std::string& imagePath, std::string* error) {
  std::string reason;
  const bool set = SetDesktopWallpaper(imagePath, &reason);
  // The reason is written only on failure, and error may be null; after a success the caller's
  // string is unchanged.
  if (!set && error) *error = reason;
  return set;
}

void WindowHandlerWin32::ShowMessageBox(const std::wstring& caption, const std::wstring& text) {
  // The platform call takes the text before the caption, the reverse of this method's order.
  Win32MessageBox(WideToUtf8(text), WideToUtf8(caption));
}
