/*
 * Keeps samples and channels in two tables under numeric handles and turns each library operation
 * into a lookup, a change or query, and an error code for the calling thread. Files and sound data
 * are opened and decoded before the mutex is taken, so a slow load does not hold up Render.
 * NewHandle, AddChannel, FindChannel and FindSample take no lock and need the caller to hold it.
 * The two Find methods set the error themselves, so after a null their callers only return a
 * failure value.
 */
#include "platform/bass/mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/bass/byte_source.h"
#include "platform/bass/decoder.h"
#include "platform/bass/diagnostics.h"
#include "platform/bass/push_source.h"

namespace bass {
namespace {

// Lengths and positions count 16-bit PCM bytes in the source's own channel count.
uint64_t BytesPerFrame(const PcmSource& source) { return uint64_t{source.Channels()} * 2; }

// Records the error and passes the failure value through, so a refusal fits in one return
// statement.
template <typename T>
T Fail(int code, T result) {
  SetError(code);
  return result;
}

// Success resets the thread's error code too, so an old failure does not outlast a later call that
// worked.
template <typename T>
T Succeed(T result) {
  SetError(kOk);
  return result;
}

// A sample is decoded whole into memory: ten minutes of 48 kHz stereo at most.
constexpr size_t kMaxSampleValues = size_t{10} * 60 * 48000 * 2;

// Turns a decoder's refusal into a log line and the thread's error code. It returns 0, which
// NewHandle never gives out.
Handle FailDecode(const char* what, const DecodeError& error) {
  LogMessage(error.level, std::string(what) + ": " + error.text);
  return Fail<Handle>(error.code, 0);
}

}  // namespace

Mixer::Mixer(uint32_t outputRate) : outputRate_(outputRate) {}

Mixer::~Mixer() = default;

void Mixer::Render(float* out, size_t frames) {
  // Channels add to what is in the buffer, so it has to start at zero; with nothing playing the
  // result is silence.
  std::fill(out, out + frames * 2, 0.0f);
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& entry : channels_) entry.second->Render(out, frames, outputRate_);
  // The finished sum is clipped, not each channel: 0.8 and 0.5 make 1.3 and become 1.0, while 0.8
  // and -0.5 stay at 0.3.
  for (size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// Samples and channels share one number series, so a handle can never name both. The loop passes
// over 0, the failure value, and over numbers still in use should the counter come round again.
Handle Mixer::NewHandle() {
  do {
    ++lastHandle_;
  } while (lastHandle_ == 0 || samples_.count(lastHandle_) || channels_.count(lastHandle_));
  return lastHandle_;
}

// The channel takes over the source. owner is the sample's handle for a sample channel and 0 for
// streams and music.
Handle Mixer::AddChannel(MixerChannel::Kind kind, Handle owner, std::unique_ptr<PcmSource> source, uint32_t flags) {
  const Handle handle = NewHandle();
  channels_[handle] = std::make_unique<MixerChannel>(kind, owner, std::move(source), flags);
  return handle;
}

// The pointer holds only while the caller keeps the mutex; once that is released another thread
// may free the channel.
MixerChannel* Mixer::FindChannel(Handle channel) {
  const auto found = channels_.find(channel);
  if (found == channels_.end()) return Fail<MixerChannel*>(kErrorHandle, nullptr);
  return found->second.get();
}

Mixer::Sample* Mixer::FindSample(Handle sample) {
  const auto found = samples_.find(sample);
  if (found == samples_.end()) return Fail<Sample*>(kErrorHandle, nullptr);
  return &found->second;
}

Handle Mixer::SampleLoad(const void* data, uint32_t length, uint32_t maxPlays, uint32_t flags) {
  // A sample with maxPlays 0 could never get a channel, so it is refused here.
  if (!data || length == 0 || maxPlays == 0) return Fail<Handle>(kErrorIllegalParam, 0);
  DecodeError error;
  std::unique_ptr<PcmSource> source = OpenDecoder(MakeMemorySource(data, length), &error);
  if (!source) return FailDecode("sample", error);
  // Decoded once and held by shared pointer, so every channel of the sample is given the same
  // data.
  auto pcm = std::make_shared<PcmData>();
  if (!DecodeAll(*source, kMaxSampleValues, pcm.get(), &error)) return FailDecode("sample", error);
  std::lock_guard<std::mutex> lock(mutex_);
  const Handle handle = NewHandle();
  // Only the loop flag is kept. Each channel made from the sample starts with it and returns to it
  // on Reset.
  samples_[handle] = Sample{std::move(pcm), maxPlays, flags & kSampleLoop, {}};
  return Succeed(handle);
}

// Hands out the first idle channel of the sample, reset to its defaults, and makes a new one only
// if none is idle. With maxPlays 3 and three active channels it fails rather than cut one off.
// onlyNew skips the reuse, so there it fails even when all three are idle.
Handle Mixer::SampleGetChannel(Handle sampleHandle, bool onlyNew) {
  std::lock_guard<std::mutex> lock(mutex_);
  Sample* sample = FindSample(sampleHandle);
  if (!sample) return 0;
  if (!onlyNew) {
    for (Handle handle : sample->channels) {
      // at() throws for a missing handle, so the sample's list and channels_ have to agree. They
      // do because sample channels leave the table only in SampleFree: StreamFree and MusicFree
      // refuse their kind.
      MixerChannel& channel = *channels_.at(handle);
      if (!channel.IsActive()) {
        channel.Reset();
        return Succeed(handle);
      }
    }
  }
  if (sample->channels.size() >= sample->maxPlays) return Fail<Handle>(kErrorNoChannel, 0);
  const Handle handle =
      AddChannel(MixerChannel::Kind::kSample, sampleHandle, std::make_unique<MemorySource>(sample->data), sample->flags);
  sample->channels.push_back(handle);
  return Succeed(handle);
}

bool Mixer::SampleGetInfo(Handle sampleHandle, SampleInfo* info) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Sample* sample = FindSample(sampleHandle);
  if (!sample) return false;
  const PcmData& data = *sample->data;
  info->freq = data.rate;
  info->chans = data.channels;
  // Counted as 16-bit PCM like the channel positions: 44100 stereo frames give 176400 bytes.
  info->length = static_cast<uint32_t>(data.FrameCount() * data.channels * 2);
  info->max = sample->maxPlays;
  info->flags = sample->flags;
  return Succeed(true);
}

// out needs room for as many handles as the sample has channels, at most maxPlays. Only active
// channels are written, packed from the start.
int Mixer::SampleGetChannels(Handle sampleHandle, Handle* out) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Sample* sample = FindSample(sampleHandle);
  if (!sample) return -1;
  int count = 0;
  for (Handle handle : sample->channels) {
    if (channels_.at(handle)->IsActive()) out[count++] = handle;
  }
  return Succeed(count);
}

