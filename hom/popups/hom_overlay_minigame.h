#pragma once

#include <memory>
#include <string>

#include "hom/minigame/hom_minigame_holder.h"
#include "hom/popups/hom_overlay.h"

namespace hom {

class HOMRoom;

// The overlay a mini-game runs in (type kOverlayMinigame): it owns the mini-game's holder, which
// opens the mini-game by name. Once started it bears the name of its mini-game's record, so that
// scripts find it by that name. The overlay animations and the mini-game's drawing, input and
// time come with the holder. Main thread only.
class HOMOverlayMinigame : public HOMOverlay {
 public:
  // With the holder the system options make for the room (none without system options).
  explicit HOMOverlayMinigame(HOMRoom* room);
  explicit HOMOverlayMinigame(std::unique_ptr<HOMMinigameHolder> holder);

  HOMMinigameHolder* GetHolder() const { return holder_.get(); }
  // The holder opens the mini-game of that name; false when it could not, or without a holder.
  bool OpenMinigame(const std::string& name);

  bool Start(const std::string& openAnimation, const std::string& effect) override;
  // The mini-game draws itself through its holder, which comes with the mini-game library.
  void Render(const Vec2& /*origin*/, float /*scale*/) override {}

 private:
  std::unique_ptr<HOMMinigameHolder> holder_;
};

}  // namespace hom
