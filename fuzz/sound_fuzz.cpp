// libFuzzer target: any bytes as a WAV, Ogg Vorbis or MP3 sound, loaded as a sample and opened
// as a stream, each played, moved, restarted and looped through the no-sound device. Ogg page
// checksums are re-stamped first, so that mutations reach the Vorbis decoder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "platform/bass/bass.h"
#include "tests/support/audio_fixtures.h"

namespace {

constexpr uint32_t kBlockFrames = 1024;

void Render(int blocks) {
  static float out[kBlockFrames * 2];
  for (int i = 0; i < blocks; ++i) bass::MixerRender(out, kBlockFrames);
}

// Plays the channel from the start, from its middle, restarted, and looped past its end.
void Exercise(bass::Handle channel) {
  bass::ChannelPlay(channel, false);
  Render(2);
  const uint64_t length = bass::ChannelGetLength(channel);
  if (length != bass::kPositionError) {
    bass::ChannelSetPosition(channel, length / 2);
    bass::ChannelBytes2Seconds(channel, length);
  }
  bass::ChannelPlay(channel, true);
  Render(2);
  bass::ChannelFlags(channel, bass::kSampleLoop, bass::kSampleLoop);
  bass::ChannelSetAttribute(channel, bass::kAttribFreq, 200000.0f);
  Render(4);
  bass::ChannelGetPosition(channel);
  bass::ChannelGetLevel(channel);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Nothing is heard: the no-sound device mixes only when the target asks.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!bass::Init(0, 44100, 0)) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static fuzz::MemoryFile file("sound_fuzz");
  if (size == 0 || size > UINT32_MAX) return 0;
  std::vector<uint8_t> data(bytes, bytes + size);
  audiofx::RestampOggPages(&data);

  if (const bass::Handle sample = bass::SampleLoad(data.data(), 0, static_cast<uint32_t>(size), 2, 0)) {
    Exercise(bass::SampleGetChannel(sample, false));
    bass::SampleFree(sample);
  }
  const std::string path = file.Write(data.data(), data.size());
  if (const bass::Handle stream = bass::StreamCreateFile(path.c_str(), 0, 0, 0)) {
    Exercise(stream);
    bass::StreamFree(stream);
  }
  return 0;
}
