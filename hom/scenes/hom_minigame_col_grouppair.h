#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hom/scenes/hom_minigame_collection.h"

namespace hom {

class HOMMinigameFactory;

// The group-pairs collection game ("col_grouppair"): the pairs (keyed 1, 2, 3...) belong to the
// groups their item-list entries name in "CustomData", and only the pairs of the current group
// match; once every pair of it is found the next group becomes current, in order of creation or,
// with "RandomGroupOrder", at random with the finished group dropped. Entries whose CustomData
// is "decoy" are decoys ("MinDecoy" to "MaxDecoy" of them, keyed -9999), placed singly and never
// matching. On the holder's last round a reward pair (the record's "RewardItem" + "a" / "b", else
// a random non-static entry) is placed first. The UI's title names the group to collect. A pair
// of another group is wrong and, with "ShowWrongPairTooltip", shows the room message
// Name + "_wrong_pair". Main thread only.
class HOMMinigameColGroupPair : public HOMMinigameCollection {
 public:
  static constexpr int32_t kDecoyKey = -9999;
  static constexpr const char* kDecoyData = "decoy";
  static constexpr const char* kRewardGroup = "reward_item";
  // Bit of GetItemState for a decoy.
  static constexpr uint32_t kDecoyState = 4u;
  static constexpr float kWrongPairSeconds = 4.0f;

  // A group of the current deal: its name (an index into the group names) and the keys of its
  // placed pairs.
  struct Group {
    int32_t nameIndex = 0;
    std::vector<int32_t> keys;
  };

  explicit HOMMinigameColGroupPair(HOMRoom* room);

  std::string GetTypeName() const override { return "col_grouppair"; }
  void Setup(const MinigameInfo* record) override;
  // The collection's UI, then the title "COLLECT_" + the current group through the UI's message.
  void InitUI() override;
  // Marks a pair of the current group (the selected entry's partner first); 2 for a hint shown.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  // The collection's state; bit 4 for a decoy.
  bool GetItemState(HOMItem* item, uint32_t* flags) const override;
  bool UsesDefaultEndDelay() const override { return true; }

  // Pairs × 2, and the reward pair on the holder's last round with a "RewardItem".
  int GetItemCount() const override;
  void Deal(bool nextRound) override;
  bool IsMatch(const SlotEntry* a, const SlotEntry* b) override;
  // A matching pair of another group: the tooltip when asked for, and the wrong-item report.
  void OnWrongPair(SlotEntry* selected, SlotEntry* entry) override;
  // Records the entry's group name; warns about an entry without one.
  void OnCandidateGathered(const ItemListEntry* entry) override;
  // The collection's resolution; the next group once the current one has no pair left.
  void ResolveMatch(SlotEntry* first, SlotEntry* second) override;

  bool IsInCurrentGroup(const SlotEntry* entry) const;
  // The key joins the group of that name (made when the name is known); a negative key only
  // makes the group.
  void AddToGroup(const std::string& name, int32_t key);
  // The index of the next current group; -1 when none is left. Random order drops the current
  // group first.
  int32_t NextGroup(int32_t current, bool random);
  // Moves the decoy entries of the list into the pool.
  static void ExtractDecoys(std::vector<const ItemListEntry*>& list, std::vector<const ItemListEntry*>& pool);

  const std::vector<std::string>& GetGroupNames() const { return groupNames_; }
  const std::vector<Group>& GetGroups() const { return groups_; }
  int32_t GetCurrentGroup() const { return currentGroup_; }
  int32_t GetMinDecoy() const { return minDecoy_; }
  int32_t GetMaxDecoy() const { return maxDecoy_; }
  bool HasRandomGroupOrder() const { return randomGroupOrder_; }
  bool ShowsWrongPairTooltip() const { return showWrongPairTooltip_; }

 private:
  static bool IsDecoy(const SlotEntry* entry) { return entry && entry->key == kDecoyKey; }
  // The entry's two pieces ("a" and "b"); false when a piece found no waypoint.
  bool PlacePair(const std::string& infoName, int32_t key, std::vector<HOMLayoutWaypoint*>& free,
                 const std::vector<int32_t>& typesA, const std::vector<int32_t>& typesB);
  // The reward pair of the last round; true when placed.
  bool PlaceRewardPair(std::vector<const ItemListEntry*>& nonStatic, std::vector<HOMLayoutWaypoint*>& free,
                       const std::vector<int32_t>& typesA, const std::vector<int32_t>& typesB);
  void PlaceDecoys(std::vector<const ItemListEntry*>& pool, std::vector<HOMLayoutWaypoint*>& free);
  void RemoveEmptyGroups();
  // The title key the UI shows; empty for none.
  std::string GetTitle() const;

  int32_t minDecoy_ = 0;
  int32_t maxDecoy_ = 0;
  bool randomGroupOrder_ = false;
  bool showWrongPairTooltip_ = false;
  std::vector<std::string> groupNames_;
  std::vector<Group> groups_;
  int32_t currentGroup_ = -1;
  int32_t decoyCount_ = 0;
};

// Puts the group-pairs game into the factory under "col_grouppair".
void RegisterColGroupPairGame(HOMMinigameFactory& factory);

}  // namespace hom
