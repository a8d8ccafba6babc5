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
#include "hom/hom_sys_opt.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_registry.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_rules.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "hom/save/hom_game_rms.h"

namespace hom {

namespace {

// The click answers of the find-list game.
constexpr int kFindLeftToRoom = 0;
constexpr int kFindTaken = 1;
constexpr int kFindRefused = 3;
// ShowHint's answer for a hint given.
constexpr int kFindHintShown = 2;

// The kinds of the list's records.
constexpr int32_t kFindListItemEntry = 1;
constexpr int32_t kFindListGroupEntry = 2;

bool FindListSameName(const std::string& a, const std::string& b) { return ToLower(a) == ToLower(b); }

bool FindListOptionOn(const HOMMinigameBase& game, const char* key) { return game.GetParamFloat(key, -1.0f) > 0.0f; }

// The data name an entry is listed under.
std::string FindEntryName(const HOFindEntry& entry) { return entry.info ? entry.info->Name : std::string(); }

// Items the room handles itself even inside the game: used, picked up or combined.
bool RoomHandlesItem(const HOMItem* item) {
  const ItemInfo* info = item->GetInfo();
  if (!info) return false;
  return !info->OnUse.empty() || !info->OnPickup.empty() || CombinationData::Instance().FindItem(info->Name);
}

HOMMinigameBase* MakeFindListGame(HOMRoom* room) { return new HOMMinigameHO(room); }

}  // namespace

void RegisterFindListGame(HOMMinigameFactory& factory) { factory.Register("ho_normal", &MakeFindListGame, false); }

HOMMinigameHO::HOMMinigameHO(HOMRoom* room) : HOMMinigameBase(room) {
  SetTag(1);
  if (HOMGameRMS* store = HOMGameRMS::Instance()) {
    store->AddKeywordListener(this, &OnKeywordsChanged, nullptr, HOMGameRMS::ListenerReplace::Replace);
  }
  HOMItemRegistry::Instance().OnStateChanged.SetListener(this, &OnItemStateChanged, nullptr);
}

HOMMinigameHO::~HOMMinigameHO() {
  if (HOMGameRMS* store = HOMGameRMS::Instance()) store->RemoveKeywordListener(this);
  HOMItemRegistry::Instance().OnStateChanged.RemoveListener(this);
}

void HOMMinigameHO::OnKeywordsChanged(void* listener, const char* /*text*/, void* /*userData*/) {
  static_cast<HOMMinigameHO*>(listener)->listDirty_ = true;
}

void HOMMinigameHO::OnItemStateChanged(HOMItem* /*item*/, void* listener, void* /*userData*/) {
  HOMMinigameHO* game = static_cast<HOMMinigameHO*>(listener);
  if (!game->IsStopped() && !game->IsSetupFailed()) game->InitUI();
}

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
  if (record && !alwaysReset_ && RestoreSave(record)) SetInactive(false);
}

void HOMMinigameHO::ReadParameters() {
  foundTransition_ = GetParamString("FoundTransition", std::string());
  alwaysReset_ = FindListOptionOn(*this, "AlwaysReset");
  multigroup_ = FindListOptionOn(*this, "Multigroup");
  randomExternal_ = FindListOptionOn(*this, "RandomExternal");
  hintSlaveHO_ = FindListOptionOn(*this, "HintSlaveHO");
  findHidden_ = FindListOptionOn(*this, "FindHidden");
}

HOFindEntry& HOMMinigameHO::AddItemEntry(HOMItem* item, const ItemInfo* info) {
  items_.push_back(std::make_unique<HOFindEntry>());
  items_.back()->item = item;
  items_.back()->info = info;
  return *items_.back();
}

HOFindGroup& HOMMinigameHO::AddGroupEntry(const GroupInfo* group, int32_t required) {
  groups_.push_back(std::make_unique<HOFindGroup>());
  groups_.back()->group = group;
  groups_.back()->required = required;
  return *groups_.back();
}

// ---- life ----

void HOMMinigameHO::StartGame() {
  if (alwaysReset_ || IsInactive()) ResetFoundState();
  HideFindItems();
  PlayEndDelayFX(ForcesEndDelayEffect());
  HOMMinigameBase::StartGame();
}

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

void HOMMinigameHO::EndGame() {
  items_.clear();
  HOMMinigameBase::EndGame();
}

