#include "hom/data/action_data.h"

#include <utility>

namespace hom {

ActionData::ActionData() : HOMDataTable(tables::kActions) {}

void ActionData::ParseEntry(const script::LuaObject& entry) {
  auto action = std::make_unique<ActionInfo>();
  action->name = ReadText(entry, "Name");
  if (action->name.empty()) return;
  action->action = ReadText(entry, "Action");
  action->targetItem = ReadText(entry, "ItemID");
  action->value1 = ReadText(entry, "Var1");
  action->value2 = ReadText(entry, "Var2");
  action->value3 = ReadText(entry, "Var3");
  action->delay = script::GetFloat(entry, "Delay", -1.0f);
  const std::string name = action->name;
  FindOrAddRecord(name, &ActionGroupInfo::name).actions.push_back(std::move(action));
}

TriggerKeywordTest ParseTriggerKeywords(const std::string& condition) {
  if (condition.empty() || condition[0] != '@') return {condition, HOMGameRMS::KeywordMatch::All};
  return {condition.substr(1), HOMGameRMS::KeywordMatch::Any};
}

ActionTriggerData::ActionTriggerData() : HOMDataTable(tables::kActionTriggers) {}

void ActionTriggerData::LoadData() {
  fileOrder_.clear();
  shadowed_.clear();
  HOMDataTable::LoadData();
}

void ActionTriggerData::ParseEntry(const script::LuaObject& entry) {
  auto trigger = std::make_unique<ActionTriggerInfo>();
  trigger->name = ReadText(entry, "Name");
  trigger->action = ReadText(entry, "Action");
  if (trigger->name.empty() || trigger->action.empty()) return;
  trigger->room = ReadText(entry, "Room");
  trigger->item = ReadText(entry, "Item");
  trigger->hiddenItem = ReadText(entry, "ItemHidden");
  trigger->activeKeywords = ReadText(entry, "KeywordsActive");
  trigger->removeKeywords = ReadText(entry, "KeywordsRemove");
  trigger->versionInclude = ReadText(entry, "GameVersionInclude");
  trigger->versionExclude = ReadText(entry, "GameVersionExclude");
  trigger->postLoad = ReadFlag(entry, "PostLoadAction");
  trigger->waitForPopups = ReadFlag(entry, "WaitForPopups");
  trigger->waitForRoom = ReadFlag(entry, "WaitForRoom");

  fileOrder_.push_back(trigger.get());
  const std::string name = trigger->name;
  if (records_.HasEntry(name)) {
    shadowed_.push_back(std::move(trigger));
  } else {
    AddRecord(name, std::move(trigger));
  }
}

ActionSequenceData::ActionSequenceData() : HOMDataTable(tables::kActionSequence) {}

void ActionSequenceData::ParseEntry(const script::LuaObject& entry) {
  const std::string name = ReadText(entry, "Name");
  if (name.empty()) return;
  ActionSequenceInfo& sequence = FindOrAddRecord(name, &ActionSequenceInfo::name);
  ActionSequenceStep step;
  step.action = ReadText(entry, "Action");
  if (step.action.empty()) return;
  step.delay = script::GetFloat(entry, "Delay", 0.0f);
  step.instant = ReadFlag(entry, "Instant");
  step.repeat = ReadFlag(entry, "Repeat");
  sequence.steps.push_back(std::move(step));
}

HintActionData::HintActionData() : HOMDataTable(tables::kHintActions) {}

void HintActionData::ParseEntry(const script::LuaObject& entry) {
  auto hint = std::make_unique<HintActionInfo>();
  hint->item = ReadText(entry, "Item");
  if (hint->item.empty()) return;
  hint->actions = ReadText(entry, "Actions");
  hint->keyword = ReadText(entry, "Keyword");
  hint->state = ReadText(entry, "State");
  hint->stateVolume = script::GetInt(entry, "StateVolume", -1);
  hint->correctState = ReadFlag(entry, "CorrectState");
  hint->correctVolume = ReadFlag(entry, "CorrectVolume");
  hint->itemStates.Parse(ReadText(entry, "ItemStates"));
  hint->itemVolumes.Parse(ReadText(entry, "ItemVolumes"));
  hint->disableHintEffect = ReadFlag(entry, "DisableHintFX");
  const std::string item = hint->item;
  FindOrAddRecord(item, &HintActionGroupInfo::item).actions.push_back(std::move(hint));
}

}  // namespace hom