bool Mixer::SampleFree(Handle sampleHandle) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Sample* sample = FindSample(sampleHandle);
  if (!sample) return false;
  // The channels go first, while the sample still lists them; afterwards nothing would lead to
  // their handles.
  for (Handle handle : sample->channels) channels_.erase(handle);
  samples_.erase(sampleHandle);
  return Succeed(true);
}

Handle Mixer::StreamCreateFile(const std::string& path, uint64_t offset, uint64_t length, uint32_t flags) {
  std::unique_ptr<ByteSource> bytes = OpenFileSource(path, offset, length);
  if (!bytes) {
    LogMessage(kLogWarning, "stream: unable to open " + path);
    return Fail<Handle>(kErrorFileOpen, 0);
  }
  DecodeError error;
  std::unique_ptr<PcmSource> source = OpenDecoder(std::move(bytes), &error);
  if (!source) return FailDecode(("stream " + path).c_str(), error);
  std::lock_guard<std::mutex> lock(mutex_);
  return Succeed(AddChannel(MixerChannel::Kind::kStream, 0, std::move(source), flags & kSampleLoop));
}

Handle Mixer::StreamCreatePush(uint32_t freq, uint32_t chans, uint32_t flags) {
  if (freq == 0 || chans == 0 || chans > kMaxSourceChannels) return Fail<Handle>(kErrorFormat, 0);
  // Only float data is pushed into this mixer.
  if (!(flags & kSampleFloat)) return Fail<Handle>(kErrorFormat, 0);
  std::lock_guard<std::mutex> lock(mutex_);
  // A push stream starts with no flags, whatever else the caller asked for.
  return Succeed(AddChannel(MixerChannel::Kind::kPush, 0, std::make_unique<PushSource>(freq, chans), 0));
}

