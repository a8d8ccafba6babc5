/*
 * Keeps the collected items as entries and shows them in the slots of a panel. An entry whose name
 * is reserved by a slot goes to that slot; the others fill the remaining slots through a window
 * that starts at pageOffset_ and moves one entry at a time. Changes are made to the entries first,
 * then Refresh rebuilds both lists and assigns the slots, either at once or at the next Update
 * through dirty_. Slots and lists hold bare pointers into entries_, so they must be emptied before
 * entries are destroyed. Save and Load share one fixed record layout.
 */
#include "hom/items/hom_inventory.h"

#include <algorithm>
#include <cstring>

#include "core/file_io.h"
#include "core/hash_name.h"
#include "core/log.h"
#include "core/vfs.h"
#include "hom/actions/hom_action_trigger_events.h"
#include "hom/data/item_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item.h"
#include "hom/save/hom_game_rms.h"
#include "hom/save/keyword_hooks.h"
#include "hom/save/save_fields.h"
#include "ui/ui_widget.h"

namespace hom {
namespace {

constexpr const char* kFullItemEvent = "invitem";

// Uses the same hash and flag as FindEntry, so that reserving a slot and looking up an entry agree
// on which names are equal.
bool SameName(const std::string& a, const std::string& b) { return HashName(a, true) == HashName(b, true); }

// The last piece of the item is in: checkpoints waiting for it may be reached.
void RaiseFullItemEvent(const std::string& itemName) {
  HOMActionTriggerEvents::Instance().Fire(kFullItemEvent, itemName, nullptr, nullptr, EventQueue::kWhenBusy);
}

// An item whose units only count together.
bool IsMultiPart(const ItemInfo& item) { return !item.IsMultiItem && item.MaxQuantity > 1; }

int HeldUnits(const InventoryEntry& entry) { return entry.held ? 1 : 0; }

template <typename T>
bool WriteScalar(util::AbstractFile& writer, T value) {
  return writer.Write(&value, sizeof(value));
}

// The order of name, count, uses and reserved flag is the one Load reads, so both must change
// together. The pending and held states are not written, and the chain stops at the first write
// that fails.
bool WriteEntry(util::AbstractFile& writer, const InventoryEntry& entry) {
  const std::string name = entry.item ? entry.item->Name : HOMInventory::kUnknownItemName;
  return save_fields::WriteField(writer, name, HOMInventory::kNameFieldSize, "Inventory item name") &&
         WriteScalar<int32_t>(writer, entry.count) &&
         WriteScalar<int32_t>(writer, entry.uses) && WriteScalar<uint32_t>(writer, entry.hasReservedSlot ? 1 : 0);
}

// Built on first use; it stands in whenever no inventory has been made current, so Instance always
// has an object to return.
HOMInventory& DefaultInventory() {
  static HOMInventory inventory;
  return inventory;
}

}  // namespace

HOMInventory::HOMInventory() = default;

HOMInventory::~HOMInventory() {
  anchor_.Sever();
  // Without this, Instance would go on returning the destroyed object.
  if (current_ == this) current_ = nullptr;
  Clear(SlotDisposal::kDestroy);
  ForgetArrows();
}

HOMInventory& HOMInventory::Instance() { return current_ ? *current_ : DefaultInventory(); }

void HOMInventory::SetCurrent(HOMInventory* inventory) { current_ = inventory; }

void HOMInventory::ResetProcessState() {
  current_ = nullptr;
  DefaultInventory().Clear(SlotDisposal::kDestroy);
  locked_ = false;
  contentsShown_ = true;
  slotWidgetCount_ = kUncountedSlots;
}

// reservedSlots_ points into the slot array, so the two are dropped together.
void HOMInventory::DestroySlots() {
  slots_.reset();
  slotCount_ = 0;
  reservedSlots_.clear();
}

// Rebuilds the slots for a panel and keeps the entries. A slotCount of 0 means that the panel's
// widgets are counted. Without a panel, options or a positive count the inventory is left with no
// slots, which the loops over slotCount_ accept.
void HOMInventory::Setup(ui::UIWidget* panel, int slotCount) {
  DestroySlots();
  ForgetArrows();
  HOMSysOpt* options = HOMSysOpt::Instance();
  if (!panel || !options) return;
  if (slotCount == 0) slotCount = CountSlotWidgets(panel);
  if (slotCount <= 0) return;
  slots_ = options->CreateSlotArray(slotCount);
  if (!slots_) return;
  slotCount_ = slotCount;
  for (int i = 0; i < slotCount_; ++i) {
    HOMInventorySlot& slot = slots_[i];
    // The owner is set first, so it is known to the slot while that sets itself up.
    slot.SetOwner(this);
    slot.Setup(panel, i);
    if (!slot.GetReservedName().empty()) reservedSlots_.push_back(&slot);
  }
  FindArrow(leftArrow_, panel, options->GetInvLeftArrowName(), &HOMInventory::PageBack);
  FindArrow(rightArrow_, panel, options->GetInvRightArrowName(), &HOMInventory::PageForward);
  Refresh(RefreshNotify::kSilent, RefreshTiming::kNow);
}

void HOMInventory::FindArrow(ui::WeakRef<ui::UIWidget>& arrow, ui::UIWidget* panel, const std::string& name,
                             void (HOMInventory::*page)()) {
  arrow = panel->FindWidget(name);
  if (ui::UIWidget* widget = arrow) {
    // The callback captures this inventory, so it must not outlive it: ForgetArrows takes it off
    // again before a new Setup and in the destructor.
    widget->SetEventCallback(ui::UIWidget::kEventLmbRelease, [this, page](int, ui::UIWidget*) { (this->*page)(); });
  }
}

void HOMInventory::ForgetArrows() {
  for (ui::WeakRef<ui::UIWidget>* arrow : {&leftArrow_, &rightArrow_}) {
    // The weak reference is null when the widget has already gone, and then there is no callback
    // left to take off.
    if (ui::UIWidget* widget = *arrow) widget->SetEventCallback(ui::UIWidget::kEventLmbRelease, nullptr);
    *arrow = nullptr;
  }
}

void HOMInventory::Clear(SlotDisposal slots) {
  // The slots and the page lists point into the entries.
  pagedEntries_.clear();
  reservedEntries_.clear();
  if (slots == SlotDisposal::kDestroy) {
    DestroySlots();
  } else {
    // Each slot lets go of its entry here, before the entries are destroyed below.
    for (int i = 0; i < slotCount_; ++i) slots_[i].Reset();
    reservedSlots_.clear();
  }
  entries_.clear();
}

void HOMInventory::Update(float /*deltaTime*/) {
  if (dirty_) Refresh(RefreshNotify::kSilent, RefreshTiming::kNow);
}

// The first slot hit decides, so the answer is null both when no slot is hit and when that slot is
// empty. The cast undoes the const of the slot's accessor; the entries belong to this inventory
// and are mutable.
HOMInventory::INVENTORY_ENTRY* HOMInventory::PickEntry(Vec2 point) {
  for (int i = 0; i < slotCount_; ++i) {
    if (slots_[i].HitTest(point, SlotHitFilter::kAvailable)) return const_cast<INVENTORY_ENTRY*>(slots_[i].GetEntry());
  }
  return nullptr;
}

bool HOMInventory::Add(const std::string& name, Arrival arrival, int amount) {
  if (locked_) return false;
  INVENTORY_ENTRY* entry = FindEntry(name);
  if (entry) {
    if (entry->count >= entry->item->MaxQuantity) {
      LOG_ERROR("Unable to add new Item " << name << ". Already full!");
      return false;
    }
    // The limit is checked before the addition, not after it: with MaxQuantity 5 and a count of 4,
    // an amount of 3 gives 7. Tests for a full item therefore compare with >=.
    entry->count += amount;
    // One flight is counted per call whatever the amount, and pending never rises above the units
    // not held: with a count of 3 and one unit held it stops at 2.
    if (arrival == Arrival::kFlying && entry->pending < entry->count - HeldUnits(*entry)) ++entry->pending;
    if (entry->count >= entry->item->MaxQuantity) RaiseFullItemEvent(entry->item->Name);
  } else {
    const ItemInfo* item = HOMItem::GetItemTable().Find(name);
    if (!item) {
      LOG_ERROR("Unable to add new Item " << name << ". Does not exist in data!");
      return false;
    }
    // Entries are allocated one by one, so pointers held by slots and lists stay valid when
    // entries_ grows.
    auto added = std::make_unique<INVENTORY_ENTRY>();
    added->item = item;
    added->count = amount;
    if (arrival == Arrival::kFlying && added->count > 0) added->pending = 1;
    added->hasReservedSlot = IsReservedName(item->Name);
    entry = added.get();
    entries_.push_back(std::move(added));
    if (entry->count >= item->MaxQuantity) RaiseFullItemEvent(item->Name);
  }
  OnEntryAdded(entry);
  // Must come before ScrollToItem, which searches the paged list that this call rebuilds.
  // Listeners of itemAdded also find the slots already assigned.
  Refresh(RefreshNotify::kSilent, RefreshTiming::kNow);
  itemAdded.Notify(entry->item);
  ScrollToItem(name);
  return true;
}

bool HOMInventory::IsReservedName(const std::string& name) const {
  return std::any_of(reservedSlots_.begin(), reservedSlots_.end(),
                     [&name](const HOMInventorySlot* slot) { return SameName(slot->GetReservedName(), name); });
}

HOMInventorySlot* HOMInventory::GetSlot(int index) const {
  return index >= 0 && index < slotCount_ ? &slots_[index] : nullptr;
}

HOMInventorySlot* HOMInventory::FindSlotShowing(const INVENTORY_ENTRY* entry) const {
  for (int i = 0; i < slotCount_; ++i) {
    // The null check matters because an empty slot also answers null and would otherwise match a
    // null entry.
    if (entry && slots_[i].GetEntry() == entry) return &slots_[i];
  }
  return nullptr;
}

bool HOMInventory::GetItemSlotPosition(Vec2& position, const ItemInfo* item, IconAnchor anchor, Vec2* size) {
  for (int i = 0; i < slotCount_; ++i) {
    const INVENTORY_ENTRY* shown = slots_[i].GetEntry();
    if (shown && shown->item == item) return slots_[i].GetIconPosition(position, anchor, size);
  }
  return false;
}

bool HOMInventory::GetEntrySlotPosition(Vec2& position, const INVENTORY_ENTRY* entry, IconAnchor anchor, Vec2* size) {
  HOMInventorySlot* slot = FindSlotShowing(entry);
  return slot && slot->GetIconPosition(position, anchor, size);
}

ui::UIWidget* HOMInventory::GetEntrySlotWidget(const INVENTORY_ENTRY* entry) {
  HOMInventorySlot* slot = FindSlotShowing(entry);
  return slot ? slot->GetSlotWidget() : nullptr;
}

// The slots left for paging: 8 slots of which 2 are reserved leave 6.
int HOMInventory::PagedSlotCount() const { return slotCount_ - static_cast<int>(reservedSlots_.size()); }

bool HOMInventory::CanPage(int direction) const {
  if (direction < 0) return pageOffset_ > 0;
  if (direction == 0) return false;
  // True while an entry lies beyond the window: with 6 paged slots, offset 2 and 9 entries, 8 < 9
  // allows one more step, after which 9 < 9 is false. The cast relies on pageOffset_ not being
  // negative, which Refresh ensures.
  return static_cast<unsigned>(PagedSlotCount() + pageOffset_) < pagedEntries_.size();
}

void HOMInventory::PageBack() {
  if (pageOffset_ <= 0) return;
  --pageOffset_;
  Refresh(RefreshNotify::kNotify, RefreshTiming::kNow);
}

void HOMInventory::PageForward() {
  if (!CanPage(1)) return;
  ++pageOffset_;
  Refresh(RefreshNotify::kNotify, RefreshTiming::kNow);
}

void HOMInventory::ScrollToItem(const std::string& name) {
  const auto found = std::find_if(pagedEntries_.begin(), pagedEntries_.end(),
                                  [&name](const INVENTORY_ENTRY* entry) { return entry->item->Name == name; });
  if (found == pagedEntries_.end()) return;
  const int index = static_cast<int>(found - pagedEntries_.begin());
  // The smallest offset that still shows the entry, in the last paged slot. For index 9 and 6
  // slots it is 4, so offset 0 moves to 4, while an offset already between 4 and 9 stays as it is.
  const int lowest = index + 1 - PagedSlotCount();
  if (pageOffset_ < lowest) pageOffset_ = lowest;
  // An entry before the window becomes its first one. This runs second, so that with no paged
  // slots, where lowest is index + 1, the offset still ends at the index.
  if (pageOffset_ > index) pageOffset_ = index;
  Refresh(RefreshNotify::kNotify, RefreshTiming::kNow);
}

// Rebuilds the lists from entries_ and assigns every slot anew. A deferred call only sets the
// flag, and its notify argument is lost because Update refreshes silently.
void HOMInventory::Refresh(RefreshNotify notify, RefreshTiming timing) {
  if (timing == RefreshTiming::kDeferred) {
    dirty_ = true;
    return;
  }
  dirty_ = false;
  pagedEntries_.clear();
  reservedEntries_.clear();
  for (const auto& entry : entries_) {
    if (!IsShown(entry.get())) continue;
    (entry->hasReservedSlot ? reservedEntries_ : pagedEntries_).push_back(entry.get());
  }
  // Runs between the rebuilding of the lists and the clamping of the offset, so the clamp sees the
  // lists as this call leaves them.
  OnBeforeAssignSlots();
  // The last page stays full while there are entries enough to fill it.
  if (static_cast<unsigned>(PagedSlotCount() + pageOffset_) >= pagedEntries_.size()) {
    // With 6 slots, 9 entries and offset 5, 11 >= 9 pulls the offset back to 3. With only 4
    // entries the result is -2, which the max below turns into 0; a negative offset would become a
    // huge index in AssignPagedSlots.
    pageOffset_ = static_cast<int>(pagedEntries_.size()) - PagedSlotCount();
  }
  pageOffset_ = std::max(pageOffset_, 0);
  AssignReservedSlots();
  AssignPagedSlots();
  OnAfterAssignSlots();
  // The arrows come after the clamp because CanPage reads the final offset.
  if (leftArrow_) ShowArrow(leftArrow_, contentsShown_ && CanPage(-1));
  if (rightArrow_) ShowArrow(rightArrow_, contentsShown_ && CanPage(1));
  if (notify == RefreshNotify::kNotify && itemShown.ListenerCount() > 0) {
    for (int i = 0; i < slotCount_; ++i) {
      if (const INVENTORY_ENTRY* shown = slots_[i].GetEntry()) itemShown.Notify(shown->item);
    }
  }
}

void HOMInventory::AssignReservedSlots() {
  for (size_t k = 0; k < reservedSlots_.size(); ++k) {
    HOMInventorySlot& slot = *reservedSlots_[k];
    const auto found = std::find_if(reservedEntries_.begin(), reservedEntries_.end(), [&](INVENTORY_ENTRY* entry) {
      return CanShowInSlot(entry->item, slot, static_cast<int>(k)) && SameName(entry->item->Name, slot.GetReservedName());
    });
    // A slot without a matching entry is emptied, so nothing shown earlier stays behind. Entries
    // are not used up by a match: two slots reserving the same name show the same one.
    slot.SetEntry(found == reservedEntries_.end() ? nullptr : *found);
  }
}

void HOMInventory::AssignPagedSlots() {
  // Shared by all the slots below, so each entry is looked at once. One that a slot cannot show is
  // passed over and not offered to later slots; slots beyond the last entry are emptied.
  size_t next = static_cast<size_t>(pageOffset_);
  for (int i = 0; i < slotCount_; ++i) {
    HOMInventorySlot& slot = slots_[i];
    if (!slot.GetReservedName().empty()) continue;
    INVENTORY_ENTRY* shown = nullptr;
    while (!shown && next < pagedEntries_.size()) {
      INVENTORY_ENTRY* entry = pagedEntries_[next++];
      if (CanShowInSlot(entry->item, slot, i) && !entry->hasReservedSlot && entry->count > 0) shown = entry;
    }
    slot.SetEntry(shown);
  }
}

void HOMInventory::ShowArrow(ui::UIWidget* widget, bool visible) {
  if (widget) widget->SetVisible(visible);
}

HOMInventory::INVENTORY_ENTRY* HOMInventory::FindEntry(const std::string& name) const {
  const uint32_t hash = HashName(name, true);
  for (const auto& entry : entries_) {
    if (entry->item && HashName(entry->item->Name, true) == hash) return entry.get();
  }
  return nullptr;
}

HOMInventory::INVENTORY_ENTRY* HOMInventory::GetEntry(int index) const {
  return index >= 0 && index < GetEntryCount() ? entries_[index].get() : nullptr;
}

bool HOMInventory::IsEntryComplete(int index) const {
  // A unit still pending keeps the entry incomplete even when the count is reached.
  const INVENTORY_ENTRY* entry = GetEntry(index);
  // At or above: one Add may take the count past MaxQuantity, and such an entry is complete too.
  return entry && entry->item && entry->count >= entry->item->MaxQuantity && entry->pending == 0;
}

bool HOMInventory::HasItem(const std::string& name, UnitCheck units, CompleteCheck complete) const {
  const INVENTORY_ENTRY* entry = FindEntry(name);
  if (!entry) return false;
  // An entry stays in entries_ after its last unit is removed, so without this check an item that
  // was once owned still counts as present.
  if (units == UnitCheck::kAtLeastOne && entry->count < 1) return false;
  // Only items whose units count together are tested: 2 of 3 parts fail here, while 2 of 3 units
  // of a multi item pass.
  if (complete == CompleteCheck::kComplete && IsMultiPart(*entry->item) && entry->count < entry->item->MaxQuantity) {
    return false;
  }
  return true;
}

int HOMInventory::GetCount(const std::string& name) const {
  const INVENTORY_ENTRY* entry = FindEntry(name);
  return entry ? entry->count : 0;
}

// Applies the lock and quantity checks of Add, but not its lookup in the item table: a name
// unknown there still answers true.
bool HOMInventory::CanAdd(const std::string& name) const {
  if (locked_) return false;
  const INVENTORY_ENTRY* entry = FindEntry(name);
  return !entry || entry->count < entry->item->MaxQuantity;
}

bool HOMInventory::ReleaseHeld(const std::string& name) {
  INVENTORY_ENTRY* entry = FindEntry(name);
  if (!entry) return false;
  entry->held = false;
  Refresh(RefreshNotify::kSilent, RefreshTiming::kNow);
  return true;
}

void HOMInventory::AdjustPending(const std::string& name, PendingChange change, Units units) {
  INVENTORY_ENTRY* entry = FindEntry(name);
  if (!entry) return;
  const bool arrive = change == PendingChange::kArrive;
  // An arrival needs something pending and the opposite change needs nothing pending; a call that
  // does not fit the current state does nothing. This also keeps the decrement below from going
  // under zero.
  if ((entry->pending > 0) != arrive) return;
  if (arrive) {
    entry->pending = units == Units::kAll ? 0 : entry->pending - 1;
  } else if (entry->count - HeldUnits(*entry) > 0) {
    entry->pending = 1;
  }
  Refresh(RefreshNotify::kSilent, RefreshTiming::kNow);
}

// Answers true when no unit is left or a tentative removal is confirmed. False can mean a lock, a
// missing entry, a use that was merely counted, or units that remain.
bool HOMInventory::Remove(const std::string& name, Units units, Reuse reuse) {
  if (locked_) return false;
  INVENTORY_ENTRY* entry = FindEntry(name);
  if (!entry) return false;
  if (entry->tentativeRemoval) {
    // Confirms the earlier tentative removal; nothing more goes.
    entry->tentativeRemoval.reset();
    return true;
  }
  if (entry->count < 1) return true;
  const ItemInfo& item = *entry->item;
  if (item.ReuseQuantity > 1) {
    // With ReuseQuantity 3, two counted calls raise uses to 1 and 2 and answer false; the third
    // reaches 3, sets uses back to 0 and goes on to take a unit. A forced call gets there at once.
    entry->uses = reuse == Reuse::kForced ? item.ReuseQuantity : entry->uses + 1;
    if (entry->uses < item.ReuseQuantity) return false;
    entry->uses = 0;
  }
  // Only a multi item can lose a single unit; any other item goes as a whole, whatever units says.
  entry->count = item.IsMultiItem && units == Units::kOne ? entry->count - 1 : 0;
  entry->held = false;
  if (KeywordHooks::Instance().AutosaveLevel() >= kInventoryAutosaveLevel) {
    if (HOMGameRMS* store = HOMGameRMS::Instance()) store->Save();
  }
  OnEntryRemoved(entry);
  // The slots keep showing the old state until the next Update. Their pointers stay valid because
  // the entry is kept even at count 0.
  Refresh(RefreshNotify::kSilent, RefreshTiming::kDeferred);
  itemRemoved.Notify(entry->item);
  return entry->count < 1;
}

bool HOMInventory::RemoveTentatively(const std::string& name, Units units) {
  if (locked_) return false;
  INVENTORY_ENTRY* entry = FindEntry(name);
  if (!entry) return false;
  // An earlier record has to go first, or Remove would take this call as its confirmation and
  // change nothing.
  entry->tentativeRemoval.reset();
  const int32_t countBefore = entry->count;
  const int32_t usesBefore = entry->uses;
  const bool removed = Remove(name, units, Reuse::kCounted);
  // Stores differences: a count going from 3 to 2 and uses from 2 to 0 give -1 and -2. The record
  // is made even when Remove answered false, so that a counted use can be undone as well.
  entry->tentativeRemoval = std::make_unique<InventoryTentativeRemoval>(
      InventoryTentativeRemoval{entry->count - countBefore, entry->uses - usesBefore});
  return removed;
}

void HOMInventory::RestoreTentativeRemovals() {
  for (const auto& entry : entries_) {
    if (!entry->tentativeRemoval) continue;
    // Subtracting the difference keeps what was added in between: 3 units reduced to 2 and then
    // raised to 3 by an Add are restored to 3 - (-1) = 4.
    entry->count = std::max(entry->count - entry->tentativeRemoval->countChange, 0);
    entry->uses = std::max(entry->uses - entry->tentativeRemoval->usesChange, 0);
    entry->tentativeRemoval.reset();
  }
}

void HOMInventory::SetContentsShown(bool shown) {
  if (contentsShown_ == shown) return;
  contentsShown_ = shown;
  // The slots and arrows follow at the next Update.
  dirty_ = true;
}

int HOMInventory::CountSlotWidgets(ui::UIWidget* panel) {
  if (!panel) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return 0;
  }
  // The widgets are counted once and the result is kept until ResetProcessState. A call without
  // options returns before storing anything, so a later call can still count.
  if (slotWidgetCount_ == kUncountedSlots) {
    HOMSysOpt* options = HOMSysOpt::Instance();
    if (!options) return 0;
    const std::string format = options->GetInvSlotName();
    // Widget numbers start at 1 and the count ends at the first gap: widgets 1, 2 and 4 give 2.
    int count = 0;
    while (panel->FindWidgetF(format.c_str(), count + 1)) ++count;
    slotWidgetCount_ = count;
  }
  return slotWidgetCount_;
}

