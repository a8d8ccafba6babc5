/*
 * Carries out scripted actions that change what the player holds or has achieved: inventory items,
 * stored keywords, popup rewards and achievement progress. A Create function binds a target item,
 * a data record and a room to an action object, and Execute later reads value1 to value3 of that
 * record, which the log messages call Var1 to Var3. The actions hold no results themselves; the
 * effect lives in the shared managers they call. Execute sets done on every path, so bad data ends
 * in a logged complaint and not in a retry.
 */
#include "hom/actions/hom_actions_inventory.h"

#include <string>

#include "app/screens/achievements.h"
#include "app/shell/game_app.h"
#include "core/hash_name.h"
#include "core/log.h"
#include "hom/actions/hom_actions.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/action_data.h"
#include "hom/data/data_text.h"
#include "hom/data/item_data.h"
#include "hom/data/sound_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item.h"
#include "hom/popups/hom_reward_popup.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_game_rms.h"
#include "hom/transitions/hom_transition_manager.h"

namespace hom {
namespace {

// Works from the name alone, so a sound can be requested without a scene item: the item table
// supplies the record the sound is chosen from.
void PlaySound(const std::string& itemName, SoundEventId event) {
  HOMAudioManager::Instance().PlayItemInfoSound(HOMItem::GetItemTable().Find(itemName), event);
}

// Var1, else the target item's name; empty when neither is there.
std::string NameOrTarget(const HOMAction& action) {
  // The record's own name wins over the target. With neither, the returned string is empty, and
  // the removal actions test for exactly that before they complain.
  const std::string& named = ActionRecord(action).value1;
  if (!named.empty() || !action.item) return named;
  return action.item->GetName();
}

// Called by both removal actions once the inventory has changed. The deferred timing asks for the
// refresh later and not in the middle of the running action.
void RefreshInventory() {
  HOMInventory::Instance().Refresh(HOMInventory::RefreshNotify::kSilent, HOMInventory::RefreshTiming::kDeferred);
}

// The keyword store's owner id of the room's keywords: its name's hash, 0 (no owner) without a
// room.
int32_t OwnerOf(const HOMRoom* room) {
  // The cast only reinterprets the hash as the signed id type, so a hash of 0xFFFFFFFF becomes -1.
  // Setting, committing and clearing keywords must all derive the id here, or a room's keywords
  // would no longer match their owner.
  return room ? static_cast<int32_t>(HashName(room->GetName(), true)) : 0;
}

}  // namespace

// ---- inventory ----

void HOMActionAddInventory::Execute() {
  // Var1 to Var3 are independent, and gaps are allowed: with Var1 empty and Var2 "key", one item
  // is added and the target is left alone.
  const ActionInfo& record = ActionRecord(*this);
  const std::string names[] = {record.value1, record.value2, record.value3};
  bool named = false;
  for (const std::string& name : names) {
    if (name.empty()) continue;
    // Set before the add is tried, so a name that AddNamed rejects still counts as named and does
    // not fall back to picking up the target.
    named = true;
    AddNamed(name);
  }
  if (!named) PickUpTarget();
  done = true;
}

// Either starts a flight or adds the item directly, never both. An unknown name is reported and
// changes nothing, and the caller goes on with its next name.
void HOMActionAddInventory::AddNamed(const std::string& name) {
  const ItemInfo* info = HOMItem::GetItemTable().Find(name);
  if (!info) {
    Complain(*this, " Can't add " + name + " to inventory because item data doesn't exist!!!");
    return;
  }
  // Needs a room to fly in. A true result means the flight now has the item to deliver, so the
  // early return is what keeps a second unit from being added below.
  if (room && HOMItemTransitionManager::Instance().StartForInfo(info->FlyInFX, info, room, 0, 1)) {
    // The flight delivers the item.
    HOMAudioManager::Instance().PlayItemInfoSound(info, kSoundOnPickup);
    return;
  }
  // The inventory is changed before the room is told, so whatever the room does in response finds
  // the item already added.
  HOMInventory::Instance().Add(name, HOMInventory::Arrival::kArrived, 1);
  if (room) room->OnInventoryItemArrived(name);
  HOMAudioManager::Instance().PlayItemInfoSound(info, kSoundOnInventory);
}

// All checks come before the first side effect, so a refused pickup leaves the item, the room and
// the inventory as they were.
void HOMActionAddInventory::PickUpTarget() {
  if (!item) {
    Complain(*this, " Inv adds need a valid item!");
    return;
  }
  if (!room) {
    Complain(*this, " Inv adds need a valid room!");
    return;
  }
  const ItemInfo* info = item->GetInfo();
  if (!info) {
    Complain(*this, " Inv adds need valid item data!");
    return;
  }
  // Asked before the scene is touched; otherwise the item could be hidden from the room without a
  // place in the inventory.
  if (!HOMInventory::Instance().CanAdd(info->Name)) {
    Complain(*this, " Inv adds can't add this item!");
    return;
  }
  HOMAudioManager::Instance().PlayItemSound(item, kSoundOnPickup, HOMAudioManager::GenericSound::kAllowed);
  // Started before the hide action runs, while the item still stands in the scene as the player
  // saw it.
  room->StartItemTransition(item, info->FlyInFX);
  // The options can rename the action that hides items; without options the fixed name is used.
  HOMSysOpt* options = HOMSysOpt::Instance();
  item->RunActions(options ? options->GetHideActionName() : "HIDE_ITEM");
  // The room may still hold this item as a pointer item, so that link is dropped once the item has
  // been taken.
  if (room->IsPointerItem(item)) room->ClearPointerItems();
}

// Uses the same order as the direct path of AddNamed, inventory first and room second. Without a
// room the item is still added and only the notice is skipped.
void HOMActionAddInventoryInstant::Execute() {
  const std::string& name = ActionRecord(*this).value1;
  if (name.empty()) {
    Complain(*this, " AddInventoryInstant needs a Var1");
  } else {
    HOMInventory::Instance().Add(name, HOMInventory::Arrival::kArrived, 1);
    if (room) room->OnInventoryItemArrived(name);
  }
  done = true;
}

// Var2 and Var3 count by presence, not by content: Var3 "0" still removes all units. With Var1
// "coin", Var2 empty and Var3 "0", the call uses kAll with kCounted.
void HOMActionRemoveInventory::Execute() {
  const ActionInfo& record = ActionRecord(*this);
  // Held as a copy, so the name stays usable for the sound and the log even after the removal has
  // run.
  const std::string name = NameOrTarget(*this);
  HOMInventory& inventory = HOMInventory::Instance();
  if (name.empty()) {
    Complain(*this, " Inv remove need either a valid item or name in Var1!");
  } else if (inventory.HasItem(name, HOMInventory::UnitCheck::kAtLeastOne, HOMInventory::CompleteCheck::kAny)) {
    inventory.Remove(name, record.value3.empty() ? HOMInventory::Units::kOne : HOMInventory::Units::kAll,
                     record.value2.empty() ? HOMInventory::Reuse::kCounted : HOMInventory::Reuse::kForced);
    PlaySound(name, kSoundOnDrop);
    RefreshInventory();
  } else {
    Complain(*this, " Inv remove cannot find item " + name + "!");
  }
  done = true;
}

// Takes one unit whatever Var2 and Var3 hold. A locked inventory is refused with the same message
// as a missing item, so the log does not tell the two apart.
void HOMActionTempRemoveInventory::Execute() {
  const std::string name = NameOrTarget(*this);
  HOMInventory& inventory = HOMInventory::Instance();
  if (name.empty()) {
    Complain(*this, " Inv remove need either a valid item or name in Var1!");
  } else if (!inventory.HasItem(name, HOMInventory::UnitCheck::kAtLeastOne, HOMInventory::CompleteCheck::kAny) ||
             HOMInventory::IsLocked()) {
    // The removal's own answer says whether the item is used up, not whether it was removed: a
    // unit that could be taken is a success.
    Complain(*this, " Inv remove cannot find item " + name + "!");
  } else {
    inventory.RemoveTentatively(name, HOMInventory::Units::kOne);
    PlaySound(name, kSoundOnDrop);
    RefreshInventory();
  }
  done = true;
}

// ---- keywords ----

void HOMActionSetKeyword::Execute() {
  // A missing Var1 is reported even when there is no store; a missing store is passed over without
  // a message.
  const ActionInfo& record = ActionRecord(*this);
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (record.value1.empty()) {
    Complain(*this, " Keywords need at least Var1 set!");
  } else if (store) {
    // Var3 only has an effect inside a room: without one OwnerOf gives 0, the same owner as an
    // empty Var3.
    store->SetKeywords(record.value1,
                       record.value2.empty() ? HOMGameRMS::KeywordStorage::Permanent
                                             : HOMGameRMS::KeywordStorage::Temporary,
                       record.value3.empty() ? 0 : OwnerOf(room), HOMGameRMS::KeywordNotify::Notify);
  }
  done = true;
}

void HOMActionKeywords::Execute() {
  if (HOMGameRMS* store = HOMGameRMS::Instance()) {
    // Follows the same owner rule as setting keywords, except that the switch is Var1 here and
    // Var3 there.
    const int32_t owner = ActionRecord(*this).value1.empty() ? 0 : OwnerOf(room);
    if (clear) {
      store->ClearTemporaryKeywords(owner, HOMGameRMS::KeywordNotify::Notify, HOMGameRMS::TemporaryDrop::Unforced);
    } else {
      store->CommitTemporaryKeywords(owner);
    }
  }
  done = true;
}

// ---- reward ----

void HOMActionAddReward::Execute() {
  const ActionInfo& record = ActionRecord(*this);
  if (!room) {
    Complain(*this, " Reward popup needs a valid room!");
  } else if (record.value1.empty()) {
    Complain(*this, " Reward popup needs at least Var1 set!");
  } else {
    // The popup takes the text before the count, so Var3 comes ahead of Var2. An empty Var2 gives
    // one reward, "3" gives three.
    HOMRewardPopup::Instance().AddReward(record.value1, record.value3, StrToIntDefault(record.value2, 1), room,
                                         nullptr);
  }
  done = true;
}

// ---- achievements ----

void HOMActionAchievementKeyword::Execute() {
  // The name is checked before the achievements, so bad data is reported even when no achievements
  // are present.
  const std::string& name = ActionRecord(*this).value1;
  Achievements* achievements = GameApp::CurrentAchievements();
  if (name.empty()) {
    Complain(*this, " Achievement keyword action requires achievement name in VAR1.");
  } else if (achievements) {
    if (set) {
      achievements->SetKeyword(name);
    } else {
      achievements->DropKeyword(name);
    }
  }
  done = true;
}

void HOMActionAchievementTimer::Execute() {
  const ActionInfo& record = ActionRecord(*this);
  Achievements* achievements = GameApp::CurrentAchievements();
  if (record.value1.empty()) {
    Complain(*this, " Achievement timer action requires timer name in VAR1.");
  } else if (achievements) {
    // Any text turns the flag on, including "0". Its meaning depends on the direction: restart
    // when starting, discard when stopping.
    const bool flag = !record.value2.empty();
    if (start) {
      achievements->StartTimer(record.value1, flag);
    } else {
      achievements->StopTimer(record.value1, flag);
    }
  }
  done = true;
}

void HOMActionAchievementCounter::Execute() {
  const ActionInfo& record = ActionRecord(*this);
  Achievements* achievements = GameApp::CurrentAchievements();
  if (record.value1.empty()) {
    Complain(*this, " Achievement counter action requires counter name in VAR1.");
  } else if (op == kSet && record.value2.empty()) {
    // Only setting needs a value; the other two operations ignore Var2.
    Complain(*this, " Achievement counter requires counter value in VAR2.");
  } else if (achievements) {
    // The three codes differ, so at most one line acts, and an unknown code changes nothing.
    // Setting with Var2 "25" stores 25.
    if (op == kIncrement) achievements->IncCounter(record.value1);
    if (op == kDecrement) achievements->DecCounter(record.value1);
    if (op == kSet) achievements->SetCounter(record.value1, StrToIntDefault(record.value2, 0));
  }
  done = true;
}

// ---- creators ----

std::unique_ptr<HOMAction> CreateAddInventoryAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  // Like the other creators, hands ownership to the caller and performs nothing yet; the work
  // waits for Execute.
  return std::make_unique<HOMActionAddInventory>(target, record, room);
}
std::unique_ptr<HOMAction> CreateAddInventoryInstantAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionAddInventoryInstant>(target, record, room);
}
std::unique_ptr<HOMAction> CreateRemoveInventoryAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionRemoveInventory>(target, record, room);
}
std::unique_ptr<HOMAction> CreateTempRemoveInventoryAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionTempRemoveInventory>(target, record, room);
}
std::unique_ptr<HOMAction> CreateSetKeywordAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionSetKeyword>(target, record, room);
}
std::unique_ptr<HOMAction> CreateCommitKeywordsAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  // False selects the commit branch of the shared keyword action; the clear creator passes true.
  return std::make_unique<HOMActionKeywords>(target, record, room, false);
}
std::unique_ptr<HOMAction> CreateClearKeywordsAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionKeywords>(target, record, room, true);
}
std::unique_ptr<HOMAction> CreateAddRewardAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionAddReward>(target, record, room);
}
std::unique_ptr<HOMAction> CreateSetAchievementKeywordAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionAchievementKeyword>(target, record, room, true);
}
std::unique_ptr<HOMAction> CreateDropAchievementKeywordAction(HOMItem* target, const ActionInfo* record,
                                                              HOMRoom* room) {
  return std::make_unique<HOMActionAchievementKeyword>(target, record, room, false);
}
std::unique_ptr<HOMAction> CreateStartAchievementTimerAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionAchievementTimer>(target, record, room, true);
}
std::unique_ptr<HOMAction> CreateStopAchievementTimerAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionAchievementTimer>(target, record, room, false);
}
std::unique_ptr<HOMAction> CreateIncAchievementCounterAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  // The three counter creators differ only in this code, which Execute compares against.
  return std::make_unique<HOMActionAchievementCounter>(target, record, room, HOMActionAchievementCounter::kIncrement);
}
std::unique_ptr<HOMAction> CreateDecAchievementCounterAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionAchievementCounter>(target, record, room, HOMActionAchievementCounter::kDecrement);
}
std::unique_ptr<HOMAction> CreateSetAchievementCounterAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionAchievementCounter>(target, record, room, HOMActionAchievementCounter::kSet);
}

}  // namespace hom
