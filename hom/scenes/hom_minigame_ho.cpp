/*
 * Runs the find-list game: the player clicks items in a room to tick off single item entries and
 * group entries with a required count. Setup restores a save or loads a fresh list, and StartGame
 * then resets found marks where needed and hides items. A click goes through OnItemClicked to the
 * item entries and then the groups; a hit plays the found transition and rebuilds the UI cells
 * with InitUI. The found marks in items_ and groups_ are the shared state that the hints, the
 * entry colours, the item hiding and the end check in CheckGameOver all read. Keyword changes only
 * mark the list dirty for the next Tick, while item state changes rebuild it at once.
 */
#include "hom/scenes/hom_minigame_ho.h"

#include <algorithm>

#include "core/localize.h"
#include "core/log.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/hom_dev_tools.h"
#include "hom/hom_sys_opt.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/input/hom_touch_scroll.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_registry.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_rules.h"
#include "hom/minigame/hom_minigame_steps.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "hom/save/hom_game_rms.h"
#include "hom/scenes/ho_slave_activators.h"
#include "ui/dev/debug_menu.h"

namespace hom {

namespace {

// The click answers of the find-list game.
constexpr int kFindLeftToRoom = 0;
// Answered when an entry was ticked off or when the game's rules consumed the item.
constexpr int kFindTaken = 1;
// The click is used up without finding anything: a running effect was skipped, the item is busy,
// the rules forbid it, it has no data record, or its entry is not listed at the moment.
constexpr int kFindRefused = 3;
// ShowHint's answer for a hint given.
constexpr int kFindHintShown = 2;
// How long the hint text of a close-up's way in shows.
constexpr float kSlaveHintTextSeconds = 4.0f;

// The kinds of the list's records.
constexpr int32_t kFindListItemEntry = 1;
// InitUI stores these in a cell's kind, because a cell's source points to an ItemInfo for one kind
// and to a GroupInfo for the other.
constexpr int32_t kFindListGroupEntry = 2;

// Group and entry names come from separate data records, so they are compared without regard to
// case.
bool FindListSameName(const std::string& a, const std::string& b) { return ToLower(a) == ToLower(b); }

// A missing parameter yields -1, so it counts as off just like 0; 1 turns the option on.
bool FindListOptionOn(const HOMMinigameBase& game, const char* key) { return game.GetParamFloat(key, -1.0f) > 0.0f; }

// The data name an entry is listed under.
std::string FindEntryName(const HOFindEntry& entry) { return entry.info ? entry.info->Name : std::string(); }

// Items the room handles itself even inside the game: used, picked up or combined.
bool RoomHandlesItem(const HOMItem* item) {
  // An item without a record has no hooks to run, so it is left to the list game. CombinationData
  // is asked by the record's name, not by the name of the placed item.
  const ItemInfo* info = item->GetInfo();
  if (!info) return false;
  return !info->OnUse.empty() || !info->OnPickup.empty() || CombinationData::Instance().FindItem(info->Name);
}

HOMMinigameBase* MakeFindListGame(HOMRoom* room) { return new HOMMinigameHO(room); }

}  // namespace

void RegisterFindListGame(HOMMinigameFactory& factory) { factory.Register("ho_normal", &MakeFindListGame, false); }

// Packs the option's colour into ARGB. Without system options it gives -1, the same value the
// entry colour methods use for an entry that is not highlighted.
int32_t HOMMinigameHO::EntryHighlightColour() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  if (!options) return -1;
  const Vec4 colour = options->GetHighlightColor();
  return static_cast<int32_t>(MakeColorARGB(colour.x, colour.y, colour.z, colour.w));
}

bool HOMMinigameHO::HighlightsUnreachableEntries() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  return options && options->HighlightsUnreachableEntries();
}

HOMMinigameHO::HOMMinigameHO(HOMRoom* room) : HOMMinigameBase(room) {
  // FindOpenCloseUp checks for this tag before it accepts a game as the one running in a close-up.
  SetTag(1);
  if (HOMGameRMS* store = HOMGameRMS::Instance()) {
    store->AddKeywordListener(this, &OnKeywordsChanged, nullptr, HOMGameRMS::ListenerReplace::Replace);
  }
  HOMItemRegistry::Instance().OnStateChanged.SetListener(this, &OnItemStateChanged, nullptr);
}

HOMMinigameHO::~HOMMinigameHO() {
  // Both registrations hold a raw pointer to this game, so they have to go before the object does;
  // otherwise the next keyword or item change would call into freed memory.
  if (HOMGameRMS* store = HOMGameRMS::Instance()) store->RemoveKeywordListener(this);
  HOMItemRegistry::Instance().OnStateChanged.RemoveListener(this);
}

// Only raises the flag. However many keywords change between two ticks, the list is rebuilt once,
// in Tick.
void HOMMinigameHO::OnKeywordsChanged(void* listener, const char* /*text*/, void* /*userData*/) {
  static_cast<HOMMinigameHO*>(listener)->listDirty_ = true;
}

void HOMMinigameHO::OnItemStateChanged(HOMItem* /*item*/, void* listener, void* /*userData*/) {
  HOMMinigameHO* game = static_cast<HOMMinigameHO*>(listener);
  // A stopped game or one whose setup failed keeps its cells as they are.
  if (!game->IsStopped() && !game->IsSetupFailed()) game->InitUI();
}

