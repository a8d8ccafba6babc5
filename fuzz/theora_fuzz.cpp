// libFuzzer target: any bytes as an Ogg Theora clip (page checksums re-stamped first): opened,
// a few frames and their sound decoded, then moved to its middle, its end and its start; and
// once more through the player, whose clock runs to the end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "platform/theora/clip_decoder.h"
#include "platform/theora/video_clip.h"
#include "platform/theora/video_manager.h"
#include "tests/support/audio_fixtures.h"

namespace {

// A small frame limit keeps the decoded frames small; the checks are the same at any limit.
constexpr int kFrameSide = 512;

void DecodeFrames(theora::ClipDecoder& decoder, std::vector<uint32_t>& pixels, int count) {
  int64_t number = 0;
  for (int i = 0; i < count && decoder.DecodeFrame(pixels.data(), &number); ++i) {
  }
  theora::AudioBlock sound;
  decoder.TakeAudio(&sound);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static fuzz::MemoryFile file("theora_fuzz");
  std::vector<uint8_t> data(bytes, bytes + size);
  audiofx::RestampOggPages(&data);
  const std::string path = file.Write(data.data(), data.size());

  theora::ClipDecoder decoder;
  std::string error;
  if (!decoder.Open(path, true, kFrameSide, &error)) return 0;
  const theora::ClipFormat& format = decoder.GetFormat();
  std::vector<uint32_t> pixels(static_cast<size_t>(format.stride) * format.height);
  DecodeFrames(decoder, pixels, 3);
  for (double seconds : {format.duration / 2, format.duration, 0.0}) {
    decoder.Seek(seconds);
    DecodeFrames(decoder, pixels, 2);
  }

  theora::VideoManager manager(1);
  manager.SetMaxFrameSize(kFrameSide);
  if (theora::VideoClip* clip = manager.CreateVideoClip(path, theora::kOutputBGRX, 2)) {
    clip->Seek(clip->GetDuration());
    manager.Update(1.0f);
    if (clip->GetNextFrame()) clip->PopFrame();
    clip->AdvanceToNextFrame();
    manager.DestroyVideoClip(clip);
  }
  return 0;
}
