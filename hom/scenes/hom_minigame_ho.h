#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hom/minigame/hom_minigame_base.h"
#include "hom/scene_refs.h"

namespace hom {

struct GroupInfo;
struct ItemInfo;
struct ItemListEntry;
class HOMGameItem;
class HOMItemTransition;
class HOMMinigameFactory;

// One item of a find list: a scene item, or, for an external entry, only the data record that
// any scene item of that record matches.
struct HOFindEntry {
  ItemRef item;
  const ItemInfo* info = nullptr;
  bool found = false;
};

// A number of members of an item group to find.
struct HOFindGroup {
  const GroupInfo* group = nullptr;
  int32_t found = 0;
  // Complete once found reaches it.
  int32_t required = 0;
  // Members available (informative).
  int32_t total = 0;
  // The members chosen for the entry; empty: any room item of the group counts.
  std::vector<ItemRef> items;
  // The records of the members found so far: a record counts once.
  std::vector<const ItemInfo*> foundInfos;
  // Found members restored from a save whose items are not in this room.
  std::vector<std::string> pendingFound;

  bool IsComplete() const { return found >= required; }
};

// What the last build of a find list counted; the save keeps them with the entries.
struct HOFindListCounts {
  // Set by the extended-group game's build.
  int32_t extendedGroups = 0;
  int32_t externalCount = 0;
  // Groups the build met; above 0, chosen items are merged by group.
  int32_t groupsAnnounced = 0;
  // Group entries the build counted (informative).
  int32_t groupSlots = 0;
};

// The working lists of one find-list build before its difficulty pick, each in the order its
// entries were added. Not owned: the items are the room's, the entries the item list's.
struct HOFindCandidates {
  // Scene items that may be drawn.
  std::vector<HOMItem*> candidates;
  // Scene items always on the list.
  std::vector<HOMItem*> staticItems;
  // External item entries in use.
  std::vector<const ItemListEntry*> externals;
  // Group entries (not "HideIfUnused").
  std::vector<const ItemListEntry*> groups;
  // External group entries in use.
  std::vector<const ItemListEntry*> externalGroups;
  // "ItemC" less the places the fixed things take; what the difficulty pick draws.
  int32_t remaining = 0;
  // The record's "RewardItem" in the room; null for none.
  HOMItem* reward = nullptr;
};

// An item a hint may point at, with the name of the list entry it stands for.
struct HOHintCandidate {
  HOMItem* item = nullptr;
  std::string entry;
};

// Whether the find queries pass over entries already found or complete.
enum class SkipDone { kNo, kYes };
// What the developer's reveal shows: the entries still to find, or every entry of the item list.
enum class RevealScope { kFindList, kEverything };

// The find-list hidden-object scene (type "ho_normal", family 1): the player clicks the items of
// a list of single items, groups (a number of members of an item group) and external items (a
// data record whose items live in another room). A correct click marks the entry, plays the
// item's found transition and refreshes the list; the round is solved once every entry is
// complete. The entries are owned by the game; their items are held weakly. Main thread only.
class HOMMinigameHO : public HOMMinigameBase {
 public:
  explicit HOMMinigameHO(HOMRoom* room);
  ~HOMMinigameHO() override;

