#pragma once

#include <memory>
#include <string>

#include "core/meta_factory.h"
#include "core/vec.h"

namespace cutscene {

class VideoObject;

// What a video object looks like: a sprite, a skeletal or vertex animation, a particle system or
// a soft body. The object owns its visual and forwards drawing, animation, resource and hit-test
// calls to it; the visual reads the object's current state (position, size, keyframe scale,
// rotation, colour, visibility, flip and additive flags) each time it draws, mapping a position
// p to (p - origin) × scale. Main thread only.
class VideoVis {
 public:
  explicit VideoVis(VideoObject& object) : object_(object) {}
  virtual ~VideoVis() = default;
  VideoVis(const VideoVis&) = delete;
  VideoVis& operator=(const VideoVis&) = delete;

  virtual void Render(const Vec2& origin, float scale) = 0;
  virtual void RenderDebug(const Vec2& origin, float scale) = 0;
  // Advances the content's own animation; the kinds say what the answer means.
  virtual bool Update(float dt) = 0;
  // Runs after the video's mask capture, before drawing.
  virtual bool PreRender(float /*dt*/) { return true; }
  // The content to show ("VisImage"); the base only keeps the name.
  virtual void SetImage(const std::string& name) { imageName = name; }
  // The content's animation back to its start.
  virtual void Rewind() {}
  // Frees textures that can be loaded again.
  virtual void ReleaseResources() {}
  // Puts the content's animation at that many seconds.
  virtual void Seek(float /*seconds*/) {}
  virtual void Stop() {}
  virtual void Reset() {}
  virtual void SetVisible(bool /*visible*/) {}
  virtual bool HitTest(const Vec2& point) const = 0;
  // Computes the drawn rectangle without drawing.
  virtual void Layout(const Vec2& /*origin*/, float /*scale*/) {}

  VideoObject& GetObject() const { return object_; }
  // The factory key it was made with (written as "Vis").
  const std::string& GetKind() const { return kind_; }
  void SetKind(const std::string& kind) { kind_ = kind; }

  // "Mask": the visual cuts out the video's maskable layers instead of being drawn as one.
  bool isMask = false;
  // "VisImage": the content's name.
  std::string imageName;

 private:
  VideoObject& object_;
  std::string kind_;
};

// The visual kinds by name (letter case ignored), each made for its object. Made on first use,
// destroyed at exit; the kinds register themselves as they join the library.
class VideoVisFactory : public num::MetaFactory1<VideoVis, VideoObject*> {
 public:
  static VideoVisFactory& Instance();

 private:
  VideoVisFactory() = default;
};

// A visual of that kind for the object, its kind set to the name as given; null, with an ERROR
// line, for a kind that is not registered (an empty one included).
std::unique_ptr<VideoVis> CreateVideoVis(const std::string& kind, VideoObject& object);

}  // namespace cutscene
