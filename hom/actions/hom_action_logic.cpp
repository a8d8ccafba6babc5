/*
 * Tests a condition of the game and runs one of two action strings depending on the answer.
 * Execute checks the parameters, Evaluate asks the test's TestEntry about the entries of Var1, and
 * RunBranch runs the chosen string. Beside its answer a TestEntry can set two flags: error ends
 * the action with neither branch run, while retry leaves it unfinished so that Tick executes it
 * again. A table of keywords and creator functions connects the tests to the action factory.
 */
#include "hom/actions/hom_action_logic.h"

#include <cstdlib>
#include <memory>

#include "app/screens/achievements.h"
#include "app/shell/game_app.h"
#include "core/log.h"
#include "core/math_angle.h"
#include "core/string_utils.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_trigger_events.h"
#include "hom/data/action_data.h"
#include "hom/data/item_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_state.h"
#include "hom/items/kinds/hom_item_puzzle.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_game_rms.h"
#include "hom/tutorial/hom_tutorial.h"

namespace hom {
namespace {

constexpr const char* kLogicListDelimiters = ",;|";
constexpr float kRotationDefaultTolerance = 0.00001f;

// Var1, Var2 and Var3 return references, so an action without a record needs a string that
// outlives the call.
const std::string& EmptyLogicText() {
  static const std::string empty;
  return empty;
}

// The count rule of an inventory entry: lower and upper -1 until given.
struct InventoryCountRule {
  int lower = -1;
  int upper = -1;
  // 0 means that no comparison sign was given; the lower bound is then a minimum.
  char op = 0;
};

// Reads three forms: "2-5" gives lower 2 and upper 5, ">3" gives the sign and lower 3, and "4"
// gives lower 4 alone. An empty rule leaves both bounds at -1. The range form is tried first and
// needs at least three characters.
InventoryCountRule ParseInventoryCountRule(const std::string& rule) {
  InventoryCountRule parsed;
  if (rule.size() > 2 && rule.find('-') != std::string::npos) {
    const std::vector<std::string> bounds = Tokenize(rule, "-", true);
    if (!bounds.empty()) parsed.lower = std::atoi(bounds[0].c_str());
    if (bounds.size() >= 2) parsed.upper = std::atoi(bounds[1].c_str());
  } else if (rule.size() >= 2 && (rule[0] == '<' || rule[0] == '>' || rule[0] == '=')) {
    parsed.op = rule[0];
    parsed.lower = std::atoi(rule.c_str() + 1);
  } else if (!rule.empty()) {
    parsed.lower = std::atoi(rule.c_str());
  }
  return parsed;
}

bool InventoryCountHolds(const InventoryCountRule& rule, int count, int maxQuantity) {
  // A lower bound below 1, which includes an entry without a rule, asks for the item's full
  // MaxQuantity.
  if (rule.lower < 1) return count >= maxQuantity;
  // An upper bound that was not given is -1 and fails this comparison, so the rule goes on to its
  // sign. A reversed range such as "5-2" also falls through, has no sign, and ends up as "at least
  // 5".
  if (rule.upper >= rule.lower) return rule.lower <= count && count <= rule.upper;
  switch (rule.op) {
    case '<':
      return count < rule.lower;
    case '>':
      return count > rule.lower;
    case '=':
      return count == rule.lower;
    default:
      return count >= rule.lower;
  }
}

// ActionCreator is a plain function pointer and cannot carry a setting, so each variant of a test
// has a creator of its own. The plain and the _OR creators differ only in the last argument.
std::unique_ptr<HOMAction> CreateTestKeyword(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionTestKeyword>(target, record, room, false);
}
std::unique_ptr<HOMAction> CreateTestKeywordOr(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionTestKeyword>(target, record, room, true);
}
std::unique_ptr<HOMAction> CreateTestItem(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionTestItem>(target, record, room, false);
}
std::unique_ptr<HOMAction> CreateTestItemOr(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionTestItem>(target, record, room, true);
}
std::unique_ptr<HOMAction> CreateTestInventory(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionTestInventory>(target, record, room, false);
}
std::unique_ptr<HOMAction> CreateTestInventoryOr(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionTestInventory>(target, record, room, true);
}
std::unique_ptr<HOMAction> CreateTestPuzzle(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionTestPuzzle>(target, record, room);
}
// TEST_STATE and TEST_STATE_VOLUME share one class and differ only in this last number;
// CheckStates explains what the mode changes.
std::unique_ptr<HOMAction> CreateTestState(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionTestState>(target, record, room, 0);
}
std::unique_ptr<HOMAction> CreateTestStateVolume(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionTestState>(target, record, room, 1);
}
std::unique_ptr<HOMAction> CreateTestVolume(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionTestVolume>(target, record, room);
}
std::unique_ptr<HOMAction> CreateTestAchievement(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionTestAchievement>(target, record, room);
}
std::unique_ptr<HOMAction> CreateTestVisible(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionTestVisible>(target, record, room, false);
}
std::unique_ptr<HOMAction> CreateTestVisibleOr(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionTestVisible>(target, record, room, true);
}
std::unique_ptr<HOMAction> CreateTestRotation(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionTestRotation>(target, record, room);
}
std::unique_ptr<HOMAction> CreateTestCE(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionTestCE>(target, record, room);
}
std::unique_ptr<HOMAction> CreateTestTutorial(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionTestTutorial>(target, record, room);
}
std::unique_ptr<HOMAction> CreateTestCheckpoint(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionTestCheckpoint>(target, record, room);
}

struct LogicKeyword {
  const char* keyword;
  ActionCreator creator;
};

// Both RegisterLogicActions and LogicActionKeywords read this table, so a row added here is
// registered and listed alike. The two checkpoint keywords share a creator and therefore behave
// the same.
constexpr LogicKeyword kLogicKeywordTable[] = {
    {"TEST_KEYWORD", &CreateTestKeyword},
    {"TEST_KEYWORD_OR", &CreateTestKeywordOr},
    {"TEST_ITEM", &CreateTestItem},
    {"TEST_ITEM_OR", &CreateTestItemOr},
    {"TEST_INVENTORY", &CreateTestInventory},
    {"TEST_INVENTORY_OR", &CreateTestInventoryOr},
    {"TEST_PUZZLE", &CreateTestPuzzle},
    {"TEST_STATE", &CreateTestState},
    {"TEST_STATE_VOLUME", &CreateTestStateVolume},
    {"TEST_VOLUME", &CreateTestVolume},
    {"TEST_ACHIEV", &CreateTestAchievement},
    {"TEST_VISIBLE", &CreateTestVisible},
    {"TEST_VISIBLE_OR", &CreateTestVisibleOr},
    {"TEST_ROTATION", &CreateTestRotation},
    {"TEST_CE", &CreateTestCE},
    {"TEST_TUTORIAL", &CreateTestTutorial},
    {"TEST_CHECKPOINT_DONE", &CreateTestCheckpoint},
    {"TEST_CHECKPOINT_COMPLETE", &CreateTestCheckpoint},
};

}  // namespace

// ---- the common evaluation ----

HOMActionLogic::~HOMActionLogic() = default;

const std::string& HOMActionLogic::Var1() const { return info ? info->value1 : EmptyLogicText(); }
const std::string& HOMActionLogic::Var2() const { return info ? info->value2 : EmptyLogicText(); }
const std::string& HOMActionLogic::Var3() const { return info ? info->value3 : EmptyLogicText(); }

// The action's own room goes first; the item's room is only the fallback. Null when neither leads
// to a room, in which case FindRoomItem finds nothing.
HOMRoom* HOMActionLogic::SearchRoom() const {
  if (HOMRoom* own = room.Get()) return own;
  HOMItem* target = item.Get();
  return target ? target->GetRoom() : nullptr;
}

HOMItem* HOMActionLogic::FindRoomItem(const std::string& name) const {
  HOMRoom* searched = SearchRoom();
  return searched ? searched->FindItem(name, NeighbourSearch::kThisRoom) : nullptr;
}

void HOMActionLogic::Execute() {
  const std::string& actionName = info ? info->name : name;
  // Tests without an operand use Var1 as the true branch and Var2 as the false one, so either is
  // enough. The others need Var1 as the operand and at least one branch in Var2 or Var3. An action
  // without a record has only empty strings and ends here, which is why the tests can use info
  // without checking it.
  if (HasNoOperand()) {
    if (Var1().empty() && Var2().empty()) {
      LOG_BADDATA(actionName << " Logic tests need at least Var1 or Var2 set!");
      done = true;
      return;
    }
  } else if (Var1().empty() || (Var2().empty() && Var3().empty())) {
    LOG_BADDATA(actionName << " Logic tests need at least Var1 and (Var2 or Var3) set!");
    done = true;
    return;
  }
  // An action with an item but no room searches the item's room; with neither there is nothing
  // to test against.
  if (!item && !room) {
    LOG_BADDATA(actionName << " Logic tests tests need a valid item or room!");
    error = true;
    done = true;
    return;
  }
  const bool result = Evaluate(Var1());
  // Error is looked at before the result, because a TestEntry that sets it also answers false, and
  // the false branch must not run on bad data.
  if (error) {
    done = true;
    return;
  }
  // Done stays false here, so the action lives on and Tick can repeat the whole test.
  if (retry) return;
  if (HasNoOperand()) {
    RunBranch(result ? Var1() : Var2());
  } else {
    RunBranch(result ? Var2() : Var3());
  }
  done = true;
}

// One loop serves both ways of combining. When any match is enough, the first passing entry
// answers true; when all must match, the first failing entry answers false. Entries after the
// deciding one are not tested. With no entries at all the answer is true for "all" and false for
// "any".
bool HOMActionLogic::Evaluate(const std::string& operand) {
  const bool any = MatchesAny();
  const std::vector<std::string> entries =
      SplitsOperand() ? Tokenize(operand, kLogicListDelimiters, true) : std::vector<std::string>{operand};
  for (const std::string& entry : entries) {
    // An entry that sets error does not stop an "any" search, since it answers false. A later
    // entry may still pass, but Execute then sees the error and runs neither branch.
    if (TestEntry(entry) == any) return any;
  }
  return !any;
}

void HOMActionLogic::RunBranch(const std::string& actions) {
  if (actions.empty()) return;
  // The item is preferred, and the room runs the string only when there is no live item. An empty
  // string is a valid branch that does nothing, so a test may have just one side filled in.
  if (HOMItem* target = item.Get()) {
    target->RunActions(actions);
  } else if (HOMRoom* own = room.Get()) {
    own->RunActions(actions, nullptr, ActionTiming::kNow, std::string());
  }
}

void HOMActionLogic::Tick(float seconds) {
  HOMAction::Tick(seconds);
  if (!retry) return;
  // Has to be cleared before Execute, which reads it right after the evaluation. Left set, it
  // would make Execute return early on every tick and no branch would ever run. A test that must
  // wait again simply sets it anew.
  retry = false;
  Execute();
}

// ---- the tests ----

bool HOMActionTestKeyword::TestEntry(const std::string& entry) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  // Without a store the answer is a plain false, not an error, so the false branch runs.
  if (!store) return false;
  return store->TestKeywords(entry, anyFlag ? HOMGameRMS::KeywordMatch::Any : HOMGameRMS::KeywordMatch::All,
                             nullptr);
}

