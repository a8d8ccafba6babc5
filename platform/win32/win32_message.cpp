/*
 * Turns SDL events into Windows-style messages and hands them out one per call. Win32PeekMessage
 * polls SDL only while its own queue is empty; Translate sorts each event to a Queue helper, which
 * appends zero, one or several messages to the single queue behind Pending(). Focus and minimised
 * changes are also noted on the window during translation, so its state can run ahead of the
 * messages still waiting. Nothing here locks, so the calls belong on one thread.
 */
#include "platform/win32/win32_message.h"

#include <SDL2/SDL.h>

#include <deque>

#include "platform/win32/win32_end_signal.h"
#include "platform/win32/win32_keyboard.h"
#include "platform/win32/win32_window.h"

namespace {

// One event can make several messages (typed text of several characters).
std::deque<Win32Message>& Pending() {
  // Built at first use and kept between calls: messages left over from one event are returned by
  // later peeks. They carry no window id, so a leftover goes to whichever window asks next.
  static std::deque<Win32Message> pending;
  return pending;
}

// The id overwrites whatever the passed message holds, so callers fill in only the data fields.
void Queue(uint32_t id, Win32Message message = Win32Message()) {
  message.message = id;
  Pending().push_back(std::move(message));
}

// Code points of UTF-8 text; a malformed sequence stands for itself byte by byte.
void QueueCharacters(const char* text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  while (*bytes) {
    int length = 1;
    uint32_t code = *bytes;
    // The tests run from the longest lead byte down, because a four-byte lead also passes the
    // lower limits. Example: C3 A9 gives 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9, one WM_CHAR
    // with key 233.
    if (code >= 0xF0) {
      length = 4;
      code &= 0x07;
    } else if (code >= 0xE0) {
      length = 3;
      code &= 0x0F;
    } else if (code >= 0xC0) {
      length = 2;
      code &= 0x1F;
    }
    int i = 1;
    // The terminating zero is no continuation byte, so a sequence cut short stops here before
    // reading past the text.
    for (; i < length && (bytes[i] & 0xC0) == 0x80; ++i) code = (code << 6) | (bytes[i] & 0x3F);
    // Only the lead byte is used up; the bytes after it are looked at afresh. E2 82 at the end of
    // the text gives 226, then 130.
    if (i < length) {
      code = *bytes;
      length = 1;
    }
    Win32Message message;
    message.key = static_cast<int>(code);
    Queue(WM_CHAR, message);
    bytes += length;
  }
}

void QueueKey(const SDL_KeyboardEvent& event) {
  Win32Message message;
  message.key = win32::VirtualKeyFromKeyEvent(event.keysym.scancode, event.keysym.sym);
  if (message.key == 0) return;
  const bool alt = (event.keysym.mod & KMOD_ALT) != 0;
  const bool ctrl = (event.keysym.mod & KMOD_CTRL) != 0;
  // Set for Ctrl+Alt too, although such a key then goes out as plain WM_KEYDOWN or WM_KEYUP.
  message.altContext = alt;
  const bool system = message.key == VK_F10 || (alt && !ctrl);
  const bool down = event.type == SDL_KEYDOWN;
  Queue(system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP), message);
}

void QueueButton(const SDL_MouseButtonEvent& event) {
  const bool down = event.type == SDL_MOUSEBUTTONDOWN;
  Win32Message message;
  message.x = event.x;
  message.y = event.y;
  switch (event.button) {
    case SDL_BUTTON_LEFT:
      Queue(down ? WM_LBUTTONDOWN : WM_LBUTTONUP, message);
      break;
    case SDL_BUTTON_RIGHT:
      Queue(down ? WM_RBUTTONDOWN : WM_RBUTTONUP, message);
      break;
    case SDL_BUTTON_MIDDLE:
      Queue(down ? WM_MBUTTONDOWN : WM_MBUTTONUP, message);
      break;
    default:
      break;
  }
}

void QueueSize(Win32Window* window, int sizeType) {
  Win32Message message;
  message.code = sizeType;
  // The size is asked of the window because these SDL events carry none; a minimised message keeps
  // 0 by 0.
  if (sizeType != SIZE_MINIMIZED) window->GetClientSize(&message.x, &message.y);
  Queue(WM_SIZE, message);
}

