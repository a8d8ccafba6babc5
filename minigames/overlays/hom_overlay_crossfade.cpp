/*
 * Fades an overlay in over a still picture of what lies behind it, or lets it draw itself until it
 * is closed. Opening, Start acquires two captures and fills the state's picture once; each running
 * Update captures the overlay afresh, and Render draws the state at full opacity with the overlay
 * on top. Closing, no capture is acquired and Finish marks the overlay closed.
 */
#include "minigames/overlays/hom_overlay_crossfade.h"

#include "app/flow/game_flow_manager.h"
#include "app/flow/game_state.h"
#include "hom/popups/hom_overlay.h"
#include "ui/ui_manager.h"

namespace hom {

namespace {

constexpr int kCrossfadeCaptureDepth = 32;

}  // namespace

HOMOverlayCrossfade::HOMOverlayCrossfade(HOMOverlay* overlay, const std::string& parameters, Direction direction,
                                         float seconds)
    : HOMMinigameOverlayAnim(overlay, parameters), opening_(direction == Direction::kOpening) {
  GetTimer() = math::Counter(seconds > 0.0f ? seconds : kSeconds);
}

void HOMOverlayCrossfade::Start() {
  if (!opening_) {
    // The overlay keeps drawing itself until it is closed.
    SetCapturing(true);
    return;
  }
  // If the second cache is refused, the first stays held until the destructor of its capture
  // returns it.
  if (!overlayCapture_.Acquire(kCrossfadeCaptureDepth) || !stateCapture_.Acquire(kCrossfadeCaptureDepth)) {
    Abandon();
    return;
  }
  CaptureState();
}

void HOMOverlayCrossfade::CaptureState() {
  gameflow::GameState* state = gameflow::GameFlowManager::Instance().GetCurrentState();
  HOMOverlay* overlay = GetOverlay();
  if (!state || !overlay) return;
  ui::UIManager& ui = ui::UIManager::Instance();
  stateCapture_.Capture([this, state, overlay, &ui] {
    // Switched on so that the panels are in the picture even if something turned their drawing
    // off.
    ui.SetUIRenderActive(true);
    // A disabled overlay is not drawn: the picture holds what lies behind it.
    overlay->SetEnabled(false);
    SetCapturing(true);
    state->RenderContent(true, false);
    SetCapturing(false);
    overlay->SetEnabled(true);
  });
}

void HOMOverlayCrossfade::CaptureOverlay() {
  HOMOverlay* overlay = GetOverlay();
  if (!overlay) return;
  overlayCapture_.Capture([this, overlay] {
    SetCapturing(true);
    overlay->Render(Vec2(0.0f, 0.0f), 1.0f);
    SetCapturing(false);
  });
}

void HOMOverlayCrossfade::Finish() {
  if (!opening_ && GetOverlay()) GetOverlay()->MarkClosed();
}

bool HOMOverlayCrossfade::Update(float dt) {
  Tick(dt);
  if (!IsRunning()) return false;
  if (!opening_) {
    Abandon();
    return true;
  }
  if (overlayCapture_.GetCache()) CaptureOverlay();
  return true;
}

void HOMOverlayCrossfade::Render(const Vec2& origin, float scale) {
  if (!opening_) {
    if (GetOverlay()) GetOverlay()->Render(origin, scale);
    return;
  }
  stateCapture_.Draw(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), 1.0f);
  // Progress is the opacity: at 0.25 the overlay's alpha byte is 63. Origin and scale are unused
  // because both pictures fill the screen.
  overlayCapture_.Draw(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), GetTimer().GetProgress());
}

}  // namespace hom
