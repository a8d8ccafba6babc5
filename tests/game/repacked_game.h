#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/support/sample_game_folder.h"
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
  // Copies, takes out of one data file every line that holds the text, and packs; false with the
  // reason, also when no line holds it.
  bool PackWithoutLines(const std::string& dataFile, const std::string& text, std::string* error);
  // Copies, appends each text to its data file (made when missing), and packs; false with the
  // reason.
  bool PackWithAdded(const std::vector<std::pair<std::string, std::string>>& additions, std::string* error);

 private:
  // The copy of the data, false with the reason when it cannot be made.
  bool CopyData(std::string* error);
  // The copy packed over the game's archive in the working folder.
  bool Pack(std::string* error);

  TempDir sources_;
};

// A whole-program test over a repacked game: skipped when CTest names no sample sources.
class RepackedGameTest : public SampleGameFixture {
 protected:
  void SetUp() override;

  RepackedGame repacked_;
};
