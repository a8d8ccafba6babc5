/*
 * Sends text through the clipboard and back, and checks that a clipboard without text leaves the
 * caller's string as it was.
 */
#include "platform/win32/win32_clipboard.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/win32_window.h"

namespace {

class Win32ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Win32Window::InitVideo()) GTEST_SKIP() << "No display can be had; run under xvfb-run.";
  }
};

TEST_F(Win32ClipboardTest, TextTravelsAsUtf8BothWays) {
  // The literal is split before the e because a hex escape takes every hex digit that follows: 9F
  // and e would become one escape.
  const std::string text = "Gr\xC3\xBC\xC3\x9F" "e \xE2\x80\x94 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80";
  ASSERT_TRUE(win32::SetClipboardUtf8(text));
  std::string read;
  EXPECT_EQ(win32::GetClipboardUtf8(&read), win32::ClipboardRead::kText);
  EXPECT_EQ(read, text);
}

TEST_F(Win32ClipboardTest, AnEmptyClipboardLeavesTheTextAlone) {
  ASSERT_TRUE(win32::SetClipboardUtf8(""));
  std::string read = "kept";
  EXPECT_EQ(win32::GetClipboardUtf8(&read), win32::ClipboardRead::kNoText);
  EXPECT_EQ(read, "kept");
}

}  // namespace
