/*
 * Answers yes-or-no expressions about the state of the game and runs one of two action strings by
 * the result. EvaluateExpression hands the text and a small context to the shared evaluator, which
 * calls EvaluateTerm for a term; that finds the operand by name, gets an integer from its function
 * and compares it with the converted right side. The operand functions read the stores, tables and
 * hooks at the moment they are asked, so no answer is kept between evaluations. Malformed operand
 * text comes back as kBadData, is turned into -1 and ends as a logged false.
 */
#include "hom/actions/hom_action_complexlogic.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/screens/achievements.h"
#include "app/shell/game_app.h"
#include "core/evaluate_logic.h"
#include "core/hash_name.h"
#include "core/log.h"
#include "core/math_angle.h"
#include "core/string_utils.h"
#include "core/vec.h"
#include "hom/data/action_data.h"
#include "hom/data/hint_data.h"
#include "hom/data/item_data.h"
#include "hom/data/item_state_data.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_state.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_game_rms.h"
#include "hom/story/hom_goal_manager.h"
#include "ui/ui_version_replacer.h"

namespace hom {
namespace {

using Operand = HOMActionComplexLogic::Operand;
constexpr int32_t kBadData = HOMActionComplexLogic::kBadData;

// The accessors below read this on each call, so tables set through UseTables count from the next
// lookup on. A null member falls back to the shared table.
HOMActionComplexLogic::Tables& UsedTables() {
  static HOMActionComplexLogic::Tables tables;
  return tables;
}

const ChapterData& Chapters() {
  const ChapterData* chapters = UsedTables().chapters;
  return chapters ? *chapters : ChapterData::Instance();
}

const GoalData& Goals() {
  const GoalData* goals = UsedTables().goals;
  return goals ? *goals : GoalData::Instance();
}

const GlobalHintData& GlobalHints() {
  const GlobalHintData* hints = UsedTables().globalHints;
  return hints ? *hints : GlobalHintData::Instance();
}

// Compares hashes with case ignored, so "MAX" and "max" are the same name.
bool SameName(const std::string& a, const std::string& b) { return HashName(a, true) == HashName(b, true); }

int32_t AsValue(bool holds) { return holds ? 1 : 0; }

// An empty right side is 0; otherwise the number it spells, read with atoi.
int32_t AtoiOrZero(const std::string& text) { return text.empty() ? 0 : std::atoi(text.c_str()); }

template <typename Record>
int32_t OneBasedPosition(const std::vector<const Record*>& list, const Record* record) {
  // The search goes by address, so the record must come from the same table as the list. The
  // second of three records gives 2; null or a record that is not listed gives 0, which therefore
  // means none.
  if (!record) return 0;
  const auto found = std::find(list.begin(), list.end(), record);
  return found == list.end() ? 0 : static_cast<int32_t>(found - list.begin()) + 1;
}

// ---- plain operands ----

int32_t KeywordLevel(const std::string& text) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  // Without a store a keyword reads as level 0, so keyword[door]>=0 still holds then.
  return store ? store->GetKeywordLevel(text) : 0;
}

// Lets one keyword be measured against another: a number on the right is used as it is, anything
// else names a keyword whose level is read. keyword[a]>=b with a at 3 and b at 2 compares 3 with 2
// and holds.
int32_t KeywordRight(const std::string& right, const std::string&) {
  if (right.empty()) return 0;
  return IsNumber(right, false, false) ? std::atoi(right.c_str()) : KeywordLevel(right);
}

int32_t KeywordLogic(const std::string& text) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  return AsValue(store && store->TestKeywordLogic(text));
}

int32_t InventoryCount(const std::string& text) {
  const InventoryEntry* entry = HOMInventory::Instance().FindEntry(text);
  return entry ? entry->count : 0;
}

int32_t InventoryRight(const std::string& right, const std::string& text) {
  if (right.empty()) return 0;
  if (!SameName(right, "max")) return std::atoi(right.c_str());
  // For max the limit comes from the item table, or else from the item of the inventory entry.
  // With a MaxQuantity of 5 and 5 held, inventory[coin]>=max compares 5 with 5 and holds.
  if (const ItemInfo* item = HOMItem::GetItemTable().Find(text)) return item->MaxQuantity;
  const InventoryEntry* entry = HOMInventory::Instance().FindEntry(text);
  return entry && entry->item ? entry->item->MaxQuantity : 0;
}

