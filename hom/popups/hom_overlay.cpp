#include "hom/popups/hom_overlay.h"

#include <utility>

#include "app/shell/game_app.h"
#include "core/log.h"
#include "hom/minigame/hom_minigame_overlayanim.h"
#include "hom/popups/hom_overlay_effect.h"

namespace hom {

namespace {

bool IsApplicationQuitting() { return GameApp::Current && GameApp::Current->IsShuttingDown(); }

}  // namespace

HOMOverlay::HOMOverlay(const std::string& name, ui::UIWidget* panel) : name_(name), panel_(panel) {}

HOMOverlay::~HOMOverlay() = default;

std::string HOMOverlay::GetTypeName(int type) {
  switch (type) {
    case kOverlayMinigame:
      return "Minigame";
    case kOverlayDialog:
      return "Dialog";
    case kOverlayStory:
      return "Story";
    case kOverlayTutorial:
      return "Tutorial";
    case kOverlayChapter:
      return "Chapter";
    default:
      return "Unknown";
  }
}

bool HOMOverlay::IsSeeThrough() const {
  if (effect_ && !effect_->IsSeeThrough()) return false;
  return IsAnimating() || !IsFullScreen();
}

bool HOMOverlay::KeepsRunning() const { return closeRequested_ || RunsBehind() || IsAnimating(); }

bool HOMOverlay::Start(const std::string& openAnimation, const std::string& effect) {
  started_ = true;
  if (!effect.empty()) {
    effect_.reset();
    effect_ = HOMOverlayEffects::Create(effect, this);
  }
  if (openAnimation.empty()) return false;
  return PlayAnimation(openAnimation, OverlayAnimState::kOpening);
}

bool HOMOverlay::PlayAnimation(const std::string& name, OverlayAnimState mode) {
  animation_.reset();
  animState_ = OverlayAnimState::kNone;
  std::unique_ptr<HOMMinigameOverlayAnim> animation = HOMOverlayAnims::Create(name, this);
  if (!animation) return false;
  // The overlay brings itself up to date before the animation takes its first picture of it.
  Update(0.0f);
  animation_ = std::move(animation);
  animation_->Start();
  const bool answer = animation_->Update(0.0f);
  animState_ = mode;
  return answer;
}

void HOMOverlay::Close(const std::string& closeAnimation) {
  // The manager closes an overlay again every frame while it asks to be closed and does not
  // animate: an overlay closed from elsewhere (replaced, closed with all others) must still be
  // closed once its effect has gone out.
  closeRequested_ = true;
  if (!closeAnimation.empty() && !IsApplicationQuitting()) PlayAnimation(closeAnimation, OverlayAnimState::kClosing);
  if (effect_) {
    effect_->End();
    if (effect_->IsFinished()) effect_.reset();
  }
  if (!animation_ && !effect_ && !IsAnimating()) closed_ = true;
}

void HOMOverlay::Update(float dt) {
  if (animation_) {
    animation_->Update(dt);
    if (animation_ && !animation_->IsRunning()) {
      animation_.reset();
      animState_ = OverlayAnimState::kNone;
    }
  }
  if (effect_) {
    effect_->Update(dt);
    if (effect_->IsFinished()) effect_.reset();
  }
}

void HOMOverlay::RenderEffect(const Vec2& origin, float scale) {
  if (effect_ && (!animation_ || effect_->DrawsDuringAnimation())) effect_->Render(origin, scale);
}

void HOMOverlay::SkipAnimation() {
  if (animation_) animation_->SetFast(true);
}

void HOMOverlay::DebugPrint() const { LOG_COMMENT("OVERLAY TYPE : " << GetTypeName(type_)); }

}  // namespace hom