  // Takes the record's item list, rules and item animation, and the saved progress unless the
  // game always resets; a restored game is no longer fresh.
  void Setup(const MinigameInfo* record) override;
  // Reads the options "FoundTransition", "AlwaysReset", "Multigroup", "RandomExternal",
  // "HintSlaveHO" and "FindHidden".
  void ReadParameters() override;
  // A fresh game (or one that always resets) clears the found state and makes the items to find
  // findable; then the end-delay effect is prepared and the base starts.
  void StartGame() override;
  // The item entries go; the group entries stay until the next build.
  void EndGame() override;
  // The base's tick, then the list is rebuilt when a keyword changed since.
  void Tick(float dt) override;
  // One list record per item entry and per group the list shows, handed to a UI with a find list.
  void InitUI() override;
  // Every entry complete; an empty list is solved.
  bool IsRoundSolved() const override;
  // Ends a solved round and answers true once its win effect has played.
  bool CheckGameOver() override;
  // 1 a find, 3 refused or wrong, 0 left to the room.
  int OnItemClicked(HOMItem* item) override;
  // Bit 0: still to find and idle; bit 1: found. False for an item on no entry.
  bool GetItemState(HOMItem* item, uint32_t* flags) const override;
  // A won or skipped game: every entry ends found, the items on the list through their clicks.
  void OnWin() override;
  // 2 when an item still to find was hinted and its entry shown, or, with nothing on the list to
  // hint, the way into a close-up still holding needed items ("HintSlaveHO") or the room's own
  // hint was given; 0 otherwise. With a target the item goes there as a new handle instead of
  // being hinted in the room.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  // The cheat panel's keys open and close it (true); other keys false.
  bool OnKey(int key) override;
  // The base's entries, then "Reveal Items", "Reveal Everything" and "Start cheat ho".
  void AddDebugMenu() override;
  // With "FindHidden": the items to find are revealed for a click and concealed again after it.
  void ShowHiddenItems() override;
  void HideFindItems() override;

  // Whether an ordinary room hint may stand in when nothing on the list can be hinted: never
  // while the system options turn room hints off in these games, else once some item of the
  // room can give one.
  virtual void UpdateHintAvailability();
  // Builds the entries from the record's item list when no save was restored: the play list,
  // the fixed things, random externals, the difficulty pick of "ItemC", then the entries.
  virtual void LoadFindList();
  // Fills the play list: the item list's entries without "unique" in list order, then one entry
  // of each "unique" value (case ignored), picked with rand(), in order of first appearance.
  virtual void ApplyUniqueness();
  // Replaces both entry lists by entries made from the items: item entries, or, once groups were
  // met, group entries for chosen members of one group. A name met twice is dropped.
  virtual void SelectFindItems(const std::vector<HOMItem*>& items);
  // Appends an entry without a scene item for each entry naming a record of the item table.
  virtual void AddExternalItems(const std::vector<const ItemListEntry*>& entries);
  // Appends group entries sharing what "ItemC" leaves after the item entries.
  virtual void AddGroupCandidates(const std::vector<const ItemListEntry*>& entries);
  // Appends an entry of "GroupC" members for each group found in the group table.
  virtual void AddExternalGroups(const std::vector<const ItemListEntry*>& entries);
  // Whether a scene item may be on the list: it has a record (and, with the options' strict
  // validation, it can show and has no "OnUse" action).
  virtual bool IsValidFindItem(HOMItem* item) const;
  // Whether the list may hold groups and items of other rooms.
  virtual bool SupportsGroups() const { return true; }
  virtual bool SupportsExternals() const { return true; }
  // Whether the record's "RewardItem" joins the list.
  virtual bool UsesRewardItem() const { return true; }
  // Whether the build skips the item-list entry.
  virtual bool IsEntryExcluded(const ItemListEntry& /*entry*/) const { return false; }
  // Lets a variant change the build's lists before the difficulty pick.
  virtual void AdjustFindCandidates(HOFindCandidates& /*lists*/) {}
  // Whether the uniqueness pass leaves out the "unique" set of these entries altogether.
  virtual bool SkipsUniqueSet(const std::vector<const ItemListEntry*>& /*entries*/) const { return false; }
  // Lets a variant change the list records before the UI takes them.
  virtual void AdjustUIEntries(std::vector<HOMMinigameListEntry>& /*entries*/) {}
  // Whether the game runs in a close-up for a find list of the room below.
  virtual bool IsSlaveGame() const { return false; }
  // Whether slave games in close-ups may serve this game.
  virtual bool SupportsSlaveGames() const { return true; }
  // A slave game announces itself at its start and signs off at its end.
  virtual void AddSlave(HOMMinigameHO& /*slave*/) {}
  virtual void RemoveSlave(HOMMinigameHO& /*slave*/) {}
  // Whether the slave resets its room's items to their data defaults at its setup.
  virtual bool ResetsSlaveRoom(const HOMMinigameHO& /*slave*/) const { return false; }