// Holds for an entry whatever its count, while a bare inventory[key] needs a count above 0.
int32_t InventoryFound(const std::string& text) { return AsValue(HOMInventory::Instance().FindEntry(text) != nullptr); }

int32_t VersionTag(const std::string& text) { return AsValue(UIVersionReplacer::Instance().HasTag(text)); }

int32_t AchievementLevel(const std::string& text) {
  Achievements* achievements = GameApp::CurrentAchievements();
  if (!achievements) return 0;
  // The text can carry a level in brackets of its own: medal[2] asks for level 2 and answers 2
  // when it is awarded, 0 when not. Without brackets level 1 is asked.
  const auto [name, inner] = SplitBrackets(text, '[', ']');
  const int32_t level = inner.empty() ? 1 : std::atoi(inner.c_str());
  return achievements->IsAwarded(name, level) ? level : 0;
}

int32_t Tutorial(const std::string& text) {
  const ComplexLogicHooks& hooks = ComplexLogicHooks::Instance();
  // Calling an empty std::function throws, so a slot is tested before it is called.
  if (!hooks.hasTutorial || !hooks.hasTutorial()) return 0;
  if (text.empty()) return 1;
  return AsValue(hooks.tutorialEventName && SameName(hooks.tutorialEventName(), text));
}

// Without text this is the place of the current chapter in file order, so chapter>=3 holds from
// the third chapter on. With text it is the place of the named chapter, whether or not that one is
// current.
int32_t ChapterPosition(const std::string& text) {
  const ChapterData& chapters = Chapters();
  const ChapterInfo* chapter = text.empty() ? chapters.GetCurrentChapter() : chapters.Find(text);
  return OneBasedPosition(chapters.InFileOrder(), chapter);
}

// The goal (or goal set) asked by the predicate; 0 without a goal manager or such a record.
template <typename Record, bool (HOMGoalManager::*Predicate)(const Record*)>
int32_t AskGoalManager(const Record* record) {
  HOMGoalManager* goals = HOMGoalManager::Instance();
  // The predicate is a template argument, so the four goal operands share these null checks, and
  // it is called only with a record that was found.
  return AsValue(goals && record && (goals->*Predicate)(record));
}

int32_t GoalStarted(const std::string& text) {
  return AskGoalManager<GoalInfo, &HOMGoalManager::IsGoalStarted>(Goals().FindGoal(text));
}

int32_t GoalDone(const std::string& text) {
  return AskGoalManager<GoalInfo, &HOMGoalManager::IsGoalComplete>(Goals().FindGoal(text));
}

int32_t GoalSetStarted(const std::string& text) {
  return AskGoalManager<GoalGroupInfo, &HOMGoalManager::IsGroupStarted>(Goals().Find(text));
}

int32_t GoalSetDone(const std::string& text) {
  return AskGoalManager<GoalGroupInfo, &HOMGoalManager::IsGroupComplete>(Goals().Find(text));
}

// With the third hint of the file current, globalhint is 3, and globalhint[name] is 3 for that
// hint's name and 0 for another. Records are compared by address, so the hook must return one from
// the table in use.
int32_t GlobalHint(const std::string& text) {
  const ComplexLogicHooks& hooks = ComplexLogicHooks::Instance();
  const GlobalHintInfo* current = hooks.currentGlobalHint ? hooks.currentGlobalHint() : nullptr;
  if (!current) return 0;
  const GlobalHintData& hints = GlobalHints();
  if (!text.empty() && hints.Find(text) != current) return 0;
  return OneBasedPosition(hints.InFileOrder(), current);
}

// Turns a hint name on the right into its place in the file, so hints compare by order: with the
// third hint current and intro first, globalhint>intro compares 3 with 1. An unknown name gives 0.
int32_t GlobalHintRight(const std::string& right, const std::string&) {
  if (right.empty()) return 0;
  if (IsNumber(right, false, false)) return std::atoi(right.c_str());
  const GlobalHintData& hints = GlobalHints();
  return OneBasedPosition<GlobalHintInfo>(hints.InFileOrder(), hints.Find(right));
}

