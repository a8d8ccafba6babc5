#pragma once

#include <cstdint>
#include <vector>

namespace theora {

// One decoded picture: stride × height pixels of 4 bytes in the order blue, green, red, unused
// (a little-endian 32-bit 0xXXRRGGBB). Pixels beyond the width in each row are black.
class VideoFrame {
 public:
  const uint8_t* GetBuffer() const { return reinterpret_cast<const uint8_t*>(pixels_.data()); }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  // Row length in pixels.
  int GetStride() const { return stride_; }
  // Index of the frame in the clip, from 0.
  int64_t GetFrameNumber() const { return number_; }
  // The clip time in seconds at which the frame is due.
  double GetTimeToDisplay() const { return time_; }

 private:
  friend class VideoClip;

  std::vector<uint32_t> pixels_;
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  int64_t number_ = 0;
  double time_ = 0.0;
};

}  // namespace theora
