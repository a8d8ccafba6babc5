/*
 * Leaves the animation to one HOMItemPageTurn, which OnStart makes from the two parameters; Update
 * ends the effect once the turn has ended.
 */
#include "hom/effects/hom_room_page_flip.h"

#include <string>
#include <vector>

#include "core/string_utils.h"
#include "hom/rooms/hom_room.h"

namespace hom {

void HOMRoomPageFlip::OnStart() {
  const std::vector<std::string> parts = Tokenize(GetParams(), ",;:|", true);
  // The count is tested first, so both parts are read only when they exist; parts after the second
  // are ignored.
  HOMItem* item = parts.size() >= 2 && GetRoom() ? GetRoom()->FindItem(parts[0], NeighbourSearch::kThisRoom) : nullptr;
  if (!item || parts[1].empty()) {
    SetFinished();
    return;
  }
  flip_ = std::make_unique<HOMItemPageTurn>(item, parts[1], HOMItemPageTurn::kSeconds,
                                            vfx::VFXBook::Turn::kReverse);
}

void HOMRoomPageFlip::Update(float seconds) {
  flip_->Update(seconds);
  if (flip_->HasEnded()) SetFinished();
}

void HOMRoomPageFlip::Render(const Vec2& origin, float scale) { flip_->Render(origin, scale); }

}  // namespace hom
