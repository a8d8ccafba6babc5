/*
 * Pulls the items of a group onto one play time each frame. Add fills groups that are found by
 * name hash, Update takes the first usable item's time as the reference and corrects the others,
 * and the registry's removal event drives Forget. The registry holds this object as a raw pointer,
 * so the destructor has to take the listener off again.
 */
#include "hom/rooms/hom_play_time_groups.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/hash_name.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_registry.h"

namespace hom {

HOMPlayTimeGroups::HOMPlayTimeGroups() {
  HOMItemRegistry& registry = HOMItemRegistry::Instance();
  registry.OnRemoved.SetListener(this, &HOMPlayTimeGroups::OnItemGone, nullptr);
}

HOMPlayTimeGroups::~HOMPlayTimeGroups() {
  HOMItemRegistry& registry = HOMItemRegistry::Instance();
  registry.OnRemoved.RemoveListener(this);
}

void HOMPlayTimeGroups::OnItemGone(HOMItem* item, void* listener, void*) {
  static_cast<HOMPlayTimeGroups*>(listener)->Forget(item);
}

void HOMPlayTimeGroups::Forget(const HOMItem* item) {
  for (Group& group : groups_) {
    group.items.erase(std::remove(group.items.begin(), group.items.end(), item), group.items.end());
  }
}

const HOMPlayTimeGroups::Group* HOMPlayTimeGroups::Find(const std::string& name) const {
  // Names are compared by hash, so names with equal hashes share a group.
  const uint32_t hash = HashName(name, true);
  for (const Group& group : groups_) {
    if (HashName(group.name, true) == hash) return &group;
  }
  return nullptr;
}

void HOMPlayTimeGroups::Add(HOMItem* item, const std::string& name) {
  if (name.empty() || !item) return;
  // Find is shared with the const GetItems; the groups belong to this non-const object, so Add may
  // change what it finds.
  Group* group = const_cast<Group*>(Find(name));
  if (!group) {
    groups_.push_back(Group{name, {}});
    group = &groups_.back();
  }
  if (std::find(group->items.begin(), group->items.end(), item) == group->items.end()) {
    group->items.push_back(item);
  }
}

std::vector<HOMItem*> HOMPlayTimeGroups::GetItems(const std::string& name) const {
  const Group* group = Find(name);
  return group ? num::LiveTargets(group->items) : std::vector<HOMItem*>();
}

void HOMPlayTimeGroups::Update(float dt) {
  if (dt <= 0.0f) return;
  for (Group& group : groups_) {
    num::EraseDead(group.items);
    std::optional<float> reference;
    for (HOMItem* item : group.items) {
      if (!item->IsVisible()) continue;
      float length = 0.0f;
      float time = 0.0f;
      // An item with nothing playing neither gives the time nor takes it.
      if (!item->GetPlayTime(length, time)) continue;
      // With times 1.00, 1.02 and 1.10 the first becomes the reference, the second is only 0.02
      // off and stays, and the third is set to 1.00.
      if (!reference) {
        reference = time;
      } else if (std::fabs(time - *reference) >= kTolerance) {
        item->SetPlayTime(*reference);
      }
    }
  }
}

}  // namespace hom
