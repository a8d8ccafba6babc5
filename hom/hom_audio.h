#pragma once

#include <string>

namespace hom {

// The audio data provider: maps the names the game plays to rows of four lists (music, stings,
// sound events, loops) and answers the folders, files and switches the audio manager works with.
// A row is an index from 0 to the list's count - 1; -1 means none. The counts must not change
// once the audio manager has started.
class HOMAudioProvider {
 public:
  HOMAudioProvider() = default;
  virtual ~HOMAudioProvider();
  HOMAudioProvider(const HOMAudioProvider&) = delete;
  HOMAudioProvider& operator=(const HOMAudioProvider&) = delete;

  virtual int GetMainThemeIndex() { return 0; }
  // The music row to start with; -1 for none.
  virtual int GetStartMusicIndex() { return GetMainThemeIndex(); }
  // Folders end in "/", extensions begin with ".".
  virtual std::string GetSoundFolder() { return "sounds/"; }
  virtual std::string GetMusicFolder() { return GetSoundFolder(); }
  // A further folder of music files; empty for none.
  virtual std::string GetExtraMusicFolder() { return std::string(); }
  virtual std::string GetVOFolder() { return "vo/"; }
  virtual std::string GetBankFileName() { return "soundbank.lua"; }
  virtual std::string GetMusicExtension() { return ".ogg"; }
  virtual std::string GetVOExtension() { return GetMusicExtension(); }
  virtual float GetMusicFadeInTime() { return 2.0f; }
  virtual float GetMusicFadeOutTime() { return 2.0f; }
  virtual bool IsMusicLooped(int /*row*/) { return false; }
  virtual bool ShouldPrecacheMusic() { return false; }
  virtual bool ShouldPrecacheSFX() { return false; }
  // A unique event is not started again while it sounds; false out of range.
  virtual bool IsEventUnique(int /*row*/) { return false; }
  // A new request for an interrupting event stops its sounding channels; false out of range.
  virtual bool IsEventInterrupting(int /*row*/) { return false; }
  virtual int GetMusicCount() = 0;
  virtual int GetStingCount() = 0;
  virtual int GetEventCount() = 0;
  virtual int GetLoopCount() = 0;
  // Empty out of range.
  virtual std::string GetMusicName(int row) = 0;
  virtual std::string GetStingName(int row) = 0;
  virtual std::string GetEventName(int row) = 0;
  virtual std::string GetLoopName(int row) = 0;
  // May move the row on to the next music of the current playlist.
  virtual void NextMusic(int& /*row*/) {}
  virtual void OnStingFinished(int& /*row*/) {}
  // After a pausing sting the music resumes where it was.
  virtual bool IsPausingSting(int /*row*/) { return false; }
  // The row of the name, or -1.
  virtual int FindMusic(const std::string& name);
  virtual int FindSting(const std::string& name);
  virtual int FindEvent(const std::string& name);
  virtual int FindLoop(const std::string& name);

 private:
  // The first row whose name equals the name ignoring case, or -1.
  template <typename NameOf>
  static int FindRow(const std::string& name, int count, NameOf nameOf);
};

}  // namespace hom
