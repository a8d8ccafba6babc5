/*
 * Copies the game named by RVL_SAMPLE_GAME into a temporary folder and enters it only if the copy
 * succeeds. The fixture tells the outcomes apart: no name skips the test, a failed copy fails it.
 */
#include "tests/support/sample_game_folder.h"

#include <cstdlib>

#include "platform/win32/win32_message_box.h"
#include "tests/support/copy_folder.h"

namespace {

std::string SampleGame() {
  const char* sample = std::getenv("RVL_SAMPLE_GAME");
  return sample ? sample : "";
}

}  // namespace

SampleGameFolder::SampleGameFolder() : named_(!SampleGame().empty()), user_("XDG_DATA_HOME", dir_.File("user")) {
  if (named_ && CopyFolder(SampleGame(), dir_.File("game"))) {
    folder_ = std::make_unique<ScopedWorkingFolder>(dir_.File("game"));
  }
}

// Members go in reverse order, so folder_ is released before dir_ deletes the tree.
SampleGameFolder::~SampleGameFolder() = default;

void SampleGameFixture::SetUp() {
  if (!game_.IsNamed()) GTEST_SKIP() << "RVL_SAMPLE_GAME names no sample game (run through CTest)";
  ASSERT_TRUE(game_.IsReady());
  Win32SetMessageBoxQuiet(true);
}

void SampleGameFixture::TearDown() { Win32SetMessageBoxQuiet(false); }