bool HOMInventory::Save(util::AbstractFile& writer) {
  // Removals not yet confirmed are undone first, so that the record holds the units they took.
  RestoreTentativeRemovals();
  if (!WriteScalar<uint32_t>(writer, kRecordTag) || !WriteScalar<uint32_t>(writer, entries_.size())) return false;
  for (const auto& entry : entries_) {
    if (!WriteEntry(writer, *entry)) return false;
  }
  return true;
}

bool HOMInventory::Load(vfs::FileData& reader) {
  uint32_t tag = 0;
  // Checked before Clear, so a record with another tag leaves the current contents alone. A
  // failure further on leaves the entries read up to that point.
  if (!reader.Read(&tag, sizeof(tag)) || tag != kRecordTag) return false;
  Clear(SlotDisposal::kKeep);
  uint32_t count = 0;
  if (!reader.Read(&count, sizeof(count))) return false;
  for (uint32_t i = 0; i < count; ++i) {
    char field[kNameFieldSize];
    int32_t units = 0;
    int32_t uses = 0;
    uint32_t reserved = 0;
    // All four fields are read before the item is looked up, so skipping an unknown item leaves
    // the reader at the start of the next entry.
    if (!reader.Read(field, sizeof(field))) return false;
    if (!reader.Read(&units, sizeof(units)) || !reader.Read(&uses, sizeof(uses)) ||
        !reader.Read(&reserved, sizeof(reserved))) {
      return false;
    }
    // A field without a NUL is a name of the whole field.
    const std::string name(field, strnlen(field, sizeof(field)));
    const ItemInfo* item = HOMItem::GetItemTable().Find(name);
    if (!item) continue;
    // Using a reusable item counts its uses up to its reuse quantity; a count outside that marks
    // a damaged record (the save store then turns to its backup).
    if (uses < 0 || uses > std::max(item->ReuseQuantity, 0)) {
      LOG_BADDATA("Inventory entry " << name << ": use count " << uses << " lies outside 0-"
                                     << std::max(item->ReuseQuantity, 0) << "; record damaged");
      return false;
    }
    auto entry = std::make_unique<INVENTORY_ENTRY>();
    entry->item = item;
    entry->count = units;
    entry->uses = uses;
    entry->hasReservedSlot = reserved > 0;
    // No slot is assigned here; the loaded entries appear with the next Refresh.
    entries_.push_back(std::move(entry));
  }
  return true;
}

}  // namespace hom
