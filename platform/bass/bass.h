#pragma once

#include <cstdint>

// The audio library: a software mixer that an SDL2 device pulls from. Every object (sample,
// channel, stream, module) is a 32-bit handle, 0 = none. Failures return 0/false/an error value
// and leave a code for ErrorGetCode (per thread); text about a failure goes to the log callback.
// Init and Free run on the main thread while no other thread calls the library; between them
// every other function may be called from any thread (see Mixer for the lock).
namespace bass {

using Handle = uint32_t;

enum ErrorCode : int {
  kOk = 0,
  kErrorMemory = 1,
  kErrorFileOpen = 2,
  kErrorDriver = 3,
  kErrorHandle = 5,
  kErrorFormat = 6,
  kErrorPosition = 7,
  kErrorInit = 8,
  kErrorAlready = 14,
  kErrorNoChannel = 18,
  kErrorIllegalType = 19,
  kErrorIllegalParam = 20,
  kErrorDevice = 23,
  kErrorNotAvailable = 37,
  kErrorFileFormat = 41,
  kErrorCodec = 44,
  kErrorUnknown = -1,
};

// Object flags.
constexpr uint32_t kSampleLoop = 0x4;        // samples, streams and modules
constexpr uint32_t kSampleFloat = 0x100;     // push streams: the pushed data is 32-bit float
constexpr uint32_t kMusicRamps = 0x400;      // modules: smooth volume changes (always on here)
constexpr uint32_t kMusicPrescan = 0x20000;  // modules: the length is known (always so here)

// Channel attributes.
constexpr uint32_t kAttribFreq = 1;  // sample rate in Hz; 0 = the channel's own rate
constexpr uint32_t kAttribVol = 2;   // 0..1 and above

// Channel activity.
constexpr uint32_t kActiveStopped = 0;
constexpr uint32_t kActivePlaying = 1;
constexpr uint32_t kActiveStalled = 2;  // a push stream waiting for data

// Device flags.
constexpr uint32_t kDeviceEnabled = 1;
constexpr uint32_t kDeviceDefault = 2;
constexpr uint32_t kDeviceInit = 4;

// Error values of the operations that return a number.
constexpr uint64_t kPositionError = ~uint64_t{0};
constexpr uint32_t kDwordError = ~uint32_t{0};

// The range of sample rates a channel can be set to.
constexpr uint32_t kMinRate = 100;
constexpr uint32_t kMaxRate = 200000;

struct DeviceInfo {
  const char* name;    // null when the device has none
  const char* driver;  // null for the no-sound device
  uint32_t flags;
};

struct Info {
  uint32_t minRate;
  uint32_t maxRate;
  uint32_t freq;  // the output rate
};

struct SampleInfo {
  uint32_t freq;
  uint32_t chans;
  uint32_t length;  // bytes of 16-bit PCM
  uint32_t max;     // simultaneous plays
  uint32_t flags;
};

struct ChannelInfo {
  uint32_t freq;  // the channel's own sample rate
  uint32_t chans;
  uint32_t flags;
};

enum LogLevel : int { kLogError = 0, kLogWarning = 1, kLogInfo = 2 };
using LogCallback = void (*)(int level, const char* text, void* userData);

// Receives the library's messages (decoder and device failures); null switches it off.
void SetLogCallback(LogCallback callback, void* userData);
int ErrorGetCode();

// Device -1 is the default output, 0 is no sound (channels then advance only through
// MixerRender), 1 the default output and 2… the named outputs. freq 0 means 44100.
bool Init(int device, uint32_t freq, uint32_t flags);
bool Free();
// Lists the devices; false past the last one.
bool GetDeviceInfo(uint32_t device, DeviceInfo* info);
bool GetInfo(Info* info);
// Stop and restart all output; channels keep their state.
bool Pause();
bool Start();
// Pulls stereo float frames from the mixer (the device does this by itself); for the no-sound device.
bool MixerRender(float* out, uint32_t frames);

// Samples: WAV, Ogg Vorbis or MP3 from memory, decoded at once. The data may be freed afterwards.
Handle SampleLoad(const void* data, uint64_t offset, uint32_t length, uint32_t maxPlays, uint32_t flags);
// A channel to play the sample on: a stopped channel of the sample when onlyNew is false, else a new
// one while fewer than maxPlays exist; 0 when all are busy.
Handle SampleGetChannel(Handle sample, bool onlyNew);
bool SampleGetInfo(Handle sample, SampleInfo* info);
// Writes the sample's active channels to channels (room for maxPlays) and returns their count, -1 on error.
int SampleGetChannels(Handle sample, Handle* channels);
bool SampleFree(Handle sample);

// A stream decoded from a disk file while it plays (length 0 = to the end of the file).
Handle StreamCreateFile(const char* path, uint64_t offset, uint64_t length, uint32_t flags);
// A stream fed by StreamPutData with interleaved 32-bit float frames (flags must hold kSampleFloat).
Handle StreamCreatePush(uint32_t freq, uint32_t chans, uint32_t flags);
// Queues bytes of a push stream; returns the bytes queued, kDwordError on error.
uint32_t StreamPutData(Handle stream, const void* data, uint32_t length);
bool StreamFree(Handle stream);

// A tracker module from memory, rendered at freq (0 = the output rate) in stereo.
Handle MusicLoad(const void* data, uint64_t offset, uint32_t length, uint32_t flags, uint32_t freq);
bool MusicFree(Handle music);

bool ChannelPlay(Handle channel, bool restart);
bool ChannelStop(Handle channel);
uint32_t ChannelIsActive(Handle channel);
bool ChannelSetAttribute(Handle channel, uint32_t attrib, float value);
bool ChannelGetAttribute(Handle channel, uint32_t attrib, float* value);
// Sets the flags in mask to those of flags; returns the new flags, kDwordError on error.
uint32_t ChannelFlags(Handle channel, uint32_t flags, uint32_t mask);
bool ChannelGetInfo(Handle channel, ChannelInfo* info);
// Peak of the last mixed block: left level (0..32768) in the low word, right in the high word.
uint32_t ChannelGetLevel(Handle channel);
// Lengths and positions count bytes of 16-bit PCM in the channel's own channel count.
uint64_t ChannelGetLength(Handle channel);
uint64_t ChannelGetPosition(Handle channel);
bool ChannelSetPosition(Handle channel, uint64_t bytes);
// Negative on error.
double ChannelBytes2Seconds(Handle channel, uint64_t bytes);
uint64_t ChannelSeconds2Bytes(Handle channel, double seconds);

}  // namespace bass
