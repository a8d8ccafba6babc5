#pragma once

#include <cstdint>
#include <string>

class Win32Window;

// Window messages by their Windows numbers: the ones the system's events turn into.
enum Win32MessageId : uint32_t {
  WM_NULL = 0x0000,
  WM_SIZE = 0x0005,
  WM_CLOSE = 0x0010,
  WM_SETTINGCHANGE = 0x001A,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_MBUTTONDOWN = 0x0207,
  WM_MBUTTONUP = 0x0208,
  WM_MOUSEWHEEL = 0x020A,
  WM_CAPTURECHANGED = 0x0215,
  WM_POWERBROADCAST = 0x0218,
  WM_DROPFILES = 0x0233,
  WM_MOUSELEAVE = 0x02A3,
  WM_WTSSESSION_CHANGE = 0x02B1,
};

// WM_SIZE size types.
enum Win32SizeType : int { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2 };

// WM_POWERBROADCAST events: the system goes to sleep, and it woke up.
enum Win32PowerEvent : int { PBT_APMSUSPEND = 0x0004, PBT_APMRESUMEAUTOMATIC = 0x0012 };
// WM_WTSSESSION_CHANGE events: the user's session was locked, and unlocked.
enum Win32SessionChange : int { WTS_SESSION_LOCK = 0x7, WTS_SESSION_UNLOCK = 0x8 };

// The wheel delta of one notch.
constexpr int WHEEL_DELTA = 120;
// The WM_SETTINGCHANGE code sent when the desktop's displays changed (turned, resized, added).
constexpr int kSettingDisplayChanged = 24;

// One message with its data in named fields instead of packed parameters.
struct Win32Message {
  uint32_t message = WM_NULL;
  // Key messages: the virtual key (win32_keyboard.h). WM_CHAR: the character's code point.
  int key = 0;
  // Key messages: Alt was down when the key changed (the context bit of the key data).
  bool altContext = false;
  // WM_SIZE: the size type. WM_SETTINGCHANGE: the setting. WM_POWERBROADCAST: the power event.
  // WM_WTSSESSION_CHANGE: the session change. WM_CLOSE: the end signal that asked for it
  // (win32_end_signal.h), 0 for the window's own close.
  int code = 0;
  // WM_MOUSEMOVE: the position in client pixels. WM_SIZE: the new client size.
  int x = 0;
  int y = 0;
  // WM_MOUSEWHEEL: signed, WHEEL_DELTA per notch away from the user.
  int wheelDelta = 0;
  // WM_DROPFILES: the dropped file's path.
  std::string path;
};

// Takes the next waiting system event and translates it into a message for the window; false
// when nothing waits. Events that make no message (or belong to another window) are consumed
// on the way, and the window's focus and minimised state follow its window events.
//
// Keys go as Windows sends them: WM_SYSKEYDOWN / WM_SYSKEYUP for F10 and for keys while Alt is
// down without Ctrl (Ctrl+Alt is AltGr), WM_KEYDOWN / WM_KEYUP otherwise; typed text as one
// WM_CHAR per character. Closing the window or the program's quit request is WM_CLOSE, and so is
// a caught end signal (with its number); the mouse leaving is WM_MOUSELEAVE; losing the focus is
// WM_CAPTURECHANGED; display changes are WM_SETTINGCHANGE with kSettingDisplayChanged. Main
// thread only.
bool Win32PeekMessage(Win32Window* window, Win32Message* message);

// Queues a WM_CLOSE for the window behind the waiting events. A pump round takes only the
// events that waited when it began, so the close comes with the next round.
void Win32PostCloseMessage(const Win32Window* window);