// Absence is the very thing tested here, so a missing item answers false and sets no error, unlike
// in the puzzle, state and visibility tests.
bool HOMActionTestItem::TestEntry(const std::string& entry) { return FindRoomItem(entry) != nullptr; }

bool HOMActionTestInventory::TestEntry(const std::string& entry) {
  const auto [itemName, rule] = SplitBrackets(entry, '[', ']');
  const InventoryEntry* held = HOMInventory::Instance().FindEntry(itemName);
  // An item without an inventory entry fails whatever its rule says. "coin[<3]" therefore passes
  // with 1 or 2 held, but not when the inventory has no entry for coin.
  if (!held || !held->item) return false;
  return InventoryCountHolds(ParseInventoryCountRule(rule), held->count, held->item->MaxQuantity);
}

bool HOMActionTestPuzzle::TestEntry(const std::string& entry) {
  HOMItem* found = FindRoomItem(entry);
  // The type name is compared before the cast, so an item that reports another type name is
  // treated as bad data even if the cast would succeed.
  auto* puzzle = found && found->GetTypeName() == HOMItemPuzzle::kTypeName ? dynamic_cast<HOMItemPuzzle*>(found)
                                                                             : nullptr;
  if (!puzzle) {
    LOG_BADDATA(info->name << " Item " << Var1() << " is not valid, or not a valid puzzle for puzzle test!!!");
    error = true;
    return false;
  }
  return puzzle->IsSolved();
}

