/*
 * Counts, for each recipe entry, the positions a mini-game reports as filled and switches room
 * actions when the share of correct ones crosses the entry's ratio. The table half gathers Lua
 * entries under their name; Setup looks one name up, makes a state for each entry and runs its
 * undo. From then on changes arrive through Command: a slot has to be added before it can be
 * flagged, and a changed flag goes through Reevaluate to ApplyResult. The states point into the
 * recipe's entries, so they are valid only while the table keeps that record in place.
 */
#include "minigames/itemanim/hom_minigame_layoutrecipeanim.h"

#include <cmath>

#include "core/log.h"
#include "core/string_utils.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/rooms/hom_room.h"
#include "script/bounded_read.h"
#include "script/scripthelper.h"

namespace hom {

namespace {

// Two positions closer than this on both axes are the same.
constexpr float kLayoutSlotTolerance = 0.00001f;
// A recipe's "CorrectRatio" is a share of its pieces; a finite number well beyond 0 to 1 keeps
// the share it is compared with free of overflow.
constexpr float kMaxRecipeRatio = 1000.0f;

// Compares the place only; callers have already picked the state by the slot's type. The tolerance
// absorbs float rounding, so x = 0.5 and x = 0.500005 name the same position.
bool SameLayoutSlot(const HOMMinigameLayoutRecipeAnim::RecipeSlot& a,
                    const HOMMinigameLayoutRecipeAnim::RecipeSlot& b) {
  return std::fabs(a.x - b.x) <= kLayoutSlotTolerance && std::fabs(a.y - b.y) <= kLayoutSlotTolerance;
}

}  // namespace

// ---- table ----

void LayoutRecipeData::ParseEntry(const script::LuaObject& entry) {
  const std::string name = script::GetString(entry, "Name", "");
  // Setup refuses an empty name too, so a nameless entry could never be looked up.
  if (name.empty()) return;
  LayoutRecipeInfo::RecipeEntry read;
  read.ResultAction = script::GetString(entry, "ResultAction", "");
  read.ResultTarget = script::GetString(entry, "ResultTarget", "");
  read.UndoAction = script::GetString(entry, "UndoAction", "");
  read.UndoTarget = script::GetString(entry, "UndoTarget", "");
  const num::DataPlace place{kSource.file, name};
  read.Type = script::GetBoundedInt(entry, "Type", read.Type, -num::kMaxDataId, num::kMaxDataId, place);
  // A share of the pieces placed right: anything beyond 0 to 1 is only ever met or never.
  read.CorrectRatio = script::GetBoundedFloat(entry, "CorrectRatio", read.CorrectRatio, -kMaxRecipeRatio,
                                              kMaxRecipeRatio, place);
  // Entries sharing a Name collect in one record in the order they are parsed, which is also the
  // order StateFor searches later.
  FindOrAddRecord(name, &LayoutRecipeInfo::Name).entries.push_back(read);
}

// ---- animation ----

HOMMinigameLayoutRecipeAnim::~HOMMinigameLayoutRecipeAnim() = default;

HOMMinigameItemAnim* HOMMinigameLayoutRecipeAnim::Make(HOMMinigameBase* minigame) {
  return new HOMMinigameLayoutRecipeAnim(minigame);
}

void RegisterLayoutRecipeItemAnim(HOMMinigameItemAnimFactory& factory) {
  factory.Register(&HOMMinigameLayoutRecipeAnim::Make, "recipe_layout", false);
}

void HOMMinigameLayoutRecipeAnim::Setup() {
  const std::string& name = GetParameterText();
  if (name.empty()) {
    LOG_BADDATA("Layout recipeanim doesn't have valid data!");
    return;
  }
  // The old states point into the previous recipe, so they go before recipe_ changes. If the new
  // name is not found, the list stays empty and slot commands find no state to act on.
  states_.clear();
  recipe_ = LayoutRecipeData::Instance().Find(name);
  if (!recipe_) {
    LOG_BADDATA("Layout recipeanim cannot find data: " << name);
    return;
  }
  // The loop must bind by reference: the address of the entry is kept in the state, and the
  // address of a loop copy would dangle.
  for (const LayoutRecipeInfo::RecipeEntry& entry : recipe_->entries) {
    RecipeState state;
    state.entry = &entry;
    states_.push_back(state);
  }
  // Each state begins with satisfied false, and running the undos puts the room in the condition
  // that flag stands for.
  for (const RecipeState& state : states_) ApplyResult(*state.entry, RecipeStep::kUndo);
}

bool HOMMinigameLayoutRecipeAnim::Command(const std::string& command, int, void* data) {
  const std::string name = ToLower(command);
  if (name == "reset_all") {
    for (RecipeState& state : states_) {
      // The slots stay listed and only lose their flag, so the total is unchanged. The share drops
      // to 0, which undoes a satisfied state unless its ratio is negative.
      for (RecipeSlot& slot : state.slots) slot.correct = false;
      Reevaluate(state);
    }
    return true;
  }
  const bool slotCommand = name == "add" || name == "add_correct" || name == "correct" || name == "remove";
  // True means the command was understood, even if no state counts the slot's type or no held slot
  // lies at its position.
  if (!slotCommand || !data) return false;
  // The data pointer carries no type, so a caller of a slot command must pass a RecipeSlot.
  const RecipeSlot& slot = *static_cast<const RecipeSlot*>(data);
  if (name == "add" || name == "add_correct") {
    AddSlot(slot, name == "add_correct");
  } else {
    // "remove" keeps the slot and marks it as not correct: the position still counts in the total
    // the share is taken from.
    FlagSlot(slot, name == "correct");
  }
  return true;
}

HOMMinigameLayoutRecipeAnim::RecipeState* HOMMinigameLayoutRecipeAnim::StateFor(const RecipeSlot& slot) {
  for (RecipeState& state : states_) {
    if (state.entry->Type == slot.type) return &state;
  }
  return nullptr;
}

// Adding does not evaluate the state; the larger total takes effect at the next flag change or
// "reset_all". The correct flag comes from the command, not from the passed slot.
void HOMMinigameLayoutRecipeAnim::AddSlot(const RecipeSlot& slot, bool correct) {
  RecipeState* state = StateFor(slot);
  if (!state) return;
  for (const RecipeSlot& held : state->slots) {
    // A position is counted once. Adding it again keeps the flag it already has.
    if (SameLayoutSlot(held, slot)) return;
  }
  RecipeSlot added = slot;
  added.correct = correct;
  state->slots.push_back(added);
}

void HOMMinigameLayoutRecipeAnim::FlagSlot(const RecipeSlot& slot, bool correct) {
  RecipeState* state = StateFor(slot);
  if (!state) return;
  for (RecipeSlot& held : state->slots) {
    if (!SameLayoutSlot(held, slot)) continue;
    // An unchanged flag cannot change the share, so there is nothing to evaluate.
    if (held.correct == correct) return;
    held.correct = correct;
    Reevaluate(*state);
    return;
  }
}

// Acts on a change only: the old flag is read before UpdateSatisfied overwrites it, so further
// correct slots beyond the ratio do not run the result again.
void HOMMinigameLayoutRecipeAnim::Reevaluate(RecipeState& state) {
  const bool was = state.satisfied;
  if (UpdateSatisfied(state) == was) return;
  ApplyResult(*state.entry, state.satisfied ? RecipeStep::kResult : RecipeStep::kUndo);
}

bool HOMMinigameLayoutRecipeAnim::UpdateSatisfied(RecipeState& state) const {
  size_t correct = 0;
  for (const RecipeSlot& slot : state.slots) correct += slot.correct ? 1 : 0;
  // The empty test comes first and keeps the division from having a zero divisor. The comparison
  // is strict: with ratio 0.5 and four slots, two correct ones give 0.5 and do not satisfy, three
  // give 0.75 and do.
  state.satisfied = !state.slots.empty() && static_cast<float>(correct) / static_cast<float>(state.slots.size()) >
                                                 state.entry->CorrectRatio;
  return state.satisfied;
}

void HOMMinigameLayoutRecipeAnim::ApplyResult(const LayoutRecipeInfo::RecipeEntry& entry, RecipeStep step) {
  HOMMinigameBase* minigame = GetMinigame();
  HOMRoom* room = minigame ? minigame->GetRoom() : nullptr;
  if (!room) return;
  const bool undo = step == RecipeStep::kUndo;
  const std::string& action = undo ? entry.UndoAction : entry.ResultAction;
  const std::string& target = undo ? entry.UndoTarget : entry.ResultTarget;
  if (target.empty()) {
    room->RunActions(action, nullptr, ActionTiming::kNow, std::string());
    return;
  }
  for (const std::string& name : Tokenize(target, ":,|", true)) {
    HOMItem* item = room->FindItem(name, NeighbourSearch::kThisRoom);
    if (!item) {
      LOG_BADDATA("Layout recipe could not find ResultTarget item '" << name << "' to apply Recipe result!!");
      // A missing item is logged and skipped; the remaining targets still get the action.
      continue;
    }
    // The result starts from where the item's earlier actions end.
    item->SettleActions();
    item->RunActions(action);
  }
}

}  // namespace hom
