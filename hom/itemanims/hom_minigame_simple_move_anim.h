#pragma once

#include <memory>
#include <vector>

#include "core/math_counter.h"
#include "core/notify_event.h"
#include "core/vec.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/scene_refs.h"

namespace hom {

// One straight glide of an item: it lasts its length times kItemAnimSecondsPerUnit.
struct HOMItemMoveEntry {
  ItemRef item;
  Vec2 start;
  Vec2 target;
  math::Counter timer;
};

// "simple_move": glides items in straight lines at 0.7 units a second and tells the arrival
// event (item event 0) of every item that reached its target. While the game has not yet turned
// animated moves on, a move places the item at once. Busy while any glide runs. Main thread only.
class HOMMinigameSimpleMoveAnim : public HOMMinigameItemAnim {
 public:
  explicit HOMMinigameSimpleMoveAnim(HOMMinigameBase* minigame);
  ~HOMMinigameSimpleMoveAnim() override;

  void Setup() override {}
  void Clear() override {}
  bool IsBusy() override { return !entries_.empty(); }
  bool IsItemBusy(HOMItem* item, int mode) override;
  // Advances the glides, last started first; a glide that ran out leaves its item at the target.
  void Update(float dt) override;
  // Re-aims the item's glide from where the item stands now, else starts one; false for a null
  // item.
  bool MoveItem(HOMItem* item, Vec2 target, HOMItem* other, HOMLayoutWaypoint* waypoint) override;
  // Starts a glide for each item given, next to any the item already has; always true.
  bool MoveItemPair(HOMItem* item1, HOMItem* item2, int a, int b, const Vec2& target1, const Vec2& target2, int c,
                    int d) override;
  // Drops the item's glide where the item stands; false, so the game still hides the item.
  bool HideItemAt(HOMItem* item, const Vec2* position) override;
  num::NotifyEvent<HOMItem>* GetItemEvent(int kind) override { return kind == 0 ? &arrived_ : nullptr; }

 private:
  void AddEntry(HOMItem& item, const Vec2& target);
  HOMItemMoveEntry* FindEntry(const HOMItem* item);

  std::vector<std::unique_ptr<HOMItemMoveEntry>> entries_;
  num::NotifyEvent<HOMItem> arrived_;
};

// Registers "simple_move", keeping a kind already registered under it.
void RegisterSimpleMoveItemAnim(HOMMinigameItemAnimFactory& factory);

}  // namespace hom