void QueueWindowEvent(Win32Window* window, const SDL_WindowEvent& event) {
  // The id check comes before the switch, so another window's events cannot change this window's
  // noted state.
  if (!window || event.windowID != window->GetId()) return;
  Win32Message message;
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      message.code = SIZE_RESTORED;
      message.x = event.data1;
      message.y = event.data2;
      Queue(WM_SIZE, message);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      window->NoteIconic(true);
      QueueSize(window, SIZE_MINIMIZED);
      break;
    case SDL_WINDOWEVENT_MAXIMIZED:
      window->NoteIconic(false);
      QueueSize(window, SIZE_MAXIMIZED);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      window->NoteIconic(false);
      QueueSize(window, SIZE_RESTORED);
      break;
    case SDL_WINDOWEVENT_LEAVE:
      Queue(WM_MOUSELEAVE);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      window->NoteForeground(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Windows takes the mouse capture away from a window that loses the focus.
      window->NoteForeground(false);
      Queue(WM_CAPTURECHANGED);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      Queue(WM_CLOSE);
      break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      message.code = kSettingDisplayChanged;
      Queue(WM_SETTINGCHANGE, message);
      break;
    default:
      break;
  }
}

void Translate(Win32Window* window, SDL_Event& event) {
  Win32Message message;
  switch (event.type) {
    case SDL_QUIT:
      Queue(WM_CLOSE);
      break;
    case SDL_WINDOWEVENT:
      QueueWindowEvent(window, event.window);
      break;
    case SDL_DISPLAYEVENT:
      message.code = kSettingDisplayChanged;
      Queue(WM_SETTINGCHANGE, message);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      QueueKey(event.key);
      break;
    case SDL_TEXTINPUT:
      QueueCharacters(event.text.text);
      break;
    case SDL_MOUSEMOTION:
      message.x = event.motion.x;
      message.y = event.motion.y;
      Queue(WM_MOUSEMOVE, message);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      QueueButton(event.button);
      break;
    case SDL_MOUSEWHEEL: {
      // SDL reports flipped wheels with the opposite sign; negating restores it. A flipped y of -2
      // becomes 2 notches, a delta of 240.
      const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      // A purely sideways scroll has y 0 and makes no message.
      if (notches == 0) break;
      message.wheelDelta = notches * WHEEL_DELTA;
      Queue(WM_MOUSEWHEEL, message);
      break;
    }
    case SDL_DROPFILE:
      // SDL gives the receiver ownership of this buffer, so the path is copied before the buffer
      // is freed.
      message.path = event.drop.file ? event.drop.file : "";
      SDL_free(event.drop.file);
      Queue(WM_DROPFILES, message);
      break;
    case SDL_DROPTEXT:
      // Dropped text makes no message, but its buffer still has to be released.
      SDL_free(event.drop.file);
      break;
    default:
      break;
  }
}

}  // namespace

bool Win32PeekMessage(Win32Window* window, Win32Message* message) {
  std::deque<Win32Message>& pending = Pending();
  // A taken signal is queued behind messages already waiting. With an empty queue it is returned
  // by this very call, and SDL is not polled.
  if (const int signal = Win32TakeEndSignal()) {
    Win32Message close;
    close.code = signal;
    Queue(WM_CLOSE, close);
  }
  // Polling stops at the first event that yields a message; later events stay in SDL's queue for
  // the next peeks.
  SDL_Event event;
  while (pending.empty() && SDL_PollEvent(&event)) Translate(window, event);
  if (pending.empty()) return false;
  *message = std::move(pending.front());
  pending.pop_front();
  return true;
}

// Goes through SDL's queue, not Pending(), so the close keeps its place behind earlier events and
// returns through QueueWindowEvent.
void Win32PostCloseMessage(const Win32Window* window) {
  if (!window) return;
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_CLOSE;
  // Must be this window's id, or QueueWindowEvent drops the close.
  event.window.windowID = window->GetId();
  SDL_PushEvent(&event);
}
