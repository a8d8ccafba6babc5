/*
 * Reads four script tables into records and picks the action text for a hinted item. Each
 * ParseEntry takes one table entry, returns early when a required field is missing and otherwise
 * files the record by name. Actions, sequence steps and hint records collect in one group per name
 * in the order parsed, while triggers go one by one into a file-order list. GetHintAction walks an
 * item's group and asks CheckHintAction about each record, so parse order decides which passing
 * record wins.
 */
#include "hom/data/action_data.h"

#include <utility>

#include "core/log.h"
#include "core/string_utils.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_state.h"
#include "hom/rooms/hom_room.h"

namespace hom {

ActionData::ActionData() : HOMDataTable(tables::kActions) {}

void ActionData::ParseEntry(const script::LuaObject& entry) {
  auto action = std::make_unique<ActionInfo>();
  action->name = script::GetString(entry, "Name", "");
  if (action->name.empty()) return;
  action->action = script::GetString(entry, "Action", "");
  action->targetItem = script::GetString(entry, "ItemID", "");
  action->value1 = script::GetString(entry, "Var1", "");
  action->value2 = script::GetString(entry, "Var2", "");
  action->value3 = script::GetString(entry, "Var3", "");
  action->delay = script::GetFloat(entry, "Delay", -1.0f);
  const std::string name = action->name;
  FindOrAddRecord(name, &ActionGroupInfo::name).actions.push_back(std::move(action));
}

// "@a" becomes "a" with Any, "a" stays as it is with All, and a lone "@" leaves an empty text with
// Any. Only the first character is examined.
TriggerKeywordTest ParseTriggerKeywords(const std::string& condition) {
  if (condition.empty() || condition[0] != '@') return {condition, HOMGameRMS::KeywordMatch::All};
  return {condition.substr(1), HOMGameRMS::KeywordMatch::Any};
}

ActionTriggerData::ActionTriggerData() : FileOrderedTable(tables::kActionTriggers) {}

void ActionTriggerData::ParseEntry(const script::LuaObject& entry) {
  auto trigger = std::make_unique<ActionTriggerInfo>();
  trigger->name = script::GetString(entry, "Name", "");
  trigger->action = script::GetString(entry, "Action", "");
  if (trigger->name.empty() || trigger->action.empty()) return;
  trigger->room = script::GetString(entry, "Room", "");
  trigger->item = script::GetString(entry, "Item", "");
  trigger->hiddenItem = script::GetString(entry, "ItemHidden", "");
  trigger->activeKeywords = script::GetString(entry, "KeywordsActive", "");
  trigger->removeKeywords = script::GetString(entry, "KeywordsRemove", "");
  trigger->versionInclude = script::GetString(entry, "GameVersionInclude", "");
  trigger->versionExclude = script::GetString(entry, "GameVersionExclude", "");
  trigger->postLoad = script::GetBool(entry, "PostLoadAction", false);
  trigger->waitForPopups = script::GetBool(entry, "WaitForPopups", false);
  trigger->waitForRoom = script::GetBool(entry, "WaitForRoom", false);

  const std::string name = trigger->name;
  Append(name, std::move(trigger));
}

ActionSequenceData::ActionSequenceData() : HOMDataTable(tables::kActionSequence) {}

void ActionSequenceData::ParseEntry(const script::LuaObject& entry) {
  const std::string name = script::GetString(entry, "Name", "");
  if (name.empty()) return;
  // Made before the action is checked, so a name whose entries all lack an action is found with an
  // empty step list instead of not at all; code that walks a sequence must allow for zero steps.
  ActionSequenceInfo& sequence = FindOrAddRecord(name, &ActionSequenceInfo::name);
  ActionSequenceStep step;
  step.action = script::GetString(entry, "Action", "");
  if (step.action.empty()) return;
  step.delay = script::GetFloat(entry, "Delay", 0.0f);
  step.instant = script::GetBool(entry, "Instant", false);
  step.repeat = script::GetBool(entry, "Repeat", false);
  sequence.steps.push_back(std::move(step));
}

HintActionData::HintActionData() : HOMDataTable(tables::kHintActions) {}

void HintActionData::ParseEntry(const script::LuaObject& entry) {
  auto hint = std::make_unique<HintActionInfo>();
  hint->item = script::GetString(entry, "Item", "");
  if (hint->item.empty()) return;
  hint->actions = script::GetString(entry, "Actions", "");
  hint->keyword = script::GetString(entry, "Keyword", "");
  hint->state = script::GetString(entry, "State", "");
  hint->stateVolume = script::GetInt(entry, "StateVolume", -1);
  // False, the default, leaves correctness untested; it does not ask for an incorrect state. The
  // same holds for the volume flag below.
  hint->correctState = script::GetBool(entry, "CorrectState", false);
  hint->correctVolume = script::GetBool(entry, "CorrectVolume", false);
  hint->itemStates.Parse(script::GetString(entry, "ItemStates", ""));
  hint->itemVolumes.Parse(script::GetString(entry, "ItemVolumes", ""));
  hint->disableHintEffect = script::GetBool(entry, "DisableHintFX", false);
  const std::string item = hint->item;
  FindOrAddRecord(item, &HintActionGroupInfo::item).actions.push_back(std::move(hint));
}

std::string HintActionData::GetHintAction(const HOMItem* item, bool* disableEffect) const {
  if (disableEffect) *disableEffect = false;
  const HintActionGroupInfo* group = item ? Find(item->GetName()) : nullptr;
  if (!group) return std::string();
  // With a record for state "open" first and one without conditions second, an open item gets the
  // first and other items the second. In the reverse order the unconditional record would win each
  // time and hide the other.
  for (const std::unique_ptr<HintActionInfo>& record : group->actions) {
    if (!CheckHintAction(record.get(), item)) continue;
    if (disableEffect) *disableEffect = record->disableHintEffect;
    // A passing record ends the search even if its actions are empty, so an empty answer can come
    // with disableEffect set.
    return record->actions;
  }
  return std::string();
}

namespace {

// The room's item of the entry's name; logged when the room lacks it.
const HOMItem* FindOtherItem(const HOMRoom& room, const num::HashedName& name) {
  const HOMItem* other = room.FindItem(name.GetName(), NeighbourSearch::kThisRoom);
  if (!other) LOG_WARNING("custom hint cannot find " << name.GetName() << " in the room!");
  return other;
}

}  // namespace

bool HintActionData::CheckHintAction(const HintActionInfo* record, const HOMItem* item) const {
  // Required even for a record without a keyword: with no store, every record fails.
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!record || !item || !store) return false;
  if (!record->keyword.empty() && !store->TestKeywords(record->keyword, HOMGameRMS::KeywordMatch::All, nullptr)) {
    return false;
  }
  const HOMItemState* state = item->GetItemState();
  // An item without a state object fails as soon as one of the four conditions on its own state or
  // volume is set.
  if (!record->state.empty() && (!state || ToLower(state->GetStateName()) != ToLower(record->state))) return false;
  if (record->TestsStateVolume() && (!state || !state->IsInVolume(record->stateVolume))) return false;
  if (record->correctState && (!state || !state->IsCorrect())) return false;
  if (record->correctVolume && (!state || !state->IsInCorrectVolume())) return false;
  const HOMRoom* room = item->GetRoom();
  // The loops below dereference the room, so an item outside any room must fail here once either
  // list has entries.
  if ((!record->itemStates.empty() || !record->itemVolumes.empty()) && !room) return false;
  // "door[open]" holds only if door is in this room and its state name hashes like "open". The
  // first entry that fails ends the test, so later ones are neither checked nor logged.
  for (const num::HashedPair& entry : record->itemStates) {
    const HOMItem* other = FindOtherItem(*room, entry.name);
    const HOMItemState* otherState = other ? other->GetItemState() : nullptr;
    if (!otherState || num::HashedName(otherState->GetStateName()).GetHash() != entry.value.GetHash()) return false;
  }
  for (const num::HashedValue& entry : record->itemVolumes) {
    const HOMItem* other = FindOtherItem(*room, entry.name);
    const HOMItemState* otherState = other ? other->GetItemState() : nullptr;
    if (!otherState || !otherState->IsInVolume(entry.value)) return false;
  }
  return true;
}

}  // namespace hom
