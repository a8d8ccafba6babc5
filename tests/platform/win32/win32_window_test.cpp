/*
 * Exercises the window, display mode, message box and system information layers through their
 * public calls. Window and display tests share a fixture that skips them when no video can be
 * started, while the message box and system tests run without it. The window test drives one
 * window through resizing, caption, showing and fullscreen in turn, so each step starts from the
 * state the last one left.
 */
#include "platform/win32/win32_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/win32/win32_display.h"
#include "platform/win32/win32_message_box.h"
#include "platform/win32/win32_system_info.h"

namespace {

class Win32WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip raised in SetUp keeps the test body from running, so no window is created without a
    // display.
    if (!Win32Window::InitVideo()) GTEST_SKIP() << "No display can be had; run under xvfb-run.";
  }
};

TEST_F(Win32WindowTest, PlacesTheOuterRectangleAroundTheClientArea) {
  std::unique_ptr<Win32Window> window(Win32Window::Create("test", 640, 480));
  ASSERT_NE(window, nullptr);
  int width, height;
  window->GetClientSize(&width, &height);
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 480);
  const Win32Window::FrameMetrics frame = window->GetFrameMetrics();
  // borderWidth is counted once per side, but borderHeight is added a single time beside the
  // caption. With these sums the client area must come out at exactly 400 by 300.
  const int outerWidth = 400 + 2 * frame.borderWidth;
  const int outerHeight = 300 + frame.captionHeight + frame.borderHeight;
  ASSERT_TRUE(window->SetOuterRect(10, 20, outerWidth, outerHeight));
  window->GetClientSize(&width, &height);
  EXPECT_EQ(width, 400);
  EXPECT_EQ(height, 300);
  EXPECT_FALSE(window->SetOuterRect(0, 0, 0, 0));
  window->SetCaption(false);
  EXPECT_FALSE(window->HasCaption());
  window->Show();
  EXPECT_TRUE(window->IsShown());
  EXPECT_TRUE(window->SetDesktopFullscreen(true));
  EXPECT_TRUE(window->IsDesktopFullscreen());
  EXPECT_TRUE(window->SetDesktopFullscreen(false));
  EXPECT_FALSE(window->IsDesktopFullscreen());
}

TEST_F(Win32WindowTest, DisplayModesComeFromTheMonitorAndAreNeverChanged) {
  Win32DisplayMode desktop;
  ASSERT_TRUE(Win32GetDesktopMode(&desktop));
  EXPECT_GT(desktop.width, 0);
  // Depths of 16 and 32 pass; 24 would leave a remainder of 8.
  EXPECT_EQ(desktop.bitsPerPixel % 16, 0);
  const std::vector<Win32DisplayMode> modes = Win32GetDisplayModes();
  ASSERT_FALSE(modes.empty());
  // The request is accepted, yet the desktop size read afterwards must equal the one read before
  // it.
  EXPECT_TRUE(Win32ChangeDisplayMode(1366, 768, 32));
  EXPECT_FALSE(Win32ChangeDisplayMode(0, 768, 32));
  EXPECT_FALSE(Win32ChangeDisplayMode(1366, 768, 24));
  EXPECT_TRUE(Win32RestoreDisplayMode());
  Win32DisplayMode after;
  ASSERT_TRUE(Win32GetDesktopMode(&after));
  EXPECT_EQ(after.width, desktop.width);
  EXPECT_EQ(after.height, desktop.height);
}

std::string g_logged;

TEST(Win32MessageBoxTest, QuietBoxesGoToTheLogAndStderr) {
  Win32SetMessageBoxQuiet(true);
  Win32SetMessageBoxLog([](const char* title, const char* text) {
    g_logged = std::string(title) + "|" + text;
  });
  testing::internal::CaptureStderr();
  Win32MessageBox("Now exiting.", "Unable to create Game Window!");
  // The text is passed first and the title second, but both outputs put the title in front.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unable to create Game Window!: Now exiting.\n");
  EXPECT_EQ(g_logged, "Unable to create Game Window!|Now exiting.");
  Win32SetMessageBoxLog(nullptr);
}

TEST(Win32SystemInfoTest, ReportsTheMachine) {
  const Win32SystemInfo info = Win32GetSystemInfo();
  EXPECT_GE(info.processorCount, 1);
  EXPECT_EQ(info.osMajor, 0);
  EXPECT_FALSE(info.servicePack.empty());
  EXPECT_TRUE(info.memoryKnown);
  EXPECT_GE(info.totalPhysical, info.availablePhysical);
  EXPECT_GT(info.performanceFrequency, 0u);
}

}  // namespace
