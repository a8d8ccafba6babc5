/*
 * Compares the keywords that the game data sets with those it tests. The constructor does all the
 * work: ScanTables walks the data tables, ScanActions has HOMKeywordActionRoles sort the operands
 * of each action list into set and tested keywords, following nested lists, and Compare turns the
 * differences into errors. Each keyword is kept once per side, with a level. The roles object is
 * shared by the whole process and remembers visited tokens, so each ScanActions call clears that
 * memory first. Report writes the errors and empties the list.
 */
#include "editor/devtools/hom_keywords_check.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

#include "core/hashed_lists.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "editor/devtools/hom_findings_file.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/data/action_data.h"
#include "hom/data/hint_data.h"
#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/data/item_state_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/room_data.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/keyword_data.h"

namespace hom {

namespace {

// A '+' separates keywords but also marks a delta inside brackets, as in "door[+2]", so Tokenize
// is given the bracket pair along with the separators.
constexpr const char* kKeywordSeparators = ",;|&+";
constexpr const char* kActionSeparators = ",;|";
constexpr const char* kKeywordBrackets = "[]";
// Lists that run lists deeper than this are not followed further: the walk stays on the stack.
constexpr int kMaxFollowDepth = 512;

// What the three operands of an action mean to this check. The numbers are cast to Role in the
// HOMKeywordActionRoles constructor and must match that enum's values; var1 to var3 stand for
// value1 to value3 of an action record.
struct RoleRow {
  const char* keyword;
  int var1;
  int var2;
  int var3;
};

// An action without a row here is passed over by FollowAt, operands and all. A new action that
// sets or tests keywords or runs other lists needs a row, or the keywords behind it go unseen.
constexpr RoleRow kRoleRows[] = {
    {"TEST_KEYWORD", 2, 3, 3},
    {"TEST_KEYWORD_OR", 2, 3, 3},
    {"SET_KEYWORD", 1, 0, 0},
    {"START_DIALOG", 0, 3, 0},
    {"START_DIALOG_HIDE", 0, 3, 0},
    {"ROOM_ACTION", 0, 3, 3},
    {"SET_ANIMATION", 0, 3, 0},
    {"CHANGE_ANIMATION", 0, 3, 0},
    {"RANDOM_ACTION", 3, 3, 3},
    {"START_YESNO", 0, 3, 3},
    {"PLAY_VIDEO", 0, 3, 0},
    {"TRIGGER_ITEM", 0, 3, 3},
    {"TEST_ITEM", 0, 3, 3},
    {"TEST_ITEM_OR", 0, 3, 3},
    {"TEST_INVENTORY", 0, 3, 3},
    {"TEST_INVENTORY_OR", 0, 3, 3},
    {"TEST_PUZZLE", 0, 3, 3},
    {"TEST_STATE", 0, 3, 3},
    {"TEST_STATE_VOLUME", 0, 3, 3},
    {"TEST_VOLUME", 0, 3, 3},
    {"TEST_ACHIEV", 0, 3, 3},
    {"TEST_VISIBLE", 0, 3, 3},
    {"TEST_VISIBLE_OR", 0, 3, 3},
    {"TEST_ROTATION", 0, 3, 3},
    {"TEST_CE", 0, 3, 3},
    {"TEST_TUTORIAL", 0, 3, 3},
    {"TEST_VERSION", 0, 3, 3},
    {"TEST_CHECKPOINT_DONE", 0, 3, 3},
    {"TEST_CHECKPOINT_COMPLETE", 0, 3, 3},
};

// A keyword token's name and level: one leading '!' dropped, the bracket part read as a decimal
// level (leading blanks and a sign allowed, no digits read as 0, below 1 counted as 1) or, with a
// leading '+', as a delta.
struct KeywordToken {
  std::string name;
  int level = 1;
  bool delta = false;
};

// "!door[3]" gives name "door" and level 3, "door[+2]" gives level 2 as a delta, and plain "door"
// keeps level 1.
KeywordToken ParseKeywordToken(const std::string& token) {
  KeywordToken parsed;
  const std::string text = !token.empty() && token[0] == '!' ? token.substr(1) : token;
  auto [name, inner] = SplitBrackets(text, '[', ']');
  parsed.name = name;
  if (!inner.empty()) {
    if (inner[0] == '+') {
      parsed.delta = true;
      inner.erase(0, 1);
    }
    const long read = std::strtol(inner.c_str(), nullptr, 10);
    // Clamped while still a long, so the cast to int cannot change the value: "[-2]" and "[abc]"
    // both become 1, and a number too large for an int becomes INT_MAX.
    parsed.level = static_cast<int>(std::clamp<long>(read, 1, INT_MAX));
  }
  return parsed;
}

std::vector<std::string> KeywordTokens(const std::string& text) {
  return Tokenize(text, kKeywordSeparators, true, kKeywordBrackets);
}

// Adds in long long, so the sum cannot overflow before it is capped: INT_MAX and 1 stay INT_MAX.
int SaturatingAdd(int a, int b) { return static_cast<int>(std::min<long long>(static_cast<long long>(a) + b, INT_MAX)); }

}  // namespace

// ---- the action roles ----

KeywordCheckTables KeywordCheckTables::Process() {
  // The values are matched to the struct by position, so a new table must be added at the same
  // place in both.
  return {HOMRoom::GetRoomTable(),         HOMMinigameHolder::GetMinigameTable(), ChapterData::Instance(),
          HOMItem::GetItemTable(),         ItemStateData::Instance(),             CombinationData::Instance(),
          RecipeData::Instance(),          ActionTriggerData::Instance(),         ActionSequenceData::Instance(),
          KeywordData::Instance(),         HOMActionFactory::Instance()};
}

HOMKeywordActionRoles& HOMKeywordActionRoles::Instance() {
  static HOMKeywordActionRoles roles;
  return roles;
}

HOMKeywordActionRoles::HOMKeywordActionRoles() {
  for (const RoleRow& row : kRoleRows) {
    auto entry = std::make_unique<ActionRoles>();
    entry->keyword = row.keyword;
    entry->roles[0] = static_cast<Role>(row.var1);
    entry->roles[1] = static_cast<Role>(row.var2);
    entry->roles[2] = static_cast<Role>(row.var3);
    roles_.Insert(row.keyword, std::move(entry));
  }
}

void HOMKeywordActionRoles::Follow(HOMActionFactory& actions, const std::string& text, std::vector<std::string>& set,
                                   std::vector<std::string>& tested, Visited visited) {
  // Without the clearing, tokens visited in earlier calls are skipped in this one too.
  if (visited == Visited::kClear) visited_.Clear();
  FollowAt(actions, text, set, tested, 0);
}

void HOMKeywordActionRoles::FollowAt(HOMActionFactory& actions, const std::string& text,
                                     std::vector<std::string>& set, std::vector<std::string>& tested, int depth) {
  // The outermost list has depth 0, so lists down to depth 512 are read and one at 513 is dropped
  // whole, with a warning.
  if (depth > kMaxFollowDepth) {
    LOG_WARNING("Action lists nested deeper than " << kMaxFollowDepth << " are not followed: " << text);
    return;
  }
  for (const std::string& token : Tokenize(text, kActionSeparators, true, kKeywordBrackets)) {
    if (visited_.HasEntry(token)) continue;
    // Marked before it is expanded, so that a list which runs itself, directly or through others,
    // ends. It also means that a token repeated anywhere in one walk counts once.
    visited_.Insert(token, std::make_unique<std::string>(token));
    std::vector<ActionInfo> records;
    // One token can stand for several action records, and each is looked up by its own action.
    actions.ExpandActionInfos(token, records);
    for (const ActionInfo& record : records) {
      const ActionRoles* entry = roles_.Find(record.action);
      if (!entry) continue;
      const std::string* operands[3] = {&record.value1, &record.value2, &record.value3};
      for (int i = 0; i < 3; ++i) {
        const std::string& operand = *operands[i];
        if (operand.empty()) continue;
        switch (entry->roles[i]) {
          case kSets:
            set.push_back(operand);
            break;
          case kTests:
            tested.push_back(operand);
            break;
          // The operand is an action list of its own; its keywords land in the same two vectors as
          // those of the list that runs it.
          case kRuns:
            FollowAt(actions, operand, set, tested, depth + 1);
            break;
          case kIgnored:
            break;
        }
      }
    }
  }
}

// ---- the check ----

HOMKeywordsCheck::HOMKeywordsCheck(const KeywordCheckTables& tables) : tables_(tables) {
  // The scan must be complete before the comparison, since a keyword may be tested in one table
  // and set in another that is read later.
  ScanTables();
  Compare();
}

void HOMKeywordsCheck::RecordSetKeyword(const std::string& text) {
  for (const std::string& token : KeywordTokens(text)) {
    const KeywordToken parsed = ParseKeywordToken(token);
    if (parsed.name.empty()) continue;
    if (KeywordRecord* found = setKeywords_.Find(parsed.name)) {
      // A plain setting keeps the higher level and a delta adds to what is there: "door[2]"
      // followed by "door[+1]" gives 3, and a further "door[2]" leaves it at 3. A delta for a name
      // not yet recorded starts at its own amount.
      found->level = parsed.delta ? SaturatingAdd(found->level, parsed.level) : std::max(found->level, parsed.level);
    } else {
      setKeywords_.Insert(parsed.name, std::make_unique<KeywordRecord>(KeywordRecord{parsed.name, parsed.level}));
    }
  }
}

// Keeps the highest level asked for. The delta mark plays no part here, and "!door" counts as a
// test of "door" because the parser drops the '!'.
void HOMKeywordsCheck::RecordTestKeyword(const std::string& text) {
  for (const std::string& token : KeywordTokens(text)) {
    const KeywordToken parsed = ParseKeywordToken(token);
    if (parsed.name.empty()) continue;
    if (KeywordRecord* found = testedKeywords_.Find(parsed.name)) {
      found->level = std::max(found->level, parsed.level);
      continue;
    }
    auto record = std::make_unique<KeywordRecord>(KeywordRecord{parsed.name, parsed.level});
    KeywordRecord* kept = record.get();
    // The raw pointer goes into the order list only if the set took the record, as a refused one
    // would leave it dangling. The list holds the keywords in the order first tested, which is the
    // order Compare reports them in.
    if (testedKeywords_.Insert(parsed.name, std::move(record))) testedOrder_.push_back(kept);
  }
}

void HOMKeywordsCheck::ScanActions(const std::string& text) {
  if (text.empty()) return;
  std::vector<std::string> set;
  std::vector<std::string> tested;
  // Each call is a walk of its own, so a list reached from two rooms is recorded twice. Plain
  // levels do not change by that, but a "door[+1]" in it counts both times and gives 2.
  HOMKeywordActionRoles::Instance().Follow(tables_.actions, text, set, tested, HOMKeywordActionRoles::Visited::kClear);
  for (const std::string& keyword : set) RecordSetKeyword(keyword);
  for (const std::string& keyword : tested) RecordTestKeyword(keyword);
}

int HOMKeywordsCheck::GetSetLevel(const std::string& name) const {
  const KeywordRecord* record = setKeywords_.Find(name);
  // Recorded levels are at least 1, so 0 can only mean that the keyword was not set.
  return record ? record->level : 0;
}

int HOMKeywordsCheck::GetTestedLevel(const std::string& name) const {
  const KeywordRecord* record = testedKeywords_.Find(name);
  return record ? record->level : 0;
}

// Fields that hold action lists go through ScanActions, and fields that hold keywords are recorded
// directly as set or tested. A new data field of either sort must be added here, or a keyword set
// only there is reported as never set.
void HOMKeywordsCheck::ScanTables() {
  for (const auto& [hash, room] : tables_.rooms.Records()) {
    (void)hash;
    for (const std::string* text : {&room->OnFirstLoad, &room->OnFirstEnter, &room->OnLoad, &room->OnEnter}) {
      ScanActions(*text);
    }
    RecordSetKeyword(room->EnterKeyword);
  }
  for (const auto& [hash, game] : tables_.minigames.Records()) {
    (void)hash;
    for (const std::string* text : {&game->OnClose, &game->OnComplete, &game->OnHint, &game->OnResetGame, &game->OnSkipGame,
                                    &game->OnStart, &game->OnTriggerFailed, &game->OnWinGame, &game->OnWinNoHint}) {
      ScanActions(*text);
    }
    // The first of these two keywords counts as set by the mini-game, the second as tested by it.
    RecordSetKeyword(game->CompletedKeyword);
    RecordTestKeyword(game->CompletionKeyword);
  }
  for (const auto& [hash, chapter] : tables_.chapters.Records()) {
    (void)hash;
    ScanActions(chapter->actions);
    ScanActions(chapter->endActions);
    for (const num::HashedValue& keyword : chapter->keywords) {
      // Written out as a token, such as "door[3]", so that it passes through the same parser as
      // the rest; a value below 1 therefore counts as 1.
      RecordSetKeyword(keyword.name.GetName() + "[" + std::to_string(keyword.value) + "]");
    }
  }
  for (const auto& [hash, item] : tables_.items.Records()) {
    (void)hash;
    for (const std::string* text : {&item->OnDiscard, &item->OnDragAndDrop, &item->OnMinigameClick, &item->OnMinigameCorrect,
                                    &item->OnMinigameWrong, &item->OnPickup, &item->OnUse}) {
      ScanActions(*text);
    }
    // The hooks count as set at the level they name, without any action being followed.
    for (const std::string& keyword : item->KeywordHooks) RecordSetKeyword(keyword);
  }
  for (const auto& [hash, state] : tables_.itemStates.Records()) {
    (void)hash;
    for (const std::string* text : {&state->OnAnimEnd, &state->OnChangeTo, &state->OnDragDone, &state->OnDragRotate,
                                    &state->OnLeftClick}) {
      ScanActions(*text);
    }
  }
  for (const auto& [hash, combination] : tables_.combinations.Records()) {
    (void)hash;
    ScanActions(combination->action);
    ScanActions(combination->actionOnWrongA);
    ScanActions(combination->actionOnWrongB);
  }
  for (const auto& [hash, group] : tables_.recipes.Records()) {
    (void)hash;
    for (const auto& recipe : group->recipes) {
      RecordTestKeyword(recipe->completeKeyword);
      ScanActions(recipe->resultAction);
      ScanActions(recipe->undoAction);
    }
  }
  for (const auto& [hash, trigger] : tables_.triggers.Records()) {
    (void)hash;
    // The conditions' "@" asks for any keyword to hold; the names follow it.
    RecordTestKeyword(ParseTriggerKeywords(trigger->activeKeywords).keywords);
    RecordTestKeyword(ParseTriggerKeywords(trigger->removeKeywords).keywords);
    ScanActions(trigger->action);
  }
  for (const auto& [hash, sequence] : tables_.sequences.Records()) {
    (void)hash;
    for (const ActionSequenceStep& step : sequence->steps) ScanActions(step.action);
  }
}

void HOMKeywordsCheck::Compare() {
  for (const KeywordRecord* tested : testedOrder_) {
    const KeywordRecord* set = setKeywords_.Find(tested->name);
    // Equal levels pass; tested at 3 but set to 2 at most gives the "(3 vs 2)" error. A keyword
    // that is set but not tested is no error.
    if (!set) {
      errors_.push_back({tested->name, "Unused keyword being tested"});
    } else if (tested->level > set->level) {
      errors_.push_back({tested->name, FormatString("Keyword being tested for a larger value than it could have been "
                                                    "set to (%d vs %d)",
                                                    tested->level, set->level)});
    }
  }
  std::vector<const KeywordInfo*> declared;
  tables_.keywords.CollectAll(declared);
  for (const KeywordInfo* keyword : declared) {
    // A declared keyword is reported if it was neither set nor tested. The reverse, a keyword in
    // use but not declared, is not reported.
    if (!setKeywords_.HasEntry(keyword->name) && !testedKeywords_.HasEntry(keyword->name)) {
      errors_.push_back({keyword->name, "Keyword exists in data but never mentioned"});
    }
  }
}

int HOMKeywordsCheck::Report(bool badData, FindingSink* sink) {
  const int level = badData ? MSG_BADDATA : MSG_WARNING;
  const int written = static_cast<int>(errors_.size());
  // The headline goes to the log alone: it is neither handed to the sink nor counted.
  if (written > 0) LOG_MSG(level, "Keyword errors were detected !!");
  for (const Error& error : errors_) {
    const std::string line = (error.keyword.empty() ? std::string("error") : error.keyword) + " :: " + error.message;
    LOG_MSG(level, line);
    if (sink) sink->AddFinding("keywords: " + line);
  }
  // Emptied once written, so a second Report writes nothing and answers 0; the count was taken
  // before for that reason.
  errors_.clear();
  return written;
}

}  // namespace hom
