/*
 * Checks cursors loaded from memory: the display counter, the animation and the hand-over to SDL.
 * Cursor state is shared by the whole process, so each test starts and ends with a reset.
 * SetCursor takes a bare pointer while the test owns the cursor, so destroying the cursor must
 * also unset it. Only the last test asks for a display; the others look at the state alone.
 */
#include "platform/win32/win32_cursor.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "platform/win32/win32_window.h"
#include "tests/support/image_fixtures.h"

namespace {

std::unique_ptr<win32::Cursor> Load(const std::string& bytes) {
  return win32::LoadCursorFromMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), nullptr);
}

class Win32CursorTest : public ::testing::Test {
 protected:
  void SetUp() override { win32::ResetCursorState(); }
  void TearDown() override { win32::ResetCursorState(); }
};

TEST_F(Win32CursorTest, ADamagedFileGivesNoCursorAndItsReason) {
  win32::CursorFileError error = win32::CursorFileError::kNone;
  // Four bytes match the start of an animated cursor but end before its header does.
  const std::string bytes = "RIFF";
  EXPECT_EQ(win32::LoadCursorFromMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &error),
            nullptr);
  EXPECT_EQ(error, win32::CursorFileError::kTruncated);
}

TEST_F(Win32CursorTest, TheDisplayCounterShowsTheCursorFromZeroUp) {
  // The count starts at 0 and the cursor shows while it is 0 or more, so two hides need two shows.
  EXPECT_EQ(win32::ShowCursor(false), -1);
  EXPECT_EQ(win32::ShowCursor(false), -2);
  EXPECT_EQ(win32::ShowCursor(true), -1);
  EXPECT_EQ(win32::ShowCursor(true), 0);
  EXPECT_EQ(win32::GetCursorDisplayCount(), 0);
}

TEST_F(Win32CursorTest, AnAnimatedCursorStepsThroughItsSequenceAndLoops) {
  // Rates of 6, 12 and 6 jiffies put the step ends at 0.1, 0.3 and 0.4 s. The sequence 1, 0, 1
  // differs from the step numbers, so step 0 showing frame 1 proves the mapping.
  const std::string ani = MakeAniFile({MakeSolidCursorFile(2, 0xFFFF0000u, 0, 0), MakeSolidCursorFile(2, 0xFF0000FFu, 0, 0)},
                                      6, {6, 12, 6}, {1, 0, 1});
  std::unique_ptr<win32::Cursor> cursor = Load(ani);
  ASSERT_NE(cursor, nullptr);
  win32::SetCursor(cursor.get());
  EXPECT_EQ(win32::GetCurrentCursor(), cursor.get());
  EXPECT_EQ(win32::GetCurrentCursorStep(), 0u);
  win32::AnimateCursor(0.05f);
  EXPECT_EQ(win32::GetCurrentCursorStep(), 0u);
  win32::AnimateCursor(0.06f);  // 0.11 s: past the first step's 0.1 s
  EXPECT_EQ(win32::GetCurrentCursorStep(), 1u);
  win32::AnimateCursor(0.2f);  // 0.31 s: past 0.1 + 0.2
  EXPECT_EQ(win32::GetCurrentCursorStep(), 2u);
  win32::AnimateCursor(0.1f);  // 0.41 s: past 0.4, the sequence starts again
  EXPECT_EQ(win32::GetCurrentCursorStep(), 0u);
  EXPECT_EQ(cursor->FrameOfStep(0), 1);
}

TEST_F(Win32CursorTest, DestroyingTheCurrentCursorLeavesTheArrow) {
  std::unique_ptr<win32::Cursor> cursor = Load(MakeSolidCursorFile(4, 0xFFFFFFFFu, 1, 1));
  ASSERT_NE(cursor, nullptr);
  win32::SetSystemCursor(win32::SystemCursor::kHand);
  win32::SetCursor(cursor.get());
  // No new cursor is set here: destruction itself must drop the pointer, and the hand chosen
  // earlier does not return.
  cursor.reset();
  EXPECT_EQ(win32::GetCurrentCursor(), nullptr);
  EXPECT_EQ(win32::GetCurrentSystemCursor(), win32::SystemCursor::kArrow);
}

TEST_F(Win32CursorTest, OnADisplayTheCursorBecomesSdlsColourCursorWithItsPicture) {
  if (!Win32Window::InitVideo()) GTEST_SKIP() << "No display can be had; run under xvfb-run.";
  std::unique_ptr<win32::Cursor> cursor = Load(MakeSolidCursorFile(8, 0xFF00FF00u, 3, 4));
  ASSERT_NE(cursor, nullptr);
  win32::SetCursor(cursor.get());
  SDL_Cursor* shown = SDL_GetCursor();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown, cursor->GetSdlCursor(0));
  win32::SetSystemCursor(win32::SystemCursor::kWait);
  EXPECT_NE(SDL_GetCursor(), shown);
  win32::ShowCursor(false);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  win32::ShowCursor(true);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

}  // namespace
