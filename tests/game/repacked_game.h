#pragma once

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

// The sample game's data ($RVL_SAMPLE_DATA, set by CTest) copied with some data files taken out
// and packed with its pictures ($RVL_SAMPLE_MEDIA) over the archive of the game in the working
// folder (a SampleGameFolder's copy), for the bad-input runs.
class RepackedGame {
 public:
  // False when CTest names no data or pictures: the test skips.
  static bool SourcesNamed();

  // Copies, removes the files (paths below the data folder) and packs; false with the reason.
  bool PackWithout(const std::vector<std::string>& dataFiles, std::string* error);

 private:
  TempDir sources_;
};
