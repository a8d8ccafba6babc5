#include "platform/win32/win32_pointer.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>

#include "platform/win32/win32_window.h"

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
  int x = -1, y = -1;
  ASSERT_TRUE(win32::GetCursorPos(&x, &y));
  ASSERT_TRUE(win32::ScreenToClient(window.get(), &x, &y));
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 40);
  EXPECT_FALSE(win32::ScreenToClient(nullptr, &x, &y));
}

}  // namespace
