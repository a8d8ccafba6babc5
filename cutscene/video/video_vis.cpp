/*
 * Draws the content of video objects: sprites, bipeds, particle systems, soft bodies and vertex
 * animations, each behind the same visual interface. A visual keeps little state of its own;
 * before drawing it copies position, scale, colour and flags from its object, and several write
 * back the size of the loaded content and the rectangle last drawn. Positions go to the screen as
 * (position - origin) * scale. The alpha biped differs in needing two steps, PreRender to capture
 * the figure in a texture and Render to draw that texture. The factory at the end makes visuals by
 * name.
 */
#include "cutscene/video/video_vis.h"

#include <cmath>

#include "core/log.h"
#include "cutscene/video/video.h"
#include "cutscene/video/video_object.h"
#include "graphics/dd_man.h"
#include "graphics/graphics.h"
#include "graphics/image_cache.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"
#include "graphics/vertex.h"
#include "vfx/effects/sfx_softbody.h"
#include "vfx/particles/particle_cache.h"
#include "vfx/particles/particle_system.h"

namespace cutscene {

namespace {

// ARGB like the object's colour: red at opacity 160 of 255, so what lies under a mask still shows
// through.
constexpr uint32_t kSpriteMaskDebugColour = 0xA0FF0000u;
constexpr uint32_t kBipedMaskDebugColour = 0x96FF0000u;
constexpr uint32_t kSoftbodyDebugOutline = 0xFFFFFFFFu;
// Clears to full transparency, so that the captured picture is opaque just where the figure covers
// it.
constexpr uint32_t kAlphaBipedClearColour = 0x00000000u;
constexpr uint32_t kAlphaBipedCaptureColour = 0xFFFFFFFFu;
constexpr float kAlphaBipedScaleTolerance = 0.00001f;
constexpr int kAlphaBipedTargetDepth = 32;

// The smallest power of two, at least 2, not below the value.
int AlphaBipedTargetSide(uint32_t pixels) {
  // A screen of 1920 by 1080 gets a target of 2048 by 2048; 1024 stays 1024, and 0 gives 2.
  int side = 2;
  while (static_cast<uint32_t>(side) < pixels) side *= 2;
  return side;
}

// The object's box: size × keyframe scale about its position, edges included.
bool ObjectBoxHolds(const VideoObject& object, const Vec2& point) {
  const Vec2 half = object.size * object.keyframeScale * 0.5f;
  return point.x >= object.position.x - half.x && point.x <= object.position.x + half.x &&
         point.y >= object.position.y - half.y && point.y <= object.position.y + half.y;
}

// Hidden or frozen objects hold their current frame. The particle system does not use this test,
// since its live particles go on moving.
bool AnimatesNow(const VideoObject& object) { return object.animating && object.visible; }

}  // namespace

// The two flips cancel: a flipped object in a mirrored video is drawn unturned, and either one
// alone turns it.
bool DrawsMirrored(const VideoObject& object) { return object.flipped != object.GetVideo().mirrored; }

// --- Sprite ------------------------------------------------------------------------------------

void VideoVisSprite::SetImage(const std::string& name) {
  VideoVis::SetImage(name);
  sprite_.Load(name, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  // If the image did not load, the object keeps the size it had.
  if (sprite_.HasImage()) sprite_.GetNativeSize(&GetObject().size, 1.0f);
}

void VideoVisSprite::Place(const Vec2& origin, float scale) {
  VideoObject& object = GetObject();
  const Vec2 size = object.size * scale * object.keyframeScale;
  const Vec2 position = (object.position - origin) * scale;
  sprite_.SetTransform(position, size, object.rotation, object.colour);
  sprite_.SetAdditive(object.additive);
  object.drawnMin = position - size * 0.5f;
  object.drawnMax = position + size * 0.5f;
}

void VideoVisSprite::Render(const Vec2& origin, float scale) {
  if (!sprite_.HasImage()) return;
  Place(origin, scale);
  if (!DrawsMirrored(GetObject())) {
    sprite_.RenderRotated();
    return;
  }
  // The mirror is this draw's only: the sprite's own corners stay as loaded.
  const Vec2 uv1 = sprite_.GetUV1();
  const Vec2 uv2 = sprite_.GetUV2();
  // Just the x coordinates change places: corners (0, 0) and (1, 1) become (1, 0) and (0, 1),
  // which turns the picture left to right.
  sprite_.SetUV(Vec2(uv2.x, uv1.y), Vec2(uv1.x, uv2.y));
  sprite_.RenderRotated();
  sprite_.SetUV(uv1, uv2);
}

// Brings the transform and the drawn rectangle up to date without drawing.
void VideoVisSprite::Layout(const Vec2& origin, float scale) { Place(origin, scale); }

void VideoVisSprite::RenderDebug(const Vec2& origin, float scale) {
  if (!isMask || !sprite_.HasImage()) return;
  Place(origin, scale);
  // Has to follow Place, which sets the object's own colour. The next Place puts that colour back,
  // so the tint does not leak into normal drawing.
  sprite_.SetColour(kSpriteMaskDebugColour);
  sprite_.RenderRotated();
}

bool VideoVisSprite::Update(float dt) {
  // A hidden or frozen object skips UpdateFrame through the short circuit, and the method then
  // returns true.
  const bool stepped = AnimatesNow(GetObject()) && sprite_.UpdateFrame(dt);
  return !stepped;
}

bool VideoVisSprite::HitTest(const Vec2& point) const {
  return sprite_.HasImage() && sprite_.HitTestRect(point, true, 0.0f);
}

// --- Biped -------------------------------------------------------------------------------------

VideoVisBiped::VideoVisBiped(VideoObject& object) : VideoVis(object) { biped_.trackBounds = true; }

// Shared with the alpha biped. It measures nothing, so the caller decides whether the object takes
// the figure's size.
void VideoVisBiped::LoadFigure(const std::string& name) {
  biped_.Clear();
  biped_.SetAnimation(name, false);
  biped_.LoadSprites();
}

void VideoVisBiped::SetImage(const std::string& name) {
  VideoVis::SetImage(name);
  LoadFigure(name);
  Vec2 min;
  Vec2 max;
  // The box is relative to the figure's origin. From (-0.1, -0.3) to (0.1, 0) the size is (0.2,
  // 0.3), and at position (0.5, 0.8) the rectangle runs from (0.4, 0.5) to (0.6, 0.8).
  biped_.GetBoundingBox(&min, &max);
  VideoObject& object = GetObject();
  object.size = max - min;
  object.drawnMin = object.position + min;
  object.drawnMax = object.position + max;
}

// The colour is a parameter because normal drawing, the mask overlay and the alpha biped's capture
// each need a different one.
void VideoVisBiped::DrawFigure(const Vec2& origin, float scale, uint32_t colour) {
  VideoObject& object = GetObject();
  biped_.origin = (object.position - origin) * scale;
  biped_.scale = scale * object.keyframeScale;
  biped_.colour = colour;
  biped_.additive = object.additive;
  biped_.SetFlipped(DrawsMirrored(object));
  // The offset is zero because the view's origin is already part of biped_.origin; passing it
  // again would shift the figure twice.
  biped_.Render(Vec2(0.0f, 0.0f));
}

void VideoVisBiped::Render(const Vec2& origin, float scale) {
  DrawFigure(origin, scale, GetObject().colour);
  // Read after the draw, which tracks the bounds as it goes; before it they would be those of the
  // previous draw.
  GetObject().drawnMin = biped_.GetBoundsMin();
  GetObject().drawnMax = biped_.GetBoundsMax();
}

void VideoVisBiped::RenderDebug(const Vec2& origin, float scale) {
  if (isMask) DrawFigure(origin, scale, kBipedMaskDebugColour);
}

bool VideoVisBiped::Update(float dt) {
  const bool stepped = AnimatesNow(GetObject()) && biped_.Update(dt);
  return !stepped;
}

bool VideoVisBiped::HitTest(const Vec2& point) const { return biped_.PickPart(point, 0.0f) != nullptr; }

// --- Alpha biped -------------------------------------------------------------------------------

VideoVisAlphaBiped::~VideoVisAlphaBiped() { ReleaseTarget(); }

void VideoVisAlphaBiped::SetImage(const std::string& name) {
  VideoVis::SetImage(name);
  LoadFigure(name);
}

void VideoVisAlphaBiped::Reset() {
  // Makes repeated calls harmless: Reset and SetVisible(true) can both arrive, and a second target
  // would lose the first. An existing target keeps the size the screen had when it was taken,
  // until Stop gives it back.
  if (target_) return;
  target_ = AcquireImageCache(AlphaBipedTargetSide(g_screen.width), AlphaBipedTargetSide(g_screen.height),
                              kAlphaBipedTargetDepth, __FILE__, kTargetFunction, __LINE__);
}

void VideoVisAlphaBiped::Stop() { ReleaseTarget(); }

void VideoVisAlphaBiped::ReleaseTarget() {
  if (!target_) return;
  ReleaseImageCache(target_);
  // Cleared so that Stop followed by the destructor releases the target once.
  target_ = nullptr;
}

// The target is held for as long as the object shows and returned when it hides. A newly taken one
// has no figure in it until PreRender runs.
void VideoVisAlphaBiped::SetVisible(bool visible) {
  if (visible) {
    Reset();
  } else {
    Stop();
  }
}

bool VideoVisAlphaBiped::PreRender(float /*dt*/) {
  // Without a target Render draws the figure directly; if the target cannot be started, the last
  // capture stays in use.
  if (!target_ || !target_->BeginRender()) return true;
  const Video& video = GetObject().GetVideo();
  target_->Clear(kAlphaBipedClearColour);
  // Plain and opaque: the object's colour is applied once, by the quad, to the whole figure.
  DrawFigure(video.GetRenderOrigin(), video.GetRenderScale(), kAlphaBipedCaptureColour);
  // Kept for Render, which needs to know where in the target the figure lies and for which origin
  // and scale it was drawn.
  capturedMin_ = Biped().GetBoundsMin();
  capturedMax_ = Biped().GetBoundsMax();
  captureOrigin_ = video.GetRenderOrigin();
  captureScale_ = video.GetRenderScale();
  target_->EndRender();
  GetObject().drawnMin = capturedMin_;
  GetObject().drawnMax = capturedMax_;
  return true;
}

void VideoVisAlphaBiped::Render(const Vec2& origin, float scale) {
  Graphics* graphics = Graphics::Instance();
  // Drawing part by part lets overlapping parts show through each other at partial opacity; the
  // captured picture avoids that, since the finished figure is blended as one quad.
  if (!target_ || !graphics) {
    VideoVisBiped::Render(origin, scale);
    return;
  }
  target_->Bind(0);
  Vec2 position = capturedMin_;
  Vec2 size = capturedMax_ - capturedMin_;
  const bool moved = origin.x != captureOrigin_.x || origin.y != captureOrigin_.y;
  // An unchanged view uses the captured rectangle as it is; the tolerance keeps tiny rounding
  // differences in scale from counting as a change.
  if (moved || std::fabs(scale - captureScale_) > kAlphaBipedScaleTolerance) {
    // The change of scale since the capture: captured at 2 and drawn at 1 gives 0.5, so the quad
    // is half as large. A capture scale of zero is not divided by.
    const float k = captureScale_ > 0.0f ? scale / captureScale_ : 1.0f;
    position = (capturedMin_ - origin + captureOrigin_) * k;
    size = size * k;
  }
  // The target's pixels match the screen's from its top-left corner.
  const Vec2 screenPart(static_cast<float>(g_screen.width) / static_cast<float>(target_->GetWidth()),
                        static_cast<float>(g_screen.height) / static_cast<float>(target_->GetHeight()));
  // Taken from the captured bounds, not the moved ones, since the picture stays where it was
  // captured. A 1920 wide screen fills 0.9375 of a 2048 wide target, so x 0.5 is looked up at
  // 0.46875.
  const Vec2 uvMin = target_->GetUVScale(Vec2(capturedMin_.x * screenPart.x, capturedMin_.y * screenPart.y));
  const Vec2 uvMax = target_->GetUVScale(Vec2(capturedMax_.x * screenPart.x, capturedMax_.y * screenPart.y));
  const VideoObject& object = GetObject();
  ScreenVertex* vertices = GetScratchVertices();
  const int count = MakeQuad(position, size, uvMin, uvMax, object.colour, vertices);
  if (object.additive) graphics->SetAdditive(true);
  graphics->DrawVertices(vertices, count, kPrimitiveTriangles);
  // Switched back so that later draws do not inherit additive blending.
  if (object.additive) graphics->SetAdditive(false);
}

// --- Particle system ---------------------------------------------------------------------------

VideoVisP2D::VideoVisP2D(VideoObject& object) : VideoVis(object) {}

// The system is handed to the cache rather than destroyed here.
VideoVisP2D::~VideoVisP2D() { part2d::Part2DCache::Instance().Release(std::move(system_)); }

void VideoVisP2D::SetImage(const std::string& name) {
  VideoVis::SetImage(name);
  part2d::Part2DCache& cache = part2d::Part2DCache::Instance();
  // The old system goes back before the new one is asked for, so the visual does not hold two at
  // once.
  cache.Release(std::move(system_));
  system_ = cache.Acquire(name, 0);
}

void VideoVisP2D::Render(const Vec2& origin, float scale) {
  if (system_) system_->Render(origin, scale);
}

bool VideoVisP2D::Update(float dt) {
  if (!system_) return true;
  VideoObject& object = GetObject();
  system_->SetColor(UnpackColorARGB(object.colour));
  // Runs whether or not the object is visible, so particles already alive can finish after it is
  // hidden.
  system_->Update(dt);
  const Vec2 corner = object.position - object.size * 0.5f;
  const Vec2 span = object.size * object.keyframeScale;
  // Hiding stops new particles and leaves the drawn rectangle as it was.
  if (object.visible) {
    system_->Emit(dt, corner, span, false);
    object.drawnMin = corner;
    object.drawnMax = corner + span;
  }
  // True once no particle is left alive.
  return !system_->HasLiveParticles();
}

void VideoVisP2D::Reset() {
  if (system_) system_->Reset();
}

// Tests the object's box, not the particles, so the object can be picked while none are alive.
bool VideoVisP2D::HitTest(const Vec2& point) const { return ObjectBoxHolds(GetObject(), point); }

// --- Soft body ---------------------------------------------------------------------------------

VideoVisSoftbody::VideoVisSoftbody(VideoObject& object) : VideoVis(object) {}

VideoVisSoftbody::~VideoVisSoftbody() = default;

void VideoVisSoftbody::SetImage(const std::string& name) {
  VideoVis::SetImage(name);
  softbody_ = std::make_unique<vfx::SFXSoftbody>(vfx::SoftbodyFrame::kLocal);
  if (!softbody_->LoadFromFile(name, vfx::SoftbodyCacheUse::kApply)) {
    // A body that failed to load is dropped, so the null tests in the other methods are enough,
    // and the object keeps its size.
    softbody_.reset();
    return;
  }
  GetObject().size = softbody_->GetNativeSize();
}

// Needs a loaded body; Render checks for one first. Run at each draw, so the body follows what the
// timeline last set.
void VideoVisSoftbody::PlaceBody() {
  const VideoObject& object = GetObject();
  softbody_->SetColour(object.colour);
  softbody_->SetAdditive(object.additive);
  softbody_->SetFlipped(DrawsMirrored(object));
  softbody_->SetPosition(object.position);
  softbody_->SetScale(object.keyframeScale);
}

void VideoVisSoftbody::Render(const Vec2& origin, float scale) {
  if (!softbody_) return;
  PlaceBody();
  softbody_->Render(origin, scale);
}

void VideoVisSoftbody::RenderDebug(const Vec2& origin, float scale) {
  if (!softbody_) return;
  // Uses the body where Render last placed it, as PlaceBody is not called here.
  const Vec2 corner = (softbody_->GetTopLeft() - origin) * scale;
  const Vec2 extent = GetObject().size * GetObject().keyframeScale * scale;
  dd::DDMan::Instance().AddBox2D(corner, corner + extent, kSoftbodyDebugOutline, false);
  softbody_->RenderDebug(origin, scale);
}

bool VideoVisSoftbody::Update(float dt) {
  if (softbody_ && AnimatesNow(GetObject())) softbody_->Update(dt);
  // False with or without a body, so the result does not tell whether anything moved.
  return false;
}

void VideoVisSoftbody::ReleaseResources() {
  // Gives up the texture but keeps the body and its state.
  if (softbody_) softbody_->ReleaseTexture();
}

bool VideoVisSoftbody::HitTest(const Vec2& point) const { return softbody_ && softbody_->HitTest(point); }

// --- Vertex animation --------------------------------------------------------------------------

void VideoVisVAnim::SetImage(const std::string& name) {
  VideoVis::SetImage(name);
  vanim_.SetAnimation(name);
}

// Origin and scale of the view are left out here because Render and RenderDebug pass them on to
// the animation.
void VideoVisVAnim::Place() {
  const VideoObject& object = GetObject();
  vanim_.SetColour(object.colour);
  vanim_.additive = object.additive;
  // The animation mirrors its x offsets unless facing: drawn unturned, it is not facing.
  vanim_.facing = DrawsMirrored(object);
  vanim_.position = object.position;
  vanim_.scale = Vec2(object.keyframeScale, object.keyframeScale);
  vanim_.SetRotation(object.rotation);
}

void VideoVisVAnim::Render(const Vec2& origin, float scale) {
  Place();
  vanim_.Render(origin, scale);
}

void VideoVisVAnim::RenderDebug(const Vec2& origin, float scale) {
  Place();
  vanim_.RenderDebug(origin, scale);
}

bool VideoVisVAnim::Update(float dt) {
  // As with the sprite, a hidden or frozen object is not stepped and true is returned.
  const bool stepped = AnimatesNow(GetObject()) && vanim_.Update(dt);
  return !stepped;
}

bool VideoVisVAnim::HitTest(const Vec2& point) const { return vanim_.PickObject(point) != nullptr; }

// --- Factory -----------------------------------------------------------------------------------

VideoVisFactory::VideoVisFactory() {
  Register(&VideoVisSprite::Make, "sprite");
  Register(&VideoVisBiped::Make, "biped");
  Register(&VideoVisP2D::Make, "p2d");
  Register(&VideoVisAlphaBiped::Make, "alpha_biped");
  Register(&VideoVisSoftbody::Make, "softbody");
  Register(&VideoVisVAnim::Make, "vanim");
}

VideoVisFactory& VideoVisFactory::Instance() {
  static VideoVisFactory factory;
  return factory;
}

std::unique_ptr<VideoVis> CreateVideoVis(const std::string& kind, VideoObject& object) {
  std::unique_ptr<VideoVis> visual(VideoVisFactory::Instance().Create(kind, &object));
  if (!visual) {
    LOG_ERROR("unable to create visual object " << kind);
    return nullptr;
  }
  // Stored as given, because the object writes it back to the file as "Vis".
  visual->SetKind(kind);
  return visual;
}

}  // namespace cutscene
