#include "cutscene/video/video_vis.h"

#include "core/log.h"
#include "cutscene/video/video.h"
#include "cutscene/video/video_object.h"
#include "graphics/dd_man.h"
#include "vfx/effects/sfx_softbody.h"
#include "vfx/particles/particle_cache.h"
#include "vfx/particles/particle_system.h"

namespace cutscene {

namespace {

constexpr uint32_t kSpriteMaskDebugColour = 0xA0FF0000u;
constexpr uint32_t kBipedMaskDebugColour = 0x96FF0000u;
constexpr uint32_t kSoftbodyDebugOutline = 0xFFFFFFFFu;

// The object's box: size × keyframe scale about its position, edges included.
bool ObjectBoxHolds(const VideoObject& object, const Vec2& point) {
  const Vec2 half = object.size * object.keyframeScale * 0.5f;
  return point.x >= object.position.x - half.x && point.x <= object.position.x + half.x &&
         point.y >= object.position.y - half.y && point.y <= object.position.y + half.y;
}

bool AnimatesNow(const VideoObject& object) { return object.animating && object.visible; }

}  // namespace

bool DrawsMirrored(const VideoObject& object) { return object.flipped != object.GetVideo().mirrored; }

// --- Sprite ------------------------------------------------------------------------------------

void VideoVisSprite::SetImage(const std::string& name) {
  VideoVis::SetImage(name);
  sprite_.Load(name, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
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
  sprite_.SetUV(Vec2(uv2.x, uv1.y), Vec2(uv1.x, uv2.y));
  sprite_.RenderRotated();
  sprite_.SetUV(uv1, uv2);
}

void VideoVisSprite::Layout(const Vec2& origin, float scale) { Place(origin, scale); }

void VideoVisSprite::RenderDebug(const Vec2& origin, float scale) {
  if (!isMask || !sprite_.HasImage()) return;
  Place(origin, scale);
  sprite_.SetColour(kSpriteMaskDebugColour);
  sprite_.RenderRotated();
}

bool VideoVisSprite::Update(float dt) {
  const bool stepped = AnimatesNow(GetObject()) && sprite_.UpdateFrame(dt);
  return !stepped;
}

bool VideoVisSprite::HitTest(const Vec2& point) const {
  return sprite_.HasImage() && sprite_.HitTestRect(point, true, 0.0f);
}

// --- Biped -------------------------------------------------------------------------------------

VideoVisBiped::VideoVisBiped(VideoObject& object) : VideoVis(object) { biped_.trackBounds = true; }

void VideoVisBiped::SetImage(const std::string& name) {
  VideoVis::SetImage(name);
  biped_.Clear();
  biped_.SetAnimation(name, false);
  biped_.LoadSprites();
  Vec2 min;
  Vec2 max;
  biped_.GetBoundingBox(&min, &max);
  VideoObject& object = GetObject();
  object.size = max - min;
  object.drawnMin = object.position + min;
  object.drawnMax = object.position + max;
}

void VideoVisBiped::DrawFigure(const Vec2& origin, float scale, uint32_t colour) {
  VideoObject& object = GetObject();
  biped_.origin = (object.position - origin) * scale;
  biped_.scale = scale * object.keyframeScale;
  biped_.colour = colour;
  biped_.additive = object.additive;
  biped_.SetFlipped(DrawsMirrored(object));
  biped_.Render(Vec2(0.0f, 0.0f));
}

void VideoVisBiped::Render(const Vec2& origin, float scale) {
  DrawFigure(origin, scale, GetObject().colour);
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

// --- Particle system ---------------------------------------------------------------------------

VideoVisP2D::VideoVisP2D(VideoObject& object) : VideoVis(object) {}

VideoVisP2D::~VideoVisP2D() { part2d::Part2DCache::Instance().Release(std::move(system_)); }

void VideoVisP2D::SetImage(const std::string& name) {
  VideoVis::SetImage(name);
  part2d::Part2DCache& cache = part2d::Part2DCache::Instance();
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
  system_->Update(dt);
  const Vec2 corner = object.position - object.size * 0.5f;
  const Vec2 span = object.size * object.keyframeScale;
  if (object.visible) {
    system_->Emit(dt, corner, span, false);
    object.drawnMin = corner;
    object.drawnMax = corner + span;
  }
  return !system_->HasLiveParticles();
}

void VideoVisP2D::Reset() {
  if (system_) system_->Reset();
}

bool VideoVisP2D::HitTest(const Vec2& point) const { return ObjectBoxHolds(GetObject(), point); }

// --- Soft body ---------------------------------------------------------------------------------

VideoVisSoftbody::VideoVisSoftbody(VideoObject& object) : VideoVis(object) {}

VideoVisSoftbody::~VideoVisSoftbody() = default;

void VideoVisSoftbody::SetImage(const std::string& name) {
  VideoVis::SetImage(name);
  softbody_ = std::make_unique<vfx::SFXSoftbody>(vfx::SoftbodyFrame::kLocal);
  if (!softbody_->LoadFromFile(name, vfx::SoftbodyCacheUse::kApply)) {
    softbody_.reset();
    return;
  }
  GetObject().size = softbody_->GetNativeSize();
}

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
  const Vec2 corner = (softbody_->GetTopLeft() - origin) * scale;
  const Vec2 extent = GetObject().size * GetObject().keyframeScale * scale;
  dd::DDMan::Instance().AddBox2D(corner, corner + extent, kSoftbodyDebugOutline, false);
  softbody_->RenderDebug(origin, scale);
}

bool VideoVisSoftbody::Update(float dt) {
  if (softbody_ && AnimatesNow(GetObject())) softbody_->Update(dt);
  return false;
}

void VideoVisSoftbody::ReleaseResources() {
  if (softbody_) softbody_->ReleaseTexture();
}

bool VideoVisSoftbody::HitTest(const Vec2& point) const { return softbody_ && softbody_->HitTest(point); }

// --- Factory -----------------------------------------------------------------------------------

VideoVisFactory::VideoVisFactory() {
  Register(&VideoVisSprite::Make, "sprite");
  Register(&VideoVisBiped::Make, "biped");
  Register(&VideoVisP2D::Make, "p2d");
  Register(&VideoVisSoftbody::Make, "softbody");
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
  visual->SetKind(kind);
  return visual;
}

}  // namespace cutscene
