#include "tests/game/sample_copy.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "app/shell/game_app.h"
#include "hom/save/hom_game_rms.h"
#include "tests/game/chapter_player.h"
#include "tests/support/copy_folder.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_content/sample_content.h"

namespace {

std::string SourceFolder(const char* variable) {
  const char* value = std::getenv(variable);
  return value ? value : "";
}

}  // namespace

bool HasSampleSources() {
  return !SourceFolder("RVL_SAMPLE_DATA").empty() && !SourceFolder("RVL_SAMPLE_MEDIA").empty();
}

bool PackWithout(const char* dataFile, std::string* error) {
  TempDir sources;
  const std::string data = sources.File("data");
  if (!CopyFolder(SourceFolder("RVL_SAMPLE_DATA"), data)) {
    *error = "cannot copy the sample data";
    return false;
  }
  if (std::remove((data + "/" + dataFile).c_str()) != 0) {
    *error = std::string("the sample data has no ") + dataFile;
    return false;
  }
  char working[4096];
  if (!getcwd(working, sizeof(working))) {
    *error = "no working folder";
    return false;
  }
  return sample::PackGame(data, SourceFolder("RVL_SAMPLE_MEDIA"), working, error);
}

bool HoldsKeyword(const char* keyword) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  return store && store->GetKeywordLevel(keyword) > 0;
}

bool TickUntilTrue(GameApp& app, const std::function<bool()>& done) {
  for (int frame = 0; frame < kChapterWaitFrames; ++frame) {
    if (done()) return true;
    if (!app.Tick()) return false;
  }
  return done();
}
