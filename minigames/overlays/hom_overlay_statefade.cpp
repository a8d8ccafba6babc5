/*
 * Fades one picture of the game state and its UI in or out over the whole screen. Start captures
 * the picture and, for a fade-in, turns off the live UI; Render draws it with an alpha from the
 * timer, and the destructor turns the UI back on. The direction lives in from_ and to_: from_
 * above to_ means closing.
 */
#include "minigames/overlays/hom_overlay_statefade.h"

#include "app/flow/game_flow_manager.h"
#include "app/flow/game_state.h"
#include "hom/hom_sys_opt.h"
#include "hom/popups/hom_overlay.h"
#include "ui/ui_manager.h"

namespace hom {

namespace {

constexpr float kStateFadeSeconds = 1.0f;

int StateCaptureDepth() {
  const HOMSysOpt* options = HOMSysOpt::Instance();
  return options ? options->GetCaptureDepth() : HOMSysOpt::kCaptureDepth;
}

}  // namespace

HOMOverlayStateFade::HOMOverlayStateFade(HOMOverlay* overlay, const std::string& parameters, Direction direction)
    : HOMMinigameOverlayAnim(overlay, parameters),
      from_(direction == Direction::kOpening ? 0.0f : 1.0f),
      to_(direction == Direction::kOpening ? 1.0f : 0.0f) {
  GetTimer() = math::Counter(kStateFadeSeconds);
}

// Done here and not in Finish, so that deletion before the end also brings the UI back.
HOMOverlayStateFade::~HOMOverlayStateFade() { ui::UIManager::Instance().SetUIRenderActive(true); }

void HOMOverlayStateFade::Start() {
  if (!capture_.Acquire(StateCaptureDepth())) {
    Abandon();
    return;
  }
  gameflow::GameState* state = gameflow::GameFlowManager::Instance().GetCurrentState();
  if (!state) return;
  ui::UIManager& ui = ui::UIManager::Instance();
  const bool captured = capture_.Capture([this, state, &ui] {
    ui.SetUIRenderActive(true);
    SetCapturing(true);
    state->RenderContent(true, false);
    SetCapturing(false);
  });
  // The captured UI stands in for the live one while the fade-in runs.
  if (captured) ui.SetUIRenderActive(from_ > to_);
}

void HOMOverlayStateFade::Finish() {
  if (from_ > to_ && GetOverlay()) GetOverlay()->MarkClosed();
}

void HOMOverlayStateFade::Render(const Vec2& /*origin*/, float /*scale*/) {
  // At progress 0.25 a fade-in gives 0 + 1 * 0.25 = 0.25 and a fade-out 1 - 1 * 0.25 = 0.75.
  const float alpha = from_ + (to_ - from_) * GetTimer().GetProgress();
  capture_.Draw(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), alpha);
}

}  // namespace hom
