#pragma once

#include <string>
#include <vector>

#include "hom/scenes/hom_minigame_ho.h"

namespace hom {

class HOMMinigameFactory;

// The find-list game of a close-up (type "ho_slave"): it serves the find-list game already
// running in another room, its parent. Its list is the close-up's items the parent still needs,
// its clicks go to the parent, and it mirrors the parent's progress; it closes itself once the
// parent's round is solved or the parent closes. The parent is not owned: it is dropped when the
// registry reports it closed or removed. Main thread only.
class HOMMinigameHOSlave : public HOMMinigameHO {
 public:
  explicit HOMMinigameHOSlave(HOMRoom* room);
  ~HOMMinigameHOSlave() override;

  // Binds the slave to the newest other running find-list game and takes the room's items that
  // game needs; a close-up without any is discarded (unless "DontCloseEmpty").
  void Setup(const MinigameInfo* record) override;
  // The find-list game's options, then "AllowGroups", "ShowAllItems" and "DontCloseEmpty".
  void ReadParameters() override;
  // Hides the room's items the parent does not need (unless "ShowAllItems") and announces the
  // slave to the parent.
  void StartGame() override;
  // Signs off from the parent while it is still registered.
  void EndGame() override;
  // Updates the parent's UI when the slave has none; requests the exit once the parent's round
  // is solved.
  void Tick(float dt) override;
  void InitUI() override;
  // Never over by itself with "DontCloseEmpty".
  bool CheckGameOver() override;
  // The parent judges the click; the slave mirrors a find.
  int OnItemClicked(HOMItem* item) override;
  void OnWin() override;
  // At the per-room-load autosave level or above the parent's progress is captured too.
  bool CaptureSave(const MinigameInfo* record) override;
  void RefreshUI(HOMMinigameBase* other) override;
  HOMMinigameUIBase* GetUI() const override;
  int ForwardEvent55(HOMItem* item, const ItemInfo* held) override;
  int ForwardEvent56(HOMItem* item, const ItemInfo* held) override;
  // The slave takes no developer keys.
  bool OnKey(int /*key*/) override { return false; }

  // Accepts the room's items on the parent's list (by entry or group); none without a parent.
  bool IsValidFindItem(HOMItem* item) const override;
  // The find-list game's selection, then the entries the parent has found already are found.
  void SelectFindItems(const std::vector<HOMItem*>& items) override;
  bool IsSlaveGame() const override { return true; }
  bool IsItemIdle(HOMItem* item) const override;
  bool ReportsWrongItem() const override;
  // The slave's own "FoundTransition", else the parent's.
  std::string GetFoundTransitionName() const override;
  // The parent's reveal, on the close-up's room.
  void RevealItems(RevealScope scope, HOMRoom* room) override;

  // Whether the close-up takes the parent's "BlackList" when its own record names none.
  virtual bool InheritsParentBlackList() const { return true; }
  // The parent took or refused a click on the slave's item.
  virtual void OnParentItemCorrect(HOMItem* item);
  virtual void OnParentItemWrong(HOMItem* item);

  // The find-list game served; null without one or after it closed.
  HOMMinigameHO* GetParent() const { return parent_; }
  bool AllowsGroups() const { return allowGroups_; }
  bool ShowsAllItems() const { return showAllItems_; }
  bool KeepsOpenWhenEmpty() const { return dontCloseEmpty_; }

 private:
  // Setup's parent steps: the warning for a parent without slave games, the reset flag, the
  // black list and the registry's events.
  void BindParent(const MinigameInfo* record);
  // A close-up without needed items: the parent's room says so and the game is discarded.
  void DiscardEmpty(const MinigameInfo* record);
  // SelectFindItems' steps on the parent's progress.
  void ResolvePendingGroupFinds();
  void MirrorParentFinds();
  // A click the parent took: the slave's entry for the item, or its unfinished groups.
  void MirrorParentFind(HOMItem* item);
  bool BelongsToSlaveGroup(const HOMItem* item, const HOFindGroup& group) const;
  bool IsParentRegistered() const;
  void StopListening();
  static void OnParentGone(HOMMinigameBase* game, void* listener, void* userData);

  HOMMinigameHO* parent_ = nullptr;
  bool allowGroups_ = false;
  bool showAllItems_ = false;
  bool dontCloseEmpty_ = false;
};

// Puts the slave game into the factory under "ho_slave".
void RegisterSlaveFindListGame(HOMMinigameFactory& factory);

}  // namespace hom