// Order matters here: the item list and rules are in place before a save is restored or a fresh
// list is loaded. A missing item list is logged but does not end the setup.
void HOMMinigameHO::Setup(const MinigameInfo* record) {
  HOMMinigameBase::Setup(record);
  if (record && !record->ItemList.empty()) {
    SetItemList(RoomTables::ItemLists().Find(record->ItemList));
    if (!GetItemList()) {
      LOG_BADDATA("Warning! Could not find itemlist " << record->ItemList << " for minigame " << record->Name
                                                      << " !!!");
    }
  }
  SetupRules();
  GetCells().clear();
  if (record && !record->ItemAnim.empty()) SetupItemAnim(record->ItemAnim);
  UpdateHintAvailability();
  // AlwaysReset skips the save altogether. After a successful restore the inactive mark is
  // cleared, since StartGame takes an inactive game as a reason to wipe the found marks; the early
  // return also keeps ResetItems from undoing the restored room.
  if (record && !alwaysReset_ && RestoreSave(record)) {
    SetInactive(false);
    return;
  }
  // A fresh list starts from a room as its data made it.
  if (HOMRoom* room = GetRoom()) {
    room->ResetItems();
    room->MarkDirty(KeywordRefresh::kLater);
  }
  LoadFindList();
}

void HOMMinigameHO::ReadParameters() {
  foundTransition_ = GetParamString("FoundTransition", std::string());
  alwaysReset_ = FindListOptionOn(*this, "AlwaysReset");
  multigroup_ = FindListOptionOn(*this, "Multigroup");
  randomExternal_ = FindListOptionOn(*this, "RandomExternal");
  hintSlaveHO_ = FindListOptionOn(*this, "HintSlaveHO");
  findHidden_ = FindListOptionOn(*this, "FindHidden");
}

// Entries are held by unique_ptr, so the returned reference stays valid while the list grows. It
// ends when the list is cleared, by ClearFindList or EndGame.
HOFindEntry& HOMMinigameHO::AddItemEntry(HOMItem* item, const ItemInfo* info) {
  items_.push_back(std::make_unique<HOFindEntry>());
  items_.back()->item = item;
  items_.back()->info = info;
  return *items_.back();
}

// The required count is what IsRoundSolved waits for and what the UI shows as the total. As with
// item entries, the reference survives later additions.
HOFindGroup& HOMMinigameHO::AddGroupEntry(const GroupInfo* group, int32_t required) {
  groups_.push_back(std::make_unique<HOFindGroup>());
  groups_.back()->group = group;
  groups_.back()->required = required;
  return *groups_.back();
}

void HOMMinigameHO::ClearFindList() {
  items_.clear();
  groups_.clear();
}

// ---- life ----

void HOMMinigameHO::StartGame() {
  // Must run in this order: the reset clears the found marks first, because HideFindItems picks
  // its items by them and would pass over those still marked as found.
  const bool resetting = alwaysReset_ || IsInactive();
  if (resetting) ResetFoundState();
  HideUnusedItems(resetting);
  HideFindItems();
  // The flag asks for a named effect; a game that forces one gets it even when the record names none.
  PlayEndDelayFX(!ForcesEndDelayEffect());
  HOMMinigameBase::StartGame();
}

// Brings every entry back to unfound and its items back into view, through the item animation as
// well when there is one.
void HOMMinigameHO::ResetFoundState() {
  HOMMinigameItemAnim* anim = GetItemAnim();
  const auto show = [this, anim](HOMItem* item) {
    MakeItemFindable(item);
    if (anim) anim->ShowItem(item, 0, 0);
  };
  for (const auto& entry : items_) {
    entry->found = false;
    if (HOMItem* item = entry->item.Get()) show(item);
  }
  for (const auto& group : groups_) {
    group->found = 0;
    group->foundInfos.clear();
    for (HOMItem* item : GroupMembers(*group)) show(item);
  }
}

// A group with fixed members uses just those, dropping references whose item is gone. A group
// without them is open: its members are the room's visible items that belong to it.
std::vector<HOMItem*> HOMMinigameHO::GroupMembers(const HOFindGroup& group) const {
  std::vector<HOMItem*> members;
  if (!group.items.empty()) {
    for (const ItemRef& member : group.items) {
      if (HOMItem* item = member.Get()) members.push_back(item);
    }
    return members;
  }
  if (HOMRoom* room = GetRoom()) {
    for (HOMItem* item : room->GetItems()) {
      if (item->IsVisible() && BelongsToGroup(item, group.group)) members.push_back(item);
    }
  }
  return members;
}

