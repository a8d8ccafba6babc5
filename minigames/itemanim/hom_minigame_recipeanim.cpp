/*
 * Compares a list of ingredient names with the recipes of a group and runs their results and undos
 * in the room. The names come from pieces the mini-game reports, from clicked items or from
 * switched groups. Each source updates its own data and marks the animation dirty, and the next
 * Update evaluates once for all changes gathered. EvaluateNames applies new matches and, outside
 * add mode, undoes those that no longer hold; completed_ remembers which results are in force and
 * stops them from running again.
 */
#include "minigames/itemanim/hom_minigame_recipeanim.h"

#include <algorithm>

#include "core/log.h"
#include "core/string_utils.h"
#include "hom/data/item_rule_data.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_registry.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/rooms/hom_room.h"

namespace hom {

namespace {

// One text can name several targets: "a:b|c" stands for a, b and c.
constexpr const char* kRecipeTargetSeparators = ":,|";

std::vector<std::string> RecipeTargetNames(const std::string& text) {
  return Tokenize(text, kRecipeTargetSeparators, true);
}

// Letter case does not count when ingredient, group and command names are compared.
bool RecipeNamesEqual(const std::string& a, const std::string& b) { return ToLower(a) == ToLower(b); }

}  // namespace

// ---- common ground ----

HOMMinigameRecipeAnimBase::HOMMinigameRecipeAnimBase(HOMMinigameBase* minigame, RecipeMode mode)
    : HOMMinigameItemAnim(minigame), mode_(mode) {}

HOMMinigameRecipeAnimBase::~HOMMinigameRecipeAnimBase() = default;

HOMRoom* HOMMinigameRecipeAnimBase::Room() const {
  const HOMMinigameBase* minigame = GetMinigame();
  return minigame ? minigame->GetRoom() : nullptr;
}

void HOMMinigameRecipeAnimBase::Setup() {
  HOMRoom* room = Room();
  const std::string& text = GetParameterText();
  if (!room || text.empty()) {
    LOG_BADDATA("Recipe anim does not have any data to work with!!");
    SetFinished();
    return;
  }
  const RecipeGroupInfo* group = RecipeData::Instance().Find(text);
  if (!group) {
    LOG_BADDATA("Recipe anim could not load data '" << text << "' !!");
    return;
  }
  // In add mode the targets keep the state they are in; the other modes put them back to their
  // defaults below.
  if (IsAddMode()) return;
  for (const std::unique_ptr<RecipeInfo>& recipe : group->recipes) {
    // The targets of results are reset so that the room agrees with the empty list of completed
    // recipes.
    for (const std::string& name : RecipeTargetNames(recipe->resultTarget)) {
      HOMItem* target = room->FindItem(name, NeighbourSearch::kThisRoom);
      if (target) {
        target->ResetToDefaults();
      } else {
        LOG_BADDATA("Recipe could not find ResultTarget item '" << name << "' !!");
      }
    }
  }
}

void HOMMinigameRecipeAnimBase::Update(float) {
  if (!dirty_) return;
  // Cleared before the evaluation, so a change marked while actions run is kept for the next
  // Update instead of being wiped out.
  dirty_ = false;
  Evaluate();
}

// Results run before undos. The names are the complete present list, not just what changed since
// the last call.
void HOMMinigameRecipeAnimBase::EvaluateNames(const std::vector<std::string>& names) {
  const std::vector<const RecipeInfo*> matches = RecipeData::Instance().FindMatches(GetParameterText(), names);
  for (const RecipeInfo* recipe : matches) ApplyRecipe(recipe, false);
  // Each match has just been put in completed_ if it was not there, so equal sizes mean nothing
  // has lapsed. With A and B completed and only A matching, 1 is less than 2 and the undo pass
  // runs.
  if (IsAddMode() || matches.size() >= completed_.size()) return;
  // An undo may not touch the list it walks: each visit takes a copy's entry.
  const std::vector<const RecipeInfo*> visit = completed_;
  // Walks backwards, so the recipe completed last is undone first.
  for (size_t i = visit.size(); i-- > 0;) {
    if (!RecipeData::Matches(visit[i], names, RecipeCount::kByRecipe)) UndoRecipe(visit[i], false);
  }
}

// Takes recipes using the item off the list without running their undo. One that still matches
// then counts as new, and its result runs again at the next evaluation.
void HOMMinigameRecipeAnimBase::DropCompletedListing(const HOMItem* item) {
  completed_.erase(std::remove_if(completed_.begin(), completed_.end(),
                                  [item](const RecipeInfo* recipe) { return RecipeData::RecipeUsesItem(recipe, item); }),
                   completed_.end());
}

void HOMMinigameRecipeAnimBase::ApplyRecipe(const RecipeInfo* recipe, bool force) {
  if (!recipe) return;
  // A recipe is listed once at most. With force, an already listed one runs its result again
  // without a second listing.
  if (std::find(completed_.begin(), completed_.end(), recipe) == completed_.end()) {
    completed_.push_back(recipe);
  } else if (!force) {
    return;
  }
  RunRecipeStep(*recipe, RecipeStep::kResult);
}

// Takes the recipe off the list before its undo runs. With force, the undo also runs for a recipe
// that was not listed.
void HOMMinigameRecipeAnimBase::UndoRecipe(const RecipeInfo* recipe, bool force) {
  if (!recipe) return;
  const auto it = std::find(completed_.begin(), completed_.end(), recipe);
  const bool wasCompleted = it != completed_.end();
  if (wasCompleted) completed_.erase(it);
  if (!wasCompleted && !force) return;
  RunRecipeStep(*recipe, RecipeStep::kUndo);
}

void HOMMinigameRecipeAnimBase::RunRecipeStep(const RecipeInfo& recipe, RecipeStep step) {
  const bool result = step == RecipeStep::kResult;
  const std::string& action = result ? recipe.resultAction : recipe.undoAction;
  HOMRoom* room = Room();
  // A recipe without an action still counts as completed or undone; only the step in the room is
  // left out.
  if (action.empty() || !room) return;
  // The condition groups as (result or no undo target): an undo without targets of its own acts on
  // the targets of the result.
  const std::string& targets = result || recipe.undoTarget.empty() ? recipe.resultTarget : recipe.undoTarget;
  const std::vector<std::string> names = RecipeTargetNames(targets);
  // With no target names the action belongs to the room itself, and OnRoomResult is told in place
  // of TrackBusyItem.
  if (names.empty()) {
    room->RunActions(action, nullptr, ActionTiming::kNow, std::string());
    OnRoomResult(room, &recipe, result);
    return;
  }
  for (const std::string& name : names) {
    HOMItem* target = room->FindItem(name, NeighbourSearch::kThisRoom);
    if (!target) {
      LOG_BADDATA("Recipe could not find ResultTarget item '"
                  << name << "' to apply " << (result ? "Correct Recipe" : "Undo") << " result!!");
      continue;
    }
    // A result starts from where the target's earlier actions end.
    target->SettleActions();
    target->RunActions(action);
    target->UpdateVisibility(false);
    // Has to follow RunActions, because the item is tracked only if it is busy, and the action may
    // be what makes it so.
    TrackBusyItem(target, &recipe, result);
  }
}

// ---- pieces as ingredients ----

HOMMinigameRecipeAnim::~HOMMinigameRecipeAnim() = default;

// The three makers differ only in the mode, which decides whether ingredients can be taken away
// and whether a repeat can run a result again.
HOMMinigameItemAnim* HOMMinigameRecipeAnim::MakeNormal(HOMMinigameBase* minigame) {
  return new HOMMinigameRecipeAnim(minigame, RecipeMode::kNormal);
}
HOMMinigameItemAnim* HOMMinigameRecipeAnim::MakeAdd(HOMMinigameBase* minigame) {
  return new HOMMinigameRecipeAnim(minigame, RecipeMode::kAdd);
}
HOMMinigameItemAnim* HOMMinigameRecipeAnim::MakeReset(HOMMinigameBase* minigame) {
  return new HOMMinigameRecipeAnim(minigame, RecipeMode::kReset);
}

// Looks for the piece itself first, then for an entry that has lost its piece but bears the same
// name. The second pass lets a piece be recognised after CancelItem has cleared its reference. The
// pointer is valid only until ingredients_ changes.
HOMMinigameRecipeAnim::INGREDIENT* HOMMinigameRecipeAnim::FindIngredient(const HOMItem* item) {
  if (!item) return nullptr;
  for (INGREDIENT& ingredient : ingredients_) {
    if (ingredient.item.Get() == item) return &ingredient;
  }
  for (INGREDIENT& ingredient : ingredients_) {
    if (!ingredient.item.Get() && RecipeNamesEqual(ingredient.name, item->GetName())) return &ingredient;
  }
  return nullptr;
}

// False also means the piece is already held; NotifyItem and TakeClick use that to tell a repeat
// from a first time.
bool HOMMinigameRecipeAnim::AddIngredient(HOMItem* item) {
  if (!item || FindIngredient(item)) return false;
  ingredients_.push_back(INGREDIENT{ItemRef(item), item->GetName()});
  MarkDirty();
  return true;
}

bool HOMMinigameRecipeAnim::RemoveIngredient(const HOMItem* item) {
  const INGREDIENT* ingredient = FindIngredient(item);
  if (!ingredient) return false;
  // The list is contiguous, so the distance from its first element is the index to erase.
  ingredients_.erase(ingredients_.begin() + (ingredient - ingredients_.data()));
  MarkDirty();
  return true;
}

// The answer is false in every case, whether or not something was removed. In add mode the
// ingredients are left as they are.
bool HOMMinigameRecipeAnim::TakeAway(HOMItem* item) {
  if (!item || IsAddMode()) return false;
  RemoveIngredient(item);
  MarkDirty();
  return false;
}

// A piece is busy when a pending result runs on it, and also when it is an ingredient of the
// recipe behind that result.
bool HOMMinigameRecipeAnim::IsItemBusy(HOMItem* item, int) {
  return item && std::any_of(pending_.begin(), pending_.end(), [item](const PendingResult& pending) {
           return pending.item.Get() == item || RecipeData::RecipeUsesItem(pending.recipe, item);
         });
}

void HOMMinigameRecipeAnim::Update(float dt) {
  // Going backwards, an erase shifts only entries already visited. Results started by the
  // evaluation below are first checked in the next Update.
  for (size_t i = pending_.size(); i-- > 0;) {
    const HOMItem* item = pending_[i].item.Get();
    if (!item || !item->IsBusy()) pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  HOMMinigameRecipeAnimBase::Update(dt);
}

bool HOMMinigameRecipeAnim::ShowItem(HOMItem* item, int value, int) {
  if (!item) return true;
  // A value other than 0 adds the piece, 0 removes it. A piece already held returns early and
  // causes no new evaluation.
  if (value != 0) {
    if (FindIngredient(item)) return true;
    AddIngredient(item);
  } else {
    RemoveIngredient(item);
  }
  MarkDirty();
  return true;
}

bool HOMMinigameRecipeAnim::HideItemAt(HOMItem* item, const Vec2*) { return TakeAway(item); }
bool HOMMinigameRecipeAnim::OnItemWrong(HOMItem* item, int) { return TakeAway(item); }
void HOMMinigameRecipeAnim::ReleaseItem(HOMItem* item, bool) { TakeAway(item); }

bool HOMMinigameRecipeAnim::NotifyItem(HOMItem* item, int) {
  if (!item) return false;
  if (AddIngredient(item)) return false;
  // Reached only by a piece already held. In reset mode the recipes using it lose their listing,
  // so reporting the same piece again can run their result once more.
  if (IsResetMode() && !GetCompleted().empty()) {
    DropCompletedListing(item);
    MarkDirty();
  }
  return false;
}

// Each piece follows its own flag: non-zero adds it, zero removes it except in add mode.
bool HOMMinigameRecipeAnim::MoveItemPair(HOMItem* item1, HOMItem* item2, int a, int b, const Vec2&, const Vec2&, int,
                                         int) {
  const auto takePiece = [this](HOMItem* item, int flag) {
    if (flag != 0) {
      AddIngredient(item);
    } else if (!IsAddMode()) {
      RemoveIngredient(item);
    }
  };
  if (item1) takePiece(item1, a);
  // If both arguments are the same piece, it is handled once, by the first flag.
  if (item2 && item2 != item1) takePiece(item2, b);
  return false;
}

// Only the reference is cleared: the name stays and still counts as an ingredient in Evaluate.
// Pending results on the piece or using it are dropped, so they no longer make anything busy.
void HOMMinigameRecipeAnim::CancelItem(HOMItem* item, bool) {
  if (!item) return;
  for (INGREDIENT& ingredient : ingredients_) {
    if (ingredient.item.Get() == item) ingredient.item = ItemRef();
  }
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                [item](const PendingResult& pending) {
                                  return pending.item.Get() == item ||
                                         RecipeData::RecipeUsesItem(pending.recipe, item);
                                }),
                 pending_.end());
}

