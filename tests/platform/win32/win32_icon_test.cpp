// The window icon read from a picture file: its pixels as ARGB, and every file that is no icon
// refused without touching the icon held.
#include "platform/win32/win32_icon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/image_fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(Win32IconTest, APictureBecomesTheIconsPixelsRowsFromTheTop) {
  TempDir dir;
  // Six pixels for a 3 by 2 picture, the top row's three first. The values differ, so flipped rows
  // or swapped channels show, and 0x00FFFFFF must keep its colour although it is fully
  // transparent.
  const std::vector<uint32_t> pixels = {0xFFFF0000u, 0x8000FF00u, 0xFF0000FFu, 0x00FFFFFFu, 0xFF123456u, 0xFFFFFFFFu};
  dir.Write("icon.png", EncodeImage("png", 3, 2, pixels));
  Win32Icon icon;
  ASSERT_TRUE(Win32LoadIconFile(dir.File("icon.png"), &icon));
  EXPECT_EQ(icon.width, 3);
  EXPECT_EQ(icon.height, 2);
  EXPECT_EQ(icon.pixels, pixels);
}

TEST(Win32IconTest, WhatIsNoIconIsRefusedAndTheIconKept) {
  TempDir dir;
  const std::string png = EncodeImage("png", 2, 2, std::vector<uint32_t>(4, 0xFF00FF00u));
  dir.Write("cut.png", png.substr(0, 20));
  dir.Write("text.png", "not a picture");
  dir.Write("empty.png", "");
  dir.Write("large.png", EncodeImage("png", kMaxIconSide + 1, 1, std::vector<uint32_t>(kMaxIconSide + 1)));
  // A whole picture with zero bytes after it. The file exceeds kMaxIconFileBytes by the picture's
  // own length, so the readable start must not save it.
  dir.Write("heavy.png", png + std::string(kMaxIconFileBytes, '\0'));
  for (const char* name : {"missing.png", "cut.png", "text.png", "empty.png", "large.png", "heavy.png"}) {
    Win32Icon icon;
    // A marker value: a load that fails must leave it at 7.
    icon.width = 7;
    EXPECT_FALSE(Win32LoadIconFile(dir.File(name), &icon)) << name;
    EXPECT_EQ(icon.width, 7) << name;
  }
}

}  // namespace