// Hides items that the item list names but the current find list does not use. By default this
// touches entries flagged HideIfUnused; a variant can extend it to the whole list.
void HOMMinigameHO::HideUnusedItems(bool resetting) {
  const ItemListInfo* list = GetItemList();
  HOMRoom* room = GetRoom();
  if (!list || !room) return;
  // When progress is kept and the variant hides found items, finished entries no longer protect
  // their items, so these are hidden along with the unused ones. After a reset nothing is finished
  // and the distinction is not needed.
  const SkipDone skip = !resetting && HidesFoundItems() ? SkipDone::kYes : SkipDone::kNo;
  const bool everyEntry = HidesAllUnusedItems();
  for (const ItemListEntry& entry : list->Entries) {
    if (!everyEntry && !entry.HideIfUnused) continue;
    std::vector<HOMItem*> candidates;
    if (entry.IsGroup) {
      // With Multigroup an item counts for any of its groups, otherwise only for the first one it
      // names.
      room->FindItemsInGroup(entry.Item, &candidates, VisibleOnly::kYes, HiddenToo::kNo,
                             multigroup_ ? HOMItem::GroupScope::kAny : HOMItem::GroupScope::kFirstOnly);
    } else if (HOMItem* item = room->FindItem(entry.Item, NeighbourSearch::kThisRoom)) {
      candidates.push_back(item);
    }
    for (HOMItem* item : candidates) {
      if (entry.IsGroup ? IsInFindGroup(item, skip) : IsItemToFind(item, skip)) continue;
      item->SetHidden(true);
      item->UpdateVisibility(false);
    }
  }
}

void HOMMinigameHO::EndGame() {
  items_.clear();
  HOMMinigameBase::EndGame();
}

void HOMMinigameHO::Tick(float dt) {
  HOMMinigameBase::Tick(dt);
  // The flag is lowered after the rebuild, so a keyword change raised by InitUI itself does not
  // trigger another rebuild on the next tick.
  if (!listDirty_) return;
  InitUI();
  listDirty_ = false;
}

// Finds the playable find-list game in the child room. The result is empty when no child room is
// open, or when its game is of another sort, not a slave game, not playable or already being
// skipped; callers test the room for that.
HOMMinigameHO::OpenCloseUp HOMMinigameHO::FindOpenCloseUp() const {
  HOMRoom* room = GetRoom();
  HOMRoom* child = room ? room->GetChildRoom() : nullptr;
  if (!child) return {};
  const auto* slave = dynamic_cast<const HOMMinigameHO*>(
      HOMMinigameManager::Instance().FindInRoom(child, HOMMinigameManager::Search::kFromFirst, this));
  if (!slave || slave->GetTag() != 1 || !slave->IsSlaveGame() || !slave->IsPlayable() ||
      slave->IsSkipRequested()) {
    return {};
  }
  return {child, slave->IsFindHidden()};
}

// Gives -1 for no highlight. An entry is highlighted when its item can't be reached now, or when
// it has an item of its own while a close-up is open and the option asks for it.
int32_t HOMMinigameHO::ItemEntryColour(const HOFindEntry& entry, const OpenCloseUp& closeUp) const {
  if (entry.found) return -1;
  HOMItem* item = entry.item.Get();
  // An external entry is reachable only through a visible item of its record in the close-up.
  if (!item && closeUp.room && entry.info) {
    std::vector<HOMItem*> shown;
    closeUp.room->FindItemsOfInfo(entry.info, &shown, VisibleOnly::kYes);
    if (!shown.empty()) item = shown.front();
  }
  const bool unreachable = IsItemUnreachable(item, closeUp.findHidden);
  // Tests the entry's own reference rather than the local item, which may have been replaced by
  // one found in the close-up; such an entry can be solved there and is not marked by this case.
  const bool belowCloseUp = closeUp.room && entry.item.Get() && HighlightsUnreachableEntries();
  return unreachable || belowCloseUp ? EntryHighlightColour() : -1;
}

int32_t HOMMinigameHO::GroupEntryColour(const HOFindGroup& group, int32_t remaining, const OpenCloseUp& closeUp) const {
  if (remaining <= 0 || !HighlightsUnreachableEntries()) return -1;
  // An open close-up takes the place of the game's own room, as that is where the player can click
  // now.
  HOMRoom* room = closeUp.room ? closeUp.room.Get() : GetRoom();
  if (!room) return -1;
  std::vector<HOMItem*> members;
  room->FindItemsInGroup(group.group->name, &members, VisibleOnly::kYes,
                         closeUp.findHidden ? HiddenToo::kYes : HiddenToo::kNo,
                         multigroup_ ? HOMItem::GroupScope::kAny : HOMItem::GroupScope::kFirstOnly);
  // One member whose prerequisites hold is enough to leave the entry plain. With no members at all
  // the test is false and the entry is highlighted.
  const bool reachable = std::any_of(members.begin(), members.end(), [](HOMItem* item) {
    return HOMItem::GetPrerequisiteTable().Check(item, nullptr, PrerequisiteFailure::kQuiet,
                                                 PrerequisitePurpose::kUse);
  });
  return reachable ? -1 : EntryHighlightColour();
}

