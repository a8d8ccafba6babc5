// Makes the sample game's files.
//   make_sample_content media MEDIA_FOLDER GAME_FOLDER [FONT_FOLDER]
//     draws the pictures, synthesises the sounds, encodes the boot video and copies the fonts:
//     files for the archive below MEDIA_FOLDER, files read from disk below GAME_FOLDER.
//   make_sample_content pack DATA_FOLDER MEDIA_FOLDER GAME_FOLDER
//     packs the data and the media into GAME_FOLDER/mf.arc and copies config.ini beside it.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/log.h"
#include "tools/sample_content/sample_content.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: make_sample_content media MEDIA_FOLDER GAME_FOLDER [FONT_FOLDER]\n"
               "       make_sample_content pack DATA_FOLDER MEDIA_FOLDER GAME_FOLDER\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  // Log lines reach standard error; the tool keeps no log file.
  Log::Instance().Open("/dev/null", false);
  std::string error;
  bool made = false;
  if (std::strcmp(argv[1], "media") == 0 && (argc == 4 || argc == 5)) {
    made = sample::MakeMedia(argv[2], argv[3], argc == 5 ? argv[4] : sample::kSystemFontFolder, &error);
  } else if (std::strcmp(argv[1], "pack") == 0 && argc == 5) {
    made = sample::PackGame(argv[2], argv[3], argv[4], &error);
  } else {
    return Usage();
  }
  if (!made) std::fprintf(stderr, "make_sample_content: %s\n", error.c_str());
  return made ? 0 : 1;
}
