/*
 * Exercises the tables that hold item rules: combinations, recipes, prerequisites and groups. Two
 * Lua texts are shared between tests, but each test reads its own table from them, so no state
 * carries over. Combinations are found from a used and a target item, or listed for one item;
 * recipes are found from a group name and the offered items. Finding recipes also consults a
 * keyword store, which a test creates before it sets a keyword. Names are compared without case
 * throughout.
 */
#include "hom/data/item_rule_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/data/item_data.h"
#include "hom/rooms/hom_room.h"
#include "tests/hom/data/data_table_fixture.h"
#include "tests/support/fake_items.h"
#include "tests/support/keyword_store.h"

namespace {

using hom::CombinationData;
using hom::CombinationInfo;
using hom::RecipeData;
using hom::RecipeInfo;

using ItemRuleDataTest = DataTableTest;

// The results of the records, a stand-in for their identity that survives reading them.
std::vector<std::string> Results(const std::vector<const CombinationInfo*>& records) {
  // Order is kept, so comparing the lists also checks the order of the records. Records can be
  // told apart only if each Result in a table is unique.
  std::vector<std::string> results;
  for (const CombinationInfo* record : records) results.push_back(record->result);
  return results;
}

std::vector<std::string> Results(const std::vector<const RecipeInfo*>& records) {
  std::vector<std::string> results;
  for (const RecipeInfo* record : records) results.push_back(record->result);
  return results;
}

// Key and door appear in both orders so that a lookup shows which record it prefers. The order of
// the records matters too, because the lists for each item are expected in it.
constexpr const char* kCombinations = R"({
  { ItemA = "key", ItemB = "door", Result = "key_door", DeleteA = true, RequisiteString = "t" },
  { ItemA = "door", ItemB = "key", Result = "door_key" },
  { ItemA = "rope", ItemB = "hook", Result = "rope_hook", OneWay = true },
  { ItemA = "cloth", ItemB = "lamp", Result = "cloth_lamp", IsWrong = true, DisableFailMsg = 1 },
  { ItemA = "KEY", ItemB = "Door", Result = "second_key_door" },
  { ItemA = "key", Result = "no_target" },
  { ItemA = "mirror", ItemB = "MIRROR", Result = "mirror_mirror" },
})";

// Find prefers the record whose ItemA is the used item and otherwise takes the one with the items
// swapped, unless that is OneWay. So key on door gives key_door although door_key would serve in
// reverse, lamp on cloth falls back to cloth_lamp, and hook on rope gives none.
TEST_F(ItemRuleDataTest, CombinationsAreFoundUsedItemFirstAndOneWayRecordsOnlyThatWay) {
  const auto table = data_.Read<CombinationData>(kCombinations);
  const struct {
    const char* used;
    const char* target;
    const char* result;  // null: none
  } cases[] = {
      {"key", "door", "key_door"},     // its own order first ...
      {"door", "key", "door_key"},     // ... in both directions
      {"DOOR", "Key", "door_key"},     // without case
      {"rope", "hook", "rope_hook"},
      {"hook", "rope", nullptr},       // one-way
      {"lamp", "cloth", "cloth_lamp"}, // the reverse record serves
      {"key", "lamp", nullptr},
      {"key", "", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.used) + " on " + c.target);
    const CombinationInfo* found = table->Find(c.used, c.target);
    if (!c.result) {
      EXPECT_EQ(found, nullptr);
      continue;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->result, c.result);
  }
  const CombinationInfo* keyDoor = table->Find("key_door");
  ASSERT_NE(keyDoor, nullptr);
  EXPECT_TRUE(keyDoor->deleteA);
  EXPECT_FALSE(keyDoor->deleteB);
  EXPECT_EQ(keyDoor->requisiteText, "t");
  // A record marked wrong is returned like any other, so a caller has to look at isWrong itself.
  const CombinationInfo* wrong = table->Find("cloth", "lamp");
  EXPECT_TRUE(wrong->isWrong && wrong->disableFailMessage);
  EXPECT_EQ(FaultLines(), 0);  // the record without ItemB is dropped silently
}