void HOMMinigameRecipeAnim::TrackBusyItem(HOMItem* item, const RecipeInfo* recipe, bool checkOwner) {
  if (!item || !item->IsBusy()) return;
  const HOMMinigameBase* minigame = GetMinigame();
  // For a result the item is tracked only if the mini-game counts it as busy as well; for an undo
  // its own busy state is enough.
  if (checkOwner && !(minigame && minigame->IsItemBusy(item, true))) return;
  pending_.push_back(PendingResult{ItemRef(item), recipe});
}

void HOMMinigameRecipeAnim::Evaluate() {
  std::vector<std::string> names;
  for (const INGREDIENT& ingredient : ingredients_) {
    if (!ingredient.name.empty()) names.push_back(ingredient.name);
  }
  EvaluateNames(names);
}

// ---- clicked items as ingredients ----

HOMMinigameRecipeSelAnim::HOMMinigameRecipeSelAnim(HOMMinigameBase* minigame, RecipeMode mode)
    : HOMMinigameRecipeAnim(minigame, mode), listening_(true) {
  // The registry is given a plain pointer to this object, so the listener must be removed before
  // the object goes; StopListening does that.
  HOMItemRegistry::Instance().OnClicked.SetListener(this, &HOMMinigameRecipeSelAnim::OnClickedEvent, nullptr);
}