// Rebuilds all cells from scratch, items before groups, so pointers into the old cells become
// invalid. Does nothing without a UI that has a find list.
void HOMMinigameHO::InitUI() {
  HOMMinigameUIBase* ui = GetUI();
  if (!ui || !ui->HasFindList()) return;
  const bool colours = ui->UsesEntryColours();
  const OpenCloseUp closeUp = FindOpenCloseUp();
  std::vector<HOMMinigameListEntry>& cells = GetCells();
  cells.clear();
  for (const auto& entry : items_) {
    if (!ShowsEntryInUI(entry.get(), nullptr)) continue;
    HOMMinigameListEntry& cell = cells.emplace_back();
    cell.name = FindEntryName(*entry);
    cell.text = Utf8ToWide(cell.name);
    cell.found = entry->found;
    cell.source = entry->info;
    cell.kind = kFindListItemEntry;
    if (colours) cell.colour = ItemEntryColour(*entry, closeUp);
  }
  for (const auto& group : groups_) {
    if (!group->group || !ShowsEntryInUI(nullptr, group.get())) continue;
    HOMMinigameListEntry& cell = cells.emplace_back();
    const GroupInfo& info = *group->group;
    cell.name = info.name;
    cell.source = &info;
    cell.kind = kFindListGroupEntry;
    cell.found = group->IsComplete();
    cell.remaining = group->required - group->found;
    cell.total = group->required;
    if (colours) cell.colour = GroupEntryColour(*group, cell.remaining, closeUp);
    // With 3 required and 1 found, 2 remain and the plural text gets the number 2; with 2 found
    // the singular is used, and with 3 found the zero text.
    if (cell.remaining > 1) {
      cell.text = LocalizeParam(info.plural, std::to_string(cell.remaining));
    } else {
      cell.text = Utf8ToWide(cell.remaining == 1 ? info.singular : info.zero);
    }
  }
  // Variants adjust the cells before the size is taken, so the UI gets the count as they left it.
  AdjustUIEntries(cells);
  ui->SetEntries(&cells, static_cast<int>(cells.size()), false);
}

// An empty list counts as solved, since there is nothing left to find.
bool HOMMinigameHO::IsRoundSolved() const {
  return std::all_of(items_.begin(), items_.end(), [](const auto& entry) { return entry->found; }) &&
         std::all_of(groups_.begin(), groups_.end(), [](const auto& group) { return group->IsComplete(); });
}

// Asked repeatedly until it answers true. A solved round is ended first and the answer stays false
// until the game has stopped and is no longer busy; then the win effect starts. If one runs, later
// calls wait for its end delay in the second test; if none started, the game is over at once.
bool HOMMinigameHO::CheckGameOver() {
  if (!GetInfo()) return true;
  if (IsEffectRunning(false)) return IsEndDelayDone();
  if (!IsRoundSolved()) return false;
  EndRound();
  if (!IsStopped() || IsBusy()) return false;
  PlayWinEffect(!ForcesEndDelayEffect());
  return !IsEffectRunning(false);
}

// ---- clicks ----

int HOMMinigameHO::OnItemClicked(HOMItem* item) {
  if (!item || IsStopped() || IsSetupFailed() || HOMInteractionManager::Instance().IsInputLocked(kLockClicks)) {
    return kFindLeftToRoom;
  }
  // A click during a running effect serves to skip it and finds nothing.
  if (IsEffectRunning(false)) {
    SkipActiveEffect(false);
    return kFindRefused;
  }
  if (IsItemBusy(item, false)) return kFindRefused;
  // The rules come before the list, so they can forbid or consume an item that would otherwise
  // tick off an entry.
  if (HOMMinigameRules* rules = GetRules()) {
    if (!rules->AllowsItem(item)) return kFindRefused;
    if (rules->ConsumesItem(item)) return kFindTaken;
  }
  if (!item->GetInfo()) {
    ReportWrongItem(item);
    return kFindRefused;
  }
  // Item entries win over groups: an item that fits both ticks off its own entry and leaves the
  // group count alone. A negative answer means no match, so the search goes on.
  const int entryAnswer = FindItemEntry(item);
  if (entryAnswer >= 0) return entryAnswer;
  const int groupAnswer = FindGroupEntries(item);
  if (groupAnswer >= 0) return groupAnswer;
  // An item the room can use, pick up or combine is no mistake, so it passes without a wrong-item
  // report.
  if (IsEffectIdle() && RoomHandlesItem(item)) return kFindLeftToRoom;
  ReportWrongItem(item);
  return kFindLeftToRoom;
}

// Matches the placed item itself or any item with the same record, so an entry without an item of
// its own can be solved too. Only the first unfound match is ticked: two entries with the same
// record need two clicks.
int HOMMinigameHO::FindItemEntry(HOMItem* item) {
  const auto match = std::find_if(items_.begin(), items_.end(), [item](const auto& entry) {
    return !entry->found && (entry->item.Get() == item || entry->info == item->GetInfo());
  });
  if (match == items_.end()) return -1;
  HOFindEntry& entry = **match;
  if (!IsItemIdle(item)) return kFindRefused;
  // An entry the UI does not list at the moment can't be found yet, and the click counts as wrong.
  if (GetUI() && !GetUI()->IsEntryListed(FindEntryName(entry))) {
    OnItemWrong(item);
    return kFindRefused;
  }
  ReportCorrect(item, true);
  // Set before InitUI, which copies the mark into the cell.
  entry.found = true;
  Found(item, nullptr);
  InitUI();
  return kFindTaken;
}

