#pragma once

#include <string>
#include <vector>

#include "audio/base_audio.h"
#include "core/math_counter.h"

namespace audio {

// The audio back end over the audio library: sound effects as samples read through the file
// system (10 plays each), one music channel (a file stream for "ogg", "mp3" and "wav", a tracker
// module otherwise) with cross-fades, one voice stream, and stops and seeks held back while paused.
class BassAudio : public Audio {
 public:
  static constexpr int kMaxSamplePlays = 10;
  static constexpr float kFadeSeconds = 2.0f;

  // What moves the sound on: the sound device, pulling in real time (a player's program), or the
  // game's frames, each Update mixing its dt of sound without a device, so that voices, music and
  // lip sync keep to game time whatever a frame costs (a program driven by a test).
  enum class OutputClock { kDevice, kFrames };

  // The one back end of the process.
  static BassAudio& Instance();

  BassAudio();
  ~BassAudio() override;

  // Taken by the next Init.
  void SetOutputClock(OutputClock clock) { outputClock_ = clock; }
  void Init(const std::string& bankFile, bool precache) override;
  // Releases the library and forgets the sound bank and the cached and broken samples with it.
  bool Shutdown() override;
  void Update(float dt) override;
  Channel PlayMusic(const std::string& file, float gain, bool loop) override;
  Channel PlayMusicSample(SoundHandle sound, float gain, bool loop) override;
  SoundHandle LoadSample(vfs::FileData& data, bool loop) override;
  Channel PlaySample(SoundHandle sound, float volume) override;
  bool SupportsMusicFade() override { return true; }
  Channel PlayMusicFade(const std::string& file, float fadeOutTime, float fadeInTime, float gain, bool loop) override;
  bool UsesStreams() override { return useStreams; }
  Channel PlayVoice(const std::string& file, float volume) override;
  void SetChannelFrequency(Channel channel, float factor) override;
  void SetChannelVolume(Channel channel, float volume) override;
  bool IsChannelPlaying(Channel channel) override;
  void StopChannel(Channel channel) override;
  bool StopMusic() override;
  bool PauseAll() override;
  void ResumeAll() override;
  uint32_t GetSampleLength(SoundHandle sound) override;
  void SetMusicVolume(int volume) override;
  float GetMusicPosition() override;
  void SetMusicPosition(float seconds) override;
  uint32_t GetMusicPositionBytes() override;
  bool SetMusicPositionBytes(uint32_t bytes) override;
  float GetMusicLength() override;
  float GetVoicePosition() override;
  void SetVoicePosition(float seconds) override;
  uint32_t GetVoicePositionBytes() override;
  bool SetVoicePositionBytes(uint32_t bytes) override;
  float GetVoiceLength() override;
  float GetChannelLevel(Channel channel) override;
  float GetChannelLength(Channel channel) override;
  float GetChannelPosition(Channel channel) override;
  void SetChannelPosition(Channel channel, float seconds) override;
  void FreeUnusedSamples() override;
  void FreeSample(SoundHandle sound) override;

  struct DeferredOp {
    enum Kind { kStop = 0, kSetPosition = 1 };
    Channel channel;
    Kind kind;
    float seconds;
  };

  Channel oldMusicChannel = 0;
  math::Counter fadeOut{kFadeSeconds, -1.0f};
  math::Counter fadeIn{kFadeSeconds, -1.0f};
  float oldMusicGain = 1.0f;
  bool oldMusicIsStream = false;
  bool musicIsStream = false;
  Channel voiceChannel = 0;
  std::string voiceFile;
  float voiceGain = 1.0f;
  bool voiceIsStream = false;
  std::vector<DeferredOp> deferredOps;

 private:
  void LogDevices();
  // The library sample of a cached record, reloaded from its file when it was released.
  uint32_t LibrarySample(Sample& sample);
  // Frees a stream, stops anything else.
  static void ReleaseChannel(Channel channel, bool isStream);
  void ApplyMusicVolume();
  // Seconds of a channel's position (or length) in bytes, 0 for the library's error value.
  static float ChannelSeconds(Channel channel, uint64_t bytes);
  static void SeekChannelClamped(Channel channel, float seconds, float length);
  // Mixes and drops dt of sound when the frames clock the output.
  void MixFrameOutput(float dt);

  OutputClock outputClock_ = OutputClock::kDevice;
  // Whole output frames are mixed; the rest of a frame's time is carried to the next.
  double unmixedFrames_ = 0.0;
  std::vector<float> frameMix_;
};

}  // namespace audio
