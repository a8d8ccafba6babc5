/*
 * Feeds made-up SDL events to a window and compares the messages that Win32PeekMessage turns them
 * into. The fixture opens a 640 by 480 window on the dummy video driver, and its Take drains the
 * queue, so a test pushes its events first and then checks the whole list in order. Draining also
 * updates the window's focus and minimised state, which is why those are queried after Take. The
 * aspect test at the end is plain arithmetic and needs no window.
 */
#include "platform/win32/win32_message.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/win32/win32_keyboard.h"
#include "platform/win32/win32_window.h"
#include "tests/support/dummy_video.h"

namespace {

// The window must go before the video it was made on: TearDown drops it explicitly, and video_ is
// declared first, so it is destroyed last.
class Win32MessageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(video_.IsRunning());
    window_.reset(Win32Window::Create("messages", 640, 480));
    ASSERT_NE(window_, nullptr);
    // Making the window may queue events of its own; they are drained here so that the tests count
    // just what they push.
    Take();
  }
  void TearDown() override { window_.reset(); }

  // The leading :: picks the free helper; without it the name would find this method, which takes
  // one argument.
  void PushWindowEvent(uint8_t kind) { ::PushWindowEvent(window_->GetId(), kind); }

  // Peeks until there is no message left, so events that make none are used up as well.
  std::vector<Win32Message> Take() {
    std::vector<Win32Message> messages;
    Win32Message message;
    while (Win32PeekMessage(window_.get(), &message)) messages.push_back(message);
    return messages;
  }

  ScopedDummyVideo video_;
  std::unique_ptr<Win32Window> window_;
};

TEST_F(Win32MessageTest, KeysBecomeSystemKeysForF10AndWhileAltIsHeldWithoutCtrl) {
  struct Case {
    uint32_t type;
    SDL_Scancode scancode;
    SDL_Keycode sym;
    uint16_t mod;
    uint32_t message;
    int key;
    bool alt;
  };
  // Alt without Ctrl makes a system key, and F10 is one even without Alt. The last column is the
  // message's Alt flag, which stays true for Ctrl+Alt although the message is a plain one.
  const Case cases[] = {
      {SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, KMOD_NONE, WM_KEYDOWN, 'A', false},
      {SDL_KEYUP, SDL_SCANCODE_A, SDLK_a, KMOD_SHIFT, WM_KEYUP, 'A', false},
      {SDL_KEYDOWN, SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, WM_SYSKEYDOWN, 121, false},
      {SDL_KEYUP, SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, WM_SYSKEYUP, 121, false},
      {SDL_KEYDOWN, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT, WM_SYSKEYDOWN, VK_MENU, true},
      {SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, WM_SYSKEYDOWN, VK_RETURN, true},
      {SDL_KEYDOWN, SDL_SCANCODE_F4, SDLK_F4, KMOD_RALT, WM_SYSKEYDOWN, VK_F4, true},
      // Ctrl+Alt is AltGr: plain key messages, so the keyboard manager sees the key.
      {SDL_KEYDOWN, SDL_SCANCODE_F, SDLK_f, KMOD_LCTRL | KMOD_LALT, WM_KEYDOWN, 'F', true},
      {SDL_KEYDOWN, SDL_SCANCODE_F, SDLK_f, KMOD_LALT, WM_SYSKEYDOWN, 'F', true},
  };
  // Every key is queued before the first is read, so the modifiers must come from each event; one
  // state read while draining could not tell the cases apart.
  for (const Case& c : cases) PushKeyEvent(c.type, c.scancode, c.sym, c.mod);
  // A key Windows has no number for makes no message.
  PushKeyEvent(SDL_KEYDOWN, SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN, KMOD_NONE);
  const std::vector<Win32Message> messages = Take();
  // The count shows that the unknown key made nothing, and it must hold before the loop uses one
  // index for both lists.
  ASSERT_EQ(messages.size(), std::size(cases));
  for (size_t i = 0; i < messages.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(messages[i].message, cases[i].message);
    EXPECT_EQ(messages[i].key, cases[i].key);
    EXPECT_EQ(messages[i].altContext, cases[i].alt);
  }
}

TEST_F(Win32MessageTest, TypedTextBecomesOneCharacterMessagePerCodePoint) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // The four characters take one, two, three and four bytes in UTF-8. The last is above 0xFFFF and
  // must still arrive as one message, not as a surrogate pair.
  SDL_strlcpy(event.text.text, u8"a\u00e9\u20ac\U0001F600", sizeof(event.text.text));
  SDL_PushEvent(&event);
  // A broken sequence stands for its bytes.
  SDL_strlcpy(event.text.text, "\xC3z", sizeof(event.text.text));
  SDL_PushEvent(&event);
  std::vector<int> characters;
  for (const Win32Message& message : Take()) {
    EXPECT_EQ(message.message, WM_CHAR);
    characters.push_back(message.key);
  }
  // 0xC3 opens a two-byte sequence, but 'z' cannot continue it. The byte is passed on as 0xC3 and
  // 'z' is still read as a character of its own.
  EXPECT_EQ(characters, (std::vector<int>{'a', 0xE9, 0x20AC, 0x1F600, 0xC3, 'z'}));
}

