#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/notify_event.h"
#include "core/weak_ref.h"
#include "core/vec.h"
#include "core/weak_ref.h"
#include "hom/items/hom_inventory_entry.h"
#include "hom/items/hom_inventory_slot.h"
#include "ui/widget_ref.h"

namespace ui {
class UIWidget;
}
namespace util {
class AbstractFile;
}
namespace vfs {
class FileData;
}

namespace hom {

struct ItemInfo;

// The items the player carries, by item-table name, with a count per item, and the row of slots
// on the HUD that shows them a page at a time. Every profile mode has one (made by the system
// options' CreateInventory and put in place by the profile data); a process-wide default serves
// while none is. Entries keep the order of their first addition and stay at count 0.
// Main thread only.
class HOMInventory {
 public:
  // The record inside the profile chunk: tag, entry count, then fixed-size entries (name field,
  // count, uses, reserved-slot flag).
  static constexpr uint32_t kRecordTag = 0x494E5601;
  static constexpr uint32_t kNameFieldSize = 250;
  // The name written for an entry without an item record.
  static constexpr const char* kUnknownItemName = "_UNKNOWN_ITEM";
  // The slot-widget count not taken yet.
  static constexpr int kUncountedSlots = 9999;
  // The autosave level from which each removal saves the game.
  static constexpr int kInventoryAutosaveLevel = 4;

  using INVENTORY_ENTRY = InventoryEntry;

  enum class Arrival { kFlying, kArrived };
  enum class Units { kOne, kAll };
  enum class Reuse { kCounted, kForced };
  enum class PendingChange { kDepart, kArrive };
  enum class UnitCheck { kAny, kAtLeastOne };
  enum class CompleteCheck { kAny, kComplete };
  enum class SlotDisposal { kKeep, kDestroy };
  enum class RefreshNotify { kSilent, kNotify };
  enum class RefreshTiming { kDeferred, kNow };

  HOMInventory();
  // Clear (destroying the slots); the page arrows forget their handlers; a current inventory
  // stops being current.
  virtual ~HOMInventory();
  HOMInventory(const HOMInventory&) = delete;
  HOMInventory& operator=(const HOMInventory&) = delete;

  // The current profile mode's inventory, else the process-wide default.
  static HOMInventory& Instance();
  // The profile data puts the current mode's inventory in place (not owned); null leaves the
  // default.
  static void SetCurrent(HOMInventory* inventory);
  // Back to the start: no current inventory, an empty default one, unlocked, contents shown,
  // slot widgets uncounted.
  static void ResetProcessState();

  // Builds the slots from the panel: slotCount of them, or as many as CountSlotWidgets finds for
  // 0; finds the page arrows and makes their left-button release page.
  virtual void Setup(ui::UIWidget* panel, int slotCount);
  // Deletes every entry; the slots are destroyed or emptied.
  virtual void Clear(SlotDisposal slots);
  virtual void OnCustomEvent(int /*a*/, int /*b*/) {}
  // Catches up a deferred refresh.
  virtual void Update(float deltaTime);
  // The entry of the first slot whose available icon is hit; null otherwise.
  virtual INVENTORY_ENTRY* PickEntry(Vec2 point);
  // Adds amount units (one call may pass MaxQuantity; the next is refused). Flying units stay
  // pending until AdjustPending. False while locked, when the entry is full or the item table
  // lacks the name (both logged).
  virtual bool Add(const std::string& name, Arrival arrival, int amount);
  virtual bool GetItemSlotPosition(Vec2& position, const ItemInfo* item, IconAnchor anchor, Vec2* size);
  virtual bool GetEntrySlotPosition(Vec2& position, const INVENTORY_ENTRY* entry, IconAnchor anchor, Vec2* size);
  virtual ui::UIWidget* GetEntrySlotWidget(const INVENTORY_ENTRY* entry);
  // Whether the refresh may put an entry of the item into the slot.
  virtual bool CanShowInSlot(const ItemInfo* /*item*/, HOMInventorySlot& /*slot*/, int /*index*/) { return true; }
  virtual bool IsShown(const INVENTORY_ENTRY* entry) const { return entry && entry->count > 0; }
  virtual void PageBack();
  virtual void PageForward();
  // Brings the item's entry onto the visible page.
  virtual void ScrollToItem(const std::string& name);
  // Deferred only marks the slots dirty.
  virtual void Refresh(RefreshNotify notify, RefreshTiming timing);
  // Undoes the tentative removals first; false as soon as a write fails.
  virtual bool Save(util::AbstractFile& writer);
  // False for a short or foreign record (a foreign one leaves the entries alone); names the item
  // table lacks are dropped. The slots are not refreshed.
  virtual bool Load(vfs::FileData& reader);
  virtual void OnEntryAdded(INVENTORY_ENTRY* /*entry*/) {}
  virtual void OnEntryRemoved(INVENTORY_ENTRY* /*entry*/) {}
  virtual void OnBeforeAssignSlots() {}
  virtual void OnAfterAssignSlots() {}
  // Below 0 back, above 0 forward; 0 never.
  virtual bool CanPage(int direction) const;
  virtual void ShowArrow(ui::UIWidget* widget, bool visible);