uint32_t Mixer::StreamPutData(Handle stream, const void* data, uint32_t length) {
  std::lock_guard<std::mutex> lock(mutex_);
  MixerChannel* channel = FindChannel(stream);
  if (!channel) return kDwordError;
  if (channel->GetKind() != MixerChannel::Kind::kPush) return Fail(kErrorNotAvailable, kDwordError);
  // The cast rests on the kind check above: kPush channels come from StreamCreatePush alone, which
  // always gives them a PushSource.
  auto& source = static_cast<PushSource&>(channel->Source());
  const size_t frameBytes = source.Channels() * sizeof(float);
  // Only whole frames are taken. A stereo float frame is 8 bytes, so 4096 bytes make 512 frames
  // and 4100 are refused. Null data passes when length is 0.
  if (length % frameBytes != 0 || (length > 0 && !data)) return Fail(kErrorIllegalParam, kDwordError);
  const size_t queued = source.Put(static_cast<const float*>(data), length / frameBytes);
  return Succeed(static_cast<uint32_t>(queued * frameBytes));
}

// Two kinds are accepted because StreamFree covers file and push streams; MusicFree passes the
// same kind twice. A handle of another kind gets the same error as an unknown one.
bool Mixer::FreeChannelOfKind(Handle handle, MixerChannel::Kind kind, MixerChannel::Kind otherKind) {
  std::lock_guard<std::mutex> lock(mutex_);
  const MixerChannel* channel = FindChannel(handle);
  if (!channel) return false;
  if (channel->GetKind() != kind && channel->GetKind() != otherKind) return Fail(kErrorHandle, false);
  channels_.erase(handle);
  return Succeed(true);
}

bool Mixer::StreamFree(Handle stream) {
  return FreeChannelOfKind(stream, MixerChannel::Kind::kStream, MixerChannel::Kind::kPush);
}

Handle Mixer::MusicLoad(const void* data, uint32_t length, uint32_t flags, uint32_t freq) {
  if (!data || length == 0) return Fail<Handle>(kErrorIllegalParam, 0);
  DecodeError error;
  // A freq of 0 renders the module at the mixer's own output rate.
  std::unique_ptr<PcmSource> source = OpenModule(data, length, freq ? freq : outputRate_, &error);
  if (!source) return FailDecode("music", error);
  std::lock_guard<std::mutex> lock(mutex_);
  return Succeed(AddChannel(MixerChannel::Kind::kMusic, 0, std::move(source), flags & kSampleLoop));
}

bool Mixer::MusicFree(Handle music) {
  return FreeChannelOfKind(music, MixerChannel::Kind::kMusic, MixerChannel::Kind::kMusic);
}

bool Mixer::ChannelPlay(Handle handle, bool restart) {
  std::lock_guard<std::mutex> lock(mutex_);
  MixerChannel* channel = FindChannel(handle);
  if (!channel) return false;
  // Play fails only when it has to rewind and the source refuses the seek.
  if (!channel->Play(restart)) return Fail(kErrorPosition, false);
  return Succeed(true);
}

bool Mixer::ChannelStop(Handle handle) {
  std::lock_guard<std::mutex> lock(mutex_);
  MixerChannel* channel = FindChannel(handle);
  if (!channel) return false;
  channel->Stop();
  // Only push sources are cleared. Other kinds keep their place, so ChannelPlay without restart
  // carries on from there.
  if (channel->GetKind() == MixerChannel::Kind::kPush) static_cast<PushSource&>(channel->Source()).Clear();
  return Succeed(true);
}

uint32_t Mixer::ChannelIsActive(Handle handle) {
  std::lock_guard<std::mutex> lock(mutex_);
  const MixerChannel* channel = FindChannel(handle);
  // An unknown handle also answers kActiveStopped; only the error code tells the two apart.
  return channel ? Succeed(channel->Activity()) : kActiveStopped;
}

bool Mixer::ChannelSetAttribute(Handle handle, uint32_t attrib, float value) {
  std::lock_guard<std::mutex> lock(mutex_);
  MixerChannel* channel = FindChannel(handle);
  if (!channel) return false;
  if (attrib == kAttribVol) {
    channel->SetVolume(value);
  } else if (attrib == kAttribFreq) {
    // 0 means the source's own rate. The rate is the number of source frames used per second, so
    // doubling it plays twice as fast and an octave higher.
    const float rate = value == 0.0f ? static_cast<float>(channel->Source().Rate()) : value;
    channel->SetRate(std::clamp(rate, static_cast<float>(kMinRate), static_cast<float>(kMaxRate)));
  } else {
    return Fail(kErrorIllegalType, false);
  }
  return Succeed(true);
}

