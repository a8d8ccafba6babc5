/*
 * Runs a find-list game that has no goal of its own: Setup looks up another running find-list
 * game, keeps a raw pointer to it in parent_, and later calls ask that game what is needed, what
 * is found and whether a click counts. Clicks go to the parent first, and its answer is then
 * copied into the local entries and groups so that both lists advance together. StartGame signs on
 * with the parent and EndGame signs off. The registry's closed and removed events clear parent_,
 * so code that can run after setup tests it for null before use.
 */
#include "hom/scenes/hom_minigame_ho_slave.h"

#include <algorithm>

#include "core/log.h"
#include "core/string_utils.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/keyword_hooks.h"

namespace hom {

namespace {

// The parent's answers to a click the slave forwards.
constexpr int kSlaveClickIgnored = 0;
// An answer other than this one and kSlaveClickIgnored is treated as a find, so a 1 or a 2 from
// the parent marks the slave's entry.
constexpr int kSlaveClickRefused = 3;
// How long the parent's room shows the message of a close-up without needed items.
constexpr float kSlaveEmptyMessageSeconds = 4.0f;
// From this autosave level ("per room load") the slave's capture saves the parent too.
constexpr int kSlaveParentCaptureLevel = 2;
// The registry's events after which the parent is gone.
constexpr HOMMinigameManager::MinigameEvent kSlaveParentGoneEvents[] = {HOMMinigameManager::kClosed,
                                                                        HOMMinigameManager::kRemoved};

// The fallback of -1 and the strict comparison leave an option off when it is absent or 0; a value
// of 1 turns it on.
bool SlaveOptionOn(const HOMMinigameBase& game, const char* key) { return game.GetParamFloat(key, -1.0f) > 0.0f; }

// Meant for log text: a game without a record yields a placeholder, so callers need no null check
// of their own.
std::string SlaveGameName(const HOMMinigameBase& game) {
  return game.GetInfo() ? game.GetInfo()->Name : std::string("?unknown?");
}

// Compares record addresses, not names, so two records with equal contents count as different
// finds.
bool HasFoundInfo(const HOFindGroup& group, const ItemInfo* info) {
  return std::find(group.foundInfos.begin(), group.foundInfos.end(), info) != group.foundInfos.end();
}

HOMMinigameBase* MakeSlaveFindListGame(HOMRoom* room) { return new HOMMinigameHOSlave(room); }

}  // namespace

void RegisterSlaveFindListGame(HOMMinigameFactory& factory) {
  factory.Register("ho_slave", &MakeSlaveFindListGame, false);
}

HOMMinigameHOSlave::HOMMinigameHOSlave(HOMRoom* room) : HOMMinigameHO(room) {}

// The registry's events hold this object's address, so it must be taken off them even when EndGame
// never ran, for instance after a discarded setup.
HOMMinigameHOSlave::~HOMMinigameHOSlave() { StopListening(); }

void HOMMinigameHOSlave::ReadParameters() {
  HOMMinigameHO::ReadParameters();
  allowGroups_ = SlaveOptionOn(*this, "AllowGroups");
  showAllItems_ = SlaveOptionOn(*this, "ShowAllItems");
  dontCloseEmpty_ = SlaveOptionOn(*this, "DontCloseEmpty");
}

// ---- setup ----

void HOMMinigameHOSlave::Setup(const MinigameInfo* record) {
  // The list is only the room's items the parent needs: no rules, no item list, no list build.
  HOMMinigameBase::Setup(record);
  // The find-list game's own Setup is bypassed above, so the item animation has to be set up here.
  if (record && !record->ItemAnim.empty()) SetupItemAnim(record->ItemAnim);
  // The cast also turns a game of another type into null, which is then handled like having no
  // parent at all.
  parent_ = dynamic_cast<HOMMinigameHO*>(
      HOMMinigameManager::Instance().FindByTag(1, HOMMinigameManager::Search::kFromLast, this));
  if (parent_) {
    BindParent(record);
  } else {
    LOG_BADDATA("ho_slave minigame could not find a valid parent!!!");
  }
  HOMRoom* room = GetRoom();
  // The reset comes before the items are gathered, so that the visibility checks in
  // IsValidFindItem see the state it leaves.
  if (room && (AlwaysResets() || (parent_ && parent_->ResetsSlaveRoom(*this)))) room->ResetItems();
  UpdateHintAvailability();
  if (!record) return;
  std::vector<HOMItem*> needed;
  if (room) {
    for (HOMItem* item : room->GetItems()) {
      if (IsValidFindItem(item)) needed.push_back(item);
    }
  }
  // Without a parent IsValidFindItem refuses each item, so an orphaned slave is discarded here as
  // well, unless DontCloseEmpty keeps it open with an empty list.
  if (needed.empty() && !dontCloseEmpty_) {
    DiscardEmpty(record);
    return;
  }
  SelectFindItems(needed);
  HOMSysOpt* options = HOMSysOpt::Instance();
  // Runs last, when the entries exist and already carry the parent's finds.
  if (options && options->restoresSlaveSaves) RestoreSave(record);
}

// Needs a non-null parent_, while record may be null. It runs before Setup gathers the items, so a
// black list taken from the parent is applied to the room first.
void HOMMinigameHOSlave::BindParent(const MinigameInfo* record) {
  // This only warns; the slave is bound to such a parent all the same.
  if (!parent_->SupportsSlaveGames()) {
    LOG_WARNING("Parent game '" << SlaveGameName(*parent_) << "' does not support slave HO !!");
  }
  SetInactive(AlwaysResets() || parent_->AlwaysResets());
  const MinigameInfo* parentRecord = parent_->GetInfo();
  HOMRoom* room = GetRoom();
  // The lists are not merged: a single name in the slave's own black list is enough to keep the
  // parent's out.
  if (room && InheritsParentBlackList() && record && record->BlackList.empty() && parentRecord &&
      !parentRecord->BlackList.empty()) {
    room->ApplyBlackList(parentRecord->BlackList);
  }
  for (HOMMinigameManager::MinigameEvent event : kSlaveParentGoneEvents) {
    // The slave's address is both the listener passed back to OnParentGone and the key by which
    // StopListening removes it.
    HOMMinigameManager::Instance().GetEvent(event).SetListener(this, &OnParentGone, nullptr);
  }
}

// Needs a non-null record, which Setup has checked by then. The message and the log line depend on
// a parent, but the setup is marked as failed either way.
void HOMMinigameHOSlave::DiscardEmpty(const MinigameInfo* record) {
  if (parent_) {
    HOMRoom* parentRoom = parent_->GetRoom();
    if (parentRoom && !record->CompletedMessage.empty()) {
      parentRoom->ShowMessage(record->CompletedMessage, kSlaveEmptyMessageSeconds, 0);
    }
    LOG_COMMENT("Warning: ho_slave minigame " << record->Name << " does not contain any items required by parent "
                                              << SlaveGameName(*parent_) << " !!!");
  }
  SetSetupFailed();
}

bool HOMMinigameHOSlave::IsValidFindItem(HOMItem* item) const {
  if (!item) return false;
  // Invisible items are turned away only if all three exceptions are off; any one of them lets a
  // hidden item onto the list.
  if (!showAllItems_ && !dontCloseEmpty_ && !IsFindHidden() && !item->IsVisible()) return false;
  if (!parent_) return false;
  // SkipDone::kNo keeps entries the parent has already finished in the answer, so that they are
  // listed here and MirrorParentFinds can then mark them as found.
  if (parent_->IsItemToFind(item, SkipDone::kNo)) return true;
  const ItemInfo* info = item->GetInfo();
  return info && !info->Groups.empty() && parent_->IsInFindGroup(item, SkipDone::kNo);
}

void HOMMinigameHOSlave::SelectFindItems(const std::vector<HOMItem*>& items) {
  HOMMinigameHO::SelectFindItems(items);
  if (!parent_) return;
  // Pending names are resolved first because they add records to the parent's foundInfos, which
  // MirrorParentFinds reads next.
  if (parent_->GetListCounts().groupsAnnounced > 0) ResolvePendingGroupFinds();
  MirrorParentFinds();
}

// Changes the parent's groups, not the slave's. A group's pending finds are item names, and this
// room can turn the ones it holds into records. With "cup" and "key" pending and only "cup" in the
// room, the record of "cup" moves to foundInfos and "key" stays pending for another room. The
// parent's found count is not touched.
void HOMMinigameHOSlave::ResolvePendingGroupFinds() {
  HOMRoom* room = GetRoom();
  if (!room) return;
  for (const auto& group : parent_->GetGroupEntries()) {
    std::vector<std::string>& pending = group->pendingFound;
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [&](const std::string& name) {
                                   HOMItem* item = room->FindItem(name, NeighbourSearch::kThisRoom);
                                   const ItemInfo* info = item ? item->GetInfo() : nullptr;
                                   if (!info) return false;
                                   // A name pending twice is erased twice but adds its record only
                                   // once.
                                   if (!HasFoundInfo(*group, info)) group->foundInfos.push_back(info);
                                   return true;
                                 }),
                  pending.end());
  }
}

