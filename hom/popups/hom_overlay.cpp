#include "hom/popups/hom_overlay.h"

#include "core/log.h"

namespace hom {

HOMOverlay::HOMOverlay(const std::string& name, ui::UIWidget* panel) : name_(name), panel_(panel) {}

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

bool HOMOverlay::IsSeeThrough() const { return IsAnimating() || !IsFullScreen(); }

bool HOMOverlay::KeepsRunning() const { return closeRequested_ || RunsBehind() || IsAnimating(); }

bool HOMOverlay::Start(const std::string& openAnimation, const std::string& /*effect*/) {
  started_ = true;
  // A named opening animation replaces the running one; no animation maker is installed, so
  // the overlay is left without one and opens at once.
  if (!openAnimation.empty()) animState_ = OverlayAnimState::kNone;
  return false;
}

void HOMOverlay::Close(const std::string& /*closeAnimation*/) {
  // A closing animation would mark the overlay closed when it ends; none is made, so the
  // overlay is closed now unless an animation of its own still runs.
  if (!IsAnimating()) closed_ = true;
}

void HOMOverlay::DebugPrint() const { LOG_COMMENT("OVERLAY TYPE : " << GetTypeName(type_)); }

}  // namespace hom