// The list of an item holds the records that name it on either side, whatever their direction:
// hook lists rope_hook although Find from hook to rope gives none.
TEST_F(ItemRuleDataTest, EachItemListsItsCombinationsInFileOrderAShadowedDuplicateIncluded) {
  const auto table = data_.Read<CombinationData>(kCombinations);
  // The fifth record's key is taken, so only the lists reach it; reading it through them must
  // be reading a live record.
  const struct {
    const char* item;
    std::vector<std::string> results;
  } cases[] = {
      {"key", {"key_door", "door_key", "second_key_door"}},
      {"Door", {"key_door", "door_key", "second_key_door"}},
      {"hook", {"rope_hook"}},
      {"mirror", {"mirror_mirror"}},  // an item combined with itself, once
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    const hom::CombinationItemInfo* item = table->FindItem(c.item);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Results(item->combinations), c.results);
  }
  EXPECT_EQ(table->Find("key", "door")->result, "key_door");
  // Seven records are written, less the one whose key repeats key and door and the one without
  // ItemB.
  EXPECT_EQ(table->Count(), 5);
  EXPECT_EQ(table->FindItem("lamp")->combinations.size(), 1u);
  EXPECT_EQ(table->FindItem("ladder"), nullptr);
}

// The first three names differ at most in case, so these records form one group in file order. The
// nameless record is dropped, and cake makes the second group.
constexpr const char* kRecipes = R"({
  { Name = "potion", Item1 = "herb, root", Item3 = "water", Result = "two" },
  { Name = "POTION", Item1 = "herb;root : salt", ExactMatch = true, Result = "exact_three" },
  { Name = "potion", Item1 = "herb", Item2 = "", Item3 = "salt", CompleteKeyword = "brewed",
    Result = "once" },
  { Item1 = "herb", Result = "nameless" },
  { Name = "cake", Item1 = "egg", Item2 = "flour", Item3 = "milk", Item4 = "sugar",
    Item5 = "butter, salt", Result = "cake" },
})";

