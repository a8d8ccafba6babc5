#include <gtest/gtest.h>

#include <string>

#include "core/strman.h"
#include "tests/support/app_fakes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "ui/fonts/font.h"

namespace {

// The text scratch only grows, so the test uses a text longer than any other test lays out.
TEST(GameAppFontScratchTest, LoadedStringTablesSizeTheFontScratchWhileTheAppLives) {
  TempDir dir;
  ScopedWorkingFolder folder(dir.Path());
  ASSERT_TRUE(lang::WriteStringTable(dir.File("long.bin"),
                                     {{"SHORT_TXT", L"short"}, {"LONG_TXT", std::wstring(4000, L'x')}}));
  ASSERT_TRUE(lang::WriteStringTable(dir.File("longer.bin"), {{"LONG_TXT", std::wstring(4090, L'x')}}));
  {
    FakeGameApp app(new FakeWindowHandler(800, 600, 800, 600));
    lang::StrMan table;
    ASSERT_TRUE(table.Load("long.bin"));
    // The next multiple of 256 above the longest text.
    EXPECT_EQ(Font::TextScratchCapacity(), 4096u);
  }
  lang::StrMan table;
  ASSERT_TRUE(table.Load("longer.bin"));
  EXPECT_EQ(Font::TextScratchCapacity(), 4096u);
}

}  // namespace
