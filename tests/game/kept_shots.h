#pragma once

#include <string>

class GameApp;
struct ScreenshotRequest;

// The key frames of a whole-program run, kept as PNG files for a maintainer to look at when
// RVL_KEEP_SHOTS=1 asks for them: in the folder "shots" under the tests' output folder
// ($RVL_TEST_TMP, set by CTest), named "<run>_<size>_<number>_<frame>.png". Otherwise nothing is
// drawn or written, so that the run costs what it did.
class KeptShots {
 public:
  KeptShots(std::string run, std::string size);

  // The next frame drawn and written under the frame's name; fails the test when asked for and
  // not written.
  void Keep(GameApp& app, const char* frame);
  // A shot the test took, written under the frame's name when asked for.
  void Keep(const ScreenshotRequest& shot, const char* frame);

 private:
  std::string prefix_;
  int kept_ = 0;
};
