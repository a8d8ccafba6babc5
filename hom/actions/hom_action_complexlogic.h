#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/named_set.h"
#include "hom/actions/hom_action.h"

namespace hom {

class ChapterData;
class GlobalHintData;
class GoalData;
class HOMItem;
class HOMMinigameBase;
class HOMRoom;
struct ActionInfo;
struct GlobalHintInfo;

// What complex logic asks of parts built over the framework's later pieces: the hidden-object
// tutorial, the game state's global hint, the mini-games' item states and the room layout's
// volumes. Each part fills its slot at start-up; the system options' shutdown empties them. An
// empty slot answers no tutorial, no hint, no flags and outside every volume. Main thread only.
struct ComplexLogicHooks {
  // Whether a hidden-object tutorial exists.
  std::function<bool()> hasTutorial;
  // The name of the record of the tutorial's running event; empty for none.
  std::function<std::string()> tutorialEventName;
  // The game state's current global hint; null for none.
  std::function<const GlobalHintInfo*()> currentGlobalHint;
  // The flags the mini-game reports for the item's state; kCorrectFlag marks it correct.
  std::function<uint32_t(HOMMinigameBase& minigame, HOMItem& item)> minigameItemFlags;
  // Whether the item lies wholly inside the room layout's volume of that 1-based number (-1: any).
  std::function<bool(HOMItem& item, int volume)> isInVolume;

  static constexpr uint32_t kCorrectFlag = 2;

  static ComplexLogicHooks& Instance();
  // Empties every slot.
  static void Reset();
};

// The operands of complex-logic expressions, such as keyword[door_open] & !inventory[key]>=2 |
// room[hall], evaluated strictly left to right over the shared logic evaluator ('^' reads as
// '|'). The keyword store's "%c:" conditions, global hints and the COMPLEX_LOGIC action use it.
// Main thread only.
class HOMActionComplexLogic {
 public:
  // An operand's answer for malformed operand text.
  static constexpr int32_t kBadData = 0x0BADBEEF;

  // (operand text) → value.
  using Evaluator = int32_t (*)(const std::string& text);
  // (operand text, room or null) → value.
  using RoomEvaluator = int32_t (*)(const std::string& text, HOMRoom* room);
  // (right-hand text of a comparison, operand text) → the value to compare with.
  using Converter = int32_t (*)(const std::string& right, const std::string& text);

  struct Operand {
    Evaluator evaluate = nullptr;
    RoomEvaluator evaluateInRoom = nullptr;
    Converter convertRight = nullptr;
  };

  // The tables the operands read; a null member stands for the process's table.
  struct Tables {
    const ChapterData* chapters = nullptr;
    const GoalData* goals = nullptr;
    const GlobalHintData* globalHints = nullptr;
  };

  // Built on first use with the framework's twenty operands.
  static HOMActionComplexLogic& Instance();
  // False for an empty expression (silently) and for any error, which is logged.
  static bool Evaluate(const std::string& expression, HOMRoom* room);
  // Not owned; tables of a test or tool, until emptied with {} (the system options' shutdown).
  static void UseTables(const Tables& tables);

  HOMActionComplexLogic();

  // An empty name is ignored; an existing operand keeps the slots not given here, and one left
  // without an evaluator is removed.
  void RegisterOperand(const std::string& name, Evaluator evaluate, Converter convertRight);
  void RegisterRoomOperand(const std::string& name, RoomEvaluator evaluateInRoom, Converter convertRight);
  const Operand* Find(const std::string& name) const { return operands_.Find(name); }

  bool EvaluateExpression(const std::string& expression, HOMRoom* room) const;

 private:
  void Store(const std::string& name, const Operand& given);

  num::NamedSet<Operand> operands_;
};

// COMPLEX_LOGIC: evaluates Var1 in the action's room and runs Var2 when it holds, Var3 when not,
// on the target item or else the room. Done after its one Execute.
class HOMComplexLogicAction : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;

 private:
  void RunBranch(const std::string& actions, const char* result);
};

std::unique_ptr<HOMAction> CreateComplexLogicAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);

}  // namespace hom
