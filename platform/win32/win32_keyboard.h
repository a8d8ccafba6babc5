#pragma once

// Keys as the engine's data and code number them: Windows virtual-key numbers. SDL names keys by
// scancode (the key's place on the keyboard) and keycode (what the layout prints on it); one
// table turns them into these numbers.
enum VirtualKey : int {
  VK_BACK = 8,
  VK_TAB = 9,
  VK_CLEAR = 12,
  VK_RETURN = 13,
  VK_SHIFT = 16,
  VK_CONTROL = 17,
  VK_MENU = 18,
  VK_PAUSE = 19,
  VK_CAPITAL = 20,
  VK_ESCAPE = 27,
  VK_SPACE = 32,
  VK_PRIOR = 33,
  VK_NEXT = 34,
  VK_END = 35,
  VK_HOME = 36,
  VK_LEFT = 37,
  VK_UP = 38,
  VK_RIGHT = 39,
  VK_DOWN = 40,
  VK_SNAPSHOT = 44,
  VK_INSERT = 45,
  VK_DELETE = 46,
  VK_LWIN = 91,
  VK_RWIN = 92,
  VK_APPS = 93,
  VK_NUMPAD0 = 96,
  VK_MULTIPLY = 106,
  VK_ADD = 107,
  VK_SUBTRACT = 109,
  VK_DECIMAL = 110,
  VK_DIVIDE = 111,
  VK_F1 = 112,
  VK_F4 = 115,
  VK_F10 = 121,
  VK_F11 = 122,
  VK_F12 = 123,
  VK_F24 = 135,
  VK_NUMLOCK = 144,
  VK_SCROLL = 145,
  VK_OEM_1 = 186,       // ";:" on a US keyboard
  VK_OEM_PLUS = 187,    // "=+"
  VK_OEM_COMMA = 188,
  VK_OEM_MINUS = 189,
  VK_OEM_PERIOD = 190,
  VK_OEM_2 = 191,       // "/?"
  VK_OEM_3 = 192,       // "`~"
  VK_OEM_4 = 219,       // "[{"
  VK_OEM_5 = 220,       // "\|"
  VK_OEM_6 = 221,       // "]}"
  VK_OEM_7 = 222,       // "'\""
  VK_OEM_102 = 226,     // the extra key beside left Shift on European keyboards
};

namespace win32 {

// The virtual key of an SDL scancode; 0 for a key Windows has no number for. Letters and digits
// are their upper-case characters ('A' = 65, '0' = 48), both Shift keys VK_SHIFT, both Ctrl keys
// VK_CONTROL, both Alt keys VK_MENU, the keypad's Enter VK_RETURN.
int VirtualKeyFromScancode(int scancode);

// The virtual key of an SDL key event. Letters follow the keyboard layout, as Windows numbers
// them (the key that prints "a" is 'A' on any Latin layout); every other key goes by its place.
int VirtualKeyFromKeyEvent(int scancode, int keycode);

// The system's modifier state at the time of the call: true while the left or the right key is
// down.
bool IsShiftKeyDown();
bool IsCtrlKeyDown();
bool IsAltKeyDown();

}  // namespace win32
