#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/math_counter.h"
#include "hom/familybases/hom_minigame_timer_savedata.h"
#include "minigames/sequences/hom_minigame_selectionbase.h"

namespace hom {

class HOMMinigameFactory;

// The selection game whose items must be clicked at the right moment ("timer"). Some items of
// the room are timers, a turning dial or a playing video; a selectable item is linked to timers
// by its "UseTimer" names (or, with "ActiveTimers", is a timer itself), and a click counts only
// while every linked timer stands in its target window and the item belongs to the round's
// correct set (in its order with "Ordered"). A wrong click fails the round, which restarts the
// timers that stood still; a won round shows the next round's items. The game owns its timers;
// the entries point at them. Main thread only.
class HOMMinigameTimer : public HOMMinigameSelectionBase, public HOMTimerRounds {
 public:
  // One timer over a room item; made by the kinds' registry, owned by the game.
  struct TIMER {
    TIMER(const ItemListEntry* entry, HOMItem* timerItem) : item(timerItem), listEntry(entry) {}
    virtual ~TIMER() = default;
    virtual void Start() { running = true; }
    virtual void Stop() { running = false; }
    virtual bool IsExpired() const { return false; }
    virtual bool IsOnTarget() const = 0;
    virtual void Update(float /*dt*/) {}

    ItemRef item;
    // Not owned.
    const ItemListEntry* listEntry;
    bool running = false;
    bool resetOnStop = false;
  };

  // "rotate": a dial turning once per "Time" seconds, on target inside the sector from "Angle1"
  // to "Angle2" (degrees, across 0° when Angle1 is the larger).
  struct ROTATE_TIMER : TIMER {
    ROTATE_TIMER(const ItemListEntry* entry, HOMItem* timerItem);
    void Update(float dt) override;
    bool IsOnTarget() const override;

    math::Counter turn;
    float angle1 = 0.0f;
    float angle2 = 0.0f;
  };

  // "video": a video item, on target while its current frame lies in one of the "Frames" ranges.
  struct VIDEO_TIMER : TIMER {
    VIDEO_TIMER(const ItemListEntry* entry, HOMItem* timerItem);
    void Start() override;
    void Stop() override;
    bool IsOnTarget() const override;

    std::vector<std::pair<int, int>> frames;
  };

  struct TIMER_ENTRY : SELECTION_ENTRY {
    // Not owned.
    std::vector<TIMER*> timers;
  };

  using TimerCreator = std::unique_ptr<TIMER> (*)(const ItemListEntry* entry, HOMItem* item);

  // The timer kinds by name, letter case ignored: "rotate" and "video". Fixed for the process.
  class TIMER_KINDS {
   public:
    static const TIMER_KINDS& Instance();
    // Null for a kind that is not registered.
    std::unique_ptr<TIMER> Create(const std::string& kind, const ItemListEntry* entry, HOMItem* item) const;

   private:
    TIMER_KINDS();
    std::map<std::string, TimerCreator> creators_;
  };

  explicit HOMMinigameTimer(HOMRoom* room);
  ~HOMMinigameTimer() override;

  std::string GetTypeName() const override { return "timer"; }

  // ---- the base's operations ----
  void ReadParameters() override;
  void StartGame() override;
  void EndGame() override;
  void Tick(float dt) override;
  void OnWin() override;
  bool IsRoundInRange(int from, int to) const override { return IsRoundAllowed(from, to); }
  int OnItemClicked(HOMItem* item) override;
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  void OnRoundOver(bool last, bool won) override;
  // The list's found flags ask the same question as a click without stopping any timer.
  void InitUI() override;

  // ---- the selection family's operations ----
  std::string GetStartMessage() const override;
  std::string GetNextRoundMessage() const override;
  std::string GetFailMessage() const override;
  std::string GetWinMessage() const override { return winMessage_; }
  std::unique_ptr<SELECTION_ENTRY> CreateEntry() override { return std::make_unique<TIMER_ENTRY>(); }
  void BuildEntries() override;
  bool TakeListItem(const std::string& name, const ItemListEntry* listEntry) override;
  void ShowItemsInItemAnim() override;
  void HideItemsInItemAnim() override;
  bool FailsOnWrong() override { return true; }
  bool AllowsDuplicates() override { return false; }
  bool IsCorrect(SELECTION_ENTRY* entry) override;
  bool IsRoundDone() override;
  virtual void ApplyRoundItems(int round);

  // ---- the save record's rounds ----
  int32_t GetTimerRound() const override { return GetRoundIndex(); }
  void RestoreTimerRound(int32_t round) override;

  // ---- state ----
  const std::vector<std::unique_ptr<TIMER>>& GetTimers() const { return timers_; }
  bool IsHintPending() const { return hintPending_; }
  bool IsOrdered() const { return ordered_; }
  bool IsActiveTimers() const { return activeTimers_; }
  bool IsResetOnStop() const { return resetOnStop_; }

 private:
  enum class TimerStop { kStop, kKeep };
  bool IsCorrectEntry(SELECTION_ENTRY* entry, TimerStop stop);
  void LinkTimers();
  // Reports and selects the correct entries now on target: the first one on a hint, every one
  // after an outside win.
  void WalkCorrectEntries();
  bool BelongsToRound(const SELECTION_ENTRY* entry, int round) const;
  // Sets the shown flag (stored when it changes); false when it was already so.
  static bool SetShown(HOMItem* item, bool shown);
  void ApplyLaterRoundItem(HOMItem* item, bool belongs, TIMER* timer);

  std::vector<std::unique_ptr<TIMER>> timers_;
  bool hintPending_ = false;
  bool ordered_ = false;
  bool activeTimers_ = false;
  bool resetOnStop_ = false;
  // Set while the UI's list is filled, so that its found flags stop no timer.
  bool listing_ = false;
};

// Puts the timer game into the factory under "timer".
void RegisterTimerGame(HOMMinigameFactory& factory);

}  // namespace hom