// Without Multigroup the item counts for the first open group it fits. With it, an item of two
// open, listed groups raises both counts by one with a single click.
int HOMMinigameHO::FindGroupEntries(HOMItem* item) {
  bool matched = false;
  for (const auto& group : groups_) {
    if (group->IsComplete() || !BelongsToGroup(item, group->group)) continue;
    if (!IsItemIdle(item)) return kFindRefused;
    if (GetUI() && !GetUI()->IsEntryListed(group->group->name)) {
      OnItemWrong(item);
      return kFindRefused;
    }
    ReportCorrect(item, true);
    const ItemInfo* info = item->GetInfo();
    // The list keeps a record once, as GetItemState only asks whether it is there.
    if (std::find(group->foundInfos.begin(), group->foundInfos.end(), info) != group->foundInfos.end()) {
      LOG_ERROR("Group item " << item->GetName() << " already found.");
    } else {
      group->foundInfos.push_back(info);
    }
    ++group->found;
    Found(item, group.get());
    matched = true;
    if (!multigroup_) break;
  }
  if (!matched) return -1;
  InitUI();
  return kFindTaken;
}

// The group is null for an item entry; the UI then gets an empty group name.
void HOMMinigameHO::Found(HOMItem* item, const HOFindGroup* group) {
  PlayFoundTransition(item, group);
  if (HOMMinigameItemAnim* anim = GetItemAnim()) anim->HideItemAt(item, nullptr);
}

// The wrong click is reported either way; a variant that doesn't name the item has null passed on.
void HOMMinigameHO::ReportWrongItem(HOMItem* item) { OnItemWrong(ReportsWrongItem() ? item : nullptr); }

// By default only the first group in the item's record counts. For a record with groups A and B,
// asking for B gives true only with Multigroup.
bool HOMMinigameHO::BelongsToGroup(const HOMItem* item, const GroupInfo* group) const {
  const ItemInfo* info = item ? item->GetInfo() : nullptr;
  if (!info || !group || info->Groups.empty()) return false;
  if (!multigroup_) return FindListSameName(info->Groups.front(), group->name);
  return std::any_of(info->Groups.begin(), info->Groups.end(),
                     [group](const std::string& name) { return FindListSameName(name, group->name); });
}

// While an effect runs, this only skips it and leaves the entries alone. Otherwise each open entry
// is clicked for the player where that is possible, so its item leaves in the usual way.
void HOMMinigameHO::OnWin() {
  if (IsEffectRunning(false)) {
    SkipActiveEffect(true);
    return;
  }
  for (const auto& entry : items_) {
    if (entry->found) continue;
    HOMItem* item = entry->item.Get();
    if (item && IsItemIdle(item) && IsListed(FindEntryName(*entry))) OnItemClicked(item);
    // A click the game refuses now must not leave the won game unsolved.
    entry->found = true;
  }
  CompleteGroupEntries();
  InitUI();
}

// Fills the groups directly instead of clicking their members. The found records are rebuilt from
// the fixed members whose items still exist.
void HOMMinigameHO::CompleteGroupEntries() {
  for (const auto& group : groups_) {
    group->found = group->required;
    group->foundInfos.clear();
    for (const ItemRef& member : group->items) {
      if (const HOMItem* item = member.Get(); item && item->GetInfo()) group->foundInfos.push_back(item->GetInfo());
    }
  }
}

// ---- hints ----

bool HOMMinigameHO::IsListed(const std::string& name) const { return !GetUI() || GetUI()->IsEntryListed(name); }

// In find-hidden mode the items to find are hidden on purpose, so visibility is no condition
// there.
bool HOMMinigameHO::IsHintable(HOMItem* item) const { return item && (findHidden_ || item->IsVisible()); }

// Each group member is a candidate of its own, so groups weigh by size: one item entry and a group
// with three usable members give four candidates, three of them from the group.
std::vector<HOHintCandidate> HOMMinigameHO::CollectHintCandidates() const {
  std::vector<HOHintCandidate> candidates;
  for (const auto& entry : items_) {
    HOMItem* item = entry->item.Get();
    const std::string name = FindEntryName(*entry);
    // IsHintable comes first because it turns away a null item, which CanHintItem would pass on to
    // the prerequisite check.
    if (!entry->found && IsHintable(item) && CanHintItem(item) && IsListed(name)) candidates.push_back({item, name});
  }
  for (const auto& group : groups_) {
    if (group->IsComplete() || !group->group || !IsListed(group->group->name)) continue;
    std::vector<HOMItem*> members;
    if (!group->items.empty()) {
      for (const ItemRef& member : group->items) members.push_back(member.Get());
    } else if (HOMRoom* room = GetRoom()) {
      for (HOMItem* item : room->GetItems()) {
        if (BelongsToGroup(item, group->group)) members.push_back(item);
      }
    }
    for (HOMItem* item : members) {
      if (IsHintable(item) && CanHintItem(item)) candidates.push_back({item, group->group->name});
    }
  }
  return candidates;
}

// Once room hints were seen as available they stay so, even if the items change later; only the
// option that disables them takes this back.
void HOMMinigameHO::UpdateHintAvailability() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  if (options && options->DisablesRoomHintsInHO()) {
    roomHintsAvailable_ = false;
    return;
  }
  HOMRoom* room = GetRoom();
  if (roomHintsAvailable_ || !room) return;
  const std::vector<HOMItem*>& items = room->GetItems();
  roomHintsAvailable_ =
      std::any_of(items.begin(), items.end(), [](HOMItem* item) { return item->IsHintable(HintKind::kAny); });
}

