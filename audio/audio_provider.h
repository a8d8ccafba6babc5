#pragma once

#include <string>

namespace audio {

// What the audio manager and the voice-over helper read of the game's audio data: the names it
// plays mapped to rows of four lists (music, stings, sound events, loops), and the folders,
// files and switches the manager works with. A row is an index from 0 to the list's count - 1;
// -1 means none. The counts must not change once the audio manager has started. The
// hidden-object framework, which is built on the audio layer, implements it.
class AudioProvider {
 public:
  virtual ~AudioProvider() = default;

  virtual int GetMainThemeIndex() = 0;
  // The music row to start with; -1 for none.
  virtual int GetStartMusicIndex() = 0;
  // Folders end in "/", extensions begin with ".".
  virtual std::string GetSoundFolder() = 0;
  virtual std::string GetMusicFolder() = 0;
  // A further folder of music files; empty for none.
  virtual std::string GetExtraMusicFolder() = 0;
  virtual std::string GetVOFolder() = 0;
  virtual std::string GetBankFileName() = 0;
  virtual std::string GetMusicExtension() = 0;
  virtual std::string GetVOExtension() = 0;
  virtual float GetMusicFadeInTime() = 0;
  virtual float GetMusicFadeOutTime() = 0;
  virtual bool IsMusicLooped(int row) = 0;
  virtual bool ShouldPrecacheMusic() = 0;
  virtual bool ShouldPrecacheSFX() = 0;
  // A unique event is not started again while it sounds; false out of range.
  virtual bool IsEventUnique(int row) = 0;
  // A new request for an interrupting event stops its sounding channels; false out of range.
  virtual bool IsEventInterrupting(int row) = 0;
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
  virtual void NextMusic(int& row) = 0;
  virtual void OnStingFinished(int& row) = 0;
  // After a pausing sting the music resumes where it was.
  virtual bool IsPausingSting(int row) = 0;
  // The row of the name, or -1.
  virtual int FindMusic(const std::string& name) = 0;
  virtual int FindSting(const std::string& name) = 0;
  virtual int FindEvent(const std::string& name) = 0;
  virtual int FindLoop(const std::string& name) = 0;
};

}  // namespace audio
