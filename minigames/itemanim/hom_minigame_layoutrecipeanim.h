#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hom/data/hom_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"

namespace hom {

class HOMMinigameItemAnimFactory;

// One recipe of "infos/layoutrecipes.lua": every entry of its name, in file order.
struct LayoutRecipeInfo {
  // What one kind of position switches in the room.
  struct RecipeEntry {
    std::string ResultAction;
    // Item names split at ":", "," and "|"; empty runs the action in the room.
    std::string ResultTarget;
    std::string UndoAction;
    std::string UndoTarget;
    // The layout waypoint type of the positions the entry counts.
    int32_t Type = 0;
    // Satisfied while correct positions ÷ all positions is greater than this.
    float CorrectRatio = 0.0f;
  };

  std::string Name;
  std::vector<RecipeEntry> entries;
};

// The table "LayoutRecipes" of "infos/layoutrecipes.lua", recipes by Name.
class LayoutRecipeData : public HOMDataTable<LayoutRecipeData, LayoutRecipeInfo> {
 public:
  static constexpr DataTableSource kSource{"infos/layoutrecipes.lua", "LayoutRecipes"};

  LayoutRecipeData() : HOMDataTable(kSource) {}
  void ParseEntry(const script::LuaObject& entry) override;
};

// "recipe_layout": moves nothing; it counts, per waypoint type, the positions the mini-game
// reports filled correctly through its commands and runs a recipe entry's result once the
// share of correct ones passes the entry's ratio, its undo once it falls back. The parameter
// text names the recipe. Main thread only.
class HOMMinigameLayoutRecipeAnim : public HOMMinigameItemAnim {
 public:
  // A position; it is also what the slot commands take as their data.
  struct RecipeSlot {
    float x = 0.0f;
    float y = 0.0f;
    int32_t type = 0;
    bool correct = false;
  };
  // How far one entry of the recipe is filled.
  struct RecipeState {
    const LayoutRecipeInfo::RecipeEntry* entry = nullptr;
    std::vector<RecipeSlot> slots;
    bool satisfied = false;
  };
  enum class RecipeStep { kResult, kUndo };

  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  ~HOMMinigameLayoutRecipeAnim() override;

  // Finds the recipe and runs every entry's undo, so the room starts unsatisfied.
  void Setup() override;
  void Clear() override {}
  bool IsBusy() override { return false; }
  // "reset_all", and with a slot as data "add", "add_correct", "correct" and "remove" (letter
  // case ignored); false for any other command or a slot command without its slot.
  bool Command(const std::string& command, int value, void* data) override;

  // Whether the state's share of correct slots passes its entry's ratio; sets its flag.
  bool UpdateSatisfied(RecipeState& state) const;
  // Runs the entry's result or undo on its targets, else in the room.
  void ApplyResult(const LayoutRecipeInfo::RecipeEntry& entry, RecipeStep step);

  const LayoutRecipeInfo* GetRecipe() const { return recipe_; }
  const std::vector<RecipeState>& GetStates() const { return states_; }

  static HOMMinigameItemAnim* Make(HOMMinigameBase* minigame);

 private:
  // The first state counting the slot's type, or null.
  RecipeState* StateFor(const RecipeSlot& slot);
  void AddSlot(const RecipeSlot& slot, bool correct);
  void FlagSlot(const RecipeSlot& slot, bool correct);
  // Re-evaluates the state and applies its entry when its satisfied flag changed.
  void Reevaluate(RecipeState& state);

  const LayoutRecipeInfo* recipe_ = nullptr;
  std::vector<RecipeState> states_;
};

// Registers "recipe_layout".
void RegisterLayoutRecipeItemAnim(HOMMinigameItemAnimFactory& factory);

}  // namespace hom
