#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hom/minigame/hom_minigame_base.h"
#include "hom/scene_refs.h"

namespace hom {

class HOMCollectionFoundAnim;
class HOMLayoutWaypoint;
class HOMMinigameCollection;

// Builds the found animation of a resolved match; replaceable so that a game or a test can put
// its own animation in. target and fromB may be null.
using CollectionFoundAnimMaker = std::unique_ptr<HOMCollectionFoundAnim> (*)(HOMMinigameCollection* game,
                                                                              HOMItem* item, HOMLayoutWaypoint* target,
                                                                              HOMLayoutWaypoint* fromA,
                                                                              HOMLayoutWaypoint* fromB);

// Whether PlaceItems fell short of its copies.
enum class Placed { kShort, kAll };

// The base of the collection games (pairs, odd one out, memory...): copies of item-list items
// are placed as layered items on the play waypoints of the game's layout, the player selects
// items (they glow) and the variant's rule compares the selected item with the next one clicked
// (or judges one alone). A correct match deactivates the items and either removes them or flies
// the first one to a free "found" waypoint; a round is complete once the needed number of
// matches is found, and variants may re-deal between answers. The base keeps the options, the
// waypoint bookkeeping, random dealing, the selection and hover glows, the click rule, match
// resolution, the found animations, the UI list and the end check; a variant supplies the item
// count, the deal and the match rule.
//
// Ownership: the game owns its slot entries and found animations; the layout owns the placed
// items (an entry's item is cleared whenever the layout deletes it). Main thread only.
class HOMMinigameCollection : public HOMMinigameBase {
 public:
  static constexpr int kFamilyKind = 4;
  // The match key of the odd (reward) item.
  static constexpr int32_t kOddKey = -1;

  // One placed item.
  struct SlotEntry {
    int32_t key = 0;
    // Empty once the item was handed away or deleted; owned by the layout.
    ItemRef item;
    HOMLayoutWaypoint* waypoint = nullptr;
    bool found = false;
  };

  // The waypoint types of one round (1-based round); list A for the first piece of a pair,
  // list B for the second.
  struct RoundWaypoints {
    std::vector<int32_t> listA;
    std::vector<int32_t> listB;
    int32_t round = 0;
  };

  explicit HOMMinigameCollection(HOMRoom* room);
  ~HOMMinigameCollection() override;

  // ---- base operations ----
  bool CanInteract() const override { return !IsBusy(); }
  // Options, item list, rules, layout and its waypoints, item animation, end-delay effect and
  // the saved progress.
  void Setup(const MinigameInfo* record) override;
  void ReadParameters() override;
  // Deals a fresh game and takes the room-inventory input lock while the game runs.
  void StartGame() override;
  void EndGame() override;
  // Found animations, hover glow and pending re-deals.
  void Tick(float dt) override;
  bool CheckGameOver() override;
  void InitUI() override;
  void OnWin() override;
  void RenderOver(const Vec2& origin, float scale) override;
  void RenderDebug(const Vec2& origin, float scale) override;
  bool IsLastRound() const override { return foundCount_ >= neededCount_; }
  // 0 not handled, 1 handled, 3 refused.
  int OnItemClicked(HOMItem* item) override;
  // With multi-touch input a pressed release counts as a click.
  int ReleaseHeldItem(int pressed, HOMItem* item) override;
  // The still unfound, visible items leave through the item animation.
  void OnRoundOver(bool last, bool playSound) override;
  bool IsBusy() const override;
  // Bit 1 the game's item, 2 found, 8 selected.
  bool GetItemState(HOMItem* item, uint32_t* flags) const override;