  // Whether an item entry has the item, or its record.
  virtual bool IsItemToFind(HOMItem* item, SkipDone skipFound) const;
  // Whether the first group entry of the item's first group takes the item.
  virtual bool IsInFindGroup(HOMItem* item, SkipDone skipComplete) const;
  // A found item hides, recorded, its keyword rules suspended.
  virtual void HideFoundItem(HOMItem* item);
  // An item to find shows: through its keyword rules when it has a visibility rule, else at once.
  virtual void MakeItemFindable(HOMItem* item);
  // Tells the UI, then plays the item's transition, else hides the item.
  virtual void PlayFoundTransition(HOMItem* item, const HOFindGroup* group);
  // True for no item, or one none of whose animations runs.
  virtual bool IsItemIdle(HOMItem* item) const;
  // Idle, and its prerequisites pass.
  virtual bool CanHintItem(HOMItem* item) const;
  // Whether the player cannot reach the item now: its prerequisites fail or it does not show
  // (a hidden item counts as shown with allowHidden).
  virtual bool IsItemUnreachable(HOMItem* item, bool allowHidden) const;
  // Whether the list shows the item entry or the group entry (one of them is given).
  virtual bool ShowsEntryInUI(const HOFindEntry* /*entry*/, const HOFindGroup* /*group*/) const { return true; }
  // Whether StartGame and the win create the end-delay effect even without "EndDelayFX".
  virtual bool ForcesEndDelayEffect() const { return false; }
  // Whether a click on an item on no list reports that item as wrong.
  virtual bool ReportsWrongItem() const { return false; }
  virtual std::string GetFoundTransitionName() const { return foundTransition_; }
  virtual void OnFoundTransitionStarted(HOMItemTransition* /*transition*/) {}
  // May change the list's hint candidates before one is picked at random.
  virtual void FilterHintCandidates(std::vector<HOHintCandidate>& /*candidates*/) {}
  // Whether StartGame hides the items not in play of every item-list entry, not only of the
  // "HideIfUnused" ones.
  virtual bool HidesAllUnusedItems() const { return false; }
  // Whether a restored game hides the items of entries already found with the unused ones.
  virtual bool HidesFoundItems() const { return true; }
  // The cheat panel runs its copy of the game: the menu offers to stop it.
  virtual void StartCheatHO();
  // Developer aid: the items of the entries still to find (or of every item-list entry) show and
  // glow.
  virtual void RevealItems(RevealScope scope, HOMRoom* room);

  // The first UI entry of that name, letter case ignored; null for none.
  HOMMinigameListEntry* FindListEntry(const std::string& name);
  const std::vector<std::unique_ptr<HOFindEntry>>& GetItemEntries() const { return items_; }
  const std::vector<std::unique_ptr<HOFindGroup>>& GetGroupEntries() const { return groups_; }
  bool IsMultigroup() const { return multigroup_; }
  bool IsFindHidden() const { return findHidden_; }
  bool AlwaysResets() const { return alwaysReset_; }
  bool UsesRandomExternals() const { return randomExternal_; }
  bool HintsSlaveGames() const { return hintSlaveHO_; }
  bool AreRoomHintsAvailable() const { return roomHintsAvailable_; }
  const HOFindListCounts& GetListCounts() const { return listCounts_; }
  // The item-list entries in play after the uniqueness pass.
  const std::vector<const ItemListEntry*>& GetPlayList() const { return playList_; }
  void SetListCounts(const HOFindListCounts& counts) { listCounts_ = counts; }

  // The list's builders and the save's restore add the entries in list order.
  HOFindEntry& AddItemEntry(HOMItem* item, const ItemInfo* info);
  HOFindGroup& AddGroupEntry(const GroupInfo* group, int32_t required);
  // Deletes every item and group entry.
  void ClearFindList();

