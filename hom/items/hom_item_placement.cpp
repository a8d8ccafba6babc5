/*
 * Runs a placement once: Init settles the target text, then the first Update calls the subclass's
 * Apply and marks the item deleted, so Apply gets a single try even when FindTarget finds nothing.
 */
#include "hom/items/hom_item_placement.h"

#include "core/log.h"
#include "hom/rooms/hom_room.h"

namespace hom {

void HOMItemPlacement::Init(const std::string& name, const std::string& image, int x, int y, int width, int height,
                            int layer, const std::string& params) {
  SetSavesState(false);
  SetRestoresState(false);
  targetText_ = !params.empty() ? params : !image.empty() ? image : name;
  HOMItem::Init(name, image, x, y, width, height, layer, params);
}

void HOMItemPlacement::Update(float /*dt*/) {
  if (IsDeleted()) return;
  Apply();
  SetDeleted(true);
}

HOMItem* HOMItemPlacement::FindTarget(const std::string& name) const {
  HOMItem* found = room_ ? room_->FindItem(name, NeighbourSearch::kThisRoom) : nullptr;
  if (!found) LOG_BADDATA("Could not apply axis to nonexistant item '" << name << "' !!");
  return found;
}

Vec2 HOMItemPlacement::FollowTarget(const Vec2& point, const HOMItem& target) const {
  // A target laid out at (100, 50) and now at (130, 50) turns the point (110, 60) into (140, 60).
  return point + (target.GetPosition(Placement::kAbsolute) - target.GetHomePosition());
}

}  // namespace hom