void HOMMinigameHO::Tick(float dt) {
  HOMMinigameBase::Tick(dt);
  if (!listDirty_) return;
  InitUI();
  listDirty_ = false;
}

void HOMMinigameHO::InitUI() {
  HOMMinigameUIBase* ui = GetUI();
  if (!ui || !ui->HasFindList()) return;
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
    if (cell.remaining > 1) {
      cell.text = LocalizeParam(info.plural, std::to_string(cell.remaining));
    } else {
      cell.text = Utf8ToWide(cell.remaining == 1 ? info.singular : info.zero);
    }
  }
  ui->SetEntries(&cells, static_cast<int>(cells.size()), false);
}

bool HOMMinigameHO::IsRoundSolved() const {
  return std::all_of(items_.begin(), items_.end(), [](const auto& entry) { return entry->found; }) &&
         std::all_of(groups_.begin(), groups_.end(), [](const auto& group) { return group->IsComplete(); });
}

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
  if (IsEffectRunning(false)) {
    SkipActiveEffect(false);
    return kFindRefused;
  }
  if (IsItemBusy(item, false)) return kFindRefused;
  if (HOMMinigameRules* rules = GetRules()) {
    if (!rules->AllowsItem(item)) return kFindRefused;
    if (rules->ConsumesItem(item)) return kFindTaken;
  }
  if (!item->GetInfo()) {
    ReportWrongItem(item);
    return kFindRefused;
  }
  const int entryAnswer = FindItemEntry(item);
  if (entryAnswer >= 0) return entryAnswer;
  const int groupAnswer = FindGroupEntries(item);
  if (groupAnswer >= 0) return groupAnswer;
  if (IsEffectIdle() && RoomHandlesItem(item)) return kFindLeftToRoom;
  ReportWrongItem(item);
  return kFindLeftToRoom;
}

int HOMMinigameHO::FindItemEntry(HOMItem* item) {
  const auto match = std::find_if(items_.begin(), items_.end(), [item](const auto& entry) {
    return !entry->found && (entry->item.Get() == item || entry->info == item->GetInfo());
  });
  if (match == items_.end()) return -1;
  HOFindEntry& entry = **match;
  if (!IsItemIdle(item)) return kFindRefused;
  if (GetUI() && !GetUI()->IsEntryListed(FindEntryName(entry))) {
    OnItemWrong(item);
    return kFindRefused;
  }
  ReportCorrect(item, true);
  entry.found = true;
  Found(item, nullptr);
  InitUI();
  return kFindTaken;
}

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

void HOMMinigameHO::Found(HOMItem* item, const HOFindGroup* group) {
  PlayFoundTransition(item, group);
  if (HOMMinigameItemAnim* anim = GetItemAnim()) anim->HideItemAt(item, nullptr);
}

void HOMMinigameHO::ReportWrongItem(HOMItem* item) { OnItemWrong(ReportsWrongItem() ? item : nullptr); }

bool HOMMinigameHO::BelongsToGroup(const HOMItem* item, const GroupInfo* group) const {
  const ItemInfo* info = item ? item->GetInfo() : nullptr;
  if (!info || !group || info->Groups.empty()) return false;
  if (!multigroup_) return FindListSameName(info->Groups.front(), group->name);
  return std::any_of(info->Groups.begin(), info->Groups.end(),
                     [group](const std::string& name) { return FindListSameName(name, group->name); });
}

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
  for (const auto& group : groups_) {
    group->found = group->required;
    group->foundInfos.clear();
    for (const ItemRef& member : group->items) {
      if (const HOMItem* item = member.Get(); item && item->GetInfo()) group->foundInfos.push_back(item->GetInfo());
    }
  }
  InitUI();
}

// ---- hints ----

bool HOMMinigameHO::IsListed(const std::string& name) const { return !GetUI() || GetUI()->IsEntryListed(name); }

bool HOMMinigameHO::IsHintable(HOMItem* item) const { return item && (findHidden_ || item->IsVisible()); }

