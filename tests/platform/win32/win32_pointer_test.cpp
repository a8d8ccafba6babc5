/*
 * Moves the real pointer over a shown window and checks that GetCursorPos followed by
 * ScreenToClient gives the place inside the window. One test moves it through SDL, the other from
 * outside the program. Both need a display and are skipped without one.
 */
#include "platform/win32/win32_pointer.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "platform/win32/win32_window.h"
#include "tests/support/x_pointer.h"

namespace {

class Win32PointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Win32Window::InitVideo()) GTEST_SKIP() << "No display can be had; run under xvfb-run.";
  }
};

TEST_F(Win32PointerTest, TheCursorIsReadInTheWindowsClientPixels) {
  std::unique_ptr<Win32Window> window(Win32Window::Create("pointer", 320, 240));
  ASSERT_NE(window, nullptr);
  window->Show();
  SDL_WarpMouseInWindow(window->GetSdlWindow(), 30, 40);
  // -1 is none of the expected values, so a call that succeeds without writing is noticed.
  // ScreenToClient converts the pair in place.
  int x = -1, y = -1;
  ASSERT_TRUE(win32::GetCursorPos(&x, &y));
  ASSERT_TRUE(win32::ScreenToClient(window.get(), &x, &y));
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 40);
  EXPECT_FALSE(win32::ScreenToClient(nullptr, &x, &y));
}

// The pointer moved by the player, not by the program: the position read follows it, where a
// desktop position SDL caches since its first query would stay where the pointer was.
TEST_F(Win32PointerTest, ThePlayersMovesAreReadAsTheyCome) {
  std::unique_ptr<Win32Window> window(Win32Window::Create("pointer", 320, 240));
  ASSERT_NE(window, nullptr);
  window->Show();
  // The window's place on the desktop is added to each move, because the outside mover works in
  // desktop coordinates.
  int left = 0, top = 0;
  SDL_GetWindowPosition(window->GetSdlWindow(), &left, &top);
  const struct {
    int x;
    int y;
  } moves[] = {{30, 40}, {200, 150}, {90, 210}};
  for (const auto& move : moves) {
    SCOPED_TRACE(std::to_string(move.x) + ", " + std::to_string(move.y));
    if (!MovePointerFromOutside(left + move.x, top + move.y)) GTEST_SKIP() << "no X display to move the pointer on";
    // The move reaches the program as events.
    int seenX = -1, seenY = -1;
    // Waits up to 200 times 5 ms, about a second, for SDL to see the move. Pumping updates the
    // mouse state, and the flush keeps unread events from piling up. After that, a wrong position
    // below lies in the reading, not in a late event.
    for (int tries = 0; tries < 200 && (seenX != move.x || seenY != move.y); ++tries) {
      SDL_PumpEvents();
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
      SDL_GetMouseState(&seenX, &seenY);
      if (seenX != move.x || seenY != move.y) SDL_Delay(5);
    }
    ASSERT_EQ(seenX, move.x) << "the move never reached the window";
    ASSERT_EQ(seenY, move.y);
    int x = -1, y = -1;
    ASSERT_TRUE(win32::GetCursorPos(&x, &y));
    ASSERT_TRUE(win32::ScreenToClient(window.get(), &x, &y));
    EXPECT_EQ(x, move.x);
    EXPECT_EQ(y, move.y);
  }
}

}  // namespace
