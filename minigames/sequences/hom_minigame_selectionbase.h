#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/scene_refs.h"

namespace hom {

// The base of the games in which the player picks, from the items of the room, those of the
// round's correct set (family number 8): the selection, simon-says, code-sequence and timer
// games. It turns the item list into entries, picks each round's correct set at random (fixed and
// scaled sizes, static entries, per-round values, duplicates, an ordering key), keeps the
// selected entries, judges clicks, advances its own rounds, shows the round messages through the
// UI, gives hints and switches the selected items' look. A kind supplies IsCorrect and
// IsRoundDone.
//
// Life cycle: Setup reads the options and builds the entries (or a kind's snapshot rebuilds
// them); StartGame picks the first correct set on a fresh start; a click that ends the round
// advances the counter, and the next tick without a pending message changes the round; EndGame
// deletes the entries. The game owns its entries; the correct set and the selected list point
// into them and may hold one entry more than once when duplicates are allowed. Main thread only.
class HOMMinigameSelectionBase : public HOMMinigameBase {
 public:
  static constexpr int kFamily = 8;
  static constexpr float kMessageDelay = 0.5f;
  // The answers of OnItemClicked and ShowHint.
  static constexpr int kNotHandled = 0;
  static constexpr int kHandled = 1;
  static constexpr int kHintGiven = 2;

  // One pair of an entry's round values: round 0-based, -1 for every round.
  struct ROUND_VALUE {
    int32_t round = -1;
    int32_t value = 0;
  };

  // One item taking part; kinds may make larger records through CreateEntry.
  struct SELECTION_ENTRY {
    virtual ~SELECTION_ENTRY() = default;
    ItemRef item;
    // The item list's entry the item came from; not owned.
    const ItemListEntry* listEntry = nullptr;
    // Appended to the item's name for its image while selected ("CustomSprite").
    std::string spriteSuffix;
    std::vector<ROUND_VALUE> roundValues;
    bool decoy = false;
  };

  explicit HOMMinigameSelectionBase(HOMRoom* room);
  ~HOMMinigameSelectionBase() override;

  std::string GetTypeName() const override { return "selectionbase"; }

  // ---- the base's operations ----
  bool CanInteract() const override { return true; }
  void Setup(const MinigameInfo* record) override;
  void StartGame() override;
  void EndGame() override;
  void Tick(float dt) override;
  bool CheckGameOver() override;
  void InitUI() override;
  void OnWin() override;
  // A flag other than 0 (the reset item's "all_rounds") or "ResetAllRounds" restarts at round 0.
  void ResetGame(int flag) override;
  bool StartRound(int /*round*/) override { return false; }
  bool IsRoundInRange(int /*from*/, int /*to*/) const override { return true; }
  bool IsLastRound() const override;
  int GetRound() const override { return round_ + 1; }
  // 0 not handled, 1 handled, 3 refused.
  int OnItemClicked(HOMItem* item) override;
  // 2 when a hint was given, else 0.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  void FinishGame() override;
  void ReportCorrect(HOMItem* item, bool playSound) override;
  void OnItemWrong(HOMItem* item) override;
  // The second argument is whether the round was won.
  void OnRoundOver(bool last, bool won) override;
  bool IsBusy() const override;
  // Selected 8 (+2 in the correct set, +1 in toggle mode), not selected 1, a decoy +4.
  bool GetItemState(HOMItem* item, uint32_t* flags) const override;

  // ---- the family's operations, in order ----
  virtual bool IsRoundAllowed(int roundMin, int roundMax) const;
  virtual int CountCorrectSelected() const;
  virtual int CountWrongSelected() const;
  virtual std::string GetStartMessage() const { return startMessage_; }
  virtual std::string GetNextRoundMessage() const { return nextRoundMessage_; }
  virtual std::string GetFailMessage() const { return failMessage_; }
  virtual std::string GetWinMessage() const { return winMessage_; }
  virtual std::unique_ptr<SELECTION_ENTRY> CreateEntry() { return std::make_unique<SELECTION_ENTRY>(); }
  virtual void BuildEntries();
  virtual void ChooseCorrectSet();
  virtual void OrderCorrectSet();
  virtual void SelectItem(SELECTION_ENTRY* entry);
  virtual bool CanSelect(SELECTION_ENTRY* /*entry*/) { return true; }
  // Takes the first occurrence out of the selected list.
  virtual void DeselectItem(SELECTION_ENTRY* entry);
  virtual void ShowSelection(SELECTION_ENTRY* entry, bool selected);
  // True when the kind has taken the item itself: no entry is made.
  virtual bool TakeListItem(const std::string& /*name*/, const ItemListEntry* /*listEntry*/) { return false; }
  virtual bool TakeDecoyItem(const std::string& /*name*/, const ItemListEntry* /*listEntry*/) { return false; }
  virtual void ShowItemsInItemAnim();
  virtual void HideItemsInItemAnim();
  virtual bool FailsOnWrong() { return false; }
  // False: a second click on a selected item leaves it selected.
  virtual bool TogglesSelection() { return false; }
  virtual bool AllowsDuplicates() { return allowDuplicates_; }
  virtual bool KeepsWrongSelection() { return false; }
  virtual bool UsesDefaultEndDelay() { return false; }
  virtual bool IsCorrect(SELECTION_ENTRY* entry) = 0;
  virtual bool IsRoundDone() = 0;
  virtual void AdvanceRound();
  virtual bool FinishesAfterLastRound() { return true; }

