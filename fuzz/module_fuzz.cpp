// libFuzzer target: any bytes as a tracker module, loaded, played, moved and looped through the
// no-sound device.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/bass/bass.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Nothing is heard: the no-sound device mixes only when the target asks.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!bass::Init(0, 44100, 0)) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  constexpr uint32_t kBlockFrames = 1024;
  static float out[kBlockFrames * 2];
  if (size == 0 || size > UINT32_MAX) return 0;
  const bass::Handle music = bass::MusicLoad(bytes, 0, static_cast<uint32_t>(size), 0, 22050);
  if (!music) return 0;
  bass::ChannelPlay(music, false);
  bass::MixerRender(out, kBlockFrames);
  const uint64_t length = bass::ChannelGetLength(music);
  if (length != bass::kPositionError) bass::ChannelSetPosition(music, length / 2);
  bass::ChannelFlags(music, bass::kSampleLoop, bass::kSampleLoop);
  bass::ChannelPlay(music, true);
  for (int i = 0; i < 3; ++i) bass::MixerRender(out, kBlockFrames);
  bass::MusicFree(music);
  return 0;
}
