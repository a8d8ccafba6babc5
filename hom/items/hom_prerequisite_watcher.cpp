/*
 * Keeps, for each watched room, the items with prerequisite rules and the last answer of each
 * check. Events from the room manager, item registry, mini-games, keyword store and inventory
 * mostly just set bits in pending_, while those about rooms, items and mini-games coming or going
 * edit the watch list directly. Dispatch then checks again the items whose mask shares a bit with
 * pending_ and reports those whose answer flipped. Attach must come first, since no event is heard
 * before it.
 */
#include "hom/items/hom_prerequisite_watcher.h"

#include <algorithm>
#include <cstdint>

#include "hom/data/item_rule_data.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_registry.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/save/hom_game_rms.h"

namespace hom {

namespace {

constexpr uint64_t kRoomListenerId = 0x5052455157544348ull;  // "PREQWTCH"

// The bit itself travels in the pointer-sized user data and OnItemChanged casts it back; the
// pointer is never followed.
void* BitData(int bit) { return reinterpret_cast<void*>(static_cast<intptr_t>(bit)); }

// kQuiet keeps a failed check from showing the fail tooltip or running the fail action, so
// repeating it does not disturb the player. With kUse, rules that do not block dragging are
// evaluated too.
bool CheckQuietly(HOMItem* item) {
  return HOMItem::GetPrerequisiteTable().Check(item, nullptr, PrerequisiteFailure::kQuiet,
                                               PrerequisitePurpose::kUse);
}

}  // namespace

HOMPrerequisiteWatcher& HOMPrerequisiteWatcher::Instance() {
  static HOMPrerequisiteWatcher watcher;
  return watcher;
}

HOMPrerequisiteWatcher::~HOMPrerequisiteWatcher() = default;

// Visible and hidden lists share one bit, as both depend on visibility. A rule with a keyword and
// hidden items gives 4 | 8 = 12; a rule with no conditions gives 0 and is not watched.
int HOMPrerequisiteWatcher::MaskOf(const PrerequisiteInfo& rule) {
  int mask = 0;
  if (!rule.inventory.empty()) mask |= kPrerequisiteInventory;
  if (!rule.mouseItem.empty()) mask |= kPrerequisiteMouseItem;
  if (!rule.keyword.empty()) mask |= kPrerequisiteKeyword;
  if (!rule.visibleItems.empty() || !rule.hiddenItems.empty()) mask |= kPrerequisiteVisibility;
  if (!rule.stateItems.empty()) mask |= kPrerequisiteState;
  if (!rule.volumeItems.empty()) mask |= kPrerequisiteDragEnd;
  return mask;
}

// Attaching the bound state again keeps its watches and listeners but drops the pending changes.
// Null just leaves the current state.
void HOMPrerequisiteWatcher::Attach(HOMGameState* state) {
  if (state_ && state_ != state) Detach(state_);
  state_ = state;
  pending_ = 0;
  if (state_) Subscribe();
}

void HOMPrerequisiteWatcher::Detach(HOMGameState* state) {
  // A call for a state that is not the bound one is ignored, so a late exit of an old state cannot
  // tear down the binding of its successor.
  if (!state_ || state_ != state) return;
  Unsubscribe();
  watches_.clear();
  pending_ = 0;
  state_ = nullptr;
}

void HOMPrerequisiteWatcher::Subscribe() {
  if (subscribed_) return;
  subscribed_ = true;
  HOMRoomManager& rooms = HOMRoomManager::Instance();
  rooms.GetLoadedEvent().SetListener(this, &OnRoomLoaded, nullptr);
  // This listener is known by an id, not by its object, so the watcher goes along as user data and
  // OnRoomReleased reads it from there.
  rooms.SetRoomListener(kRoomListenerId, &OnRoomReleased, this);
  HOMItemRegistry& registry = HOMItemRegistry::Instance();
  registry.OnRemoved.SetListener(this, &OnItemGone, nullptr);
  // Three events share one handler; the bit given here is all that tells them apart.
  registry.OnVisibilityChanged.SetListener(this, &OnItemChanged, BitData(kPrerequisiteVisibility));
  registry.OnStateChanged.SetListener(this, &OnItemChanged, BitData(kPrerequisiteState));
  registry.OnDragEnded.SetListener(this, &OnItemChanged, BitData(kPrerequisiteDragEnd));
  HOMMinigameManager& minigames = HOMMinigameManager::Instance();
  minigames.GetEvent(HOMMinigameManager::kStarted).SetListener(this, &OnMinigameStarted, nullptr);
  minigames.GetEvent(HOMMinigameManager::kFinished).SetListener(this, &OnMinigameGone, nullptr);
  minigames.GetEvent(HOMMinigameManager::kRemoved).SetListener(this, &OnMinigameGone, nullptr);
  if (HOMGameRMS* store = HOMGameRMS::Instance()) {
    store->AddKeywordListener(this, &OnKeywordsChanged, nullptr, HOMGameRMS::ListenerReplace::Replace);
  }
  inventory_ = &HOMInventory::Instance();
  inventory_->itemAdded.SetListener(this, &OnInventoryChanged, nullptr);
  inventory_->itemRemoved.SetListener(this, &OnInventoryChanged, nullptr);
}

void HOMPrerequisiteWatcher::Unsubscribe() {
  if (!subscribed_) return;
  subscribed_ = false;
  HOMRoomManager& rooms = HOMRoomManager::Instance();
  rooms.GetLoadedEvent().RemoveListener(this);
  rooms.RemoveRoomListener(kRoomListenerId);
  HOMItemRegistry& registry = HOMItemRegistry::Instance();
  for (HOMItemRegistry::Event* event : {&registry.OnRemoved, &registry.OnVisibilityChanged,
                                        &registry.OnStateChanged, &registry.OnDragEnded}) {
    event->RemoveListener(this);
  }
  HOMMinigameManager& minigames = HOMMinigameManager::Instance();
  for (auto event : {HOMMinigameManager::kStarted, HOMMinigameManager::kFinished, HOMMinigameManager::kRemoved}) {
    minigames.GetEvent(event).RemoveListener(this);
  }
  if (HOMGameRMS* store = HOMGameRMS::Instance()) store->RemoveKeywordListener(this);
  // Null when that inventory is gone, and then there is nothing left to unregister from.
  if (HOMInventory* inventory = inventory_.Get()) {
    inventory->itemAdded.RemoveListener(this);
    inventory->itemRemoved.RemoveListener(this);
  }
  inventory_ = nullptr;
}

HOMPrerequisiteWatch* HOMPrerequisiteWatcher::FindWatchOf(const HOMRoom* room) {
  auto it = std::find_if(watches_.begin(), watches_.end(), [room](const auto& watch) { return watch->room == room; });
  return it == watches_.end() ? nullptr : it->get();
}

const HOMPrerequisiteWatch* HOMPrerequisiteWatcher::FindWatch(const HOMRoom* room) const {
  // The cast only lets both lookups share one search; FindWatchOf changes nothing.
  return const_cast<HOMPrerequisiteWatcher*>(this)->FindWatchOf(room);
}

void HOMPrerequisiteWatcher::WatchRoom(HOMRoom* room) {
  if (!room || FindWatchOf(room)) return;
  auto watch = std::make_unique<HOMPrerequisiteWatch>();
  watch->room = room;
  const PrerequisiteData& rules = HOMItem::GetPrerequisiteTable();
  for (HOMItem* item : room->GetItems()) {
    const PrerequisiteInfo* rule = rules.Find(item->GetName());
    const int mask = rule ? MaskOf(*rule) : 0;
    if (mask == 0) continue;
    // The first answer is the baseline: nobody is told about it, only about later flips.
    watch->items.push_back({item, rule, mask, CheckQuietly(item)});
    // The room's mask is the union of its items' masks, so Dispatch can skip a whole room with one
    // test.
    watch->mask |= mask;
  }
  if (!watch->items.empty()) watches_.push_back(std::move(watch));
}

void HOMPrerequisiteWatcher::Dispatch() {
  if (pending_ == 0) return;
  const int changes = pending_;
  // The rooms and items that died since are forgotten before anything is checked.
  num::EraseDead(watches_, [](const std::unique_ptr<HOMPrerequisiteWatch>& watch) { return watch->room.Get(); });
  for (const std::unique_ptr<HOMPrerequisiteWatch>& watch : watches_) {
    num::EraseDead(watch->items, [](const HOMWatchedItem& watched) { return watched.item.Get(); });
  }
  // Copies what the telling needs, so that the second loop does not read the watches again.
  struct Flip {
    HOMRoom* room;
    HOMMinigameBase* minigame;
    std::vector<HOMItem*> items;
  };
  std::vector<Flip> flips;
  for (const std::unique_ptr<HOMPrerequisiteWatch>& watch : watches_) {
    // With changes = 4, a room whose mask is 12 is walked (12 & 4 = 4) and one whose mask is 16 is
    // skipped.
    if ((watch->mask & changes) == 0) continue;
    Flip flip{watch->room, watch->minigame, {}};
    for (HOMWatchedItem& watched : watch->items) {
      if ((watched.mask & changes) == 0) continue;
      const bool result = CheckQuietly(watched.item);
      // Answers are compared once per dispatch, so changes that cancel out between two dispatches
      // go unreported.
      if (result == watched.result) continue;
      watched.result = result;
      flip.items.push_back(watched.item);
    }
    if (!flip.items.empty()) flips.push_back(std::move(flip));
  }
  // Told after the walk: what a mini-game or room does about it may change the watches.
  for (const Flip& flip : flips) {
    // The mini-game rebuilds its interface before the room hears of the flipped items.
    if (flip.minigame) flip.minigame->InitUI();
    flip.room->OnItemPrerequisitesChanged(flip.items);
  }
  pending_ = 0;
}

void HOMPrerequisiteWatcher::OnRoomLoaded(HOMRoom* room, void* listener, void* /*userData*/) {
  static_cast<HOMPrerequisiteWatcher*>(listener)->WatchRoom(room);
}

void HOMPrerequisiteWatcher::OnRoomReleased(HOMRoom* room, void* /*listener*/, void* userData) {
  auto& watches = static_cast<HOMPrerequisiteWatcher*>(userData)->watches_;
  watches.erase(std::remove_if(watches.begin(), watches.end(), [room](const auto& watch) { return watch->room == room; }),
                watches.end());
}

void HOMPrerequisiteWatcher::OnItemGone(HOMItem* item, void* listener, void* /*userData*/) {
  HOMPrerequisiteWatch* watch = static_cast<HOMPrerequisiteWatcher*>(listener)->FindWatchOf(item->GetRoom());
  if (!watch) return;
  auto it = std::find_if(watch->items.begin(), watch->items.end(),
                         [item](const HOMWatchedItem& watched) { return watched.item == item; });
  // The room's mask keeps the removed item's bits; at worst Dispatch walks the room and finds
  // nothing to check.
  if (it != watch->items.end()) watch->items.erase(it);
}

// The changed item does not matter here: the items to check again are those whose rules depend on
// this kind of change, and Dispatch finds them by mask.
void HOMPrerequisiteWatcher::OnItemChanged(HOMItem* /*item*/, void* listener, void* userData) {
  static_cast<HOMPrerequisiteWatcher*>(listener)->pending_ |= static_cast<int>(reinterpret_cast<intptr_t>(userData));
}

void HOMPrerequisiteWatcher::OnMinigameStarted(HOMMinigameBase* minigame, void* listener, void* /*userData*/) {
  auto* watcher = static_cast<HOMPrerequisiteWatcher*>(listener);
  // Makes sure the room has its entry before the mini-game is stored in it. A room without watched
  // items gets none, and its mini-game is not recorded.
  watcher->WatchRoom(minigame->GetRoom());
  if (HOMPrerequisiteWatch* watch = watcher->FindWatchOf(minigame->GetRoom())) watch->minigame = minigame;
}

void HOMPrerequisiteWatcher::OnMinigameGone(HOMMinigameBase* minigame, void* listener, void* /*userData*/) {
  // Matches by pointer in every watch without asking the mini-game for its room. Finishing and
  // removal both lead here, so a second call finds nothing to clear.
  for (const auto& watch : static_cast<HOMPrerequisiteWatcher*>(listener)->watches_) {
    if (watch->minigame == minigame) watch->minigame = nullptr;
  }
}

void HOMPrerequisiteWatcher::OnKeywordsChanged(void* listener, const char* /*text*/, void* /*userData*/) {
  // The text is not looked at, so any keyword change has all items with a keyword rule checked
  // again.
  static_cast<HOMPrerequisiteWatcher*>(listener)->pending_ |= kPrerequisiteKeyword;
}

void HOMPrerequisiteWatcher::OnInventoryChanged(const ItemInfo* /*item*/, void* listener, void* /*userData*/) {
  // Adding and removing set the same bit, since either can flip an answer.
  static_cast<HOMPrerequisiteWatcher*>(listener)->pending_ |= kPrerequisiteInventory;
}

}  // namespace hom
