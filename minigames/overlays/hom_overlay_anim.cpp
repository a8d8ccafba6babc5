/*
 * Maps request names to functions that create overlay transitions, and holds the screen pictures
 * that some of them draw. RegisterTransitions fills the registry from one table; Make and Create
 * later split a request into name and parameters and call the creator found, so registration has
 * to come first. A screen capture goes through Acquire, then Capture, then Draw: each step depends
 * on the one before, and Draw shows nothing while the cache's content is not marked valid.
 */
#include "minigames/overlays/hom_overlay_anim.h"

#include <algorithm>
#include <utility>

#include "core/string_utils.h"
#include "graphics/graphics.h"
#include "graphics/image_cache.h"
#include "graphics/quad_builder.h"
#include "graphics/vertex.h"
#include "minigames/overlays/hom_cuberot_overlayanim.h"
#include "minigames/overlays/hom_minigame_overlayanim_pageflip.h"
#include "minigames/overlays/hom_overlay_crossfade.h"
#include "minigames/overlays/hom_overlay_statefade.h"
#include "minigames/overlays/hom_overlay_zoomfade.h"

namespace hom {

namespace {

// A Creator is a plain function pointer and cannot carry a direction or parts with it, so they are
// template arguments: each combination becomes a function of its own with the signature the table
// needs. The other makers below work the same way.
template <HOMOverlayZoomFade::Direction direction, HOMOverlayZoomFade::Parts parts>
std::unique_ptr<HOMMinigameOverlayAnim> MakeZoomFade(HOMOverlay* overlay, const std::string& parameters) {
  return std::make_unique<HOMOverlayZoomFade>(overlay, parameters, direction, parts);
}

template <HOMOverlayStateFade::Direction direction>
std::unique_ptr<HOMMinigameOverlayAnim> MakeStateFade(HOMOverlay* overlay, const std::string& parameters) {
  return std::make_unique<HOMOverlayStateFade>(overlay, parameters, direction);
}

template <HOMOverlayCrossfade::Direction direction, bool fast>
std::unique_ptr<HOMMinigameOverlayAnim> MakeCrossfade(HOMOverlay* overlay, const std::string& parameters) {
  return std::make_unique<HOMOverlayCrossfade>(overlay, parameters, direction,
                                               fast ? HOMOverlayCrossfade::kFastSeconds : HOMOverlayCrossfade::kSeconds);
}

template <HOMOverlayGameAnim::Direction direction>
std::unique_ptr<HOMMinigameOverlayAnim> MakeGameAnim(HOMOverlay* overlay, const std::string& parameters) {
  return std::make_unique<HOMOverlayGameAnim>(overlay, parameters, direction);
}

template <HOMCubeRotOverlayAnim::Direction direction, HOMCubeRotOverlayAnim::Face face>
std::unique_ptr<HOMMinigameOverlayAnim> MakeCubeRot(HOMOverlay* overlay, const std::string& parameters) {
  return std::make_unique<HOMCubeRotOverlayAnim>(overlay, parameters, direction, face);
}

template <HOMPageFlipOverlayAnim::Face face, vfx::VFXBook::Turn turn>
std::unique_ptr<HOMMinigameOverlayAnim> MakePageFlip(HOMOverlay* overlay, const std::string& parameters) {
  return std::make_unique<HOMPageFlipOverlayAnim>(overlay, parameters, face, turn);
}

using ZoomDirection = HOMOverlayZoomFade::Direction;
using ZoomParts = HOMOverlayZoomFade::Parts;
using StateDirection = HOMOverlayStateFade::Direction;
using CrossDirection = HOMOverlayCrossfade::Direction;
using GameDirection = HOMOverlayGameAnim::Direction;
using CubeDirection = HOMCubeRotOverlayAnim::Direction;
using CubeFace = HOMCubeRotOverlayAnim::Face;
using PageFace = HOMPageFlipOverlayAnim::Face;
using PageTurn = vfx::VFXBook::Turn;

}  // namespace

// ---- the registry ----

HOMOverlayAnimFactory& HOMOverlayAnimFactory::Instance() {
  // Built at the first call, so code that registers names during start-up does not depend on the
  // order of static initialisation.
  static HOMOverlayAnimFactory factory;
  return factory;
}

std::unique_ptr<HOMMinigameOverlayAnim> HOMOverlayAnimFactory::Make(const std::string& request, HOMOverlay* overlay) {
  return Instance().Create(request, overlay);
}

void HOMOverlayAnimFactory::RegisterTransitions(HOMOverlayAnimFactory& factory) {
  const std::pair<const char*, Creator> kOverlayTransitionKinds[] = {
      {"zoomfadein", &MakeZoomFade<ZoomDirection::kOpening, ZoomParts::kZoomAndFade>},
      {"zoomfadeout", &MakeZoomFade<ZoomDirection::kClosing, ZoomParts::kZoomAndFade>},
      {"fadein", &MakeZoomFade<ZoomDirection::kOpening, ZoomParts::kFadeOnly>},
      {"fadeout", &MakeZoomFade<ZoomDirection::kClosing, ZoomParts::kFadeOnly>},
      {"zoomin", &MakeZoomFade<ZoomDirection::kOpening, ZoomParts::kZoomOnly>},
      {"zoomout", &MakeZoomFade<ZoomDirection::kClosing, ZoomParts::kZoomOnly>},
      {"statefadein", &MakeStateFade<StateDirection::kOpening>},
      {"statefadeout", &MakeStateFade<StateDirection::kClosing>},
      {"crossfadein", &MakeCrossfade<CrossDirection::kOpening, false>},
      {"crossfadeout", &MakeCrossfade<CrossDirection::kClosing, false>},
      {"fastcrossfadein", &MakeCrossfade<CrossDirection::kOpening, true>},
      {"fastcrossfadeout", &MakeCrossfade<CrossDirection::kClosing, true>},
      {"gamestart", &MakeGameAnim<GameDirection::kOpening>},
      {"gameend", &MakeGameAnim<GameDirection::kClosing>},
      {"cubestart_l", &MakeCubeRot<CubeDirection::kLeft, CubeFace::kIncoming>},
      {"cubeend_l", &MakeCubeRot<CubeDirection::kLeft, CubeFace::kOutgoing>},
      {"cubestart_r", &MakeCubeRot<CubeDirection::kRight, CubeFace::kIncoming>},
      {"cubeend_r", &MakeCubeRot<CubeDirection::kRight, CubeFace::kOutgoing>},
      {"pageflipstart_f", &MakePageFlip<PageFace::kIncoming, PageTurn::kForward>},
      {"pageflipend_f", &MakePageFlip<PageFace::kOutgoing, PageTurn::kForward>},
      {"pageflipstart_b", &MakePageFlip<PageFace::kIncoming, PageTurn::kReverse>},
      {"pageflipend_b", &MakePageFlip<PageFace::kOutgoing, PageTurn::kReverse>},
  };
  // Register's answer is dropped: a name that already has a creator keeps it, so running this
  // twice on one registry changes nothing.
  for (const auto& [name, creator] : kOverlayTransitionKinds) factory.Register(name, creator);
}

bool HOMOverlayAnimFactory::Register(const std::string& name, Creator creator) {
  // A null creator is refused here because Create calls the stored pointer without testing it.
  if (name.empty() || !creator || creators_.HasEntry(name)) return false;
  return creators_.Insert(name, std::make_unique<Record>(Record{creator}));
}

std::unique_ptr<HOMMinigameOverlayAnim> HOMOverlayAnimFactory::Create(const std::string& request,
                                                                      HOMOverlay* overlay) const {
  if (request.empty()) return nullptr;
  // For "fadein[a[b]]" the name is "fadein" and the parameters are "a[b]".
  const auto [name, parameters] = SplitBrackets(request, '[', ']');
  if (name.empty()) return nullptr;
  const Record* record = creators_.Find(name);
  return record ? record->creator(overlay, parameters) : nullptr;
}

// ---- the screen capture ----

OverlayScreenCapture::~OverlayScreenCapture() {
  if (cache_) ReleaseImageCache(cache_);
}

bool OverlayScreenCapture::Acquire(int depth) {
  // A cache already held is kept and the depth is not looked at again; after a failure cache_ is
  // still null, so a later call tries anew.
  if (cache_) return true;
  size_ = GetOverlayCaptureSize(Vec2(1.0f, 1.0f));
  if (size_.width <= 0 || size_.height <= 0) return false;
  cache_ = AcquireImageCache(size_.width, size_.height, depth, __FILE__, "hom::OverlayScreenCapture::Acquire", __LINE__);
  return cache_ != nullptr;
}

// Holding a cache is not enough: its content must also be marked valid, which EndCapture does.
bool OverlayScreenCapture::IsReady() const { return cache_ && cache_->IsContentValid(); }

bool OverlayScreenCapture::BeginCapture() {
  if (!cache_ || !cache_->BeginRender()) return false;
  // Without the clear, pixels of an earlier capture would show through wherever the new picture
  // draws nothing.
  cache_->Clear(0);
  return true;
}

// Needs no null test: Capture gets here only after BeginCapture returned true. Rendering ends
// before the content is declared valid.
void OverlayScreenCapture::EndCapture() {
  cache_->EndRender();
  cache_->SetContentValid(true);
}

void OverlayScreenCapture::Draw(const Vec2& position, const Vec2& size, float alpha) const {
  Graphics* graphics = Graphics::Instance();
  if (!graphics || !IsReady()) return;
  cache_->Bind(0);
  // Two triangles make the quad. Its texture corners use size_.uvEnd, which belongs to the size
  // Acquire asked for, so size_ and cache_ have to stay a pair.
  ScreenVertex quad[6];
  MakeQuad(position, size, cache_->GetUVScale(Vec2(0.0f, 0.0f)), cache_->GetUVScale(size_.uvEnd), OverlayAnimWhite(alpha),
           quad);
  graphics->DrawVertices(quad, 6, kPrimitiveTriangles);
}

uint32_t OverlayAnimWhite(float alpha) {
  // Clamping keeps the shifted value within one byte: an alpha of 1.5 would give 382, whose upper
  // bit is lost in the shift, leaving 126. An alpha of 0.5 gives 127.5, cut to 127, and so
  // 0x7FFFFFFF.
  const float clamped = std::clamp(alpha, 0.0f, 1.0f);
  return (static_cast<uint32_t>(clamped * 255.0f) << 24) | 0x00FFFFFFu;
}

}  // namespace hom
