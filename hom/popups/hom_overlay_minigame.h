#pragma once

#include <memory>

#include "hom/popups/hom_overlay.h"
#include "hom/rooms/hom_minigame_holder.h"

namespace hom {

// The overlay a mini-game runs in (type kOverlayMinigame): it owns the mini-game's holder.
// Opening a mini-game by name and its animations come with the holder. Main thread only.
class HOMOverlayMinigame : public HOMOverlay {
 public:
  explicit HOMOverlayMinigame(std::unique_ptr<HOMMinigameHolder> holder);

  HOMMinigameHolder* GetHolder() const { return holder_.get(); }
  // The mini-game draws itself through its holder, which comes with the mini-game library.
  void Render(const Vec2& /*origin*/, float /*scale*/) override {}

 private:
  std::unique_ptr<HOMMinigameHolder> holder_;
};

}  // namespace hom
