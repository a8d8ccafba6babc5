#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/hashed_lists.h"
#include "core/named_set.h"
#include "hom/data/file_ordered_table.h"
#include "hom/data/hom_data.h"

// The rules that bind items to each other and to the player's progress: item groups,
// combinations, recipes and prerequisites. Keyword conditions among them are tested with
// HOMGameRMS::TestKeywords. Main thread only, like every data table.
namespace hom {

class HOMItem;

// A name under which several scene items are found as one entry of a find list.
struct GroupInfo {
  std::string name;
  std::string description;
  std::string singular;
  std::string plural;
  std::string zero;
};

class GroupData : public HOMDataTable<GroupData, GroupInfo> {
 public:
  GroupData();
  void ParseEntry(const script::LuaObject& entry) override;
};

// What happens when item A (held) is used on item B.
struct CombinationInfo {
  std::string itemA;
  std::string itemB;
  std::string result;
  // Keyword condition that must hold, else the combination is refused.
  std::string prerequisite;
  // Text key shown when the combination is refused.
  std::string requisiteText;
  std::string journal;
  std::string effect;
  std::string action;
  std::string actionOnWrongA;
  std::string actionOnWrongB;
  bool deleteA = false;
  bool deleteB = false;
  bool keepResultOnCursor = false;
  bool forceDelete = false;
  // A known wrong pair: always refused.
  bool isWrong = false;
  // Matches only with item A as the used item.
  bool oneWay = false;
  bool disableFailMessage = false;
};

// The combinations in which one item takes part, as item A or item B, in file order.
struct CombinationItemInfo {
  std::string name;
  std::vector<const CombinationInfo*> combinations;
};

// Combinations kept under "ItemA_ItemB". A later record whose key is already stored cannot be
// found by key, but it stays in its items' lists and the file order.
class CombinationData : public FileOrderedTable<CombinationData, CombinationInfo> {
 public:
  CombinationData();
  void LoadData() override;
  void ParseEntry(const script::LuaObject& entry) override;

  using HOMDataTable::Find;
  // The record for using used on target: "used_target", else "target_used" unless that one is
  // one-way; null when neither applies.
  const CombinationInfo* Find(const std::string& used, const std::string& target) const;
  // The combinations of an item, or null when it takes part in none.
  const CombinationItemInfo* FindItem(const std::string& name) const { return items_.Find(name); }

 private:
  CombinationItemInfo& ItemEntry(const std::string& name);

  num::NamedSet<CombinationItemInfo> items_;
};

// One way of completing a recipe: a set of ingredient items.
struct RecipeInfo {
  // From "Item1" on, up to the first missing or empty key; each split at ",", ";" and ":".
  std::vector<std::string> ingredients;
  std::string result;
  std::string resultAction;
  // Items of the room the result action runs on, split at ":", "," and "|" by the user; empty:
  // the room.
  std::string resultTarget;
  std::string resultCustom;
  std::string undoAction;
  std::string undoTarget;
  std::string undoCustom;
  // Keyword condition: while it holds, the recipe no longer matches.
  std::string completeKeyword;
  // Matches only when exactly as many items are offered as it has ingredients.
  bool exactMatch = false;
  // The ingredients' case-insensitive name hashes, in the same order.
  std::vector<uint32_t> ingredientHashes;
};

// The alternatives of one recipe, in file order.
struct RecipeGroupInfo {
  std::string name;
  std::vector<std::unique_ptr<RecipeInfo>> recipes;
};

// Whether a recipe takes as many names as it has ingredients, or (with "ExactMatch") exactly
// that many; kExact asks for exactly that many whatever the recipe says.
enum class RecipeCount { kByRecipe, kExact };

class RecipeData : public HOMDataTable<RecipeData, RecipeGroupInfo> {
 public:
  RecipeData();
  void ParseEntry(const script::LuaObject& entry) override;

  // The recipes of the group, in file order, that the offered item names complete: at least as
  // many names as ingredients (exactly as many with "ExactMatch"), every ingredient among them
  // (without case), and a "CompleteKeyword" that is empty or does not hold (without a save
  // store it does not hold). Empty for a missing group or no names.
  std::vector<const RecipeInfo*> FindMatches(const std::string& group,
                                             const std::vector<std::string>& names) const;
  // Whether the names still satisfy the recipe, its "CompleteKeyword" aside: the count rule and
  // every ingredient among them (without case). False for a null recipe or no names.
  static bool Matches(const RecipeInfo* recipe, const std::vector<std::string>& names, RecipeCount count);
  // Whether the recipe lists the item, by the name of its record, else by its own name.
  static bool RecipeUsesItem(const RecipeInfo* recipe, const HOMItem* item);
};

// Conditions that must hold before the player may use a scene item.
struct PrerequisiteInfo {
  std::string item;
  std::string inventory;
  std::string mouseItem;
  std::string keyword;
  // Room items that must be visible, must not be, must be in a correct state, must lie in the
  // correct volume of their state.
  num::StringList visibleItems;
  num::StringList hiddenItems;
  num::StringList stateItems;
  num::StringList volumeItems;
  std::string failTooltip;
  std::string failAction;
  bool returnFail = false;
  // The record also applies to the test made for dragging.
  bool blockDrag = false;
  // A drag test found a listed item its room lacks and said so; said once per record.
  mutable bool reportedMissingItem = false;
};

// Whether a failed prerequisite check shows its tooltip and runs its fail action.
enum class PrerequisiteFailure { kQuiet, kAct };
// What the item is checked for: its use, or being dragged (only "BlockDrag" records apply).
enum class PrerequisitePurpose { kUse, kDrag };

class PrerequisiteData : public HOMDataTable<PrerequisiteData, PrerequisiteInfo> {
 public:
  PrerequisiteData();
  void ParseEntry(const script::LuaObject& entry) override;

  // Whether the player may use the item: true without an item or a record. On a failure the
  // record's "ReturnFail" goes to returnFail (when given); acting, the item's room shows the
  // "FailTooltip" for 4 seconds and the "FailAction" runs on the item. Defined with the items.
  bool Check(HOMItem* item, bool* returnFail, PrerequisiteFailure failure, PrerequisitePurpose purpose) const;
};

}  // namespace hom
