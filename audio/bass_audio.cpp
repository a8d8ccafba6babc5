/*
 * Plays sounds, music and voice through the BASS library, tracking one music channel, one former
 * music channel that is fading out, and one voice channel. Init opens the device and sets
 * available; until then the play operations answer 0. Playing turns a file or handle into a
 * library channel, sets its volume and only then starts it. Update advances the fades and releases
 * a voice that has ended. While paused, StopChannel and SetChannelPosition only queue their work,
 * and ResumeAll carries it out in order.
 */
#include "audio/bass_audio.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "audio/audio_set.h"
#include "core/disk_path.h"
#include "core/hash_name.h"
#include "core/log.h"
#include "core/vfs.h"
#include "platform/bass/bass.h"

namespace audio {
namespace {

// Used both to open the device and to turn elapsed time into frames in MixFrameOutput; the two
// must agree or the frame clock drifts from real time.
constexpr uint32_t kOutputRate = 44100;
// The audio library's device numbers: no sound, and the system's default output.
constexpr int kNoSoundDevice = 0;
constexpr int kDefaultDevice = -1;
// The most output frames mixed in one call.
constexpr size_t kMixChunkFrames = 4096;
// Stream flag the back end has always passed; the library gives it no meaning for file streams.
constexpr uint32_t kStreamFlags = 0x400;
// Prescan makes the library work out a module's length while loading. GetMusicLength needs that,
// and SeekChannelClamped does not seek at all when the length is 0.
constexpr uint32_t kMusicFlags = bass::kMusicPrescan | bass::kMusicRamps;

uint32_t LoopFlag(bool loop) { return loop ? bass::kSampleLoop : 0; }

bool SameFile(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// The comparison is exact: lower case and without the dot. PlayMusic hands a file with any other
// extension to the module loader.
bool IsStreamExtension(const std::string& extension) {
  return extension == "ogg" || extension == "mp3" || extension == "wav";
}

// The library's own messages land in the log.
void ForwardLibraryLine(int level, const char* text, void* /*userData*/) {
  const int logLevel = level == bass::kLogError ? MSG_ERROR : level == bass::kLogWarning ? MSG_WARNING : MSG_COMMENT;
  LOG_MSG(logLevel, "Audio: " << text);
}

// First loads and later reloads both pass through here, so a reloaded sample has the same play
// limit as before.
uint32_t LoadLibrarySample(const vfs::FileData& data, bool loop) {
  return bass::SampleLoad(data.data, 0, data.size, BassAudio::kMaxSamplePlays, LoopFlag(loop));
}

}  // namespace

// Built on the first call and destroyed at program exit. Building it opens no device; that is left
// to Init.
BassAudio& BassAudio::Instance() {
  static BassAudio instance;
  return instance;
}

BassAudio::BassAudio() = default;

// The library has been released by Shutdown; nothing of it is touched here.
BassAudio::~BassAudio() = default;

void BassAudio::Init(const std::string& bank, bool precache) {
  // Stays false if the device cannot be opened. The bank is then not loaded either, since the base
  // Init is reached only at the end.
  available = false;
  // Set before the library is opened, so that messages from the opening itself are logged.
  bass::SetLogCallback(ForwardLibraryLine, nullptr);
  // Without a device ("no sound"), the library's channels move only as far as they are mixed.
  const int device = outputClock_ == OutputClock::kFrames ? kNoSoundDevice : kDefaultDevice;
  unmixedFrames_ = 0.0;
  if (!bass::Init(device, kOutputRate, 0)) {
    LOG_WARNING("Unable to load BASS sound system!");
    return;
  }
  LogDevices();
  fadeOut.duration = fadeIn.duration = kFadeSeconds;
  // A negative remaining time marks a fade as idle; Update advances a fade only from 0 upwards.
  fadeOut.remaining = fadeIn.remaining = -1.0f;
  paused = false;
  // Available before the bank loads, so that the sounds it preloads can load.
  available = true;
  Audio::Init(bank, precache);
}

void BassAudio::LogDevices() {
  const char* rule = "------------------------------------------";
  LOG_INIT(rule);
  LOG_INIT("AUDIO INFORMATION");
  LOG_INIT(rule);
  bass::DeviceInfo device{};
  // The loop ends at the first number the library has no device for. The log counts from 1, so a
  // logged number is one above the library's own.
  for (uint32_t i = 0; bass::GetDeviceInfo(i, &device); ++i) {
    std::string status = (device.flags & bass::kDeviceEnabled) ? "enabled" : "disabled";
    if (device.flags & bass::kDeviceDefault) status += ", default";
    if (device.flags & bass::kDeviceInit) status += ", initialized";
    LOG_INIT("Device " << static_cast<int>(i + 1) << ":");
    LOG_INIT(" - Name   : " << (device.name ? device.name : "invalid"));
    LOG_INIT(" - Driver : " << (device.driver ? device.driver : "no driver"));
    LOG_INIT(" - Status : " << status);
  }
}

bool BassAudio::Shutdown() {
  if (!available) return false;
  const bool freed = bass::Free();
  available = false;
  // The handles died with the library: a later Init (the next run) loads its bank and samples
  // again, and a file that failed may be there by then.
  soundBank.reset();
  samples.Clear();
  brokenSamples.Clear();
  return freed;
}

// A stream is freed outright. Module and sample channels are only stopped here: a sample's channel
// belongs to its sample, and PlayMusic frees a module itself.
void BassAudio::ReleaseChannel(Channel channel, bool isStream) {
  if (isStream) {
    bass::StreamFree(channel);
  } else {
    bass::ChannelStop(channel);
  }
}

void BassAudio::MixFrameOutput(float dt) {
  if (outputClock_ != OutputClock::kFrames || dt <= 0.0f) return;
  // The fraction of a frame left over is carried to the next call, so short updates lose no time:
  // 0.004 s is 176.4 frames, of which 176 are mixed and 0.4 waits.
  unmixedFrames_ += static_cast<double>(dt) * kOutputRate;
  frameMix_.resize(kMixChunkFrames * 2);
  while (unmixedFrames_ >= 1.0) {
    // A long update is mixed in pieces that fit the buffer: 0.25 s is 11025 frames, mixed as 4096,
    // 4096 and 2833.
    const size_t frames = std::min(kMixChunkFrames, static_cast<size_t>(unmixedFrames_));
    if (!bass::MixerRender(frameMix_.data(), static_cast<uint32_t>(frames))) {
      // Dropping the backlog keeps a failing mixer from being asked for an ever longer stretch.
      unmixedFrames_ = 0.0;
      return;
    }
    unmixedFrames_ -= static_cast<double>(frames);
  }
}

void BassAudio::Update(float dt) {
  // Fades and the frame clock stand still during a pause and go on from the same point afterwards.
  if (!available || paused) return;
  MixFrameOutput(dt);
  if (fadeOut.remaining >= 0.0f) {
    fadeOut.Update(dt);
    if (fadeOut.IsDone()) {
      ReleaseChannel(oldMusicChannel, oldMusicIsStream);
      oldMusicChannel = 0;
      oldMusicIsStream = false;
    } else {
      // The old track needs its own gain, because musicGain already belongs to the new one. A
      // quarter through the fade, with gain 1 and music volume 70, this sets 0.75 * 70 * 0.01 =
      // 0.525.
      bass::ChannelSetAttribute(oldMusicChannel, bass::kAttribVol,
                                (1.0f - fadeOut.GetProgress()) * oldMusicGain * musicVolume * 0.01f);
    }
  }
  if (fadeIn.remaining >= 0.0f) {
    fadeIn.Update(dt);
    ApplyMusicVolume();
  }
  if (voiceChannel && !IsChannelPlaying(voiceChannel)) {
    ReleaseChannel(voiceChannel, voiceIsStream);
    voiceChannel = 0;
    voiceIsStream = false;
  }
}

// The fade is part of each volume computed here, so changing the setting during a fade-in does not
// jump to full level. Half-way through, gain 0.8 at volume 50 gives 0.5 * 0.8 * 50 * 0.01 = 0.2.
void BassAudio::ApplyMusicVolume() {
  const float fade = fadeIn.IsDone() ? 1.0f : fadeIn.GetProgress();
  bass::ChannelSetAttribute(musicChannel, bass::kAttribVol, fade * musicGain * musicVolume * 0.01f);
}

SoundHandle BassAudio::LoadSample(vfs::FileData& data, bool loop) {
  if (!available) return 0;
  const uint32_t handle = LoadLibrarySample(data, loop);
  if (handle == 0) return 0;
  const uint32_t hash = HashName(data.name, true);
  auto sample = std::make_unique<Sample>(Sample{data.size, loop, handle, hash, data.name});
  // The record has been moved from by now, so the local handle is the one to free. The caller
  // still gets the hash, which then names the record cached earlier.
  if (!samples.Insert(data.name, std::move(sample))) bass::SampleFree(handle);  // the name is cached already
  return hash;
}

// Reloads a released sample from its recorded name and loop setting. A failed reload leaves the
// handle 0 and is not noted in brokenSamples, so the next use tries again.
uint32_t BassAudio::LibrarySample(Sample& sample) {
  if (sample.handle == 0) {
    vfs::FileData data;
    if (ReadSoundFile(sample.name, data)) sample.handle = LoadLibrarySample(data, sample.loop);
  }
  return sample.handle;
}

Channel BassAudio::PlaySample(SoundHandle sound, float volume) {
  // The mute test leaves soundGain out: at sound volume 70, a factor of 0.07 gives 4.9 and plays
  // nothing, while 0.1 gives 7 and plays at 0.1 * 0.6 * 70 * 0.01 = 0.042 with the default gain.
  if (!available || volume * soundVolume <= kMuteVolume) return 0;
  Sample* sample = samples.FindHash(sound);
  if (!sample || LibrarySample(*sample) == 0) return 0;
  const Channel channel = bass::SampleGetChannel(sample->handle, false);
  if (channel == 0) return 0;
  bass::ChannelSetAttribute(channel, bass::kAttribVol, volume * soundGain * soundVolume * 0.01f);
  bass::ChannelPlay(channel, true);
  return channel;
}

Channel BassAudio::PlayMusic(const std::string& file, float gain, bool loop) {
  if (!available) return 0;
  // Asking again for the track that is playing neither restarts it nor changes its gain.
  if (IsChannelPlaying(musicChannel) && SameFile(file, currentMusicFile)) return musicChannel;
  if (file.empty()) return 0;
  // Stored before anything starts, because SetMusicVolume below computes the channel's level from
  // it.
  musicGain = gain;
  if (musicVolume <= kMuteVolume) return 0;
  if (IsStreamExtension(GetFileExtension(file))) {
    // StopMusic also ends a running cross-fade. PlayMusicFade therefore empties musicChannel
    // before calling here when the old track is to fade out.
    if (musicChannel) StopMusic();
    if (useStreams) {
      const Channel channel =
          bass::StreamCreateFile(ResolveDiskPath(file).c_str(), 0, 0, kStreamFlags | LoopFlag(loop));
      if (channel) {
        musicChannel = channel;
        musicIsStream = true;
        SetMusicVolume(static_cast<int>(musicVolume));
        bass::ChannelPlay(channel, false);
      }
    } else if (const SoundHandle sound = LoadSound(file, loop)) {
      PlayMusicSample(sound, gain, loop);
    }
  } else {
    if (musicChannel) {
      // StopMusic only stops a module and zeroes musicChannel, so the handle is kept to free the
      // module afterwards.
      const Channel previous = musicChannel;
      StopMusic();
      bass::MusicFree(previous);
      musicChannel = 0;
      musicIsStream = false;
    }
    vfs::FileData data;
    if (ReadSoundFile(file, data)) {
      const Channel module = bass::MusicLoad(data.data, 0, data.size, kMusicFlags | LoopFlag(loop), 0);
      if (module) {
        LOG_COMMENT("Playing music " << file);
        musicChannel = module;
        SetMusicVolume(static_cast<int>(musicVolume));
        bass::ChannelPlay(module, true);
      }
    }
  }
  // Set last because PlayMusicSample, used when streams are off, clears it.
  currentMusicFile = file;
  return musicChannel;
}

Channel BassAudio::PlayMusicSample(SoundHandle sound, float gain, bool loop) {
  if (!available) return 0;
  musicGain = gain;
  if (musicVolume <= kMuteVolume) return 0;
  if (musicChannel) {
    const Channel previous = musicChannel;
    StopChannel(previous);
    bass::MusicFree(previous);
    musicChannel = 0;
    musicIsStream = false;
  }
  // Music started by handle has no file name here; a name left over would make PlayMusic take this
  // channel for that file.
  currentMusicFile.clear();
  Sample* sample = samples.FindHash(sound);
  if (!sample || LibrarySample(*sample) == 0) return 0;
  const Channel channel = bass::SampleGetChannel(sample->handle, false);
  if (channel == 0) return 0;
  musicChannel = channel;
  SetMusicVolume(static_cast<int>(musicVolume));
  bass::ChannelPlay(channel, true);
  // The cached sample may have been loaded without looping, so the flag is set on this one
  // channel.
  if (loop) bass::ChannelFlags(channel, bass::kSampleLoop, bass::kSampleLoop);
  return channel;
}

Channel BassAudio::PlayMusicFade(const std::string& file, float fadeOutTime, float fadeInTime, float gain, bool loop) {
  if (!available) return 0;
  // With no track to fade out and no fade-in wanted, this is an ordinary start.
  if (!musicChannel && fadeInTime <= 0.0f) return PlayMusic(file, gain, loop);
  if (IsChannelPlaying(musicChannel) && SameFile(file, currentMusicFile)) return musicChannel;
  // Only one outgoing track is kept. If a third track starts during a cross-fade, the first is cut
  // off and the second begins to fade out.
  if (oldMusicChannel) {
    ReleaseChannel(oldMusicChannel, oldMusicIsStream);
    oldMusicChannel = 0;
    oldMusicIsStream = false;
  }
  if (musicChannel && fadeOutTime > 0.0f) {
    oldMusicChannel = musicChannel;
    oldMusicGain = musicGain;
    oldMusicIsStream = musicIsStream;
    fadeOut.duration = fadeOut.remaining = fadeOutTime;
    musicChannel = 0;
    musicIsStream = false;
  }
  // Set before PlayMusic, whose volume call then starts the new track at the fade's opening level
  // instead of at full volume.
  if (fadeInTime > 0.0f) fadeIn.duration = fadeIn.remaining = fadeInTime;
  PlayMusic(file, gain, loop);
  // Nothing started, so the fade-in is made idle again and Update has no absent channel to adjust.
  if (!musicChannel && fadeInTime > 0.0f) fadeIn.remaining = -1.0f;
  return musicChannel;
}

bool BassAudio::StopMusic() {
  if (!available) return false;
  if (musicChannel) {
    ReleaseChannel(musicChannel, musicIsStream);
    musicChannel = 0;
    musicIsStream = false;
  }
  if (oldMusicChannel) {
    ReleaseChannel(oldMusicChannel, oldMusicIsStream);
    oldMusicChannel = 0;
    oldMusicIsStream = false;
  }
  // currentMusicFile is left as it is; PlayMusic trusts it only while a music channel is playing,
  // so the same track can be started again.
  fadeOut.remaining = fadeIn.remaining = -1.0f;
  return false;
}

Channel BassAudio::PlayVoice(const std::string& file, float volume) {
  if (!available || file.empty() || voiceVolume <= kMuteVolume) return 0;
  if (IsChannelPlaying(voiceChannel)) {
    // The name counts only while the voice channel plays, so a line that has ended can be
    // repeated.
    if (SameFile(file, voiceFile)) return voiceChannel;
    ReleaseChannel(voiceChannel, voiceIsStream);
    voiceChannel = 0;
    voiceIsStream = false;
  }
  voiceGain = volume;
  voiceFile = file;
  voiceIsStream = false;
  if (UsesStreams()) {
    const Channel channel = bass::StreamCreateFile(ResolveDiskPath(voiceFile).c_str(), 0, 0, kStreamFlags);
    if (channel == 0) return 0;
    voiceChannel = channel;
    voiceIsStream = true;
    bass::ChannelSetAttribute(channel, bass::kAttribVol, voiceBaseGain * volume * voiceVolume * 0.01f);
    bass::ChannelPlay(channel, false);
  } else {
    // Without streams the voice is an ordinary sound, found by its title in the bank or as a file.
    // voiceIsStream stays false, so the voice position and length queries answer 0.
    voiceFile = GetFileTitle(file);
    voiceChannel = PlaySound(voiceFile, voiceGain);
  }
  return voiceChannel;
}

void BassAudio::SetChannelFrequency(Channel channel, float factor) {
  if (!available || channel == 0) return;
  bass::Info device{};
  bass::ChannelInfo info{};
  if (!bass::GetInfo(&device) || !bass::ChannelGetInfo(channel, &info)) return;
  // The factor applies to the channel's default rate, not its present one, so repeated calls do
  // not add up: 1.5 on a 22050 Hz sound gives 33075 each time. The sign is ignored, and the result
  // is kept within the device's limits.
  uint32_t rate = static_cast<uint32_t>(static_cast<float>(info.freq) * std::fabs(factor));
  rate = std::min(std::max(rate, device.minRate), device.maxRate);
  bass::ChannelSetAttribute(channel, bass::kAttribFreq, static_cast<float>(rate));
}

void BassAudio::SetChannelVolume(Channel channel, float volume) {
  if (!available) return;
  // A channel that is neither music nor voice counts as a sound. For music a running fade-in is
  // left out of the product, and the next Update writes the faded level over it.
  float product = volume * soundGain * soundVolume;
  if (channel == musicChannel) {
    product = volume * musicGain * musicVolume;
  } else if (channel == voiceChannel) {
    product = volume * voiceGain * voiceVolume;
  }
  bass::ChannelSetAttribute(channel, bass::kAttribVol, product * 0.01f);
}

bool BassAudio::IsChannelPlaying(Channel channel) {
  // Any state but stopped counts, so a paused or stalled channel is still playing and keeps its
  // place as music or voice.
  return available && channel != 0 && bass::ChannelIsActive(channel) != bass::kActiveStopped;
}

void BassAudio::StopChannel(Channel channel) {
  if (!available) return;
  if (paused) {
    // One stop per channel is enough, however often it is asked for during the pause.
    const bool queued = std::any_of(deferredOps.begin(), deferredOps.end(), [channel](const DeferredOp& op) {
      return op.channel == channel && op.kind == DeferredOp::kStop;
    });
    if (!queued) deferredOps.push_back({channel, DeferredOp::kStop, 0.0f});
    return;
  }
  if (!IsChannelPlaying(channel)) return;
  // Music and voice must have their fields cleared along with the channel, or later calls would
  // use a handle that has been released.
  if (channel == musicChannel) {
    ReleaseChannel(musicChannel, musicIsStream);
    musicChannel = 0;
    musicIsStream = false;
  } else if (channel == voiceChannel) {
    ReleaseChannel(voiceChannel, voiceIsStream);
    voiceChannel = 0;
    voiceIsStream = false;
  } else {
    bass::ChannelStop(channel);
  }
}

bool BassAudio::PauseAll() {
  if (!available) return false;
  const bool result = bass::Pause();
  paused = true;
  return result;
}

void BassAudio::ResumeAll() {
  if (!available) return;
  bass::Start();
  // Cleared before the queue is replayed, since StopChannel and SetChannelPosition would otherwise
  // queue the same work again.
  paused = false;
  // The list is taken out first, so the loop does not depend on the member. A moved-from vector
  // has no guaranteed content, hence the explicit clear.
  const std::vector<DeferredOp> ops = std::move(deferredOps);
  deferredOps.clear();
  for (const DeferredOp& op : ops) {
    if (op.kind == DeferredOp::kStop) {
      StopChannel(op.channel);
    } else {
      SetChannelPosition(op.channel, op.seconds);
    }
  }
}

// The length is in bytes. Asking for it loads a released sample again.
uint32_t BassAudio::GetSampleLength(SoundHandle sound) {
  if (!available) return 0;
  Sample* sample = samples.FindHash(sound);
  if (!sample || LibrarySample(*sample) == 0) return 0;
  bass::SampleInfo info{};
  return bass::SampleGetInfo(sample->handle, &info) ? info.length : 0;
}

void BassAudio::SetMusicVolume(int volume) {
  // A volume given while the back end is unavailable is not stored.
  if (!available) return;
  musicVolume = static_cast<float>(volume);
  if (musicChannel) ApplyMusicVolume();
}

float BassAudio::ChannelSeconds(Channel channel, uint64_t bytes) {
  // The error value has to be caught before conversion, as it would pass for a huge position. A
  // negative result from the conversion becomes 0 as well.
  if (bytes == bass::kPositionError) return 0.0f;
  return static_cast<float>(std::max(bass::ChannelBytes2Seconds(channel, bytes), 0.0));
}

void BassAudio::SeekChannelClamped(Channel channel, float seconds, float length) {
  if (length <= 0.0f) return;
  // In a track of 60 s, 75 seeks to 60 and -3 to 0.
  seconds = std::min(std::max(seconds, 0.0f), length);
  bass::ChannelSetPosition(channel, bass::ChannelSeconds2Bytes(channel, seconds));
}

float BassAudio::GetMusicPosition() {
  if (!available || musicChannel == 0) return 0.0f;
  return ChannelSeconds(musicChannel, bass::ChannelGetPosition(musicChannel));
}

void BassAudio::SetMusicPosition(float seconds) {
  if (available) SeekChannelClamped(musicChannel, seconds, GetMusicLength());
}

uint32_t BassAudio::GetMusicPositionBytes() {
  if (!available || musicChannel == 0) return 0;
  // Cut to 32 bits, so positions wrap at 4 GiB, about 6.7 hours of 16-bit stereo at 44100 Hz.
  return static_cast<uint32_t>(bass::ChannelGetPosition(musicChannel));
}

bool BassAudio::SetMusicPositionBytes(uint32_t bytes) {
  // Unlike the seek in seconds, nothing is clamped; the library decides whether the position is
  // valid.
  return available && bass::ChannelSetPosition(musicChannel, bytes);
}

float BassAudio::GetMusicLength() {
  if (!available || musicChannel == 0) return 0.0f;
  return ChannelSeconds(musicChannel, bass::ChannelGetLength(musicChannel));
}

float BassAudio::GetVoicePosition() {
  if (!available || !voiceIsStream || voiceChannel == 0) return 0.0f;
  return ChannelSeconds(voiceChannel, bass::ChannelGetPosition(voiceChannel));
}

void BassAudio::SetVoicePosition(float seconds) {
  if (available && voiceIsStream && voiceChannel) SeekChannelClamped(voiceChannel, seconds, GetVoiceLength());
}

uint32_t BassAudio::GetVoicePositionBytes() {
  if (!available || !voiceIsStream || voiceChannel == 0) return 0;
  return static_cast<uint32_t>(bass::ChannelGetPosition(voiceChannel));
}

bool BassAudio::SetVoicePositionBytes(uint32_t bytes) {
  return available && voiceIsStream && voiceChannel && bass::ChannelSetPosition(voiceChannel, bytes);
}

float BassAudio::GetVoiceLength() {
  if (!available || !voiceIsStream || voiceChannel == 0) return 0.0f;
  return ChannelSeconds(voiceChannel, bass::ChannelGetLength(voiceChannel));
}

float BassAudio::GetChannelLevel(Channel channel) {
  if (!available || channel == 0) return 0.0f;
  const uint32_t level = bass::ChannelGetLevel(channel);
  if (level == bass::kDwordError) return 0.0f;
  // The library packs left and right into the low and high 16 bits; only the left is used. 32768
  // is full level, so 16384 gives 0.5.
  return static_cast<float>(level & 0xFFFF) * (1.0f / 32768.0f);
}

float BassAudio::GetChannelLength(Channel channel) {
  if (!available || channel == 0) return 0.0f;
  return ChannelSeconds(channel, bass::ChannelGetLength(channel));
}

float BassAudio::GetChannelPosition(Channel channel) {
  if (!available || channel == 0) return 0.0f;
  return ChannelSeconds(channel, bass::ChannelGetPosition(channel));
}

void BassAudio::SetChannelPosition(Channel channel, float seconds) {
  if (!available) return;
  if (paused) {
    for (DeferredOp& op : deferredOps) {
      // A later seek replaces the queued one but keeps its place in the order. Clamping waits
      // until the replay, when the length is read.
      if (op.channel == channel && op.kind == DeferredOp::kSetPosition) {
        op.seconds = seconds;
        return;
      }
    }
    deferredOps.push_back({channel, DeferredOp::kSetPosition, seconds});
    return;
  }
  SeekChannelClamped(channel, seconds, GetChannelLength(channel));
}

void BassAudio::FreeUnusedSamples() {
  if (!available) return;
  bass::Handle channels[kMaxSamplePlays];
  for (const auto& entry : samples) {
    Sample* sample = entry.second;
    if (sample->handle == 0) continue;
    // Every sample is loaded with kMaxSamplePlays plays, so the array holds all its channels.
    if (bass::SampleGetChannels(sample->handle, channels) > 0) continue;
    // Only the library's copy goes; the record and its hash stay valid, and LibrarySample loads
    // the file again when needed.
    bass::SampleFree(sample->handle);
    sample->handle = 0;
  }
}

void BassAudio::FreeSample(SoundHandle sound) {
  if (!available) return;
  Sample* sample = samples.FindHash(sound);
  if (!sample || sample->handle == 0) return;
  // Freeing a library sample ends its channels too.
  bass::SampleFree(sample->handle);
  sample->handle = 0;
}

}  // namespace audio
