#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/vec.h"

class FakeTheoraStream;
class RecordingGraphics;

// Makes the video streams of a RecordingGraphics, for as long as it lives: a FakeTheoraStream
// named after the file, with a clip and a frame of 640 × 360 pixels in the texture corner
// (0.625, 0.703125) unless the test gave the file another frame; files in `frameless` get a
// clip that never shows a frame, files in `unplayable` a stream without a clip. The streams
// belong to whoever asked for them.
class FakeStreamMaker {
 public:
  explicit FakeStreamMaker(RecordingGraphics& graphics);
  ~FakeStreamMaker();
  FakeStreamMaker(const FakeStreamMaker&) = delete;
  FakeStreamMaker& operator=(const FakeStreamMaker&) = delete;

  void SetFrame(const std::string& file, uint32_t width, uint32_t height, Vec2 scale);

  std::set<std::string> frameless;
  std::set<std::string> unplayable;
  std::vector<std::string> asked;  // every file a stream was made for, in order
  // Called with each stream as it is made, when set.
  std::function<void(FakeTheoraStream& stream)> onMade;

 private:
  struct Frame {
    uint32_t width;
    uint32_t height;
    Vec2 scale;
  };

  RecordingGraphics& graphics_;
  std::map<std::string, Frame> frames_;
};
