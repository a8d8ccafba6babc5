#pragma once

#include <memory>
#include <string>

#include "core/meta_factory.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"
#include "vfx/bones/biped_instance.h"
#include "vfx/bones/vertex_anim.h"

class ImageCache;

namespace part2d {
class Part2DSystem;
}  // namespace part2d

namespace vfx {
class SFXSoftbody;
}  // namespace vfx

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

// A picture or a sprite-set animation ("sprite"), drawn turned about its centre.
class VideoVisSprite : public VideoVis {
 public:
  explicit VideoVisSprite(VideoObject& object) : VideoVis(object) {}
  static VideoVis* Make(VideoObject* object) { return new VideoVisSprite(*object); }

  // Loads the picture whole and not additive; one that loads gives the object its native size.
  void SetImage(const std::string& name) override;
  // Nothing without a picture.
  void Render(const Vec2& origin, float scale) override;
  void Layout(const Vec2& origin, float scale) override;
  // A mask visual only: the sprite again in translucent red.
  void RenderDebug(const Vec2& origin, float scale) override;
  // Advances the sprite-set frame of a visible, animating object; true when the animation did
  // not step.
  bool Update(float dt) override;
  void Seek(float seconds) override { sprite_.SetAnimationTime(seconds); }
  void ReleaseResources() override { sprite_.UnloadTexture(); }
  // The turned rectangle of the last placement, without margin; never without a picture.
  bool HitTest(const Vec2& point) const override;

  const ui::UISprite& GetSprite() const { return sprite_; }

 private:
  // Puts the sprite where the object is drawn and records the drawn rectangle.
  void Place(const Vec2& origin, float scale);

  ui::UISprite sprite_;
};

// A skeletal animation ("biped").
class VideoVisBiped : public VideoVis {
 public:
  explicit VideoVisBiped(VideoObject& object);
  static VideoVis* Make(VideoObject* object) { return new VideoVisBiped(*object); }

  // The animation of that name with its sprites; the object takes the figure's bounding box as
  // its size and drawn rectangle.
  void SetImage(const std::string& name) override;
  // The drawn rectangle becomes the figure's tracked bounds.
  void Render(const Vec2& origin, float scale) override;
  // A mask visual only: the figure again in translucent red.
  void RenderDebug(const Vec2& origin, float scale) override;
  // Advances a visible, animating object's figure; true when the animation did not step on.
  bool Update(float dt) override;
  void Rewind() override { biped_.SetSeconds(0.0f); }
  void Seek(float seconds) override { biped_.SetSeconds(seconds); }
  void ReleaseResources() override { biped_.ReleaseSprites(); }
  bool HitTest(const Vec2& point) const override;

  const BipedInstance& GetBiped() const { return biped_; }

 protected:
  // A new figure of the animation of that name, with its sprites.
  void LoadFigure(const std::string& name);
  // Draws the figure where the object is, in the colour given.
  void DrawFigure(const Vec2& origin, float scale, uint32_t colour);
  BipedInstance& Biped() { return biped_; }

 private:
  // Picking reads the parts' current placement only, but the figure's lookup is not const.
  mutable BipedInstance biped_;
};

// A skeletal animation composed through its own screen-sized render target ("alpha_biped"), so
// that the object's colour alpha fades the figure as one piece instead of part by part. It holds
// the target only while its object is visible; without one it draws as a biped.
class VideoVisAlphaBiped : public VideoVisBiped {
 public:
  static constexpr const char* kTargetFunction = "cutscene::VideoVisAlphaBiped::Renew";

  explicit VideoVisAlphaBiped(VideoObject& object) : VideoVisBiped(object) {}
  ~VideoVisAlphaBiped() override;
  static VideoVis* Make(VideoObject* object) { return new VideoVisAlphaBiped(*object); }

  // The figure as the biped loads it; the object keeps its size and drawn rectangle.
  void SetImage(const std::string& name) override;
  // The captured figure as one quad in the object's colour.
  void Render(const Vec2& origin, float scale) override;
  // Draws the figure into the target at the video's origin and scale.
  bool PreRender(float dt) override;
  // Takes a target when it has none.
  void Reset() override;
  // Gives the target back.
  void Stop() override;
  void SetVisible(bool visible) override;

