/*
 * Lays a blurred capture of the room over it. OnStart measures the items, picks the look and takes
 * the first capture; Update moves the alpha and captures again when the copy is stale. Render
 * skips a copy that is stale or being captured, so the blur does not draw itself into its own
 * capture.
 */
#include "hom/effects/hom_room_blur.h"

#include <algorithm>

#include "graphics/screen.h"
#include "hom/effects/hom_room_effects.h"
#include "hom/hom_sys_opt.h"
#include "hom/rooms/hom_room.h"

namespace hom {
namespace {

constexpr float kBlurOpaqueEnough = 0.99f;
constexpr int kBlurDepth = 32;
constexpr uint32_t kBlurClear = 0x00000000u;

}  // namespace

void HOMRoomBlur::OnStart() {
  if (!GetRoom() || !MeasureRoomItems(*GetRoom(), &boundsPosition_, &boundsSize_)) {
    SetFinished();
    return;
  }
  const char look = GetParams().empty() ? '\0' : GetParams().front();
  if (look == '1') {
    kernelSize_ = 3;
  } else if (look == '3') {
    captureScale_ = 0.125f;
    maxAlpha_ = 0.88f;
  }
  HOMSysOpt* options = HOMSysOpt::Instance();
  if (!options || options->UsesOpaqueRoomBlur()) maxAlpha_ = 1.0f;
  // The bounds are fractions of the screen, so the product is in pixels: a width of 0.5 on a
  // screen 1024 wide gives 512.
  blur_.Init(static_cast<int>(boundsSize_.x * static_cast<float>(g_screen.width)),
             static_cast<int>(boundsSize_.y * static_cast<float>(g_screen.height)), kBlurDepth, captureScale_,
             kernelSize_);
  blur_.SetPosition(boundsPosition_);
  blur_.SetSize(boundsSize_);
  Capture();
}

void HOMRoomBlur::Capture() {
  if (!blur_.BeginCapture(kBlurClear)) return;
  DrawRoomScene(*GetRoom(), boundsPosition_, captureScale_);
  blur_.EndCapture();
}

void HOMRoomBlur::Update(float seconds) {
  if (!closing_) {
    alpha_ = std::min(alpha_ + seconds, maxAlpha_);
  } else {
    alpha_ -= seconds;
    if (alpha_ < 0.0f) {
      alpha_ = 0.0f;
      SetFinished();
    }
  }
  blur_.SetColour(MakeColorARGB(1.0f, 1.0f, 1.0f, alpha_));
  if (blur_.IsStale() && !blur_.IsCapturing() && alpha_ > 0.0f && GetRoom()) Capture();
}

void HOMRoomBlur::Render(const Vec2& origin, float scale) {
  if (!blur_.IsCapturing() && !blur_.IsStale()) blur_.Render(origin, scale);
}

bool HOMRoomBlur::LetsRoomDrawItems() const {
  // An alpha capped at 0.67 or 0.88 stays below 0.99, so the room keeps drawing its items beneath
  // the blur; only the cap of 1 lets them be left out.
  return blur_.IsStale() || blur_.IsCapturing() || alpha_ < kBlurOpaqueEnough;
}

}  // namespace hom
