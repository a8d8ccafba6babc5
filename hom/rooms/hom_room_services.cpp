// What actions, item kinds, mini-games and the game state ask of a room's items: effect items made
// in the scene, item queries, effect items stopped, the room's busy state and item lists.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/random.h"
#include "core/string_utils.h"
#include "hom/actions/hom_action.h"
#include "hom/data/minigame_side_data.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/data/room_presentation_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_effect.h"
#include "hom/minigame/hom_layout.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "hom/transitions/hom_transition_manager.h"

namespace hom {

namespace {

// With VisibleOnly::kNo every item counts, and its visibility is not even asked.
bool Counts(const HOMItem* item, VisibleOnly visible) { return visible == VisibleOnly::kNo || item->IsVisible(); }

// Appends the items that match to out (when given); the count of matches.
template <typename Matches>
int CollectItems(const std::vector<HOMItem*>& items, std::vector<HOMItem*>* out, Matches matches) {
  // Matches are appended behind whatever out already holds; the count covers this call alone, so
  // it can be smaller than the size of out.
  int count = 0;
  for (HOMItem* item : items) {
    if (!matches(item)) continue;
    ++count;
    if (out) out->push_back(item);
  }
  return count;
}

}  // namespace

HOMItem* HOMRoom::CreateItem(const std::string& image, const Vec2& position, const Vec2& size, int layer,
                             HOMItem* parent, HOMItem* source) {
  auto item = std::make_unique<HOMItemEffect>(this, source);
  // Truncated pixels of the unit Init divides by: any other unit (the reference screen's) moves
  // the item off its place on every screen of another size.
  const Vec2 unit = item->GetInitialRectUnit();
  // The cast drops the fraction: a unit of 1024 and a position of 0.3 give 307, not 307.2.
  const int x = static_cast<int>(unit.x * position.x);
  const int y = static_cast<int>(unit.y * position.y);
  const int width = static_cast<int>(unit.x * size.x);
  const int height = static_cast<int>(unit.y * size.y);
  // Both are switched off before Init, so that an item made on the fly takes no part in saved
  // state from the start.
  item->SetSavesState(false);
  item->SetRestoresState(false);
  item->Init(image, image, x, y, width, height, layer, std::string());
  // Init made no effect for this image. The item dies here with its unique_ptr, before the parent
  // or the room has a pointer to it, and the caller gets null.
  if (!item->GetEffect()) return nullptr;
  if (source) {
    item->SetFollowedItem(source);
    item->SetListening(true);
  }
  // Taken before the move below empties item; the room owns the object from AddItem on, and the
  // caller only borrows it.
  HOMItemEffect* added = item.get();
  if (parent) parent->AddChild(added);
  AddItem(std::move(item));
  sortPending_ = true;
  return added;
}

// Places a new effect item over the rectangle source has now. The layer is counted down from that
// of source: layer 10 with layersInFront 2 gives 8. Null when there is no source or no effect
// could be made.
HOMItem* HOMRoom::CreateItemFromItem(const std::string& image, HOMItem* source, HOMItem* parent, int layersInFront) {
  if (!source) return nullptr;
  Vec2 position;
  Vec2 size;
  source->GetRect(&position, &size);
  HOMItem* item = CreateItem(image, position, size, source->GetLayer() - layersInFront, parent, source);
  // The cast holds because CreateItem makes nothing but HOMItemEffect objects. The rectangle is
  // followed only when the item is also a child of its source; otherwise it keeps the size and
  // place it was made with.
  if (item && parent == source) static_cast<HOMItemEffect*>(item)->SetFollowsRect(true);
  return item;
}

int HOMRoom::FindItemsInGroup(const std::string& group, std::vector<HOMItem*>* out, VisibleOnly visible,
                              HiddenToo hidden, HOMItem::GroupScope scope) const {
  return CollectItems(GetItems(), out, [&](const HOMItem* item) {
    // An item hidden for a moment is flagged both hidden and visible.
    const bool shown = visible == VisibleOnly::kNo || item->IsVisible() ||
                       (hidden == HiddenToo::kYes && item->IsHidden() && item->IsVisibleFlagSet());
    return shown && item->IsInGroup(group, scope);
  });
}

// Appends up to maxCount random items of the group, none of them twice. When the group has no more
// than maxCount matches, all are taken in list order and no random number is drawn.
int HOMRoom::PickItemsInGroup(const std::string& group, std::vector<HOMItem*>* out, int maxCount,
                              VisibleOnly visible, HOMItem::GroupScope scope) const {
  std::vector<HOMItem*> found;
  FindItemsInGroup(group, &found, visible, HiddenToo::kNo, scope);
  const int count = static_cast<int>(found.size());
  if (count <= maxCount) {
    if (out) out->insert(out->end(), found.begin(), found.end());
    return count;
  }
  for (int drawn = 0; drawn < maxCount; ++drawn) {
    // More items were found than will be drawn, so the divisor never reaches 0: with 5 found and
    // maxCount 2 it is 5, then 4.
    const size_t index = static_cast<size_t>(CRand()) % found.size();
    if (out) out->push_back(found[index]);
    // Taking the drawn item out keeps it from being drawn again.
    found.erase(found.begin() + static_cast<std::ptrdiff_t>(index));
  }
  // A negative maxCount draws nothing and answers 0 rather than the negative number.
  return std::max(maxCount, 0);
}

int HOMRoom::FindItemsOfKind(const std::string& kindName, std::vector<HOMItem*>* out, VisibleOnly visible) const {
  const std::string kind = ToLower(kindName);
  return CollectItems(GetItems(), out, [&](const HOMItem* item) {
    return Counts(item, visible) && ToLower(item->GetTypeName()) == kind;
  });
}

// Compares record pointers, not names; a null record finds the items that have none.
int HOMRoom::FindItemsOfInfo(const ItemInfo* record, std::vector<HOMItem*>* out, VisibleOnly visible) const {
  return CollectItems(GetItems(), out,
                      [&](const HOMItem* item) { return Counts(item, visible) && item->GetInfo() == record; });
}

bool HOMRoom::ContainsItem(const HOMItem* item, int* outIndex) const {
  const std::vector<HOMItem*>& items = GetItems();
  // Searches from the end; outIndex is left untouched when the item is not in the room.
  for (size_t i = items.size(); i-- > 0;) {
    if (items[i] != item) continue;
    if (outIndex) *outIndex = static_cast<int>(i);
    return true;
  }
  return false;
}

HOMItem* HOMRoom::HitTestItems(const Vec2& point, HitOrder order) const {
  const std::vector<HOMItem*>& items = GetItems();
  // The list runs from bottom to top, so the topmost item under the point is the first hit when
  // walking backwards.
  if (order == HitOrder::kTopmostFirst) {
    const auto hit = std::find_if(items.rbegin(), items.rend(), [&](HOMItem* item) { return item->HitTest(point); });
    return hit != items.rend() ? *hit : nullptr;
  }
  const auto hit = std::find_if(items.begin(), items.end(), [&](HOMItem* item) { return item->HitTest(point); });
  return hit != items.end() ? *hit : nullptr;
}

// Looks in this room, then through the parent and its relations, then through the child and its
// relations; the first match wins.
HOMItem* HOMRoom::FindItemByNameRecursive(const std::string& name, RoomSearch search, const HOMRoom* from) const {
  if (HOMItem* own = FindItem(name, NeighbourSearch::kThisRoom)) return own;
  if (search == RoomSearch::kThisRoom) return nullptr;
  for (const HOMRoom* related : {parentRoom_, childRoom_}) {
    // Skipping the room that asked keeps a parent and its child from calling each other without
    // end.
    if (!related || related == from) continue;
    if (HOMItem* found = related->FindItemByNameRecursive(name, search, this)) return found;
  }
  return nullptr;
}

bool HOMRoom::IsAnyPointerBusy() const {
  HOMSysOpt* options = HOMSysOpt::Instance();
  // Without multi-touch, or before the options exist, only the first pointer's flag is read.
  const int pointers = options && options->UsesMultiTouch() ? kPointerCount : 1;
  return std::any_of(std::begin(pointerBusy_), std::begin(pointerBusy_) + pointers, [](bool busy) { return busy; });
}

// A given source decides alone: the effects following it stop whatever their name, and effectName
// is ignored. Without a source, the record's name must match exactly, case included. With neither,
// nothing stops.
void HOMRoom::StopEffectItems(const std::string& effectName, const HOMItem* source, EffectEnd end) {
  if (effectName.empty() && !source) return;
  const EffectStop stop = end == EffectEnd::kNow ? EffectStop::kNow : EffectStop::kFade;
  for (HOMItem* item : GetItems()) {
    auto* effectItem = dynamic_cast<HOMItemEffect*>(item);
    const HOMEffect* effect = effectItem ? effectItem->GetEffect() : nullptr;
    if (!effect) continue;
    if (source) {
      if (effectItem->GetFollowedItem() == source) HOMEffectManager::StopItemEffect(effectItem, stop);
    } else if (effect->GetRecord() && effect->GetRecord()->Name == effectName) {
      HOMEffectManager::StopItemEffect(effectItem, stop);
    }
  }
}

// Finishes every pending action of that name, not just the first, ignoring case.
void HOMRoom::FinishActionsNamed(const std::string& name) {
  if (name.empty()) return;
  const std::string wanted = ToLower(name);
  for (const std::unique_ptr<HOMAction>& action : actions_.GetPending()) {
    if (ToLower(action->name) == wanted) action->Finish();
  }
}

// The blocking scope asks whether the player is held up: by a sequence, a blocking transition or a
// blocking action. The other scope asks whether something is still running that will end, so
// persistent actions do not count there.
bool HOMRoom::IsBusy(BusyScope scope) const {
  const std::vector<std::unique_ptr<HOMAction>>& pending = actions_.GetPending();
  const HOMItemTransitionManager& transitions = HOMItemTransitionManager::Instance();
  if (scope == BusyScope::kBlockingOnly) {
    return !sequences_.empty() || transitions.HasBlocking() ||
           std::any_of(pending.begin(), pending.end(), [](const auto& action) { return action->BlocksPlayer(); });
  }
  return transitions.HasActive() ||
         std::any_of(pending.begin(), pending.end(), [](const auto& action) { return !action->IsPersistent(); });
}

void HOMRoom::ApplyBlackList(const std::string& name) {
  // An empty or unknown name leaves the room without an item list and removes nothing.
  itemList_ = name.empty() ? nullptr : RoomTables::ItemLists().Find(name);
  if (!itemList_) return;
  // A copy, unlike in the searches above, because Remove changes the room's items while this loop
  // still needs its indices.
  const std::vector<HOMItem*> items = GetItems();
  for (size_t i = items.size(); i-- > 0;) {
    if (IsInItemList(items[i]->GetName())) items_.Remove(items[i], true);
  }
}

// Hands the layout to the caller and leaves the room without one; the result is null when there
// was none. Its layered items are removed first only on request, while the room still holds the
// layout.
std::unique_ptr<HOMLayout> HOMRoom::DetachLayout(LayoutItems items) {
  if (layout_ && items == LayoutItems::kRemove) layout_->RemoveAllLayeredItems();
  return std::move(layout_);
}

}  // namespace hom
