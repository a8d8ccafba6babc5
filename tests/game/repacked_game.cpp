#include "tests/game/repacked_game.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "tests/support/copy_folder.h"
#include "tools/sample_content/sample_content.h"

namespace {

std::string RepackSource(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

bool RepackedGame::SourcesNamed() {
  return !RepackSource("RVL_SAMPLE_DATA").empty() && !RepackSource("RVL_SAMPLE_MEDIA").empty();
}

bool RepackedGame::PackWithout(const std::vector<std::string>& dataFiles, std::string* error) {
  const std::string data = sources_.File("data");
  if (!CopyFolder(RepackSource("RVL_SAMPLE_DATA"), data)) {
    *error = "cannot copy the sample game's data";
    return false;
  }
  for (const std::string& file : dataFiles) {
    if (std::remove((data + "/" + file).c_str()) != 0) {
      *error = "cannot remove " + file;
      return false;
    }
  }
  char folder[4096];
  if (!getcwd(folder, sizeof(folder))) {
    *error = "no working folder";
    return false;
  }
  return sample::PackGame(data, RepackSource("RVL_SAMPLE_MEDIA"), folder, error);
}
