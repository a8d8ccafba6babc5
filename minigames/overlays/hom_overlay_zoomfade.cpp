/*
 * Plays an overlay's opening or closing as one moving picture. Start acquires the capture surface,
 * Update redraws the overlay into it when needed, and Render draws that picture around the
 * screen's centre with a size and opacity taken from the timer. Finish marks the overlay closed
 * for the closing kinds.
 */
#include "minigames/overlays/hom_overlay_zoomfade.h"

#include <cstdlib>

#include "hom/popups/hom_overlay.h"

namespace hom {

namespace {

constexpr int kZoomFadeCaptureDepth = 32;
const Vec2 kZoomFadeScreenCentre(0.5f, 0.5f);

}  // namespace

HOMOverlayZoomFade::HOMOverlayZoomFade(HOMOverlay* overlay, const std::string& parameters, Direction direction,
                                       Parts parts)
    : HOMMinigameOverlayAnim(overlay, parameters),
      from_(direction == Direction::kOpening ? 0.0f : 1.0f),
      to_(direction == Direction::kOpening ? 1.0f : 0.0f),
      noZoom_(parts == Parts::kFadeOnly),
      noFade_(parts == Parts::kZoomOnly),
      closing_(direction == Direction::kClosing) {}

void HOMOverlayZoomFade::Start() {
  if (!capture_.Acquire(kZoomFadeCaptureDepth)) {
    Abandon();
    return;
  }
  if (GetParameters().empty()) return;
  // Text that is not a number reads as 0 and so keeps the timer's default length.
  const float seconds = static_cast<float>(std::atof(GetParameters().c_str()));
  if (seconds > 0.0f) GetTimer() = math::Counter(seconds);
}

void HOMOverlayZoomFade::Finish() {
  if (closing_ && GetOverlay()) GetOverlay()->MarkClosed();
}

bool HOMOverlayZoomFade::Update(float dt) {
  Tick(dt);
  if (!IsRunning() || !capture_.GetCache()) return IsRunning();
  if (capture_.IsReady() && !GetOverlay()->IsContentChanged()) return true;
  HOMOverlay* overlay = GetOverlay();
  // The flag must be up around this Render call, or the overlay would draw this animation into its
  // own picture.
  capture_.Capture([this, overlay] {
    // The overlay draws itself, not this animation, while it is being captured.
    SetCapturing(true);
    overlay->Render(Vec2(0.0f, 0.0f), 1.0f);
    SetCapturing(false);
  });
  return true;
}

void HOMOverlayZoomFade::Render(const Vec2& origin, float scale) {
  const float t = GetTimer().GetProgress();
  const float alpha = noFade_ ? 1.0f : from_ + (to_ - from_) * t;
  Vec2 size(1.0f, 1.0f);
  if (!noZoom_) {
    // Opening at a quarter of the time gives side 0.25, so at scale 1 and origin 0 the picture
    // spans 0.375 to 0.625; closing gives 0.75.
    const float side = from_ > to_ ? 1.0f - t : t;
    size = Vec2(side, side) * scale;
  }
  capture_.Draw(kZoomFadeScreenCentre - size * 0.5f - origin, size, alpha);
}

}  // namespace hom