// Needs a non-null parent_ and entries already built by the selection. Group counts are added to
// rather than set, so a second call on the same groups would count the same finds again.
void HOMMinigameHOSlave::MirrorParentFinds() {
  for (const auto& entry : GetItemEntries()) {
    uint32_t flags = 0;
    // Only the bit of value 2 counts as found: flags of 3 pass, flags of 1 or 4 do not.
    if (parent_->GetItemState(entry->item.Get(), &flags) && (flags & 2u) != 0) entry->found = true;
  }
  for (const auto& group : GetGroupEntries()) {
    for (const auto& parentGroup : parent_->GetGroupEntries()) {
      // Groups of the two games are separate objects, so they are paired by name regardless of
      // case: "Fruit" here matches "fruit" there.
      if (!group->group || !parentGroup->group || ToLower(group->group->name) != ToLower(parentGroup->group->name)) {
        continue;
      }
      // Only members present in this close-up count. If the parent has found five records of the
      // group and two belong to members here, found rises by 2.
      for (const ItemRef& member : group->items) {
        const HOMItem* item = member.Get();
        const ItemInfo* info = item ? item->GetInfo() : nullptr;
        if (!info || !HasFoundInfo(*parentGroup, info)) continue;
        if (!HasFoundInfo(*group, info)) group->foundInfos.push_back(info);
        ++group->found;
      }
    }
  }
}

