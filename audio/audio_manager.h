#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/base_audio.h"
#include "core/math_counter.h"
#include "core/named_set.h"

namespace audio {

class AudioProvider;

// The game's audio policy over the back end: callers name a music, sting, sound event, loop or
// voice-over line, the provider maps the name to a row, and the manager keeps each row's state
// and turns it into back-end calls. One current music with playlist steps and transitions;
// stings that interrupt it and may resume it; sound-event requests merged into one play per
// event and frame; loops kept alive by reference count; voice-overs streamed from disk.
// Without a provider every operation does nothing; every row operation ignores row -1.
//
// Start-up and shutdown, in order:
//   1. The framework's room audio makes the provider and calls Init, which starts the back end
//      (BassAudio::Init opens the audio library and its output device) and sizes the rows.
//   2. The game's frame calls Update while the window has the focus and is not closing.
//   3. At shutdown the room audio calls Release, stops the music and shuts the back end down
//      (BassAudio::Shutdown frees the library after its device has stopped pulling).
// Threads: the main thread alone; the audio library mixes on its own thread behind the back end.
class AudioManager {
 public:
  struct EVENT_DATA {
    struct Play {
      Channel channel;
      float volume;
    };
    int pending = 0;
    float volume = 1.0f;
    float timer = 0.0f;
    bool unique = false;
    bool interrupt = false;
    std::vector<Play> channels;
  };
  struct LOOP_DATA {
    Channel channel = 0;
    int refCount = 0;
    float volume = 1.0f;
  };
  struct MUSIC_MAP {
    std::string title;
    std::string path;
  };
  struct VO_DATA {
    std::string title;
    std::string path;
  };

  static AudioManager& Instance();

  AudioManager();
  virtual ~AudioManager();
  AudioManager(const AudioManager&) = delete;
  AudioManager& operator=(const AudioManager&) = delete;

  // Whether Release deletes the provider (the framework's room audio hands over the one it made)
  // or leaves it to its caller.
  enum class ProviderOwnership { kManagerDeletes, kCallerKeeps };

  // Starts the back end with the provider's bank; false (and released) when it did not start.
  bool Init(AudioProvider* provider, ProviderOwnership ownership, bool startMusic);
  void Release();
  void Update(float dt);

  void PlayMusic(const std::string& name, bool startNow);
  void PlaySting(const std::string& name);
  void StopMusic();
  void ResumeMusic(bool mainTheme);
  // A duration of 0 or less turns transitions off.
  void SetMusicTransition(float duration, bool fadeInNew, bool fadeOutOld);
  void PlaySound(const std::string& name, bool immediate);
  void PlaySoundVolume(const std::string& name, float volume, bool immediate);
  void StopSound(const std::string& name);
  void StopAllSounds();
  bool IsSoundPlaying(const std::string& name);
  bool HasSound(const std::string& name);
  void PlayLoop(const std::string& name);
  void StopLoop(const std::string& name, bool all);
  void SetLoopVolume(const std::string& name, float factor);
  void ReapplyLoopVolumes();
  void MuteLoops(bool mute);
  // A streamed voice-over file of that title, else the sound event of that name. The channel
  // goes to channelOut when given.
  bool PlayVO(const std::string& name, float volume, Channel* channelOut);
  void StopVO();
  bool IsVOPlaying();
  bool HasStreamedVO(const std::string& name);
  float GetSoundEventPosition(int row);
  float GetMusicPosition();
  void SetMusicPosition(float seconds);
  float GetMusicLength();

  void PlayMusicIndex(int row, bool force);
  // Makes the row the current music; without startNow it follows when the current one ends.
  void SetMusicIndex(int row, bool startNow);
  void PlayStingIndex(int row);
  void QueueSoundEvent(int row, bool immediate, float volume);
  void StopSoundEvent(int row);
  // Plays every event with waiting requests once, at the largest requested volume.
  void ProcessSoundEvents();
  void PlayLoopIndex(int row, float volume);
  void StopLoopIndex(int row, bool all, bool stopChannel);

  AudioProvider* GetProvider() const { return provider_; }
  int GetCurrentMusic() const { return currentMusic_; }
  bool IsMusicEnabled() const { return musicEnabled_; }
  Channel GetVOChannel() const { return voChannel_; }
  const EVENT_DATA* GetEventData(int row) const;
  const LOOP_DATA* GetLoopData(int row) const;

 private:
  std::string ResolvePath(const std::string& name, bool isMusic);
  void BuildMusicMap();
  void EnumerateStreamedVO();
  bool IsMusicPlaying();
  // Every sounding channel of the row stopped and forgotten (the voice-over with them).
  void StopEventChannels(EVENT_DATA& row);
  // Rows outside the provider's lists count as none.
  bool IsMusicRow(int row) const { return provider_ && row >= 0 && row < musicCount_; }
  bool IsStingRow(int row) const { return provider_ && row >= 0 && row < stingCount_; }
  bool IsEventRow(int row) const { return provider_ && row >= 0 && row < static_cast<int>(eventRows_.size()); }
  bool IsLoopRow(int row) const { return provider_ && row >= 0 && row < static_cast<int>(loopRows_.size()); }
  // A volume setting counts when its whole part reaches the threshold.
  bool SettingOk(float setting) const;
  void UpdateMusic(float dt);
  void UpdateTransition(float dt);
  void UpdateLoops(bool soundOk);
  void UpdateEvents(float dt);
  void SetMusicChannelVolume(float volume);

  AudioProvider* provider_ = nullptr;
  std::vector<SoundHandle> musicSamples_;
  std::vector<SoundHandle> stingSamples_;
  int musicCount_ = 0;
  int stingCount_ = 0;
  Channel musicChannel_ = 0;
  int currentMusic_ = -1;
  int threshold_ = 5;
  float musicCheckDelay_ = 1.0f;
  float eventRetrigger_ = 0.5f;
  bool stingPlaying_ = false;
  bool resumeAfterSting_ = false;
  bool musicEnabled_ = true;
  bool precacheMusic_ = false;
  bool precacheSfx_ = false;
  uint32_t resumePositionBytes_ = 0;
  math::Counter transition_{1.0f, -1.0f};
  bool fadeInNew_ = false;
  bool fadeOutOld_ = false;
  int pendingMusic_ = -1;
  std::vector<EVENT_DATA> eventRows_;
  std::vector<LOOP_DATA> loopRows_;
  num::NamedSet<VO_DATA> streamedVO_;
  VO_DATA* currentVO_ = nullptr;
  Channel voChannel_ = 0;
  num::NamedSet<MUSIC_MAP> musicMap_;
  ProviderOwnership providerOwnership_ = ProviderOwnership::kManagerDeletes;
  bool eventsPending_ = false;
  bool eventsActive_ = false;
  bool loopsActive_ = false;
};

}  // namespace audio
