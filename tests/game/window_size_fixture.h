#pragma once

#include <gtest/gtest.h>

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/room_player.h"
#include "tests/support/sample_game_folder.h"

class MF2App;

// The window sizes a player's screen is checked at: the size the game opens at by itself, and a
// full HD desktop's, which the game fills by scaling its 1366 x 768 screen.
struct WindowSize {
  int width;
  int height;
};
constexpr WindowSize kWindowSizes[] = {{1366, 768}, {1920, 1080}};

// "1366x768", in the test framework's messages.
void PrintTo(const WindowSize& size, std::ostream* out);
// Names a test case by its size, "1366x768".
std::string WindowSizeName(const ::testing::TestParamInfo<WindowSize>& info);

// A whole-program test over a copy of the sample game, run once at each window size: the game is
// started with the "-size" option of its command line, and a start whose window is not of that
// size fails the test (a desktop too small for it would cap it).
class SampleGameAtSizeFixture : public SampleGameFixture, public ::testing::WithParamInterface<WindowSize> {
 protected:
  // As StartToMenu and StartPlaying (room_player.h) start the game, at the test's size.
  std::unique_ptr<MF2App> StartToMenuAtSize();
  std::unique_ptr<MF2App> StartPlayingAtSize(Player player, const char* room);

  // "1366x768", for the names of files the test writes.
  std::string SizeName() const;

 private:
  std::vector<std::string> SizeArguments() const;
  // Null, with the test failed, when the window is not of the test's size.
  std::unique_ptr<MF2App> AtSize(std::unique_ptr<MF2App> app) const;
};

// The test cases of the suite, once at each window size.
#define RVL_AT_EACH_WINDOW_SIZE(suite) \
  INSTANTIATE_TEST_SUITE_P(Window, suite, ::testing::ValuesIn(kWindowSizes), WindowSizeName)
