#pragma once

#include <string>

#include "hom/items/hom_item_state_logic.h"

namespace hom {

class HOMItem;
class HOMRoom;
struct CombinationInfo;
struct ItemInfo;

// How a combination request behaves: a quiet wrong use gives no feedback, a wrong use without
// message shows no text, and a test only answers whether the items would combine.
enum CombineFlags : int {
  kCombineQuiet = 1,
  kCombineNoMessage = 2,
  kCombineTestOnly = 4,
};

// Using one item on another: the room turns a held inventory item used on a scene item, a held
// item used on an inventory slot, and a dragged scene item dropped on another into one call here.
// The pair is looked up in the combinations table ("ItemA_ItemB", else the reverse unless it is
// "OneWay"); a right use plays its sounds and events, gives its result (flown to the inventory
// with "go_inv", added directly when no flight starts, or kept on the cursor), its effect,
// journal entry, deletions and actions; a wrong use plays its sound and events, shows a message
// and runs its wrong-use actions. Each entry point answers true for a carried-out (in test mode,
// a possible) combination and false, silently, when a record, the inventory entry of an
// inventory item or the save store is missing. Main thread only.
//
// One object is one request; the entry points build it and run it.
class HOMItemCombination {
 public:
  // Scene item on scene item; false when either is missing or disables combinations.
  static bool CombineItems(HOMItem* itemA, HOMItem* itemB, HOMRoom* room, int flags);
  // Inventory item (record only) on a scene item; false when either is missing or the scene item
  // disables combinations.
  static bool CombineItemInfoWithItem(const ItemInfo* infoA, HOMItem* itemB, HOMRoom* room, int flags);
  // Two inventory items; the owner (the room, not owned) may be null, and then no result flight
  // starts, no message shows and the actions do not run.
  static bool CombineItemInfos(const ItemInfo* infoA, const ItemInfo* infoB, HOMRoom* owner, int flags);

 private:
  HOMItemCombination(HOMRoom* room, HOMItem* itemA, const ItemInfo* infoA, HOMItem* itemB, const ItemInfo* infoB,
                     int flags);
  bool Run();
  // Both items are held or in the scene, and the save store exists.
  bool CanRun() const;
  // Finds the record and decides whether the use is right.
  bool IsRightUse();
  bool RightUse();
  bool WrongUse();
  // The carried item goes back to its slot after a wrong use, not after a right one.
  bool End(bool result);
  // Exactly one side is a scene item: that one; otherwise null.
  HOMItem* LoneSceneItem() const;
  void NotifyEvents(bool right);
  void GiveResult();
  void PlayEffect();
  void AddJournalEntry();
  void Delete(const std::string& name);
  void DeleteSceneItem(HOMItem& item);
  void DeleteInventoryItem(const ItemInfo& info);
  void RunRightActions();
  void ShowWrongMessage();
  void RunWrongActions(const std::string& actions);
  // The carried item, as an inventory item on one side of the pair, still has uses left.
  bool CarriedItemHasUsesLeft() const;

  // Plain: held only for the call of the entry point that builds the request (deleting a scene
  // item here only flags it).
  HOMRoom* room_;
  HOMItem* itemA_;
  const ItemInfo* infoA_;
  HOMItem* itemB_;
  const ItemInfo* infoB_;
  int flags_;
  const CombinationInfo* combination_ = nullptr;
  bool deletedA_ = false;
  bool deletedB_ = false;
  // The record's prerequisite did not hold.
  bool requisiteFailed_ = false;
  // The carried item is still to be dropped at the end.
  bool releaseCarried_ = true;
};

// The room's logic for held and dropped items: a carried item used on a scene item and a dragged
// item let go on another are combinations. A click that may pass through to the item tries the
// combination quietly. The system options install it in their first phase. Main thread only.
class HOMCombinationLogic : public HOMItemStateLogic {
 public:
  bool ApplyHeldItem(const ItemInfo* held, HOMItem* item, HOMRoom& room, ClickThrough through) override;
  bool Drop(HOMItem* dropped, HOMItem* target, HOMRoom& room, DropMode mode) override;
};

}  // namespace hom