HOMActionTestState::~HOMActionTestState() = default;

bool HOMActionTestState::TestEntry(const std::string& entry) {
  items.clear();
  // An entry may itself be a list of names; the items in it are judged together by CheckStates,
  // and all of them must pass.
  for (const std::string& itemName : Tokenize(entry, kLogicListDelimiters, true)) {
    HOMItem* found = FindRoomItem(itemName);
    if (!found) {
      LOG_BADDATA(info->name << " Test state could not find item " << itemName << " !!");
      error = true;
      return false;
    }
    items.push_back(found);
    const HOMItemState* state = found->GetItemState();
    // A pending state name means the item's state is about to change, so judging it now could pick
    // the wrong branch. The test is put off to a later tick, and the item pointers are dropped
    // because they are not guarded between ticks.
    if (state && !state->GetPendingName().empty()) {
      retry = true;
      items.clear();
      return false;
    }
  }
  if (items.empty()) {
    LOG_BADDATA(info->name << " Test state did not find any items to test!!");
    error = true;
    return false;
  }
  const bool passed = CheckStates();
  items.clear();
  return passed;
}

bool HOMActionTestState::CheckStates() {
  for (HOMItem* tested : items) {
    const HOMItemState* state = tested->GetItemState();
    // An item without a state counts as not passed and the false branch runs. TEST_VOLUME treats
    // the same case as an error.
    if (!state) {
      LOG_COMMENT("Item " << tested->GetName() << " does not have any state to test");
      return false;
    }
    const bool correct = state->IsCorrect();
    const bool inVolume = state->HasCorrectVolume() && state->IsInCorrectVolume();
    // Mode 1 needs the correct state and the correct volume together; otherwise one of the two is
    // enough. An item in its correct volume but in a wrong state passes TEST_STATE and fails
    // TEST_STATE_VOLUME.
    const bool passes = mode == 1 ? correct && inVolume : correct || inVolume;
    if (!passes) return false;
  }
  return true;
}

