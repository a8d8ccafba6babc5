#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cutscene/vfx_entry.h"
#include "cutscene/video_object.h"

namespace cutscene {

// The cutscene entry kind "video": a cutscene made of layered video objects animated frame by
// frame by their timelines. Hosts get one from the entry manager, tick and draw it, and may
// follow one of its objects by name. This much is what hosts use; the video's own code (loading,
// playing, drawing) fills in the rest. Main thread only.
class Video : public VFXEntry {
 public:
  static constexpr const char* kTypeKey = "video";

  std::string GetTypeKey() const override { return kTypeKey; }

  // The first object in list order whose name is exactly that one (case counts); null when
  // none is.
  VideoObject* FindObject(const std::string& name) const;
  // Whether the current frame has reached the frame count.
  bool IsAtEnd() const { return GetCurrentFrame() >= GetFrameCount(); }
  // A position stored relative to the native frame, which is centred on the screen, as a screen
  // fraction; unchanged with absoluteRes, without a native size, or before the screen size is
  // known.
  Vec2 MapFromNative(const Vec2& position) const;

  // "AbsoluteRes": the positions are stored as screen fractions already.
  bool absoluteRes = false;

 protected:
  // The layers in drawing order, owned by the video.
  std::vector<std::unique_ptr<VideoObject>> objects;
};

}  // namespace cutscene