int32_t Minigame(const std::string& text) {
  const HOMMinigameManager& minigames = HOMMinigameManager::Instance();
  return AsValue(text.empty() ? minigames.GetActive() != nullptr : minigames.FindByName(text) != nullptr);
}

// ---- room operands ----

HOMItem* ItemInRoom(HOMRoom* room, const std::string& name) {
  // Neighbouring rooms are not searched, and no room means no item.
  return room ? room->FindItem(name, NeighbourSearch::kThisRoom) : nullptr;
}

int32_t Exists(const std::string& text, HOMRoom* room) { return AsValue(ItemInRoom(room, text) != nullptr); }

int32_t Visible(const std::string& text, HOMRoom* room) {
  const HOMItem* item = ItemInRoom(room, text);
  return AsValue(item && item->IsVisible());
}

bool InVolume(HOMItem& item, int volume) {
  const ComplexLogicHooks& hooks = ComplexLogicHooks::Instance();
  return hooks.isInVolume && hooks.isInVolume(item, volume);
}

int32_t Correct(const std::string& text, HOMRoom* room) {
  HOMItem* item = ItemInRoom(room, text);
  if (!item) return 0;
  const ComplexLogicHooks& hooks = ComplexLogicHooks::Instance();
  // Two sources can call an item correct, and one is enough. A mini-game that does not set the
  // flag does not settle the matter; the item's state record is asked next.
  HOMMinigameBase* minigame = HOMMinigameManager::Instance().FindInRoom(room, HOMMinigameManager::Search::kFromLast, nullptr);
  if (minigame && hooks.minigameItemFlags &&
      (hooks.minigameItemFlags(*minigame, *item) & ComplexLogicHooks::kCorrectFlag) != 0) {
    return 1;
  }
  const HOMItemState* state = item->GetItemState();
  const ItemStateInfo* record = state ? state->GetRecord() : nullptr;
  if (!record) return 0;
  // The test for > 0 keeps a record without a volume away from the hook, where -1 would mean any
  // volume.
  return AsValue(record->IsCorrect || (record->CorrectVolume > 0 && InVolume(*item, record->CorrectVolume)));
}

int32_t Volume(const std::string& text, HOMRoom* room) {
  const auto [name, inner] = SplitBrackets(text, '[', ']');
  HOMItem* item = ItemInRoom(room, name);
  if (!item || !item->GetItemState()) return 0;
  // volume{crate[2]} asks about volume 2 alone, volume[crate] passes -1 and accepts any.
  return AsValue(InVolume(*item, inner.empty() ? -1 : std::atoi(inner.c_str())));
}

int32_t Rotation(const std::string& text, HOMRoom* room) {
  if (!room) return 0;
  const auto [name, range] = SplitBrackets(text, '[', ']');
  // A missing range is bad data even when the item is absent. A range without exactly two bounds
  // is reported only once the item has been found, since the lookup comes in between.
  if (range.empty()) return kBadData;
  const HOMItem* item = ItemInRoom(room, name);
  if (!item) return 0;
  const std::vector<std::string> bounds = Tokenize(range, ":", true);
  if (bounds.size() != 2) return kBadData;
  const float from = static_cast<float>(std::atof(bounds[0].c_str()));
  const float to = static_cast<float>(std::atof(bounds[1].c_str()));
  float angle = item->GetRotation();
  // Only the item's angle is wrapped, not the bounds, so the bounds have to be written in the
  // wrapped range. For 350:10 an angle of 5 passes through angle <= to, while 180 fails both
  // halves.
  math::WrapAngle(angle);
  // A range through 0 runs from its start over 360 to its end.
  if (from > to) return AsValue(angle >= from || angle <= to);
  if (from < to) return AsValue(from <= angle && angle <= to);
  // Equal bounds ask for that one angle, compared with a tolerance because an exact match of
  // floats would be missed by rounding.
  return AsValue(math::FloatNear(angle, from));
}

int32_t RoomNamed(const std::string& text, HOMRoom* room) {
  return AsValue(room && !text.empty() && SameName(room->GetName(), text));
}

// ---- evaluation ----

struct Context {
  // Both pointers are borrowed for a single EvaluateExpression call; the context lives on its
  // stack and travels as the evaluator's untyped userData.
  const HOMActionComplexLogic* table;
  HOMRoom* room;
};

