#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/named_set.h"

namespace vfs {
class FileData;
}

namespace audio {

class AudioSet;

// A sound handle is the case-insensitive name hash of a sound's file name; a channel is the audio
// library's handle of one playing sample, stream or module. 0 means none for both.
using SoundHandle = uint32_t;
using Channel = uint32_t;

// One loaded sound. The record lives as long as the back end; only its library handle is
// released and made again.
struct Sample {
  uint32_t fileSize = 0;
  bool loop = false;
  uint32_t handle = 0;
  uint32_t nameHash = 0;
  std::string name;
};

// The audio back end: loads and plays sounds, music and voice, controls channels and holds the
// three volume settings (0..100; 5 or less mutes a class). Volumes and gains given to the play
// operations are factors, 1.0 as authored. While the back end is not available every operation
// is harmless and answers 0/false.
class Audio {
 public:
  // Only the keys of the failed-names set matter.
  struct BrokenSamples {
    std::string unused;
  };

  static constexpr float kDefaultVolume = 70.0f;
  // A volume product at or below this plays nothing.
  static constexpr float kMuteVolume = 5.0f;

  Audio();
  virtual ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Creates and loads the sound bank when bankFile is not empty.
  virtual void Init(const std::string& bankFile, bool precache);
  virtual bool Shutdown() = 0;
  virtual void Update(float dt);
  virtual SoundHandle LoadSound(const std::string& name, bool loop);
  virtual void StopAllMusic();
  virtual Channel PlayMusic(const std::string& file, float gain, bool loop) = 0;
  virtual Channel PlayMusicSample(SoundHandle sound, float gain, bool loop);
  // A name is first a sound-bank name, then a file name.
  virtual Channel PlaySound(const std::string& name, float volume);
  virtual SoundHandle LoadSample(vfs::FileData& data, bool loop) = 0;
  virtual Channel PlaySample(SoundHandle sound, float volume) = 0;
  virtual bool SupportsMusicFade();
  virtual Channel PlayMusicFade(const std::string& file, float fadeOutTime, float fadeInTime, float gain, bool loop);
  virtual bool UsesStreams();
  virtual Channel PlayVoice(const std::string& file, float volume);
  virtual void SetChannelFrequency(Channel channel, float factor) = 0;
  virtual void SetChannelVolume(Channel channel, float volume) = 0;
  virtual bool IsChannelPlaying(Channel channel) = 0;
  virtual void StopChannel(Channel channel) = 0;
  virtual void StopChannel2(Channel channel);
  virtual bool StopMusic() = 0;
  virtual bool PauseAll() = 0;
  virtual void ResumeAll() = 0;
  virtual uint32_t GetSampleLength(SoundHandle sound) = 0;
  virtual void SetSoundVolume(int volume);
  virtual void SetMusicVolume(int volume);
  virtual void SetVoiceVolume(int volume);
  virtual float GetMusicPosition();
  virtual void SetMusicPosition(float seconds);
  virtual uint32_t GetMusicPositionBytes();
  virtual bool SetMusicPositionBytes(uint32_t bytes);
  virtual float GetMusicLength();
  virtual float GetVoicePosition();
  virtual void SetVoicePosition(float seconds);
  virtual uint32_t GetVoicePositionBytes();
  virtual bool SetVoicePositionBytes(uint32_t bytes);
  virtual float GetVoiceLength();
  virtual float GetChannelLevel(Channel channel);
  virtual float GetChannelLength(Channel channel);
  virtual float GetChannelPosition(Channel channel);
  virtual void SetChannelPosition(Channel channel, float seconds);
  virtual void FreeUnusedSamples();
  // Stops the sample's channels and releases its library sample; the record stays and reloads
  // on its next play.
  virtual void FreeSample(SoundHandle sound);

  // Loads every bank entry that is neither loaded nor broken.
  void PrecacheSoundBank();
  // The number of bank entries and the sum of their sample lengths in bytes; 0 and 0 without a bank.
  void GetSoundBankStats(int& count, uint32_t& bytes) const;

  std::string bankFile;
  Channel musicChannel = 0;
  std::unique_ptr<AudioSet> soundBank;
  float soundVolume = kDefaultVolume;
  float musicVolume = kDefaultVolume;
  float voiceVolume = kDefaultVolume;
  std::string currentMusicFile;
  float soundGain = 0.6f;
  float musicGain = 1.0f;
  float voiceBaseGain = 1.0f;
  num::NamedSet<Sample> samples;
  num::NamedSet<BrokenSamples> brokenSamples;
  bool available = false;
  bool paused = false;
  bool useStreams = true;

 protected:
  // Every sound file the back end loads into memory is read here.
  static bool ReadSoundFile(const std::string& name, vfs::FileData& out);
  // Creates the bank and loads it; its loads need the back end available.
  virtual void LoadSoundBank(const std::string& file, bool precache);
};

}  // namespace audio