std::vector<HOMMinigameHO::HintCandidate> HOMMinigameHO::CollectHintCandidates() const {
  std::vector<HintCandidate> candidates;
  for (const auto& entry : items_) {
    HOMItem* item = entry->item.Get();
    const std::string name = FindEntryName(*entry);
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

int HOMMinigameHO::ShowHint() {
  if (IsEffectRunning(false) || HOMInteractionManager::Instance().IsInputLocked(kLockHoverCursor)) return 0;
  const std::vector<HintCandidate> candidates = CollectHintCandidates();
  HOMRoom* room = GetRoom();
  if (candidates.empty() || !room) return 0;
  const HintCandidate& chosen = candidates[static_cast<size_t>(CRand()) % candidates.size()];
  room->ShowHintOnItem(chosen.item, 0);
  if (GetUI()) GetUI()->ShowEntry(chosen.entry);
  return kFindHintShown;
}

bool HOMMinigameHO::CanHintItem(HOMItem* item) const {
  if (!IsItemIdle(item)) return false;
  bool returnFail = false;
  return HOMItem::GetPrerequisiteTable().Check(item, &returnFail, PrerequisiteFailure::kQuiet, PrerequisitePurpose::kUse);
}

// ---- find-hidden mode ----

bool HOMMinigameHO::IsStillToFind(HOMItem* item) const {
  uint32_t flags = 0;
  return GetItemState(item, &flags) && (flags & 1u) != 0;
}

void HOMMinigameHO::HideFindItems() {
  HOMRoom* room = GetRoom();
  if (!findHidden_ || !room) return;
  const std::vector<HOMItem*>& items = room->GetItems();
  for (size_t i = items.size(); i-- > 0;) {
    HOMItem* item = items[i];
    if ((item->IsHidden() && item->IsVisibleFlagSet()) || !IsStillToFind(item)) continue;
    item->SetHidden(true);
    item->UpdateVisibility(false);
  }
}

void HOMMinigameHO::ShowHiddenItems() {
  HOMRoom* room = GetRoom();
  if (!findHidden_ || !room) return;
  for (HOMItem* item : room->GetItems()) {
    if (!item->IsHidden() || !item->IsVisibleFlagSet() || !IsStillToFind(item)) continue;
    item->SetHidden(false);
    item->UpdateVisibility(false);
  }
}

// ---- found items ----

void HOMMinigameHO::PlayFoundTransition(HOMItem* item, const HOFindGroup* group) {
  if (!item) return;
  if (GetUI()) GetUI()->OnItemFound(item, group && group->group ? group->group->name : std::string());
  item->SetKeywordsFrozen(true);
  if (HOMRoom* room = item->GetRoom()) {
    std::string name = item->GetInfo() ? item->GetInfo()->HOFoundFX : std::string();
    if (name.empty()) name = GetFoundTransitionName();
    HOMSysOpt* options = HOMSysOpt::Instance();
    if (name.empty() && options) name = options->GetDefaultItemTransition();
    if (HOMItemTransition* transition = name.empty() ? nullptr : room->StartItemTransition(item, name)) {
      OnFoundTransitionStarted(transition);
      return;
    }
  }
  item->SetVisible(false);
}

void HOMMinigameHO::HideFoundItem(HOMItem* item) {
  if (!item) return;
  item->SetVisible(false);
  item->SetKeywordsFrozen(true);
}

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
    return entry->item.Get() == item || (entry->info && entry->info == item->GetInfo());
  });
}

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

bool HOMMinigameHO::IsItemIdle(HOMItem* item) const { return !item || !item->IsBusy(); }

bool HOMMinigameHO::IsItemUnreachable(HOMItem* item, bool allowHidden) const {
  if (!item) return true;
  // A hidden item of the find-hidden mode still counts as there.
  if (allowHidden && item->IsHidden() && item->IsVisibleFlagSet()) return false;
  bool returnFail = false;
  const bool allowed =
      HOMItem::GetPrerequisiteTable().Check(item, &returnFail, PrerequisiteFailure::kQuiet, PrerequisitePurpose::kUse);
  return !(allowed && item->IsVisible());
}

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

HOMMinigameListEntry* HOMMinigameHO::FindListEntry(const std::string& name) {
  std::vector<HOMMinigameListEntry>& cells = GetCells();
  const auto found = std::find_if(cells.begin(), cells.end(),
                                  [&name](const HOMMinigameListEntry& cell) { return FindListSameName(cell.name, name); });
  return found == cells.end() ? nullptr : &*found;
}

}  // namespace hom
