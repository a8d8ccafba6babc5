/*
 * Turns action strings into live scene actions. The constructor fills a table that leads from
 * keyword to creator function. CreateActions takes one token, either the name of a list in the
 * action table or an inline action such as KEYWORD[$target|a|b|c], and CreateAction then looks up
 * the keyword, finds the target and calls the creator. Actions from a list point at the table's
 * records, while an inline action takes over the record parsed for it. ExpandActionInfos follows
 * the same two paths but stops at copies of the records.
 */
#include "hom/actions/hom_action_factory.h"

#include <utility>

#include "core/hash_name.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "hom/actions/hom_action.h"
#include "hom/actions/hom_action_complexlogic.h"
#include "hom/actions/hom_complex_gears.h"
#include "hom/actions/hom_complex_light.h"
#include "hom/actions/hom_action_genfx.h"
#include "hom/actions/hom_action_logic.h"
#include "hom/actions/hom_action_trigger_actions.h"
#include "hom/actions/hom_actions_appearance.h"
#include "hom/actions/hom_actions_flow.h"
#include "hom/actions/hom_actions_hints.h"
#include "hom/actions/hom_actions_inventory.h"
#include "hom/actions/hom_actions_media.h"
#include "hom/actions/hom_actions_movement.h"
#include "hom/data/action_data.h"
#include "hom/rooms/hom_room.h"

