#pragma once

#include <string>
#include <vector>

// The sample game's files: the generated ones (pictures, sounds, video, cursors, fonts) and the
// packing of them with the hand-written data of "data/" into the game folder the program runs
// in: "mf.arc" beside the files the engine reads from disk only.
namespace sample {

// Where the build finds the fonts it copies (Debian's fonts-dejavu-core).
constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/dejavu";

// The collector's edition: the files below this folder of the data and of the media go into
// kCollectorsArchive under the same paths, beside "mf.arc" and not in it.
constexpr const char* kCollectorsFolder = "ce";
constexpr const char* kCollectorsArchive = "ce_mf.arc";

// Paths of the data folder that stay out of the archive: the settings file, copied beside it
// so that players can edit it, and the string tables' text sources, which the build turns into
// "localization/<language>.bin" in the game folder.
const std::vector<std::string>& LooseDataPaths();

// Draws, synthesises, encodes and copies the generated files. Those the engine reads through
// the archives go below mediaFolder; those it reads from disk only (cursor files, music
// streams, voice-over lines, videos and fonts) go below gameFolder. False, with the reason, when
// a file cannot be made or written.
bool MakeMedia(const std::string& mediaFolder, const std::string& gameFolder, const std::string& fontFolder,
               std::string* error);

// Packs dataFolder (less LooseDataPaths) and mediaFolder into gameFolder + "/mf.arc", their
// kCollectorsFolder folders into kCollectorsArchive, and copies "config.ini" beside them. False, with the reason, when a file is missing, two files would share
// an archive key, or the game folder cannot be written.
bool PackGame(const std::string& dataFolder, const std::string& mediaFolder, const std::string& gameFolder,
              std::string* error);

}  // namespace sample
