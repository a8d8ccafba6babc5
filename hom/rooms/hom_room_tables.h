#pragma once

namespace hom {

class CombinationData;
class DifficultyData;
class GroupData;
class HintActionData;
class ItemListData;

// The data tables a room's hints and item services read: the process's tables unless a tool or
// test puts one of its own in place (not owned); null puts the process's back. The system
// options' shutdown puts them all back. Main thread only.
class RoomTables {
 public:
  static const HintActionData& HintActions();
  static const CombinationData& Combinations();
  static const ItemListData& ItemLists();
  static const GroupData& Groups();
  // The difficulty mix of find lists.
  static const DifficultyData& Difficulty();
  static void UseHintActions(const HintActionData* table);
  static void UseCombinations(const CombinationData* table);
  static void UseItemLists(const ItemListData* table);
  static void UseGroups(const GroupData* table);
  static void UseDifficulty(const DifficultyData* table);
  static void Reset();
};

}  // namespace hom