  // ---- shared helpers ----
  // The first entry holding the item; null for none.
  SELECTION_ENTRY* FindEntry(const HOMItem* item) const;
  bool IsSelected(const SELECTION_ENTRY* entry) const { return CountIn(selected_, entry) > 0; }
  bool IsInCorrectSet(const SELECTION_ENTRY* entry) const { return CountIn(correct_, entry) > 0; }
  static int CountIn(const std::vector<SELECTION_ENTRY*>& list, const SELECTION_ENTRY* entry);
  // The entry's round values that match the current round.
  int CountMatchingValues(const SELECTION_ENTRY* entry) const;
  bool MatchesRound(const ROUND_VALUE& value) const { return value.round == -1 || value.round == round_; }
  void DeselectAll();
  // Shows the item as Setup does: shown flag set (and stored) when it was clear, then active.
  static void ShowEntryItem(HOMItem* item);
  // "r:v" gives (r - 1, v), "v" gives (-1, v); text that is no number reads 0.
  static std::vector<ROUND_VALUE> ParseRoundValues(const std::string& text);

  // ---- state ----
  const std::vector<std::unique_ptr<SELECTION_ENTRY>>& GetEntries() const { return entries_; }
  const std::vector<SELECTION_ENTRY*>& GetCorrectSet() const { return correct_; }
  const std::vector<SELECTION_ENTRY*>& GetSelected() const { return selected_; }
  int GetRoundIndex() const { return round_; }
  void SetRoundIndex(int round) { round_ = round; }
  int GetRoundCount() const;
  // The size the round's (0-based) correct set is drawn at: ItemC, grown by RoundScaling each
  // round, capped by MaxScaling; fewer entries may be there to draw.
  int GetSetSize(int round) const;
  int GetRoundScaling() const { return roundScaling_; }
  int GetMaxScaling() const { return maxScaling_; }
  bool IsRoundChangePending() const { return roundChangePending_; }
  bool IsRoundWon() const { return roundWon_; }
  bool IsRefreshPending() const { return refreshPending_; }
  bool IsResetAllRounds() const { return resetAllRounds_; }
  bool IsCustomSprite() const { return customSprite_; }
  bool IsDisableMessage() const { return disableMessage_; }
  bool IsEnableFX() const { return enableFX_; }
  bool IsEnableWrong() const { return enableWrong_; }
  bool IsHighlightHint() const { return highlightHint_; }
  bool IsUseSelectedFX() const { return useSelectedFX_; }
  const std::string& GetPendingMessage() const { return pendingMessage_; }
  int GetWalkFlags() const { return walkFlags_; }

 protected:
  void SetWalkFlags(int flags) { walkFlags_ = flags; }
  // Queues the message for the UI once the delay has run out.
  void SetPendingMessage(const std::string& text);
  std::vector<SELECTION_ENTRY*>& MutableCorrectSet() { return correct_; }
  void SetMessages(const std::string& start, const std::string& nextRound, const std::string& fail,
                   const std::string& win);
  // A new correct set of the same round (round 0 with ResetAllRounds) at the next tick, no message.
  void RestartRound();
  std::string startMessage_;
  std::string nextRoundMessage_;
  std::string failMessage_;
  std::string winMessage_;

 private:
  void ReadSelectionParameters();
  void AddEntry(const std::string& name, const ItemListEntry& listEntry);
  void FailRound();
  void ChangeRound();
  void TickRefresh();
  // The ordering key of an entry standing for the occurrence-th time in the rebuilt set.
  int OrderKey(const SELECTION_ENTRY* entry, int occurrence) const;
  int OrderKeyAt(size_t index, bool duplicates) const;
  std::vector<SELECTION_ENTRY*> HintCandidates();

  std::vector<std::unique_ptr<SELECTION_ENTRY>> entries_;
  std::vector<SELECTION_ENTRY*> correct_;
  std::vector<SELECTION_ENTRY*> selected_;
  int roundScaling_ = 0;
  int maxScaling_ = 0;
  int round_ = 0;
  bool resetAllRounds_ = false;
  bool customSprite_ = false;
  bool disableMessage_ = false;
  bool allowDuplicates_ = false;
  bool roundChangePending_ = false;
  bool roundWon_ = false;
  bool enableFX_ = false;
  bool enableWrong_ = false;
  bool refreshPending_ = false;
  bool highlightHint_ = false;
  bool useSelectedFX_ = false;
  // Cleared once Setup applied a snapshot, so that StartGame does not pick again.
  bool freshStart_ = true;
  std::string pendingMessage_;
  math::Counter messageDelay_{kMessageDelay};
  int walkFlags_;
};

}  // namespace hom