// ---- life ----

void HOMMinigameHOSlave::StartGame() {
  HOMMinigameHO::StartGame();
  HOMRoom* room = GetRoom();
  // The loop also leaves items without a record as they are.
  if (room && !showAllItems_) {
    for (HOMItem* item : room->GetItems()) {
      const ItemInfo* info = item->GetInfo();
      // Items the close-up uses stay: only the ones the parent does not need go.
      if (!info || !info->OnUse.empty() || IsValidFindItem(item)) continue;
      item->SetHidden(true);
      item->UpdateVisibility(false);
    }
  }
  if (!parent_) return;
  // The slave signs on before the parent's UI is initialised, so the parent already knows about it
  // at that point.
  parent_->AddSlave(*this);
  parent_->InitUI();
}

// Only compares addresses and never reads through parent_, so it can be asked even when the parent
// may already be destroyed.
bool HOMMinigameHOSlave::IsParentRegistered() const {
  const std::vector<HOMMinigameBase*>& games = HOMMinigameManager::Instance().GetMinigames();
  return parent_ && std::find(games.begin(), games.end(), parent_) != games.end();
}

// The sign-off comes first, and parent_ is cleared last so that overrides such as GetUI can still
// reach the parent while the base class ends the game.
void HOMMinigameHOSlave::EndGame() {
  if (IsParentRegistered()) {
    parent_->RemoveSlave(*this);
    parent_->InitUI();
  }
  HOMMinigameHO::EndGame();
  StopListening();
  parent_ = nullptr;
}