// Covers an animation that is deleted without Clear having been called.
HOMMinigameRecipeSelAnim::~HOMMinigameRecipeSelAnim() { StopListening(); }

HOMMinigameItemAnim* HOMMinigameRecipeSelAnim::MakeNormal(HOMMinigameBase* minigame) {
  return new HOMMinigameRecipeSelAnim(minigame, RecipeMode::kNormal);
}
HOMMinigameItemAnim* HOMMinigameRecipeSelAnim::MakeAdd(HOMMinigameBase* minigame) {
  return new HOMMinigameRecipeSelAnim(minigame, RecipeMode::kAdd);
}
HOMMinigameItemAnim* HOMMinigameRecipeSelAnim::MakeReset(HOMMinigameBase* minigame) {
  return new HOMMinigameRecipeSelAnim(minigame, RecipeMode::kReset);
}

void HOMMinigameRecipeSelAnim::OnClickedEvent(HOMItem* item, void* listener, void*) {
  static_cast<HOMMinigameRecipeSelAnim*>(listener)->OnItemClicked(item);
}

void HOMMinigameRecipeSelAnim::StopListening() {
  // Clear and the destructor both come here; the flag lets the second call do nothing.
  if (!listening_) return;
  listening_ = false;
  HOMItemRegistry::Instance().OnClicked.RemoveListener(this);
}