// Reading stops at the first gap: the first recipe has no Item2, so its water is ignored, and the
// third has an empty Item2, so its salt is. One key may hold several ingredients, split at a
// comma, semicolon or colon, which is how the five keys of cake give six.
TEST_F(ItemRuleDataTest, RecipeIngredientsRunFromItem1ToTheFirstMissingOrEmptyKey) {
  const auto table = data_.Read<RecipeData>(kRecipes);
  ASSERT_EQ(table->Count(), 2);
  const hom::RecipeGroupInfo* potion = table->Find("Potion");
  ASSERT_NE(potion, nullptr);
  ASSERT_EQ(potion->recipes.size(), 3u);
  const struct {
    const RecipeInfo* recipe;
    std::vector<std::string> ingredients;
  } cases[] = {
      {potion->recipes[0].get(), {"herb", "root"}},  // Item3 is never read
      {potion->recipes[1].get(), {"herb", "root", "salt"}},
      {potion->recipes[2].get(), {"herb"}},
      {table->Find("cake")->recipes[0].get(), {"egg", "flour", "milk", "sugar", "butter", "salt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.recipe->result);
    EXPECT_EQ(c.recipe->ingredients, c.ingredients);
    EXPECT_EQ(c.recipe->ingredientHashes.size(), c.ingredients.size());
  }
}

// A recipe fits when each of its ingredients is among the offered names, in any order; extra names
// do no harm unless ExactMatch is set. With herb, root and salt all three recipes fit, while
// adding water makes four names against three and drops exact_three.
TEST_F(ItemRuleDataTest, RecipesMatchOfferedItemsByCountExactnessAndTheirCompleteKeyword) {
  const auto table = data_.Read<RecipeData>(kRecipes);
  // No keyword is set yet, so the recipe whose CompleteKeyword is brewed stays available during
  // the loop.
  ScopedKeywordStore store;
  const struct {
    std::vector<std::string> offered;
    std::vector<std::string> matches;
  } cases[] = {
      {{"root", "HERB"}, {"two", "once"}},
      {{"herb", "root", "salt"}, {"two", "exact_three", "once"}},
      {{"herb", "root", "salt", "water"}, {"two", "once"}},  // too many for the exact one
      {{"herb", "herb"}, {"once"}},                          // two names, but not root
      {{"herb"}, {"once"}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.offered));
    EXPECT_EQ(Results(table->FindMatches("potion", c.offered)), c.matches);
  }
  // With brewed held, the recipe that names it is left out, while the one called two has no
  // CompleteKeyword and stays.
  store.Set("brewed");
  EXPECT_EQ(Results(table->FindMatches("potion", {"herb", "root"})),
            (std::vector<std::string>{"two"}));
  EXPECT_TRUE(table->FindMatches("soup", {"herb"}).empty());
}

// No ScopedKeywordStore is created here. The lookup has to cope with that and treat brewed as not
// held, so the recipe is still found.
TEST_F(ItemRuleDataTest, WithoutASaveStoreACompleteKeywordDoesNotHold) {
  const auto table = data_.Read<RecipeData>(kRecipes);
  EXPECT_EQ(Results(table->FindMatches("potion", {"herb"})), (std::vector<std::string>{"once"}));
}

// Matches tests only names and counts, while FindMatches also filters by CompleteKeyword. That is
// why the sealed recipe matches here even though done is set.
TEST_F(ItemRuleDataTest, ARecipeStillMatchesByItsCountRuleWhateverItsCompleteKeyword) {
  const auto table = data_.Read<RecipeData>(R"({
    { Name = "brew", Item1 = "red", Item2 = "blue", Result = "open" },
    { Name = "brew", Item1 = "red", Item2 = "blue", ExactMatch = true, Result = "exact" },
    { Name = "brew", Item1 = "red", Item2 = "RED", Result = "twice" },
    { Name = "brew", Item1 = "red", Item2 = "blue", CompleteKeyword = "done", Result = "sealed" },
  })");
  ScopedKeywordStore store;
  store.Set("done");
  // The indexes rely on file order within the group, and the raw pointers are borrowed from it, so
  // the table has to outlive the cases.
  const auto& recipes = table->Find("brew")->recipes;
  const RecipeInfo* open = recipes[0].get();
  const RecipeInfo* exact = recipes[1].get();
  const RecipeInfo* twice = recipes[2].get();
  const RecipeInfo* sealed = recipes[3].get();
  using Names = std::vector<std::string>;
  // kByRecipe follows the recipe's own ExactMatch, while kExact demands equal counts even where
  // the recipe does not: the open recipe accepts three names under the first and refuses three
  // under the second. The recipe that lists red two times is satisfied by one offered Red. A null
  // recipe or an empty list of names gives false.
  const struct {
    const char* label;
    const RecipeInfo* recipe;
    Names names;
    hom::RecipeCount count;
    bool matches;
  } cases[] = {
      {"no names", open, {}, hom::RecipeCount::kByRecipe, false},
      {"null recipe", nullptr, {"red", "blue"}, hom::RecipeCount::kByRecipe, false},
      {"exact asked, one more", open, {"red", "blue", "green"}, hom::RecipeCount::kExact, false},
      {"exact asked, as many", open, {"blue", "red"}, hom::RecipeCount::kExact, true},
      {"ExactMatch, three for two", exact, {"red", "blue", "green"}, hom::RecipeCount::kByRecipe, false},
      {"both among three", open, {"red", "green", "blue"}, hom::RecipeCount::kByRecipe, true},
      {"one missing", open, {"red", "green"}, hom::RecipeCount::kByRecipe, false},
      {"listed twice, one name", twice, {"Red", "green"}, hom::RecipeCount::kByRecipe, true},
      {"without case", open, {"RED", "Blue"}, hom::RecipeCount::kByRecipe, true},
      {"keyword aside", sealed, {"red", "blue"}, hom::RecipeCount::kByRecipe, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(RecipeData::Matches(c.recipe, c.names, c.count), c.matches);
  }
}

// An item counts by the Name of its record if it has one, otherwise by its own name. The recipe
// does not list red_flask_2, so that item matches only after UseRecord supplies Red. A null recipe
// or item gives false.
TEST_F(ItemRuleDataTest, ARecipeListsAnItemByItsRecordNameElseItsOwnName) {
  const auto table = data_.Read<RecipeData>(R"({ { Name = "brew", Item1 = "red", Item2 = "blue" } })");
  const RecipeInfo* recipe = table->Find("brew")->recipes[0].get();
  // The record and the room are declared before the items that receive their addresses, so they
  // are destroyed after them.
  hom::ItemInfo record;
  record.Name = "Red";
  hom::HOMRoom room;
  FakeItem recorded(&room);
  recorded.Init("red_flask_2", "", 0, 0, 10, 10, 1, "");
  FakeItem plain(&room);
  plain.Init("BLUE", "", 0, 0, 10, 10, 1, "");
  FakeItem other(&room);
  other.Init("green", "", 0, 0, 10, 10, 1, "");
  EXPECT_FALSE(RecipeData::RecipeUsesItem(recipe, &recorded));
  recorded.UseRecord(&record);
  EXPECT_TRUE(RecipeData::RecipeUsesItem(recipe, &recorded));
  EXPECT_TRUE(RecipeData::RecipeUsesItem(recipe, &plain));
  EXPECT_FALSE(RecipeData::RecipeUsesItem(recipe, &other));
  EXPECT_FALSE(RecipeData::RecipeUsesItem(nullptr, &plain));
  EXPECT_FALSE(RecipeData::RecipeUsesItem(recipe, nullptr));
}

// The item lists split at commas and pipes, with pieces trimmed and empty ones dropped, so " lamp
// , candle| " gives lamp and candle. CHEST repeats chest and the last record has no Item, so one
// record remains, with the inventory of the first.
TEST_F(ItemRuleDataTest, PrerequisitesSplitTheirItemListsAndKeepTheFirstRecordOfAnItem) {
  const auto table = data_.Read<hom::PrerequisiteData>(R"({
    { Item = "chest", Inventory = "key", MouseItem = "crowbar", Keyword = "lit",
      ItemVisible = " lamp , candle| ", ItemHidden = "rat", ItemState = "lever|wheel",
      ItemVolume = "box,", FailTooltip = "too_dark", FailAction = "shake", ReturnFail = true,
      BlockDrag = true },
    { Item = "CHEST", Inventory = "other" },
    { Inventory = "nameless" },
  })");
  ASSERT_EQ(table->Count(), 1);
  const hom::PrerequisiteInfo* chest = table->Find("Chest");
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->inventory, "key");
  EXPECT_EQ(chest->mouseItem, "crowbar");
  EXPECT_EQ(chest->keyword, "lit");
  EXPECT_EQ(chest->visibleItems, (num::StringList{{"lamp", "candle"}}));
  EXPECT_EQ(chest->hiddenItems, (num::StringList{{"rat"}}));
  EXPECT_EQ(chest->stateItems, (num::StringList{{"lever", "wheel"}}));
  EXPECT_EQ(chest->volumeItems, (num::StringList{{"box"}}));
  EXPECT_EQ(chest->failTooltip, "too_dark");
  EXPECT_EQ(chest->failAction, "shake");
  EXPECT_TRUE(chest->returnFail);
  EXPECT_TRUE(chest->blockDrag);
}