// Walks the same event array as BindParent, so an event added to that array is both subscribed and
// unsubscribed.
void HOMMinigameHOSlave::StopListening() {
  for (HOMMinigameManager::MinigameEvent event : kSlaveParentGoneEvents) {
    HOMMinigameManager::Instance().GetEvent(event).RemoveListener(this);
  }
}

void HOMMinigameHOSlave::OnParentGone(HOMMinigameBase* game, void* listener, void* /*userData*/) {
  auto* slave = static_cast<HOMMinigameHOSlave*>(listener);
  // The events report other games too, so the address decides whether this one concerns the slave.
  if (!game || game != slave->parent_) return;
  // Cleared before the skip is requested, so that nothing the skip sets off can reach the departed
  // parent.
  slave->parent_ = nullptr;
  slave->RequestSkip();
}

void HOMMinigameHOSlave::Tick(float dt) {
  HOMMinigameHO::Tick(dt);
  if (!parent_) return;
  HOMMinigameUIBase* parentUI = parent_->GetUI();
  // The qualified GetUI call is needed: the slave's override falls back on the parent's UI, so
  // with it this update would never run.
  if (!HOMMinigameBase::GetUI() && parentUI) parentUI->Update(dt);
  // The request is repeated on each tick while both conditions hold, so a moment when the exit is
  // barred only delays the closing.
  if (CanExit(false) && parent_->IsRoundSolved()) RequestSkip();
}

bool HOMMinigameHOSlave::CheckGameOver() { return dontCloseEmpty_ ? false : HOMMinigameHO::CheckGameOver(); }

// ---- clicks ----

int HOMMinigameHOSlave::OnItemClicked(HOMItem* item) {
  // Once the parent is gone, the slave's own list judges the click.
  if (!parent_) return HOMMinigameHO::OnItemClicked(item);
  const int answer = parent_->OnItemClicked(item);
  if (answer == kSlaveClickRefused) {
    OnParentItemWrong(item);
  } else if (answer != kSlaveClickIgnored && item) {
    MirrorParentFind(item);
  }
  return answer;
}

// An entry for the item takes precedence over groups, and only the first unfound one is marked, so
// an item with two entries needs two accepted clicks.
void HOMMinigameHOSlave::MirrorParentFind(HOMItem* item) {
  for (const auto& entry : GetItemEntries()) {
    if (entry->found || entry->item.Get() != item) continue;
    entry->found = true;
    OnParentItemCorrect(item);
    return;
  }
  if (!allowGroups_) return;
  for (const auto& group : GetGroupEntries()) {
    if (group->IsComplete() || !BelongsToSlaveGroup(item, *group)) continue;
    ++group->found;
    // The record cannot be null here, because BelongsToSlaveGroup refuses items without one.
    if (!HasFoundInfo(*group, item->GetInfo())) group->foundInfos.push_back(item->GetInfo());
    // Outside multigroup mode one find advances one group; in that mode an item in both "fruit"
    // and "red" advances both.
    if (!IsMultigroup()) return;
  }
}

// An item with the groups "Fruit" and "Red" belongs to "red" only in multigroup mode; otherwise
// just its first group name counts. Case is ignored.
bool HOMMinigameHOSlave::BelongsToSlaveGroup(const HOMItem* item, const HOFindGroup& group) const {
  const ItemInfo* info = item->GetInfo();
  if (!info || !group.group || info->Groups.empty()) return false;
  const std::string name = ToLower(group.group->name);
  if (!IsMultigroup()) return ToLower(info->Groups.front()) == name;
  return std::any_of(info->Groups.begin(), info->Groups.end(),
                     [&name](const std::string& own) { return ToLower(own) == name; });
}

