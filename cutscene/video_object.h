#pragma once

#include <cstdint>
#include <string>

#include "core/vec.h"

namespace cutscene {

// One layer of a cutscene video: a named object whose keyframe timeline sets, frame by frame,
// where it is, how large, how turned and how opaque it is drawn. The video owns its objects. This
// much is what hosts read of an object; the video objects' own code fills in the rest. Main
// thread only.
class VideoObject {
 public:
  VideoObject() = default;
  virtual ~VideoObject() = default;
  VideoObject(const VideoObject&) = delete;
  VideoObject& operator=(const VideoObject&) = delete;

  // The opacity byte of its colour, 0 (clear) to 255.
  uint8_t GetAlpha() const { return static_cast<uint8_t>(colour >> 24); }

  std::string name;
  // Normalised screen units; the position is the object's centre.
  Vec2 size{0.1f, 0.1f};
  Vec2 position{0.0f, 0.0f};
  // ARGB, from the timeline's colour track.
  uint32_t colour = 0xFFFFFFFFu;
  // Degrees and a size factor, from the timeline's rotation and scale tracks.
  float rotation = 0.0f;
  float keyframeScale = 1.0f;
};

}  // namespace cutscene
