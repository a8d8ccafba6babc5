/*
 * Turns script entries into records for item groups, combinations, recipes and prerequisites, and
 * finds the combination or recipes that fit given item names. Parsing does the preparation:
 * combinations are stored under a joined key and also listed per item, and recipe ingredients are
 * hashed next to their names. The const queries then build the same keys or hashes from the names
 * they receive, so both sides must be made alike. Keyword conditions are kept as text; a recipe's
 * completion keyword is tested at query time, so its answer follows the player's progress without
 * a reload.
 */
#include "hom/data/item_rule_data.h"

#include <algorithm>
#include <utility>

#include "core/hash_name.h"
#include "core/string_utils.h"
#include "hom/data/item_data.h"
#include "hom/items/hom_item.h"
#include "hom/save/hom_game_rms.h"

namespace hom {

namespace {

// Bounds the keys, not the ingredients, since one key can hold several names.
constexpr int kRecipeIngredientKeys = 5;
constexpr const char* kIngredientSeparators = ",;:";

// "Item1" to "Item5" into one flat list, up to the first key that is missing or empty.
void ReadIngredients(const script::LuaObject& entry, RecipeInfo& recipe) {
  // With Item1 = "a,b;c", Item2 = "d", no Item3 and Item4 = "e", the list becomes a, b, c, d: the
  // gap at Item3 ends the reading and "e" is never seen.
  for (int i = 1; i <= kRecipeIngredientKeys; ++i) {
    const std::string value = script::GetString(entry, ("Item" + std::to_string(i)).c_str(), "");
    if (value.empty()) return;
    for (const std::string& name : Tokenize(value, kIngredientSeparators, true)) {
      // Both lists grow together, so index i means the same ingredient in each.
      recipe.ingredients.push_back(name);
      recipe.ingredientHashes.push_back(HashName(name, true));
    }
  }
}

bool CompleteKeywordHolds(const RecipeInfo& recipe) {
  // Without a store the condition counts as not holding, which leaves the recipe open to matching.
  // The store is checked before it is used.
  HOMGameRMS* store = HOMGameRMS::Instance();
  return !recipe.completeKeyword.empty() && store &&
         store->TestKeywords(recipe.completeKeyword, HOMGameRMS::KeywordMatch::All, nullptr);
}

// An ingredient is only looked up, never used up: one name serves every listing of it.
bool OfferedCoverRecipe(const RecipeInfo& recipe, const std::vector<uint32_t>& offered, RecipeCount count) {
  const size_t needed = recipe.ingredientHashes.size();
  // Either side can demand the exact count. For two ingredients and three offered names, the
  // recipe passes the count test by default, but fails it with exactMatch or kExact; one offered
  // name fails in each case.
  const bool exact = recipe.exactMatch || count == RecipeCount::kExact;
  if (offered.size() < needed || (exact && offered.size() != needed)) return false;
  return std::all_of(recipe.ingredientHashes.begin(), recipe.ingredientHashes.end(), [&offered](uint32_t hash) {
    return std::find(offered.begin(), offered.end(), hash) != offered.end();
  });
}

// Uses the same case-ignoring hash as ReadIngredients; with a different flag here no comparison
// against ingredientHashes could be relied on.
std::vector<uint32_t> HashOfferedNames(const std::vector<std::string>& names) {
  std::vector<uint32_t> offered;
  offered.reserve(names.size());
  for (const std::string& name : names) offered.push_back(HashName(name, true));
  return offered;
}

}  // namespace

GroupData::GroupData() : HOMDataTable(tables::kGroups) {}

void GroupData::ParseEntry(const script::LuaObject& entry) {
  auto info = std::make_unique<GroupInfo>();
  info->name = script::GetString(entry, "Name", "");
  info->description = script::GetString(entry, "Description", "");
  info->singular = script::GetString(entry, "Singular", "");
  info->plural = script::GetString(entry, "Plural", "");
  info->zero = script::GetString(entry, "Zero", "");
  // The key is copied out because the same call moves info: reading info->name as an argument
  // beside the move could touch an already emptied pointer.
  const std::string key = info->name;
  AddRecord(key, std::move(info));
}

CombinationData::CombinationData() : FileOrderedTable(tables::kCombinations) {}

void CombinationData::LoadData() {
  // The per-item lists hold plain pointers to records of the previous load, so they are emptied
  // before the base class loads and ParseEntry fills them again.
  items_.Clear();
  FileOrderedTable::LoadData();
}

void CombinationData::ParseEntry(const script::LuaObject& entry) {
  auto info = std::make_unique<CombinationInfo>();
  info->itemA = script::GetString(entry, "ItemA", "");
  info->itemB = script::GetString(entry, "ItemB", "");
  // Both names go into the key and each needs an item list, so a half-given pair is dropped before
  // anything is stored.
  if (info->itemA.empty() || info->itemB.empty()) return;
  info->result = script::GetString(entry, "Result", "");
  info->prerequisite = script::GetString(entry, "Prerequisite", "");
  info->requisiteText = script::GetString(entry, "RequisiteString", "");
  info->journal = script::GetString(entry, "Journal", "");
  info->effect = script::GetString(entry, "PlayEffect", "");
  info->action = script::GetString(entry, "Action", "");
  info->actionOnWrongA = script::GetString(entry, "ActionOnWrongA", "");
  info->actionOnWrongB = script::GetString(entry, "ActionOnWrongB", "");
  info->deleteA = script::GetBool(entry, "DeleteA", false);
  info->deleteB = script::GetBool(entry, "DeleteB", false);
  info->forceDelete = script::GetBool(entry, "ForceDelete", false);
  info->keepResultOnCursor = script::GetBool(entry, "KeepResultOnCursor", false);
  info->isWrong = script::GetBool(entry, "IsWrong", false);
  info->oneWay = script::GetBool(entry, "OneWay", false);
  info->disableFailMessage = script::GetBool(entry, "DisableFailMsg", false);

  // Taken before the move below, after which info is null. The item lists only borrow this
  // pointer; the table owns the record.
  const CombinationInfo* record = info.get();
  // The second ItemEntry call may insert into items_, yet the first reference stays good because
  // each entry is a separate heap object held by pointer.
  CombinationItemInfo& itemA = ItemEntry(info->itemA);
  CombinationItemInfo& itemB = ItemEntry(info->itemB);
  const std::string key = info->itemA + "_" + info->itemB;
  Append(key, std::move(info));
  itemA.combinations.push_back(record);
  // An item combined with itself lists the record once.
  if (&itemB != &itemA) itemB.combinations.push_back(record);
}

// Finds the item's list or creates an empty one, so ParseEntry can append without caring whether
// the item was seen before.
CombinationItemInfo& CombinationData::ItemEntry(const std::string& name) {
  if (CombinationItemInfo* item = items_.Find(name)) return *item;
  auto item = std::make_unique<CombinationItemInfo>();
  item->name = name;
  // Bound to the object itself before ownership moves into items_, as the local pointer is null
  // afterwards.
  CombinationItemInfo& added = *item;
  items_.Insert(name, std::move(item));
  return added;
}

const CombinationInfo* CombinationData::Find(const std::string& used,
                                             const std::string& target) const {
  // For "key" used on "box", "key_box" is tried first and then "box_key". In the second case the
  // record's itemA is the target, so its A and B fields (deleteA, actionOnWrongA) are swapped
  // relative to used and target, and a caller must compare names before applying them.
  if (const CombinationInfo* forward = Find(used + "_" + target)) return forward;
  const CombinationInfo* reverse = Find(target + "_" + used);
  return reverse && !reverse->oneWay ? reverse : nullptr;
}

RecipeData::RecipeData() : HOMDataTable(tables::kRecipe) {}

void RecipeData::ParseEntry(const script::LuaObject& entry) {
  const std::string name = script::GetString(entry, "Name", "");
  if (name.empty()) return;
  auto recipe = std::make_unique<RecipeInfo>();
  ReadIngredients(entry, *recipe);
  recipe->result = script::GetString(entry, "Result", "");
  recipe->resultAction = script::GetString(entry, "ResultAction", "");
  recipe->resultTarget = script::GetString(entry, "ResultTarget", "");
  recipe->resultCustom = script::GetString(entry, "ResultCustom", "");
  recipe->undoAction = script::GetString(entry, "UndoAction", "");
  recipe->undoTarget = script::GetString(entry, "UndoTarget", "");
  recipe->undoCustom = script::GetString(entry, "UndoCustom", "");
  recipe->completeKeyword = script::GetString(entry, "CompleteKeyword", "");
  recipe->exactMatch = script::GetBool(entry, "ExactMatch", false);

  // Entries that share a Name do not replace each other: each adds one more alternative to the
  // group. The recipes sit behind unique_ptr, so pointers handed out by FindMatches don't depend
  // on where the vector keeps its elements.
  FindOrAddRecord(name, &RecipeGroupInfo::name).recipes.push_back(std::move(recipe));
}

std::vector<const RecipeInfo*> RecipeData::FindMatches(
    const std::string& group, const std::vector<std::string>& names) const {
  std::vector<const RecipeInfo*> matches;
  const RecipeGroupInfo* recipes = Find(group);
  // Leaving here for an empty offer matters: a recipe without ingredients would otherwise pass the
  // cover test with nothing offered.
  if (!recipes || names.empty()) return matches;
  // Hashed once for the whole group instead of once per recipe.
  const std::vector<uint32_t> offered = HashOfferedNames(names);
  for (const auto& recipe : recipes->recipes) {
    // The ingredient test comes first, so the save store is asked only about recipes that the
    // offer covers. The returned pointers are borrowed from this table.
    if (OfferedCoverRecipe(*recipe, offered, RecipeCount::kByRecipe) && !CompleteKeywordHolds(*recipe)) {
      matches.push_back(recipe.get());
    }
  }
  return matches;
}

// Rechecks one recipe already chosen, for instance after the set of names changed. The completion
// keyword is left out, so a recipe that FindMatches no longer returns can still answer true here.
bool RecipeData::Matches(const RecipeInfo* recipe, const std::vector<std::string>& names, RecipeCount count) {
  return recipe && !names.empty() && OfferedCoverRecipe(*recipe, HashOfferedNames(names), count);
}

bool RecipeData::RecipeUsesItem(const RecipeInfo* recipe, const HOMItem* item) {
  if (!recipe || !item) return false;
  const ItemInfo* record = item->GetInfo();
  // The record's name takes precedence because an item in a scene can carry a name of its own,
  // while ingredients are compared by hash with whichever name is picked.
  const uint32_t hash = HashName(record ? record->Name : item->GetName(), true);
  return std::find(recipe->ingredientHashes.begin(), recipe->ingredientHashes.end(), hash) !=
         recipe->ingredientHashes.end();
}

PrerequisiteData::PrerequisiteData() : HOMDataTable(tables::kPrerequisites) {}

void PrerequisiteData::ParseEntry(const script::LuaObject& entry) {
  auto info = std::make_unique<PrerequisiteInfo>();
  info->item = script::GetString(entry, "Item", "");
  info->inventory = script::GetString(entry, "Inventory", "");
  info->mouseItem = script::GetString(entry, "MouseItem", "");
  info->keyword = script::GetString(entry, "Keyword", "");
  // The four item lists are parsed once here, so a missing key gives the parser an empty text
  // rather than skipping the list.
  info->visibleItems.Parse(script::GetString(entry, "ItemVisible", ""));
  info->hiddenItems.Parse(script::GetString(entry, "ItemHidden", ""));
  info->stateItems.Parse(script::GetString(entry, "ItemState", ""));
  info->volumeItems.Parse(script::GetString(entry, "ItemVolume", ""));
  info->failTooltip = script::GetString(entry, "FailTooltip", "");
  info->failAction = script::GetString(entry, "FailAction", "");
  info->returnFail = script::GetBool(entry, "ReturnFail", false);
  info->blockDrag = script::GetBool(entry, "BlockDrag", false);
  const std::string key = info->item;
  AddRecord(key, std::move(info));
}

}  // namespace hom