// Clicks stop arriving for good after this, since only the constructor sets the listener.
void HOMMinigameRecipeSelAnim::Clear() {
  StopListening();
  HOMMinigameRecipeAnim::Clear();
}

// Keeps the name instead of the pointer, because the item may be gone when the click is taken up.
// Nothing is decided here: the selection is read in TakeClick.
void HOMMinigameRecipeSelAnim::OnItemClicked(HOMItem* item) {
  if (!item || !Room()) return;
  clicks_.push_back(item->GetName());
  MarkDirty();
}

// Relies on Evaluate having checked the room; a room also implies a mini-game, so neither pointer
// is tested here.
void HOMMinigameRecipeSelAnim::TakeClick(const std::string& name) {
  HOMItem* item = Room()->FindItem(name, NeighbourSearch::kThisRoom);
  uint32_t state = 0;
  // Clicks can come from items that are not pieces of the mini-game; those have no state and are
  // passed over.
  if (!item || !GetMinigame()->GetItemState(item, &state)) return;
  // The flag is read as it stands now, not as it was at the click. An item selected and deselected
  // before one Update is queued twice, and both times it is seen as unselected and removed.
  if ((state & kSelectedFlag) == 0) {
    if (!IsAddMode()) RemoveIngredient(item);
    return;
  }
  // A selected item that is already held changes no ingredient, but in reset mode its recipes may
  // run again.
  if (!AddIngredient(item) && IsResetMode()) DropCompletedListing(item);
}