void HOMMinigameHOSlave::OnParentItemCorrect(HOMItem* item) {
  if (HOMMinigameItemAnim* anim = GetItemAnim()) anim->NotifyItem(item, 0);
  // GetUI is the override, so a slave without a UI of its own notifies the parent's.
  if (HOMMinigameUIBase* ui = GetUI()) ui->OnItemCorrect(item);
}

void HOMMinigameHOSlave::OnParentItemWrong(HOMItem* item) {
  if (HOMMinigameItemAnim* anim = GetItemAnim()) anim->OnItemWrong(item, 0);
  if (HOMMinigameUIBase* ui = GetUI()) ui->OnItemWrong(item);
}

// ---- what the parent answers ----

void HOMMinigameHOSlave::InitUI() {
  if (parent_) parent_->InitUI();
}

void HOMMinigameHOSlave::OnWin() {
  HOMMinigameHO::OnWin();
  if (parent_) parent_->OnWin();
}

bool HOMMinigameHOSlave::CaptureSave(const MinigameInfo* record) {
  const bool captured = HOMMinigameHO::CaptureSave(record);
  if (KeywordHooks::Instance().AutosaveLevel() < kSlaveParentCaptureLevel || !parent_ || !parent_->GetInfo()) {
    return captured;
  }
  // The parent's capture stands on the left of the && so that it runs even when the slave's own
  // has failed; the result is true only if both succeeded.
  return parent_->CaptureSave(parent_->GetInfo()) && captured;
}

void HOMMinigameHOSlave::RefreshUI(HOMMinigameBase* other) {
  if (!parent_) return;
  // The other game may be half destroyed: only its own UI link and its record are read.
  const bool otherHadUI = other && (other->HOMMinigameBase::GetUI() ||
                                    (other->GetInfo() && !other->GetInfo()->UIType.empty()));
  HOMMinigameUIBase* parentUI = parent_->GetUI();
  // A full Setup of the parent's UI is kept for the case where the other game had a UI or names
  // one in its record; InitUI follows in both cases.
  if (otherHadUI && parentUI) parentUI->Setup();
  parent_->InitUI();
}

// Callers that must know whether the slave has a UI of its own have to ask HOMMinigameBase::GetUI,
// as Tick does.
HOMMinigameUIBase* HOMMinigameHOSlave::GetUI() const {
  if (HOMMinigameUIBase* own = HOMMinigameBase::GetUI()) return own;
  return parent_ ? parent_->GetUI() : nullptr;
}

bool HOMMinigameHOSlave::IsItemIdle(HOMItem* item) const { return parent_ ? parent_->IsItemIdle(item) : true; }

bool HOMMinigameHOSlave::ReportsWrongItem() const { return parent_ && parent_->ReportsWrongItem(); }

std::string HOMMinigameHOSlave::GetFoundTransitionName() const {
  std::string own = HOMMinigameHO::GetFoundTransitionName();
  if (!own.empty() || !parent_) return own;
  return parent_->GetFoundTransitionName();
}

void HOMMinigameHOSlave::RevealItems(RevealScope scope, HOMRoom* room) {
  if (!parent_) {
    HOMMinigameHO::RevealItems(scope, room);
    return;
  }
  // The room passed in is ignored while there is a parent: the reveal is pointed at the slave's
  // own room.
  parent_->RevealItems(scope, GetRoom());
}

int HOMMinigameHOSlave::ForwardEvent55(HOMItem* item, const ItemInfo* held) {
  return parent_ ? parent_->ForwardEvent55(item, held) : 0;
}

int HOMMinigameHOSlave::ForwardEvent56(HOMItem* item, const ItemInfo* held) {
  return parent_ ? parent_->ForwardEvent56(item, held) : 0;
}

}  // namespace hom