bool HOMActionTestVolume::TestEntry(const std::string& entry) {
  const std::string& itemId = info->targetItem;
  if (entry.empty()) {
    LOG_BADDATA(info->name << " volume id should be set in Var1!");
    error = true;
    return false;
  }
  // The entry is a volume number, and text that is not a number reads as 0. The item tested is the
  // action's own and is not looked up in the room; itemId serves only the log lines.
  volume = std::atoi(entry.c_str());
  HOMItem* own = item.Get();
  if (!own) {
    LOG_BADDATA(info->name << " Test state could not find item " << itemId << " !!");
    error = true;
    return false;
  }
  const HOMItemState* state = own->GetItemState();
  if (!state) {
    LOG_BADDATA(info->name << " Item " << itemId << " doesn't have state!!");
    error = true;
    return false;
  }
  return state->IsInVolume(volume);
}

bool HOMActionTestAchievement::TestEntry(const std::string& entry) {
  Achievements* achievements = GameApp::CurrentAchievements();
  // Ends the action with no branch run and, unlike the other errors of these tests, without a log
  // line.
  if (!achievements) {
    error = true;
    return false;
  }
  const auto [achievement, levelText] = SplitBrackets(entry, '[', ']');
  // "name[3]" asks for level 3, and a name without brackets asks for level 1.
  const int level = levelText.empty() ? 1 : std::atoi(levelText.c_str());
  return achievements->IsAwarded(achievement, level);
}