  // ---- the variant's part ----
  virtual bool CanSelect() const { return true; }
  virtual bool EndsRoundOnMatch() const { return false; }
  virtual bool KeepsMatchedItems() const { return true; }
  virtual bool RemovesMatchedItems() const { return true; }
  virtual bool LocksInput() const { return true; }
  virtual bool UsesDefaultEndDelay() const { return false; }
  // The number of items to place in this deal.
  virtual int GetItemCount() const = 0;
  // Places the items: nextRound false for a new game, true for a re-deal.
  virtual void Deal(bool nextRound) = 0;
  // b may be null: a single item answers alone. A variant may turn the pieces it compares.
  virtual bool IsMatch(const SlotEntry* a, const SlotEntry* b) = 0;
  virtual bool CanSelectEntry(const SlotEntry* /*entry*/) const { return true; }
  virtual void OnWrongPair(SlotEntry* /*selected*/, SlotEntry* /*entry*/) {}
  // Asked before the round ends; a variant may start its end effects here.
  virtual bool CanCompleteRound() { return true; }
  virtual bool CanFinish() const { return true; }
  virtual void OnCandidateGathered(const ItemListEntry* /*listEntry*/) {}
  // The item-list entries for this round (not groups, not external), split into the non-static
  // and the static ones; either list may be null.
  virtual void GatherCandidates(std::vector<const ItemListEntry*>* nonStatic,
                                std::vector<const ItemListEntry*>* statics);
  // Places `count` copies of infoName on waypoints taken from `free` (of the types when any are
  // given); kShort when it ran out of waypoints, the copies placed so far kept.
  virtual Placed PlaceItems(const std::string& infoName, const std::string& itemName, int32_t key, int count,
                            std::vector<HOMLayoutWaypoint*>& free, const std::vector<int32_t>& types);
  // A negative type means any.
  virtual Placed PlaceItemsOfType(const std::string& infoName, const std::string& itemName, int32_t key, int count,
                                  std::vector<HOMLayoutWaypoint*>& free, int32_t type);
  virtual Placed PlaceNamedItems(const std::string& name, int32_t key, int count,
                                 std::vector<HOMLayoutWaypoint*>& free, const std::vector<int32_t>& types);
  virtual Placed PlaceNamedItemsOfType(const std::string& name, int32_t key, int count,
                                       std::vector<HOMLayoutWaypoint*>& free, int32_t type);
  virtual void OnEntryPlaced(SlotEntry* /*entry*/) {}
  // second may be null.
  virtual void ResolveMatch(SlotEntry* first, SlotEntry* second);
  // The first found waypoint holding no item; null when all are taken.
  virtual HOMLayoutWaypoint* GetFreeFoundSlot() const;
  virtual void GetFreeWaypoints(std::vector<HOMLayoutWaypoint*>& out) const;

  // ---- services ----
  // Takes the placed items out of the item animation and deletes them.
  void ClearLayoutItems();
  // The start of a new deal: the free waypoints as the old deal leaves them, the counts zeroed,
  // and the old deal's items and entries gone.
  void BeginDeal(std::vector<HOMLayoutWaypoint*>& free);
  // The waypoint types of the holder's current round: list A (first) or B.
  void GetRoundWaypointTypes(std::vector<int32_t>& out, bool first) const;
  // "1,2:3|4": rounds at "|", lists A and B at ":", types (1-based) at ",".
  void ParseRoundWaypoints(const std::string& text);
  // One UI record per slot entry whose item has a data record; the list grows with the entries.
  void FillListEntries(std::vector<ItemCell>& cells) const;

  // Null puts the default back.
  void SetFoundAnimMaker(CollectionFoundAnimMaker maker) { foundAnimMaker_ = maker ? maker : &CreateFoundAnim; }
  // The default maker: the animation of this file's family.
  static std::unique_ptr<HOMCollectionFoundAnim> CreateFoundAnim(HOMMinigameCollection* game, HOMItem* item,
                                                                 HOMLayoutWaypoint* target, HOMLayoutWaypoint* fromA,
                                                                 HOMLayoutWaypoint* fromB);

