#pragma once

#include "hom/minigame/hom_minigame_base.h"

namespace hom {

class HOMMinigameFactory;

// A close-up of part of a scene (type "closeup", family 2): a drawer or a shelf shown over its
// room as a mini-game with nothing to solve. Its items are used through the room's own click
// handling; it ends only when it is closed (a click outside the play area unless
// "DisableClickClose", the record's exit item, or a win). Main thread only.
class HOMMinigameCloseUp : public HOMMinigameBase {
 public:
  explicit HOMMinigameCloseUp(HOMRoom* room);
  ~HOMMinigameCloseUp() override;

  // Nothing to skip: the skip button and the developer's "Skip Game" do nothing.
  bool CanInteract() const override { return false; }
  // "DisableClickClose" above 0 locks the exit by a click outside the play area.
  void ReadParameters() override;
  // A close-up whose "CompletionKeyword" holds will not open again: its room's resources go at
  // the next room change.
  void EndGame() override;
  // Never over by itself.
  bool CheckGameOver() override { return false; }
  void InitUI() override;
  // A win closes it.
  void OnWin() override { RequestSkip(); }
  bool IsCloseUp() const override { return true; }
  bool AllowsRoomHint() const override { return true; }
  bool TracksAchievementTime() const override { return false; }
};

// Puts the close-up scene into the factory under "closeup".
void RegisterCloseUpGame(HOMMinigameFactory& factory);

}  // namespace hom