  // Case-insensitive; entries without an item are skipped.
  INVENTORY_ENTRY* FindEntry(const std::string& name) const;
  INVENTORY_ENTRY* GetEntry(int index) const;
  int GetEntryCount() const { return static_cast<int>(entries_.size()); }
  // Count at or above MaxQuantity (an Add may overshoot it) with nothing pending.
  bool IsEntryComplete(int index) const;
  bool HasItem(const std::string& name, UnitCheck units, CompleteCheck complete) const;
  // 0 without an entry.
  int GetCount(const std::string& name) const;
  // False while locked; true for an item not held yet.
  bool CanAdd(const std::string& name) const;
  // Puts the unit on the cursor back; false without an entry.
  bool ReleaseHeld(const std::string& name);
  void AdjustPending(const std::string& name, PendingChange change, Units units);
  // True once the item has no unit left; false while units remain, while a reusable item still
  // has uses, while locked or without an entry. A pending tentative removal is confirmed instead.
  bool Remove(const std::string& name, Units units, Reuse reuse);
  // Remove, remembering what changed until a later Remove confirms it or
  // RestoreTentativeRemovals undoes it.
  bool RemoveTentatively(const std::string& name, Units units);
  void RestoreTentativeRemovals();
  void SetContentsShown(bool shown);
  static bool AreContentsShown() { return contentsShown_; }
  static void SetLocked(bool locked) { locked_ = locked; }
  static bool IsLocked() { return locked_; }
  // Slot widgets "inv_slot1", "inv_slot2" … up to the first missing number; taken once per
  // process. A null panel is a programming error: logged, 0.
  static int CountSlotWidgets(ui::UIWidget* panel);

  int GetSlotCount() const { return slotCount_; }
  HOMInventorySlot* GetSlot(int index) const;
  int GetPageOffset() const { return pageOffset_; }
  bool IsDirty() const { return dirty_; }
  ui::UIWidget* GetLeftArrow() const { return leftArrow_; }
  ui::UIWidget* GetRightArrow() const { return rightArrow_; }

  // Each event's sender is the item's record.
  num::NotifyEvent<const ItemInfo> itemAdded;
  num::NotifyEvent<const ItemInfo> itemRemoved;
  // Raised by a notifying refresh for each shown item.
  num::NotifyEvent<const ItemInfo> itemShown;
  // Raised by the item combinations.
  num::NotifyEvent<const ItemInfo> itemCombinedCorrectly;
  num::NotifyEvent<const ItemInfo> itemCombinedWrongly;

 private:
  // Listeners that outlive an inventory (a profile reset mid-game replaces the inventories) hold
  // it weakly.
  friend num::WeakLife* LifeOf(HOMInventory* inventory);

  void DestroySlots();
  void FindArrow(ui::WeakRef<ui::UIWidget>& arrow, ui::UIWidget* panel, const std::string& name, void (HOMInventory::*page)());
  void ForgetArrows();
  void AssignReservedSlots();
  void AssignPagedSlots();
  // Slots other than the reserved ones.
  int PagedSlotCount() const;
  bool IsReservedName(const std::string& name) const;
  HOMInventorySlot* FindSlotShowing(const INVENTORY_ENTRY* entry) const;

  int slotCount_ = 0;
  std::unique_ptr<HOMInventorySlot[]> slots_;
  std::vector<HOMInventorySlot*> reservedSlots_;
  std::vector<std::unique_ptr<INVENTORY_ENTRY>> entries_;
  std::vector<INVENTORY_ENTRY*> pagedEntries_;
  std::vector<INVENTORY_ENTRY*> reservedEntries_;
  int pageOffset_ = 0;
  ui::WeakRef<ui::UIWidget> leftArrow_;
  ui::WeakRef<ui::UIWidget> rightArrow_;
  bool dirty_ = false;

  inline static bool locked_ = false;
  inline static bool contentsShown_ = true;
  inline static int slotWidgetCount_ = kUncountedSlots;
  inline static HOMInventory* current_ = nullptr;
  num::WeakAnchor anchor_;
};

}  // namespace hom