// Tries the open entries first, then the way into a close-up if HintSlaveHO is on, and last the
// room's own hints. The answer is 0 when none of them gave a hint.
int HOMMinigameHO::ShowHint(std::unique_ptr<HOMGameItem>* target) {
  if (IsEffectRunning(false) || HOMInteractionManager::Instance().IsInputLocked(kLockHoverCursor)) return 0;
  std::vector<HOHintCandidate> candidates = CollectHintCandidates();
  FilterHintCandidates(candidates);
  HOMRoom* room = GetRoom();
  if (!room) return 0;
  if (candidates.empty()) {
    if (hintSlaveHO_ && HintSlaveActivator(*room, target)) return kFindHintShown;
    return roomHintsAvailable_ && room->ShowHint(HintKind::kAny) ? kFindHintShown : 0;
  }
  // The list can't be empty here, as that case has returned above, so the remainder is well
  // defined.
  const HOHintCandidate& chosen = candidates[static_cast<size_t>(CRand()) % candidates.size()];
  // With a target the chosen item is handed to the caller instead of being shown in the room.
  if (target) {
    *target = std::make_unique<HOMGameItem>(chosen.item);
  } else {
    room->ShowHintOnItem(chosen.item, 0);
  }
  if (GetUI()) GetUI()->ShowEntry(chosen.entry);
  return kFindHintShown;
}

// Picks one of the close-up entrances at random. Returns false when no source is installed or it
// finds none, so that ShowHint can fall back to the room's hints. The hint text appears only when
// the hint is shown here, not when the item is handed out.
bool HOMMinigameHO::HintSlaveActivator(HOMRoom& room, std::unique_ptr<HOMGameItem>* target) const {
  HOSlaveActivators* source = HOSlaveActivators::Installed();
  std::vector<SlaveActivatorHint> activators;
  if (!source || !source->FindSlaveActivators(*this, &activators) || activators.empty()) return false;
  const SlaveActivatorHint& chosen = activators[static_cast<size_t>(CRand()) % activators.size()];
  if (target) {
    *target = std::make_unique<HOMGameItem>(chosen.item);
    return true;
  }
  room.ShowHintOnItem(chosen.item, 0);
  if (!chosen.hintText.empty()) room.ShowHintText(chosen.hintText, kSlaveHintTextSeconds, 0);
  return true;
}

// Busy items and those whose use prerequisites fail are not hinted, as a click on them would lead
// nowhere.
bool HOMMinigameHO::CanHintItem(HOMItem* item) const {
  if (!IsItemIdle(item)) return false;
  bool returnFail = false;
  return HOMItem::GetPrerequisiteTable().Check(item, &returnFail, PrerequisiteFailure::kQuiet, PrerequisitePurpose::kUse);
}

// ---- find-hidden mode ----

bool HOMMinigameHO::IsStillToFind(HOMItem* item) const {
  // Bit 1 means unfound and idle. A busy item gets 0 and so doesn't count, nor does an item that
  // is not on the list.
  uint32_t flags = 0;
  return GetItemState(item, &flags) && (flags & 1u) != 0;
}

void HOMMinigameHO::HideFindItems() {
  HOMRoom* room = GetRoom();
  if (!findHidden_ || !room) return;
  const std::vector<HOMItem*>& items = room->GetItems();
  // Counts down from the last item to index 0; the test before the decrement also ends the loop at
  // once for an empty room.
  for (size_t i = items.size(); i-- > 0;) {
    HOMItem* item = items[i];
    if ((item->IsHidden() && item->IsVisibleFlagSet()) || !IsStillToFind(item)) continue;
    item->SetHidden(true);
    item->UpdateVisibility(false);
  }
}

// Undoes HideFindItems for the items still to find. Items that are hidden but not on the list stay
// hidden.
void HOMMinigameHO::ShowHiddenItems() {
  HOMRoom* room = GetRoom();
  if (!findHidden_ || !room) return;
  for (HOMItem* item : room->GetItems()) {
    if (!item->IsHidden() || !item->IsVisibleFlagSet() || !IsStillToFind(item)) continue;
    item->SetHidden(false);
    item->UpdateVisibility(false);
    // Kinds placed against the view follow the room's scroll before the click is judged.
    item->InvalidateLayout();
  }
}

// ---- found items ----

void HOMMinigameHO::PlayFoundTransition(HOMItem* item, const HOFindGroup* group) {
  if (!item) return;
  if (GetUI()) GetUI()->OnItemFound(item, group && group->group ? group->group->name : std::string());
  // Frozen so that the item's keywords don't act on it while it leaves; MakeItemFindable lifts
  // this for items whose visibility a keyword controls.
  item->SetKeywordsFrozen(true);
  if (HOMRoom* room = item->GetRoom()) {
    // The item's own effect comes first, then the game's transition, then the system default. If
    // no name is set or the transition doesn't start, the item is simply switched off at the end.
    std::string name = item->GetInfo() ? item->GetInfo()->HOFoundFX : std::string();
    if (name.empty()) name = GetFoundTransitionName();
    HOMSysOpt* options = HOMSysOpt::Instance();
    if (name.empty() && options) name = options->GetDefaultItemTransition();
    if (HOMItemTransition* transition = name.empty() ? nullptr : room->StartItemTransition(item, name)) {
      OnFoundTransitionStarted(transition);
      // The view stays still while the item flies.
      if (options && options->UsesTouchScroll()) {
        if (HOMTouchScroll* scroll = HOMTouchScroll::Instance()) scroll->Stop();
      }
      return;
    }
  }
  item->SetVisible(false);
}

