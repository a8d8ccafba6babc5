#pragma once

#include <string>

#include "hom/items/hom_item.h"

namespace hom {

// The frame of the placement kinds: items a room layout uses once to place other items of the
// room from their own laid-out rectangle. They neither save nor restore their state, draw
// nothing, are never hit and do not widen the room's bounds; their first update applies them
// and deletes them. Main thread only.
class HOMItemPlacement : public HOMItem {
 public:
  using HOMItem::HOMItem;

  // The targets are the params, else the image, else the name.
  void Init(const std::string& name, const std::string& image, int x, int y, int width, int height, int layer,
            const std::string& params) override;
  // Applies once, then marks the item deleted; the common item update never runs.
  void Update(float dt) override;
  void Draw(const Vec2& /*position*/, const Vec2& /*offset*/, float /*zoom*/) override {}
  bool HitTest(const Vec2& /*point*/) override { return false; }
  void SetImage(const std::string& /*name*/) override {}
  bool ContributesToBounds() override { return false; }
  bool UsesItemShape() override { return false; }

 protected:
  const std::string& GetTargetText() const { return targetText_; }
  // The room's item of that name; a missing one is logged.
  HOMItem* FindTarget(const std::string& name) const;
  // Where a point laid out on this item's home lies now that the target may have moved from its
  // own home.
  Vec2 FollowTarget(const Vec2& point, const HOMItem& target) const;

 private:
  std::string targetText_;
};

}  // namespace hom
