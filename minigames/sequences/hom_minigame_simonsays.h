#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/math_counter.h"
#include "hom/scene_refs.h"
#include "minigames/sequences/hom_minigame_selectionbase.h"

namespace hom {

class HOMMinigameFactory;

// The repeat-the-pattern game ("simonsays"): each round the game shows the items of its sequence
// (the selection base's correct set, in order) one after another, and the player clicks them in
// the same order. A finished round draws a longer sequence, a wrong click a new one of the same
// round. While a timed highlight is lit, the demonstration, the wrong reaction and the round
// bookkeeping wait. The timed highlights point into the base's entries and are dropped before
// them. Main thread only.
class HOMMinigameSimonSays : public HOMMinigameSelectionBase {
 public:
  static constexpr float kDemoPause = 0.5f;
  static constexpr float kHighlightSeconds = 0.75f;

  explicit HOMMinigameSimonSays(HOMRoom* room);
  ~HOMMinigameSimonSays() override;

  std::string GetTypeName() const override { return "simonsays"; }

  // ---- the base's operations ----
  bool IsResettable() const override { return true; }
  void Setup(const MinigameInfo* record) override;
  void EndGame() override;
  void Tick(float dt) override;
  // 0 while the demonstration runs.
  int OnItemClicked(HOMItem* item) override;
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  void OnItemWrong(HOMItem* item) override;
  // The share of the notes of every round's sequence rung back: the rounds behind in full, the
  // running one as far as it has been repeated. A failed round loses only its own notes.
  float GetProgress(int* done, int* total) const override;

  // ---- the selection family's operations ----
  int CountCorrectSelected() const override;
  int CountWrongSelected() const override;
  void ChooseCorrectSet() override;
  void SelectItem(SELECTION_ENTRY* entry) override;
  void ShowSelection(SELECTION_ENTRY* entry, bool selected) override;
  bool FailsOnWrong() override { return true; }
  bool IsCorrect(SELECTION_ENTRY* entry) override;
  bool IsRoundDone() override;

  // ---- its own ----
  // False: highlights stay lit until the entry is deselected.
  virtual bool UsesTimedHighlights() { return !highlightTimerOff_; }
  virtual bool ShowsReadyMessage() { return false; }
  // Shows the first entry of the sequence, unless there is none or a demonstration runs.
  virtual void StartDemo();

  // ---- state ----
  int GetDemoIndex() const { return demoIndex_; }
  bool IsDemoPending() const { return demoPending_; }
  bool IsDemoRunning() const { return demoIndex_ >= 0; }
  bool IsDemoDisabled() const { return demoDisabled_; }
  bool IsWrongPending() const { return wrongPending_; }
  HOMItem* GetWrongItem() const { return wrongItem_.Get(); }
  // The lit entries and the seconds each has left.
  const std::vector<std::pair<SELECTION_ENTRY*, float>>& GetTimedHighlights() const { return timedHighlights_; }

 protected:
  // Reports the entry correct with its sound and lights it for a while.
  void ShowEntry(SELECTION_ENTRY* entry);
  // Lights the entry for the highlight time, or renews the time of one already lit.
  void AddTimedHighlight(SELECTION_ENTRY* entry);

 private:
  // True while it keeps the game busy.
  bool TickDemo(float dt);
  void TickWrong(float dt);
  bool TickTimedHighlights(float dt);
  bool IsSequenceItemBusy() const;
  void SetEntryItemsActive(bool active);

  math::Counter demoTimer_{kDemoPause};
  int demoIndex_ = -1;
  bool demoPending_ = false;
  bool demoDisabled_ = false;
  bool highlightTimerOff_ = false;
  bool wrongPending_ = false;
  math::Counter resetDelayTimer_{kDemoPause};
  math::Counter wrongImageTimer_{kDemoPause};
  std::string wrongSuffix_ = "_wrong";
  ItemRef wrongItem_;
  std::vector<std::pair<SELECTION_ENTRY*, float>> timedHighlights_;
};

// The same game in which a second click takes a selected item back and highlights stay lit
// ("simonsays_toggle").
class HOMMinigameSimonSaysToggle : public HOMMinigameSimonSays {
 public:
  explicit HOMMinigameSimonSaysToggle(HOMRoom* room) : HOMMinigameSimonSays(room) {}
  std::string GetTypeName() const override { return "simonsays_toggle"; }
  bool TogglesSelection() override { return true; }
  bool UsesTimedHighlights() override { return false; }
};

// Puts both forms into the factory under "simonsays" and "simonsays_toggle".
void RegisterSimonSaysGames(HOMMinigameFactory& factory);

}  // namespace hom