// Takes an item out of view directly, without a transition and without telling the UI.
void HOMMinigameHO::HideFoundItem(HOMItem* item) {
  if (!item) return;
  item->SetVisible(false);
  item->SetKeywordsFrozen(true);
}

// Items without a Visible keyword are shown outright and kept frozen; for the others the freeze is
// lifted before the refresh, so that the keyword is evaluated.
void HOMMinigameHO::MakeItemFindable(HOMItem* item) {
  if (!item) return;
  const ItemInfo* info = item->GetInfo();
  if (info && !info->KeywordHook(ItemKeywordKind::Visible).empty()) {
    // The keyword decides whether it shows.
    item->SetVisible(false);
    item->SetKeywordsFrozen(false);
    item->RefreshFromKeywords();
    return;
  }
  item->SetKeywordsFrozen(true);
  item->SetVisible(true);
}

// ---- queries ----

bool HOMMinigameHO::IsItemToFind(HOMItem* item, SkipDone skipFound) const {
  if (!item) return false;
  return std::any_of(items_.begin(), items_.end(), [&](const auto& entry) {
    if (skipFound == SkipDone::kYes && entry->found) return false;
    // The null test matters: without it an entry lacking a record would match every item that
    // lacks one as well.
    return entry->item.Get() == item || (entry->info && entry->info == item->GetInfo());
  });
}

// Goes by the item's first group name. In a group with fixed members the item must be one of them;
// in an open group the name alone is enough.
bool HOMMinigameHO::IsInFindGroup(HOMItem* item, SkipDone skipComplete) const {
  const ItemInfo* info = item ? item->GetInfo() : nullptr;
  if (!info || info->Groups.empty()) return false;
  for (const auto& group : groups_) {
    if (!group->group || !FindListSameName(group->group->name, info->Groups.front())) continue;
    if (skipComplete == SkipDone::kYes && group->IsComplete()) continue;
    return group->items.empty() ||
           std::any_of(group->items.begin(), group->items.end(), [item](const ItemRef& ref) { return ref.Get() == item; });
  }
  return false;
}

// A missing item counts as idle, so callers that need an item must test for null themselves.
bool HOMMinigameHO::IsItemIdle(HOMItem* item) const { return !item || !item->IsBusy(); }

// A missing item is unreachable; an existing one must be visible and meet its use prerequisites.
bool HOMMinigameHO::IsItemUnreachable(HOMItem* item, bool allowHidden) const {
  if (!item) return true;
  // A hidden item of the find-hidden mode still counts as there.
  if (allowHidden && item->IsHidden() && item->IsVisibleFlagSet()) return false;
  bool returnFail = false;
  const bool allowed =
      HOMItem::GetPrerequisiteTable().Check(item, &returnFail, PrerequisiteFailure::kQuiet, PrerequisitePurpose::kUse);
  return !(allowed && item->IsVisible());
}

// Flags become 2 for found, 1 for unfound and idle, 0 for unfound but busy. Matching goes by
// record, and the first fitting entry decides, item entries before groups. When the item is not on
// the list the answer is false and flags stays untouched.
bool HOMMinigameHO::GetItemState(HOMItem* item, uint32_t* flags) const {
  const ItemInfo* info = item ? item->GetInfo() : nullptr;
  if (!info) return false;
  const auto state = [&](bool found) {
    if (flags) *flags = found ? 2u : (IsItemIdle(item) ? 1u : 0u);
    return true;
  };
  for (const auto& entry : items_) {
    if (entry->info == info) return state(entry->found);
  }
  for (const auto& group : groups_) {
    if (!BelongsToGroup(item, group->group)) continue;
    return state(std::find(group->foundInfos.begin(), group->foundInfos.end(), info) != group->foundInfos.end());
  }
  return false;
}

// The pointer leads into the cell vector, so it is valid only until the next InitUI.
HOMMinigameListEntry* HOMMinigameHO::FindListEntry(const std::string& name) {
  std::vector<HOMMinigameListEntry>& cells = GetCells();
  const auto found = std::find_if(cells.begin(), cells.end(),
                                  [&name](const HOMMinigameListEntry& cell) { return FindListSameName(cell.name, name); });
  return found == cells.end() ? nullptr : &*found;
}

// ---- developer commands ----

namespace {

// The order of the find-list game's entries in its debug-menu group.
constexpr int kRevealItemsOrder = 1;
constexpr int kRevealEverythingOrder = 2;
constexpr int kCheatOrder = 3;
// The labels also serve to find an entry again for removal, so adding and removing must use the
// same text.
constexpr const char* kStartCheatLabel = "Start cheat ho";
constexpr const char* kStopCheatLabel = "Stop cheat ho";

// Shows the item, or makes it glow when it shows already.
void RevealFindListItem(HOMItem* item, const std::string& glowKind) {
  if (!item) return;
  if (!item->IsVisible()) {
    item->SetHidden(false);
    item->SetVisible(true);
    return;
  }
  item->SetGlowing(true, GlowListing::kUnlisted, GlowActions::kKeep, glowKind);
}

}  // namespace

