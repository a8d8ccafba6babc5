#include "tests/support/sample_game_folder.h"

#include <cstdlib>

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

SampleGameFolder::~SampleGameFolder() = default;
