/*
 * Shows one inventory entry in three widgets of the HUD panel. Setup finds the widgets by number.
 * SetEntry then stores the entry, counts the units that may be seen and goes to ShowEntry or
 * ShowEmpty, which fill the widgets through SetQuantity and SetIcon. SetIcon takes the icon's kind
 * from the stored entry, so the entry has to be stored before either of them runs.
 */
#include "hom/items/hom_inventory_slot.h"

#include <algorithm>

#include "core/hash_name.h"
#include "core/string_utils.h"
#include "hom/data/item_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_inventory.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_videowidget.h"
#include "vfx/ui_bipedwidget.h"

namespace hom {
namespace {

// The inventory cursor kinds of the system options.
constexpr int kCursorOk = 0;
constexpr int kCursorNo = 1;

bool SameSlotName(const std::string& a, const std::string& b) { return HashName(a, true) == HashName(b, true); }

// Such an item is gathered in parts: with MaxQuantity 3 it stays incomplete, and gets the "no"
// cursor, until 3 units show.
bool IsMultiPartSlotItem(const ItemInfo& item) { return !item.IsMultiItem && item.MaxQuantity > 1; }

// The format has to hold one integer placeholder, since the number is the sole argument.
ui::UIWidget* FindNumbered(ui::UIWidget* panel, const std::string& format, int number) {
  return panel->FindWidget(FormatString(format.c_str(), number));
}

bool UsesIndexedInventory() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  return options && options->UsesIndexedInventory();
}

}  // namespace

void HOMInventorySlot::Setup(ui::UIWidget* panel, int index) {
  HOMSysOpt* options = HOMSysOpt::Instance();
  // Leaving early keeps the widget references as they were; the other methods skip missing
  // widgets.
  if (!panel || !options) return;
  const int number = index + 1;
  slotWidget_ = FindNumbered(panel, options->GetInvSlotName(), number);
  quantityWidget_ = FindNumbered(panel, options->GetInvSlotQuantityName(), number);
  iconWidget_ = FindNumbered(panel, options->GetInvSlotIconName(), number);
}

bool HOMInventorySlot::GetIconPosition(Vec2& position, IconAnchor anchor, Vec2* size) {
  ui::UIWidget* widget = slotWidget_;
  if (!widget) return false;
  position = widget->GetAbsolutePos();
  // The absolute position is the top left corner: (0.2, 0.8) with size (0.1, 0.1) gives the centre
  // (0.25, 0.85).
  if (anchor == IconAnchor::kCentre) position += widget->GetSize() * 0.5f;
  if (size) *size = widget->GetSize();
  return true;
}

int HOMInventorySlot::ShownUnits(const InventoryEntry& entry) {
  int shown = entry.count;
  // A held item with IsMultiItem loses one unit, any other loses them all. Count 5, held, 2
  // pending: 5 - 1 - 2 = 2 with IsMultiItem, 0 without. The result can fall below 0, which
  // SetEntry treats as empty.
  if (entry.held) shown = entry.item && entry.item->IsMultiItem ? entry.count - 1 : 0;
  if (entry.pending > 0 && shown > 0) shown -= entry.pending;
  return shown;
}

void HOMInventorySlot::SetEntry(const InventoryEntry* entry) {
  entry_ = entry;
  const int shown = entry ? ShownUnits(*entry) : 0;
  // A slot without an owner ignores the process-wide switch.
  const bool contentsShown = !owner_ || HOMInventory::AreContentsShown();
  // ShowEntry dereferences the item and the options without a test, so both are checked here.
  if (entry && entry->item && shown > 0 && contentsShown && HOMSysOpt::Instance()) {
    ShowEntry(*entry, shown);
  } else {
    ShowEmpty();
  }
}

