/*
 * Packs altered versions of the sample game for tests. Each variant first copies the data into its
 * own source folder, edits only that copy and packs last, so the original sources stay as they
 * were. A failed step returns false with the reason in *error, and nothing is packed after it.
 */
#include "tests/game/repacked_game.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "tests/support/copy_folder.h"
#include "tools/sample_content/sample_content.h"

namespace {

std::string RepackSource(const char* name) {
  const char* value = std::getenv(name);
  // getenv gives null for an unset variable, which a string cannot be built from; unset and empty
  // thus both count as not named.
  return value ? value : "";
}

}  // namespace

bool RepackedGame::SourcesNamed() {
  return !RepackSource("RVL_SAMPLE_DATA").empty() && !RepackSource("RVL_SAMPLE_MEDIA").empty();
}

bool RepackedGame::CopyData(std::string* error) {
  if (CopyFolder(RepackSource("RVL_SAMPLE_DATA"), sources_.File("data"))) return true;
  *error = "cannot copy the sample game's data";
  return false;
}

bool RepackedGame::Pack(std::string* error) {
  char folder[4096];
  if (!getcwd(folder, sizeof(folder))) {
    *error = "no working folder";
    return false;
  }
  return sample::PackGame(sources_.File("data"), RepackSource("RVL_SAMPLE_MEDIA"), folder, error);
}

bool RepackedGame::PackWithout(const std::vector<std::string>& dataFiles, std::string* error) {
  if (!CopyData(error)) return false;
  const std::string data = sources_.File("data");
  for (const std::string& file : dataFiles) {
    // A file that is not there fails here, so a misspelt name cannot pass as a game packed without
    // it.
    if (std::remove((data + "/" + file).c_str()) != 0) {
      *error = "cannot remove " + file;
      return false;
    }
  }
  return Pack(error);
}

bool RepackedGame::PackWithoutLines(const std::string& dataFile, const std::string& text, std::string* error) {
  if (!CopyData(error)) return false;
  const std::string path = sources_.File("data") + "/" + dataFile;
  std::ifstream in(path);
  std::string kept;
  bool cut = false;
  for (std::string line; std::getline(in, line);) {
    // Any line containing the text is dropped whole: cutting "b" from the lines a, b1 and c leaves
    // a and c.
    if (line.find(text) != std::string::npos) {
      cut = true;
      continue;
    }
    kept += line + "\n";
  }
  in.close();
  std::ofstream out(path, std::ios::trunc);
  out << kept;
  // When nothing was cut the packed game would equal the original, so that is an error. The flush
  // brings out write errors that buffering would hide.
  if (!cut || !out.flush()) {
    *error = cut ? "cannot write " + dataFile : "no line of " + dataFile + " holds " + text;
    return false;
  }
  out.close();
  return Pack(error);
}

bool RepackedGame::PackWithAdded(const std::vector<std::pair<std::string, std::string>>& additions,
                                 std::string* error) {
  if (!CopyData(error)) return false;
  for (const auto& [dataFile, text] : additions) {
    // Append mode keeps the existing content and adds the text exactly as given, so any line break
    // it needs must be part of it.
    std::ofstream out(sources_.File("data") + "/" + dataFile, std::ios::app);
    out << text;
    if (!out.flush()) {
      *error = "cannot write " + dataFile;
      return false;
    }
  }
  return Pack(error);
}

void RepackedGameTest::SetUp() {
  SampleGameFixture::SetUp();
  if (!RepackedGame::SourcesNamed()) {
    GTEST_SKIP() << "RVL_SAMPLE_DATA and RVL_SAMPLE_MEDIA name no sample sources (run through CTest)";
  }
}
