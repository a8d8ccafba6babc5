#pragma once

#include <string>
#include <vector>

#include "audio/audio_host.h"

// An application as the audio layer sees it, installed for as long as the object lives: a save
// store with volumes and a language (hasStore), edition tags and a window (windowActive).
class FakeAudioHost : public audio::AudioHost {
 public:
  FakeAudioHost() { Install(this); }
  ~FakeAudioHost() override { Install(nullptr); }

  bool GetStoredVolumes(Volumes& out) override;
  bool GetLanguage(std::string& out) override;
  bool MatchVersion(const std::string& tags) override;
  bool IsWindowActive() override { return windowActive; }

  bool hasStore = true;
  Volumes volumes{70.0f, 70.0f, 70.0f};
  std::string language = "english";
  std::vector<std::string> editionTags;
  bool windowActive = true;
};
