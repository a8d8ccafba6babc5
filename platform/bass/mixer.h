#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/bass/bass.h"
#include "platform/bass/mixer_channel.h"
#include "platform/bass/pcm_source.h"

namespace bass {

// The software mixer behind the library: owns samples and channels by handle and renders them
// into stereo float frames on request (the pull API). Each operation mirrors the library
// function of the same name in bass.h and leaves the same error codes.
//
// Threads: the output device's callback calls Render on SDL's audio thread while the game calls
// the rest on its own threads (the main thread, and the video player's decoder threads pushing
// sound with StreamPutData). One mutex covers the sample and channel tables and every channel's
// state; each operation holds it for its whole length, Render included, so a channel is never
// freed while it is being mixed. Nothing of the game's runs under it: the log callback is called
// before the mutex is taken.
//
// Life: made by the library's device init with the device's rate → filled and played → freed
// with the device, after the output device has stopped pulling.
class Mixer {
 public:
  explicit Mixer(uint32_t outputRate);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  uint32_t OutputRate() const { return outputRate_; }
  // Overwrites out with frames stereo frames of every playing channel, clipped to -1..1.
  void Render(float* out, size_t frames);

  Handle SampleLoad(const void* data, uint32_t length, uint32_t maxPlays, uint32_t flags);
  Handle SampleGetChannel(Handle sample, bool onlyNew);
  bool SampleGetInfo(Handle sample, SampleInfo* info);
  int SampleGetChannels(Handle sample, Handle* channels);
  bool SampleFree(Handle sample);

  Handle StreamCreateFile(const std::string& path, uint64_t offset, uint64_t length, uint32_t flags);
  Handle StreamCreatePush(uint32_t freq, uint32_t chans, uint32_t flags);
  uint32_t StreamPutData(Handle stream, const void* data, uint32_t length);
  bool StreamFree(Handle stream);

  Handle MusicLoad(const void* data, uint32_t length, uint32_t flags, uint32_t freq);
  bool MusicFree(Handle music);

  bool ChannelPlay(Handle channel, bool restart);
  bool ChannelStop(Handle channel);
  uint32_t ChannelIsActive(Handle channel);
  bool ChannelSetAttribute(Handle channel, uint32_t attrib, float value);
  bool ChannelGetAttribute(Handle channel, uint32_t attrib, float* value);
  uint32_t ChannelFlags(Handle channel, uint32_t flags, uint32_t mask);
  bool ChannelGetInfo(Handle channel, ChannelInfo* info);
  uint32_t ChannelGetLevel(Handle channel);
  uint64_t ChannelGetLength(Handle channel);
  uint64_t ChannelGetPosition(Handle channel);
  bool ChannelSetPosition(Handle channel, uint64_t bytes);
  double ChannelBytes2Seconds(Handle channel, uint64_t bytes);
  uint64_t ChannelSeconds2Bytes(Handle channel, double seconds);

 private:
  struct Sample {
    std::shared_ptr<const PcmData> data;
    uint32_t maxPlays;
    uint32_t flags;
    std::vector<Handle> channels;
  };

  Handle NewHandle();
  Handle AddChannel(MixerChannel::Kind kind, Handle owner, std::unique_ptr<PcmSource> source, uint32_t flags);
  // The channel under a handle, or null with kErrorHandle.
  MixerChannel* FindChannel(Handle channel);
  Sample* FindSample(Handle sample);
  bool FreeChannelOfKind(Handle channel, MixerChannel::Kind kind, MixerChannel::Kind otherKind);

  const uint32_t outputRate_;
  std::mutex mutex_;
  std::unordered_map<Handle, Sample> samples_;
  std::unordered_map<Handle, std::unique_ptr<MixerChannel>> channels_;
  Handle lastHandle_ = 0;
};

}  // namespace bass
