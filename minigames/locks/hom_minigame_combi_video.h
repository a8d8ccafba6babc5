#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hom/scene_refs.h"
#include "minigames/locks/hom_minigame_combi.h"

namespace hom {

// The video lock (type "combi_video"): a combination lock whose result plays as a chain of
// videos. The player sets the dials, then clicks the starter item; each step of the chain plays
// its correct clip when its switch dial is correct and its wrong clip otherwise. A correct clip
// leads on to the next step, a wrong one ends the chain back at idle; the lock is won once the
// last correct clip has played and every dial is correct.
//
// Item-list entries: CustomData "video[switch:correct:wrong]" makes a step whose video item is
// the entry's Item (hidden until it plays), "starter" names the starter; any other entry is a
// dial. A step whose switch is no dial, or whose switch item has gone, counts as correct.
//
// Life: idle (no step playing, the dials take clicks) → the starter click → running (clicks
// refused with 3, the game busy) → back to idle after a wrong clip, or ended after the last
// correct clip (clicks still refused; the round ends when every dial is correct). A reset brings
// the lock back to idle with hidden videos; it is offered when idle, and also once the chain has
// ended with a dial still wrong, which would otherwise leave only the skip.
//
// The clips' ends come from the item registry's OnAnimationEnded, listened to from StartGame
// until EndGame or destruction. The video, switch and starter items belong to the room and are
// held weakly. Main thread only.
class HOMMinigameCombiVideo : public HOMMinigameCombi {
 public:
  struct Step {
    ItemRef video;
    // May read null: the step then counts as correct.
    ItemRef switchItem;
    std::string correctClip;
    // May be empty.
    std::string wrongClip;
  };

  explicit HOMMinigameCombiVideo(HOMRoom* room);
  ~HOMMinigameCombiVideo() override;

  void ReadParameters() override;
  // Listens for the clips' ends.
  void StartGame() override;
  void EndGame() override;
  // False until the chain has ended; then the base's test.
  bool CheckGameOver() override;
  // Every dial correct, then the correct chain plays.
  void OnWin() override;
  // The base's reshuffle; every visible video hidden, the chain back at idle.
  void ResetGame(int flag) override;
  // 3 while the chain runs or after it ended; the starter starts it; any other is a dial click.
  int OnItemClicked(HOMItem* item) override;
  // 3 while the chain runs or after it ended, else the base's.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  bool IsBusy() const override;
  bool IsItemBusy(HOMItem* item, int mode) const override;
  // When idle, or when the chain has ended with a dial still wrong; never while an effect runs.
  bool CanResetNow() const override;

  // Takes the "video[...]" and "starter" entries, logging the bad ones.
  bool IsSpecialEntry(const ItemListEntry& entry) override;

  // Plays step 0's correct or wrong clip; nothing while the chain runs or after it ended.
  void StartSequence();
  // Step index's clip has played: the next clip, or the chain's end.
  void OnStepEnded(int index);
  // The switch dial's correctness; true without a switch item or when it is no dial.
  bool IsStepSwitchCorrect(int index) const;
  // A clip ended on the item: the step it belongs to has played, while the chain runs.
  void OnVideoEnded(HOMItem* item);

  // ---- state ----
  const std::vector<Step>& GetSteps() const { return steps_; }
  HOMItem* GetStarter() const { return starter_.Get(); }
  int GetStepIndex() const { return stepIndex_; }
  bool IsEnded() const { return ended_; }
  bool IsPlayingWrong() const { return playingWrong_; }
  // A step's clip is playing.
  bool IsRunning() const { return stepIndex_ >= 0 && !ended_; }

 private:
  static void OnRegistryAnimationEnded(HOMItem* item, void* game, void* userData);
  // The step's video shown and given the clip.
  void PlayStep(int index, const std::string& clip);
  // The switch item's name for the developer lines; empty without one.
  std::string SwitchName(int index) const;

  std::vector<Step> steps_;
  ItemRef starter_;
  int stepIndex_ = -1;
  bool ended_ = false;
  bool playingWrong_ = false;
};

// The lock's type key, "combi_video".
void RegisterCombiVideoGame(HOMMinigameFactory& factory);

}  // namespace hom
