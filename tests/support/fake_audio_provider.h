#pragma once

#include <set>
#include <string>
#include <vector>

#include "audio/audio_provider.h"

// An audio data provider answering from lists set by the test, with sounds in "sounds/", music
// in "music/", ".ogg" files and the bank "soundbank.lua"; names are found ignoring case.
// NextMusic walks the playlist when one is set; the calls the manager makes to NextMusic and
// OnStingFinished are counted.
class FakeAudioProvider : public audio::AudioProvider {
 public:
  int GetMainThemeIndex() override { return mainTheme; }
  int GetStartMusicIndex() override { return startMusic; }
  std::string GetSoundFolder() override { return "sounds/"; }
  std::string GetMusicFolder() override { return "music/"; }
  std::string GetExtraMusicFolder() override { return std::string(); }
  std::string GetVOFolder() override { return voFolder; }
  std::string GetBankFileName() override { return "soundbank.lua"; }
  std::string GetMusicExtension() override { return ".ogg"; }
  std::string GetVOExtension() override { return ".ogg"; }
  float GetMusicFadeInTime() override { return fadeIn; }
  float GetMusicFadeOutTime() override { return fadeOut; }
  bool IsMusicLooped(int /*row*/) override { return false; }
  bool ShouldPrecacheMusic() override { return false; }
  bool ShouldPrecacheSFX() override { return false; }
  bool IsEventUnique(int row) override { return unique.count(row) > 0; }
  bool IsEventInterrupting(int row) override { return interrupting.count(row) > 0; }
  int GetMusicCount() override { return static_cast<int>(music.size()); }
  int GetStingCount() override { return static_cast<int>(stings.size()); }
  int GetEventCount() override { return static_cast<int>(events.size()); }
  int GetLoopCount() override { return static_cast<int>(loops.size()); }
  std::string GetMusicName(int row) override { return At(music, row); }
  std::string GetStingName(int row) override { return At(stings, row); }
  std::string GetEventName(int row) override { return At(events, row); }
  std::string GetLoopName(int row) override { return At(loops, row); }
  void NextMusic(int& row) override;
  void OnStingFinished(int& /*row*/) override { ++stingsFinished; }
  bool IsPausingSting(int row) override { return pausingStings.count(row) > 0; }
  int FindMusic(const std::string& name) override { return Find(music, name); }
  int FindSting(const std::string& name) override { return Find(stings, name); }
  int FindEvent(const std::string& name) override { return Find(events, name); }
  int FindLoop(const std::string& name) override { return Find(loops, name); }

  std::vector<std::string> music;
  std::vector<std::string> stings;
  std::vector<std::string> events;
  std::vector<std::string> loops;
  std::set<int> unique;
  std::set<int> interrupting;
  std::set<int> pausingStings;
  std::vector<int> playlist;  // the rows NextMusic hands out in turn
  int mainTheme = 0;
  int startMusic = -1;
  std::string voFolder = "vo/";
  float fadeIn = 0.0f;
  float fadeOut = 0.0f;
  int nextMusicCalls = 0;
  int stingsFinished = 0;

 private:
  static std::string At(const std::vector<std::string>& names, int row);
  static int Find(const std::vector<std::string>& names, const std::string& name);
  size_t playlistAt_ = 0;
};
