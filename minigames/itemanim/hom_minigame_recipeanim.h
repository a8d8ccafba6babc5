#pragma once

#include <string>
#include <utility>
#include <vector>

#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/scene_refs.h"

namespace hom {

class HOMMinigameItemAnimFactory;
class HOMRoom;
struct RecipeInfo;

// How a recipe kind treats its ingredients: they come and go (recipes that stop matching are
// undone), they are only ever added (nothing is undone), or a piece reported again drops the
// completed recipes that list it so that they apply once more.
enum class RecipeMode { kNormal, kAdd, kReset };

// The recipe kinds' common ground: the parameter text names a group of "infos/recipe.lua"; each
// evaluation applies the group's recipes the offered names match (their "ResultAction" on their
// "ResultTarget" items, else in the room) and, outside add mode, undoes completed recipes that
// no longer match. The kinds never report busy. Main thread only.
class HOMMinigameRecipeAnimBase : public HOMMinigameItemAnim {
 public:
  HOMMinigameRecipeAnimBase(HOMMinigameBase* minigame, RecipeMode mode);
  ~HOMMinigameRecipeAnimBase() override;

  // Checks the group and, outside add mode, resets every "ResultTarget" item to its defaults.
  void Setup() override;
  bool IsBusy() override { return false; }
  // One evaluation when something changed since the last.
  void Update(float dt) override;

  // Matches the current ingredients against the group.
  virtual void Evaluate() = 0;
  // Remembers an item still busy with a recipe's result; nothing here.
  virtual void TrackBusyItem(HOMItem* /*item*/, const RecipeInfo* /*recipe*/, bool /*checkOwner*/) {}
  // A result or undo that ran in the room; nothing here.
  virtual void OnRoomResult(HOMRoom* /*room*/, const RecipeInfo* /*recipe*/, bool /*applied*/) {}

  // Completes the recipe and runs its result; a recipe already completed runs it again only
  // when forced.
  void ApplyRecipe(const RecipeInfo* recipe, bool force);
  // Takes the recipe back and runs its undo; a recipe not completed runs it only when forced.
  void UndoRecipe(const RecipeInfo* recipe, bool force);

  const std::vector<const RecipeInfo*>& GetCompleted() const { return completed_; }
  bool IsDirty() const { return dirty_; }
  bool IsAddMode() const { return mode_ == RecipeMode::kAdd; }
  bool IsResetMode() const { return mode_ == RecipeMode::kReset; }

 protected:
  // Applies the matches of the names and, outside add mode, undoes what no longer matches.
  void EvaluateNames(const std::vector<std::string>& names);
  // Drops every completed recipe listing the item, without its undo.
  void DropCompletedListing(const HOMItem* item);
  void MarkDirty() { dirty_ = true; }
  HOMRoom* Room() const;

 private:
  enum class RecipeStep { kResult, kUndo };
  // Runs the step's action on its targets, else in the room.
  void RunRecipeStep(const RecipeInfo& recipe, RecipeStep step);

  std::vector<const RecipeInfo*> completed_;
  bool dirty_ = false;
  RecipeMode mode_;
};

// The pieces the mini-game puts in place are the ingredients ("recipe", "recipe_add",
// "recipe_reset"). A target still busy with a result keeps it and the pieces its recipe lists
// busy for the mini-game. Main thread only.
class HOMMinigameRecipeAnim : public HOMMinigameRecipeAnimBase {
 public:
  struct INGREDIENT {
    // Cleared when the piece is let go; the name then stands for any item of that name.
    ItemRef item;
    std::string name;
  };
  struct PendingResult {
    ItemRef item;
    const RecipeInfo* recipe = nullptr;
  };

  using HOMMinigameRecipeAnimBase::HOMMinigameRecipeAnimBase;
  ~HOMMinigameRecipeAnim() override;

  // Empties the ingredients; completed and pending results stay.
  void Clear() override { ingredients_.clear(); }
  bool IsItemBusy(HOMItem* item, int mode) override;
  // Drops the pending results whose targets are done, then evaluates when needed.
  void Update(float dt) override;
  // value set: the piece becomes an ingredient; clear: it stops being one.
  bool ShowItem(HOMItem* item, int value, int extra) override;
  bool HideItemAt(HOMItem* item, const Vec2* position) override;
  bool OnItemWrong(HOMItem* item, int value) override;
  bool NotifyItem(HOMItem* item, int value) override;
  // Each piece with its value set becomes an ingredient, without it stops being one.
  bool MoveItemPair(HOMItem* item1, HOMItem* item2, int a, int b, const Vec2& target1, const Vec2& target2, int c,
                    int d) override;
  // The piece stops being an ingredient, as when it is taken away.
  void ReleaseItem(HOMItem* item, bool flag) override;
  // The ingredient keeps its name but lets go of the piece; its pending results are dropped.
  void CancelItem(HOMItem* item, bool flag) override;
  void TrackBusyItem(HOMItem* item, const RecipeInfo* recipe, bool checkOwner) override;
  void Evaluate() override;