 protected:
  // The close-up open over the room while it runs a slave game that still plays, and that
  // game's find-hidden flag; no room otherwise.
  struct OpenCloseUp {
    RoomRef room;
    bool findHidden = false;
  };
  OpenCloseUp FindOpenCloseUp() const;
  // The system options' colour for entries that cannot be found now; -1 without options.
  static int32_t EntryHighlightColour();
  // Whether the system options ask for the entries below an open close-up to be highlighted.
  static bool HighlightsUnreachableEntries();
  // A wrong click, reported with the item when ReportsWrongItem says so.
  void ReportWrongItem(HOMItem* item);
  // Every group entry complete, its chosen members counted found.
  void CompleteGroupEntries();
  // A find's show: the found transition, then the item animation hides the item.
  void Found(HOMItem* item, const HOFindGroup* group);

 private:
  // Whether the item belongs to the group: its first group, or any with Multigroup.
  bool BelongsToGroup(const HOMItem* item, const GroupInfo* group) const;
  // The members a reset shows: the entry's items, else the room's visible items of the group.
  std::vector<HOMItem*> GroupMembers(const HOFindGroup& group) const;
  void ResetFoundState();
  // StartGame's second step: items of the item list that are not in play are hidden.
  void HideUnusedItems(bool resetting);
  static void OnDebugReveal(uintptr_t game, uintptr_t everything);
  static void OnDebugCheat(uintptr_t game, uintptr_t stop);
  // Steps 5 and 6 of a click: the item entries, then the groups; -1 when nothing matched.
  int FindItemEntry(HOMItem* item);
  int FindGroupEntries(HOMItem* item);
  // The highlight for an item entry that cannot be found now; -1 keeps the default colour.
  int32_t ItemEntryColour(const HOFindEntry& entry, const OpenCloseUp& closeUp) const;
  int32_t GroupEntryColour(const HOFindGroup& group, int32_t remaining, const OpenCloseUp& closeUp) const;
  // Items that may be hinted, each with the name of its list entry.
  std::vector<HOHintCandidate> CollectHintCandidates() const;
  // With nothing on the list to hint: an item of the room opening a close-up that still holds
  // needed items, hinted or handed to the target.
  bool HintSlaveActivator(HOMRoom& room, std::unique_ptr<HOMGameItem>* target) const;
  bool IsListed(const std::string& name) const;
  // Whether a hint or a find-hidden pass may take the item: shown, or any with "FindHidden".
  bool IsHintable(HOMItem* item) const;
  // Bit 0 of GetItemState: an item still to find, idle.
  bool IsStillToFind(HOMItem* item) const;
  static void OnKeywordsChanged(void* listener, const char* text, void* userData);
  static void OnItemStateChanged(HOMItem* item, void* listener, void* userData);
  // The build's steps (hom_minigame_ho_list). The pools of random externals of one build.
  struct ExternalPools;
  int32_t FindListLevel() const;
  // Appends up to wanted of the candidates with a record that IsValidFindItem accepts, drawn by
  // the level's difficulty mix.
  void PickByDifficulty(const std::vector<HOMItem*>& candidates, int32_t wanted, int32_t level,
                        std::vector<HOMItem*>& chosen) const;
  void ClassifyEntry(const ItemListEntry& entry, HOFindCandidates& lists, ExternalPools& pools);
  void AddExternalEntry(const ItemListEntry& entry, HOFindCandidates& lists, ExternalPools& pools);
  void CollectHiddenGroupMembers(const ItemListEntry& entry, HOFindCandidates& lists);
  void DrawRandomExternals(HOFindCandidates& lists, ExternalPools& pools);
  // The room's visible members of the group, by its first group or, with Multigroup, any.
  int32_t CountGroupMembers(const std::string& group) const;
  int32_t ItemCount() const;

  std::vector<std::unique_ptr<HOFindEntry>> items_;
  std::vector<std::unique_ptr<HOFindGroup>> groups_;
  std::vector<const ItemListEntry*> playList_;
  HOFindListCounts listCounts_;
  std::string foundTransition_;
  bool alwaysReset_ = false;
  bool multigroup_ = false;
  bool randomExternal_ = false;
  bool hintSlaveHO_ = false;
  bool findHidden_ = false;
  bool roomHintsAvailable_ = false;
  // A keyword changed: the next tick rebuilds the list.
  bool listDirty_ = false;
};

// Puts the find-list game into the factory under "ho_normal".
void RegisterFindListGame(HOMMinigameFactory& factory);

}  // namespace hom
