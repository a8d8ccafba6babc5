/*
 * Keeps two lists of raw item pointers, the live items and the glowing ones, and announces their
 * changes through the events. Register and Unregister bracket an item's life, while SetGlowing and
 * ClearGlowing work on the second list. A list is changed before its event fires, so a listener
 * that asks Contains or IsGlowing already sees the new state.
 */
#include "hom/items/hom_item_registry.h"

#include <strings.h>

#include <algorithm>

#include "hom/data/item_data.h"
#include "hom/items/hom_item.h"

namespace hom {
namespace {

// Compares addresses and never reads the item, so a pointer to a destroyed item may be asked
// about.
bool Listed(const std::vector<HOMItem*>& list, const HOMItem* item) {
  return item && std::find(list.begin(), list.end(), item) != list.end();
}

const std::string& NameToMatch(const HOMItem& item, MatchName match) {
  if (match == MatchName::kDataName && item.GetInfo()) return item.GetInfo()->Name;
  return item.GetName();
}

}  // namespace

HOMItemRegistry& HOMItemRegistry::Instance() {
  static HOMItemRegistry registry;
  return registry;
}

bool HOMItemRegistry::RemoveFirst(std::vector<HOMItem*>& list, const HOMItem* item) {
  const auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

void HOMItemRegistry::Register(HOMItem* item) {
  items_.push_back(item);
  OnCreated.Notify(item);
}

void HOMItemRegistry::Unregister(HOMItem* item) {
  // Restored, not cleared: Unregister runs nested when a listener destroys another item.
  const bool wasDestroying = destroying_;
  destroying_ = true;
  SetGlowing(item, false);
  RemoveFirst(items_, item);
  OnDestroyed.Notify(item);
  destroying_ = wasDestroying;
}

void HOMItemRegistry::NotifyInitialised(HOMItem* item) { OnInitialised.Notify(item); }

bool HOMItemRegistry::Contains(const HOMItem* item) const { return Listed(items_, item); }

bool HOMItemRegistry::IsGlowing(const HOMItem* item) const { return Listed(glowing_, item); }

void HOMItemRegistry::SetGlowing(HOMItem* item, bool on) {
  if (!item) return;
  if (on) {
    if (IsGlowing(item)) return;
    glowing_.push_back(item);
    OnGlowOn.Notify(item);
    return;
  }
  // The removal stands first so that it happens even while destroying_ mutes the event. The mute
  // covers other items too, such as one a listener of OnDestroyed switches off.
  if (RemoveFirst(glowing_, item) && !destroying_) OnGlowOff.Notify(item);
}

void HOMItemRegistry::ClearGlowing(const HOMRoom* room, GlowNotify notify) {
  if (!room && notify == GlowNotify::kSilent) {
    glowing_.clear();
    return;
  }
  std::vector<HOMItem*> leaving;
  for (auto it = glowing_.rbegin(); it != glowing_.rend(); ++it) {
    if (!room || (*it)->GetRoom() == room) leaving.push_back(*it);
  }
  // One at a time, each after the glow-off of the one before: a listener may change the list,
  // and an item it took off already has had its glow-off.
  for (HOMItem* item : leaving) {
    // An item that a listener destroyed has left glowing_ through Unregister, so its stale pointer
    // in leaving is only compared here, not read.
    if (!RemoveFirst(glowing_, item)) continue;
    if (notify == GlowNotify::kNotify) OnGlowOff.Notify(item);
  }
}

HOMItem* HOMItemRegistry::FindByName(const std::string& name, MatchName match) const {
  for (HOMItem* item : items_) {
    if (strcasecmp(NameToMatch(*item, match).c_str(), name.c_str()) == 0) return item;
  }
  return nullptr;
}

void HOMItemRegistry::Reset() {
  items_.clear();
  glowing_.clear();
}

}  // namespace hom
