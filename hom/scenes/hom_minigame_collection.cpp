/*
 * Runs the play that collection games share: pieces are dealt onto layout waypoints, clicks are
 * judged as matches, and the board is then dealt again or finished. Setup turns the record into
 * waypoint lists, StartGame calls the variant's Deal, and the placing helpers fill entries_, which
 * hover, clicks and the UI list read. A click that ends a round just sets redealPending_; Tick
 * deals again once effects, flights and item actions are over. selected_, hovered_ and
 * lastDeselected_ point into entries_, so they have to be dropped whenever the entries are.
 * CheckGameOver compares foundCount_ with neededCount_ to end the game.
 */
#include "hom/scenes/hom_minigame_collection.h"

#include <algorithm>

#include "core/log.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/scenes/hom_collection_found_anim.h"
#include "ui/input/mouse_manager.h"

namespace hom {

namespace {

// The click answers.
constexpr int kCollectionClickIgnored = 0;
constexpr int kCollectionClickTaken = 1;
constexpr int kCollectionClickRefused = 3;

// The waypoint types the layout's authors give the collection games.
constexpr int32_t kCollectionPlayType = 0;
constexpr int32_t kCollectionFoundType = 1;
// CustomData's first type must name a type beyond the found slots, its second one beyond that.
constexpr int32_t kCollectionCustomMinA = 1;
constexpr int32_t kCollectionCustomMinB = 2;
// Items drawn this deep or deeper (overlays) never take the hover glow.
constexpr int kCollectionHoverMaxDepth = 1000;

// GetItemState's bits.
constexpr uint32_t kCollectionStateOwned = 1u;
constexpr uint32_t kCollectionStateFound = 2u;
constexpr uint32_t kCollectionStateSelected = 8u;

enum class CollectionGlow { kOff, kHover, kSelected };

// Accepts null, so callers can pass the item of an entry whose item is already gone. The selected
// glow is the one that is listed; hover and off are not.
void SetCollectionGlow(HOMItem* item, CollectionGlow glow) {
  if (!item) return;
  const GlowListing listing = glow == CollectionGlow::kSelected ? GlowListing::kListed : GlowListing::kUnlisted;
  item->SetGlowing(glow != CollectionGlow::kOff, listing, GlowActions::kStopBlocking, std::string());
}

// A 1-based waypoint type as the data gives it, read like atoi.
int32_t CollectionWaypointType(const std::string& text) { return std::atoi(text.c_str()) - 1; }

// The text "1,3" gives {0, 2}. A part without a leading number reads as 0 and becomes -1, which
// AddPlayWaypointsOfTypes skips.
std::vector<int32_t> CollectionTypeList(const std::string& text) {
  std::vector<int32_t> types;
  for (const std::string& part : Tokenize(text, ",", true)) types.push_back(CollectionWaypointType(part));
  return types;
}

// A missing key reads as -1 and so counts as off, as does 0.
bool CollectionOptionOn(const HOMMinigameBase& game, const char* key) { return game.GetParamFloat(key, -1.0f) > 0.0f; }

bool CollectionSameName(const std::string& a, const std::string& b) { return ToLower(a) == ToLower(b); }

// Distances are compared with each other and not used as lengths, so the square root is left out.
float CollectionDistanceSquared(const HOMLayoutWaypoint* a, const HOMLayoutWaypoint* b) {
  const float dx = a->pos.x - b->pos.x;
  const float dy = a->pos.y - b->pos.y;
  return dx * dx + dy * dy;
}

}  // namespace

HOMMinigameCollection::HOMMinigameCollection(HOMRoom* room) : HOMMinigameBase(room) { SetTag(kFamilyKind); }

HOMMinigameCollection::~HOMMinigameCollection() {
  // Flights go first, as they were made with pointers to this game and its pieces.
  foundAnims_.clear();
  ClearEntries();
}

std::unique_ptr<HOMCollectionFoundAnim> HOMMinigameCollection::CreateFoundAnim(HOMMinigameCollection* game,
                                                                             HOMItem* item, HOMLayoutWaypoint* target,
                                                                             HOMLayoutWaypoint* fromA,
                                                                             HOMLayoutWaypoint* fromB) {
  return std::make_unique<HOMCollectionFoundAnim>(game, item, target, fromA, fromB);
}

// ---- options and setup ----

void HOMMinigameCollection::ReadParameters() {
  // A missing value reads as -1 here and is raised at the end of this method.
  roundScaling_ = static_cast<int>(GetParamFloat("RoundScaling", -1.0f));
  maxScaling_ = static_cast<int>(GetParamFloat("MaxScaling", -1.0f));
  useFoundIcon_ = CollectionOptionOn(*this, "UseFoundIcon");
  enableAnimation_ = CollectionOptionOn(*this, "EnableAnimation");
  shuffleIncorrect_ = CollectionOptionOn(*this, "ShuffleIncorrect");
  disableToggle_ = CollectionOptionOn(*this, "DisableToggle");
  enableFX_ = CollectionOptionOn(*this, "EnableFX");
  limitedSlots_ = CollectionOptionOn(*this, "LimitedSlots");
  distantPairs_ = CollectionOptionOn(*this, "DistantPairs");
  ParseRoundWaypoints(GetParamString("RoundWP", std::string()));
  roundScaling_ = std::max(roundScaling_, 0);
  // The cap is at least ItemC, so it can't cut a deal that has no scaling yet. With ItemC 6 and no
  // MaxScaling it becomes 6.
  if (const MinigameInfo* record = GetInfo()) maxScaling_ = std::max(maxScaling_, record->ItemC);
}

// Segments split by "|" are rounds, and ":" splits a round's two type lists. "1,2:3|4" gives round
// 1 the lists {0, 1} and {2}, and round 2 the list {3} for both, since a missing second list
// copies the first.
void HOMMinigameCollection::ParseRoundWaypoints(const std::string& text) {
  roundWaypoints_.clear();
  int32_t round = 0;
  for (const std::string& segment : Tokenize(text, "|", true)) {
    const std::vector<std::string> lists = Tokenize(segment, ":", true);
    RoundWaypoints record;
    // Rounds are numbered from 1, which GetRoundWaypointTypes relies on when it adds 1 to the
    // holder's index.
    record.round = ++round;
    if (!lists.empty()) record.listA = CollectionTypeList(lists[0]);
    record.listB = lists.size() >= 2 ? CollectionTypeList(lists[1]) : record.listA;
    roundWaypoints_.push_back(std::move(record));
  }
}

void HOMMinigameCollection::Setup(const MinigameInfo* record) {
  HOMMinigameBase::Setup(record);
  LookUpItemList();
  SetupRules();
  // Waypoints are added to these lists type by type, so a repeated Setup must start from empty
  // ones or slots would be listed twice.
  playWaypoints_.clear();
  foundWaypoints_.clear();
  if (record && !record->Layout.empty()) LoadLayout(record->Layout);
  if (HOMLayout* layout = GetLayout()) {
    layout->CollectWaypoints(playWaypoints_, kCollectionPlayType, nullptr);
    layout->CollectWaypoints(foundWaypoints_, kCollectionFoundType, nullptr);
    // Round lists take precedence: CustomData is read when there are none.
    if (!roundWaypoints_.empty()) {
      std::vector<int32_t> types;
      for (const RoundWaypoints& round : roundWaypoints_) {
        for (const std::vector<int32_t>* list : {&round.listA, &round.listB}) {
          for (int32_t type : *list) {
            // A type named by several rounds is kept once. Collected twice, its waypoints would
            // appear twice in playWaypoints_ and two pieces could be dealt to one slot.
            if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
          }
        }
      }
      AddPlayWaypointsOfTypes(types);
    } else if (record && !record->CustomData.empty()) {
      ReadCustomWaypointTypes();
    }
  }
  if (record && !record->ItemAnim.empty()) {
    SetupItemAnim(record->ItemAnim);
    if (HOMMinigameItemAnim* anim = GetItemAnim()) anim->SetMatchEffects(enableFX_ ? 1 : 0);
  }
  PlayEndDelayFX(!UsesDefaultEndDelay());
  // StartGame deals while the game is inactive, so clearing that state after a restore keeps it
  // from dealing over the restored board.
  if (GetItemList() && RestoreSave(record)) SetInactive(false);
}

void HOMMinigameCollection::AddPlayWaypointsOfTypes(const std::vector<int32_t>& types) {
  // Setup has already collected the play type, so it is skipped here to keep its slots from being
  // listed twice.
  for (int32_t type : types) {
    // A negative type would collect every waypoint.
    if (type != kCollectionPlayType && type >= 0) GetLayout()->CollectWaypoints(playWaypoints_, type, nullptr);
  }
}

// Reads two types from brackets, all or nothing: "[2,3]" gives 1 and 2. "[1,3]" is refused because
// its first type becomes 0, and so is anything but two parts. After a refusal both custom types
// keep their values.
void HOMMinigameCollection::ReadCustomWaypointTypes() {
  const std::string inner = SplitBrackets(GetInfo()->CustomData, '[', ']').second;
  if (inner.empty()) return;
  const std::vector<std::string> parts = Tokenize(inner, ",;|", true);
  if (parts.size() != 2) return;
  const int32_t a = CollectionWaypointType(parts[0]);
  const int32_t b = CollectionWaypointType(parts[1]);
  if (a < kCollectionCustomMinA || b < kCollectionCustomMinB) return;
  // Equal types are passed once, again to avoid duplicate slots.
  AddPlayWaypointsOfTypes(a == b ? std::vector<int32_t>{a} : std::vector<int32_t>{a, b});
  customTypeA_ = a;
  customTypeB_ = b;
}

// ---- life ----

void HOMMinigameCollection::StartGame() {
  PlayEndDelayFX(!UsesDefaultEndDelay());
  redealPending_ = false;
  if (IsInactive()) Deal(false);
  // EndGame releases this lock under the same test, so LocksInput must give the same answer at
  // both ends of a game or the lock count goes wrong.
  if (LocksInput()) HOMInteractionManager::Instance().AddInputLock(kLockRoomInventory);
  HOMMinigameBase::StartGame();
}

void HOMMinigameCollection::EndGame() {
  if (LocksInput()) HOMInteractionManager::Instance().RemoveInputLock(kLockRoomInventory);
  ClearEntries();
  selected_ = nullptr;
  hovered_ = nullptr;
  lastDeselected_ = nullptr;
  redealPending_ = false;
  // Flights are dropped without Finish, and before the layout's items are removed.
  foundAnims_.clear();
  ClearLayoutItems();
  HOMMinigameBase::EndGame();
}

// Drops the records of the pieces but not the pieces themselves; the items on the layout are
// removed by ClearLayoutItems. The three raw pointers are cleared first so that none is left
// pointing at a destroyed entry.
void HOMMinigameCollection::ClearEntries() {
  selected_ = nullptr;
  hovered_ = nullptr;
  lastDeselected_ = nullptr;
  entries_.clear();
}

void HOMMinigameCollection::LogInsufficientSlots() const {
  const HOMLayout* layout = GetLayout();
  const MinigameInfo* record = GetInfo();
  LOG_BADDATA((record ? record->Name : std::string()) << " has insufficient slots in layout "
                                                      << (layout ? layout->GetName() : std::string("none")));
}

// Clears the board for a deal that starts from nothing. The needed count is left at 0, which
// already satisfies the found-against-needed test, so the caller has to set it when the deal is
// done.
void HOMMinigameCollection::BeginDeal(std::vector<HOMLayoutWaypoint*>& free) {
  GetFreeWaypoints(free);
  SetNeededCount(0);
  SetFoundCount(0);
  ClearLayoutItems();
  ClearEntries();
}

void HOMMinigameCollection::ClearLayoutItems() {
  HOMLayout* layout = GetLayout();
  if (!layout) return;
  // The animation must let go of the placed items before the layout removes them, or it could go
  // on working with items that no longer exist.
  if (HOMMinigameItemAnim* anim = GetItemAnim()) {
    std::vector<HOMItem*> placed;
    layout->CollectPlacedItems(placed, -1);
    for (HOMItem* item : placed) anim->CancelItem(item, false);
  }
  layout->RemoveAllLayeredItems();
}

// ---- waypoints and dealing ----

void HOMMinigameCollection::GetFreeWaypoints(std::vector<HOMLayoutWaypoint*>& out) const {
  // With LimitedSlots, a count of 5 and 12 play waypoints, the first 5 in collected order are
  // offered. A count of 0, or one that reaches the number of waypoints, offers them all. Occupied
  // slots are not filtered out, so the board has to be emptied before pieces are placed.
  if (limitedSlots_) {
    const int count = GetItemCount();
    if (count > 0 && count < static_cast<int>(playWaypoints_.size())) {
      out.assign(playWaypoints_.begin(), playWaypoints_.begin() + count);
      return;
    }
  }
  out = playWaypoints_;
}

void HOMMinigameCollection::GetRoundWaypointTypes(std::vector<int32_t>& out, bool first) const {
  const HOMMinigameHolder* holder = GetHolder();
  // Without a holder the round is 0, which matches no record as those start at 1.
  const int32_t round = holder ? holder->GetRoundIndex() + 1 : 0;
  for (const RoundWaypoints& record : roundWaypoints_) {
    if (record.round != round) continue;
    const std::vector<int32_t>& list = first ? record.listA : record.listB;
    out.insert(out.end(), list.begin(), list.end());
    // A matching round ends the search even if its list is empty. When nothing is added to an
    // empty out, ChooseWaypoint takes that as any type.
    return;
  }
  if (first && customTypeA_ >= 0) {
    out.push_back(customTypeA_);
    return;
  }
  if (customTypeB_ >= 0) out.push_back(customTypeB_);
}

// Sorts the item list's entries that fit the current round into static and non-static ones. The
// results point into the list itself, so they are valid as long as it is. Either output may be
// null, and its entries are then left out.
void HOMMinigameCollection::GatherCandidates(std::vector<const ItemListEntry*>* nonStatic,
                                             std::vector<const ItemListEntry*>* statics) {
  const ItemListInfo* list = GetItemList();
  if (!list) return;
  for (const ItemListEntry& entry : list->Entries) {
    if (entry.IsGroup || entry.IsExternal || !IsRoundInRange(entry.RoundMin, entry.RoundMax)) continue;
    std::vector<const ItemListEntry*>* into = entry.IsStatic ? statics : nonStatic;
    if (into) into->push_back(&entry);
    // The variant hears of the entry even when its output list is null.
    OnCandidateGathered(&entry);
  }
}

// Returns an index into free, or -1 when no slot fits. Without a partner the choice is random
// among the fitting slots. With one it is the farthest slot: for a partner at (0, 0), slots at (3,
// 4) and (6, 0) score 25 and 36, so the second wins.
int HOMMinigameCollection::ChooseWaypoint(const std::vector<HOMLayoutWaypoint*>& free,
                                          const std::vector<int32_t>& types,
                                          const HOMLayoutWaypoint* partner) const {
  // The empty test also protects the modulo from a zero divisor.
  if (types.empty() && !partner) return free.empty() ? -1 : CRand() % static_cast<int>(free.size());
  std::vector<int> candidates;
  for (size_t i = 0; i < free.size(); ++i) {
    if (types.empty() || std::find(types.begin(), types.end(), free[i]->type) != types.end()) {
      candidates.push_back(static_cast<int>(i));
    }
  }
  if (candidates.empty()) return -1;
  if (!partner) return candidates[static_cast<size_t>(CRand() % static_cast<int>(candidates.size()))];
  int best = candidates.front();
  float bestDistance = CollectionDistanceSquared(free[static_cast<size_t>(best)], partner);
  for (int index : candidates) {
    const float distance = CollectionDistanceSquared(free[static_cast<size_t>(index)], partner);
    // The comparison is strict, so of equally distant slots the first is kept.
    if (distance > bestDistance) {
      best = index;
      bestDistance = distance;
    }
  }
  return best;
}

// Places up to count copies, creating an entry for each and taking its slot out of free. Returns
// kAll when the full count was placed, which includes a count of 0, and kShort otherwise or
// without a layout.
Placed HOMMinigameCollection::PlaceItems(const std::string& infoName, const std::string& itemName, int32_t key,
                                         int count, std::vector<HOMLayoutWaypoint*>& free,
                                         const std::vector<int32_t>& types) {
  HOMLayout* layout = GetLayout();
  if (!layout) return Placed::kShort;
  int placed = 0;
  for (int copy = 0; copy < count; ++copy) {
    const HOMLayoutWaypoint* partner = nullptr;
    // The partner is the newest entry if it has the same key, even when an earlier call placed it.
    // A run of copies is therefore spread by putting each one far from the one before it.
    if (distantPairs_ && !entries_.empty() && entries_.back()->key == key) partner = entries_.back()->waypoint;
    const int index = ChooseWaypoint(free, types, partner);
    if (index < 0) break;
    HOMLayoutWaypoint* waypoint = free[static_cast<size_t>(index)];
    HOMItem* item = layout->AddLayeredItem(infoName, infoName, waypoint);
    // A copy that fails is skipped with its slot still free, while a lack of slots ends the loop
    // above.
    if (!item) continue;
    if (count < 2) {
      if (!itemName.empty()) item->SetName(itemName);
    } else if (itemName.empty() || CollectionSameName(itemName, infoName)) {
      // Copies that carry the info name get a letter to tell them apart: three of "cup" become
      // "cupa", "cupb" and "cupc". With a different item name, all copies share it.
      item->SetName(infoName + static_cast<char>('a' + copy));
    } else {
      item->SetName(itemName);
    }
    item->SetActive(true);
    auto entry = std::make_unique<SlotEntry>();
    entry->key = key;
    entry->item = item;
    entry->waypoint = waypoint;
    entries_.push_back(std::move(entry));
    // The index still fits because free has not changed since it was chosen. The slot is taken
    // here, after the item is known to exist.
    free.erase(free.begin() + index);
    ++placed;
    // The variant's hook sees the finished entry before the animation shows the item.
    OnEntryPlaced(entries_.back().get());
    if (HOMMinigameItemAnim* anim = GetItemAnim()) anim->ShowItem(item, 0, 0);
  }
  return placed == count ? Placed::kAll : Placed::kShort;
}

Placed HOMMinigameCollection::PlaceItemsOfType(const std::string& infoName, const std::string& itemName,
                                               int32_t key, int count, std::vector<HOMLayoutWaypoint*>& free,
                                               int32_t type) {
  // A negative type becomes an empty list, which allows any slot.
  return PlaceItems(infoName, itemName, key, count, free, type >= 0 ? std::vector<int32_t>{type} : std::vector<int32_t>{});
}

Placed HOMMinigameCollection::PlaceNamedItems(const std::string& name, int32_t key, int count,
                                              std::vector<HOMLayoutWaypoint*>& free,
                                              const std::vector<int32_t>& types) {
  return PlaceItems(name, name, key, count, free, types);
}

Placed HOMMinigameCollection::PlaceNamedItemsOfType(const std::string& name, int32_t key, int count,
                                                    std::vector<HOMLayoutWaypoint*>& free, int32_t type) {
  return PlaceItemsOfType(name, name, key, count, free, type);
}

// ---- the frame ----

void HOMMinigameCollection::Tick(float dt) {
  // Going backwards lets a finished flight be erased without skipping the next one. Finish runs
  // before the flight is destroyed.
  for (size_t i = foundAnims_.size(); i-- > 0;) {
    HOMCollectionFoundAnim& anim = *foundAnims_[i];
    anim.Update(dt);
    if (!anim.IsDone()) continue;
    anim.Finish();
    foundAnims_.erase(foundAnims_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // While an effect runs there is neither hover nor re-deal. A pending re-deal also waits until
  // the game is no longer busy, and hover goes on meanwhile.
  if (!IsEffectRunning(false)) {
    if (!redealPending_ || IsBusy()) {
      TrackHover();
    } else {
      RedealWhenIdle();
    }
  }
  HOMMinigameBase::Tick(dt);
}

// Finds the piece under the cursor and moves the hover glow to it. Of several hits the lowest draw
// index wins: between 12 and 7 it is 7. Found and busy pieces are passed over.
void HOMMinigameCollection::TrackHover() {
  const Vec2 mouse = input::MouseManager::Instance().GetCursorPos(0);
  SlotEntry* candidate = nullptr;
  int depth = kCollectionHoverMaxDepth;
  for (const auto& entry : entries_) {
    HOMItem* item = entry->item.Get();
    if (!item || entry->found || IsItemBusy(item, false)) continue;
    if (item->GetDrawIndex() >= depth || !item->HitTest(mouse)) continue;
    candidate = entry.get();
    depth = item->GetDrawIndex();
  }
  // The selected piece has its own glow, so it is not treated as hovered; the change of hover
  // would replace that glow.
  if (candidate == selected_) candidate = nullptr;
  if (candidate != hovered_) {
    if (hovered_) SetCollectionGlow(hovered_->item.Get(), CollectionGlow::kOff);
    hovered_ = candidate;
    // A piece that was just deselected gets no hover glow while the cursor stays on it, so the
    // click visibly turns it off. Once the hover leaves it, the line below forgets it and it can
    // glow again.
    if (hovered_ && hovered_ != lastDeselected_) SetCollectionGlow(hovered_->item.Get(), CollectionGlow::kHover);
  }
  if (lastDeselected_ != hovered_) lastDeselected_ = nullptr;
}

void HOMMinigameCollection::RedealWhenIdle() {
  // Pieces of the old round may still be running actions, such as being hidden by OnRoundOver.
  // Dealing now would remove them midway, so the re-deal waits for a later frame.
  for (const auto& entry : entries_) {
    HOMItem* item = entry->item.Get();
    if (item && !entry->found && item->GetActionRunner().HasRunningWork()) return;
  }
  // The glows are turned off while the entries still exist, because Deal replaces them.
  if (selected_) SetCollectionGlow(selected_->item.Get(), CollectionGlow::kOff);
  if (hovered_) SetCollectionGlow(hovered_->item.Get(), CollectionGlow::kOff);
  selected_ = nullptr;
  hovered_ = nullptr;
  redealPending_ = false;
  // Passing true marks this as a next round, so variants can keep their answer count.
  Deal(true);
  InitUI();
}

// A flight counts as busy, which holds back both the re-deal in Tick and the win in CheckGameOver.
bool HOMMinigameCollection::IsBusy() const { return !foundAnims_.empty() || HOMMinigameBase::IsBusy(); }

void HOMMinigameCollection::RenderOver(const Vec2& origin, float scale) {
  for (const auto& anim : foundAnims_) anim->Render(origin, scale);
  if (HOMMinigameItemAnim* anim = GetItemAnim()) anim->RenderOver(origin, scale);
  HOMMinigameBase::RenderOver(origin, scale);
}

void HOMMinigameCollection::RenderDebug(const Vec2& origin, float scale) {
  HOMMinigameBase::RenderDebug(origin, scale);
  if (HOMLayout* layout = GetLayout()) layout->RenderDebug(origin, scale);
}

// ---- clicks ----

HOMMinigameCollection::SlotEntry* HOMMinigameCollection::FindEntry(const HOMItem* item) const {
  // Without this test null would match an entry whose item is gone. Found entries are returned
  // too, unlike in the search OnItemClicked makes.
  if (!item) return nullptr;
  for (const auto& entry : entries_) {
    if (entry->item.Get() == item) return entry.get();
  }
  return nullptr;
}

// Null is allowed and leaves nothing selected. The old selection's glow is not touched, so the
// caller has to turn it off first.
void HOMMinigameCollection::Select(SlotEntry* entry) {
  selected_ = entry;
  if (selected_) SetCollectionGlow(selected_->item.Get(), CollectionGlow::kSelected);
}

int HOMMinigameCollection::OnItemClicked(HOMItem* item) {
  // An answer from the screening ends the click here.
  if (const std::optional<int> screened = ScreenItemClick(item)) return *screened;
  // During an effect a click skips the effect and does nothing to the pieces.
  if (IsEffectRunning(false)) {
    SkipActiveEffect(false);
    return kCollectionClickIgnored;
  }
  if (selected_ && item && selected_->item.Get() == item) {
    // Clicking the selected piece again normally deselects it; DisableToggle or a game without
    // selection makes that click do nothing.
    if (disableToggle_ || !CanSelect()) return kCollectionClickIgnored;
    SetCollectionGlow(selected_->item.Get(), CollectionGlow::kOff);
    lastDeselected_ = selected_;
    if (hovered_) SetCollectionGlow(hovered_->item.Get(), CollectionGlow::kOff);
    selected_ = nullptr;
    hovered_ = nullptr;
    InitUI();
    return kCollectionClickTaken;
  }
  SlotEntry* entry = nullptr;
  for (const auto& candidate : entries_) {
    if (item && candidate->item.Get() == item && !candidate->found) {
      entry = candidate.get();
      break;
    }
  }
  if (!entry) return kCollectionClickIgnored;
  // Both glows go off before the click is judged, since a match may delete the items.
  if (selected_) SetCollectionGlow(selected_->item.Get(), CollectionGlow::kOff);
  if (hovered_) SetCollectionGlow(hovered_->item.Get(), CollectionGlow::kOff);
  return selected_ ? ClickWithSelection(entry, item) : ClickWithoutSelection(entry, item);
}

int HOMMinigameCollection::ClearSelectionAfterClick(int refreshes) {
  hovered_ = nullptr;
  selected_ = nullptr;
  for (int i = 0; i < refreshes; ++i) InitUI();
  return kCollectionClickTaken;
}

// Hides the board without the round sound and asks for a new deal. The found count is unchanged,
// so the same round is dealt again.
void HOMMinigameCollection::ShuffleAfterWrong(HOMItem* item) {
  OnItemWrong(item);
  redealPending_ = true;
  OnRoundOver(false, false);
}

int HOMMinigameCollection::ClickWithSelection(SlotEntry* entry, HOMItem* item) {
  if (IsMatch(selected_, entry)) {
    ReportCorrect(item, true);
    // Counted before ResolveMatch, because overrides of it read the new count to choose what comes
    // next.
    ++foundCount_;
    ResolveMatch(selected_, entry);
    if (EndsRoundOnMatch()) {
      // With 3 needed, the second match gives 2 and asks for a re-deal; the third is done,
      // provided CanCompleteRound agrees.
      const bool done = foundCount_ >= neededCount_ && CanCompleteRound();
      redealPending_ = !done;
      OnRoundOver(done, true);
    }
    return ClearSelectionAfterClick(2);
  }
  if (shuffleIncorrect_) {
    ShuffleAfterWrong(item);
    return ClearSelectionAfterClick(2);
  }
  // The variant is told while selected_ still holds the first piece of the wrong pair.
  OnWrongPair(selected_, entry);
  selected_ = nullptr;
  // The hovered piece becomes the new selection. With none hovered, nothing stays selected.
  Select(hovered_);
  hovered_ = nullptr;
  InitUI();
  return kCollectionClickTaken;
}

// Handles a click while nothing is selected. A variant whose IsMatch accepts a lone piece scores
// at once; otherwise the piece is selected if allowed, and failing that counts as wrong under
// ShuffleIncorrect.
int HOMMinigameCollection::ClickWithoutSelection(SlotEntry* entry, HOMItem* item) {
  if (IsMatch(entry, nullptr)) {
    ReportCorrect(item, true);
    ++foundCount_;
    ResolveMatch(entry, nullptr);
    if (EndsRoundOnMatch()) redealPending_ = !(foundCount_ >= neededCount_ && CanCompleteRound());
    if (!IsLastRound()) OnRoundOver(false, true);
  } else if (CanSelect() && CanSelectEntry(entry)) {
    Select(entry);
    // If the piece stayed hovered as well, the next TrackHover would drop it from hover and turn
    // its selected glow off.
    if (hovered_ == entry) hovered_ = nullptr;
  } else if (shuffleIncorrect_) {
    ShuffleAfterWrong(item);
  }
  InitUI();
  return kCollectionClickTaken;
}

// With multi-touch on, a nonzero pressed value makes this act as a click; otherwise it is ignored.
int HOMMinigameCollection::ReleaseHeldItem(int pressed, HOMItem* item) {
  const HOMSysOpt* options = HOMSysOpt::Instance();
  if (pressed && options && const_cast<HOMSysOpt*>(options)->UsesMultiTouch()) return OnItemClicked(item);
  return kCollectionClickIgnored;
}

// ---- matches ----

void HOMMinigameCollection::TakeOutPiece(SlotEntry& entry, bool keep, bool remove, bool handOff, bool first) {
  // The item and the layout must exist; ResolveMatch checks both before it calls.
  HOMItem* item = entry.item.Get();
  HOMLayout* layout = GetLayout();
  HOMMinigameItemAnim* anim = GetItemAnim();
  item->SetActive(false);
  // From here on hover and clicks pass this piece over.
  entry.found = true;
  if (keep) {
    if (HOMItem* carrier = layout->FindLinkedItem(entry.waypoint)) carrier->RemoveChild(item);
  }
  // The kept first piece stays with the item animation for the flight.
  const bool cancel = first ? (!keep && !handOff) : !handOff;
  // With keep on and handOff off, the first piece stays with the animation and the second is
  // cancelled. With handOff on, neither is.
  if (anim && cancel) anim->CancelItem(item, false);
  if (!remove) return;
  // In the same case the first item leaves the layout alive and the second is deleted, so the
  // second entry's reference is reset.
  const bool keepsItem = first ? (keep || handOff) : handOff;
  layout->RemoveLayeredItem(entry.waypoint, keepsItem ? Removal::kKeep : Removal::kDelete);
  if (!keepsItem) entry.item.Reset();
}

// Takes the matched pieces off the board and, for games that keep them, sends the first one to a
// found slot. The second piece may be null for a match made by a single click.
void HOMMinigameCollection::ResolveMatch(SlotEntry* first, SlotEntry* second) {
  const bool keep = KeepsMatchedItems();
  const bool remove = RemovesMatchedItems();
  HOMMinigameItemAnim* anim = GetItemAnim();
  // handOff means the item animation keeps charge of the pieces, which is so when it can't cancel
  // them. Without an animation it just follows whether the pieces stay on the layout.
  const bool handOff = anim ? !anim->CanCancelItems() : !remove;
  HOMLayoutWaypoint* target = keep ? GetFreeFoundSlot() : nullptr;
  if (GetLayout()) {
    HOMItem* kept = first && keep ? first->item.Get() : nullptr;
    if (first && first->item.Get()) TakeOutPiece(*first, keep, remove, handOff, true);
    Vec2 secondPos;
    if (second && second->item.Get()) {
      // The position is read before TakeOutPiece, which may delete the item.
      secondPos = second->item.Get()->GetPosition(Placement::kAbsolute);
      TakeOutPiece(*second, keep, remove, handOff, false);
    }
    // The last argument tells that the kept item has left the layout and nothing else has charge
    // of it, so SendToFoundSlot must see to its end.
    if (kept) SendToFoundSlot(kept, first, second, secondPos, target, remove && !handOff);
  }
  if (hovered_ && (hovered_ == first || hovered_ == second)) hovered_ = nullptr;
}

void HOMMinigameCollection::SendToFoundSlot(HOMItem* item, SlotEntry* first, SlotEntry* second, const Vec2& secondPos,
                                            HOMLayoutWaypoint* target, bool outOfRoom) {
  HOMMinigameItemAnim* anim = GetItemAnim();
  if (useFoundIcon_) {
    HOMSysOpt* options = HOMSysOpt::Instance();
    const std::string icon = options ? options->GetSmallIconName(item->GetImage()) : item->GetImage();
    // The image is set directly when there is no animation or it declines the change.
    if (!anim || !anim->SetItemImage(item, icon, 1, 0)) item->SetImage(icon);
  }
  bool animated = false;
  bool movedByAnim = false;
  if (enableAnimation_) {
    // This is null when the second item has already been deleted; secondPos still tells where it
    // was.
    HOMItem* secondItem = second ? second->item.Get() : nullptr;
    movedByAnim = anim && anim->MoveItem(item, secondPos, secondItem, target);
    if (!movedByAnim) {
      std::unique_ptr<HOMCollectionFoundAnim> flight =
          foundAnimMaker_(this, item, target, first->waypoint, second ? second->waypoint : nullptr);
      if (flight) {
        // Without a slot the flight ends the item, unless the room still holds it.
        if (!target && outOfRoom) flight->AdoptItem(std::unique_ptr<HOMItem>(item));
        flight->fx = enableFX_;
        // The entry lets go of the item before the flight starts to move it.
        first->item.Reset();
        flight->Start();
        foundAnims_.push_back(std::move(flight));
        animated = true;
      }
    }
  }
  if (target) {
    // The item jumps to its slot at once when there is neither a flight nor an item animation;
    // otherwise its position is left to them.
    GetLayout()->PlaceItem(item, target, !animated && !anim ? SnapToWaypoint::kYes : SnapToWaypoint::kNo);
  } else if (outOfRoom && !animated && !movedByAnim) {
    // Out of the room with no slot and no flight to take it: nothing else would ever free it.
    first->item.Reset();
    // This frees the item at the end of the block. The entry was reset first, so it keeps no
    // reference to it.
    std::unique_ptr<HOMItem> unplaced(item);
  }
}

// Slots fill in collected order. Null means that all are taken or there is no layout, and the kept
// item then ends without a slot.
HOMLayoutWaypoint* HOMMinigameCollection::GetFreeFoundSlot() const {
  const HOMLayout* layout = GetLayout();
  if (!layout) return nullptr;
  for (HOMLayoutWaypoint* waypoint : foundWaypoints_) {
    if (!layout->GetWaypointItem(waypoint)) return waypoint;
  }
  return nullptr;
}

void HOMMinigameCollection::OnRoundOver(bool last, bool playSound) {
  HOMMinigameItemAnim* anim = GetItemAnim();
  // Without an item animation nothing is hidden, and the base class is not called either.
  if (!anim) return;
  for (const auto& entry : entries_) {
    HOMItem* item = entry->item.Get();
    // Found pieces are left alone, since they may be in flight or already in their slot.
    if (item && !entry->found && item->IsVisible()) anim->HideItem(item, 1, 0);
  }
  HOMMinigameBase::OnRoundOver(last, playSound);
}

// ---- the end ----

bool HOMMinigameCollection::CheckGameOver() {
  // Once the win effect is running, the end of its delay decides the answer.
  if (IsEffectRunning(false)) return IsEndDelayDone();
  if (!GetInfo()) return true;
  if (!IsStopped()) {
    // Enough matches end the round if CanFinish agrees. Unless that stops the game, it goes on.
    if (foundCount_ >= neededCount_ && CanFinish()) EndRound();
    if (!IsStopped()) return false;
  }
  // The win waits for flights to land and for the variant to agree.
  if (IsBusy() || !CanCompleteRound()) return false;
  PlayWinEffect(!UsesDefaultEndDelay());
  // Between rounds the effect is cut short at once; in the last round it plays, and this returns
  // false until a later call finds it done.
  if (!IsLastRound() && IsEffectRunning(false)) SkipActiveEffect(true);
  return !IsEffectRunning(false);
}

// Wins at once by making the count complete, so the next CheckGameOver ends the game in the usual
// way. If an effect is already running, it is skipped instead.
void HOMMinigameCollection::OnWin() {
  if (IsEffectRunning(false)) {
    SkipActiveEffect(true);
    return;
  }
  foundCount_ = neededCount_;
}

// ---- the list and the item states ----

void HOMMinigameCollection::FillListEntries(std::vector<ItemCell>& cells) const {
  cells.clear();
  // Found pieces stay in the list as long as their item exists.
  for (const auto& entry : entries_) {
    if (const HOMItem* item = entry->item.Get()) cells.push_back({item, false});
  }
}

void HOMMinigameCollection::InitUI() {
  HOMMinigameUIBase* ui = GetUI();
  if (!ui) return;
  // A UI without a find list needs no cells, just its own refresh.
  if (!ui->HasFindList()) {
    ui->RefreshNoList();
    return;
  }
  std::vector<ItemCell> cells;
  FillListEntries(cells);
  SetItemCells(*ui, cells);
}

// Returns false for an item that is not in this game. The bits are added to those already in
// flags, so the caller has to clear it first; a found piece adds 1 + 2 = 3 and a selected one 1 +
// 8 = 9. With null flags it just tells whether the item belongs here.
bool HOMMinigameCollection::GetItemState(HOMItem* item, uint32_t* flags) const {
  const SlotEntry* entry = FindEntry(item);
  if (!entry) return false;
  if (flags) {
    *flags |= kCollectionStateOwned;
    if (entry->found) *flags |= kCollectionStateFound;
    if (entry == selected_) *flags |= kCollectionStateSelected;
  }
  return true;
}

}  // namespace hom