// The entries carry this game as a plain number that the callbacks cast back unchecked, so they
// must not outlive it. The second number picks the action: 0 or 1 for the reveal scope, 0 for
// starting the cheat.
void HOMMinigameHO::AddDebugMenu() {
  HOMMinigameBase::AddDebugMenu();
  const MinigameInfo* record = GetInfo();
  if (!record) return;
  dd::DebugMenu& menu = dd::DebugMenu::Instance();
  const auto game = reinterpret_cast<uintptr_t>(this);
  menu.AddItem("Reveal Items", record->Name, kRevealItemsOrder, true, &OnDebugReveal, game, 0, nullptr, 0);
  menu.AddItem("Reveal Everything", record->Name, kRevealEverythingOrder, true, &OnDebugReveal, game, 1, nullptr, 0);
  menu.AddItem(kStartCheatLabel, record->Name, kCheatOrder, true, &OnDebugCheat, game, 0, nullptr, 0);
}

// Only swaps the menu entry from start to stop, under the same order number; the cheat itself is
// begun through HOMDevTools.
void HOMMinigameHO::StartCheatHO() {
  const MinigameInfo* record = GetInfo();
  if (!record) return;
  dd::DebugMenu& menu = dd::DebugMenu::Instance();
  menu.RemoveItem(kStartCheatLabel, record->Name);
  menu.AddItem(kStopCheatLabel, record->Name, kCheatOrder, true, &OnDebugCheat, reinterpret_cast<uintptr_t>(this), 1,
               nullptr, 0);
}

void HOMMinigameHO::OnDebugReveal(uintptr_t game, uintptr_t everything) {
  auto* self = reinterpret_cast<HOMMinigameHO*>(game);
  self->RevealItems(everything ? RevealScope::kEverything : RevealScope::kFindList, self->GetRoom());
}

// Stopping is a request to the tools and needs no game; only starting uses the pointer.
void HOMMinigameHO::OnDebugCheat(uintptr_t game, uintptr_t stop) {
  HOMDevTools* tools = HOMDevTools::Instance();
  if (!tools) return;
  if (stop) {
    tools->RequestCheatHOStop();
  } else {
    tools->BeginCheatHO(*reinterpret_cast<HOMMinigameHO*>(game));
  }
}

// Without developer tools no key is handled. The start key is tested first, so it wins if both are
// set to the same key.
bool HOMMinigameHO::OnKey(int key) {
  HOMDevTools* tools = HOMDevTools::Instance();
  if (!tools) return false;
  if (tools->IsCheatHOStartKey(key)) {
    tools->BeginCheatHO(*this);
    return true;
  }
  if (tools->IsCheatHOStopKey(key)) {
    tools->RequestCheatHOStop();
    return true;
  }
  return false;
}

// The find-list scope covers what is still open on the list, the other one everything the item
// list names in the given room, whether or not this round uses it.
void HOMMinigameHO::RevealItems(RevealScope scope, HOMRoom* room) {
  HOMSysOpt* options = HOMSysOpt::Instance();
  const std::string glowKind = options ? options->GetGlowKind() : std::string();
  const HOMItem::GroupScope groupScope = multigroup_ ? HOMItem::GroupScope::kAny : HOMItem::GroupScope::kFirstOnly;
  if (scope == RevealScope::kFindList) {
    for (const auto& entry : items_) {
      if (!entry->found) RevealFindListItem(entry->item.Get(), glowKind);
    }
    for (const auto& group : groups_) {
      if (group->IsComplete() || !group->group) continue;
      std::vector<HOMItem*> members;
      if (!group->items.empty()) {
        for (const ItemRef& member : group->items) members.push_back(member.Get());
      } else if (room) {
        room->FindItemsInGroup(group->group->name, &members, VisibleOnly::kNo, HiddenToo::kNo, groupScope);
      }
      for (HOMItem* item : members) {
        // Group members only glow when they already show; unlike item entries, invisible ones are
        // not brought into view.
        if (item && item->IsVisible()) item->SetGlowing(true, GlowListing::kUnlisted, GlowActions::kKeep, glowKind);
      }
    }
    return;
  }
  const ItemListInfo* list = GetItemList();
  if (!list || !room) return;
  for (const ItemListEntry& entry : list->Entries) {
    std::vector<HOMItem*> shown;
    if (entry.IsGroup) {
      room->FindItemsInGroup(entry.Item, &shown, VisibleOnly::kNo, HiddenToo::kNo, groupScope);
    } else if (entry.VariationC >= 2 && options) {
      // An entry with 3 variations is looked up under three indexed names, 1 to 3; with fewer than
      // 2 the plain name is used.
      for (int variation = 1; variation <= entry.VariationC; ++variation) {
        const std::string name = options->FormatIndexedName(entry.Item, -1, variation);
        shown.push_back(room->FindItem(name, NeighbourSearch::kThisRoom));
      }
    } else {
      shown.push_back(room->FindItem(entry.Item, NeighbourSearch::kThisRoom));
    }
    // Names not present in the room leave null pointers in the list, which the helper skips.
    for (HOMItem* item : shown) RevealFindListItem(item, glowKind);
  }
}

}  // namespace hom