// The shared evaluator lets an expression end on its operator; in complex logic the term after
// it is missing, which is a syntax error.
bool EndsWithOperator(const std::string& expression) {
  const std::string trimmed = TrimRight(expression);
  return !trimmed.empty() && std::string("&|^").find(trimmed.back()) != std::string::npos;
}

// Prefers the function that fits the call, the room form with a room and the plain form without,
// then falls back to the one that exists. A room evaluator must therefore accept a null room.
// Store keeps no operand without an evaluator, so the last line has one to call.
int32_t ValueOf(const Operand& operand, const std::string& text, HOMRoom* room) {
  if (room && operand.evaluateInRoom) return operand.evaluateInRoom(text, room);
  if (!room && operand.evaluate) return operand.evaluate(text);
  return operand.evaluateInRoom ? operand.evaluateInRoom(text, room) : operand.evaluate(text);
}

bool Compare(int32_t value, int op, int32_t right) {
  switch (op) {
    case util::LOGIC_EQUAL:
      return value == right;
    case util::LOGIC_GREATER:
      return value > right;
    case util::LOGIC_LESS:
      return value < right;
    case util::LOGIC_GREATER_EQUAL:
      return value >= right;
    case util::LOGIC_LESS_EQUAL:
      return value <= right;
    case util::LOGIC_NOT_EQUAL:
      return value != right;
    // A term without an operator does not get here, because EvaluateTerm answers it first.
    default:
      return false;
  }
}

// Gives 1 or 0 for a term that could be judged and -1 for one that could not.
int EvaluateTerm(const std::string& left, int op, const std::string& right, void* userData) {
  if (left.empty()) return -1;
  const Context& context = *static_cast<const Context*>(userData);
  // Braces win over square brackets, so that the operand text can hold brackets itself:
  // achievement{medal[2]} splits into achievement and medal[2], and the operand splits the rest.
  const bool braces = left.find('{') != std::string::npos;
  const auto [name, text] = SplitBrackets(left, braces ? '{' : '[', braces ? '}' : ']');
  const Operand* operand = context.table->Find(name);
  if (!operand) {
    LOG_BADDATA("Unknown logic type '" << name << "' !!");
    return -1;
  }
  const int32_t value = ValueOf(*operand, text, context.room);
  // This has to come before any comparison: kBadData is a large positive number and would
  // otherwise count as true.
  if (value == kBadData) {
    LOG_BADDATA("Bad data from expression: " << left);
    return -1;
  }
  // A bare term holds only above 0, so a keyword at level 2 is true and one at 0 or -1 is false.
  if (op == util::LOGIC_NONE) return value > 0 ? 1 : 0;
  // The converter also gets the operand text, because a word such as max depends on the item asked
  // about. Without a converter a word on the right reads as 0.
  const int32_t rightValue = operand->convertRight ? operand->convertRight(right, text) : AtoiOrZero(right);
  return Compare(value, op, rightValue) ? 1 : 0;
}

}  // namespace

ComplexLogicHooks& ComplexLogicHooks::Instance() {
  static ComplexLogicHooks hooks;
  return hooks;
}

// Assigns empty slots into the same object, so references from Instance stay valid, and whatever
// the old functions had captured is released.
void ComplexLogicHooks::Reset() { Instance() = ComplexLogicHooks(); }

HOMActionComplexLogic& HOMActionComplexLogic::Instance() {
  static HOMActionComplexLogic table;
  return table;
}

// Only keyword, inventory and globalhint bring a converter; the other operands take plain numbers
// on the right.
HOMActionComplexLogic::HOMActionComplexLogic() {
  RegisterOperand("keyword", &KeywordLevel, &KeywordRight);
  RegisterOperand("keylogic", &KeywordLogic, nullptr);
  RegisterOperand("inventory", &InventoryCount, &InventoryRight);
  RegisterOperand("found", &InventoryFound, nullptr);
  RegisterOperand("version", &VersionTag, nullptr);
  RegisterOperand("achievement", &AchievementLevel, nullptr);
  RegisterOperand("tutorial", &Tutorial, nullptr);
  RegisterRoomOperand("exist", &Exists, nullptr);
  RegisterRoomOperand("visible", &Visible, nullptr);
  RegisterRoomOperand("correct", &Correct, nullptr);
  RegisterRoomOperand("volume", &Volume, nullptr);
  RegisterRoomOperand("rotation", &Rotation, nullptr);
  RegisterOperand("chapter", &ChapterPosition, nullptr);
  RegisterOperand("goalstart", &GoalStarted, nullptr);
  RegisterOperand("goaldone", &GoalDone, nullptr);
  RegisterOperand("goalsetstart", &GoalSetStarted, nullptr);
  RegisterOperand("goalsetdone", &GoalSetDone, nullptr);
  RegisterOperand("globalhint", &GlobalHint, &GlobalHintRight);
  RegisterOperand("minigame", &Minigame, nullptr);
  RegisterRoomOperand("room", &RoomNamed, nullptr);
}