// Coins duplicates coins once case is ignored, so its Singular must not overwrite coin, and a
// record without a Name is dropped.
TEST_F(ItemRuleDataTest, GroupsKeepTheirTextsAndTheFirstRecordOfAName) {
  const auto table = data_.Read<hom::GroupData>(R"({
    { Name = "coins", Description = "d", Singular = "coin", Plural = "coins_p", Zero = "none" },
    { Name = "Coins", Singular = "second" },
    { Singular = "nameless" },
  })");
  ASSERT_EQ(table->Count(), 1);
  const hom::GroupInfo* coins = table->Find("COINS");
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->description, "d");
  EXPECT_EQ(coins->singular, "coin");
  EXPECT_EQ(coins->plural, "coins_p");
  EXPECT_EQ(coins->zero, "none");
}

// The tables are read directly, with no file written. Each Read has to return normally and leave
// its table usable, since the lookups below run on tables that were never filled.
TEST_F(ItemRuleDataTest, MissingFilesLeaveEveryRuleLookupAnsweringNone) {
  CombinationData combinations;
  combinations.Read();
  RecipeData recipes;
  recipes.Read();
  hom::PrerequisiteData prerequisites;
  prerequisites.Read();
  hom::GroupData groups;
  groups.Read();
  EXPECT_EQ(combinations.Find("key", "door"), nullptr);
  EXPECT_EQ(combinations.FindItem("key"), nullptr);
  EXPECT_TRUE(recipes.FindMatches("potion", {"herb"}).empty());
  EXPECT_EQ(prerequisites.Find("chest"), nullptr);
  EXPECT_EQ(groups.Find("coins"), nullptr);
  for (const char* file : {"infos/combinations.lua", "infos/recipe.lua",
                           "infos/prerequisites.lua", "infos/groups.lua"}) {
    EXPECT_EQ(log_.Count(MSG_ERROR, std::string("Unable to load Script from ") + file + "!"), 1)
        << file;
  }
}

}  // namespace
