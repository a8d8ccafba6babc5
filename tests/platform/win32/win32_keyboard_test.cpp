/*
 * Checks how SDL's keys become Windows virtual key numbers, first from the scancode alone and then
 * from a whole key event, and how the Shift, Ctrl and Alt queries answer. The tables are compared
 * by direct calls, without a window or an event queue. The modifier test writes SDL's global
 * modifier state and clears it at the end.
 */
#include "platform/win32/win32_keyboard.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

namespace {

struct KeyCase {
  SDL_Scancode scancode;
  int virtualKey;
};

TEST(Win32KeyboardTest, ScancodesBecomeWindowsVirtualKeys) {
  // Digits and letters have their ASCII numbers (48 is '0', 65 is 'A'), and function keys count up
  // from F1 at 112, so F24 is 112 + 23 = 135. Left and right modifiers share one number.
  // SDL_NUM_SCANCODES lies one past the last scancode and must give 0 like other unmapped keys.
  const KeyCase cases[] = {
      {SDL_SCANCODE_BACKSPACE, 8},  {SDL_SCANCODE_TAB, 9},       {SDL_SCANCODE_RETURN, 13},
      {SDL_SCANCODE_KP_ENTER, 13},  {SDL_SCANCODE_LSHIFT, 16},   {SDL_SCANCODE_RSHIFT, 16},
      {SDL_SCANCODE_LCTRL, 17},     {SDL_SCANCODE_RCTRL, 17},    {SDL_SCANCODE_LALT, 18},
      {SDL_SCANCODE_RALT, 18},      {SDL_SCANCODE_ESCAPE, 27},   {SDL_SCANCODE_SPACE, 32},
      {SDL_SCANCODE_PAGEUP, 33},    {SDL_SCANCODE_PAGEDOWN, 34}, {SDL_SCANCODE_END, 35},
      {SDL_SCANCODE_HOME, 36},      {SDL_SCANCODE_LEFT, 37},     {SDL_SCANCODE_UP, 38},
      {SDL_SCANCODE_RIGHT, 39},     {SDL_SCANCODE_DOWN, 40},     {SDL_SCANCODE_INSERT, 45},
      {SDL_SCANCODE_DELETE, 46},    {SDL_SCANCODE_0, 48},        {SDL_SCANCODE_1, 49},
      {SDL_SCANCODE_9, 57},         {SDL_SCANCODE_A, 65},        {SDL_SCANCODE_M, 77},
      {SDL_SCANCODE_Z, 90},         {SDL_SCANCODE_KP_0, 96},     {SDL_SCANCODE_KP_1, 97},
      {SDL_SCANCODE_KP_9, 105},     {SDL_SCANCODE_F1, 112},      {SDL_SCANCODE_F4, 115},
      {SDL_SCANCODE_F10, 121},      {SDL_SCANCODE_F11, 122},     {SDL_SCANCODE_F12, 123},
      {SDL_SCANCODE_F13, 124},      {SDL_SCANCODE_F24, 135},     {SDL_SCANCODE_SEMICOLON, 186},
      {SDL_SCANCODE_BACKSLASH, 220}, {SDL_SCANCODE_NONUSHASH, 220},
      {SDL_SCANCODE_NONUSBACKSLASH, 226},
      // Keys Windows has no number for.
      {SDL_SCANCODE_MUTE, 0},       {SDL_SCANCODE_UNKNOWN, 0},   {SDL_NUM_SCANCODES, 0},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(win32::VirtualKeyFromScancode(c.scancode), c.virtualKey)
        << SDL_GetScancodeName(c.scancode) << " (" << static_cast<int>(c.scancode) << ")";
  }
}

TEST(Win32KeyboardTest, LettersFollowTheLayoutAndOtherKeysTheirPlace) {
  // A French keyboard: "a" where a US keyboard has Q, "m" where it has the semicolon, "&" on 1.
  EXPECT_EQ(win32::VirtualKeyFromKeyEvent(SDL_SCANCODE_Q, SDLK_a), 'A');
  // By place alone this key would be 186, the semicolon; the letter typed decides.
  EXPECT_EQ(win32::VirtualKeyFromKeyEvent(SDL_SCANCODE_SEMICOLON, SDLK_m), 'M');
  // The symbol's own code is 38, which as a virtual key is the Up arrow, so a keysym that is no
  // Latin letter must not be used as the number.
  EXPECT_EQ(win32::VirtualKeyFromKeyEvent(SDL_SCANCODE_1, SDLK_AMPERSAND), '1');
  // A Cyrillic letter on the A key keeps the key's place.
  EXPECT_EQ(win32::VirtualKeyFromKeyEvent(SDL_SCANCODE_A, 0x0444), 'A');
  EXPECT_EQ(win32::VirtualKeyFromKeyEvent(SDL_SCANCODE_F10, SDLK_F10), 121);
}

struct ModifierCase {
  int modState;
  bool shift;
  bool ctrl;
  bool alt;
};

TEST(Win32KeyboardTest, ModifierQueriesReadTheSystemStateOfEitherKey) {
  const ModifierCase cases[] = {
      {KMOD_NONE, false, false, false},
      {KMOD_LSHIFT, true, false, false},
      {KMOD_RSHIFT, true, false, false},
      {KMOD_LCTRL, false, true, false},
      {KMOD_RCTRL, false, true, false},
      {KMOD_LALT, false, false, true},
      {KMOD_RALT, false, false, true},
      {KMOD_LCTRL | KMOD_RALT, false, true, true},
      {KMOD_CAPS | KMOD_NUM | KMOD_LGUI, false, false, false},
  };
  for (const ModifierCase& c : cases) {
    // This sets the state without a key event, so the queries are seen to read SDL's state and not
    // a record of messages.
    SDL_SetModState(static_cast<SDL_Keymod>(c.modState));
    EXPECT_EQ(win32::IsShiftKeyDown(), c.shift) << c.modState;
    EXPECT_EQ(win32::IsCtrlKeyDown(), c.ctrl) << c.modState;
    EXPECT_EQ(win32::IsAltKeyDown(), c.alt) << c.modState;
  }
  // The state outlives the test, so a modifier left set would reach whatever runs next.
  SDL_SetModState(KMOD_NONE);
}

}  // namespace