bool HOMActionTestVisible::TestEntry(const std::string& entry) {
  if (HOMItem* found = FindRoomItem(entry)) return found->IsVisible();
  LOG_BADDATA(info->name << " TEST_VISIBLE cannot find item " << entry << "!");
  error = true;
  return false;
}

bool HOMActionTestRotation::TestEntry(const std::string& entry) {
  const auto [itemName, angleText] = SplitBrackets(entry, '[', ']');
  if (angleText.empty()) {
    LOG_BADDATA(info->name << " TEST_ROTATION does not have any angle data " << entry << "!");
    error = true;
    return false;
  }
  // The angle and its tolerance are separated by a colon because the list delimiters would already
  // have split the entry. "lever[90:5]" accepts rotations from 85 to 95 degrees; without the
  // second number the tolerance is so small that the angle has to match almost exactly.
  const std::vector<std::string> parts = Tokenize(angleText, ":", true);
  float target = parts.empty() ? 0.0f : static_cast<float>(std::atof(parts[0].c_str()));
  const float tolerance =
      parts.size() >= 2 ? static_cast<float>(std::atof(parts[1].c_str())) : kRotationDefaultTolerance;
  HOMItem* found = FindRoomItem(itemName);
  if (!found) {
    // A missing item answers false rather than bad data, so the false branch runs.
    LOG_BADDATA(info->name << " TEST_ROTATION cannot find item " << itemName << "!");
    return false;
  }
  float rotation = found->GetRotation();
  // Both angles are wrapped before they are compared, so that a target of -270 and a rotation of
  // 90 count as equal.
  math::WrapAngle(target);
  math::WrapAngle(rotation);
  const float difference = math::AngleDiff(target, rotation);
  return -tolerance <= difference && difference <= tolerance;
}

bool HOMActionTestCE::TestEntry(const std::string& /*entry*/) {
  HOMSysOpt* options = HOMSysOpt::Instance();
  // Without system options the answer is false, so the false branch runs.
  return options && options->IsCollectorsEdition();
}

bool HOMActionTestTutorial::TestEntry(const std::string& /*entry*/) { return HOMTutorial::GetCurrent() != nullptr; }

bool HOMActionTestCheckpoint::TestEntry(const std::string& entry) {
  // The strict flag switches two things together: it stops accepting a checkpoint that was merely
  // passed, and it widens the search from the same group to any group.
  const PassedRule passed = strict ? PassedRule::kReachedOnly : PassedRule::kOrPassed;
  const GroupScope scope = strict ? GroupScope::kAnyGroup : GroupScope::kSameGroup;
  return HOMActionTriggerEvents::Instance().IsReached(entry, passed, scope);
}

// ---- registration ----

void RegisterLogicActions(HOMActionFactory& factory) {
  for (const LogicKeyword& logic : kLogicKeywordTable) {
    // A keyword that already has an entry keeps it, so calling this twice changes nothing and a
    // creator registered earlier stays in force.
    factory.Register(logic.keyword, logic.creator, HOMActionFactory::Replace::kKeepFirst);
  }
}

std::vector<std::string> LogicActionKeywords() {
  std::vector<std::string> keywords;
  for (const LogicKeyword& logic : kLogicKeywordTable) keywords.push_back(logic.keyword);
  return keywords;
}

}  // namespace hom
