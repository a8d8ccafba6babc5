/*
 * Looks up rows and names in the test's lists; a miss gives an empty name or -1.
 */
#include "tests/support/fake_audio_provider.h"

#include <strings.h>

void FakeAudioProvider::NextMusic(int& row) {
  ++nextMusicCalls;
  // An empty playlist leaves row as it was and keeps the modulo below from dividing by zero.
  if (playlist.empty()) return;
  row = playlist[playlistAt_ % playlist.size()];
  ++playlistAt_;
}

std::string FakeAudioProvider::At(const std::vector<std::string>& names, int row) {
  return row >= 0 && row < static_cast<int>(names.size()) ? names[row] : std::string();
}

int FakeAudioProvider::Find(const std::vector<std::string>& names, const std::string& name) {
  for (size_t row = 0; row < names.size(); ++row) {
    if (strcasecmp(names[row].c_str(), name.c_str()) == 0) return static_cast<int>(row);
  }
  return -1;
}
