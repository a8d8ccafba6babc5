#pragma once

#include <string>
#include <vector>

#include "core/frame_timer.h"
#include "tests/support/fake_clock.h"

// The folder where Debian's fonts-dejavu-core installs its fonts.
constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu";

// The bytes of one of those fonts ("DejaVuSans.ttf"); empty when it is not installed.
std::string DejaVuFontBytes(const std::string& fileName);

// The shared state of the FreeType fonts for one test: the system font folders are the ones
// given (none by default) and glyph lookups are stamped by a frame timer the test moves on.
// Both are put back (no system folders, the process's timer) when the scope ends.
class FreetypeFontScope {
 public:
  explicit FreetypeFontScope(const std::vector<std::string>& systemFolders = {});
  ~FreetypeFontScope();
  FreetypeFontScope(const FreetypeFontScope&) = delete;
  FreetypeFontScope& operator=(const FreetypeFontScope&) = delete;

  // Moves the frame timer on by one 50 ms step.
  void NextFrame();

 private:
  FakeClock clock_;
  FrameTimer timer_;
};
