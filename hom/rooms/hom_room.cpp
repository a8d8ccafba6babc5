#include "hom/rooms/hom_room.h"

#include <algorithm>
#include <utility>

#include "core/hash_name.h"
#include "hom/actions/hom_action.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/data/minigame_side_data.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_registry.h"
#include "hom/rooms/hom_play_time_groups.h"
#include "hom/transitions/hom_transition_manager.h"

namespace hom {

HOMRoom::HOMRoom() = default;

HOMRoom::~HOMRoom() = default;

void HOMRoom::SetPixelSize(int width, int height) {
  pixelWidth_ = width;
  pixelHeight_ = height;
}

void HOMRoom::AddToPlayTimeGroup(HOMItem* item, const std::string& group) {
  if (!playTimeGroups_) playTimeGroups_ = std::make_unique<HOMPlayTimeGroups>();
  playTimeGroups_->Add(item, group);
}

bool HOMRoom::IsInItemList(const std::string& itemName) const {
  if (!itemList_ || itemName.empty()) return false;
  return std::any_of(itemList_->Entries.begin(), itemList_->Entries.end(),
                     [&](const ItemListEntry& entry) { return entry.MatchesItem(itemName, HOMItem::GetItemTable()); });
}

void HOMRoom::SetNeighbours(HOMRoom* left, HOMRoom* right) {
  left_ = left;
  right_ = right;
}

HOMItem* HOMRoom::FindOwnItem(const std::string& name) const {
  const uint32_t hash = HashName(name, true);
  const std::vector<HOMItem*>& items = HOMItemRegistry::Instance().GetItems();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if ((*it)->GetRoom() == this && HashName((*it)->GetName(), true) == hash) return *it;
  }
  return nullptr;
}

HOMItemTransition* HOMRoom::StartItemTransition(HOMItem* item, const std::string& name) {
  if (!item) return nullptr;
  return HOMItemTransitionManager::Instance().StartForItem(name, item, this, 0);
}

HOMItemTransition* HOMRoom::StartItemInfoTransition(const ItemInfo* info, const std::string& name, int count) {
  if (!info) return nullptr;
  return HOMItemTransitionManager::Instance().StartForInfo(name, info, this, 0, count);
}

HOMItem* HOMRoom::FindItem(const std::string& name, NeighbourSearch search) const {
  if (HOMItem* own = FindOwnItem(name)) return own;
  if (search == NeighbourSearch::kThisRoom) return nullptr;
  std::vector<const HOMRoom*> visited{this};
  const auto walk = [&](HOMRoom* HOMRoom::*next) -> HOMItem* {
    for (const HOMRoom* room = this->*next; room; room = room->*next) {
      if (std::find(visited.begin(), visited.end(), room) != visited.end()) return nullptr;
      visited.push_back(room);
      if (HOMItem* found = room->FindOwnItem(name)) return found;
    }
    return nullptr;
  };
  if (HOMItem* found = walk(&HOMRoom::left_)) return found;
  return walk(&HOMRoom::right_);
}

void HOMRoom::RunActions(const std::string& actions, HOMItem* target, ActionTiming timing,
                         const std::string& targetName) {
  if (timing == ActionTiming::kDeferred) {
    requests_.push_back({actions, targetName});
    return;
  }
  if (!targetName.empty()) target = FindItem(targetName, NeighbourSearch::kThisRoom);
  for (const std::string& token : SplitActionString(actions)) {
    ActionList built;
    HOMActionFactory::Instance().CreateActions(built, token, this, target);
    for (std::unique_ptr<HOMAction>& action : built) {
      HOMActionRunner& runner = action->item ? action->item->GetActionRunner() : actions_;
      runner.Run(std::move(action), ActionStart::kNow, presence_);
    }
  }
}

void HOMRoom::UpdateActions(float seconds) {
  std::vector<Request> requests;
  requests.swap(requests_);
  for (const Request& request : requests) {
    RunActions(request.actions, nullptr, ActionTiming::kNow, request.targetName);
  }
  actions_.UpdateRoomActions(seconds);
}

}  // namespace hom