namespace hom {
namespace {

// The framework's keywords in registration order. A keyword without its creator yet builds
// nothing and is reported as unrecognised; each family of keywords fills in its creators here.
struct FrameworkKeyword {
  const char* keyword;
  ActionCreator creator;
};

// A new keyword needs a row here. Names match whatever their case, and a repeated one has no
// effect because registration keeps the first.
constexpr FrameworkKeyword kFrameworkKeywords[] = {
    {"GO_ROOM", &CreateGoRoomAction},
    {"SHOW_ITEM", &CreateShowItemAction},
    {"HIDE_ITEM", &CreateHideItemAction},
    {"DELETE_ITEM", &CreateDeleteItemAction},
    {"GLOW_ITEM", &CreateGlowItemAction},
    {"DEMO_GLOW", &CreateDemoGlowAction},
    {"HINT_ITEM", &CreateHintItemAction},
    {"HINT_ITEM_TUTORIAL", &CreateHintItemTutorialAction},
    {"START_MINIGAME", &CreateStartMinigameAction},
    {"SET_KEYWORD", &CreateSetKeywordAction},
    {"COMMIT_KEYWORDS", &CreateCommitKeywordsAction},
    {"CLEAR_KEYWORDS", &CreateClearKeywordsAction},
    {"ADD_INVENTORY", &CreateAddInventoryAction},
    {"ADD_INVENTORY_INSTANT", &CreateAddInventoryInstantAction},
    {"REMOVE_INVENTORY", &CreateRemoveInventoryAction},
    {"TEMP_REMOVE_INVENTORY", &CreateTempRemoveInventoryAction},
    {"SHOW_HINT", &CreateShowHintAction},
    {"CLOSE_MINIGAME", &CreateCloseMinigameAction},
    {"SET_ANIMATION", &CreateSetAnimationAction},
    {"CHANGE_ANIMATION", &CreateChangeAnimationAction},
    {"START_DIALOG", &CreateStartDialogAction},
    {"START_DIALOG_HIDE", &CreateStartDialogHideAction},
    {"END_DIALOG", &CreateEndDialogAction},
    {"START_STORY", &CreateStartStoryAction},
    {"START_STORY_FADE", &CreateStartStoryFadeAction},
    {"ADD_JOURNAL", &CreateAddJournalAction},
    {"SHOW_JOURNAL", &CreateShowJournalAction},
    {"SET_ACTIVE", &CreateSetActiveAction},
    {"SET_VISIBLE", &CreateSetVisibleAction},
    {"KILL_ITEM", &CreateKillItemAction},
    {"ENABLE_HINTING", &CreateEnableHintingAction},
    {"ENABLE_SPARKLING", &CreateEnableSparklingAction},
    {"ENABLE_GLOWING", &CreateEnableGlowingAction},
    {"RANDOM_ACTION", &CreateRandomAction},
    {"SET_TOOLTIP", &CreateSetTooltipAction},
    {"FORCE_TOOLTIP", &CreateForceTooltipAction},
    {"CREATE_EFFECT", &CreateCreateEffectAction},
    {"CREATE_EFFECT_CURSOR", &CreateCreateEffectCursorAction},
    {"ADD_ROOMFX", &CreateAddRoomFxAction},
    {"REMOVE_ROOMFX", &CreateRemoveRoomFxAction},
    {"TRIGGER_SOUND", &CreateTriggerSoundAction},
    {"START_CUTSCENE", &CreateStartCutsceneAction},
    {"CLEAR_MOUSE", &CreateClearMouseAction},
    {"ROOM_ACTION", &CreateRoomActionAction},
    {"GROW_ITEM", &CreateGrowItemAction},
    {"SHRINK_ITEM", &CreateShrinkItemAction},
    {"CLEAR_TOOLTIP", &CreateClearTooltipAction},
    {"MOVE_ITEM", &CreateMoveItemAction},
    {"MOVE_ITEM_RELATIVE", &CreateMoveItemRelativeAction},
    {"MOVE_ITEM_WAYPOINT", &CreateMoveItemWaypointAction},
    {"MOVE_ITEM_WAYPOINTSET", &CreateMoveItemWaypointSetAction},
    {"ADD_REWARD", &CreateAddRewardAction},
    {"SET_CURSOR", &CreateSetCursorAction},
    {"HINT_WIDGET", &CreateHintWidgetAction},
    {"HINT_WIDGET_TUTORIAL", &CreateHintWidgetTutorialAction},
    {"PLACE_ITEM", &CreatePlaceItemAction},
    {"START_SCROLL", &CreateStartScrollAction},
    {"STOP_SCROLL", &CreateStopScrollAction},
    {"RESET_SCROLL", &CreateResetScrollAction},
    {"START_PROMPT", &CreateStartPromptAction},
    {"START_YESNO", &CreateStartYesNoAction},
    {"SET_STATE", &CreateSetStateAction},
    {"START_GENPOPUP", &CreateStartGenPopupAction},
    {"SET_ACHIEV_KEYWORD", &CreateSetAchievementKeywordAction},
    {"DROP_ACHIEV_KEYWORD", &CreateDropAchievementKeywordAction},
    {"START_ACHIEV_TIMER", &CreateStartAchievementTimerAction},
    {"STOP_ACHIEV_TIMER", &CreateStopAchievementTimerAction},
    {"INC_ACHIEV_COUNTER", &CreateIncAchievementCounterAction},
    {"DEC_ACHIEV_COUNTER", &CreateDecAchievementCounterAction},
    {"SET_ACHIEV_COUNTER", &CreateSetAchievementCounterAction},
    {"START_CHAPTER", &CreateStartChapterAction},
    {"ADD_TRIGGER", &CreateAddTriggerAction},
    {"REMOVE_TRIGGER", &CreateRemoveTriggerAction},
    {"FORCE_TRIGGER", &CreateForceTriggerAction},
    {"SEND_STATE_SIGNAL", &CreateStateSignalAction},
    {"PLAY_VIDEO", &CreatePlayVideoAction},
    {"SYNC_TO_VIDEO", &CreateSyncToVideoAction},
    {"START_VIDEO_OVERLAY", &CreateStartVideoOverlayAction},
    {"TRIGGER_ITEM", &CreateTriggerItemAction},
    {"SET_CHECKPOINT", &CreateSetCheckpointAction},
    {"COMPLEX_LIGHT", &CreateComplexLightAction},
    {"COMPLEX_GEARS", &CreateComplexGearsAction},
    {"START_GEAR", &CreateStartGearAction},
    {"STOP_GEAR", &CreateStopGearAction},
    {"GEN_FX", &CreateGenFXAction},
    {"ADD_SEQUENCE", &CreateAddSequenceAction},
};

// After the logic tests: the version test, whose creator is not built, then complex logic.
constexpr FrameworkKeyword kClosingKeywords[] = {
    {"TEST_VERSION", nullptr},
    {"COMPLEX_LOGIC", &CreateComplexLogicAction},
};

// Lets data write none or nil, in whatever case, where nothing should happen: CreateAction still
// builds nothing but does not log it.
bool IsNoAction(const std::string& keyword) {
  const std::string lower = ToLower(keyword);
  return lower == "none" || lower == "nil";
}

}  // namespace

std::vector<std::string> SplitActionString(const std::string& text) {
  // The bracket pairs keep separators inside them from splitting, so "GO_ROOM[hall],ROOM_ACTION[a
  // b]" gives two tokens.
  return Tokenize(text, " ,;", true, "[]{}()");
}

HOMActionFactory& HOMActionFactory::Instance() {
  static HOMActionFactory factory;
  return factory;
}

// The table may be null; Table() then fetches the shared one on first need, so building a factory
// does not touch ActionData.
HOMActionFactory::HOMActionFactory(const ActionData* table)
    : table_(table), entries_(num::EntryOwnership::kOwned, num::NameCase::kInsensitive) {
  RegisterFrameworkKeywords();
}

// FrameworkKeywords lists the same three groups in the same order, so a change to the groups here
// belongs there too.
void HOMActionFactory::RegisterFrameworkKeywords() {
  for (const FrameworkKeyword& framework : kFrameworkKeywords) {
    Register(framework.keyword, framework.creator, Replace::kKeepFirst);
  }
  // Passes this object and not Instance(), because the constructor runs this code while Instance()
  // may still be building its static.
  RegisterLogicActions(*this);
  for (const FrameworkKeyword& closing : kClosingKeywords) {
    Register(closing.keyword, closing.creator, Replace::kKeepFirst);
  }
}

void HOMActionFactory::Register(const std::string& keyword, ActionCreator creator,
                                Replace replace) {
  // The old entry has to go first, or the presence test below would turn the new one away. A null
  // creator is stored as well: HasKeyword then answers true, yet CreateAction builds nothing from
  // it.
  if (replace == Replace::kReplace) Unregister(keyword);
  if (entries_.HasEntry(keyword)) return;
  entries_.Insert(keyword, std::make_unique<Entry>(Entry{keyword, creator}));
}

void HOMActionFactory::Unregister(const std::string& keyword) { entries_.Remove(keyword); }

void HOMActionFactory::Clear() { entries_.Clear(); }

void HOMActionFactory::Reset() {
  // Registration keeps what is already there, so without clearing first a replaced keyword would
  // survive the reset.
  Clear();
  RegisterFrameworkKeywords();
}

bool HOMActionFactory::HasKeyword(const std::string& keyword) const {
  return entries_.HasEntry(keyword);
}

// Reads the fixed lists and not the entries, so later calls of Register or Unregister do not show
// here.
std::vector<std::string> HOMActionFactory::FrameworkKeywords() {
  std::vector<std::string> keywords;
  for (const FrameworkKeyword& framework : kFrameworkKeywords) keywords.push_back(framework.keyword);
  for (const std::string& logic : LogicActionKeywords()) keywords.push_back(logic);
  for (const FrameworkKeyword& closing : kClosingKeywords) keywords.push_back(closing.keyword);
  return keywords;
}

const ActionData& HOMActionFactory::Table() {
  if (!table_) table_ = &ActionData::Instance();
  return *table_;
}

// MOVE_ITEM[$crate|10|20] gives the action MOVE_ITEM, the target crate, value1 10, value2 20 and
// an empty value3. The keyword is not checked here, so null comes back only for an empty token.
std::unique_ptr<ActionInfo> HOMActionFactory::ParseAction(const std::string& token) {
  if (token.empty()) return nullptr;
  auto record = std::make_unique<ActionInfo>();
  record->name = token;
  // Not positive, so CreateAction leaves the delay timer of an inline action as it was
  // constructed.
  record->delay = -1.0f;
  const auto [keyword, inner] = SplitBrackets(token, '[', ']');
  record->action = keyword;
  std::vector<std::string> params = Tokenize(inner, "|", true);
  auto next = params.begin();
  // A lone $ names no item and stays an ordinary first value.
  if (next != params.end() && next->size() > 1 && (*next)[0] == '$') {
    record->targetItem = next->substr(1);
    ++next;
  }
  // Missing values stay empty, and values after the third are dropped.
  for (std::string* var : {&record->value1, &record->value2, &record->value3}) {
    if (next == params.end()) break;
    *var = *next++;
  }
  return record;
}

// Appends to out without clearing it and returns how many records it added. A list name wins over
// the inline reading, and an unknown keyword still counts as 1 because only CreateAction looks
// keywords up.
int HOMActionFactory::ExpandActionInfos(const std::string& token, std::vector<ActionInfo>& out) {
  if (const ActionGroupInfo* group = Table().Find(token)) {
    for (const auto& record : group->actions) out.push_back(*record);
    return static_cast<int>(group->actions.size());
  }
  std::unique_ptr<ActionInfo> inlineRecord = ParseAction(token);
  if (!inlineRecord) return 0;
  out.push_back(*inlineRecord);
  return 1;
}

ActionList& HOMActionFactory::CreateActions(ActionList& out, const std::string& token,
                                            HOMRoom* room, HOMItem* defaultItem) {
  const auto append = [&](std::unique_ptr<HOMAction> action) {
    // The name is the whole token, brackets included, so the actions built from one list share the
    // list's name and hash.
    action->name = token;
    action->nameHash = HashName(token, true);
    out.push_back(std::move(action));
  };
  if (const ActionGroupInfo* group = Table().Find(token)) {
    for (const auto& record : group->actions) {
      // A record that yields no action is skipped, and the rest of the list is still built.
      if (std::unique_ptr<HOMAction> action = CreateAction(*record, room, defaultItem)) {
        append(std::move(action));
      }
    }
    return out;
  }
  std::unique_ptr<ActionInfo> inlineRecord = ParseAction(token);
  // Only an empty token ends here; a misspelt keyword is reported by CreateAction.
  if (!inlineRecord) {
    LOG_ERROR("Unable to find an action " << token);
    return out;
  }
  // The record lives with the action built from it, or goes now when none is built.
  if (std::unique_ptr<HOMAction> action = CreateAction(*inlineRecord, room, defaultItem)) {
    // Until this call the action points at a record that the local variable owns. Moving the
    // unique_ptr keeps the record at its address, so the pointer taken by the constructor stays
    // good.
    action->AdoptInfo(std::move(inlineRecord));
    append(std::move(action));
  }
  return out;
}

std::unique_ptr<HOMAction> HOMActionFactory::CreateAction(const ActionInfo& record,
                                                          HOMRoom* room, HOMItem* defaultItem) {
  const Entry* entry = entries_.Find(record.action);
  if (!entry || !entry->creator) {
    if (!IsNoAction(record.action)) {
      LOG_BADDATA("Unrecognized action type '" << record.action << "' !!");
    }
    return nullptr;
  }
  HOMItem* target = defaultItem;
  if (!record.targetItem.empty()) {
    // A named target replaces the default item even when it is not found: the creator then gets
    // null, so the action does not fall on the wrong item. Unlike the lookup in complex logic,
    // this one includes neighbouring rooms.
    target = room ? room->FindItem(record.targetItem, NeighbourSearch::kWithNeighbours) : nullptr;
    if (!target) LOG_BADDATA(record.name << " could not find ItemID " << record.targetItem);
  }
  // HOMAction keeps the address of the record, so the record must outlive the action. List records
  // belong to the table, and CreateActions hands an inline record over.
  std::unique_ptr<HOMAction> action = entry->creator(target, &record, room);
  if (!action) return nullptr;
  // With a delay of 1.5, Tick runs these 1.5 seconds down before runTimer begins to count. Zero or
  // a negative delay leaves the timer alone.
  if (record.delay > 0.0f) action->delayTimer = math::Counter(record.delay);
  // Copies the spelling used at registration, so data that says go_room still gives GO_ROOM, and
  // the action does not depend on the entry staying registered.
  action->keyword = entry->keyword;
  return action;
}

}  // namespace hom