void HOMInventorySlot::ShowEntry(const InventoryEntry& entry, int shown) {
  HOMSysOpt& options = *HOMSysOpt::Instance();
  const ItemInfo& item = *entry.item;
  if (item.MaxQuantity > 1) {
    const auto form = item.IsMultiItem ? HOMSysOpt::CountForm::kAlone : HOMSysOpt::CountForm::kWithTotal;
    SetQuantity(options.FormatCount(shown, item.MaxQuantity, form));
  } else {
    SetQuantity(std::string());
  }
  // The indexed icon follows the full count, including units held or pending, while the text above
  // shows only the visible ones.
  const std::string icon = item.UseIndexedIcon ? options.GetIndexedIconName(item.Name, std::max(1, entry.count))
                                               : options.GetLargeIconName(item.Name);
  SetIcon(iconWidget_, icon);
  if (ui::UIWidget* slot = slotWidget_) {
    const bool incomplete = IsMultiPartSlotItem(item) && shown < item.MaxQuantity;
    slot->SetCursor(options.GetInventoryCursorName(&item, incomplete ? kCursorNo : kCursorOk));
  }
}

// Also reached with an entry stored but nothing to show, so SetIcon may still see that entry's
// item.
void HOMInventorySlot::ShowEmpty() {
  SetQuantity(std::string());
  SetIcon(iconWidget_, std::string());
  if (ui::UIWidget* slot = slotWidget_) slot->SetCursor(std::string());
}

void HOMInventorySlot::SetQuantity(const std::string& text) {
  ui::UIWidget* quantity = quantityWidget_;
  if (!quantity) return;
  quantity->SetText(text);
  if (!text.empty()) {
    quantity->SetVisible(true);
  } else if (UsesIndexedInventory()) {
    quantity->SetVisible(false);
  }
}

void HOMInventorySlot::SetIcon(ui::UIWidget* widget, const std::string& name) {
  if (!widget) return;
  const ItemInfo* item = entry_ ? entry_->item : nullptr;
  const ItemIconType kind = item ? item->IconType : ItemIconType::Image;
  const bool emptySlot = item == nullptr;
  if (widget->GetType() == ui::UIWidget::kKindVideo) {
    auto* video = static_cast<ui::UIVideoWidget*>(widget);
    if (emptySlot || kind == ItemIconType::Video) {
      // Comparing first keeps a video that is already set from being set again on each refresh.
      if (!SameSlotName(video->GetVideoName(0), name)) {
        video->SetLooping(true);
        video->SetAllVideos(name);
      }
      // Clears the still image that an earlier item of another kind may have left in the same
      // widget.
      widget->LoadStateImage(ui::UIWidget::kImageOff, std::string());
    } else {
      widget->LoadStateImage(ui::UIWidget::kImageOff, name);
      video->SetAllVideos(std::string());
    }
    return;
  }
  if (widget->GetType() == ui::UIWidget::kKindBiped) {
    auto* biped = static_cast<ui::UIBipedWidget*>(widget);
    if (emptySlot || kind == ItemIconType::Biped) {
      if (!SameSlotName(biped->GetInstance().GetAnimationName(), name)) biped->SetBiped(name);
      widget->LoadStateImage(ui::UIWidget::kImageOff, std::string());
    } else {
      widget->LoadStateImage(ui::UIWidget::kImageOff, name);
      biped->SetBiped(std::string());
    }
    return;
  }
  widget->LoadStateImage(ui::UIWidget::kImageOff, name);
}

bool HOMInventorySlot::HitTest(Vec2 point, SlotHitFilter filter) {
  ui::UIWidget* icon = iconWidget_;
  if (!icon) return false;
  // With kAny this test is skipped, so the icon of an empty slot can be hit too.
  if (filter == SlotHitFilter::kAvailable && (!entry_ || entry_->held || entry_->pending > 0)) return false;
  return icon->HitTest(point);
}

bool HOMInventorySlot::OwnsWidget(const ui::UIWidget* widget) const {
  // Without the null test a null argument would match a missing widget.
  return widget && (widget == slotWidget_ || widget == quantityWidget_ || widget == iconWidget_);
}

}  // namespace hom
