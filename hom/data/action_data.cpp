#include "hom/data/action_data.h"

#include <utility>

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
  hint->correctState = script::GetBool(entry, "CorrectState", false);
  hint->correctVolume = script::GetBool(entry, "CorrectVolume", false);
  hint->itemStates.Parse(script::GetString(entry, "ItemStates", ""));
  hint->itemVolumes.Parse(script::GetString(entry, "ItemVolumes", ""));
  hint->disableHintEffect = script::GetBool(entry, "DisableHintFX", false);
  const std::string item = hint->item;
  FindOrAddRecord(item, &HintActionGroupInfo::item).actions.push_back(std::move(hint));
}

}  // namespace hom
