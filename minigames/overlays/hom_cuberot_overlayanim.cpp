/*
 * Draws one face of a turning cube for a minigame overlay: Update renders the overlay into an
 * off-screen image, and Render stretches that image over four corners computed from the timer's
 * progress. An incoming and an outgoing face can link up as leader and follower; the follower
 * takes over the leader's area, depth and direction and reads the leader's timer, so the two faces
 * meet at one moving edge. Start comes first, since it measures the area and acquires the image.
 */
#include "minigames/overlays/hom_cuberot_overlayanim.h"

#include <cmath>

#include "core/log.h"
#include "graphics/graphics.h"
#include "graphics/image_cache.h"
#include "graphics/vertex.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/popups/hom_overlay.h"
#include "hom/popups/hom_popup_manager.h"

namespace hom {

namespace {

constexpr float kCubeMinAreaSide = 0.00001f;
constexpr int kCubeCaptureDepth = 32;
constexpr float kCubePi = 3.14159f;
// How far the fixed edge is pulled in, as a part of the depth times the area's width.
constexpr float kCubeInsetFactor = 0.35f;

}  // namespace

HOMCubeRotOverlayAnim::HOMCubeRotOverlayAnim(HOMOverlay* overlay, const std::string& parameters, Direction direction,
                                             Face face)
    : HOMMinigameOverlayAnim(overlay, parameters),
      direction_(direction),
      incoming_(face == Face::kIncoming),
      closing_(face == Face::kOutgoing) {
  GetTimer() = math::Counter(kSeconds);
}

// Each link is also cleared on the partner's side, so the surviving face keeps no pointer to this
// one.
HOMCubeRotOverlayAnim::~HOMCubeRotOverlayAnim() {
  if (capture_) ReleaseImageCache(capture_);
  if (leader_) leader_->follower_ = nullptr;
  if (follower_) follower_->leader_ = nullptr;
}

void HOMCubeRotOverlayAnim::Start() {
  minigame_ = GetOverlayMinigame(GetOverlay());
  if (!minigame_ || !MeasureArea(minigame_) || !AcquireCapture()) {
    Abandon();
    return;
  }
  // A partner that started earlier may already have linked itself to this face; that link must not
  // be replaced.
  if (!leader_ && !follower_) PairWithPartner();
}

bool HOMCubeRotOverlayAnim::MeasureArea(HOMMinigameBase* minigame) {
  Vec2 min;
  Vec2 max;
  minigame->GetRoomArea(&min, &max);
  areaPos_ = min;
  areaSize_ = max - min;
  // Refusing a side that is nearly zero or negative makes Start abandon the animation before it
  // acquires a capture.
  if (areaSize_.x < kCubeMinAreaSide || areaSize_.y < kCubeMinAreaSide) {
    LOG_WARNING("Invalid minigame size!!!");
    return false;
  }
  return true;
}

bool HOMCubeRotOverlayAnim::AcquireCapture() {
  const OverlayCaptureSize size = GetOverlayCaptureSize(areaSize_);
  captureWidth_ = size.width;
  captureHeight_ = size.height;
  if (captureWidth_ > 0 && captureHeight_ > 0) {
    capture_ = AcquireImageCache(captureWidth_, captureHeight_, kCubeCaptureDepth, __FILE__,
                                 "hom::HOMCubeRotOverlayAnim::Start", __LINE__);
  }
  if (!capture_) {
    LOG_FATAL("Error creating ImageCache!!!");
    return false;
  }
  uvMax_ = size.uvEnd;
  return true;
}

void HOMCubeRotOverlayAnim::PairWithPartner() {
  const HOMOverlay* partnerOverlay = HOMPopupManager::Instance().FindPopup(std::string(), kOverlayMinigame, GetOverlay());
  auto* partner = partnerOverlay ? dynamic_cast<HOMCubeRotOverlayAnim*>(partnerOverlay->GetAnimation()) : nullptr;
  // Only an opposite face without links of its own qualifies, which keeps a pair at exactly two.
  if (!partner || partner->incoming_ == incoming_ || partner->leader_ || partner->follower_) return;
  leader_ = partner;
  partner->follower_ = this;
  areaPos_ = partner->areaPos_;
  areaSize_ = partner->areaSize_;
  depth_ = partner->depth_;
  direction_ = partner->direction_;
  // GetFaceProgress falls back to this face's own timer once the leader is gone, so it begins with
  // the same duration and time left.
  GetTimer().duration = partner->GetTimer().duration;
  GetTimer().remaining = partner->GetTimer().remaining;
}

// A leader that ends takes its follower with it. Only the outgoing face marks its overlay closed.
void HOMCubeRotOverlayAnim::Finish() {
  if (follower_) {
    follower_->Abandon();
    follower_->leader_ = nullptr;
    follower_ = nullptr;
  }
  if (closing_ && GetOverlay()) GetOverlay()->MarkClosed();
}

bool HOMCubeRotOverlayAnim::Update(float dt) {
  Tick(dt);
  // Checked after Tick, which may have ended the animation, so a finished face is not captured
  // again.
  if (!IsRunning()) return false;
  if (capture_) CaptureArea();
  return true;
}

void HOMCubeRotOverlayAnim::CaptureArea() {
  // Leaving before SetCapturing(true) means the flag cannot stay set when the render pass fails to
  // begin.
  if (!capture_->BeginRender()) return;
  SetCapturing(true);
  capture_->Clear(0);
  // The area's top-left corner lands at the capture's origin.
  GetOverlay()->Render(areaPos_, 1.0f);
  capture_->EndRender();
  capture_->SetContentValid(true);
  SetCapturing(false);
}

float HOMCubeRotOverlayAnim::GetFaceProgress() const {
  return (leader_ ? leader_->GetTimer() : GetTimer()).GetProgress();
}

void HOMCubeRotOverlayAnim::GetCorners(Vec2 corners[4]) const {
  enum Corner { kTopLeft, kTopRight, kBottomRight, kBottomLeft };
  const float t = GetFaceProgress();
  // Close to 0 at both ends of the turn and 1 halfway, so the faces start and finish flat and are
  // most distorted in the middle.
  const float s = std::sin(kCubePi * t);
  const Vec2 shift(s * depth_ * kCubeInsetFactor * areaSize_.x, 0.0f);
  const float bulge = s * depth_ * areaSize_.y;
  const float top = areaPos_.y - bulge;
  const float bottom = areaPos_.y + areaSize_.y + bulge;
  // Turning right the travelling edge moves from the left side to the right; turning left, back.
  const float travelX = direction_ == Direction::kRight ? areaPos_.x + t * areaSize_.x
                                                        : areaPos_.x + areaSize_.x - t * areaSize_.x;
  // The incoming face of a right turn and the outgoing face of a left one keep their left edge.
  const bool fixedLeft = (direction_ == Direction::kRight) == incoming_;
  // Example for a right turn with area (0,0) to (1,1), depth 0.2 and t = 0.5: shift is 0.07 and
  // bulge 0.2. The incoming face has its left edge at x = 0.07 from y = 0 to 1 and its right edge
  // at x = 0.5 from y = -0.2 to 1.2; the outgoing face runs from that same edge to x = 0.93.
  if (fixedLeft) {
    corners[kTopLeft] = areaPos_ + shift;
    corners[kBottomLeft] = areaPos_ + Vec2(0.0f, areaSize_.y) + shift;
    corners[kTopRight] = Vec2(travelX, top);
    corners[kBottomRight] = Vec2(travelX, bottom);
  } else {
    corners[kTopRight] = areaPos_ + Vec2(areaSize_.x, 0.0f) - shift;
    corners[kBottomRight] = areaPos_ + areaSize_ - shift;
    corners[kTopLeft] = Vec2(travelX, top);
    corners[kBottomLeft] = Vec2(travelX, bottom);
  }
}

void HOMCubeRotOverlayAnim::Render(const Vec2& origin, float scale) {
  Graphics* graphics = Graphics::Instance();
  if (!graphics || !capture_ || !capture_->IsContentValid()) return;
  Vec2 corners[4];
  GetCorners(corners);
  const Vec2 uvFrom = capture_->GetUVScale(uvMin_);
  const Vec2 uvTo = capture_->GetUVScale(uvMax_);
  // Same order as the corners from GetCorners, so one index picks both the position and its
  // texture point.
  const Vec2 uvs[4] = {uvFrom, Vec2(uvTo.x, uvFrom.y), uvTo, Vec2(uvFrom.x, uvTo.y)};
  int offsetX = 0;
  int offsetY = 0;
  graphics->GetDrawOffset(&offsetX, &offsetY);
  const float width = static_cast<float>(graphics->GetScreenWidth());
  const float height = static_cast<float>(graphics->GetScreenHeight());
  // Two triangles: (top-left, top-right, bottom-right) and (top-left, bottom-right, bottom-left).
  static const int kCubeTriangleCorners[6] = {0, 1, 2, 0, 2, 3};
  ScreenVertex vertices[6];
  for (int i = 0; i < 6; ++i) {
    const int c = kCubeTriangleCorners[i];
    // Positions are fractions of the screen: with origin 0 and scale 1, x = 0.5 on a 1000 pixel
    // wide screen with a draw offset of 20 lands at 520.
    const Vec2 at = (corners[c] - origin) * scale;
    vertices[i] = ScreenVertex{at.x * width + static_cast<float>(offsetX), at.y * height + static_cast<float>(offsetY),
                               0.0f, 1.0f, 0xFFFFFFFFu, uvs[c].x, uvs[c].y};
  }
  capture_->Bind(0);
  graphics->DrawVertices(vertices, 6, kPrimitiveTriangles);
}

}  // namespace hom
