#pragma once

#include <memory>

#include "hom/effects/hom_item_page_turn.h"
#include "hom/effects/hom_room_fx.h"

namespace hom {

// The room effect "pageflip[item,image]" (also split at ";", ":" and "|"): turns the room's item
// to its new image in a page turn and ends when the turn does; a missing item or image
// ends it at once.
class HOMRoomPageFlip : public HOMRoomFX {
 public:
  explicit HOMRoomPageFlip(HOMRoom* room) : HOMRoomFX(room) {}

  void OnStart() override;
  void Update(float seconds) override;
  void Render(const Vec2& origin, float scale) override;

  HOMItemPageTurn* GetFlip() const { return flip_.get(); }

 private:
  std::unique_ptr<HOMItemPageTurn> flip_;
};

}  // namespace hom