  // ---- state ----
  const std::vector<std::unique_ptr<SlotEntry>>& GetEntries() const { return entries_; }
  const std::vector<RoundWaypoints>& GetRoundWaypoints() const { return roundWaypoints_; }
  const std::vector<HOMLayoutWaypoint*>& GetPlayWaypoints() const { return playWaypoints_; }
  const std::vector<HOMLayoutWaypoint*>& GetFoundWaypoints() const { return foundWaypoints_; }
  const std::vector<std::unique_ptr<HOMCollectionFoundAnim>>& GetFoundAnims() const { return foundAnims_; }
  SlotEntry* GetSelected() const { return selected_; }
  SlotEntry* GetHovered() const { return hovered_; }
  int GetFoundCount() const { return foundCount_; }
  void SetFoundCount(int count) { foundCount_ = count; }
  int GetNeededCount() const { return neededCount_; }
  void SetNeededCount(int count) { neededCount_ = count; }
  int GetRoundScaling() const { return roundScaling_; }
  int GetMaxScaling() const { return maxScaling_; }
  bool UsesFoundIcon() const { return useFoundIcon_; }
  bool IsAnimationEnabled() const { return enableAnimation_; }
  bool ShufflesIncorrect() const { return shuffleIncorrect_; }
  bool IsToggleDisabled() const { return disableToggle_; }
  bool IsFXEnabled() const { return enableFX_; }
  bool HasLimitedSlots() const { return limitedSlots_; }
  bool HasDistantPairs() const { return distantPairs_; }
  int GetCustomTypeA() const { return customTypeA_; }
  int GetCustomTypeB() const { return customTypeB_; }
  bool IsRedealPending() const { return redealPending_; }

 protected:
  // Selects the entry (null clears the selection) with the selection glow.
  void Select(SlotEntry* entry);
  // Deletes every slot entry.
  void ClearEntries();
  // The hovered entry, without touching glows; null clears it.
  void SetHovered(SlotEntry* entry) { hovered_ = entry; }
  // For variants whose rules fix these options whatever the data says.
  void SetToggleDisabled(bool on) { disableToggle_ = on; }
  void SetShuffleIncorrect(bool on) { shuffleIncorrect_ = on; }
  // The variants' BADDATA line for a layout without room for their pieces.
  void LogInsufficientSlots() const;

 private:
  SlotEntry* FindEntry(const HOMItem* item) const;
  // Appends the waypoints of the types (type 0 aside, as it is collected already).
  void AddPlayWaypointsOfTypes(const std::vector<int32_t>& types);
  void ReadCustomWaypointTypes();
  void TrackHover();
  // A pending re-deal once the remaining items have no animation left.
  void RedealWhenIdle();
  // Answer 1 of a click: the selection and the hover cleared, the UI refreshed.
  int ClearSelectionAfterClick(int refreshes);
  int ClickWithSelection(SlotEntry* entry, HOMItem* item);
  int ClickWithoutSelection(SlotEntry* entry, HOMItem* item);
  void ShuffleAfterWrong(HOMItem* item);
  // The waypoint index PlaceItems takes; -1 when no candidate is left.
  int ChooseWaypoint(const std::vector<HOMLayoutWaypoint*>& free, const std::vector<int32_t>& types,
                     const HOMLayoutWaypoint* partner) const;
  // Deactivates a matched piece, takes it off its carrier and out of the layout as asked.
  void TakeOutPiece(SlotEntry& entry, bool keep, bool remove, bool handOff, bool first);
  // The kept first piece goes to the target slot, by its flight when animated; outOfRoom: the
  // layout let go of it.
  void SendToFoundSlot(HOMItem* item, SlotEntry* first, SlotEntry* second, const Vec2& secondPos,
                       HOMLayoutWaypoint* target, bool outOfRoom);

  std::vector<RoundWaypoints> roundWaypoints_;
  std::vector<HOMLayoutWaypoint*> playWaypoints_;
  std::vector<HOMLayoutWaypoint*> foundWaypoints_;
  std::vector<std::unique_ptr<SlotEntry>> entries_;
  SlotEntry* selected_ = nullptr;
  SlotEntry* hovered_ = nullptr;
  int foundCount_ = 0;
  int neededCount_ = 1;
  int roundScaling_ = 0;
  int maxScaling_ = 0;
  bool useFoundIcon_ = false;
  bool enableAnimation_ = false;
  bool shuffleIncorrect_ = false;
  bool disableToggle_ = false;
  bool enableFX_ = false;
  bool limitedSlots_ = false;
  bool distantPairs_ = false;
  int customTypeA_ = -1;
  int customTypeB_ = -1;
  SlotEntry* lastDeselected_ = nullptr;
  std::vector<std::unique_ptr<HOMCollectionFoundAnim>> foundAnims_;
  bool redealPending_ = false;
  CollectionFoundAnimMaker foundAnimMaker_ = &CreateFoundAnim;
};

}  // namespace hom
