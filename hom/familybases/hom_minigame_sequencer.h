#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hom/minigame/hom_minigame_base.h"
#include "hom/scene_refs.h"

namespace hom {

// The base of the sequence games (music notes, passwords, item states): the room holds pieces of
// a few kinds (nodes the player works in some order, triggers that submit what was entered,
// guides that only show) and the game runs through its steps ("Rounds"), each with its own
// visible pieces and its own expected input. The base builds the pieces from the item list
// (each entry's CustomData read as kind[value]), shows and hides them per step, routes clicks by
// kind, keeps the input list, checks it on the tick after a trigger, advances the steps and runs
// the win sequence; a family decides what the input must be and how pieces react. The holder's
// rounds are not used: the steps stand in for them. Main thread only.
class HOMMinigameSequencer : public HOMMinigameBase {
 public:
  static constexpr int kFamilyKind = 18;
  // Piece types; the families may use 3 to 8 for their own.
  static constexpr int kTypeUnknown = -1;
  static constexpr int kTypeNode = 0;
  static constexpr int kTypeTrigger = 1;
  static constexpr int kTypeGuide = 2;
  static constexpr int kFirstOtherType = 3;
  static constexpr int kLastOtherType = 8;

  // One piece; a family's CreateEntry may make a record derived from it.
  struct SequencerEntry {
    virtual ~SequencerEntry() = default;

    ItemRef item;
    // The item-list entry the piece comes from; not owned.
    const ItemListEntry* listEntry = nullptr;
    int type = kTypeUnknown;
    // The bracketed part of the entry's CustomData.
    std::string value;
    // The family's datum.
    int data = 0;
    // The piece belongs to the current step.
    bool active = false;
  };

  // Whether ShowEntry changes the item at once or through the item animation.
  enum class EntryShow { kAnimated, kAtOnce };
  // Where IndexOf looks.
  enum class IndexIn { kInput, kEntries };
  // Whether CollectEntries takes only the current step's pieces.
  enum class EntryFilter { kAll, kActiveOnly };

  explicit HOMMinigameSequencer(HOMRoom* room);
  ~HOMMinigameSequencer() override;

  // ---- the family's part ----
  // The steps from "Rounds" and one piece per usable item-list entry, the hooks first.
  virtual void InitEntries();
  // Makes the step current: the input empties, its pieces show and the others hide (at once in
  // step 0, through the item animation later).
  virtual void SetStep(int step);
  // Whether the input so far completes the current step.
  virtual bool CheckInput() = 0;
  // The win test, asked after the last step.
  virtual bool IsSolved() = 0;
  // With false, AppendInput refuses a value already entered.
  virtual bool AllowsRepeatedInput() const { return true; }
  // With true (and KeepsInput false) a failed check empties the input.
  virtual bool ClearsInputOnFailure() const { return false; }
  // True takes an item-list entry that has a room item over.
  virtual bool HandleItemEntry(HOMItem* /*item*/, const ItemListEntry* /*listEntry*/, const std::string& /*kind*/,
                               const std::string& /*value*/) {
    return false;
  }
  // True takes an item-list entry over before its item is looked up.
  virtual bool HandleCustomEntry(const ItemListEntry* /*listEntry*/, const std::string& /*kind*/,
                                 const std::string& /*value*/) {
    return false;
  }
  // Asked on a failed check that would empty the input: true keeps it from the base, so that a
  // family may empty and redraw it itself.
  virtual bool KeepsInput() { return false; }
  // CheckGameOver moves on from an accepted step only while true.
  virtual bool CanAdvanceStep() const { return true; }
  // "node", "trigger" and "guide" in any letter case; kTypeUnknown otherwise.
  virtual int ParseType(const std::string& kind) const;
  virtual std::unique_ptr<SequencerEntry> CreateEntry() const;
  // Adopts the piece, not yet active.
  virtual void AddEntry(std::unique_ptr<SequencerEntry> entry);
  // The click answers of the mini-games: 0 not taken, 1 taken, 3 refused.
  virtual int OnNodeClicked(SequencerEntry* /*entry*/) { return 3; }
  // Submits the input: the next tick checks it.
  virtual int OnTriggerClicked(SequencerEntry* entry);
  virtual int OnGuideClicked(SequencerEntry* /*entry*/) { return 0; }
  // For the families' types 3 to 8.
  virtual int OnOtherClicked(SequencerEntry* /*entry*/) { return 0; }
  virtual bool IsActiveNode(const SequencerEntry* entry) const;
  // Shows an active piece's item and hides an inactive one's; pieces already so are left alone.
  virtual void ShowEntry(SequencerEntry* entry, EntryShow timing);

  // ---- base operations ----
  // Record, item list, layout, item animation and rules; a restored save ends it, otherwise
  // the pieces are built.
  void Setup(const MinigameInfo* record) override;
  // Shows the current step again (a restored one too).
  void StartGame() override;
  void Tick(float dt) override;
  bool CheckGameOver() override;
  int OnItemClicked(HOMItem* item) override;
  void InitUI() override;
  // A won or skipped game accepts the current step.
  void OnWin() override;
  bool StartRound(int round) override;
  // Round limits against the step: from ≤ step + 1 ≤ to, always with one step or no limit.
  bool IsRoundInRange(int from, int to) const override;
  int GetRound() const override { return step_ + 1; }
  bool IsBusy() const override;
  // 1 for a node or a trigger, 4 for any other type.
  bool GetItemState(HOMItem* item, uint32_t* flags) const override;

  // ---- services ----
  // The first piece whose item has that name, letter case ignored.
  SequencerEntry* FindEntryByItemName(const std::string& name) const;
  // The position of the piece in the input or among the pieces; -1 when absent.
  int IndexOf(const SequencerEntry* entry, IndexIn where) const;
  // Appends the pieces of that type and answers how many.
  int CollectEntries(std::vector<SequencerEntry*>& list, int type, EntryFilter filter) const;
  // False for null, and for a value already entered unless repeats are allowed.
  bool AppendInput(SequencerEntry* value);
  // Removes the element at the index, or the last one for an index outside the list; false when
  // the input is empty.
  bool RemoveInput(int index);
  void ClearInput();

  const std::vector<std::unique_ptr<SequencerEntry>>& GetEntries() const { return entries_; }
  const std::vector<SequencerEntry*>& GetInput() const { return input_; }
  int GetStep() const { return step_; }
  // Puts a saved step back without showing it: StartGame shows the current step.
  void RestoreStep(int step) { step_ = step; }
  int GetStepCount() const { return stepCount_; }
  bool IsCheckPending() const { return checkPending_; }
  bool IsStepDone() const { return stepDone_; }

 protected:
  // The next tick checks the input.
  void RequestCheck() { checkPending_ = true; }

 private:
  SequencerEntry* FindEntry(const HOMItem* item) const;
  int RouteClick(SequencerEntry* entry);
  static bool IsActiveNodeItem(HOMItem* item, void* sequencer);

  std::vector<std::unique_ptr<SequencerEntry>> entries_;
  // Not owned: pieces of entries_.
  std::vector<SequencerEntry*> input_;
  int step_ = 0;
  int stepCount_ = 0;
  bool checkPending_ = false;
  bool stepDone_ = false;
};

}  // namespace hom