  const ImageCache* GetTarget() const { return target_; }

 private:
  void ReleaseTarget();

  ImageCache* target_ = nullptr;  // lent by the renderer's pool until Stop
  Vec2 capturedMin_;
  Vec2 capturedMax_;
  Vec2 captureOrigin_;
  float captureScale_ = 0.0f;
};

// A 2D particle system taken from the particle cache ("p2d") and given back with the visual.
class VideoVisP2D : public VideoVis {
 public:
  explicit VideoVisP2D(VideoObject& object);
  ~VideoVisP2D() override;
  static VideoVis* Make(VideoObject* object) { return new VideoVisP2D(*object); }

  // The file's system from the cache, the one held before going back.
  void SetImage(const std::string& name) override;
  void Render(const Vec2& origin, float scale) override;
  void RenderDebug(const Vec2& /*origin*/, float /*scale*/) override {}
  // The system runs in the object's colour; a visible object emits over its area, which becomes
  // the drawn rectangle. True once no particle lives (also without a system).
  bool Update(float dt) override;
  void Reset() override;
  // The object's box (size × keyframe scale about its position), edges included.
  bool HitTest(const Vec2& point) const override;

  const part2d::Part2DSystem* GetSystem() const { return system_.get(); }

 private:
  std::unique_ptr<part2d::Part2DSystem> system_;
};

// A soft body ("softbody"), owned.
class VideoVisSoftbody : public VideoVis {
 public:
  explicit VideoVisSoftbody(VideoObject& object);
  ~VideoVisSoftbody() override;
  static VideoVis* Make(VideoObject* object) { return new VideoVisSoftbody(*object); }

  // A new body from the file; one that loads gives the object its size.
  void SetImage(const std::string& name) override;
  void Render(const Vec2& origin, float scale) override;
  // The body's box in white, then the body's own developer drawing.
  void RenderDebug(const Vec2& origin, float scale) override;
  // Moves a visible, animating object's body; always false.
  bool Update(float dt) override;
  void ReleaseResources() override;
  bool HitTest(const Vec2& point) const override;

  const vfx::SFXSoftbody* GetSoftbody() const { return softbody_.get(); }

 private:
  // The body takes the object's colour, blending, flip, position and scale.
  void PlaceBody();

  std::unique_ptr<vfx::SFXSoftbody> softbody_;
};

// A vertex animation ("vanim").
class VideoVisVAnim : public VideoVis {
 public:
  explicit VideoVisVAnim(VideoObject& object) : VideoVis(object) {}
  static VideoVis* Make(VideoObject* object) { return new VideoVisVAnim(*object); }

  void SetImage(const std::string& name) override;
  void Render(const Vec2& origin, float scale) override;
  void RenderDebug(const Vec2& origin, float scale) override;
  // Advances a visible, animating object's animation; true when it did not step on.
  bool Update(float dt) override;
  void Rewind() override { vanim_.SetTime(0.0f); }
  // The animation's clock runs in seconds at its own speed, as Update moves it, so the video's
  // time puts it where playing from the start would have.
  void Seek(float seconds) override { vanim_.SetTime(seconds * vanim_.speed); }
  void ReleaseResources() override { vanim_.ReleaseSprites(); }
  bool HitTest(const Vec2& point) const override;

  const bones::VAnimInstance& GetAnimation() const { return vanim_; }

 private:
  // The animation takes the object's colour, blending, flip, position, scale and rotation.
  void Place();

  // Picking reads the objects' last drawn extents only, but the lookup is not const.
  mutable bones::VAnimInstance vanim_;
};

// Whether a visual draws its object mirrored: the object's own flip against the video's.
bool DrawsMirrored(const VideoObject& object);

// The visual kinds by name (letter case ignored), each made for its object. Made on first use
// with the kinds of this library, destroyed at exit.
class VideoVisFactory : public num::MetaFactory1<VideoVis, VideoObject*> {
 public:
  static VideoVisFactory& Instance();

 private:
  VideoVisFactory();
};

// A visual of that kind for the object, its kind set to the name as given; null, with an ERROR
// line, for a kind that is not registered (an empty one included).
std::unique_ptr<VideoVis> CreateVideoVis(const std::string& kind, VideoObject& object);

}  // namespace cutscene
