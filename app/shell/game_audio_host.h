#pragma once

#include <string>

#include "audio/audio_host.h"

// The audio layer's view of this application: the save store's volumes and language, the
// edition tags and the window's focus. Installed while the application exists. Main thread.
class GameAudioHost : public audio::AudioHost {
 public:
  static GameAudioHost& Instance();

  bool GetStoredVolumes(Volumes& out) override;
  bool GetLanguage(std::string& out) override;
  bool MatchVersion(const std::string& tags) override;
  bool IsWindowActive() override;
};
