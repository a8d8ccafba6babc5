#pragma once

#include <string>

#include "audio/audio_provider.h"

namespace hom {

// The audio data provider of the hidden-object framework: the audio manager's provider with the
// framework's folders, files and switches, and names found in the lists ignoring case. The game
// completes it with its lists.
class HOMAudioProvider : public audio::AudioProvider {
 public:
  HOMAudioProvider() = default;
  ~HOMAudioProvider() override;
  HOMAudioProvider(const HOMAudioProvider&) = delete;
  HOMAudioProvider& operator=(const HOMAudioProvider&) = delete;

  int GetMainThemeIndex() override { return 0; }
  int GetStartMusicIndex() override { return GetMainThemeIndex(); }
  std::string GetSoundFolder() override { return "sounds/"; }
  std::string GetMusicFolder() override { return GetSoundFolder(); }
  std::string GetExtraMusicFolder() override { return std::string(); }
  std::string GetVOFolder() override { return "vo/"; }
  std::string GetBankFileName() override { return "soundbank.lua"; }
  std::string GetMusicExtension() override { return ".ogg"; }
  std::string GetVOExtension() override { return GetMusicExtension(); }
  float GetMusicFadeInTime() override { return 2.0f; }
  float GetMusicFadeOutTime() override { return 2.0f; }
  bool IsMusicLooped(int /*row*/) override { return false; }
  bool ShouldPrecacheMusic() override { return false; }
  bool ShouldPrecacheSFX() override { return false; }
  bool IsEventUnique(int /*row*/) override { return false; }
  bool IsEventInterrupting(int /*row*/) override { return false; }
  void NextMusic(int& /*row*/) override {}
  void OnStingFinished(int& /*row*/) override {}
  bool IsPausingSting(int /*row*/) override { return false; }
  // The first row whose name equals the name ignoring case, or -1.
  int FindMusic(const std::string& name) override;
  int FindSting(const std::string& name) override;
  int FindEvent(const std::string& name) override;
  int FindLoop(const std::string& name) override;

 private:
  template <typename NameOf>
  static int FindRow(const std::string& name, int count, NameOf nameOf);
};

}  // namespace hom
