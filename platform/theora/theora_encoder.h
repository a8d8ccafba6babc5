#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace theora {

// A generated clip: moving waves of colour with two 16 × 16 marker blocks at the top left
// whose grey levels spell the frame number n (block at x 0: luma 16 + 14 × (n % 16); block at
// x 16: luma 16 + 14 × (n / 16 % 16); the markers need a picture of at least 32 × 16), and
// optionally a sine tone (channel c at toneHz × (c + 1)) lasting exactly as long as the video.
struct TheoraEncodeSettings {
  int width = 64;
  int height = 48;
  int framesPerSecond = 10;
  int frameCount = 20;
  int keyframeInterval = 16;  // at most 64
  int quality = 48;           // 0..63
  int audioChannels = 0;      // 0: no sound
  int audioRate = 22050;
  float toneHz = 440.0f;
  float toneAmplitude = 0.25f;
  // When set, draws picture `frame` in place of the waves and markers: width x height pixels
  // as 0x00RRGGBB, top row first, in the vector it is given (sized already).
  std::function<void(int frame, std::vector<uint32_t>* pixels)> drawFrame;
  // When set, gives sample `index` of `channel` (-1..1) in place of the tone.
  std::function<float(int channel, int64_t index)> soundSample;
};

// Writes the clip to `path` as Ogg Theora (+ Vorbis). On failure returns false with the reason
// in `error`.
bool EncodeTheoraClip(const std::string& path, const TheoraEncodeSettings& settings,
                      std::string* error);

}  // namespace theora