bool Mixer::ChannelGetAttribute(Handle handle, uint32_t attrib, float* value) {
  std::lock_guard<std::mutex> lock(mutex_);
  const MixerChannel* channel = FindChannel(handle);
  if (!channel) return false;
  if (attrib == kAttribVol) {
    *value = channel->Volume();
  } else if (attrib == kAttribFreq) {
    *value = channel->Rate();
  } else {
    return Fail(kErrorIllegalType, false);
  }
  return Succeed(true);
}

uint32_t Mixer::ChannelFlags(Handle handle, uint32_t flags, uint32_t mask) {
  std::lock_guard<std::mutex> lock(mutex_);
  MixerChannel* channel = FindChannel(handle);
  if (!channel) return kDwordError;
  // Looping is the one flag that can change while a channel exists.
  mask &= kSampleLoop;
  // Bits outside mask keep their value. A mask of 0 just reads the flags, and kSampleLoop as mask
  // with flags 0 turns looping off.
  channel->SetFlags((channel->Flags() & ~mask) | (flags & mask));
  return Succeed(channel->Flags());
}

bool Mixer::ChannelGetInfo(Handle handle, ChannelInfo* info) {
  std::lock_guard<std::mutex> lock(mutex_);
  const MixerChannel* channel = FindChannel(handle);
  if (!channel) return false;
  info->freq = channel->Source().Rate();
  info->chans = channel->Source().Channels();
  info->flags = channel->Flags();
  return Succeed(true);
}

uint32_t Mixer::ChannelGetLevel(Handle handle) {
  std::lock_guard<std::mutex> lock(mutex_);
  const MixerChannel* channel = FindChannel(handle);
  return channel ? Succeed(channel->Level()) : kDwordError;
}

uint64_t Mixer::ChannelGetLength(Handle handle) {
  std::lock_guard<std::mutex> lock(mutex_);
  const MixerChannel* channel = FindChannel(handle);
  if (!channel) return kPositionError;
  const uint64_t frames = channel->Source().Length();
  // Without a known length there is no byte count to give, so this is an error and not a length of
  // 0.
  if (frames == PcmSource::kUnknownLength) return Fail(kErrorNotAvailable, kPositionError);
  return Succeed(frames * BytesPerFrame(channel->Source()));
}

uint64_t Mixer::ChannelGetPosition(Handle handle) {
  std::lock_guard<std::mutex> lock(mutex_);
  const MixerChannel* channel = FindChannel(handle);
  if (!channel) return kPositionError;
  return Succeed(channel->PositionFrames() * BytesPerFrame(channel->Source()));
}

bool Mixer::ChannelSetPosition(Handle handle, uint64_t bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  MixerChannel* channel = FindChannel(handle);
  if (!channel) return false;
  // The division rounds down to a whole frame: for a stereo source, byte 4003 means frame 1000.
  if (!channel->SeekFrames(bytes / BytesPerFrame(channel->Source()))) return Fail(kErrorPosition, false);
  return Succeed(true);
}

double Mixer::ChannelBytes2Seconds(Handle handle, uint64_t bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  const MixerChannel* channel = FindChannel(handle);
  if (!channel) return -1.0;
  const PcmSource& source = channel->Source();
  // The first division is in integers and drops a partial frame: 176402 bytes of 44100 Hz stereo
  // give exactly 1.0 second.
  return Succeed(static_cast<double>(bytes / BytesPerFrame(source)) / source.Rate());
}

uint64_t Mixer::ChannelSeconds2Bytes(Handle handle, double seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  const MixerChannel* channel = FindChannel(handle);
  if (!channel) return kPositionError;
  if (seconds < 0.0) return Fail(kErrorIllegalParam, kPositionError);
  const PcmSource& source = channel->Source();
  // The small addition guards against floating-point loss: a product of 999.9999999999 that stands
  // for frame 1000 would otherwise be floored to 999.
  const auto frames = static_cast<uint64_t>(std::floor(seconds * source.Rate() + 1e-9));
  return Succeed(frames * BytesPerFrame(source));
}

}  // namespace bass
