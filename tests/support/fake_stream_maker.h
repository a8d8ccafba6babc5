#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/vec.h"

class RecordingGraphics;

// Makes the video streams of a RecordingGraphics, for as long as it lives: a FakeTheoraStream
// named after the file, with a clip and a frame of 640 × 360 pixels in the texture corner
// (0.625, 0.703125) unless the test gave the file another frame; files in `unplayable` get a
// stream without a clip. The streams belong to whoever asked for them.
class FakeStreamMaker {
 public:
  explicit FakeStreamMaker(RecordingGraphics& graphics);
  ~FakeStreamMaker();
  FakeStreamMaker(const FakeStreamMaker&) = delete;
  FakeStreamMaker& operator=(const FakeStreamMaker&) = delete;

  void SetFrame(const std::string& file, uint32_t width, uint32_t height, Vec2 scale);

  std::set<std::string> unplayable;
  std::vector<std::string> asked;  // every file a stream was made for, in order

 private:
  struct Frame {
    uint32_t width;
    uint32_t height;
    Vec2 scale;
  };

  RecordingGraphics& graphics_;
  std::map<std::string, Frame> frames_;
};
