#pragma once

#include <string>

#include "core/vec.h"
#include "hom/items/hom_inventory_entry.h"
#include "ui/widget_ref.h"

namespace ui {
class UIWidget;
}

namespace hom {

class HOMInventory;

// Where a slot's position is taken.
enum class IconAnchor { kTopLeft, kCentre };
// Which slots a hit test accepts.
enum class SlotHitFilter { kAny, kAvailable };

// One slot of the inventory panel: its slot, quantity and icon widgets (any may be missing; each
// use of a missing one is skipped) and the entry it shows. The system options' CreateSlotArray
// makes an inventory's slots as one array, which the inventory owns. Main thread only.
class HOMInventorySlot {
 public:
  HOMInventorySlot() = default;
  virtual ~HOMInventorySlot() = default;
  HOMInventorySlot(const HOMInventorySlot&) = delete;
  HOMInventorySlot& operator=(const HOMInventorySlot&) = delete;

  // Finds the widgets of slot number index + 1 in the panel by the system options' names.
  virtual void Setup(ui::UIWidget* panel, int index);
  // Forgets the entry; the widgets keep what they show.
  virtual void Reset() { entry_ = nullptr; }
  // The slot widget's position (its centre with kCentre) and size; false without a slot widget.
  virtual bool GetIconPosition(Vec2& position, IconAnchor anchor, Vec2* size);
  // Shows the entry (null empties the slot): icon, quantity and cursor.
  virtual void SetEntry(const InventoryEntry* entry);
  // The icon widget's hit; with kAvailable, never for an empty slot or one whose entry is held
  // or has units pending.
  virtual bool HitTest(Vec2 point, SlotHitFilter filter);
  virtual bool OwnsWidget(const ui::UIWidget* widget) const;

  // Sets the icon into the widget: a video widget plays a video item's icon, a biped widget a
  // biped item's animation, any other widget (or item) shows it as its still image.
  void SetIcon(ui::UIWidget* widget, const std::string& name);

  void SetOwner(HOMInventory* owner) { owner_ = owner; }
  HOMInventory* GetOwner() const { return owner_; }
  const InventoryEntry* GetEntry() const { return entry_; }
  // A slot with a reserved name shows only that item and takes no part in paging.
  const std::string& GetReservedName() const { return reservedName_; }
  void SetReservedName(const std::string& name) { reservedName_ = name; }
  ui::UIWidget* GetSlotWidget() const { return slotWidget_; }
  ui::UIWidget* GetQuantityWidget() const { return quantityWidget_; }
  ui::UIWidget* GetIconWidget() const { return iconWidget_; }

 private:
  // Units of the entry not on the cursor and not flying.
  static int ShownUnits(const InventoryEntry& entry);
  void ShowEntry(const InventoryEntry& entry, int shown);
  void ShowEmpty();
  // A text shows the widget; an empty one hides it in an indexed inventory.
  void SetQuantity(const std::string& text);

  HOMInventory* owner_ = nullptr;
  const InventoryEntry* entry_ = nullptr;
  ui::WeakRef<ui::UIWidget> slotWidget_;
  ui::WeakRef<ui::UIWidget> quantityWidget_;
  ui::WeakRef<ui::UIWidget> iconWidget_;
  std::string reservedName_;
};

}  // namespace hom