TEST_F(Win32MessageTest, MouseEventsCarryClientPixelsButtonsAndWheelNotches) {
  // The zeroed event names window 0, and the message still arrives; events that name a different
  // window are dropped, as the window event test shows.
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = -5;
  event.motion.y = 470;
  SDL_PushEvent(&event);
  const struct {
    uint32_t type;
    uint8_t button;
  } buttons[] = {{SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT},  {SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT},
                 {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT}, {SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT},
                 {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE}, {SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE},
                 {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1}};
  for (const auto& b : buttons) {
    // SDL_Event is a union, so it is zeroed before each use to keep fields of the previous kind
    // from being read as this one's.
    event = SDL_Event{};
    event.type = b.type;
    event.button.button = b.button;
    SDL_PushEvent(&event);
  }
  for (const auto& [y, direction] : {std::pair{2, SDL_MOUSEWHEEL_NORMAL}, std::pair{1, SDL_MOUSEWHEEL_FLIPPED},
                                     std::pair{0, SDL_MOUSEWHEEL_NORMAL}}) {
    event = SDL_Event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = y;
    event.wheel.direction = direction;
    SDL_PushEvent(&event);
  }
  const std::vector<Win32Message> messages = Take();
  // One move, six buttons and two wheel turns. The X1 button and the wheel event with y 0 make no
  // message.
  ASSERT_EQ(messages.size(), 9u);
  EXPECT_EQ(messages[0].message, WM_MOUSEMOVE);
  EXPECT_EQ(messages[0].x, -5);
  EXPECT_EQ(messages[0].y, 470);
  const uint32_t expected[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MBUTTONDOWN, WM_MBUTTONUP};
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(messages[1 + i].message, expected[i]);
  EXPECT_EQ(messages[7].message, WM_MOUSEWHEEL);
  EXPECT_EQ(messages[7].wheelDelta, 2 * WHEEL_DELTA);
  // A flipped wheel reports the opposite sign, so y = 1 becomes minus one notch.
  EXPECT_EQ(messages[8].wheelDelta, -WHEEL_DELTA);
}

TEST_F(Win32MessageTest, WindowEventsKeepFocusAndMinimisedStateAndBecomeMessages) {
  EXPECT_FALSE(window_->IsForeground());
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  std::vector<Win32Message> messages = Take();
  EXPECT_TRUE(window_->IsForeground());
  EXPECT_TRUE(window_->IsIconic());
  // Gaining focus changes just the window's state; the one message comes from minimising.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].message, WM_SIZE);
  EXPECT_EQ(messages[0].code, SIZE_MINIMIZED);

  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(SDL_WINDOWEVENT_LEAVE);
  PushWindowEvent(SDL_WINDOWEVENT_DISPLAY_CHANGED);
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  // Events of another window are not this window's.
  ::PushWindowEvent(window_->GetId() + 1, SDL_WINDOWEVENT_FOCUS_GAINED);
  messages = Take();
  // This also covers the event of the other window: had it been taken, its focus gain would have
  // come last and left the window in the foreground.
  EXPECT_FALSE(window_->IsForeground());
  EXPECT_FALSE(window_->IsIconic());
  ASSERT_EQ(messages.size(), 5u);
  EXPECT_EQ(messages[0].message, WM_SIZE);
  EXPECT_EQ(messages[0].code, SIZE_RESTORED);
  EXPECT_EQ(messages[0].x, 640);
  EXPECT_EQ(messages[0].y, 480);
  EXPECT_EQ(messages[1].message, WM_CAPTURECHANGED);
  EXPECT_EQ(messages[2].message, WM_MOUSELEAVE);
  EXPECT_EQ(messages[3].message, WM_SETTINGCHANGE);
  EXPECT_EQ(messages[3].code, kSettingDisplayChanged);
  EXPECT_EQ(messages[4].message, WM_CLOSE);
}

TEST_F(Win32MessageTest, QuitDroppedFilesAndPostedCloseBecomeMessages) {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
  event = SDL_Event{};
  event.type = SDL_DROPFILE;
  // The receiver of a drop event frees its file name with SDL_free, so the name must come from
  // SDL's allocator and not be a literal.
  event.drop.file = SDL_strdup("/tmp/a file.png");
  SDL_PushEvent(&event);
  Win32PostCloseMessage(window_.get());
  const std::vector<Win32Message> messages = Take();
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].message, WM_CLOSE);
  EXPECT_EQ(messages[1].message, WM_DROPFILES);
  EXPECT_EQ(messages[1].path, "/tmp/a file.png");
  EXPECT_EQ(messages[2].message, WM_CLOSE);
}

TEST(Win32FitAspectTest, KeepsTheInnerAspectCentred) {
  // For 1024 by 768 in 1920 by 1080 the height limits: the width is 1080 * 1024 / 768 = 1440, and
  // x is (1920 - 1440) / 2 = 240. In the second case 1024 * 768 / 1366 is 575.7, cut to 575, and y
  // is 193 / 2 = 96. An inner side of 0 gives an empty rectangle instead of a division by zero.
  const struct {
    int outerWidth, outerHeight, innerWidth, innerHeight;
    int x, y, width, height;
  } cases[] = {
      {1920, 1080, 1024, 768, 240, 0, 1440, 1080},  // bars left and right
      {1024, 768, 1366, 768, 0, 96, 1024, 575},     // bars above and below
      {800, 600, 800, 600, 0, 0, 800, 600},
      {800, 600, 0, 600, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const Win32FitRect rect = Win32FitAspect(c.outerWidth, c.outerHeight, c.innerWidth, c.innerHeight);
    EXPECT_EQ(rect.x, c.x);
    EXPECT_EQ(rect.y, c.y);
    EXPECT_EQ(rect.width, c.width);
    EXPECT_EQ(rect.height, c.height);
  }
}

}  // namespace
