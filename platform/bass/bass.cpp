/*
 * Implements the library's public functions over one process-wide Library, which holds the mixer,
 * the SDL output and the device list. Init creates the mixer, opens the output and lists the
 * devices; Free undoes this. An open device pulls sound through PullFromMixer, while without one
 * the caller pulls through MixerRender. The sample, stream, music and channel functions fetch the
 * mixer with Active and forward to it, returning their own error value when there is none.
 */
#include "platform/bass/bass.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/bass/diagnostics.h"
#include "platform/bass/mixer.h"

namespace bass {
namespace {

constexpr uint32_t kDefaultRate = 44100;
constexpr uint16_t kDeviceBufferFrames = 1024;
constexpr int kNoSoundDevice = 0;
constexpr int kDefaultDevice = 1;
// SDL's device i has the number kFirstNamedDevice + i here, so its device 0 is number 2.
constexpr int kFirstNamedDevice = 2;

struct Device {
  std::string name;
  std::string driver;
  // Tells the no-sound entry, whose driver is reported as null, from a device whose driver name is
  // merely empty.
  bool hasDriver;
  uint32_t flags;
};

struct Library {
  // Present exactly while the library is initialised; Active and Init test it for that.
  std::unique_ptr<Mixer> mixer;
  SDL_AudioDeviceID output = 0;
  // Whether the SDL audio subsystem was started here and CloseOutput has to quit it.
  bool sdlAudio = false;
  std::vector<Device> devices{{"No sound", "", false, kDeviceEnabled}};
};

Library& State() {
  static Library library;
  return library;
}

// Called by SDL on its audio thread. A stereo float frame takes 8 bytes, so a request of 8192
// bytes renders 1024 frames.
void PullFromMixer(void* userData, Uint8* stream, int bytes) {
  auto* mixer = static_cast<Mixer*>(userData);
  mixer->Render(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / (2 * sizeof(float)));
}

// Rebuilds the list so that an entry's index equals the device number Init takes. A chosen value
// of -1 marks no device as initialised.
void ListDevices(Library& library, int chosen) {
  // The no-sound entry stays at index 0, even when SDL audio is not running.
  library.devices.resize(1);
  library.devices[0].flags = kDeviceEnabled | (chosen == kNoSoundDevice ? kDeviceInit : 0);
  if (!library.sdlAudio) return;
  const char* driver = SDL_GetCurrentAudioDriver();
  const std::string driverName = driver ? driver : "";
  library.devices.push_back(
      {"Default", driverName, true, kDeviceEnabled | kDeviceDefault | (chosen == kDefaultDevice ? kDeviceInit : 0)});
  const int count = SDL_GetNumAudioDevices(0);
  for (int i = 0; i < count; ++i) {
    const char* name = SDL_GetAudioDeviceName(i, 0);
    const uint32_t init = chosen == kFirstNamedDevice + i ? kDeviceInit : 0;
    library.devices.push_back({name ? name : "", driverName, true, kDeviceEnabled | init});
  }
}

bool OpenOutput(Library& library, int device, uint32_t freq) {
  // Started even for the no-sound device, since ListDevices needs SDL to name the others; a driver
  // that does not start therefore fails device 0 too.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogMessage(kLogError, std::string("audio driver does not start: ") + SDL_GetError());
    SetError(kErrorDriver);
    return false;
  }
  library.sdlAudio = true;
  if (device == kNoSoundDevice) return true;
  // A null name asks SDL for its default output.
  const char* name = nullptr;
  if (device >= kFirstNamedDevice) {
    name = SDL_GetAudioDeviceName(device - kFirstNamedDevice, 0);
    if (!name) {
      SetError(kErrorDevice);
      return false;
    }
  }
  SDL_AudioSpec want{};
  want.freq = static_cast<int>(freq);
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kDeviceBufferFrames;
  want.callback = PullFromMixer;
  // The callback gets a bare pointer, so the mixer must exist before the device opens and outlive
  // it.
  want.userdata = library.mixer.get();
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the device takes.
  library.output = SDL_OpenAudioDevice(name, 0, &want, &have, 0);
  if (library.output == 0) {
    LogMessage(kLogError, std::string("audio device does not open: ") + SDL_GetError());
    SetError(kErrorDevice);
    return false;
  }
  // SDL opens devices paused; the callback starts running only after this.
  SDL_PauseAudioDevice(library.output, 0);
  return true;
}

// Checks each part separately, so it also cleans up after an OpenOutput that stopped halfway.
void CloseOutput(Library& library) {
  if (library.output != 0) SDL_CloseAudioDevice(library.output);
  library.output = 0;
  if (library.sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  library.sdlAudio = false;
}

// The mixer, or null with kErrorInit before Init.
Mixer* Active() {
  Mixer* mixer = State().mixer.get();
  if (!mixer) SetError(kErrorInit);
  return mixer;
}

}  // namespace

bool Init(int device, uint32_t freq, uint32_t /*flags*/) {
  Library& library = State();
  if (library.mixer) {
    SetError(kErrorAlready);
    return false;
  }
  if (device == -1) device = kDefaultDevice;
  if (device < 0) {
    SetError(kErrorDevice);
    return false;
  }
  library.mixer = std::make_unique<Mixer>(freq ? freq : kDefaultRate);
  // The rate comes from the mixer because freq may be 0, in which case the mixer was made with
  // 44100.
  if (!OpenOutput(library, device, library.mixer->OutputRate())) {
    // The error code set by OpenOutput is kept for the caller. The library ends up without a
    // mixer, so Init can be tried again.
    CloseOutput(library);
    library.mixer.reset();
    return false;
  }
  ListDevices(library, device);
  SetError(kOk);
  return true;
}

bool Free() {
  Library& library = State();
  if (!library.mixer) {
    SetError(kErrorInit);
    return false;
  }
  // The device closes first, which ends the callbacks; resetting the mixer before that would leave
  // them a dangling pointer.
  CloseOutput(library);
  library.mixer.reset();
  // SDL audio is off by now, so only the no-sound entry remains.
  ListDevices(library, -1);
  SetError(kOk);
  return true;
}

bool GetDeviceInfo(uint32_t device, DeviceInfo* info) {
  const Library& library = State();
  if (device >= library.devices.size()) {
    SetError(kErrorDevice);
    return false;
  }
  const Device& entry = library.devices[device];
  // The strings belong to the device list, so these pointers hold only until Init or Free rebuilds
  // it.
  info->name = entry.name.c_str();
  info->driver = entry.hasDriver ? entry.driver.c_str() : nullptr;
  info->flags = entry.flags;
  SetError(kOk);
  return true;
}

bool GetInfo(Info* info) {
  Mixer* mixer = Active();
  if (!mixer) return false;
  info->minRate = kMinRate;
  info->maxRate = kMaxRate;
  info->freq = mixer->OutputRate();
  SetError(kOk);
  return true;
}

bool Pause() {
  if (!Active()) return false;
  // Only the device is paused and the mixer is not told. Without a device this does nothing and
  // still succeeds.
  if (State().output != 0) SDL_PauseAudioDevice(State().output, 1);
  SetError(kOk);
  return true;
}

bool Start() {
  if (!Active()) return false;
  if (State().output != 0) SDL_PauseAudioDevice(State().output, 0);
  SetError(kOk);
  return true;
}

bool MixerRender(float* out, uint32_t frames) {
  Library& library = State();
  if (!Active()) return false;
  if (library.output != 0) {
    // The device pulls by itself; a second reader would skip its frames.
    SetError(kErrorNotAvailable);
    return false;
  }
  library.mixer->Render(out, frames);
  SetError(kOk);
  return true;
}

Handle SampleLoad(const void* data, uint64_t offset, uint32_t length, uint32_t maxPlays, uint32_t flags) {
  Mixer* mixer = Active();
  // The offset is added only to real data, so a null pointer reaches the mixer as null.
  return mixer ? mixer->SampleLoad(data ? static_cast<const uint8_t*>(data) + offset : nullptr, length, maxPlays, flags)
               : 0;
}

Handle SampleGetChannel(Handle sample, bool onlyNew) {
  Mixer* mixer = Active();
  return mixer ? mixer->SampleGetChannel(sample, onlyNew) : 0;
}

bool SampleGetInfo(Handle sample, SampleInfo* info) {
  Mixer* mixer = Active();
  return mixer && mixer->SampleGetInfo(sample, info);
}

int SampleGetChannels(Handle sample, Handle* channels) {
  Mixer* mixer = Active();
  // Zero is a valid count, so a missing mixer is reported as -1.
  return mixer ? mixer->SampleGetChannels(sample, channels) : -1;
}

bool SampleFree(Handle sample) {
  Mixer* mixer = Active();
  return mixer && mixer->SampleFree(sample);
}

Handle StreamCreateFile(const char* path, uint64_t offset, uint64_t length, uint32_t flags) {
  Mixer* mixer = Active();
  if (!mixer) return 0;
  // A null path is refused here and never reaches the mixer.
  if (!path) {
    SetError(kErrorIllegalParam);
    return 0;
  }
  return mixer->StreamCreateFile(path, offset, length, flags);
}

Handle StreamCreatePush(uint32_t freq, uint32_t chans, uint32_t flags) {
  Mixer* mixer = Active();
  return mixer ? mixer->StreamCreatePush(freq, chans, flags) : 0;
}

uint32_t StreamPutData(Handle stream, const void* data, uint32_t length) {
  Mixer* mixer = Active();
  return mixer ? mixer->StreamPutData(stream, data, length) : kDwordError;
}

bool StreamFree(Handle stream) {
  Mixer* mixer = Active();
  return mixer && mixer->StreamFree(stream);
}

Handle MusicLoad(const void* data, uint64_t offset, uint32_t length, uint32_t flags, uint32_t freq) {
  Mixer* mixer = Active();
  return mixer ? mixer->MusicLoad(data ? static_cast<const uint8_t*>(data) + offset : nullptr, length, flags, freq) : 0;
}

bool MusicFree(Handle music) {
  Mixer* mixer = Active();
  return mixer && mixer->MusicFree(music);
}

bool ChannelPlay(Handle channel, bool restart) {
  Mixer* mixer = Active();
  return mixer && mixer->ChannelPlay(channel, restart);
}

bool ChannelStop(Handle channel) {
  Mixer* mixer = Active();
  return mixer && mixer->ChannelStop(channel);
}

uint32_t ChannelIsActive(Handle channel) {
  Mixer* mixer = Active();
  // Before Init a channel reads as stopped; only the error code tells this from a channel that
  // really stopped.
  return mixer ? mixer->ChannelIsActive(channel) : kActiveStopped;
}

bool ChannelSetAttribute(Handle channel, uint32_t attrib, float value) {
  Mixer* mixer = Active();
  return mixer && mixer->ChannelSetAttribute(channel, attrib, value);
}

bool ChannelGetAttribute(Handle channel, uint32_t attrib, float* value) {
  Mixer* mixer = Active();
  return mixer && mixer->ChannelGetAttribute(channel, attrib, value);
}

uint32_t ChannelFlags(Handle channel, uint32_t flags, uint32_t mask) {
  Mixer* mixer = Active();
  return mixer ? mixer->ChannelFlags(channel, flags, mask) : kDwordError;
}

bool ChannelGetInfo(Handle channel, ChannelInfo* info) {
  Mixer* mixer = Active();
  return mixer && mixer->ChannelGetInfo(channel, info);
}

uint32_t ChannelGetLevel(Handle channel) {
  Mixer* mixer = Active();
  return mixer ? mixer->ChannelGetLevel(channel) : kDwordError;
}

uint64_t ChannelGetLength(Handle channel) {
  Mixer* mixer = Active();
  // Zero is a possible length, so failure has its own value with all bits set.
  return mixer ? mixer->ChannelGetLength(channel) : kPositionError;
}

uint64_t ChannelGetPosition(Handle channel) {
  Mixer* mixer = Active();
  return mixer ? mixer->ChannelGetPosition(channel) : kPositionError;
}

bool ChannelSetPosition(Handle channel, uint64_t bytes) {
  Mixer* mixer = Active();
  return mixer && mixer->ChannelSetPosition(channel, bytes);
}

double ChannelBytes2Seconds(Handle channel, uint64_t bytes) {
  Mixer* mixer = Active();
  return mixer ? mixer->ChannelBytes2Seconds(channel, bytes) : -1.0;
}

uint64_t ChannelSeconds2Bytes(Handle channel, double seconds) {
  Mixer* mixer = Active();
  return mixer ? mixer->ChannelSeconds2Bytes(channel, seconds) : kPositionError;
}

}  // namespace bass