  const std::vector<INGREDIENT>& GetIngredients() const { return ingredients_; }
  const std::vector<PendingResult>& GetPending() const { return pending_; }

  static HOMMinigameItemAnim* MakeNormal(HOMMinigameBase* minigame);
  static HOMMinigameItemAnim* MakeAdd(HOMMinigameBase* minigame);
  static HOMMinigameItemAnim* MakeReset(HOMMinigameBase* minigame);

 protected:
  // The ingredient of the item: by identity, else a let-go ingredient of its name.
  INGREDIENT* FindIngredient(const HOMItem* item);
  // Whether the item became an ingredient (false when it already was one).
  bool AddIngredient(HOMItem* item);
  // Whether the item's ingredient was removed.
  bool RemoveIngredient(const HOMItem* item);
  // Removal as the notifications of a piece taken away ask it; outside add mode only.
  bool TakeAway(HOMItem* item);

 private:
  std::vector<INGREDIENT> ingredients_;
  std::vector<PendingResult> pending_;
};

// The ingredients are the items the player clicks in the room, selected or not by the
// mini-game's state of them (flag 8) at the next update ("recipe_sel", "recipe_sel_add",
// "recipe_sel_reset"). The piece notifications that feed the recipe kind change nothing here.
// Main thread only.
class HOMMinigameRecipeSelAnim : public HOMMinigameRecipeAnim {
 public:
  // The mini-game's item state bit of a selected item.
  static constexpr uint32_t kSelectedFlag = 8;

  // Listens to the item registry's clicks from here on.
  HOMMinigameRecipeSelAnim(HOMMinigameBase* minigame, RecipeMode mode);
  ~HOMMinigameRecipeSelAnim() override;

  // Stops listening (safe while the click is being told), then empties the ingredients.
  void Clear() override;
  bool ShowItem(HOMItem*, int, int) override { return false; }
  bool NotifyItem(HOMItem*, int) override { return false; }
  bool OnItemWrong(HOMItem*, int) override { return false; }
  bool MoveItemPair(HOMItem*, HOMItem*, int, int, const Vec2&, const Vec2&, int, int) override { return false; }
  void Evaluate() override;

  // Collects the clicked item's name for the next evaluation.
  virtual void OnItemClicked(HOMItem* item);

  const std::vector<std::string>& GetClicks() const { return clicks_; }

  static HOMMinigameItemAnim* MakeNormal(HOMMinigameBase* minigame);
  static HOMMinigameItemAnim* MakeAdd(HOMMinigameBase* minigame);
  static HOMMinigameItemAnim* MakeReset(HOMMinigameBase* minigame);

 private:
  static void OnClickedEvent(HOMItem* item, void* listener, void* userData);
  void StopListening();
  // One click: the item's state decides what becomes of its ingredient.
  void TakeClick(const std::string& name);

  std::vector<std::string> clicks_;
  bool listening_ = false;
};

// The ingredients are named groups the mini-game switches on and off with the command "group"
// ("recipe_group"); no item is held busy by a result. Main thread only.
class HOMMinigameRecipeGroupAnim : public HOMMinigameRecipeAnimBase {
 public:
  explicit HOMMinigameRecipeGroupAnim(HOMMinigameBase* minigame);
  ~HOMMinigameRecipeGroupAnim() override;

  void Clear() override { groups_.clear(); }
  // ("group", name, on): switches the group; other commands answer false.
  bool ItemCommand(const std::string& command, const std::string& name, bool flag, int value) override;
  // ("group", name A, name B, on A, on B): switches A, then B; other commands answer false.
  bool PairCommand(const std::string& command, const std::string& name1, const std::string& name2, bool flag1,
                   bool flag2, int a, int b) override;
  void Evaluate() override;

  const std::vector<std::string>& GetGroups() const { return groups_; }

  static HOMMinigameItemAnim* Make(HOMMinigameBase* minigame);

 private:
  void SwitchGroup(const std::string& name, bool on);

  std::vector<std::string> groups_;
};

// Registers the seven recipe keys.
void RegisterRecipeItemAnims(HOMMinigameItemAnimFactory& factory);

}  // namespace hom
