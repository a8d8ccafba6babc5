/*
 * Draws a see-through, displaced copy of the room over the room itself. OnStart measures the items
 * and takes a render target, Update advances the fade, the lifetime and the swing and then
 * captures the room, and Render draws the captured picture. While rendering_ is set, Render draws
 * nothing and the room is told to draw its own items.
 */
#include "hom/effects/hom_room_shake.h"

#include <algorithm>
#include <cmath>

#include "core/param_set.h"
#include "core/random.h"
#include "graphics/graphics.h"
#include "graphics/image_cache.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"
#include "hom/effects/hom_room_effects.h"
#include "hom/rooms/hom_room.h"

namespace hom {
namespace {

constexpr float kShakeOpaqueEnough = 0.99f;
constexpr int kShakeDepth = 32;
constexpr uint32_t kShakeClear = 0xFF000000u;

}  // namespace

HOMRoomShake::~HOMRoomShake() {
  if (target_) ReleaseImageCache(target_);
}

void HOMRoomShake::OnStart() {
  if (!GetRoom() || !MeasureRoomItems(*GetRoom(), &boundsPosition_, &boundsSize_)) {
    SetFinished();
    return;
  }
  const num::ParamSet params(GetParams());
  duration_ = math::Counter(params.GetFloat("time", 3.0f));
  // Dividing by the screen width turns pixels into normalised units: 10 on a screen 1000 pixels
  // wide gives 0.01. The max keeps a zero width from being the divisor.
  amplitude_ = params.GetFloat("amp", 10.0f) / static_cast<float>(std::max(g_screen.width, 1u));
  speed_ = params.GetFloat("speed", 1.0f);
  const float width = boundsSize_.x * static_cast<float>(g_screen.width);
  const float height = boundsSize_.y * static_cast<float>(g_screen.height);
  const int sideX = RoomTargetSide(width);
  const int sideY = RoomTargetSide(height);
  // Without a target the effect still runs for its time, but Update captures nothing and Render
  // draws nothing.
  if (sideX == 0 || sideY == 0) return;
  // The share of the target that the bounds fill, so that Render samples no further: 600 pixels on
  // a side of 1024 would give about 0.586.
  uvScale_ = Vec2(width / static_cast<float>(sideX), height / static_cast<float>(sideY));
  target_ = AcquireImageCache(sideX, sideY, kShakeDepth, __FILE__, "hom::HOMRoomShake::OnStart", __LINE__);
}

void HOMRoomShake::NewSwing() {
  Random& random = Random::Instance();
  const float aspect = g_screen.height > 0 ? static_cast<float>(g_screen.width) / static_cast<float>(g_screen.height)
                                           : 1.0f;
  // Drawn in a statement of its own, because the order in which function arguments are evaluated
  // is not fixed and the random numbers could change places.
  const float x = random.RangeFloat(0.0f, amplitude_);
  // The aspect keeps the reach equal in pixels: at 1000 by 500 an amplitude of 0.01 allows 10
  // pixels across, and 0.02 of the height is 10 pixels too.
  swingTarget_ = Vec2(x, random.RangeFloat(0.0f, amplitude_ * aspect));
  const Vec2 way = swingTarget_ - swingStart_;
  const float distance = std::hypot(way.x, way.y);
  swing_ = math::Counter(speed_ > 0.0f ? distance / speed_ : 0.0f);
}

void HOMRoomShake::Update(float seconds) {
  if (!closing_) {
    // The alpha changes by one per second, so the full 0.8 is reached after 0.8 seconds and fades
    // out in the same time.
    alpha_ = std::min(alpha_ + seconds, kMaxAlpha);
  } else {
    alpha_ -= seconds;
    if (alpha_ < 0.0f) {
      alpha_ = 0.0f;
      SetFinished();
    }
  }
  duration_.Update(seconds);
  if (duration_.IsDone()) SetFinished();
  swing_.Update(seconds);
  if (swing_.IsDone()) NewSwing();
  if (target_ && GetRoom()) Capture();
}

void HOMRoomShake::Capture() {
  if (!target_->BeginRender()) return;
  target_->Clear(kShakeClear);
  rendering_ = true;
  // With the bounds' corner as the origin, the items land at the target's corner, where Render's
  // texture coordinates start.
  DrawRoomScene(*GetRoom(), boundsPosition_, 1.0f);
  rendering_ = false;
  target_->EndRender();
}

void HOMRoomShake::Render(const Vec2& origin, float scale) {
  Graphics* graphics = Graphics::Instance();
  if (rendering_ || !target_ || !graphics) return;
  const Vec2 offset = swingStart_ + (swingTarget_ - swingStart_) * swing_.GetProgress();
  ScreenVertex* vertices = GetScratchVertices();
  const int count = MakeQuad((boundsPosition_ - origin) * scale + offset, boundsSize_ * scale,
                             target_->GetUVScale(Vec2(0.0f, 0.0f)), target_->GetUVScale(uvScale_),
                             MakeColorARGB(1.0f, 1.0f, 1.0f, alpha_), vertices);
  target_->Bind(0);
  graphics->DrawVertices(vertices, count, kPrimitiveTriangles);
}

bool HOMRoomShake::LetsRoomDrawItems() const { return rendering_ || alpha_ < kShakeOpaqueEnough; }

}  // namespace hom