// Merges the given slots into the named operand. A null slot means keep, so a plain evaluator
// registered for an operand that has a room evaluator leaves it with both, and no slot can be
// emptied this way.
void HOMActionComplexLogic::Store(const std::string& name, const Operand& given) {
  if (name.empty()) return;
  Operand* operand = operands_.Find(name);
  if (!operand) {
    operands_.Insert(name, std::make_unique<Operand>());
    operand = operands_.Find(name);
  }
  if (given.evaluate) operand->evaluate = given.evaluate;
  if (given.evaluateInRoom) operand->evaluateInRoom = given.evaluateInRoom;
  if (given.convertRight) operand->convertRight = given.convertRight;
  // Reached only by a new name that came without an evaluator, since an existing operand keeps the
  // one it has. ValueOf relies on this.
  if (!operand->evaluate && !operand->evaluateInRoom) operands_.Remove(name);
}

void HOMActionComplexLogic::RegisterOperand(const std::string& name, Evaluator evaluate, Converter convertRight) {
  Store(name, Operand{evaluate, nullptr, convertRight});
}

void HOMActionComplexLogic::RegisterRoomOperand(const std::string& name, RoomEvaluator evaluateInRoom,
                                                Converter convertRight) {
  Store(name, Operand{nullptr, evaluateInRoom, convertRight});
}

bool HOMActionComplexLogic::EvaluateExpression(const std::string& expression, HOMRoom* room) const {
  if (expression.empty()) return false;
  // The context names this table rather than Instance(), so a table built on its own uses its own
  // operands.
  Context context{this, room};
  const int result = util::EvaluateLogic(expression, &EvaluateTerm, &context, "^|");
  if ((result == 0 || result == 1) && !EndsWithOperator(expression)) return result == 1;
  LOG_BADDATA("Syntax error in expression: " << expression);
  return false;
}

void HOMActionComplexLogic::UseTables(const Tables& tables) { UsedTables() = tables; }

bool HOMActionComplexLogic::Evaluate(const std::string& expression, HOMRoom* room) {
  return Instance().EvaluateExpression(expression, room);
}

// ---- COMPLEX_LOGIC ----

void HOMComplexLogicAction::RunBranch(const std::string& actions, const char* result) {
  // An empty branch is normal, as one of the two is enough for Execute, so it leaves before a
  // missing target is reported.
  if (actions.empty()) return;
  if (item) {
    item->RunActions(actions);
  } else if (room) {
    room->RunActions(actions, nullptr, ActionTiming::kNow, std::string());
  } else {
    LOG_BADDATA(info->name << " Complex logic result is " << result << ", but no valid item or room for action!!");
  }
}

void HOMComplexLogicAction::Execute() {
  // Set before the early return and the error reports, so the action ends at once on these paths
  // too instead of lasting until runTimer runs out.
  done = true;
  if (!info) return;
  if (info->value1.empty()) {
    LOG_BADDATA(info->name << " Complex logic must have VAR1 set!!");
  } else if (info->value2.empty() && info->value3.empty()) {
    LOG_BADDATA(info->name << " Complex logic must have at least VAR2 or VAR3 set!!");
  } else if (HOMActionComplexLogic::Evaluate(info->value1, room)) {
    RunBranch(info->value2, "TRUE");
  } else {
    RunBranch(info->value3, "FALSE");
  }
}

std::unique_ptr<HOMAction> CreateComplexLogicAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMComplexLogicAction>(target, record, room);
}

}  // namespace hom
