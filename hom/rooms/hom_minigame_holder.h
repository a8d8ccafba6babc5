#pragma once

#include <string>

#include "core/vec.h"

namespace hom {

struct MinigameInfo;

class HOMMinigameBase;
class MinigameTransitionData;

// The runner of one mini-game inside its overlay, as far as the overlay, the scene actions and
// clicks reach it: it opens a mini-game by the name of its record, keeps the overlay animations
// it is to open and close with, and takes clicks by the mouse at a point and by a pointer index
// at a point. Both click entries pick the clicked item through the held item's Pick and fire the
// item registry's OnClicked for it; the item queue delivers its clicks aimed at a mini-game
// here. Ticking, rounds and closing come with the holder itself. Main thread only.
class HOMMinigameHolder {
 public:
  HOMMinigameHolder() = default;
  virtual ~HOMMinigameHolder() = default;
  HOMMinigameHolder(const HOMMinigameHolder&) = delete;
  HOMMinigameHolder& operator=(const HOMMinigameHolder&) = delete;

  // Opens the mini-game of the mini-game table's record of that name; false when it could not
  // (no such record, already open or completed, its room or kind missing).
  virtual bool Open(const std::string& name) = 0;
  virtual void OnClick(const Vec2& point) = 0;
  virtual void OnClickPointer(int pointer, const Vec2& point) = 0;
  // The mini-game it runs; null before it opened one.
  virtual HOMMinigameBase* GetMinigame() const { return nullptr; }
  // The round being played, from 0.
  int GetRoundIndex() const { return roundIndex_; }
  void SetRoundIndex(int index) { roundIndex_ = index; }
  // Set once it has started its mini-game.
  bool IsStarted() const { return started_; }
  void SetStarted(bool started) { started_ = started; }
  // Whether the round being played is the record's last ("Rounds"); true without a record.
  bool IsOnLastRound() const;
  // Shows the background items ("BGItems") of the round (from 0), at once or fading in.
  virtual void ShowRoomItems(int /*round*/, bool /*immediate*/) {}
  // Flags the status item for a refresh at the next update.
  void UpdateStatusItem() { statusItemDirty_ = true; }
  bool IsStatusItemDirty() const { return statusItemDirty_; }
  // The record of the mini-game it runs; null before it opened one.
  const MinigameInfo* GetEntry() const;

  // The overlay animations that replace the record's "StartAnim" and "CloseAnim" when the
  // overlay opens and closes without one of its own; "none" plays none. Empty by default.
  const std::string& GetStartAnim() const { return startAnim_; }
  void SetStartAnim(const std::string& animation) { startAnim_ = animation; }
  const std::string& GetCloseAnim() const { return closeAnim_; }
  void SetCloseAnim(const std::string& animation) { closeAnim_ = animation; }
  // Asks its mini-game to skip, so that it closes, unless the mini-game's round is already over
  // (it closes by itself then) or it runs none.
  void SkipMinigame();

  // Hands over from the mini-game of `previous` to that of `next` as the mini-game transition
  // table's record of the pair (previous's name followed by next's) says: next opens with the
  // record's "StartAnim", previous closes with its "CloseAnim" (each "none" when empty) and, with
  // "ForceClose", previous's mini-game is asked to skip. False, changing nothing, without such a
  // record or when either holder runs no mini-game.
  static bool ApplyTransition(HOMMinigameHolder& previous, HOMMinigameHolder& next);
  // The transition table the holders read: MinigameTransitionData::Instance unless a table is
  // put in its place (tests and tools reading their own file; not owned); null puts it back. The
  // system options' shutdown puts it back.
  static const MinigameTransitionData& GetTransitionTable();
  static void UseTransitionTable(const MinigameTransitionData* table);

 private:
  std::string startAnim_;
  std::string closeAnim_;
  int roundIndex_ = 0;
  bool started_ = false;
  bool statusItemDirty_ = false;
};

}  // namespace hom
