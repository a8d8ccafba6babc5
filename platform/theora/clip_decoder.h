#pragma once

#include <cmath>
#include <cstdint>
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace theora {

// What a clip's headers say.
struct ClipFormat {
  int width = 0;
  int height = 0;
  int stride = 0;  // pixels per row of the decoded frames
  int fpsNumerator = 0;
  int fpsDenominator = 1;
  double fps = 0.0;
  int64_t frameCount = 0;  // from the last page of the file
  double duration = 0.0;   // frameCount / fps
  int audioChannels = 0;   // 0: no sound
  int audioRate = 0;
};

// Frames larger than this are refused whatever the renderer takes.
constexpr int kMaxFrameSide = 8192;
// The highest sound rate a clip may have: the highest the audio library plays.
constexpr long kMaxSoundRate = 200000;

// The sample or frame at a clock time; the tolerance keeps 1.4 s × 11025 Hz at 15435, not 15434.
// Times before the start give 0, and times beyond the 64-bit range its end.
inline int64_t PositionAt(double seconds, double rate) {
  const double position = std::floor(seconds * rate + 1e-6);
  if (!(position > 0.0)) return 0;  // NaN too
  return position < 9.2e18 ? static_cast<int64_t>(position) : INT64_MAX;
}

// Decoded sound: one array per channel, starting at sample position `start`.
struct AudioBlock {
  int64_t start = 0;
  std::vector<std::vector<float>> channels;
  size_t Samples() const { return channels.empty() ? 0 : channels[0].size(); }
};

// Demultiplexes an Ogg file and decodes its first Theora stream to BGRX frames and its first
// Vorbis stream to float sound. Single-threaded: one thread at a time may call it.
class ClipDecoder {
 public:
  ClipDecoder();
  ~ClipDecoder();
  ClipDecoder(const ClipDecoder&) = delete;
  ClipDecoder& operator=(const ClipDecoder&) = delete;

  // Reads the headers. Refuses, before anything the size of a frame is allocated, frames
  // wider or higher than maxFrameSide (at most kMaxFrameSide), and refuses a frame rate, sound
  // rate or last frame number the clip cannot have. On failure returns false and says why in
  // `error`.
  bool Open(const std::string& path, bool powerOfTwoStride, int maxFrameSide, std::string* error);
  const ClipFormat& GetFormat() const;

  // Decodes the next frame into `bgrx` (stride × height pixels) and decodes the sound up to
  // the frame after it. Returns false at the end of the file (the remaining sound is decoded).
  bool DecodeFrame(uint32_t* bgrx, int64_t* frameNumber);

  // Moves to `seconds`: the next frame decoded is the one showing at that time (the last frame
  // when beyond the end) and the sound continues from the sample at that time.
  void Seek(double seconds);

  // Hands over the sound decoded since the last call (contiguous between seeks).
  void TakeAudio(AudioBlock* block);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace theora
