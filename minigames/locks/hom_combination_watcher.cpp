/*
 * Shows the state of number combinations on room items by giving each digit item an image.
 * BindDisplays pairs each combination that has a display record with its numbered items, and
 * RefreshDisplays then sets the images, so binding has to come first. displays_ owns the bindings,
 * while order_ points into them for walking. Registry events take items that go away out of the
 * bindings.
 */
#include "minigames/locks/hom_combination_watcher.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/string_utils.h"
#include "hom/data/minigame_side_data.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_registry.h"
#include "hom/rooms/hom_room.h"

namespace hom {

namespace {

// A digit's image: BaseImage followed by the number, or the number alone.
std::string WatcherDigitImage(const CombiLockDisplayInfo& record, int value) {
  // A BaseImage of "num_" and the value 7 give "num_7"; an empty one gives "7".
  return record.BaseImage.empty() ? FormatString("%d", value)
                                  : FormatString("%s%d", record.BaseImage.c_str(), value);
}

std::string WatcherBlankImage(const CombiLockDisplayInfo& record) {
  return record.EmptyImage.empty() ? std::string("0") : record.EmptyImage;
}

std::string WatcherDigitImageAt(const CombiLockDisplayInfo& record, const num::Combination& combination, int index) {
  // With four values and a progress of 2 in an unsolved combination, digits 0 and 1 show their
  // values, digit 2 the current number if ShowCurrent is set, and digit 3 the blank. Digits beyond
  // the combination's count get the blank image as well.
  const int step = combination.GetProgress();
  if (index == step && record.ShowCurrent) return WatcherDigitImage(record, combination.GetCurrent());
  if ((!combination.IsSolved() && index >= step) || index >= combination.GetCount()) return WatcherBlankImage(record);
  return WatcherDigitImage(record, combination.GetValue(index));
}

}  // namespace

HOMCombinationWatcher::HOMCombinationWatcher(HOMRoom* room) : room_(room) {
  HOMItemRegistry& registry = HOMItemRegistry::Instance();
  registry.OnDestroyed.SetListener(this, &OnRegistryItemGone, nullptr);
  registry.OnRemoved.SetListener(this, &OnRegistryItemGone, nullptr);
}

HOMCombinationWatcher::~HOMCombinationWatcher() {
  HOMItemRegistry& registry = HOMItemRegistry::Instance();
  // The listeners were registered with this object's address, so they must go before it does, or a
  // later event would call into a destroyed watcher.
  registry.OnDestroyed.RemoveListener(this);
  registry.OnRemoved.RemoveListener(this);
}

void HOMCombinationWatcher::OnRegistryItemGone(HOMItem* item, void* watcher, void* /*userData*/) {
  static_cast<HOMCombinationWatcher*>(watcher)->OnItemRemoved(item);
}

void HOMCombinationWatcher::BindDisplays() {
  // order_ holds plain pointers to bindings that displays_ owns, so both are cleared together.
  order_.clear();
  displays_.Clear();
  HOMRoom* room = room_.Get();
  if (!room) return;
  const CombiLockDisplayData& table = CombiLockDisplayData::Instance();
  for (int i = 0; i < combinations_.GetCount(); ++i) {
    const std::string& name = combinations_.Get(i)->GetName();
    const CombiLockDisplayInfo* record = table.Find(name);
    // A name is bound only once; a second combination of the same name adds no display.
    if (!record || displays_.HasEntry(name)) continue;
    auto binding = std::make_unique<DisplayBinding>();
    binding->record = record;
    if (!record->BaseItem.empty()) {
      // Numbering starts at 1 and ends at the first gap: with items 1, 2 and 4 only two digits are
      // bound. Item 1 lands at index 0, the combination's first value.
      for (int n = 1;; ++n) {
        HOMItem* digit = room->FindItem(FormatString("%s%d", record->BaseItem.c_str(), n), NeighbourSearch::kThisRoom);
        if (!digit) break;
        binding->digits.emplace_back(digit);
      }
    }
    // The pointer is taken before the move empties binding; the object itself keeps its address.
    order_.push_back(binding.get());
    displays_.Insert(name, std::move(binding));
  }
}

void HOMCombinationWatcher::RefreshDisplays() {
  for (const DisplayBinding* binding : order_) RefreshDisplay(*binding);
}

void HOMCombinationWatcher::RefreshDisplay(const DisplayBinding& binding) {
  if (!binding.record) return;
  // The combination is looked up by name at each refresh instead of being kept, so if it is gone
  // the digits keep their last images.
  const num::Combination* combination = combinations_.Find(binding.record->Name);
  if (!combination) return;
  for (size_t n = 0; n < binding.digits.size(); ++n) {
    if (HOMItem* digit = binding.digits[n].Get()) {
      digit->SetImage(WatcherDigitImageAt(*binding.record, *combination, static_cast<int>(n)));
    }
  }
}

void HOMCombinationWatcher::OnItemRemoved(HOMItem* item) {
  for (DisplayBinding* binding : order_) {
    std::vector<ItemRef>& digits = binding->digits;
    // An item that is removed but still alive has a valid reference, so it is found by comparing;
    // the second pass cannot catch it.
    const auto found = std::find_if(digits.begin(), digits.end(), [item](const ItemRef& digit) { return digit == item; });
    if (found != digits.end()) digits.erase(found);
    // A dying item's references read null before its destroyed event: it is the one expired.
    digits.erase(std::remove_if(digits.begin(), digits.end(), [](const ItemRef& digit) { return digit.IsExpired(); }),
                 digits.end());
  }
}

}  // namespace hom
