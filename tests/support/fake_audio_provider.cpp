#include "tests/support/fake_audio_provider.h"

void FakeAudioProvider::NextMusic(int& row) {
  ++nextMusicCalls;
  if (playlist.empty()) return;
  row = playlist[playlistAt_ % playlist.size()];
  ++playlistAt_;
}

std::string FakeAudioProvider::At(const std::vector<std::string>& names, int row) {
  return row >= 0 && row < static_cast<int>(names.size()) ? names[row] : std::string();
}
