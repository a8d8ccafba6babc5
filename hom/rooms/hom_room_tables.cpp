/*
 * Answers each table from a replaceable pointer, falling back to the process's own instance. The
 * choice is made anew at every call, so a Use call shows at the next read, while a reference
 * fetched earlier still points to the former table.
 */
#include "hom/rooms/hom_room_tables.h"

#include "hom/data/action_data.h"
#include "hom/data/difficulty_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/data/minigame_side_data.h"

namespace hom {

namespace {

// Null means the process's table. The pointers are borrowed, so a table put in place must live
// until it is replaced or Reset runs.
const HintActionData* hintActions = nullptr;
const CombinationData* combinations = nullptr;
const ItemListData* itemLists = nullptr;
const GroupData* groups = nullptr;
const DifficultyData* difficulty = nullptr;

}  // namespace

const HintActionData& RoomTables::HintActions() { return hintActions ? *hintActions : HintActionData::Instance(); }

const CombinationData& RoomTables::Combinations() {
  return combinations ? *combinations : CombinationData::Instance();
}

const ItemListData& RoomTables::ItemLists() { return itemLists ? *itemLists : ItemListData::Instance(); }

const GroupData& RoomTables::Groups() { return groups ? *groups : GroupData::Instance(); }

const DifficultyData& RoomTables::Difficulty() { return difficulty ? *difficulty : DifficultyData::Instance(); }

void RoomTables::UseHintActions(const HintActionData* table) { hintActions = table; }

void RoomTables::UseCombinations(const CombinationData* table) { combinations = table; }

void RoomTables::UseItemLists(const ItemListData* table) { itemLists = table; }

void RoomTables::UseGroups(const GroupData* table) { groups = table; }

void RoomTables::UseDifficulty(const DifficultyData* table) { difficulty = table; }

// Drops the pointers only; the tables themselves are not touched.
void RoomTables::Reset() {
  hintActions = nullptr;
  combinations = nullptr;
  itemLists = nullptr;
  groups = nullptr;
  difficulty = nullptr;
}

}  // namespace hom
