#include "hom/popups/hom_overlay_minigame.h"

#include <utility>

namespace hom {

HOMOverlayMinigame::HOMOverlayMinigame(std::unique_ptr<HOMMinigameHolder> holder)
    : HOMOverlay("Minigame", nullptr), holder_(std::move(holder)) {
  SetType(kOverlayMinigame);
}

}  // namespace hom