void HOMMinigameRecipeSelAnim::Evaluate() {
  if (!Room()) return;
  // The clicks go first, so that the names compared below include them, and the queue is then
  // emptied to keep a click from counting twice.
  for (const std::string& name : clicks_) TakeClick(name);
  clicks_.clear();
  HOMMinigameRecipeAnim::Evaluate();
}

// ---- switched groups as ingredients ----

HOMMinigameRecipeGroupAnim::HOMMinigameRecipeGroupAnim(HOMMinigameBase* minigame)
    : HOMMinigameRecipeAnimBase(minigame, RecipeMode::kNormal) {}

HOMMinigameRecipeGroupAnim::~HOMMinigameRecipeGroupAnim() = default;

HOMMinigameItemAnim* HOMMinigameRecipeGroupAnim::Make(HOMMinigameBase* minigame) {
  return new HOMMinigameRecipeGroupAnim(minigame);
}

// Marks dirty only when the list really changes: switching on a listed group, switching off an
// absent one or switching on an empty name does nothing.
void HOMMinigameRecipeGroupAnim::SwitchGroup(const std::string& name, bool on) {
  const auto it = std::find_if(groups_.begin(), groups_.end(),
                               [&name](const std::string& group) { return RecipeNamesEqual(group, name); });
  if (!on && it != groups_.end()) {
    groups_.erase(it);
    MarkDirty();
  } else if (on && !name.empty() && it == groups_.end()) {
    groups_.push_back(name);
    MarkDirty();
  }
}

bool HOMMinigameRecipeGroupAnim::ItemCommand(const std::string& command, const std::string& name, bool flag, int) {
  // False leaves any other command unhandled; true is returned for "group" even if the list did
  // not change.
  if (!RecipeNamesEqual(command, "group")) return false;
  SwitchGroup(name, flag);
  return true;
}

bool HOMMinigameRecipeGroupAnim::PairCommand(const std::string& command, const std::string& name1,
                                             const std::string& name2, bool flag1, bool flag2, int, int) {
  if (!RecipeNamesEqual(command, "group")) return false;
  // The names are switched in order, so if both are the same group the second flag decides.
  SwitchGroup(name1, flag1);
  SwitchGroup(name2, flag2);
  return true;
}

// The group names are themselves the ingredients, so no items are looked up for the comparison.
void HOMMinigameRecipeGroupAnim::Evaluate() { EvaluateNames(groups_); }

// The registered name chooses both the source of ingredients and the mode. Groups have just the
// normal mode, set in their constructor.
void RegisterRecipeItemAnims(HOMMinigameItemAnimFactory& factory) {
  factory.Register(&HOMMinigameRecipeAnim::MakeNormal, "recipe", false);
  factory.Register(&HOMMinigameRecipeAnim::MakeAdd, "recipe_add", false);
  factory.Register(&HOMMinigameRecipeAnim::MakeReset, "recipe_reset", false);
  factory.Register(&HOMMinigameRecipeSelAnim::MakeNormal, "recipe_sel", false);
  factory.Register(&HOMMinigameRecipeSelAnim::MakeAdd, "recipe_sel_add", false);
  factory.Register(&HOMMinigameRecipeSelAnim::MakeReset, "recipe_sel_reset", false);
  factory.Register(&HOMMinigameRecipeGroupAnim::Make, "recipe_group", false);
}

}  // namespace hom
